#include "output/FileTypeNames.h"

#include <string_view>

#include "core/Language.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

struct FileTypeName {
  std::string_view english;
  LanguageText text;
};

constexpr FileTypeName kFileTypeNames[] = {
    {"All Format Supported", LanguageText{"Dialogs", "DLG_FILETYPE_ALL", "All Format Supported"}},
    {"Bitmaps", LanguageText{"Dialogs", "DLG_FILETYPE_BMP", "Bitmaps"}},
    {"JPEG Image File", LanguageText{"Dialogs", "DLG_FILETYPE_JPEG", "JPEG Image File"}},
    {"CompuServe GIF Image", LanguageText{"Dialogs", "DLG_FILETYPE_GIF", "CompuServe GIF Image"}},
    {"Portable Network Graphics", LanguageText{"Dialogs", "DLG_FILETYPE_PNG", "Portable Network Graphics"}},
    {"Icons", LanguageText{"Dialogs", "DLG_FILETYPE_ICO", "Icons"}},
    {"Enhanced Metafiles", LanguageText{"Dialogs", "DLG_FILETYPE_EMF", "Enhanced Metafiles"}},
    {"Metafiles", LanguageText{"Dialogs", "DLG_FILETYPE_WMF", "Metafiles"}},
};

}  // namespace

QString TranslatedFileFilter(const QString& filter) {
  const qsizetype open = filter.indexOf('(');
  const QString name = (open < 0 ? filter : filter.left(open)).trimmed();
  for (const FileTypeName& row : kFileTypeNames)
    if (name == QLatin1String(row.english.data(), static_cast<qsizetype>(row.english.size())))
      return open < 0 ? ui::Translate(row.text) : ui::Translate(row.text) + " " + filter.mid(open);
  return filter;
}

}  // namespace snapzel

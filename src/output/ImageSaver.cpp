#include "output/ImageSaver.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include <cerrno>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "core/FileNamePattern.h"
#include "output/FileTypeNames.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/TextFile.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"
#include "platform/posix/ProgramFolder.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

// The type list of the save dialog, in the order of "SaveFormat", in the active language.
QStringList DialogFilters() {
  QStringList filters;
  for (const char* f : {"Bitmaps (*.bmp)", "JPEG Image File (*.jpg *.jpeg)", "Portable Network Graphics (*.png)",
                        "CompuServe GIF Image (*.gif)"})
    filters << TranslatedFileFilter(QString::fromLatin1(f));
  return filters;
}

// The format the save routines use: "SaveFormat" read with default 1 (BMP), which an
// out-of-range value also falls back to.
ImageFormat SavingFormat() { return ImageFormatFromSetting(ReadSetting(key::SaveFormat, 1)).value_or(ImageFormat::Bmp); }

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The message names the folder, and the system's reason when there is one.
void ShowDirectoryAccessError(const std::string& folder, int error = 0) {
  QString text = ui::Translate("Message", "MSG_DIRECTORYACCESSERROR", "MSG_DIRECTORYACCESSERROR");
  if (!folder.empty()) text += "\n\n" + QString::fromStdString(folder);
  if (error != 0) text += "\n" + QString::fromLocal8Bit(std::strerror(error));
  ui::ShowErrorBox(text);
}

void ShowInvalidFileName(const std::string& detail = {}) {
  QString text = ui::Translate("Message", "MSG_INVALID_FILENAME", "MSG_INVALID_FILENAME");
  if (!detail.empty()) text += "\n\n" + QString::fromStdString(detail);
  ui::ShowErrorBox(text);
}

void ShowUnsupportedFormat() {
  ui::ShowErrorBox(ui::Translate("Message", "MSG_UNSUPPORTED_IMAGEFORMAT",
                                 "Images can be saved as BMP, JPEG, PNG or GIF files only. Please choose a name "
                                 "ending in .bmp, .jpg, .png or .gif."));
}

bool IsNameError(int errnum) { return errnum == ENAMETOOLONG || errnum == EINVAL || errnum == EILSEQ; }
bool IsPermissionError(int errnum) { return errnum == EACCES || errnum == EPERM || errnum == EROFS; }

// The generated name must stay one file name in the folder.
bool PatternGivesValidNames(const std::string& pattern) { return IsValidFileName(ExpandFileNamePattern(pattern, 0)); }

// The first free generated name in `folder`; empty when the pattern cannot give a file name
// (after saying so) or, silently, when all candidates are taken.
std::string GeneratedPath(const std::string& folder, ImageFormat format) {
  const std::string pattern = ReadSettingText(key::AutoSaveText2);
  if (!PatternGivesValidNames(pattern)) {
    ShowInvalidFileName();
    return {};
  }
  FreeName n = FindFreeFileName(WithSlash(folder), pattern, ExtensionOf(format), PathExists);
  return n.free ? n.path : std::string();
}

QString DefaultDialogFolder() {
  QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

}  // namespace

ImageSaver::ImageSaver(std::string tempFolder, QObject* parent) : QObject(parent), tempFolder_(std::move(tempFolder)) {}

QString ImageSaver::AskForPath(const Bitmap32&) {
  const QString folder = dialogFolder_.isEmpty() ? DefaultDialogFolder() : dialogFolder_;
  const std::string pattern = ReadSettingText(key::AutoSaveText2);
  QString proposed;
  if (PatternGivesValidNames(pattern)) {
    // All 1000 candidates taken: the last one is proposed anyway, and the overwrite prompt asks.
    FreeName n = FindFreeFileName(WithSlash(folder.toStdString()), pattern, ExtensionOf(SavingFormat()), PathExists);
    proposed = QFileInfo(QString::fromStdString(n.path)).completeBaseName();
  }

  BusyScope busy;  // the tray menu stays detached while the dialog is open
  QFileDialog dialog(nullptr);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(DialogFilters());
  dialog.setDirectory(folder);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  auto followFilter = [&dialog](const QString& filter) {
    int index = static_cast<int>(DialogFilters().indexOf(filter));
    ImageFormat f = ImageFormatFromSetting(index + 1).value_or(ImageFormat::Png);
    dialog.setDefaultSuffix(QString::fromUtf8(ExtensionOf(f).substr(1)));
  };
  connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
  const QString filter = DialogFilters()[static_cast<int>(dialogFormat_) - 1];
  dialog.selectNameFilter(filter);
  followFilter(filter);
  dialog.selectFile(proposed);

  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString path = dialog.selectedFiles().first();
    dialogFormat_ = ImageFormatFromSetting(static_cast<int>(DialogFilters().indexOf(dialog.selectedNameFilter())) + 1)
                        .value_or(dialogFormat_);
    dialogFolder_ = QFileInfo(path).absolutePath();
    if (WritableFormatOfPath(path.toStdString())) return path;
    ShowUnsupportedFormat();
    dialog.setDirectory(dialogFolder_);
    dialog.selectFile(QFileInfo(path).fileName());
  }
}

std::string ImageSaver::SaveImageAs(const Bitmap32& image, const std::string& givenPath) {
  std::string path = givenPath;
  if (path.empty()) {
    path = AskForPath(image).toStdString();
    if (path.empty()) return {};
  }
  std::optional<ImageFormat> format = WritableFormatOfPath(path);
  if (!format) {
    ShowUnsupportedFormat();
    return {};
  }
  for (;;) {
    try {
      WriteImageFile(path, image, *format, BmpDepth::Rgb24);
      return path;
    } catch (const FileWriteError& e) {
      // A file the user may not write (a read-only image, a protected folder) is reported,
      // and another name is asked for.
      if (!IsPermissionError(e.error())) throw;
      ui::ShowErrorBox(ui::ErrorText(e));
    }
    path = AskForPath(image).toStdString();
    if (path.empty()) return {};
    format = WritableFormatOfPath(path);
    if (!format) {
      ShowUnsupportedFormat();
      return {};
    }
  }
}

std::string ImageSaver::AutoSaveImage(const Bitmap32& image) {
  const std::string folder = ReadSettingText(key::AutoSaveFolder);
  // The folder is used as written: this file system tells upper and lower case apart.
  if (!IsDirectory(folder)) {
    const int error = folder.empty() ? 0 : ::mkdir(folder.c_str(), 0777) != 0 ? errno : 0;
    if (folder.empty() || error != 0 || !IsDirectory(folder)) {
      ShowDirectoryAccessError(folder, error);
      return {};
    }
  }
  const ImageFormat format = SavingFormat();
  const std::string path = GeneratedPath(folder, format);
  if (path.empty()) return {};
  try {
    WriteImageFile(path, image, format, BmpDepth::Own);
  } catch (const FileWriteError& e) {
    // "Not valid" only for names the file system refuses; a full disk or a folder without
    // permission is a write failure, with the system's reason.
    if (IsNameError(e.error()))
      ShowInvalidFileName(path + (e.reason().empty() ? "" : "\n" + e.reason()));
    else
      ui::ShowErrorBox(ui::ErrorText(e));
    return {};
  } catch (const CodecError& e) {
    ShowInvalidFileName(path + "\n" + e.what());
    return {};
  }
  return path;
}

std::string ImageSaver::SaveToTempFolder(const Bitmap32& image) {
  if (!EnsureFolder(tempFolder_)) {
    ShowDirectoryAccessError(tempFolder_);
    return {};
  }
  const std::string path = GeneratedPath(tempFolder_, SavingFormat());
  return path.empty() ? std::string() : SaveImageAs(image, path);
}

}  // namespace snapzel

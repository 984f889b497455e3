#include <QFileDialog>

#include "core/ProgramState.h"
#include "editor/EditorServices.h"
#include "editor/model/ImageFileNames.h"
#include "output/ClipboardImage.h"
#include "output/FileTypeNames.h"
#include "output/ImageFileReader.h"
#include "output/ImageSaver.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

class DesktopEditorServices : public EditorServices {
 public:
  explicit DesktopEditorServices(ImageSaver* saver) : saver_(saver) {}

  SaveAnswer AskSaveChanges(QWidget*, const QString& text) override {
    switch (ui::AskQuestion(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes: return SaveAnswer::Yes;
      case QMessageBox::No: return SaveAnswer::No;
      default: return SaveAnswer::Cancel;
    }
  }

  bool ConfirmCloseAll(QWidget*, const QString& text) override {
    return ui::AskQuestion(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No) ==
           QMessageBox::Yes;
  }

  QStringList ChooseImagesToOpen(QWidget* parent) override {
    BusyScope busy;  // no tray menu while a file dialog of the editor is open
    QStringList filters;
    for (const std::string& f : NameFiltersFromPipes(kOpenImageFilter))
      filters << TranslatedFileFilter(QString::fromStdString(f));
    QFileDialog dialog(parent, ui::Translate("Dialogs", "DLG_OPENIMAGE_TITLE", "Open Image"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
  }

  Bitmap32 ClipboardImage() override { return ReadClipboardImage(); }

  void ShowError(const QString& text) override { ui::ShowErrorBox(text); }
  void ShowNotice(const QString& text) override { ui::ShowInformationBox(text); }

  Bitmap32 ReadImageFile(const std::string& path) override { return snapzel::ReadImageFile(path); }

  bool CanSaveImages() const override { return saver_ != nullptr; }

  std::string SaveImageAs(const Bitmap32& image, const std::string& path) override {
    return saver_ ? saver_->SaveImageAs(image, path) : std::string();
  }

 private:
  ImageSaver* saver_;
};

}  // namespace

std::unique_ptr<EditorServices> MakeDesktopEditorServices(ImageSaver* saver) {
  return std::make_unique<DesktopEditorServices>(saver);
}

}  // namespace snapzel

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>

#include "app/MessageBoxes.h"
#include "app/UiText.h"
#include "core/ProgramState.h"
#include "editor/EditorServices.h"
#include "editor/model/ImageFileNames.h"

namespace snapzel {
namespace {

Bitmap32 BitmapFromImage(const QImage& source) {
  const QImage image = source.convertToFormat(QImage::Format_ARGB32);
  Bitmap32 b(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    std::memcpy(b.row(y), image.constScanLine(y), static_cast<size_t>(b.stride()));
  return b;
}

class DesktopEditorServices : public EditorServices {
 public:
  SaveAnswer AskSaveChanges(QWidget*, const QString& text) override {
    switch (ui::AskQuestion(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes: return SaveAnswer::Yes;
      case QMessageBox::No: return SaveAnswer::No;
      default: return SaveAnswer::Cancel;
    }
  }

  bool ConfirmCloseAll(QWidget*, const QString& text) override {
    QMessageBox box(QMessageBox::Warning, ui::MessageBoxTitle(), text, QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec() == QMessageBox::Yes;
  }

  QStringList ChooseImagesToOpen(QWidget* parent) override {
    BusyScope busy;  // no tray menu while a file dialog of the editor is open
    QStringList filters;
    for (const std::string& f : NameFiltersFromPipes(kOpenImageFilter)) filters << QString::fromStdString(f);
    QFileDialog dialog(parent, ui::Translate("Dialogs", "DLG_OPENIMAGE_TITLE", "Open Image"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
  }

  Bitmap32 ClipboardImage() override {
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull()) return {};
    return BitmapFromImage(image);
  }

  void ShowError(const QString& text) override { ui::ShowErrorBox(text); }

  Bitmap32 ReadImageFile(const std::string& path) override {
    QImageReader reader(QString::fromStdString(path));
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error(reader.errorString().toStdString() + ": " + path);
    return BitmapFromImage(image);
  }

  bool CanSaveImages() const override { return false; }

  std::string SaveImageAs(const Bitmap32&, const std::string&) override { return {}; }
};

}  // namespace

std::unique_ptr<EditorServices> MakeDesktopEditorServices() { return std::make_unique<DesktopEditorServices>(); }

}  // namespace snapzel

#include "app/MessageBoxes.h"

#include <exception>

#include "app/UiText.h"
#include "core/TextFile.h"

namespace snapzel::ui {

QString MessageBoxTitle() { return Translate("Message", "MSG_MESSAGEBOX_TITLE", "Snapzel"); }

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, MessageBoxTitle(), text, QMessageBox::Ok);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.exec();
}

QMessageBox::StandardButton AskQuestion(const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon) {
  QMessageBox box(icon, MessageBoxTitle(), text, buttons);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void RunGuarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const FileWriteError& e) {
    // With the system's reason: "Unable to write to <path>" + "No space left on device".
    QString text = QString::fromStdString(e.what());
    if (!e.reason().empty()) text += "\n" + QString::fromStdString(e.reason());
    ShowErrorBox(text);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromStdString(e.what()));
  }
}

}  // namespace snapzel::ui

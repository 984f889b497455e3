#include "ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <exception>

#include "core/TextFile.h"
#include "ui/UiText.h"

namespace snapzel::ui {
namespace {

// Ctrl+C copies the whole message as text, ready to paste into a mail or a bug report.
void AllowCopy(QMessageBox& box) {
  auto* copy = new QShortcut(QKeySequence::Copy, &box);
  QObject::connect(copy, &QShortcut::activated, &box, [&box] {
    const QString rule = "---------------------------\n";
    QString buttons;
    for (QAbstractButton* b : box.buttons()) buttons += QString(b->text()).remove('&') + "   ";
    QGuiApplication::clipboard()->setText(rule + box.windowTitle() + "\n" + rule + box.text() + "\n" + rule +
                                          buttons + "\n" + rule);
  });
}

int Run(QMessageBox& box) {
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  AllowCopy(box);
  return box.exec();
}

}  // namespace

QString MessageBoxTitle() { return Translate("Message", "MSG_MESSAGEBOX_TITLE", "Snapzel"); }

void ShowErrorBox(const QString& text) {
  QMessageBox box(QMessageBox::Critical, MessageBoxTitle(), text, QMessageBox::Ok);
  Run(box);
}

void ShowInformationBox(const QString& text) {
  QMessageBox box(QMessageBox::Information, MessageBoxTitle(), text, QMessageBox::Ok);
  Run(box);
}

QMessageBox::StandardButton AskQuestion(const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, MessageBoxTitle(), text, buttons);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(Run(box));
}

QString ErrorText(const std::exception& error) {
  QString text = QString::fromStdString(error.what());
  if (const auto* write = dynamic_cast<const FileWriteError*>(&error); write && !write->reason().empty())
    text += "\n" + QString::fromStdString(write->reason());
  return text;
}

void RunGuarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    ShowErrorBox(ErrorText(e));
  }
}

}  // namespace snapzel::ui

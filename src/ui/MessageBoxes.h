#pragma once
// Message boxes: every box is titled by "MSG_MESSAGEBOX_TITLE", stays on top, and copies its
// message with Ctrl+C; the icon tells the kind.

#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

namespace snapzel::ui {

QString MessageBoxTitle();

// The program's default error box: a failure that reached the user.
void ShowErrorBox(const QString& text);
void ShowInformationBox(const QString& text);

QMessageBox::StandardButton AskQuestion(const QString& text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::Icon icon = QMessageBox::Question,
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// What the error box says of a failure: its message, and for a file that could not be written
// the system's reason on a second line ("No space left on device").
QString ErrorText(const std::exception& error);

// Runs a command; an error thrown by it abandons the command and is shown in the error box.
void RunGuarded(const std::function<void()>& command);

}  // namespace snapzel::ui

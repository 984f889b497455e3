#include "app/UpdateCheck.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/UpdateAnswer.h"
#include "platform/posix/BackgroundHttpGet.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {

UpdateCheck::UpdateCheck(std::function<bool()> busy, QObject* parent) : QObject(parent), busy_(std::move(busy)) {
  idleWait_.setInterval(250);
  connect(&idleWait_, &QTimer::timeout, this, &UpdateCheck::AskWhenIdle);
}

UpdateCheck::~UpdateCheck() { Stop(); }

void UpdateCheck::Start() {
  if (request_ || stopped_ || !ReadSettingBool(key::CheckUpdate)) return;
  std::string address = ChooseUpdateAddress(ReadSettingText(key::UpdateAddress), BuiltInUpdateAddress());
  if (address.empty()) return;
  BackgroundHttpGet::Limits limits;
  limits.connectTimeout = std::chrono::seconds(10);
  limits.totalTimeout = std::chrono::seconds(30);
  limits.maxBody = kUpdateAnswerLimit;
  limits.maxRedirects = kUpdateMaxRedirects;
  // Runs on the request's thread: only the number crosses to the user-interface thread, and
  // the queued call is dropped if this object is gone by then.
  request_ = std::make_unique<BackgroundHttpGet>(address, limits, [this](BackgroundHttpGet::Answer answer) {
    if (!answer.complete) return;
    std::optional<int> version = UpdateVersionFrom(answer.status, answer.body);
    if (!version || *version <= ProgramVersionNumber) return;
    QMetaObject::invokeMethod(this, [this, v = *version] { Answered(v); }, Qt::QueuedConnection);
  });
}

void UpdateCheck::Stop() {
  stopped_ = true;
  idleWait_.stop();
  if (request_) request_->Stop();
}

void UpdateCheck::Answered(int version) {
  if (stopped_) return;
  newerVersion_ = version;
  AskWhenIdle();
}

void UpdateCheck::AskWhenIdle() {
  if (stopped_ || newerVersion_ == 0) return;
  if (busy_() || QApplication::activePopupWidget() || QApplication::activeModalWidget()) {
    idleWait_.start();
    return;
  }
  idleWait_.stop();
  newerVersion_ = 0;
  auto answer = ui::AskQuestion(ui::Translate("Message", "MSG_NEWVERSIONAVAILABLE",
                                              "A newer version of Snapzel is available. Do you want to go to the "
                                              "download page now?"),
                                QMessageBox::Yes | QMessageBox::No);
  if (answer == QMessageBox::Yes)
    QDesktopServices::openUrl(QUrl(QString::fromStdString(DownloadPageAddress())));
  else if (answer == QMessageBox::No)
    ui::RunGuarded([] { WriteSetting(key::CheckUpdate, 0); });
}

}  // namespace snapzel

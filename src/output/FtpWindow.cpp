#include "output/FtpWindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <climits>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/posix/SecretStore.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

// Pauses of the finished window: the address is handed on, then the window goes.
constexpr int kCloseDelayMs = 400;

QString ConnectionFailed(const std::string& reason) {
  // Language files trim their values, so the blank after the colon is added here.
  return ui::Translate("FTP", "MSG_CONNECTIONFAILED", "Connection Failed :") + " " + QString::fromStdString(reason);
}

}  // namespace

FtpWindow::FtpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmFTP");
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  titleBar_ = new ui::TitleBar(this);
  titleBar_->setObjectName("TitleBar");
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &QWidget::close);
  layout->addWidget(titleBar_);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 6, 12, 0);
  lblStatus_ = new QLabel(this);
  lblStatus_->setObjectName("lblStatus");
  lblStatus_->setWordWrap(true);
  lblStatus_->setTextFormat(Qt::PlainText);
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName("ProgressBar1");
  progressBar1_->setTextVisible(false);
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);
  lblURL_ = new QLabel(this);
  lblURL_->setObjectName("lblURL");
  lblURL_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblURL_->setTextFormat(Qt::PlainText);
  body->addWidget(lblStatus_, 1);
  body->addWidget(progressBar1_);
  body->addWidget(lblURL_);
  layout->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 0, 12, 0);
  buttons->addStretch(1);
  btnOKCancel_ = new QPushButton(this);
  btnOKCancel_->setObjectName("btnOKCancel");
  btnOKCancel_->setDefault(true);
  connect(btnOKCancel_, &QPushButton::clicked, this, &QWidget::close);
  buttons->addWidget(btnOKCancel_);
  layout->addLayout(buttons);

  ApplyTexts();
  lblStatus_->setText(ui::Translate("FTP", "LBL_READY", "Ready"));
}

FtpWindow::~FtpWindow() { StopWorker(); }

void FtpWindow::ApplyTexts() {
  ui::ApplySystemFont(this);
  setWindowTitle("FTP");
  titleBar_->SetCaption(" FTP");
  btnOKCancel_->setText(running_ ? ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel")
                                 : ui::Translate("Dialogs", "BTN_OK", "&OK"));
}

QString FtpWindow::statusText() const { return lblStatus_->text(); }
QString FtpWindow::buttonText() const { return btnOKCancel_->text(); }
QString FtpWindow::urlText() const { return lblURL_->text(); }
int FtpWindow::progressValue() const { return progressBar1_->value(); }
int FtpWindow::progressMaximum() const { return progressBar1_->maximum(); }

void FtpWindow::showEvent(QShowEvent* event) {
  // Centred on the monitor under the pointer, every time it shows.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  QWidget::showEvent(event);
}

void FtpWindow::closeEvent(QCloseEvent* event) {
  // Closing cancels what runs and drops what waits.
  queue_.clear();
  StopWorker();
  running_ = false;
  QWidget::closeEvent(event);
}

void FtpWindow::StopWorker() {
  if (transfer_) transfer_->Cancel();
  if (worker_.joinable()) worker_.join();
}

void FtpWindow::Upload(const std::string& path) {
  Job job;
  job.path = path;
  queue_.push_back(std::move(job));
  if (!running_) StartNext();
}

void FtpWindow::TestConnection(const FtpServer& server) {
  Job job;
  job.test = true;
  job.server = server;
  queue_.push_back(std::move(job));
  if (!running_) StartNext();
}

void FtpWindow::ShowStatus(const QString& text) { lblStatus_->setText(text); }

void FtpWindow::PostProgress(int64_t done) {
  progress_ = done;
  // One pending update at a time: the worker never floods the event queue.
  if (progressPosted_.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        progressPosted_ = false;
        const int64_t value = progress_;
        progressBar1_->setValue(total_ > INT_MAX ? int(value >> 10) : int(value));
      },
      Qt::QueuedConnection);
}

void FtpWindow::StartNext() {
  if (worker_.joinable()) worker_.join();
  if (queue_.empty()) {
    running_ = false;
    ApplyTexts();
    const bool ok = !failed_;
    if (!ok) ShowStatus(lastFailure_);
    failed_ = false;
    emit idle(ok);
    if (ok && finished_) QTimer::singleShot(kCloseDelayMs, this, [this] {
        if (!running_) close();
      });
    return;
  }
  Job job = std::move(queue_.front());
  queue_.pop_front();
  running_ = true;
  finished_ = false;  // every upload earns its own success
  ApplyTexts();
  progressBar1_->setRange(0, 100);
  progressBar1_->setValue(0);

  if (!job.test) {
    StoredFtpServer stored = ReadFtpServerSettings();
    job.server = std::move(stored.server);
    job.problem = std::move(stored.problem);
    lblURL_->setText(QString::fromStdString(std::string(FileNameOf(job.path))));
  }
  transfer_ = std::make_unique<FtpTransfer>();
  if (!caFile_.empty()) transfer_->SetCaFile(caFile_);

  FtpEvents events;
  events.status = [this](const std::string& text) {
    QMetaObject::invokeMethod(
        this, [this, t = QString::fromStdString(text)] { ShowStatus(t); }, Qt::QueuedConnection);
  };
  events.workBegin = [this](int64_t total) {
    QMetaObject::invokeMethod(
        this,
        [this, total] {
          total_ = total;
          progressBar1_->setRange(0, total > INT_MAX ? int(total >> 10) : int(total));
          progressBar1_->setValue(0);
        },
        Qt::QueuedConnection);
  };
  events.work = [this](int64_t done) { PostProgress(done); };

  FtpTransfer* transfer = transfer_.get();
  worker_ = std::thread([this, transfer, job, events]() mutable {
    FtpResult result;
    // No password in the settings file: the desktop's secret store may hold it (asked here,
    // off the user interface thread, as a keyring may first ask to be unlocked).
    if (!job.test && job.problem.empty() && job.server.password.empty()) {
      const SecretLookup secret = LookupFtpPassword(job.server.host, job.server.port, job.server.user);
      if (secret.password) job.server.password = *secret.password;
    }
    if (!job.problem.empty())
      result.error = job.problem;
    else
      result = job.test ? transfer->Test(job.server, events) : transfer->Upload(job.server, job.path, events);
    QMetaObject::invokeMethod(this, [this, job, result] { Finished(job, result); }, Qt::QueuedConnection);
  });
}

void FtpWindow::Finished(const Job& job, const FtpResult& result) {
  if (!result.ok) {
    failed_ = true;
    lastFailure_ = ConnectionFailed(result.error);
    ShowStatus(lastFailure_);
  } else if (job.test) {
    ShowStatus(ui::Translate("FTP", "MSG_FTP_TESTOK", "Logged in; the folder is there"));
  } else {
    finished_ = true;
    progressBar1_->setValue(progressBar1_->maximum());
    ShowStatus(ui::Translate("FTP", "MSG_FTP_UPLOADED", "Uploaded"));
    const std::string address =
        UploadWebAddress(ReadSettingText(key::CopyClipboardAddress), FileNameOf(job.path));
    const QString qAddress = QString::fromStdString(address);
    if (ReadSettingBool(key::CopyClipboard)) QGuiApplication::clipboard()->setText(qAddress);
    if (ReadSettingBool(key::OpenWebbrowser)) QDesktopServices::openUrl(QUrl(qAddress, QUrl::TolerantMode));
    emit uploaded(QString::fromStdString(job.path), qAddress);
  }
  StartNext();
}

}  // namespace snapzel

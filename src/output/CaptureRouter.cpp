#include "output/CaptureRouter.h"

#include "core/CaptureSoundWave.h"
#include "core/FileNamePattern.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "output/ClipboardImage.h"
#include "output/ImageSaver.h"
#include "output/OutputChoices.h"
#include "platform/posix/SoundPlayer.h"
#include "ui/UiText.h"

namespace snapzel {

CaptureRouter::CaptureRouter(OutputChoices& choices, ImageSaver& saver, SoundPlayer& sound, std::string soundFile,
                             QObject* parent)
    : QObject(parent), choices_(choices), saver_(saver), sound_(sound), soundFile_(std::move(soundFile)) {}

void CaptureRouter::ReloadOptions() {
  alwaysCopyClipboard_ = ReadSettingBool(key::AlwaysCopyClipboard);
  captureSound_ = ReadSettingBool(key::CaptureSound);
}

void CaptureRouter::ConnectEditor(std::function<void(Bitmap32)> openCaptureInEditor) {
  openInEditor_ = std::move(openCaptureInEditor);
  choices_.SetTypeAvailable(OutputType::Editor, bool(openInEditor_));
}

void CaptureRouter::ConnectFtpUpload(std::function<void(const std::string&)> uploadToFtp) {
  uploadToFtp_ = std::move(uploadToFtp);
  choices_.SetTypeAvailable(OutputType::Ftp, bool(uploadToFtp_));
}

void CaptureRouter::ConnectExternalProgram(std::function<void(const std::string&)> sendToExternalProgram) {
  sendToExternalProgram_ = std::move(sendToExternalProgram);
  choices_.SetTypeAvailable(OutputType::OtherProgram, bool(sendToExternalProgram_));
}

void CaptureRouter::ConnectNotice(std::function<void(const QString&)> notice) { notice_ = std::move(notice); }

void CaptureRouter::Notice(const QString& text) {
  if (notice_ && ReadSettingBool(key::ShowCaptureNotice)) notice_(text);
}

void CaptureRouter::PlayCaptureSound() {
  if (!captureSound_) return;
  if (PathExists(soundFile_))
    sound_.PlayFile(soundFile_);
  else
    sound_.PlayWave(CaptureSoundWave());
}

void CaptureRouter::OpenCaptureInEditor(const Bitmap32& image) {
  if (openInEditor_) openInEditor_(image.Clone());
}

void CaptureRouter::RouteCapture(const CaptureResult& capture) {
  const Bitmap32& image = capture.image;
  if (image.empty()) return;
  if (capture.captureFromEditor || State().captureFromEditor) {
    State().captureFromEditor = false;
    PlayCaptureSound();
    OpenCaptureInEditor(image);
    return;
  }
  if (alwaysCopyClipboard_) CopyImageToClipboard(image);

  const std::optional<OutputType> type = choices_.CurrentOutputType();
  if (!type) return;
  const bool autoSave = choices_.AutoSave();
  switch (*type) {
    case OutputType::Clipboard:
      PlayCaptureSound();
      if (!alwaysCopyClipboard_) CopyImageToClipboard(image);
      Notice(ui::Translate("Message", "MSG_NOTICE_COPIED", "Copied to the clipboard"));
      break;
    case OutputType::ImageFile:
      PlayCaptureSound();
      if (!autoSave) {
        saver_.SaveImageAs(image, {});
      } else if (const std::string saved = saver_.AutoSaveImage(image); !saved.empty()) {
        Notice(ui::Translate("Message", "MSG_NOTICE_SAVED", "Saved to %1").arg(QString::fromStdString(saved)));
      } else if (saver_.SaveImageAs(image, {}).empty()) {
        // The error named the folder; the capture is not lost: the user picked another place,
        // or a cancelled dialog leaves the image in the editor.
        OpenCaptureInEditor(image);
      }
      break;
    case OutputType::Editor:
      if (!openInEditor_) break;
      PlayCaptureSound();
      OpenCaptureInEditor(image);
      break;
    case OutputType::OtherProgram:
      // No sound here: the hand-off plays it when it can deliver.
      if (sendToExternalProgram_)
        sendToExternalProgram_(autoSave ? saver_.AutoSaveImage(image) : saver_.SaveToTempFolder(image));
      break;
    case OutputType::Ftp:
      if (!uploadToFtp_) break;
      PlayCaptureSound();
      uploadToFtp_(autoSave ? saver_.AutoSaveImage(image) : saver_.SaveToTempFolder(image));
      break;
    case OutputType::Default:
    case OutputType::Print:
      break;
  }
}

}  // namespace snapzel

#pragma once
// Where a capture goes: every capture command ends in RouteCapture, which copies the image to
// the clipboard when "AlwaysCopyClipboard" is on, plays the capture sound and acts on the
// ticked output type. The image stays the caller's; what outlives the call is a copy.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "output/CaptureResult.h"

namespace snapzel {

class ImageSaver;
class OutputChoices;
class SoundPlayer;

class CaptureRouter : public QObject {
  Q_OBJECT
 public:
  // `soundFile`: "sound.wav" in the program folder, played in place of the built-in sound.
  CaptureRouter(OutputChoices& choices, ImageSaver& saver, SoundPlayer& sound, std::string soundFile,
                QObject* parent = nullptr);

  void RouteCapture(const CaptureResult& capture);
  // When "CaptureSound" is on: "sound.wav" if it exists, else the built-in sound; does not wait.
  void PlayCaptureSound();
  // Copies of "AlwaysCopyClipboard" and "CaptureSound": read at start-up and again when the
  // options dialog is confirmed.
  void ReloadOptions();

  // The hand-offs of other features. Connecting one makes its output type choosable.
  // OpenCaptureInEditor: show the editor, apply the automatic frame, open a new document.
  void ConnectEditor(std::function<void(Bitmap32)> openCaptureInEditor);
  void ConnectFtpUpload(std::function<void(const std::string& path)> uploadToFtp);
  void ConnectExternalProgram(std::function<void(const std::string& path)> sendToExternalProgram);
  // Feedback after a capture that shows nothing by itself (saved automatically, put on the
  // clipboard), unless "ShowCaptureNotice" is 0.
  void ConnectNotice(std::function<void(const QString& text)> notice);

 private:
  void Notice(const QString& text);
  void OpenCaptureInEditor(const Bitmap32& image);

  OutputChoices& choices_;
  ImageSaver& saver_;
  SoundPlayer& sound_;
  std::string soundFile_;
  bool alwaysCopyClipboard_ = false;
  bool captureSound_ = true;
  std::function<void(const QString&)> notice_;
  std::function<void(Bitmap32)> openInEditor_;
  std::function<void(const std::string&)> uploadToFtp_;
  std::function<void(const std::string&)> sendToExternalProgram_;
};

}  // namespace snapzel

#pragma once
// Turning an image into a file: through the save dialog or to a given path (SaveImageAs), into
// the auto-save folder under a generated name (AutoSaveImage), or into the program's
// temporary folder (SaveToTempFolder). Every file is written under a temporary name and
// renamed into place, so a failed write leaves nothing behind.

#include <QObject>
#include <QString>
#include <string>

#include "imaging/Bitmap32.h"
#include "imaging/codecs/ImageFormat.h"

namespace snapzel {

class ImageSaver : public QObject {
  Q_OBJECT
 public:
  // `tempFolder`: the program's "temp" folder, created on demand.
  explicit ImageSaver(std::string tempFolder, QObject* parent = nullptr);

  // With an empty path the save dialog asks, proposing a free generated name in its starting
  // folder; a name without extension gets the one of the type chosen in the dialog. The
  // encoder follows the extension (".bmp" as 24 bits, ".jpg"/".jpeg", ".png", ".gif"); a
  // name with any other extension is refused with a message (the dialog then asks again).
  // Returns the path written, or empty when cancelled or refused. A failed write throws
  // FileWriteError or CodecError, which the calling command shows in the error box.
  std::string SaveImageAs(const Bitmap32& image, const std::string& path);
  // Into "AutoSaveFolder" (created when missing, one level) under the first free name of
  // "AutoSaveText2", in the format of "SaveFormat", a BMP in the image's own depth. Failures
  // are shown here ("MSG_DIRECTORYACCESSERROR", "MSG_INVALID_FILENAME"); returns empty then,
  // and also, silently, when all 1000 candidate names are taken.
  std::string AutoSaveImage(const Bitmap32& image);
  // Into the temporary folder under the first free generated name, through SaveImageAs.
  std::string SaveToTempFolder(const Bitmap32& image);

  // The save dialog's type list position follows the default format.
  void SetDialogFormat(ImageFormat format) { dialogFormat_ = format; }
  ImageFormat dialogFormat() const { return dialogFormat_; }
  // The folder of the last file saved through the dialog in this run (empty before).
  const QString& dialogFolder() const { return dialogFolder_; }

 private:
  QString AskForPath(const Bitmap32& image);

  std::string tempFolder_;
  ImageFormat dialogFormat_ = ImageFormat::Png;
  QString dialogFolder_;
};

}  // namespace snapzel

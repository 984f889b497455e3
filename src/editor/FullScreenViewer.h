#pragma once
// The full-screen viewer: a borderless, topmost window over the monitor under the pointer
// showing an image at scale 1, centred, with scroll bars when it is larger. Any key or any
// mouse button release closes it.

#include <QDialog>

#include "imaging/Bitmap32.h"

namespace snapzel {

class FullScreenViewer : public QDialog {
  Q_OBJECT
 public:
  // `image` must outlive the viewer.
  explicit FullScreenViewer(const Bitmap32& image, QWidget* parent = nullptr);

  // Shows the viewer modally; the tray menu stays closed meanwhile.
  static void ShowModal(const Bitmap32& image, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace snapzel

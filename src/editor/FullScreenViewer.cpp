#include "editor/FullScreenViewer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "editor/EditorBackground.h"
#include "ui/BitmapImage.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

// The image at scale 1 on the editor's background, centred when smaller than the screen.
class CentredImage : public QWidget {
 public:
  CentredImage(const Bitmap32& image, QWidget* parent)
      : QWidget(parent), image_(image), background_(ReadEditorBackground()) {
    setMinimumSize(image.width(), image.height());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    PaintEditorBackground(p, event->rect(), background_);
    const QPoint at((width() - image_.width()) / 2, (height() - image_.height()) / 2);
    const QRect part = event->rect().translated(-at) & QRect(0, 0, image_.width(), image_.height());
    if (part.isEmpty()) return;
    p.drawImage(part.topLeft() + at, ui::ImageView(image_, part));
  }

 private:
  const Bitmap32& image_;
  EditorBackground background_;
};

}  // namespace

FullScreenViewer::FullScreenViewer(const Bitmap32& image, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TfrmViewBitmap");
  setWindowTitle(ui::Translate("Dialogs", "DLG_VIEWBITMAP_TITLE", "Snapzel Full-screen View"));
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* content = new CentredImage(image, scroll);
  scroll->setWidget(content);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  // Button releases on the picture and the scroll bars close the viewer too.
  content->installEventFilter(this);
  scroll->viewport()->installEventFilter(this);
  // Keys close it too, also those the scroll area would use for scrolling.
  scroll->installEventFilter(this);

  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) setGeometry(screen->geometry());
}

void FullScreenViewer::ShowModal(const Bitmap32& image, QWidget* parent) {
  BusyScope busy;
  FullScreenViewer viewer(image, parent);
  viewer.setWindowState(Qt::WindowFullScreen);
  viewer.exec();
}

void FullScreenViewer::keyPressEvent(QKeyEvent*) { accept(); }

void FullScreenViewer::mouseReleaseEvent(QMouseEvent*) { accept(); }

bool FullScreenViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace snapzel

#include "ui/ProgramPictures.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace snapzel::ui {
namespace {

const QColor kDeepBlue(20, 62, 138);
const QColor kBlue(49, 106, 197);
const QColor kSky(120, 170, 235);

// The camera of the icon, in a box of `size` pixels.
void DrawCamera(QPainter& p, const QRectF& box) {
  const qreal s = box.width();
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient body(box.topLeft(), box.bottomLeft());
  body.setColorAt(0, kSky);
  body.setColorAt(1, kDeepBlue);
  const QRectF shell(box.left() + s * 0.04, box.top() + s * 0.22, s * 0.92, s * 0.68);
  QPainterPath path;
  path.addRoundedRect(shell, s * 0.12, s * 0.12);
  path.addRoundedRect(QRectF(box.left() + s * 0.30, box.top() + s * 0.10, s * 0.40, s * 0.2), s * 0.05, s * 0.05);
  p.setPen(QPen(QColor(10, 30, 70), qMax<qreal>(1.0, s / 24)));
  p.setBrush(body);
  p.drawPath(path.simplified());
  const QPointF centre(shell.center().x(), shell.center().y() + s * 0.02);
  p.setBrush(Qt::white);
  p.drawEllipse(centre, s * 0.25, s * 0.25);
  QRadialGradient lens(centre, s * 0.18, centre - QPointF(s * 0.06, s * 0.06));
  lens.setColorAt(0, kSky);
  lens.setColorAt(1, kDeepBlue);
  p.setBrush(lens);
  p.setPen(Qt::NoPen);
  p.drawEllipse(centre, s * 0.17, s * 0.17);
  p.setBrush(QColor(255, 210, 80));
  p.drawEllipse(QPointF(shell.right() - s * 0.14, shell.top() + s * 0.12), s * 0.05, s * 0.05);
}

QPixmap CameraPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  DrawCamera(p, QRectF(0, 0, size, size));
  return pixmap;
}

QPixmap DrawTitleBar() {
  const int width = 640;
  const int height = kTitleBarPictureHeight;
  QPixmap pixmap(width, height);
  QPainter p(&pixmap);
  QLinearGradient band(0, 0, width, 0);
  band.setColorAt(0, kDeepBlue);
  band.setColorAt(0.45, kBlue);
  band.setColorAt(1, QColor(232, 240, 252));
  p.fillRect(pixmap.rect(), band);
  p.setPen(QColor(255, 255, 255, 70));
  p.drawLine(0, 0, width, 0);
  DrawCamera(p, QRectF(4, 2, 18, 18));
  QFont font = QGuiApplication::font();
  font.setBold(true);
  font.setPixelSize(13);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(28, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Snapzel"));
  return pixmap;
}

}  // namespace

QIcon ProgramIcon() {
  static const QIcon icon = [] {
    QIcon i;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) i.addPixmap(CameraPixmap(size));
    return i;
  }();
  return icon;
}

const QPixmap& TitleBarPicture() {
  static const QPixmap picture = DrawTitleBar();
  return picture;
}

}  // namespace snapzel::ui

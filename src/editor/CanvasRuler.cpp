#include "editor/CanvasRuler.h"

#include <QPaintEvent>
#include <QPainter>

#include "editor/model/RulerMarks.h"

namespace snapzel {
namespace {

const QColor kFace(241, 243, 248);
const QColor kLines(142, 156, 175);
const QColor kNumbers(30, 57, 91);

QFont RulerFont() {
  QFont f("Tahoma");
  f.setPointSize(8);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

}  // namespace

CanvasRuler::CanvasRuler(bool horizontal, QWidget* parent) : QWidget(parent), horizontal_(horizontal) {
  setObjectName(horizontal ? "rulerHorizontal" : "rulerVertical");
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFont(RulerFont());
}

void CanvasRuler::SetScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  update();
}

void CanvasRuler::SetOffset(int offset) {
  if (offset == offset_) return;
  offset_ = offset;
  update();
}

void CanvasRuler::SetMousePos(int mousePos) {
  if (mousePos == mousePos_) return;
  const int before = RulerMarkerPixel(scale_, offset_, mousePos_);
  mousePos_ = mousePos;
  const int now = RulerMarkerPixel(scale_, offset_, mousePos_);
  // Only the old and the new marker change.
  for (int at : {before, now}) update(horizontal_ ? QRect(at - 1, 0, 3, height()) : QRect(0, at - 1, width(), 3));
}

void CanvasRuler::paintEvent(QPaintEvent*) {
  // Small enough to paint whole every time; a partial update is clipped by Qt.
  QPainter p(this);
  const int w = width(), h = height();
  p.fillRect(rect(), kFace);
  p.setPen(kLines);
  if (horizontal_)
    p.drawLine(0, h - 1, w, h - 1);
  else
    p.drawLine(w - 1, 0, w - 1, h);

  const int length = horizontal_ ? w : h;
  const int across = horizontal_ ? h : w;
  const std::vector<RulerMark> marks = RulerMarks(scale_, offset_, length);
  auto line = [&](int i, int size) {
    if (horizontal_)
      p.drawLine(i, h - size, i, h - 1);
    else
      p.drawLine(w - size, i, w - 1, i);
  };
  for (const RulerMark& m : marks) {
    switch (m.kind) {
      case RulerMarkKind::Line: line(m.pixel, across); break;
      case RulerMarkKind::LongTick: line(m.pixel, 8); break;
      case RulerMarkKind::ShortTick: line(m.pixel, 4); break;
    }
  }

  p.setPen(kNumbers);
  const QFontMetrics metrics(font());
  for (const RulerMark& m : marks) {
    if (m.kind != RulerMarkKind::Line) continue;
    if (horizontal_) {
      p.drawText(m.pixel + 3, 2 + metrics.ascent(), QString::number(m.label));
    } else {
      // Turned by 90 degrees, read from the bottom up, right-aligned in five characters so that
      // the number ends just below its line.
      const QString text = QString::asprintf("%5d", m.label);
      const int textWidth = metrics.horizontalAdvance(text);
      p.save();
      p.translate(0, m.pixel + 2 + textWidth);
      p.rotate(-90);
      p.drawText(QRect(0, 0, textWidth, 15), Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine, text);
      p.restore();
    }
  }

  p.setPen(Qt::red);
  const int marker = RulerMarkerPixel(scale_, offset_, mousePos_);
  if (horizontal_)
    p.drawLine(marker, 0, marker, h);
  else
    p.drawLine(0, marker, w, marker);
}

}  // namespace snapzel

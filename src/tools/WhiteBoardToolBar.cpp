#include "tools/WhiteBoardToolBar.h"

#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ColorButton.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

enum Glyph { kMove, kZoom, kPen, kArrow, kRectangle, kEllipse, kRoundRect, kClear, kCapture };

// The desktop theme's icon, else a small picture drawn here.
QIcon GlyphIcon(int glyph) {
  static const char* const kThemeNames[] = {"transform-move", "zoom-in",       "draw-freehand", "draw-arrow",
                                            "draw-rectangle", "draw-ellipse",  "draw-rectangle", "edit-clear",
                                            "camera-photo"};
  QPixmap pixmap(24, 24);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 48, 60), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  switch (glyph) {
    case kMove:
      p.drawLine(12, 3, 12, 21);
      p.drawLine(3, 12, 21, 12);
      for (const QPolygonF& head : {QPolygonF({{9, 6}, {12, 3}, {15, 6}}), QPolygonF({{9, 18}, {12, 21}, {15, 18}}),
                                    QPolygonF({{6, 9}, {3, 12}, {6, 15}}), QPolygonF({{18, 9}, {21, 12}, {18, 15}})})
        p.drawPolyline(head);
      break;
    case kZoom:
      p.drawEllipse(QRectF(3, 3, 12, 12));
      p.setPen(QPen(QColor(40, 48, 60), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(14, 14, 20, 20);
      break;
    case kPen:
      p.drawLine(5, 19, 18, 6);
      p.drawLine(18, 6, 20, 8);
      p.drawLine(20, 8, 7, 21);
      p.drawLine(5, 19, 4, 22);
      break;
    case kArrow:
      p.drawLine(4, 20, 19, 5);
      p.setBrush(QColor(40, 48, 60));
      p.drawPolygon(QPolygonF({{20, 4}, {11, 7}, {17, 13}}));
      break;
    case kRectangle: p.drawRect(QRectF(4, 6, 16, 12)); break;
    case kEllipse: p.drawEllipse(QRectF(3, 6, 18, 12)); break;
    case kRoundRect: p.drawRoundedRect(QRectF(4, 6, 16, 12), 4, 4); break;
    case kClear:
      p.drawRect(QRectF(5, 5, 14, 14));
      p.setPen(QPen(QColor(190, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(8, 8, 16, 16);
      p.drawLine(16, 8, 8, 16);
      break;
    default:
      p.drawRoundedRect(QRectF(3, 7, 18, 12), 2, 2);
      p.drawRect(QRectF(8, 4, 6, 3));
      p.drawEllipse(QRectF(8.5, 9.5, 7, 7));
      break;
  }
  p.end();
  return QIcon::fromTheme(kThemeNames[glyph], QIcon(pixmap));
}

}  // namespace

WhiteBoardToolBar::WhiteBoardToolBar(QWidget* overlay)
    : QWidget(overlay, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("TfrmPresentationTool");
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  titleBar_ = new ui::TitleBar(this);
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &WhiteBoardToolBar::closeWanted);
  v->addWidget(titleBar_);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(1);
  v->addLayout(row);

  tools_ = new QButtonGroup(this);
  tools_->setExclusive(true);
  tbnMove_ = AddButton("tbnMove", kMove, true);
  tbnZoom_ = AddButton("tbnZoom", kZoom, true);
  tbnPen_ = AddButton("tbnPen", kPen, true);
  tbnArrow_ = AddButton("tbnArrow", kArrow, true);
  tbnShape_ = AddButton("tbnShape", kRectangle, true);
  for (QToolButton* b : {tbnMove_, tbnZoom_, tbnPen_, tbnArrow_, tbnShape_}) {
    tools_->addButton(b);
    row->addWidget(b);
  }
  connect(tbnMove_, &QToolButton::clicked, this, [this] { Choose(WhiteboardTool::Move); });
  connect(tbnZoom_, &QToolButton::clicked, this, [this] { Choose(WhiteboardTool::Zoom); });
  connect(tbnPen_, &QToolButton::clicked, this, [this] { Choose(WhiteboardTool::Pen); });
  connect(tbnArrow_, &QToolButton::clicked, this, [this] {
    Choose(WhiteboardTool::Arrow);
    emit arrowSettingsWanted(mapToGlobal(QPoint(tbnArrow_->x(), height())));
  });

  popShape_ = new QMenu(this);
  popShape_->setObjectName("popShape");
  struct ShapeItem {
    const char* name;
    WhiteboardTool tool;
    int glyph;
  };
  for (const ShapeItem& item : {ShapeItem{"popRect", WhiteboardTool::Rectangle, kRectangle},
                                ShapeItem{"popCircle", WhiteboardTool::Ellipse, kEllipse},
                                ShapeItem{"popRoundRect", WhiteboardTool::RoundRect, kRoundRect}}) {
    QAction* a = popShape_->addAction(GlyphIcon(item.glyph), QString());
    a->setObjectName(item.name);
    a->setData(static_cast<int>(item.tool));
    connect(a, &QAction::triggered, this, [this, a, item] {
      tbnShape_->setIcon(a->icon());
      tbnShape_->setChecked(true);
      Choose(item.tool);
    });
  }
  // The shape button drops its menu just below itself.
  connect(tbnShape_, &QToolButton::clicked, this, [this] {
    popShape_->popup(tbnShape_->mapToGlobal(QPoint(0, tbnShape_->height())));
    if (tool_ != WhiteboardTool::Rectangle && tool_ != WhiteboardTool::Ellipse && tool_ != WhiteboardTool::RoundRect)
      (tool_ == WhiteboardTool::Move    ? tbnMove_
       : tool_ == WhiteboardTool::Zoom  ? tbnZoom_
       : tool_ == WhiteboardTool::Arrow ? tbnArrow_
                                        : tbnPen_)
          ->setChecked(true);
  });

  barTransparent_ = new QSlider(Qt::Horizontal, this);
  barTransparent_->setObjectName("barTransparent");
  barTransparent_->setRange(0, 255);
  barTransparent_->setValue(255);
  barTransparent_->setFixedWidth(56);
  row->addWidget(barTransparent_);

  tbnNew_ = AddButton("tbnNew", kClear, false);
  tbnSave_ = AddButton("tbnSave", kCapture, false);
  row->addWidget(tbnNew_);
  row->addWidget(tbnSave_);
  connect(tbnNew_, &QToolButton::clicked, this, &WhiteBoardToolBar::clearWanted);
  connect(tbnSave_, &QToolButton::clicked, this, &WhiteBoardToolBar::captureWanted);

  tbnWidth_ = new QToolButton(this);
  tbnWidth_->setObjectName("tbnWidth");
  tbnWidth_->setText("1 Px");
  tbnWidth_->setPopupMode(QToolButton::InstantPopup);
  tbnWidth_->setAutoRaise(true);
  tbnWidth_->setFixedSize(48, 30);
  popWidth_ = new QMenu(this);
  popWidth_->setObjectName("popWidth");
  auto* widths = new QActionGroup(this);
  for (int w = 1; w <= 8; ++w) {
    QAction* a = popWidth_->addAction(QStringLiteral(" &%1 Px").arg(w));
    a->setObjectName(QStringLiteral("mnu%1Px").arg(w));
    a->setData(w);
    a->setCheckable(true);
    widths->addAction(a);
    connect(a, &QAction::triggered, this, [this, a, w] {
      tbnWidth_->setText(a->text());
      emit widthChosen(w);
    });
  }
  tbnWidth_->setMenu(popWidth_);
  row->addWidget(tbnWidth_);

  clrColor_ = new ui::ColorButton(this);
  clrColor_->setObjectName("clrColor");
  connect(clrColor_, &ui::ColorButton::colorPicked, this, &WhiteBoardToolBar::colorChosen);
  clrColor_->setFixedSize(44, 26);
  row->addWidget(clrColor_);
  row->addStretch(1);

  tbnPen_->setChecked(true);
  setFixedSize(kClientWidth, kClientHeight + ui::TitleBar::kHeight);
  ApplyTexts();
}

QToolButton* WhiteBoardToolBar::AddButton(const char* name, int glyph, bool checkable) {
  auto* b = new QToolButton(this);
  b->setObjectName(name);
  b->setIcon(GlyphIcon(glyph));
  b->setIconSize(QSize(24, 24));
  b->setCheckable(checkable);
  b->setAutoRaise(true);
  b->setFixedSize(30, 30);
  return b;
}

void WhiteBoardToolBar::Choose(WhiteboardTool tool) {
  tool_ = tool;
  emit toolChosen(tool);
}

int WhiteBoardToolBar::opacity() const { return barTransparent_->value(); }

QToolButton* WhiteBoardToolBar::button(const char* name) const { return findChild<QToolButton*>(name); }

void WhiteBoardToolBar::ShowPen(ColorValue colour, int width) {
  clrColor_->SetColor(colour);
  for (QAction* a : popWidth_->actions()) {
    if (a->data().toInt() != width) continue;
    a->setChecked(true);
    tbnWidth_->setText(a->text());
  }
}

void WhiteBoardToolBar::ApplyTexts() {
  ui::ApplySystemFont(this);
  setWindowTitle(ui::Translate("Dialogs", "DLG_WHITEBOARDTOOL_TITLE", "Snapzel Presentation Tool"));
  titleBar_->SetCaption(windowTitle());
  tbnMove_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_MOVE", "Move"));
  tbnZoom_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_ZOOM", "Zoom"));
  tbnPen_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_PEN", "Pen"));
  tbnArrow_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_ARROW", "Arrow"));
  tbnShape_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_SHAPE", "Shape"));
  barTransparent_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_TRANSPARENT", "Shape transparent"));
  tbnNew_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_CLEAR", "Clear"));
  tbnSave_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_SAVE", "Capture"));
  tbnWidth_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_WIDTH", "Width"));
  clrColor_->setToolTip(ui::Translate("WhiteBoard", "TIP_TOOL_COLOR", "Color"));
  const QList<QAction*> shapes = popShape_->actions();
  shapes[0]->setText(ui::Translate("WhiteBoard", "TIP_TOOL_RECT", "Rectangle"));
  shapes[1]->setText(ui::Translate("WhiteBoard", "TIP_TOOL_ELLIPSE", "Ellipse"));
  shapes[2]->setText(ui::Translate("WhiteBoard", "TIP_TOOL_RRECT", "Round Rectangle"));
}

void WhiteBoardToolBar::mousePressEvent(QMouseEvent* event) {
  // Dragged anywhere in its client area, like by its title bar.
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragOffset_ = event->globalPosition().toPoint() - pos();
}

void WhiteBoardToolBar::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
}

void WhiteBoardToolBar::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

}  // namespace snapzel

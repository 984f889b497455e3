#include "editor/ToolControls.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/EditorToolState.h"
#include "core/PaletteCells.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/ArrowDialog.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorBackground.h"
#include "editor/EditorWindow.h"
#include "editor/model/EditCommands.h"
#include "ui/Cursors.h"
#include "ui/DrawingColorBar.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr int kIcon = 24;
constexpr int kPropertyIcon = 20;

struct ToolButtonRow {
  EditorTool tool;
  const char* name;
};
constexpr ToolButtonRow kToolButtons[] = {
    {EditorTool::Move, "tbnMove"},           {EditorTool::Select, "tbnSelectRect"},
    {EditorTool::Brush, "tbnBrush"},         {EditorTool::Fill, "tbnPaintBucket"},
    {EditorTool::Eraser, "tbnEraser"},       {EditorTool::Text, "tbnText"},
    {EditorTool::Rectangle, "tbnDrawRect"},  {EditorTool::Line, "tbnDrawArrow"},
    {EditorTool::Ellipse, "tbnDrawCircle"},  {EditorTool::RoundRect, "tbnDrawRoundRect"},
};

QString ToolTipOf(EditorTool tool) {
  switch (tool) {
    case EditorTool::Move: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_MOVE", "Move");
    case EditorTool::Select: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_SELECT", "Select");
    case EditorTool::Brush: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_BRUSH", "Brush");
    case EditorTool::Fill: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_FILL", "Fill");
    case EditorTool::Eraser: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_ERASER", "Eraser");
    case EditorTool::Text: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_TEXT", "Text");
    case EditorTool::Rectangle: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_RECT", "Rectangle");
    case EditorTool::Line: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_LINE", "Line");
    case EditorTool::Ellipse: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_ELLIPSE", "Ellipse");
    case EditorTool::RoundRect: return ui::Translate("SnapzelEditor Tip", "TIP_TOOL_RRECT", "Round Rectangle");
  }
  return {};
}

QPixmap BlankPicture(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  return pm;
}

// The pictures of the tools that have no cursor of their own.
QIcon DrawnToolIcon(EditorTool tool) {
  QPixmap pm = BlankPicture(kIcon);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(40, 60, 110);
  p.setPen(QPen(ink, 2));
  switch (tool) {
    case EditorTool::Text: {
      QFont f = p.font();
      f.setBold(true);
      f.setPixelSize(20);
      p.setFont(f);
      p.drawText(QRect(0, 0, kIcon, kIcon), Qt::AlignCenter, "A");
      break;
    }
    case EditorTool::Rectangle: p.drawRect(QRectF(3, 5, 18, 14)); break;
    case EditorTool::Ellipse: p.drawEllipse(QRectF(3, 5, 18, 14)); break;
    case EditorTool::RoundRect: p.drawRoundedRect(QRectF(3, 5, 18, 14), 5, 5); break;
    case EditorTool::Line: {
      p.drawLine(QPointF(4, 20), QPointF(18, 6));
      p.setBrush(ink);
      const QPointF head[] = {{20, 4}, {12, 7}, {17, 12}};
      p.drawPolygon(head, 3);
      break;
    }
    default: break;
  }
  return QIcon(pm);
}

QIcon ToolIcon(EditorTool tool) {
  switch (tool) {
    case EditorTool::Move: return QIcon(ui::ProgramCursor(ui::CursorId::Move).pixmap());
    case EditorTool::Select: return QIcon(ui::ProgramCursor(ui::CursorId::SelectRect).pixmap());
    case EditorTool::Brush: return QIcon(ui::ProgramCursor(ui::CursorId::Brush).pixmap());
    case EditorTool::Fill: return QIcon(ui::ProgramCursor(ui::CursorId::PaintBucket).pixmap());
    case EditorTool::Eraser: return QIcon(ui::ProgramCursor(ui::CursorId::Eraser).pixmap());
    default: return DrawnToolIcon(tool);
  }
}

// Property pictures: 0-2 brush widths, 3-5 shape styles, 6-8 eraser sizes.
QIcon PropertyPicture(int index) {
  QPixmap pm = BlankPicture(kPropertyIcon);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor ink(30, 30, 30);
  const double c = kPropertyIcon / 2.0;
  if (index <= 2) {
    const double d = 3 + 3 * index;
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(c, c), d / 2, d / 2);
  } else if (index <= 5) {
    const QRectF box(3, 5, 14, 10);
    p.setPen(index == 5 ? Qt::NoPen : QPen(ink, 1.5));
    p.setBrush(index == 3 ? QBrush(Qt::NoBrush) : (index == 4 ? QBrush(QColor(190, 190, 190)) : QBrush(ink)));
    p.drawRect(box);
  } else {
    const double s = 4 + 3 * (index - 6);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(QColor(245, 200, 200));
    p.drawRect(QRectF(c - s / 2, c - s / 2, s, s));
  }
  return QIcon(pm);
}

QToolButton* SmallButton(const char* name, QWidget* parent = nullptr) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  return b;
}

QIcon SwapIcon() {
  QPixmap pm = BlankPicture(16);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(40, 40, 40), 1.5));
  p.drawArc(QRectF(3, 3, 10, 10), 0, 90 * 16);
  p.drawLine(QPointF(13, 8), QPointF(11, 6));
  p.drawLine(QPointF(8, 3), QPointF(6, 1));
  return QIcon(pm);
}

QIcon BlackWhiteIcon() {
  QPixmap pm = BlankPicture(16);
  QPainter p(&pm);
  p.setPen(Qt::black);
  p.setBrush(Qt::white);
  p.drawRect(5, 5, 9, 9);
  p.setBrush(Qt::black);
  p.drawRect(1, 1, 9, 9);
  return QIcon(pm);
}

Pixel PixelOfColorValue(int value) {
  const QColor c = ColourFromSetting(value);
  return MakePixel(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

int ColorValueOfPixel(Pixel p) { return static_cast<int>(MakeColorValue(PixelRed(p), PixelGreen(p), PixelBlue(p))); }

}  // namespace

QString OpacityText(int value) { return QString::number(static_cast<int>(std::lround(value / 255.0 * 100))) + "%"; }

ToolControls::ToolControls(EditorWindow& editor, QHBoxLayout* toolsRow, QHBoxLayout* colourRow) : editor_(editor) {
  BuildTools(toolsRow);
  BuildColours(colourRow);
  // Without the program's tool state the values come from the settings.
  EditorToolState stored = LoadEditorToolState();
  SetToolState(&stored);
  state_ = nullptr;
  ShowPenWidth();
  ShowColours();
  ShowTool(EditorTool::Move);
}

ToolControls::~ToolControls() = default;

void ToolControls::BuildTools(QHBoxLayout* row) {
  // Two rows of five, so the ribbon stays narrow.
  auto* grid = new QWidget;
  auto* buttons = new QGridLayout(grid);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(1);
  int index = 0;
  for (const ToolButtonRow& r : kToolButtons) {
    auto* b = SmallButton(r.name);
    b->setCheckable(true);
    b->setIcon(ToolIcon(r.tool));
    b->setIconSize(QSize(kIcon, kIcon));
    const EditorTool tool = r.tool;
    QObject::connect(b, &QToolButton::clicked, b, [this, b, tool] {
      b->setChecked(true);  // a pressed tool button stays pressed
      ui::RunGuarded([&] { editor_.SelectTool(tool); });
    });
    buttons->addWidget(b, index / 5, index % 5);
    ++index;
    toolButtons_[static_cast<size_t>(tool)] = b;
  }
  // The side controls under the tool buttons keep the group narrow.
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(grid);
  row->addLayout(column);

  auto* side = new QWidget;
  auto* v = new QVBoxLayout(side);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(1);
  auto* properties = new QHBoxLayout;
  properties->setSpacing(1);
  for (int n = 1; n <= 3; ++n) {
    auto* b = SmallButton(("tbnProperty" + std::to_string(n)).c_str());
    b->setCheckable(true);
    b->setIconSize(QSize(kPropertyIcon, kPropertyIcon));
    QObject::connect(b, &QToolButton::clicked, b, [this, n] { ClickProperty(n); });
    properties->addWidget(b);
    propertyButtons_[n - 1] = b;
  }
  tbnPenWidth_ = SmallButton("tbnPenWidth");
  tbnPenWidth_->setPopupMode(QToolButton::InstantPopup);
  popPenWidth_ = new QMenu(tbnPenWidth_);
  popPenWidth_->setObjectName("popPenWidth");
  auto* widths = new QActionGroup(popPenWidth_);
  for (int w = kMinPenWidth; w <= kMaxPenWidth; ++w) {
    QAction* a = popPenWidth_->addAction(QString::number(w) + " px");
    a->setCheckable(true);
    widths->addAction(a);
    QObject::connect(a, &QAction::triggered, a, [this, w] { ChoosePenWidth(w); });
    penWidthItems_.push_back(a);
  }
  tbnPenWidth_->setMenu(popPenWidth_);
  properties->addWidget(tbnPenWidth_);
  btnCustomArrow_ = SmallButton("btnCustomArrow");
  btnCustomArrow_->setText("...");
  btnCustomArrow_->setCheckable(true);
  QObject::connect(btnCustomArrow_, &QToolButton::clicked, btnCustomArrow_, [this] { OpenArrowDialog(); });
  properties->addWidget(btnCustomArrow_);
  v->addLayout(properties);

  auto* opacity = new QHBoxLayout;
  barTransparent_ = new QSlider(Qt::Horizontal);
  barTransparent_->setObjectName("barTransparent");
  barTransparent_->setRange(0, 255);
  barTransparent_->setValue(255);
  barTransparent_->setFixedWidth(90);
  lblTransparent_ = new QLabel(OpacityText(255));
  lblTransparent_->setObjectName("lblTransparent");
  lblTransparent_->setMinimumWidth(lblTransparent_->fontMetrics().horizontalAdvance("100%") + 4);
  // Only the user's changes reach here: the code sets the bar under a signal blocker.
  QObject::connect(barTransparent_, &QSlider::valueChanged, barTransparent_, [this](int value) { OpacityChanged(value); });
  opacity->addWidget(barTransparent_);
  opacity->addWidget(lblTransparent_);
  v->addLayout(opacity);
  column->addWidget(side);
}

void ToolControls::BuildColours(QHBoxLayout* row) {
  auto* small = new QVBoxLayout;
  small->setSpacing(1);
  btnColorSwap_ = SmallButton("btnColorSwap");
  btnColorSwap_->setIcon(SwapIcon());
  QObject::connect(btnColorSwap_, &QToolButton::clicked, btnColorSwap_, [this] { SwapColours(); });
  btnBlackWhite_ = SmallButton("btnBlackWhite");
  btnBlackWhite_->setIcon(BlackWhiteIcon());
  QObject::connect(btnBlackWhite_, &QToolButton::clicked, btnBlackWhite_, [this] { BlackAndWhite(); });
  small->addWidget(btnColorSwap_);
  small->addWidget(btnBlackWhite_);
  row->addLayout(small);
}

ToolSettings ToolControls::settings() const {
  ToolSettings s = settings_;
  if (state_) {
    s.primary = PixelOfColorValue(state_->leftColor);
    s.secondary = PixelOfColorValue(state_->rightColor);
  }
  return s;
}

void ToolControls::SetToolState(EditorToolState* state) {
  state_ = state;
  if (!state) return;
  settings_.primary = PixelOfColorValue(state->leftColor);
  settings_.secondary = PixelOfColorValue(state->rightColor);
  settings_.penWidth = ClampPenWidth(state->penWidth);
  settings_.shapeType = ClampStyleType(state->shapeType);
  settings_.eraseType = ClampStyleType(state->eraseType);
  settings_.arrows = ReadArrowStyle();
  StoreToState();
  ShowPenWidth();
  ShowColours();
  ShowTool(shown_);
}

void ToolControls::StoreToState() {
  if (!state_) return;
  state_->penWidth = settings_.penWidth;
  state_->shapeType = settings_.shapeType;
  state_->eraseType = settings_.eraseType;
}

void ToolControls::ShowTool(EditorTool tool) {
  shown_ = tool;
  for (const ToolButtonRow& r : kToolButtons) toolButton(r.tool)->setChecked(r.tool == tool);
  const ToolSideControls controls = ControlsFor(tool);
  const int pressed = PressedPropertyButton(tool, settings_);
  for (int n = 1; n <= 3; ++n) {
    QToolButton* b = propertyButton(n);
    b->setVisible(controls.propertiesVisible);
    b->setEnabled(controls.propertiesEnabled);
    b->setIcon(PropertyPicture(controls.firstPicture + n - 1));
    if (pressed) b->setChecked(n == pressed);
  }
  tbnPenWidth_->setEnabled(controls.penWidth);
  barTransparent_->setEnabled(controls.opacity);
  lblTransparent_->setEnabled(controls.opacity);
  btnCustomArrow_->setVisible(controls.arrowButton);
}

void ToolControls::ClickProperty(int button) {
  for (int n = 1; n <= 3; ++n) propertyButton(n)->setChecked(n == button);
  ApplyPropertyButton(shown_, button, settings_);
  StoreToState();
  ShowPenWidth();
}

void ToolControls::ChoosePenWidth(int width) {
  settings_.penWidth = ClampPenWidth(width);
  StoreToState();
  ShowPenWidth();
  editor_.UpdateImageStatus();
}

void ToolControls::ShowPenWidth() {
  const int width = ClampPenWidth(settings_.penWidth);
  for (size_t i = 0; i < penWidthItems_.size(); ++i) penWidthItems_[i]->setChecked(int(i) + kMinPenWidth == width);
  tbnPenWidth_->setText(QString::number(width) + " px");
}

void ToolControls::OpacityChanged(int value) {
  settings_.opacity = value;
  lblTransparent_->setText(OpacityText(value));
  if (DocumentWindow* doc = editor_.ActiveDocument()) {
    ApplySelectionOpacity(doc->imageDocument(), value);
    editor_.UpdateCommandStates();
  }
}

void ToolControls::ResetOpacity() {
  const QSignalBlocker block(barTransparent_);
  barTransparent_->setValue(255);
  settings_.opacity = 255;
  lblTransparent_->setText(OpacityText(255));
}

void ToolControls::SetPrimary(Pixel colour) { SetColours(colour, settings().secondary); }

void ToolControls::SetSecondary(Pixel colour) { SetColours(settings().primary, colour); }

void ToolControls::SwapColours() {
  const ToolSettings s = settings();
  SetColours(s.secondary, s.primary);
}

void ToolControls::BlackAndWhite() { SetColours(kOpaqueBlack, kOpaqueWhite); }

void ToolControls::SetColours(Pixel primary, Pixel secondary) {
  settings_.primary = primary | 0xFF000000u;
  settings_.secondary = secondary | 0xFF000000u;
  if (state_) {
    state_->leftColor = ColorValueOfPixel(settings_.primary);
    state_->rightColor = ColorValueOfPixel(settings_.secondary);
  }
  ShowColours();
}

void ToolControls::ShowColours() {
  // The colour bar of the Color group shows the drawing colours.
  if (auto* bar = editor_.findChild<ui::DrawingColorBar*>()) {
    bar->SetColor(false, static_cast<ColorValue>(ColorValueOfPixel(settings_.primary)));
    bar->SetColor(true, static_cast<ColorValue>(ColorValueOfPixel(settings_.secondary)));
  }
}

void ToolControls::LoadPaletteType() {
  // Anything but 1 is the primary set; the choice is written back at every start.
  const int type =
      ReadSetting(key::EditorColorPaletteType) == kPastelPaletteType ? kPastelPaletteType : kPrimaryPaletteType;
  WriteSetting(key::EditorColorPaletteType, type);
  if (auto* bar = editor_.findChild<ui::DrawingColorBar*>())
    (type == kPastelPaletteType ? bar->pastelColors() : bar->primaryColors())->trigger();
}

void ToolControls::OpenArrowDialog() {
  if (!arrowDialog_) {
    arrowDialog_ = new ArrowDialog([this] { return settings().primary; }, [this] { return settings().secondary; }, &editor_);
    arrowDialog_->onClosed = [this](const ArrowStyle& style) {
      settings_.arrows = style;
      btnCustomArrow_->setChecked(false);
    };
  }
  btnCustomArrow_->setChecked(true);
  arrowDialog_->Open(QCursor::pos());
}

void ToolControls::ApplyTexts() {
  for (const ToolButtonRow& r : kToolButtons) toolButton(r.tool)->setToolTip(ToolTipOf(r.tool));
  tbnPenWidth_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_TOOL_WIDTH", "Width"));
  barTransparent_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_TOOL_TRANSPARENT", "Shape transparent"));
  btnCustomArrow_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_TOOL_ARROWSET", "Custom Arrow"));
  btnColorSwap_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_COLOR_SWAP", "Swap colors"));
  btnBlackWhite_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_COLOR_BLACKWHITE", "Black and white"));
}

}  // namespace snapzel

#include "editor/CanvasSizeDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ColorModels.h"
#include "editor/DialogButtons.h"
#include "ui/ColorDialog.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

QSpinBox* SizeBox(QWidget* parent, const char* name, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(1, 10000);
  box->setSingleStep(5);
  box->setValue(std::clamp(value, 1, 10000));
  return box;
}

QIcon Swatch(Pixel colour) {
  QPixmap pm(32, 16);
  pm.fill(QColor(PixelRed(colour), PixelGreen(colour), PixelBlue(colour)));
  QPainter p(&pm);
  p.setPen(Qt::gray);
  p.drawRect(0, 0, 31, 15);
  return QIcon(pm);
}

// An arrow towards the grid place, or a dot at the centre.
QIcon PlaceIcon(int place) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(70, 90, 120));
  p.setPen(Qt::NoPen);
  const int dx = place % 3 - 1, dy = place / 3 - 1;
  p.drawEllipse(QPointF(8 + 4 * dx, 8 + 4 * dy), 3.5, 3.5);
  return QIcon(pm);
}

}  // namespace

CanvasSizeDialog::CanvasSizeDialog(Mode mode, ImageSize size, QWidget* parent) : QDialog(parent) {
  setObjectName("TfrmCanvasSet");
  setWindowTitle(mode == Mode::NewImage ? ui::Translate("Dialogs", "DLG_NEWIMAGE_TITLE", "New Image")
                                        : ui::Translate("Dialogs", "DLG_CANVASSET_TITLE", "Canvas Resize"));
  ui::ApplySystemFont(this);
  auto* layout = new QVBoxLayout(this);

  auto* group = new QGroupBox(ui::Translate("CanvasSet", "GRP_SIZE", "Canvas size"), this);
  group->setObjectName("grpSize");
  auto* grid = new QGridLayout(group);
  updWidth_ = SizeBox(group, "updWidth", size.width);
  updHeight_ = SizeBox(group, "updHeight", size.height);
  auto* widthLabel = new QLabel(ui::Translate("CanvasSet", "LBL_WIDTH", "New width"), group);
  widthLabel->setBuddy(updWidth_);
  auto* heightLabel = new QLabel(ui::Translate("CanvasSet", "LBL_HEIGHT", "New height"), group);
  heightLabel->setBuddy(updHeight_);
  clrBack_ = new QToolButton(group);
  clrBack_->setObjectName("clrBack");
  clrBack_->setIconSize(QSize(32, 16));
  auto* colourLabel = new QLabel(ui::Translate("CanvasSet", "LBL_BACKCOLOR", "Backcolor"), group);
  colourLabel->setBuddy(clrBack_);
  grid->addWidget(widthLabel, 0, 0);
  grid->addWidget(updWidth_, 0, 1);
  grid->addWidget(heightLabel, 1, 0);
  grid->addWidget(updHeight_, 1, 1);
  grid->addWidget(colourLabel, 2, 0);
  grid->addWidget(clrBack_, 2, 1, Qt::AlignLeft);
  layout->addWidget(group);
  SetBackColour(kOpaqueWhite);
  connect(clrBack_, &QToolButton::clicked, this, &CanvasSizeDialog::ChooseBackColour);

  if (mode == Mode::CanvasResize) {
    auto* anchor = new QGroupBox(ui::Translate("CanvasSet", "GRP_ANCHOR", "Place the picture"), this);
    anchor->setObjectName("grpAnchor");
    auto* cells = new QGridLayout(anchor);
    cells->setSpacing(2);
    placeGroup_ = new QButtonGroup(this);
    for (int i = 0; i < 9; ++i) {
      auto* b = new QToolButton(anchor);
      b->setObjectName(QString("btnPlace%1").arg(i));
      b->setCheckable(true);
      b->setIcon(PlaceIcon(i));
      b->setFixedSize(26, 26);
      placeGroup_->addButton(b, i);
      cells->addWidget(b, i / 3, i % 3);
      places_.at(static_cast<size_t>(i)) = b;
    }
    places_[0]->setChecked(true);
    layout->addWidget(anchor);
  }

  layout->addWidget(OkCancelButtons(this));
}

ImageSize CanvasSizeDialog::result() const { return {updWidth_->value(), updHeight_->value()}; }

int CanvasSizeDialog::place() const { return placeGroup_ ? std::max(placeGroup_->checkedId(), 0) : 0; }

void CanvasSizeDialog::SetBackColour(Pixel colour) {
  backColour_ = colour | 0xFF000000u;
  clrBack_->setIcon(Swatch(backColour_));
}

void CanvasSizeDialog::ChooseBackColour() {
  // The program's colour dialog (the palette), as every colour button opens.
  const auto chosen = ui::ChooseColor(this, FromBitmapPixel(backColour_));
  if (chosen) SetBackColour(ToBitmapPixel(*chosen));
}

}  // namespace snapzel

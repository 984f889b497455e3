#include "ui/DrawingColorBar.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "core/PaletteCells.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/ColorButton.h"
#include "ui/ColorPaletteGrid.h"
#include "ui/Cursors.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel::ui {

DrawingColorBar::DrawingColorBar(QWidget* parent) : QWidget(parent) {
  setObjectName("DrawingColorBar");
  // The two colours and the picker always show; the grids as far as the window's width allows,
  // so the bar does not make the editor wider than a small screen.
  setMinimumSize(kMinimumWidth, kHeight);
  setMaximumSize(kWidth, kHeight);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  clrLeft_ = new ColorButton(this);
  clrLeft_->setObjectName("clrLeft");
  clrLeft_->setGeometry(2, 7, 40, 36);
  clrRight_ = new ColorButton(this);
  clrRight_->setObjectName("clrRight");
  clrRight_->setGeometry(45, 7, 40, 36);
  connect(clrLeft_, &ColorButton::colorPicked, this, [this](ColorValue c) { emit colorChanged(false, c); });
  connect(clrRight_, &ColorButton::colorPicked, this, [this](ColorValue c) { emit colorChanged(true, c); });
  btnColorPicker_ = new QToolButton(this);
  btnColorPicker_->setObjectName("btnColorPicker");
  btnColorPicker_->setGeometry(45, 47, 40, 24);
  btnColorPicker_->setAutoRaise(true);
  btnColorPicker_->setIcon(QIcon::fromTheme("color-picker", QIcon(ProgramCursor(CursorId::Spuit).pixmap())));
  connect(btnColorPicker_, &QToolButton::clicked, this, &DrawingColorBar::colorPickerWanted);

  auto* types = new QMenu(this);
  auto* group = new QActionGroup(types);
  pastel_ = types->addAction(QString());
  pastel_->setObjectName("mnuPastelColors");
  primary_ = types->addAction(QString());
  primary_->setObjectName("mnuPrimaryColors");
  for (QAction* a : {pastel_, primary_}) {
    a->setCheckable(true);
    group->addAction(a);
  }
  connect(pastel_, &QAction::triggered, this, [this] { ChoosePaletteType(kPastelPaletteType); });
  connect(primary_, &QAction::triggered, this, [this] { ChoosePaletteType(kPrimaryPaletteType); });
  connect(types, &QMenu::aboutToShow, this, [this] {
    (ReadSetting(key::EditorColorPaletteType) == kPrimaryPaletteType ? primary_ : pastel_)->setChecked(true);
  });
  btnPaletteType_ = new QToolButton(this);
  btnPaletteType_->setObjectName("btnPaletteType");
  btnPaletteType_->setGeometry(2, 47, 40, 24);
  btnPaletteType_->setAutoRaise(true);
  btnPaletteType_->setIcon(QIcon::fromTheme("color-management"));
  btnPaletteType_->setMenu(types);
  btnPaletteType_->setPopupMode(QToolButton::InstantPopup);

  basic_ = new ColorPaletteGrid(this);
  basic_->setObjectName("clrBasicPalette");
  basic_->setGeometry(90, 7, 212, 44);
  custom_ = new ColorPaletteGrid(this);
  custom_->setObjectName("clrCustomPalette");
  custom_->SetSingleRow(true);
  custom_->LoadColors(true);
  custom_->setGeometry(90, 49, 212, 22);
  for (ColorPaletteGrid* grid : {basic_, custom_}) {
    connect(grid, &ColorPaletteGrid::leftPicked, this, [this](ColorValue c) { Choose(false, c); });
    connect(grid, &ColorPaletteGrid::rightPicked, this, [this](ColorValue c) { Choose(true, c); });
  }
  ReloadBasicColors();
  ApplyTexts();
}

void DrawingColorBar::SetColor(bool secondary, ColorValue colour) {
  (secondary ? clrRight_ : clrLeft_)->SetColor(colour);
}

QSize DrawingColorBar::sizeHint() const { return {kWidth, kHeight}; }

ColorValue DrawingColorBar::color(bool secondary) const { return (secondary ? clrRight_ : clrLeft_)->color(); }

void DrawingColorBar::Choose(bool secondary, ColorValue colour) {
  SetColor(secondary, colour);
  emit colorChanged(secondary, colour);
}

void DrawingColorBar::ReloadBasicColors() {
  basic_->SetUsePrimary(ReadSetting(key::EditorColorPaletteType) == kPrimaryPaletteType);
  basic_->LoadColors(false);
}

void DrawingColorBar::ChoosePaletteType(int type) {
  RunGuarded([type] { WriteSetting(key::EditorColorPaletteType, type); });
  ReloadBasicColors();
}

void DrawingColorBar::ApplyTexts() {
  pastel_->setText(Translate("SnapzelEditor", "MNU_PASTELCOLORS", "Pastel Colors"));
  primary_->setText(Translate("SnapzelEditor", "MNU_PRIMARYCOLORS", "Primary Colors"));
  btnPaletteType_->setToolTip(Translate("SnapzelEditor Tip", "TIP_COLORPALETTETYPE", "Choose the basic colors"));
  btnColorPicker_->setToolTip(Translate("Palette", "TIP_COLORPICKER", "Pick a color from the screen"));
}

}  // namespace snapzel::ui

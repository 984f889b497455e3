#include "tools/PaletteWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "core/ColorText.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "tools/ColorPanel.h"
#include "ui/Cursors.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemColors.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

QValidator* DigitsOnly(QObject* parent) {
  return new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), parent);
}

QSpinBox* ChannelBox(QWidget* parent, const char* name) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(0, 255);
  if (QLineEdit* edit = box->findChild<QLineEdit*>()) {
    edit->setMaxLength(3);
    edit->setValidator(DigitsOnly(edit));
  }
  return box;
}

QLineEdit* Readout(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setValidator(DigitsOnly(edit));
  return edit;
}

}  // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void ColorSwatch::SetColor(ColorValue colour) {
  colour_ = ResolveColor(colour);
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ui::ToQColor(colour_));
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

PaletteWindow::PaletteWindow(std::function<void(bool)> setBusy, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), setBusy_(std::move(setBusy)) {
  setObjectName("frmPalette");
  setFixedSize(kClientWidth, kClientHeight);
  BuildControls();
  ApplyTexts();
  SetColor(kColorBlack);
}

PaletteWindow::~PaletteWindow() {
  // A dialog destroyed without closing still gives the busy state back.
  if (dialogMode_ && !finished_ && setBusy_) setBusy_(busyBefore_);
}

void PaletteWindow::BuildControls() {
  titleBar_ = new ui::TitleBar(this);
  titleBar_->setObjectName("TitleBar");
  titleBar_->setGeometry(0, 0, kClientWidth, ui::TitleBar::kHeight);
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &QDialog::reject);

  panel_ = new ColorPanel(this);
  panel_->move(21, 41);
  connect(panel_, &ColorPanel::lBtnSelected, this, &PaletteWindow::RefreshDisplays);
  // A right drag moves the markers too, so the swatch and the boxes follow it as well.
  connect(panel_, &ColorPanel::rBtnSelected, this, &PaletteWindow::RefreshDisplays);

  constexpr int kColumn = 330, kEdit = 362, kEditWidth = 60, kRow = 26;
  pnlCurrent_ = new ColorSwatch(this);
  pnlCurrent_->setObjectName("pnlCurrent");
  pnlCurrent_->setGeometry(kColumn, 41, 46, 40);
  pnlFirst_ = new ColorSwatch(this);
  pnlFirst_->setObjectName("pnlFirst");
  pnlFirst_->setGeometry(kColumn + 46, 41, 46, 40);
  pnlFirst_->setCursor(Qt::PointingHandCursor);
  connect(pnlFirst_, &ColorSwatch::clicked, this, [this] { SetColor(pnlFirst_->color()); });

  int y = 96;
  rdoH_ = new QRadioButton("H:", this);
  rdoH_->setObjectName("rdoH");
  rdoH_->setChecked(true);
  rdoH_->setGeometry(kColumn, y, 32, 22);
  edtH_ = Readout(this, "edtH");
  edtH_->setGeometry(kEdit, y, kEditWidth, 22);
  y += kRow;
  rdoS_ = new QRadioButton("S:", this);
  rdoS_->setObjectName("rdoS");
  rdoS_->setGeometry(kColumn, y, 32, 22);
  edtS_ = Readout(this, "edtS");
  edtS_->setGeometry(kEdit, y, kEditWidth, 22);
  y += kRow;
  lblV_ = new QLabel("V:", this);
  lblV_->setGeometry(kColumn + 18, y, 14, 22);
  edtV_ = Readout(this, "edtV");
  edtV_->setGeometry(kEdit, y, kEditWidth, 22);
  connect(rdoH_, &QRadioButton::toggled, this, [this](bool on) {
    panel_->SetColorMap(on ? ColorMap::cmSV_H : ColorMap::cmHV_S);
    RefreshDisplays();
  });

  y += kRow + 12;
  QLabel** labels[] = {&lblR_, &lblG_, &lblB_};
  QSpinBox** boxes[] = {&edtR_, &edtG_, &edtB_};
  const char* names[] = {"edtR", "edtG", "edtB"};
  const char* captions[] = {"R:", "G:", "B:"};
  for (int i = 0; i < 3; ++i, y += kRow) {
    *labels[i] = new QLabel(captions[i], this);
    (*labels[i])->setGeometry(kColumn + 18, y, 14, 22);
    *boxes[i] = ChannelBox(this, names[i]);
    (*boxes[i])->setGeometry(kEdit, y, kEditWidth, 22);
    connect(*boxes[i], &QSpinBox::valueChanged, this, &PaletteWindow::RgbChanged);
  }

  constexpr int kBottom = 320;
  cboStyle_ = new QComboBox(this);
  cboStyle_->setObjectName("cboStyle");
  cboStyle_->addItems({"HTML", "RGB()", "C++", "Delphi"});
  cboStyle_->setGeometry(21, kBottom, 84, 26);
  connect(cboStyle_, &QComboBox::currentIndexChanged, this, &PaletteWindow::StyleChanged);
  edtStyle_ = new QLineEdit(this);
  edtStyle_->setObjectName("edtStyle");
  edtStyle_->setGeometry(111, kBottom, 120, 26);
  connect(edtStyle_, &QLineEdit::textEdited, this, &PaletteWindow::StyleEdited);
  btnCopy_ = new QPushButton(this);
  btnCopy_->setObjectName("btnCopy");
  btnCopy_->setGeometry(237, kBottom, 80, 26);
  connect(btnCopy_, &QPushButton::clicked, this, &PaletteWindow::Copy);
  btnColorPicker_ = new QToolButton(this);
  btnColorPicker_->setObjectName("btnColorPicker");
  btnColorPicker_->setGeometry(kColumn, kBottom, 30, 26);
  btnColorPicker_->setIcon(QIcon::fromTheme("color-picker", QIcon(ui::ProgramCursor(ui::CursorId::Spuit).pixmap())));
  connect(btnColorPicker_, &QToolButton::clicked, this, &PaletteWindow::colorPickerWanted);

  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setGeometry(kColumn - 86, kBottom, 80, 26);
  btnOK_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  btnCancel_->setGeometry(kColumn, kBottom, 92, 26);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  SetDialogMode(false);
}

void PaletteWindow::ApplyTexts() {
  ui::ApplySystemFont(this);
  const QString title = ui::Translate("Dialogs", "DLG_COLORPALETTE_TITLE", "Color Palette");
  setWindowTitle(title);
  titleBar_->SetCaption(title);
  btnCopy_->setText(ui::Translate("Palette", "BTN_COPY", "&Copy"));
  btnColorPicker_->setToolTip(ui::Translate("Palette", "TIP_COLORPICKER", "Pick a color from the screen"));
  btnOK_->setText(ui::Translate("Dialogs", "BTN_OK", "&OK"));
  btnCancel_->setText(ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel"));
}

ColorValue PaletteWindow::GetColor() const { return pnlCurrent_->color(); }

void PaletteWindow::SetColor(ColorValue colour) {
  panel_->SetSelected(colour);
  RefreshDisplays();
  if (!dialogMode_) pnlFirst_->SetColor(pnlCurrent_->color());
}

void PaletteWindow::SetDialogMode(bool on) {
  if (on && !dialogMode_) {
    busyBefore_ = State().busy;
    if (setBusy_) setBusy_(true);
    pnlFirst_->SetColor(pnlCurrent_->color());
  } else if (!on && dialogMode_ && setBusy_) {
    setBusy_(busyBefore_);
  }
  dialogMode_ = on;
  btnOK_->setVisible(on);
  btnCancel_->setVisible(on);
  for (QWidget* w : {static_cast<QWidget*>(cboStyle_), static_cast<QWidget*>(edtStyle_),
                     static_cast<QWidget*>(btnCopy_), static_cast<QWidget*>(btnColorPicker_)})
    w->setVisible(!on);
}

void PaletteWindow::RefreshDisplays() {
  const ColorValue c = panel_->Selected();
  pnlCurrent_->SetColor(c);
  {
    const QSignalBlocker r(edtR_), g(edtG_), b(edtB_);
    edtR_->setValue(RedOf(c));
    edtG_->setValue(GreenOf(c));
    edtB_->setValue(BlueOf(c));
  }
  HsvReadout hsv;
  if (ReadoutFor(panel_->colorMap(), panel_->positions(), hsv)) {
    edtH_->setText(QString::number(hsv.h));
    edtS_->setText(QString::number(hsv.s));
    edtV_->setText(QString::number(hsv.v));
  }
  edtStyle_->setText(QString::fromStdString(FormatColorText(c, cboStyle_->currentIndex())));
}

void PaletteWindow::StyleChanged(int index) {
  const ColorValue c = MakeColorValue(edtR_->value(), edtG_->value(), edtB_->value());
  edtStyle_->setText(QString::fromStdString(FormatColorText(c, index)));
  edtStyle_->setReadOnly(index == int(ColorNotation::Rgb));
}

void PaletteWindow::StyleEdited(const QString& text) {
  // Anything that is not a whole colour in the notation leaves the colour as it is.
  if (auto c = ParseColorText(text.toStdString(), cboStyle_->currentIndex())) SetColor(*c);
}

void PaletteWindow::RgbChanged() { SetColor(MakeColorValue(edtR_->value(), edtG_->value(), edtB_->value())); }

void PaletteWindow::Copy() {
  const QString text = edtStyle_->text();
  QGuiApplication::clipboard()->setText(text);
  emit copied(GetColor(), text);
  close();
}

void PaletteWindow::showEvent(QShowEvent* event) {
  setFixedSize(kClientWidth, kClientHeight);
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  const int notation = ReadSetting(key::ColorPickerMode);
  if (notation >= 0 && notation < kColorNotationCount) {
    const QSignalBlocker block(cboStyle_);
    cboStyle_->setCurrentIndex(notation);
  }
  StyleChanged(cboStyle_->currentIndex());
  QDialog::showEvent(event);
}

void PaletteWindow::done(int result) {
  if (!finished_) {
    finished_ = true;
    const int notation = cboStyle_->currentIndex();
    ui::RunGuarded([&] { WriteSetting(key::ColorPickerMode, notation); });
    emit notationStored(notation);
    // The busy state goes back to what the dialog found (a caller may itself be busy).
    if (dialogMode_ && setBusy_) setBusy_(busyBefore_);
  }
  QDialog::done(result);
}

}  // namespace snapzel

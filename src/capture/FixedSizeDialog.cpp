#include "capture/FixedSizeDialog.h"

#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

// Four digits at most, nothing but digits: the up-down steps by 5 within 1 and the maximum.
QSpinBox* SizeBox(QWidget* parent, const char* name, int maximum, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(1, std::max(1, maximum));
  box->setSingleStep(5);
  box->setValue(value);
  box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  QLineEdit* edit = box->findChild<QLineEdit*>();
  if (edit) {
    edit->setMaxLength(4);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), edit));
  }
  return box;
}

}  // namespace

FixedSizeDialog::FixedSizeDialog(int maxWidth, int maxHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmFixedRectCaptureSize");
  setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);
  titleBar_ = new ui::TitleBar(this);
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &QDialog::reject);
  layout->addWidget(titleBar_);

  grpPixedCapture_ = new QGroupBox(this);
  grpPixedCapture_->setObjectName("grpPixedCapture");
  auto* grid = new QGridLayout(grpPixedCapture_);
  lblWidth_ = new QLabel(grpPixedCapture_);
  lblWidth_->setObjectName("lblWidth");
  lblHeight_ = new QLabel(grpPixedCapture_);
  lblHeight_->setObjectName("lblHeight");
  edWidth_ = SizeBox(grpPixedCapture_, "edWidth", maxWidth, ReadSetting(key::FixedRectWidth));
  edHeight_ = SizeBox(grpPixedCapture_, "EdHeight", maxHeight, ReadSetting(key::FixedRectHeight));
  grid->addWidget(lblWidth_, 0, 0);
  grid->addWidget(edWidth_, 0, 1);
  grid->addWidget(lblHeight_, 1, 0);
  grid->addWidget(edHeight_, 1, 1);
  auto* groupRow = new QHBoxLayout;
  groupRow->setContentsMargins(8, 4, 8, 0);
  groupRow->addWidget(grpPixedCapture_);
  layout->addLayout(groupRow, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 0, 8, 0);
  buttons->addStretch(1);
  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setDefault(true);
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  layout->addLayout(buttons);
  ApplyTexts();
  edWidth_->setFocus();
  edWidth_->selectAll();

  // Centred on the monitor that holds the pointer.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) move(screen->geometry().center() - QPoint(kClientWidth / 2, kClientHeight / 2));
}

void FixedSizeDialog::ApplyTexts() {
  ui::ApplySystemFont(this);
  const QString title = ui::Translate("Dialogs", "DLG_FIXEDREGIONCAPTURE_TITLE", "Capture Fixed Region");
  setWindowTitle(title);
  titleBar_->SetCaption(title);
  grpPixedCapture_->setTitle(ui::Translate("Captures", "GRP_FIXEDREGIONCAPTURE_PROPERTY", "Region Size"));
  lblWidth_->setText(ui::Translate("Captures", "LBL_FIXEDREGIONCAPTURE_WIDTH", "Width :"));
  lblHeight_->setText(ui::Translate("Captures", "LBL_FIXEDREGIONCAPTURE_HEIGHT", "Height :"));
  btnOK_->setText(ui::Translate("Dialogs", "BTN_OK", "&OK"));
  btnCancel_->setText(ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel"));
}

void FixedSizeDialog::accept() {
  edWidth_->interpretText();
  edHeight_->interpretText();
  SettingsBatch batch;
  batch.Set(key::FixedRectWidth, edWidth_->value());
  batch.Set(key::FixedRectHeight, edHeight_->value());
  batch.Commit();
  QDialog::accept();
}

void FixedSizeDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void FixedSizeDialog::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
}

}  // namespace snapzel

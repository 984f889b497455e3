#include "editor/ArrowDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/BitmapImage.h"
#include "ui/BitmapPainter.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemFont.h"
#include "ui/TitleBar.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

constexpr int kClientWidth = 174;
constexpr int kClientHeight = 217;
constexpr Pixel kPreviewBackground = 0xFF7F7F7Fu;

}  // namespace

ArrowDialog::ArrowDialog(std::function<Pixel()> primary, std::function<Pixel()> secondary, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      primary_(std::move(primary)),
      secondary_(std::move(secondary)) {
  setObjectName("TfrmArrowSet");
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 4);
  v->setSpacing(4);
  titleBar_ = new ui::TitleBar(this);
  connect(titleBar_, &ui::TitleBar::closeRequested, this, &QWidget::close);
  v->addWidget(titleBar_);
  auto* grid = new QGridLayout;
  grid->setContentsMargins(6, 0, 6, 0);
  chkStart_ = new QCheckBox(this);
  chkStart_->setObjectName("chkStart");
  chkEnd_ = new QCheckBox(this);
  chkEnd_->setObjectName("chkEnd");
  chkOutline_ = new QCheckBox(this);
  chkOutline_->setObjectName("chkOutline");
  cboStart_ = new QComboBox(this);
  cboStart_->setObjectName("cboStart");
  cboEnd_ = new QComboBox(this);
  cboEnd_->setObjectName("cboEnd");
  grid->addWidget(chkStart_, 0, 0);
  grid->addWidget(cboStart_, 0, 1);
  grid->addWidget(chkEnd_, 1, 0);
  grid->addWidget(cboEnd_, 1, 1);
  grid->addWidget(chkOutline_, 2, 0, 1, 2);
  v->addLayout(grid);
  imgPreview_ = new QLabel(this);
  imgPreview_->setObjectName("imgPreivew");
  imgPreview_->setAlignment(Qt::AlignCenter);
  imgPreview_->setMinimumHeight(60);
  v->addWidget(imgPreview_, 1);
  ApplyTexts();
  setFixedSize(kClientWidth, kClientHeight);

  for (QCheckBox* c : {chkStart_, chkEnd_, chkOutline_}) connect(c, &QCheckBox::toggled, this, [this] { UpdateControls(); });
  for (QComboBox* c : {cboStart_, cboEnd_})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
}

void ArrowDialog::ApplyTexts() {
  ui::ApplySystemFont(this);
  titleBar_->SetCaption(ui::Translate("Dialogs", "DLG_ARROWSET_TITLE", "Custom Arrow"));
  chkStart_->setText(ui::Translate("ArrowSet", "CHK_START", "Start"));
  chkEnd_->setText(ui::Translate("ArrowSet", "CHK_END", "End"));
  chkOutline_->setText(ui::Translate("ArrowSet", "CHK_OUTLINE", "Add Outline"));
  const QStringList heads = {ui::Translate("ArrowSet", "CBO_AT_ARROW1", "Arrow 1"),
                             ui::Translate("ArrowSet", "CBO_AT_ARROW2", "Arrow 2"),
                             ui::Translate("ArrowSet", "CBO_AT_CIRCLE", "Circle"),
                             ui::Translate("ArrowSet", "CBO_AT_DIAMOND", "Diamond")};
  for (QComboBox* c : {cboStart_, cboEnd_}) {
    const QSignalBlocker block(c);
    const int index = c->currentIndex();
    c->clear();
    c->addItems(heads);
    c->setCurrentIndex(std::max(0, index));
  }
}

void ArrowDialog::Open(const QPoint& at) {
  SetStyle(ReadArrowStyle());
  move(at);
  show();
  raise();
  activateWindow();
}

ArrowStyle ArrowDialog::style() const {
  return {chkStart_->isChecked(), cboStart_->currentIndex(), chkEnd_->isChecked(), cboEnd_->currentIndex(),
          chkOutline_->isChecked()};
}

void ArrowDialog::SetStyle(const ArrowStyle& s) {
  loading_ = true;
  chkStart_->setChecked(s.showStart);
  cboStart_->setCurrentIndex(std::clamp(s.startIndex, 0, 3));
  chkEnd_->setChecked(s.showEnd);
  cboEnd_->setCurrentIndex(std::clamp(s.endIndex, 0, 3));
  chkOutline_->setChecked(s.outline);
  loading_ = false;
  UpdateControls();
}

void ArrowDialog::UpdateControls() {
  if (loading_) return;
  cboStart_->setEnabled(chkStart_->isChecked());
  cboEnd_->setEnabled(chkEnd_->isChecked());
  UpdatePreview();
}

void ArrowDialog::UpdatePreview() {
  const int w = std::max(20, kClientWidth - 12), h = std::max(20, imgPreview_->height());
  Bitmap32 picture(w, h, kPreviewBackground);
  {
    ui::BitmapPainter painter(picture);
    DrawArrowLine(painter, {5, 5}, {double(w - 5), double(h - 5)}, style(), 3, primary_() | 0xFF000000u,
                  secondary_() | 0xFF000000u);
  }
  imgPreview_->setPixmap(QPixmap::fromImage(ui::ImageView(static_cast<const Bitmap32&>(picture)).copy()));
}

QImage ArrowDialog::preview() const { return imgPreview_->pixmap().toImage(); }

void ArrowDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) close();
}

void ArrowDialog::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  const ArrowStyle s = style();
  ui::RunGuarded([&] { WriteArrowStyle(s); });
  if (onClosed) onClosed(s);
}

void ArrowDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void ArrowDialog::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - dragOffset_);
}

}  // namespace snapzel

#include "editor/ImageResizeDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

#include "editor/DialogButtons.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

QSpinBox* SpinBox(QWidget* parent, const char* name, int min, int max, int step, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(min, max);
  box->setSingleStep(step);
  box->setValue(value);
  return box;
}

}  // namespace

ImageResizeDialog::ImageResizeDialog(ImageSize imageSize, QWidget* parent) : QDialog(parent), imageSize_(imageSize) {
  setObjectName("TfrmSizeChange");
  setWindowTitle(ui::Translate("Dialogs", "DLG_IMAGERESIZE_TITLE", "Image Resize"));
  ui::ApplySystemFont(this);
  if (imageSize.width > 0 && imageSize.height > 0) {
    heightPerWidth_ = static_cast<double>(imageSize.height) / imageSize.width;
    widthPerHeight_ = static_cast<double>(imageSize.width) / imageSize.height;
  }

  auto* grid = new QGridLayout(this);
  rdoZoom_ = new QRadioButton(ui::Translate("ResizeSet", "RDO_ZOOM", "Scale by percentage"), this);
  rdoZoom_->setObjectName("rdoZoom");
  updZoom_ = SpinBox(this, "updZoom", 1, 999, 10, 100);
  updZoom_->setSuffix("%");
  auto* zoomLabel = new QLabel(ui::Translate("ResizeSet", "LBL_ZOOM", ""), this);
  rdoSizeChange_ = new QRadioButton(ui::Translate("ResizeSet", "RDO_SIZE", "Scale to specific size"), this);
  rdoSizeChange_->setObjectName("rdoSizeChange");
  updSizeChangeH_ = SpinBox(this, "updSizeChangeH", 0, 32767, 1, imageSize.width);
  updSizeChangeV_ = SpinBox(this, "updSizeChangeV", 0, 32767, 1, imageSize.height);
  chkFix_ = new QCheckBox(ui::Translate("ResizeSet", "CHK_KEEP", "Keep aspect ratio"), this);
  chkFix_->setObjectName("chkFix");
  auto* widthLabel = new QLabel(ui::Translate("ResizeSet", "LBL_WIDTH", "Width"), this);
  widthLabel->setBuddy(updSizeChangeH_);
  auto* heightLabel = new QLabel(ui::Translate("ResizeSet", "LBL_HEIGHT", "Height"), this);
  heightLabel->setBuddy(updSizeChangeV_);

  grid->addWidget(rdoZoom_, 0, 0, 1, 3);
  grid->addWidget(zoomLabel, 1, 1);
  grid->addWidget(updZoom_, 1, 2);
  grid->addWidget(rdoSizeChange_, 2, 0, 1, 3);
  grid->addWidget(widthLabel, 3, 1);
  grid->addWidget(updSizeChangeH_, 3, 2);
  grid->addWidget(heightLabel, 4, 1);
  grid->addWidget(updSizeChangeV_, 4, 2);
  grid->addWidget(chkFix_, 5, 1, 1, 2);
  grid->setColumnMinimumWidth(0, 16);

  grid->addWidget(OkCancelButtons(this), 6, 0, 1, 3);

  connect(rdoZoom_, &QRadioButton::toggled, this, &ImageResizeDialog::OptionChanged);
  connect(rdoSizeChange_, &QRadioButton::toggled, this, &ImageResizeDialog::OptionChanged);
  connect(updSizeChangeH_, &QSpinBox::valueChanged, this, &ImageResizeDialog::WidthEdited);
  connect(updSizeChangeV_, &QSpinBox::valueChanged, this, &ImageResizeDialog::HeightEdited);
  rdoZoom_->setChecked(true);
  OptionChanged();
}

void ImageResizeDialog::OptionChanged() {
  const bool byPercent = rdoZoom_->isChecked();
  updZoom_->setEnabled(byPercent);
  updSizeChangeH_->setEnabled(!byPercent);
  updSizeChangeV_->setEnabled(!byPercent);
  chkFix_->setEnabled(!byPercent);
}

void ImageResizeDialog::WidthEdited(int width) {
  if (echoing_ || !chkFix_->isChecked()) return;
  // The edit of the other field is not echoed back.
  echoing_ = true;
  updSizeChangeV_->setValue(KeptAspectSide(width, heightPerWidth_));
  echoing_ = false;
}

void ImageResizeDialog::HeightEdited(int height) {
  if (echoing_ || !chkFix_->isChecked()) return;
  echoing_ = true;
  updSizeChangeH_->setValue(KeptAspectSide(height, widthPerHeight_));
  echoing_ = false;
}

ImageSize ImageResizeDialog::result() const {
  return ImageResizeResult(rdoZoom_->isChecked(), updZoom_->value(), updSizeChangeH_->value(),
                           updSizeChangeV_->value(), imageSize_);
}

}  // namespace snapzel

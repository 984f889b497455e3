#include "editor/ColorEffectDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "editor/DialogButtons.h"
#include "ui/BitmapImage.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

struct Setting {
  const char* trackBar;
  const char* edit;
  QString label;
};

std::array<Setting, 2> SettingsOf(ColorEffectMode mode) {
  switch (mode) {
    case ColorEffectMode::BrightnessContrast:
      return {Setting{"trbBrightness", "edtBrightness", ui::Translate("ColorSet", "LBL_BIRGHTNESS", "Brightness")},
              Setting{"trbContrast", "edtContrast", ui::Translate("ColorSet", "LBL_CONTRAST", "Contrast")}};
    case ColorEffectMode::HueSaturation:
      return {Setting{"trbHue", "edtHue", ui::Translate("ColorSet", "LBL_HUE", "Hue")},
              Setting{"trbSaturation", "edtSaturation", ui::Translate("ColorSet", "LBL_SATURATION", "Saturation")}};
    case ColorEffectMode::Pixelate: break;
  }
  return {Setting{"trbMosaic", "edtMosaic", ui::Translate("ColorSet", "LBL_PIXELATE", "Pixelate")}, Setting{}};
}

QString TitleOf(ColorEffectMode mode) {
  switch (mode) {
    case ColorEffectMode::BrightnessContrast:
      return ui::Translate("Dialogs", "DLG_BRIGHTNESSCONTRAST_TITLE", "Brightness / Contrast");
    case ColorEffectMode::HueSaturation: return ui::Translate("Dialogs", "DLG_HUESATURATION_TITLE", "Hue / Saturation");
    case ColorEffectMode::Pixelate: break;
  }
  return ui::Translate("Dialogs", "DLG_PIXELATE_TITLE", "Pixelate");
}

}  // namespace

ColorEffectDialog::ColorEffectDialog(ColorEffectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName("TfrmColorSet");
  setWindowTitle(TitleOf(session.mode()));
  ui::ApplySystemFont(this);

  auto* layout = new QVBoxLayout(this);
  imgView_ = new QLabel(this);
  imgView_->setObjectName("imgView");
  imgView_->setAlignment(Qt::AlignCenter);
  imgView_->setMinimumSize(ColorEffectSession::kThumbnailWidth + 8, ColorEffectSession::kThumbnailHeight + 8);
  imgView_->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(imgView_);

  auto* grid = new QGridLayout;
  const TrackRange range = ColorEffectRange(session.mode());
  const std::array<Setting, 2> settings = SettingsOf(session.mode());
  for (int i = 0; i < settingCount(); ++i) {
    const Setting& s = settings.at(static_cast<size_t>(i));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(s.trackBar);
    slider->setRange(range.min, range.max);
    slider->setValue(range.initial);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    auto* edit = new QLineEdit(QString::number(range.initial), this);
    edit->setObjectName(s.edit);
    edit->setMaxLength(4);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[-0-9]*"), edit));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("-0000") + 12);
    auto* label = new QLabel(s.label, this);
    label->setBuddy(edit);
    grid->addWidget(label, i, 0);
    grid->addWidget(slider, i, 1);
    grid->addWidget(edit, i, 2);
    trackBars_.at(static_cast<size_t>(i)) = slider;
    edits_.at(static_cast<size_t>(i)) = edit;
    connect(slider, &QSlider::valueChanged, this, [this, i] { TrackBarChanged(i); });
    connect(slider, &QSlider::sliderReleased, this, [this] { ShowInDocument(); });
    connect(edit, &QLineEdit::textEdited, this, [this, i] { EditChanged(i); });
  }
  layout->addLayout(grid);

  QDialogButtonBox* buttons = OkCancelButtons(this);
  btnPreview_ = buttons->addButton(ui::Translate("ColorSet", "BTN_PREVIEW", "&Preview"), QDialogButtonBox::ActionRole);
  btnPreview_->setObjectName("btnPreview");
  btnPreview_->setAutoDefault(false);
  connect(btnPreview_, &QPushButton::clicked, this, [this] { ShowInDocument(); });
  layout->addWidget(buttons);

  // Pixelate shows its effect at once; the others start unchanged.
  if (session.mode() == ColorEffectMode::Pixelate)
    ShowThumbnail();
  else
    imgView_->setPixmap(QPixmap::fromImage(ui::ImageView(session.thumbnail())));
}

int ColorEffectDialog::settingCount() const { return session_.mode() == ColorEffectMode::Pixelate ? 1 : 2; }

ColorEffectValues ColorEffectDialog::values() const {
  return {trackBars_[0]->value(), trackBars_[1] ? trackBars_[1]->value() : 0};
}

void ColorEffectDialog::TrackBarChanged(int setting) {
  if (!typing_) edits_.at(static_cast<size_t>(setting))->setText(QString::number(trackBar(setting)->value()));
  ShowThumbnail();
  // A step by keyboard or a click on the bar is finished at once; a drag when it is let go.
  if (!trackBar(setting)->isSliderDown() && !typing_) ShowInDocument();
}

void ColorEffectDialog::EditChanged(int setting) {
  bool number = false;
  const int value = edit(setting)->text().toInt(&number);
  if (!number) return;  // "-" or nothing yet
  typing_ = true;
  // The track bar keeps the value within its range, so no setting outside it reaches the effect.
  trackBar(setting)->setValue(value);
  typing_ = false;
  ShowInDocument();
}

void ColorEffectDialog::ShowThumbnail() {
  imgView_->setPixmap(QPixmap::fromImage(ui::ImageView(session_.Preview(values()))));
}

void ColorEffectDialog::ShowInDocument() { session_.ShowInDocument(values()); }

void ColorEffectDialog::accept() {
  session_.Accept(values());
  QDialog::accept();
}

void ColorEffectDialog::reject() {
  session_.Cancel();
  QDialog::reject();
}

}  // namespace snapzel

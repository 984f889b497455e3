#include "editor/FrameDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "core/ColorModels.h"
#include "core/WebAddress.h"
#include "editor/DialogButtons.h"
#include "imaging/FrameEffect.h"
#include "ui/BitmapImage.h"
#include "ui/ColorButton.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {

namespace {
constexpr int kPreviewWidth = 300;
constexpr int kPreviewHeight = 240;
}  // namespace

Bitmap32 FrameTestPicture() {
  Bitmap32 picture(200, 140, kOpaqueWhite);
  QImage target = ui::ImageView(picture);
  QPainter p(&target);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 140);
  sky.setColorAt(0, QColor(70, 140, 220));
  sky.setColorAt(1, QColor(190, 225, 250));
  p.fillRect(0, 0, 200, 140, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(QPointF(150, 38), 18, 18);
  p.setBrush(QColor(70, 150, 70));
  p.drawEllipse(QPointF(40, 150), 110, 55);
  p.setBrush(QColor(50, 120, 55));
  p.drawEllipse(QPointF(170, 160), 100, 60);
  p.end();
  return picture;
}

FrameDialog::FrameDialog(const FrameChoices& stored, std::vector<FrameEntry> frames, QWidget* parent)
    : QDialog(parent), frames_(std::move(frames)), testPicture_(FrameTestPicture()) {
  setObjectName("TfrmBorder");
  setWindowTitle(ui::Translate("Dialogs", "DLG_FRAME_TITLE", "Frame"));
  ui::ApplySystemFont(this);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);

  auto* grpPreview = new QGroupBox(ui::Translate("FrameSet", "GRP_PREVIEW", "Preview"), this);
  auto* previewLayout = new QVBoxLayout(grpPreview);
  imgView_ = new QLabel(grpPreview);
  imgView_->setObjectName("imgView");
  imgView_->setAlignment(Qt::AlignCenter);
  imgView_->setFixedSize(kPreviewWidth, kPreviewHeight);
  previewLayout->addWidget(imgView_);
  row->addWidget(grpPreview);

  auto* grpEffect = new QGroupBox(ui::Translate("FrameSet", "GRP_EFFECT", "Effect"), this);
  auto* grid = new QGridLayout(grpEffect);
  chkBorder_ = new QCheckBox(ui::Translate("FrameSet", "CHK_BORDER", "Border"), grpEffect);
  chkBorder_->setObjectName("chkBorder");
  grid->addWidget(chkBorder_, 0, 0, 1, 3);
  clrBorder_ = new ui::ColorButton(grpEffect);
  clrBorder_->setObjectName("clrBorder");
  grid->addWidget(clrBorder_, 1, 0);
  edtWidth_ = new QSpinBox(grpEffect);
  edtWidth_->setObjectName("edtWidth");
  edtWidth_->setRange(kMinBorderWidth, kMaxBorderWidth);
  grid->addWidget(edtWidth_, 1, 1);
  lblPx_ = new QLabel("px", grpEffect);
  grid->addWidget(lblPx_, 1, 2);
  chkFrame_ = new QCheckBox(ui::Translate("FrameSet", "CHK_FRAME", "Frame"), grpEffect);
  chkFrame_->setObjectName("chkFrame");
  grid->addWidget(chkFrame_, 2, 0, 1, 3);
  cboFrame_ = new QComboBox(grpEffect);
  cboFrame_->setObjectName("cboFrame");
  for (const FrameEntry& f : frames_) cboFrame_->addItem(QString::fromStdString(f.name));
  grid->addWidget(cboFrame_, 3, 0, 1, 3);
  auto* lblHome = new QLabel(grpEffect);
  lblHome->setObjectName("lblHome");
  const QString address = QString::fromUtf8(kWebsiteAddress.data(), qsizetype(kWebsiteAddress.size())) + "frames";
  lblHome->setText(QString("<a href=\"%1\">%2</a>")
                       .arg(address.toHtmlEscaped(),
                            ui::Translate("FrameSet", "LBL_ETC", "Find more frame effect...").toHtmlEscaped()));
  lblHome->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  connect(lblHome, &QLabel::linkActivated, this, [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
  grid->addWidget(lblHome, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  row->addWidget(grpEffect);

  chkAuto_ = new QCheckBox(ui::Translate("FrameSet", "CHK_AUTO", "Apply a frame effect when capturing"), this);
  chkAuto_->setObjectName("chkAuto");
  layout->addWidget(chkAuto_);
  layout->addWidget(OkCancelButtons(this));

  chkBorder_->setChecked(stored.borderUse);
  chkFrame_->setChecked(stored.frameUse);
  chkAuto_->setChecked(stored.frameAuto);
  clrBorder_->SetColor(stored.borderColor);
  edtWidth_->setValue(stored.borderWidth);
  // A stored index beyond the list (frames removed since) selects the last one.
  if (!frames_.empty()) cboFrame_->setCurrentIndex(std::min<int>(stored.frameIndex, int(frames_.size()) - 1));

  connect(chkBorder_, &QCheckBox::toggled, this, [this] { UpdateVisibility(); UpdatePreview(); });
  connect(chkFrame_, &QCheckBox::toggled, this, [this] { UpdateVisibility(); UpdatePreview(); });
  connect(clrBorder_, &ui::ColorButton::colorPicked, this, [this] { UpdatePreview(); });
  connect(edtWidth_, &QSpinBox::valueChanged, this, [this] { UpdatePreview(); });
  connect(cboFrame_, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
  UpdateVisibility();
  UpdatePreview();
}

FrameChoices FrameDialog::choices() const {
  FrameChoices c;
  c.borderUse = chkBorder_->isChecked();
  c.frameUse = chkFrame_->isChecked();
  c.frameAuto = chkAuto_->isChecked();
  c.frameAutoFile = selectedFramePath();
  c.borderColor = clrBorder_->color();
  c.borderWidth = edtWidth_->value();
  c.frameIndex = std::max(0, cboFrame_->currentIndex());
  return c;
}

std::string FrameDialog::selectedFramePath() const {
  const int i = cboFrame_->currentIndex();
  return i >= 0 && i < int(frames_.size()) ? frames_[size_t(i)].path : std::string();
}

void FrameDialog::UpdateVisibility() {
  const bool border = chkBorder_->isChecked();
  clrBorder_->setVisible(border);
  edtWidth_->setVisible(border);
  lblPx_->setVisible(border);
  cboFrame_->setVisible(chkFrame_->isChecked());
}

void FrameDialog::UpdatePreview() {
  preview_ = testPicture_.Clone();
  QString problem;
  try {
    if (chkBorder_->isChecked())
      ApplyBorder(preview_, edtWidth_->value(), ToBitmapPixel(ResolveColor(clrBorder_->color())));
    const std::string path = selectedFramePath();
    if (chkFrame_->isChecked() && !path.empty()) ApplyFrameFile(preview_, path);
  } catch (const FrameError& e) {
    problem = QString::fromStdString(e.what());
  }
  QImage shown = ui::ImageView(preview_).copy();
  if (shown.width() > kPreviewWidth || shown.height() > kPreviewHeight)
    shown = shown.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  imgView_->setPixmap(QPixmap::fromImage(shown));
  imgView_->setToolTip(problem);
}

}  // namespace snapzel

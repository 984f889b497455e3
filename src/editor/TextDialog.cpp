#include "editor/TextDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ColorModels.h"
#include "editor/DialogButtons.h"
#include "editor/DocumentWindow.h"
#include "editor/model/Layer.h"
#include "ui/BitmapImage.h"
#include "ui/ColorButton.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {

namespace {

QFont TextFont(const QString& family, const TextStyle& style) {
  QFont font(family);
  font.setPixelSize(TextPixelSize(TextSizeOfIndex(style.sizeIndex)));
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  // Smoothing is greyscale coverage only: sub-pixel colour fringes have no place on a
  // transparent layer.
  font.setStyleStrategy(style.smooth ? QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias)
                                     : QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferDefaultHinting);
  return font;
}

QToolButton* ToggleButton(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setCheckable(true);
  b->setAutoRaise(true);
  return b;
}

}  // namespace

QStringList TextFontFamilies() {
  QStringList families;
  for (const QString& f : QFontDatabase::families())
    if (!f.startsWith('@')) families << f;
  return families;
}

void RenderTextBox(Layer& layer, const QString& text, const QString& family, const TextStyle& style) {
  const int w = std::max(1, RoundEven(layer.location.Width()));
  const int h = std::max(1, RoundEven(layer.location.Height()));
  const Pixel fill = ToBitmapPixel(ResolveColor(style.fillColour));
  const Pixel background = style.fill ? fill : 0;
  if (layer.bitmap.width() == w && layer.bitmap.height() == h)
    layer.bitmap.Fill(background);
  else
    layer.bitmap = Bitmap32(w, h, background);
  if (text.isEmpty()) return;
  // The glyphs' coverage alone is drawn (into an alpha mask) and then given the text colour:
  // drawing the colour straight onto transparent pixels would blend the edges with the black of
  // "transparent" and darken them.
  QImage mask(w, h, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter p(&mask);
    const QFont font = TextFont(family, style);
    p.setFont(font);
    p.setPen(Qt::black);
    p.setRenderHint(QPainter::TextAntialiasing, style.smooth);
    const QFontMetrics metrics(font, &mask);
    const int lineHeight = metrics.height();
    const QStringList lines = text.split('\n');
    for (qsizetype g = 0; g < lines.size(); ++g) {
      const int top = static_cast<int>(g) * lineHeight + 3;
      if (top >= h) break;  // the rest lies below the box
      p.drawText(QPoint(3, top + metrics.ascent()), lines[g]);
    }
  }
  const Pixel ink = ToBitmapPixel(ResolveColor(style.textColour));
  for (int y = 0; y < h; ++y) {
    const uchar* coverage = mask.constScanLine(y);
    Pixel* out = layer.bitmap.row(y);
    for (int x = 0; x < w; ++x) {
      const uint32_t a = coverage[x];
      if (a == 0) continue;
      if (!style.fill) {
        out[x] = (a << 24) | (ink & 0x00FFFFFFu);
        continue;
      }
      // Over the opaque fill: the colours mixed by the coverage.
      auto mix = [a](Pixel top, Pixel under, int shift) {
        const uint32_t t = (top >> shift) & 0xFF, u = (under >> shift) & 0xFF;
        return ((t * a + u * (255 - a) + 127) / 255) << shift;
      };
      out[x] = 0xFF000000u | mix(ink, fill, 16) | mix(ink, fill, 8) | mix(ink, fill, 0);
    }
  }
}

TextDialog::TextDialog(DocumentWindow& document, Layer& textBox, const TextStyle& style,
                       std::function<void(const TextStyle&)> storeStyle, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      document_(&document),
      textBox_(&textBox),
      storeStyle_(std::move(storeStyle)) {
  setObjectName("TfrmFontView");
  setWindowTitle(ui::Translate("Dialogs", "DLG_FONTVIEW_TITLE", "Input Text"));
  setAttribute(Qt::WA_DeleteOnClose);
  ui::ApplySystemFont(this);

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  cboFont_ = new QComboBox(this);
  cboFont_->setObjectName("cboFont");
  cboFont_->addItems(TextFontFamilies());
  cboFont_->setMinimumContentsLength(16);
  bar->addWidget(cboFont_, 1);
  cboFontSize_ = new QComboBox(this);
  cboFontSize_->setObjectName("cboFontSize");
  for (int size = kMinTextSize; size <= kMaxTextSize; ++size) cboFontSize_->addItem(QString::number(size));
  bar->addWidget(cboFontSize_);
  tbnBold_ = ToggleButton("B", "tbnBold", this);
  QFont bold = tbnBold_->font();
  bold.setBold(true);
  tbnBold_->setFont(bold);
  tbnItalic_ = ToggleButton("I", "tbnItallic", this);
  QFont italic = tbnItalic_->font();
  italic.setItalic(true);
  tbnItalic_->setFont(italic);
  tbnUnderline_ = ToggleButton("U", "tbnUnderLine", this);
  QFont underline = tbnUnderline_->font();
  underline.setUnderline(true);
  tbnUnderline_->setFont(underline);
  for (QToolButton* b : {tbnBold_, tbnItalic_, tbnUnderline_}) bar->addWidget(b);
  layout->addLayout(bar);

  auto* colours = new QGroupBox(ui::Translate("FontView", "GRP_COLOR", "Colors"), this);
  auto* colourRow = new QHBoxLayout(colours);
  colourRow->addWidget(new QLabel(ui::Translate("FontView", "LBL_FONTCOLOR", "Font Color"), colours));
  clrFont_ = new ui::ColorButton(colours);
  clrFont_->setObjectName("clrFont");
  colourRow->addWidget(clrFont_);
  colourRow->addSpacing(16);
  chkFill_ = new QCheckBox(ui::Translate("FontView", "CHK_FILLCOLOR", "Fill Color"), colours);
  chkFill_->setObjectName("chkFill");
  colourRow->addWidget(chkFill_);
  clrFill_ = new ui::ColorButton(colours);
  clrFill_->setObjectName("clrFill");
  colourRow->addWidget(clrFill_);
  colourRow->addStretch(1);
  layout->addWidget(colours);

  memFont_ = new QPlainTextEdit(this);
  memFont_->setObjectName("memFont");
  memFont_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memFont_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memFont_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memFont_->setTabChangesFocus(true);
  layout->addWidget(memFont_, 1);
  chkAA_ = new QCheckBox(ui::Translate("FontView", "CHK_AA", "Smooth edges of display fonts"), this);
  chkAA_->setObjectName("chkAA");
  layout->addWidget(chkAA_);
  layout->addWidget(OkCancelButtons(this));
  resize(460, 300);

  cboFont_->setCurrentIndex(std::min(style.fontIndex, cboFont_->count() - 1));
  cboFontSize_->setCurrentIndex(style.sizeIndex);
  tbnBold_->setChecked(style.bold);
  tbnItalic_->setChecked(style.italic);
  tbnUnderline_->setChecked(style.underline);
  chkFill_->setChecked(style.fill);
  chkAA_->setChecked(style.smooth);
  clrFont_->SetColor(style.textColour);
  clrFill_->SetColor(style.fillColour);

  auto render = [this] { Render(); };
  connect(memFont_, &QPlainTextEdit::textChanged, this, render);
  connect(cboFont_, &QComboBox::currentIndexChanged, this, render);
  connect(cboFontSize_, &QComboBox::currentIndexChanged, this, render);
  for (QToolButton* b : {tbnBold_, tbnItalic_, tbnUnderline_}) connect(b, &QToolButton::toggled, this, render);
  connect(chkFill_, &QCheckBox::toggled, this, render);
  connect(chkAA_, &QCheckBox::toggled, this, render);
  connect(clrFont_, &ui::ColorButton::colorPicked, this, render);
  connect(clrFill_, &ui::ColorButton::colorPicked, this, render);
  memFont_->setFocus();
  Render();
}

TextDialog::~TextDialog() = default;

DocumentWindow* TextDialog::document() const { return document_; }

bool TextDialog::StillBound() const {
  return document_ && document_->imageDocument().floatingSelection() == textBox_;
}

TextStyle TextDialog::style() const {
  TextStyle s;
  s.fontIndex = std::max(0, cboFont_->currentIndex());
  s.sizeIndex = std::max(0, cboFontSize_->currentIndex());
  s.bold = tbnBold_->isChecked();
  s.italic = tbnItalic_->isChecked();
  s.underline = tbnUnderline_->isChecked();
  s.fill = chkFill_->isChecked();
  s.smooth = chkAA_->isChecked();
  s.textColour = clrFont_->color();
  s.fillColour = clrFill_->color();
  return s;
}

QString TextDialog::text() const { return memFont_->toPlainText(); }

void TextDialog::Render() {
  if (closed_ || !StillBound()) return;
  RenderTextBox(*textBox_, text(), cboFont_->currentText(), style());
  document_->LayerPixelsChanged(textBox_->location);
}

void TextDialog::Finish() {
  if (closed_) return;
  if (StillBound() && (!text().isEmpty() || chkFill_->isChecked())) document_->SetModified(true);
  accepted_ = true;
  done(QDialog::Accepted);
}

void TextDialog::Abandon() {
  if (closed_) return;
  textBox_ = nullptr;
  done(QDialog::Rejected);
}

void TextDialog::accept() {
  if (storeStyle_) storeStyle_(style());
  Finish();
}

void TextDialog::done(int result) {
  if (closed_) return;
  closed_ = true;
  // Merged when accepted; otherwise the box is emptied first, so committing it leaves the image
  // as it was.
  if (textBox_ && document_ && document_->imageDocument().floatingSelection() == textBox_) {
    if (!accepted_) textBox_->bitmap = Bitmap32();
    document_->CommitSelection();
  }
  textBox_ = nullptr;
  emit textFinished();
  QDialog::done(result);
}

}  // namespace snapzel

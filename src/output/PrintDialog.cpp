#include "output/PrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "output/PrintPreview.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {

// The header or footer text: typed, or chosen from a list refilled each time it opens with the
// document's name and the current date and time.
class PrintTextCombo : public QComboBox {
 public:
  PrintTextCombo(QString documentName, QWidget* parent) : QComboBox(parent), documentName_(std::move(documentName)) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
  }
  void showPopup() override {
    QString text = currentText();
    clear();
    addItem(documentName_);
    addItem(QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss"));
    setCurrentIndex(-1);
    setEditText(text);
    QComboBox::showPopup();
  }

 private:
  QString documentName_;
};

namespace {

constexpr int kMaxNumber = 999;
constexpr const char* kJobTitle = "TPrintPreview Sample Print";

QSpinBox* NumberBox(QWidget* parent, const char* name, int value) {
  auto* box = new QSpinBox(parent);
  box->setObjectName(name);
  box->setRange(0, kMaxNumber);
  box->setValue(value);
  box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  return box;
}

template <typename T>
T* Named(QWidget* parent, const char* name) {
  auto* w = new T(parent);
  w->setObjectName(name);
  return w;
}

}  // namespace

PrintDialog::PrintDialog(const Bitmap32& image, QString documentName, QWidget* parent)
    : QDialog(parent), page_(image), documentName_(std::move(documentName)), printer_(QPrinter::HighResolution) {
  setObjectName("TfrmPrint");
  setModal(true);
  if (QScreen* screen = QGuiApplication::primaryScreen()) page_.pixelsPerInch = screen->logicalDotsPerInchX();
  printer_.setFullPage(true);

  tabs_ = new QTabWidget(this);
  tabPaper_ = BuildPaperTab();
  tabText_ = BuildTextTab();
  tabs_->addTab(tabPaper_, QString());
  tabs_->addTab(tabText_, QString());

  grbPreview_ = Named<QGroupBox>(this, "grbPreview");
  preview_ = new PrintPreview(grbPreview_);
  preview_->setObjectName("PrintPreview");
  auto* previewLayout = new QVBoxLayout(grbPreview_);
  previewLayout->addWidget(preview_);

  btnPrintSetup_ = Named<QPushButton>(this, "btnPrintSetup");
  btnPrint_ = Named<QPushButton>(this, "btnPrint");
  btnPrint_->setDefault(true);
  btnCancel_ = Named<QPushButton>(this, "btnCancel");
  connect(btnPrintSetup_, &QPushButton::clicked, this, [this] { ui::RunGuarded([this] { PrinterSetup(); }); });
  connect(btnPrint_, &QPushButton::clicked, this, [this] { ui::RunGuarded([this] { Print(); }); });
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

  auto* top = new QHBoxLayout;
  top->addWidget(tabs_, 0);
  top->addWidget(grbPreview_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnPrintSetup_);
  buttons->addStretch(1);
  buttons->addWidget(btnPrint_);
  buttons->addWidget(btnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  ApplyTexts();
  preview_->SetPage(&page_);
  RebuildPage();
}

PrintDialog::~PrintDialog() = default;

QWidget* PrintDialog::BuildPaperTab() {
  auto* tab = Named<QWidget>(nullptr, "tabPaper");
  grbMargin_ = Named<QGroupBox>(tab, "grbMargin");
  lblMarginTop_ = Named<QLabel>(grbMargin_, "lblMarginTop");
  lblMarginLeft_ = Named<QLabel>(grbMargin_, "lblMarginLeft");
  lblMarginRight_ = Named<QLabel>(grbMargin_, "lblMarginRight");
  lblMarginBottom_ = Named<QLabel>(grbMargin_, "lblMarginBottom");
  PrintSetup defaults;
  edtMarginTop_ = NumberBox(grbMargin_, "edtMarginTop", defaults.marginTop);
  edtMarginLeft_ = NumberBox(grbMargin_, "edtMarginLeft", defaults.marginLeft);
  edtMarginRight_ = NumberBox(grbMargin_, "edtMarginRight", defaults.marginRight);
  edtMarginBottom_ = NumberBox(grbMargin_, "edtMarginBottom", defaults.marginBottom);
  auto* margins = new QGridLayout(grbMargin_);
  margins->addWidget(lblMarginTop_, 0, 1);
  margins->addWidget(edtMarginTop_, 1, 1);
  margins->addWidget(lblMarginLeft_, 2, 0);
  margins->addWidget(edtMarginLeft_, 3, 0);
  margins->addWidget(lblMarginRight_, 2, 2);
  margins->addWidget(edtMarginRight_, 3, 2);
  margins->addWidget(lblMarginBottom_, 4, 1);
  margins->addWidget(edtMarginBottom_, 5, 1);
  for (QSpinBox* box : {edtMarginTop_, edtMarginLeft_, edtMarginRight_, edtMarginBottom_})
    connect(box, &QSpinBox::valueChanged, this, &PrintDialog::RebuildPage);

  grbImage_ = Named<QGroupBox>(tab, "grbImage");
  chkCenter_ = Named<QCheckBox>(grbImage_, "chkCenter");
  chkCenter_->setChecked(defaults.center);
  chkShrink_ = Named<QCheckBox>(grbImage_, "chkShrink");
  chkShrink_->setChecked(defaults.fit);
  chkProportinal_ = Named<QCheckBox>(grbImage_, "chkProportinal");
  chkProportinal_->setChecked(defaults.keepAspect);
  chkGrayscale_ = Named<QCheckBox>(grbImage_, "chkGrayscale");
  auto* image = new QVBoxLayout(grbImage_);
  for (QCheckBox* box : {chkCenter_, chkShrink_, chkProportinal_, chkGrayscale_}) {
    image->addWidget(box);
    connect(box, &QCheckBox::toggled, this, &PrintDialog::RebuildPage);
  }

  grbPageCount_ = Named<QGroupBox>(tab, "grbPageCount");
  edtPageCount_ = NumberBox(grbPageCount_, "edtPageCount", 1);
  lblPaperUnit_ = Named<QLabel>(grbPageCount_, "lblPaperUnit");
  auto* count = new QHBoxLayout(grbPageCount_);
  count->addWidget(edtPageCount_);
  count->addWidget(lblPaperUnit_, 1);

  grbOrientation_ = Named<QGroupBox>(tab, "grbOrientation");
  rdoPortrait_ = Named<QRadioButton>(grbOrientation_, "rdoPortrait");
  rdoPortrait_->setChecked(true);
  rdoLandscape_ = Named<QRadioButton>(grbOrientation_, "rdoLandscape");
  auto* orientation = new QHBoxLayout(grbOrientation_);
  orientation->addWidget(rdoPortrait_);
  orientation->addWidget(rdoLandscape_);
  connect(rdoLandscape_, &QRadioButton::toggled, this, &PrintDialog::RebuildPage);

  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(grbMargin_);
  layout->addWidget(grbImage_);
  layout->addWidget(grbPageCount_);
  layout->addWidget(grbOrientation_);
  layout->addStretch(1);
  return tab;
}

QWidget* PrintDialog::BuildTextTab() {
  auto* tab = Named<QWidget>(nullptr, "tabText");
  header_.group = Named<QGroupBox>(tab, "grbHeader");
  BuildLine(header_, "Header", PrintTextAlign::Left);
  footer_.group = Named<QGroupBox>(tab, "grbFooter");
  BuildLine(footer_, "Footer", PrintTextAlign::Right);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(header_.group);
  layout->addWidget(footer_.group);
  layout->addStretch(1);
  return tab;
}

void PrintDialog::BuildLine(LineControls& line, const char* prefix, PrintTextAlign align) {
  QGroupBox* g = line.group;
  auto name = [prefix](const char* kind, const char* role) {
    return QByteArray(kind) + prefix + role;
  };
  line.add = new QCheckBox(g);
  line.add->setObjectName(name("chk", "Add"));
  line.text = new PrintTextCombo(documentName_, g);
  line.text->setObjectName(name("cbo", "Text"));
  line.marginLabel = new QLabel(g);
  line.marginLabel->setObjectName(name("lbl", "Margin"));
  line.margin = NumberBox(g, name("edt", "Margin").constData(), 0);
  line.mm = new QLabel(g);
  line.mm->setObjectName(name("lbl", "MM"));
  line.font = new QPushButton(g);
  line.font->setObjectName(name("btn", "Font"));
  line.left = new QRadioButton(g);
  line.left->setObjectName(name("rdo", "Left"));
  line.center = new QRadioButton(g);
  line.center->setObjectName(name("rdo", "Center"));
  line.right = new QRadioButton(g);
  line.right->setObjectName(name("rdo", "Right"));
  (align == PrintTextAlign::Left ? line.left : line.right)->setChecked(true);
  line.chosenFont = QFont("Tahoma", 9);

  auto* grid = new QGridLayout(g);
  grid->addWidget(line.add, 0, 0);
  grid->addWidget(line.text, 0, 1, 1, 4);
  grid->addWidget(line.marginLabel, 1, 0);
  grid->addWidget(line.margin, 1, 1);
  grid->addWidget(line.mm, 1, 2);
  grid->addWidget(line.font, 1, 3, 1, 2);
  grid->addWidget(line.left, 2, 1);
  grid->addWidget(line.center, 2, 2);
  grid->addWidget(line.right, 2, 3);

  connect(line.add, &QCheckBox::toggled, this, [this, &line] { LineAddToggled(line); });
  connect(line.text, &QComboBox::currentTextChanged, this, &PrintDialog::RebuildPage);
  connect(line.margin, &QSpinBox::valueChanged, this, &PrintDialog::RebuildPage);
  for (QRadioButton* r : {line.left, line.center, line.right})
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RebuildPage();
    });
  connect(line.font, &QPushButton::clicked, this, [this, &line] { ChooseFont(line); });
  LineAddToggled(line);
}

void PrintDialog::LineAddToggled(LineControls& line) {
  bool on = line.add->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{line.text, line.marginLabel, line.margin, line.mm, line.font,
                                                    line.left, line.center, line.right})
    w->setEnabled(on);
  if (on && line.add->hasFocus()) {
    line.text->setFocus();
    line.text->lineEdit()->selectAll();
  }
  RebuildPage();
}

void PrintDialog::ChooseFont(LineControls& line) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, line.chosenFont, this);
  if (!ok) return;
  line.chosenFont = font;
  RebuildPage();
}

void PrintDialog::ReadLine(const LineControls& line, PrintLine& into) const {
  into.add = line.add->isChecked();
  into.text = line.text->currentText();
  into.font = line.chosenFont;
  into.distance = line.margin->value();
  into.align = line.center->isChecked() ? PrintTextAlign::Center
               : line.right->isChecked() ? PrintTextAlign::Right
                                         : PrintTextAlign::Left;
}

void PrintDialog::ApplyTexts() {
  ui::ApplySystemFont(this);
  title_ = ui::Translate("Dialogs", "DLG_PRINT_TITLE", "Print");
  setWindowTitle(title_);
  btnPrintSetup_->setText(ui::Translate("Print", "BTN_PRINTERSETUP", "Printer Setup..."));
  btnPrint_->setText(ui::Translate("Print", "BTN_PRINT", "&Print"));
  btnCancel_->setText(ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel"));
  tabs_->setTabText(0, ui::Translate("Print", "TAB_PAPERSETUP", "PageSetup"));
  tabs_->setTabText(1, ui::Translate("Print", "TAB_ADDTEXT", "Add Text"));
  grbPreview_->setTitle(ui::Translate("Print", "GRB_PREVIEW", "Preview"));
  grbMargin_->setTitle(ui::Translate("Print", "GRB_MARGINSETUP", "&Margin (mm)"));
  lblMarginTop_->setText(ui::Translate("Print", "LBL_MARGINTOP", "Top"));
  lblMarginLeft_->setText(ui::Translate("Print", "LBL_MARGINLEFT", "Left"));
  lblMarginRight_->setText(ui::Translate("Print", "LBL_MARGINRIGHT", "Right"));
  lblMarginBottom_->setText(ui::Translate("Print", "LBL_MARGINBOTTOM", "Bottom"));
  grbImage_->setTitle(ui::Translate("Print", "GRB_IMAGESETUP", "&Image Setup"));
  chkCenter_->setText(ui::Translate("Print", "CHK_CENTER", "Center image"));
  chkShrink_->setText(ui::Translate("Print", "CHK_SHRINK", "Fit on page (shrink)"));
  chkProportinal_->setText(ui::Translate("Print", "CHK_PROPORTINAL", "Keep aspect ratio"));
  chkGrayscale_->setText(ui::Translate("Print", "CHK_GRAYSCALE", "Grayscale"));
  grbPageCount_->setTitle(ui::Translate("Print", "GRB_PAPERCOUNT", "&Number of copies"));
  lblPaperUnit_->setText(ui::Translate("Print", "LBL_PAPERUNIT", "Page(s)"));
  grbOrientation_->setTitle(ui::Translate("Print", "GRB_ORIENTATION", "&Orientation"));
  rdoPortrait_->setText(ui::Translate("Print", "RDO_PORTRAIT", "Portrait"));
  rdoLandscape_->setText(ui::Translate("Print", "RDO_LANDSCAPE", "Landscape"));

  header_.group->setTitle(ui::Translate("Print", "GRB_HEADER", "&Header"));
  header_.add->setText(ui::Translate("Print", "CHK_HEADERADD", "Add"));
  header_.marginLabel->setText(ui::Translate("Print", "LBL_HEADERMARGIN", "Margin :"));
  header_.font->setText(ui::Translate("Print", "BTN_HEADERFONT", "Font..."));
  header_.left->setText(ui::Translate("Print", "RDO_HEADERLEFT", "Left"));
  header_.center->setText(ui::Translate("Print", "RDO_HEADERCENTER", "Center"));
  header_.right->setText(ui::Translate("Print", "RDO_HEADERRIGHT", "Right"));
  footer_.group->setTitle(ui::Translate("Print", "GRB_FOOTER", "&Footer"));
  footer_.add->setText(ui::Translate("Print", "CHK_FOOTERADD", "Add"));
  footer_.marginLabel->setText(ui::Translate("Print", "LBL_FOOTERMARGIN", "Margin :"));
  footer_.font->setText(ui::Translate("Print", "BTN_FOOTERFONT", "Font..."));
  footer_.left->setText(ui::Translate("Print", "RDO_FOOTERLEFT", "Left"));
  footer_.center->setText(ui::Translate("Print", "RDO_FOOTERCENTER", "Center"));
  footer_.right->setText(ui::Translate("Print", "RDO_FOOTERRIGHT", "Right"));
  header_.mm->setText("mm");
  footer_.mm->setText("mm");
  // The default line texts are set once; a text the user typed stays.
  if (header_.text->currentText().isEmpty())
    header_.text->setEditText(ui::Translate("Print", "CBO_HEADERDEFAULT", "Please input header text here"));
  if (footer_.text->currentText().isEmpty())
    footer_.text->setEditText(ui::Translate("Print", "CBO_FOOTERDEFAULT", "Please input footer text here"));
}

void PrintDialog::RebuildPage() {
  if (!preview_) return;  // still being built
  PrintSetup& s = page_.setup;
  s.marginLeft = edtMarginLeft_->value();
  s.marginTop = edtMarginTop_->value();
  s.marginRight = edtMarginRight_->value();
  s.marginBottom = edtMarginBottom_->value();
  s.center = chkCenter_->isChecked();
  s.fit = chkShrink_->isChecked();
  s.keepAspect = chkProportinal_->isChecked();
  page_.grayscale = chkGrayscale_->isChecked();
  printer_.setPageOrientation(rdoLandscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
  QRectF paper = printer_.pageLayout().fullRect(QPageLayout::Millimeter);
  s.paperWidth = qRound(paper.width() * 10);
  s.paperHeight = qRound(paper.height() * 10);
  if (header_.add) ReadLine(header_, page_.header);
  if (footer_.add) ReadLine(footer_, page_.footer);
  preview_->update();
}

void PrintDialog::PrinterSetup() {
  if (printing_) return;
  QPrintDialog dialog(&printer_, this);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // This is the setup: printing starts from our own button.
  for (auto* box : dialog.findChildren<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(ui::Translate("Dialogs", "BTN_OK", "&OK"));
  if (dialog.exec() != QDialog::Accepted) return;
  // Copies are ours to count; paper and orientation come from the setup.
  if (printer_.copyCount() > 1) edtPageCount_->setValue(std::min(kMaxNumber, printer_.copyCount()));
  printer_.setCopyCount(1);
  printer_.setFullPage(true);
  const bool landscape = printer_.pageLayout().orientation() == QPageLayout::Landscape;
  (landscape ? rdoLandscape_ : rdoPortrait_)->setChecked(true);
  RebuildPage();
}

bool PrintDialog::ReportPrinterError() {
  QString target = printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName() : printer_.printerName();
  ui::ShowErrorBox(ui::Translate("Message", "MSG_PRINTER_ERROR", "Unable to print to \"%s\".").replace("%s", target));
  return false;
}

void PrintDialog::Print() {
  if (printing_) return;
  const int copies = edtPageCount_->value();
  if (copies <= 0) {
    accept();
    return;
  }
  RebuildPage();
  printer_.setDocName(kJobTitle);
  printer_.setFullPage(true);
  printer_.setCopyCount(1);
  printer_.setColorMode(page_.grayscale ? QPrinter::GrayScale : QPrinter::Color);
  if (printer_.outputFormat() == QPrinter::NativeFormat && printer_.printerName().isEmpty()) {
    ui::ShowErrorBox(ui::Translate("Message", "MSG_NOPRINTER",
                                   "No printer is set up. Choose a printer, or printing to a file, in Printer Setup."));
    return;
  }
  printing_ = true;
  QPainter painter;
  if (!painter.begin(&printer_)) {
    printing_ = false;
    ReportPrinterError();
    return;
  }
  const double sx = painter.device()->logicalDpiX() / 254.0;
  const double sy = painter.device()->logicalDpiY() / 254.0;
  auto progress = [&](int copy, int percent) {
    setWindowTitle(QString("%1 - %2 / %3 (%%4)...").arg(title_).arg(copy).arg(copies).arg(percent));
    repaint();
  };
  bool ok = true;
  for (int copy = 1; copy <= copies && ok; ++copy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setWindowTitle(title_);
    if (copy > 1) ok = printer_.newPage();
    progress(copy, 0);
    painter.save();
    painter.scale(sx, sy);
    page_.Paint(painter, false);
    painter.restore();
    progress(copy, 100);
    setWindowTitle(title_);
    QApplication::restoreOverrideCursor();
  }
  ok = painter.end() && ok && printer_.printerState() != QPrinter::Error;
  printing_ = false;
  if (!ok) {
    ReportPrinterError();
    return;
  }
  accept();
}

}  // namespace snapzel

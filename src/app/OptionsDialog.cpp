#include "app/OptionsDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>
#include <thread>

#include "app/Hotkeys.h"
#include "app/LanguageChange.h"
#include "app/MainController.h"
#include "core/AsciiCase.h"
#include "core/ColorValue.h"
#include "core/FileNamePattern.h"
#include "core/FtpServer.h"
#include "core/Language.h"
#include "core/PasswordScrambler.h"
#include "core/ProgramArguments.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/WebAddress.h"
#include "editor/EditorWindow.h"
#include "imaging/codecs/ImageFormat.h"
#include "output/CaptureRouter.h"
#include "output/FtpUploads.h"
#include "output/OutputChoices.h"
#include "output/ProgramHandOff.h"
#include "platform/posix/SecretStore.h"
#include "ui/ColorButton.h"
#include "ui/MessageBoxes.h"
#include "ui/ProgramPictures.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Bool(bool b) { return b ? "1" : "0"; }

// The page list: each item 30 pixels high; the selected one on the menus' gold gradient.
class PageListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), 30};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    p->save();
    p->fillRect(option.rect, option.palette.base());
    if (option.state & QStyle::State_Selected) {
      QRectF r = QRectF(option.rect).adjusted(2, 2, -2, -2);
      QPainterPath path;
      path.addRoundedRect(r, 3, 3);
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, QColor(255, 253, 240));
      g.setColorAt(1, QColor(254, 217, 113));
      p->setRenderHint(QPainter::Antialiasing);
      p->fillPath(path, g);
      p->setPen(QColor(197, 197, 197));
      p->drawPath(path);
    }
    p->setPen(Qt::black);
    p->setFont(option.font);
    p->drawText(option.rect, Qt::AlignCenter | Qt::TextSingleLine, index.data().toString());
    p->restore();
  }
};

QCheckBox* Check(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  return box;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  return edit;
}

QRadioButton* Radio(QWidget* parent, const char* name) {
  auto* r = new QRadioButton(parent);
  r->setObjectName(name);
  return r;
}

QLabel* Link(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setCursor(Qt::PointingHandCursor);
  QFont f = l->font();
  f.setUnderline(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  l->setPalette(pal);
  return l;
}

// A preview: blue bold text.
QLabel* Preview(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  l->setPalette(pal);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// Clicks on a label run `action`.
class ClickFilter : public QObject {
 public:
  ClickFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonRelease) action_();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> action_;
};

void OnClick(QLabel* label, std::function<void()> action) {
  label->installEventFilter(new ClickFilter(label, std::move(action)));
}

// A port: 1 to 65535, digits only; anything else cannot be typed.
class PortValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    if (input.isEmpty()) return Intermediate;
    bool ok = false;
    const int port = input.toInt(&ok);
    for (QChar c : input)
      if (!c.isDigit() || c.unicode() > 127) return Invalid;
    return ok && port >= 1 && port <= 65535 && input.front() != u'0' ? Acceptable : Invalid;
  }
};

QString ExtensionText(int format) {
  auto f = ImageFormatFromSetting(format);
  return f ? Q(std::string(ExtensionOf(*f))) : QString();
}

// The command switches of captures and tools with their tips, a blank line between the groups.
QStringList SwitchLines() {
  struct Line {
    const char* prefix;
    QString tip;
  };
  const Line lines[] = {
      {"/cf : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FULLSCREEN", "Capture image of desktop")},
      {"/ca : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_ACTIVEWINDOW", "Capture image of active window")},
      {"/cw : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_CONTROL", "Capture image of window control")},
      {"/cr : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_REGION", "Capture a rectangular region")},
      {"/cx : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FIXEDREGION", "Capture a fixed rectangular region")},
      {"/ch : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FREEHAND", "Capture a region by freehand")},
      {"", {}},
      {"/p : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_COLORPICKER", "Show the color picker on the screen")},
      {"/a : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_COLORPALETTE", "Show the color palette on the screen")},
      {"/m : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_MAGNIFIER", "Show the magnifier on the screen")},
      {"/r : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_PIXELRULER", "Show the pixel ruler on the screen")},
      {"/t : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_PROTRACTOR", "Show the protractor on the screen")},
      {"/h : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_CROSSHAIR", "Show the crosshair on the screen")},
      {"/w : ", ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_WHITEBOARD", "Show the whiteboard for draw on your screen")},
  };
  QStringList text;
  for (const Line& l : lines) text << (l.tip.isEmpty() ? QString() : QString::fromLatin1(l.prefix) + l.tip);
  return text;
}

}  // namespace

bool IsOpenableTranslatorLink(const std::string& address) {
  const QUrl url(Q(address).trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == "mailto") return !url.path().isEmpty();
  return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

std::vector<SuggestedProgram> SuggestedPrograms() {
  return {{"GIMP", "gimp"}, {"Krita", "krita"}, {"Pinta", "pinta"}, {"KolourPaint", "kolourpaint"}};
}

OptionsDialog::OptionsDialog(MainController& controller, std::unique_ptr<DesktopIntegration> desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      controller_(controller),
      desktop_(std::move(desktop)) {
  setObjectName("TfrmSetup");
  setModal(false);
  BuildPages();
  setFixedSize(559, 448);
  ApplyTexts();
}

OptionsDialog::~OptionsDialog() = default;

// ------------------------------------------------------------------------------ building

void OptionsDialog::AddCheck(const SettingKey& key, QCheckBox* box) {
  fields_.push_back({&key, [box] { return Bool(box->isChecked()); }, [box](const std::string& v) {
                       box->setChecked(v != "0");
                     }});
}

void OptionsDialog::AddText(const SettingKey& key, QLineEdit* edit) {
  fields_.push_back({&key, [edit] { return S(edit->text()); }, [edit](const std::string& v) { edit->setText(Q(v)); }});
}

void OptionsDialog::BuildPages() {
  lstMenu_ = new QListWidget(this);
  lstMenu_->setObjectName("lstMenu");
  lstMenu_->setGeometry(8, 9, 82, 397);
  lstMenu_->setFocusPolicy(Qt::NoFocus);
  lstMenu_->setItemDelegate(new PageListDelegate(lstMenu_));
  for (int i = 0; i < kOptionsPageCount; ++i) lstMenu_->addItem(QString());

  pages_ = new QStackedWidget(this);
  pages_->setGeometry(98, 9, 453, 397);
  for (QWidget* page : {BuildCapturePage(), BuildFileNamePage(), BuildAutoSavePage(), BuildEditorPage(),
                        BuildFtpPage(), BuildHotKeysPage(), BuildAboutPage()}) {
    auto* frame = qobject_cast<QFrame*>(page);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, Qt::white);
    frame->setPalette(pal);
    pages_->addWidget(frame);
  }
  connect(lstMenu_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) SwitchPage(row);
  });

  cboDefault_ = new QComboBox(this);
  cboDefault_->setObjectName("cboDefault");
  cboDefault_->setGeometry(8, 417, 146, 24);
  for (int i = 0; i < kHotkeyPresetCount; ++i) cboDefault_->addItem(QString());
  connect(cboDefault_, &QComboBox::activated, this, [this](int index) {
    if (auto values = HotkeyPresetValues(static_cast<HotkeyPreset>(index))) LoadHotkeyRows(*values);
  });

  btnOK_ = new QPushButton(this);
  btnOK_->setObjectName("btnOK");
  btnOK_->setGeometry(366, 415, 88, 24);
  btnOK_->setDefault(true);
  btnCancel_ = new QPushButton(this);
  btnCancel_->setObjectName("btnCancel");
  btnCancel_->setGeometry(462, 415, 88, 24);
  connect(btnOK_, &QPushButton::clicked, this, [this] { ui::RunGuarded([this] { Confirm(); }); });
  connect(btnCancel_, &QPushButton::clicked, this, &OptionsDialog::reject);
  SwitchPage(0);
}

QWidget* OptionsDialog::BuildCapturePage() {
  auto* page = new QFrame;
  page->setObjectName("pnlCapture");
  auto* column = new QVBoxLayout(page);

  auto* grbCaptureOption = new QGroupBox(page);
  grbCaptureOption->setObjectName("grbCaptureOption");
  auto* g1 = new QVBoxLayout(grbCaptureOption);
  chkCaptureEnableDual_ = Check(page, "chkCaptureEnableDual");
  chkCaptureEnableSound_ = Check(page, "chkCaptureEnableSound");
  chkCaptureHideEditor_ = Check(page, "chkCaptureHideEditor");
  chkCaptureEnableCursor_ = Check(page, "chkCaptureEnableCursor");
  chkCaptureAlwaysClipboard_ = Check(page, "chkCaptureAlwaysClipboard");
  for (QCheckBox* b : {chkCaptureEnableDual_, chkCaptureEnableSound_, chkCaptureHideEditor_, chkCaptureEnableCursor_,
                       chkCaptureAlwaysClipboard_})
    g1->addWidget(b);
  column->addWidget(grbCaptureOption);

  auto* grbAutoscroll = new QGroupBox(page);
  grbAutoscroll->setObjectName("grbAutoscroll");
  auto* g2 = new QGridLayout(grbAutoscroll);
  chkCaptureEnableAutoScroll_ = Check(page, "chkCaptureEnableAutoScroll");
  edtCaptureScrollDelay_ = new QSpinBox(page);
  edtCaptureScrollDelay_->setObjectName("edtCaptureScrollDelay");
  edtCaptureScrollDelay_->setRange(30, 1000);
  edtCaptureScrollDelay_->setSingleStep(5);
  auto* delay = new QHBoxLayout;
  auto* lblDelay = new QLabel(page);
  lblDelay->setObjectName("lblCaptureScrollDelay");
  auto* lblMs = new QLabel(page);
  lblMs->setObjectName("lblCaptureScrollDelayMS");
  labels_["lblCaptureScrollDelay"] = lblDelay;
  labels_["lblCaptureScrollDelayMS"] = lblMs;
  delay->addWidget(lblDelay);
  delay->addWidget(edtCaptureScrollDelay_);
  delay->addWidget(lblMs);
  delay->addStretch();
  g2->addWidget(chkCaptureEnableAutoScroll_, 0, 0);
  g2->addLayout(delay, 1, 0);
  column->addWidget(grbAutoscroll);

  auto* grbMagnifier = new QGroupBox(page);
  grbMagnifier->setObjectName("grbMagnifier");
  auto* g3 = new QGridLayout(grbMagnifier);
  chkCaptureEnableMagnifier_ = Check(page, "chkCaptureEnableMagnifier");
  cboCaptureZoomScale_ = new QComboBox(page);
  cboCaptureZoomScale_->setObjectName("cboCaptureZoomScale");
  for (int i = 2; i <= 10; ++i) cboCaptureZoomScale_->addItem(QString::number(i));
  auto* lblZoom = new QLabel(page);
  lblZoom->setObjectName("lblCaptureZoomScale");
  labels_["lblCaptureZoomScale"] = lblZoom;
  auto* zoom = new QHBoxLayout;
  zoom->addWidget(lblZoom);
  zoom->addWidget(cboCaptureZoomScale_);
  zoom->addStretch();
  g3->addWidget(chkCaptureEnableMagnifier_, 0, 0);
  g3->addLayout(zoom, 1, 0);
  column->addWidget(grbMagnifier);
  column->addStretch();
  groups_[0] = grbCaptureOption;
  groups_[1] = grbAutoscroll;
  groups_[2] = grbMagnifier;

  AddCheck(key::DualCapture, chkCaptureEnableDual_);
  AddCheck(key::CaptureSound, chkCaptureEnableSound_);
  AddCheck(key::HideEditor, chkCaptureHideEditor_);
  AddCheck(key::ShowCursor, chkCaptureEnableCursor_);
  AddCheck(key::AlwaysCopyClipboard, chkCaptureAlwaysClipboard_);
  AddCheck(key::ScrollCapture, chkCaptureEnableAutoScroll_);
  fields_.push_back({&key::ScrollDelay, [this] { return std::to_string(edtCaptureScrollDelay_->value()); },
                     [this](const std::string& v) { edtCaptureScrollDelay_->setValue(std::atoi(v.c_str())); }});
  AddCheck(key::ShowMagnifier, chkCaptureEnableMagnifier_);
  fields_.push_back({&key::MagnifierZoomScale,
                     [this] { return std::to_string(cboCaptureZoomScale_->currentIndex() + 2); },
                     [this](const std::string& v) {
                       int scale = std::atoi(v.c_str());
                       cboCaptureZoomScale_->setCurrentIndex(scale >= 2 && scale <= 10 ? scale - 2
                                                                                      : key::MagnifierZoomScale.intDefault - 2);
                     }});
  return page;
}

QWidget* OptionsDialog::BuildFileNamePage() {
  auto* page = new QFrame;
  page->setObjectName("pnlFileName");
  auto* column = new QVBoxLayout(page);

  auto* grbName = new QGroupBox(page);
  grbName->setObjectName("grbSaveFileName");
  auto* g1 = new QVBoxLayout(grbName);
  auto* lblSave = new QLabel(page);
  lblSave->setObjectName("lblSaveFileName");
  lblSave->setWordWrap(true);
  labels_["lblSaveFileName"] = lblSave;
  edtFileType_ = Edit(page, "edtFileType");
  btnFileName_ = new QPushButton(QStringLiteral("..."), page);
  btnFileName_->setObjectName("btnFileName");
  btnFileName_->setFixedWidth(32);
  auto* row = new QHBoxLayout;
  row->addWidget(edtFileType_);
  row->addWidget(btnFileName_);
  auto* lblExampleTitle = new QLabel(page);
  lblExampleTitle->setObjectName("lblExampleTitle");
  labels_["lblExampleTitle"] = lblExampleTitle;
  auto* lblExample = new QLabel(page);
  lblExample->setObjectName("lblExample");
  labels_["lblExample"] = lblExample;
  g1->addWidget(lblSave);
  g1->addLayout(row);
  g1->addWidget(lblExampleTitle);
  g1->addWidget(lblExample);
  column->addWidget(grbName);

  auto* grbFormat = new QGroupBox(page);
  grbFormat->setObjectName("grbSaveFormat");
  auto* g2 = new QVBoxLayout(grbFormat);
  formats_ = new QButtonGroup(page);
  const char* names[] = {"rdoSaveBmp", "rdoSaveJPG", "rdoSavePNG", "rdoSaveGIF"};
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = Radio(page, names[i]);
    formats_->addButton(r, i + 1);
    g2->addWidget(r);
  }
  pnlFileType_ = Preview(page, "pnlFileType");
  g2->addWidget(pnlFileType_);
  column->addWidget(grbFormat);
  column->addStretch();
  groups_[3] = grbName;
  groups_[4] = grbFormat;

  connect(edtFileType_, &QLineEdit::textChanged, this, &OptionsDialog::RefreshPreviews);
  connect(formats_, &QButtonGroup::idToggled, this, &OptionsDialog::RefreshPreviews);
  connect(btnFileName_, &QPushButton::clicked, this, [this] {
    QMenu menu(this);
    menu.setObjectName("popFileNameType");
    menu.addAction(ui::Translate("AutoSave", "RDO_SELECTFILENAME_DATETIME", "Date/Time"), this,
                   [this] { edtFileType_->setText(Q(std::string(key::AutoSaveText2.textDefault))); });
    menu.addAction(ui::Translate("AutoSave", "RDO_SELECTFILENAME_TEXT", "Text + Number"), this, [this] {
      edtFileType_->setText(ui::Translate("AutoSave", "EDT_SELECTFILENAME_DEFAULT", "Image") + " %c");
    });
    menu.addAction(ui::Translate("AutoSave", "RDO_SELECTFILENAME_NUM", "Only Number"), this,
                   [this] { edtFileType_->setText("%c"); });
    menu.exec(QCursor::pos());
  });

  AddText(key::AutoSaveText2, edtFileType_);
  fields_.push_back({&key::SaveFormat, [this] { return std::to_string(std::max(1, formats_->checkedId())); },
                     [this](const std::string& v) {
                       int f = std::atoi(v.c_str());
                       formats_->button(f >= 1 && f <= 4 ? f : 1)->setChecked(true);
                     }});
  return page;
}

QWidget* OptionsDialog::BuildAutoSavePage() {
  auto* page = new QFrame;
  page->setObjectName("pnlAutoSave");
  auto* column = new QVBoxLayout(page);

  auto* grbFolder = new QGroupBox(page);
  grbFolder->setObjectName("grbSelectFolder");
  auto* g1 = new QVBoxLayout(grbFolder);
  auto* lblFolder = new QLabel(page);
  lblFolder->setObjectName("lblSelectFolder");
  labels_["lblSelectFolder"] = lblFolder;
  edtSelectFolder_ = Edit(page, "edtSelectFolder");
  btnSelectFolder_ = new QPushButton(QStringLiteral("..."), page);
  btnSelectFolder_->setObjectName("btnSelectFolder");
  btnSelectFolder_->setFixedWidth(32);
  auto* row = new QHBoxLayout;
  row->addWidget(edtSelectFolder_);
  row->addWidget(btnSelectFolder_);
  g1->addWidget(lblFolder);
  g1->addLayout(row);
  column->addWidget(grbFolder);

  auto* grbProgram = new QGroupBox(page);
  grbProgram->setObjectName("grbOhterProgram");
  auto* g2 = new QGridLayout(grbProgram);
  auto* lblProgram = new QLabel(page);
  lblProgram->setObjectName("lblOhterProgram");
  labels_["lblOhterProgram"] = lblProgram;
  g2->addWidget(lblProgram, 0, 0, 1, 3);
  programTypes_ = new QButtonGroup(page);
  const char* names[] = {"rdoOhterProgram", "rdoMSWord", "rdoMSExcel", "rdoMSPowerPoint"};
  for (int i = 0; i < 4; ++i) {
    QRadioButton* r = Radio(page, names[i]);
    programTypes_->addButton(r, i);
    // Inserting into office documents needs LibreOffice with its Python bridge.
    if (i > 0) r->setEnabled(ProgramHandOff::OfficeTargetsAvailable());
  }
  g2->addWidget(programTypes_->button(1), 1, 0);
  g2->addWidget(programTypes_->button(2), 1, 1);
  g2->addWidget(programTypes_->button(3), 1, 2);
  g2->addWidget(programTypes_->button(0), 2, 0, 1, 3);
  auto* lblPath = new QLabel(page);
  lblPath->setObjectName("lblOtherProgramPath");
  labels_["lblOtherProgramPath"] = lblPath;
  edtExternalProgramFileName_ = Edit(page, "edtExternalProgramFileName");
  btnProgramList_ = new QPushButton(QStringLiteral("\u25be"), page);
  btnProgramList_->setObjectName("btnProgramList");
  btnProgramList_->setFixedWidth(32);
  btnExternalProgramFind_ = new QPushButton(QStringLiteral("..."), page);
  btnExternalProgramFind_->setObjectName("btnExternalProgramFind");
  btnExternalProgramFind_->setFixedWidth(32);
  auto* pathRow = new QHBoxLayout;
  pathRow->addWidget(edtExternalProgramFileName_);
  pathRow->addWidget(btnProgramList_);
  pathRow->addWidget(btnExternalProgramFind_);
  g2->addWidget(lblPath, 3, 0, 1, 3);
  g2->addLayout(pathRow, 4, 0, 1, 3);
  auto* lblParameter = new QLabel(page);
  lblParameter->setObjectName("lblOtherProgramParameter");
  labels_["lblOtherProgramParameter"] = lblParameter;
  edtExternalProgramParameter_ = Edit(page, "edtExternalProgramParameter");
  g2->addWidget(lblParameter, 5, 0, 1, 3);
  g2->addWidget(edtExternalProgramParameter_, 6, 0, 1, 3);
  column->addWidget(grbProgram);
  column->addStretch();
  groups_[5] = grbFolder;
  groups_[6] = grbProgram;

  connect(btnSelectFolder_, &QPushButton::clicked, this, &OptionsDialog::ChooseFolder);
  connect(btnExternalProgramFind_, &QPushButton::clicked, this, &OptionsDialog::ChooseProgram);
  connect(programTypes_, &QButtonGroup::idToggled, this, &OptionsDialog::UpdateEnabledStates);
  connect(btnProgramList_, &QPushButton::clicked, this, [this] {
    QMenu menu(this);
    menu.setObjectName("popExternalProgramList");
    for (const SuggestedProgram& p : SuggestedPrograms()) {
      const QString found = QStandardPaths::findExecutable(p.program);
      QAction* a = menu.addAction(p.text, this, [this, found] {
        edtExternalProgramFileName_->setText(found);
        edtExternalProgramParameter_->setText(Q(std::string(kFilePlaceholder)));
      });
      a->setEnabled(!found.isEmpty());  // only programs installed here
    }
    menu.exec(QCursor::pos());
  });

  AddText(key::AutoSaveFolder, edtSelectFolder_);
  fields_.push_back({&key::ExternalProgramType, [this] { return std::to_string(std::max(0, programTypes_->checkedId())); },
                     [this](const std::string& v) {
                       int t = std::atoi(v.c_str());
                       programTypes_->button(t >= 0 && t <= 3 ? t : 0)->setChecked(true);
                     }});
  AddText(key::ExternalProgramPath, edtExternalProgramFileName_);
  AddText(key::ExternalProgramParameter, edtExternalProgramParameter_);
  return page;
}

QWidget* OptionsDialog::BuildEditorPage() {
  auto* page = new QFrame;
  page->setObjectName("pnlEditor");
  auto* column = new QVBoxLayout(page);

  auto* grbEditor = new QGroupBox(page);
  grbEditor->setObjectName("grbEditorInterface");
  auto* g1 = new QGridLayout(grbEditor);
  chkOpenEditor_ = Check(page, "chkOpenEditor");
  chkEditorCenterImage_ = Check(page, "chkEditorCenterImage");
  chkEditorCloseWithoutAsk_ = Check(page, "chkEditorCloseWithoutAsk");
  chkEditorCropNewImage_ = Check(page, "chkEditorCropNewImage");
  chkEditorClassicStyle_ = Check(page, "chkEditorClassicStyle");
  int r = 0;
  for (QCheckBox* b : {chkOpenEditor_, chkEditorCenterImage_, chkEditorCloseWithoutAsk_, chkEditorCropNewImage_,
                       chkEditorClassicStyle_})
    g1->addWidget(b, r++, 0, 1, 4);
  auto* lblBG = new QLabel(page);
  lblBG->setObjectName("lblEditorBG");
  labels_["lblEditorBG"] = lblBG;
  rdoEditorColorGrid_ = Radio(page, "rdoEditorColorGrid");
  rdoEditorColorSolid_ = Radio(page, "rdoEditorColorSolid");
  clrEditorColorSolid_ = new ui::ColorButton(page);
  clrEditorColorSolid_->setObjectName("clrEditorColorSolid");
  g1->addWidget(lblBG, r, 0);
  g1->addWidget(rdoEditorColorGrid_, r, 1);
  g1->addWidget(rdoEditorColorSolid_, r, 2);
  g1->addWidget(clrEditorColorSolid_, r, 3);
  column->addWidget(grbEditor);

  auto* grbTypes = new QGroupBox(page);
  grbTypes->setObjectName("grbFileTypeAssosiations");
  auto* g2 = new QVBoxLayout(grbTypes);
  auto* lblTypes = new QLabel(page);
  lblTypes->setObjectName("lblFileTypeAssosiations");
  lblTypes->setWordWrap(true);
  labels_["lblFileTypeAssosiations"] = lblTypes;
  lstFileTypeAssosiations_ = new QListWidget(page);
  lstFileTypeAssosiations_->setObjectName("lstFileTypeAssosiations");
  lstFileTypeAssosiations_->setFlow(QListView::LeftToRight);
  lstFileTypeAssosiations_->setWrapping(true);
  lstFileTypeAssosiations_->setFixedHeight(56);
  for (int i = 0; i < kAssociatedTypeCount; ++i) {
    auto* item = new QListWidgetItem(Q(std::string(AssociatedTypeCaption(static_cast<AssociatedType>(i)))));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    lstFileTypeAssosiations_->addItem(item);
  }
  g2->addWidget(lblTypes);
  g2->addWidget(lstFileTypeAssosiations_);
  column->addWidget(grbTypes);
  column->addStretch();
  groups_[7] = grbEditor;
  groups_[8] = grbTypes;

  AddCheck(key::OpenEditorWhenStart, chkOpenEditor_);
  AddCheck(key::EditorCenterImage, chkEditorCenterImage_);
  AddCheck(key::CloseWithoutAsk, chkEditorCloseWithoutAsk_);
  AddCheck(key::CropNewImage, chkEditorCropNewImage_);
  AddCheck(key::ClassicEditor, chkEditorClassicStyle_);
  fields_.push_back({&key::BackgroundGrid, [this] { return Bool(rdoEditorColorGrid_->isChecked()); },
                     [this](const std::string& v) { (v != "0" ? rdoEditorColorGrid_ : rdoEditorColorSolid_)->setChecked(true); }});
  fields_.push_back({&key::BackgroundColor,
                     [this] { return std::to_string(static_cast<int32_t>(clrEditorColorSolid_->color())); },
                     [this](const std::string& v) {
                       clrEditorColorSolid_->SetColor(static_cast<ColorValue>(std::atoll(v.c_str())));
                     }});
  return page;
}

QWidget* OptionsDialog::BuildFtpPage() {
  auto* page = new QFrame;
  page->setObjectName("pnlFTP");
  auto* column = new QVBoxLayout(page);
  auto* grbFtp = new QGroupBox(page);
  grbFtp->setObjectName("grbFTPServer");
  auto* g = new QGridLayout(grbFtp);
  auto label = [&](const char* name) {
    auto* l = new QLabel(page);
    l->setObjectName(name);
    labels_[name] = l;
    return l;
  };
  edtFTPHost_ = Edit(page, "edtFTPHost");
  edtFTPPath_ = Edit(page, "edtFTPPath");
  edtFTPPort_ = Edit(page, "edtFTPPort");
  edtFTPPort_->setMaxLength(6);
  edtFTPPort_->setValidator(new PortValidator(edtFTPPort_));
  edtFTPUser_ = Edit(page, "edtFTPUser");
  edtFTPPassword_ = Edit(page, "edtFTPPassword");
  edtFTPPassword_->setEchoMode(QLineEdit::Password);
  chkFTPPassiveMode_ = Check(page, "chkFTPPassiveMode");
  chkFTPRequireTLS_ = Check(page, "chkFTPRequireTLS");
  btnFTPTest_ = new QPushButton(page);
  btnFTPTest_->setObjectName("btnFTPTest");
  g->addWidget(label("lblFTPAddress"), 0, 0);
  g->addWidget(edtFTPHost_, 0, 1, 1, 3);
  g->addWidget(label("lblRemotePath"), 1, 0);
  g->addWidget(edtFTPPath_, 1, 1, 1, 3);
  g->addWidget(label("lblPort"), 2, 0);
  g->addWidget(edtFTPPort_, 2, 1);
  g->addWidget(chkFTPPassiveMode_, 2, 2, 1, 2);
  g->addWidget(label("lblUsername"), 3, 0);
  g->addWidget(edtFTPUser_, 3, 1, 1, 3);
  g->addWidget(label("lblPassword"), 4, 0);
  g->addWidget(edtFTPPassword_, 4, 1, 1, 2);
  g->addWidget(btnFTPTest_, 4, 3);
  g->addWidget(chkFTPRequireTLS_, 5, 0, 1, 4);
  chkFTPOpenWebBrowser_ = Check(page, "chkFTPOpenWebBrowser");
  chkFTPCopyClipboard_ = Check(page, "chkFTPCopyClipboard");
  edtFTPCopyClipboardAddress_ = Edit(page, "edtFTPCopyClipboardAddress");
  pnlURL_ = Preview(page, "pnlURL");
  g->addWidget(chkFTPOpenWebBrowser_, 6, 0, 1, 4);
  g->addWidget(chkFTPCopyClipboard_, 7, 0, 1, 4);
  g->addWidget(label("lblFTPWebAddress"), 8, 0);
  g->addWidget(edtFTPCopyClipboardAddress_, 8, 1, 1, 3);
  g->addWidget(pnlURL_, 9, 0, 1, 4);
  column->addWidget(grbFtp);
  column->addStretch();
  groups_[9] = grbFtp;

  connect(btnFTPTest_, &QPushButton::clicked, this, &OptionsDialog::TestFtp);
  for (QCheckBox* b : {chkFTPOpenWebBrowser_, chkFTPCopyClipboard_}) {
    connect(b, &QCheckBox::toggled, this, &OptionsDialog::UpdateEnabledStates);
    connect(b, &QCheckBox::toggled, this, &OptionsDialog::RefreshPreviews);
  }
  connect(edtFTPCopyClipboardAddress_, &QLineEdit::textChanged, this, &OptionsDialog::RefreshPreviews);

  AddText(key::HostName, edtFTPHost_);
  AddText(key::RemotePath, edtFTPPath_);
  AddText(key::Port, edtFTPPort_);
  AddCheck(key::PassiveMode, chkFTPPassiveMode_);
  AddText(key::User, edtFTPUser_);
  AddCheck(key::FTPRequireTLS, chkFTPRequireTLS_);
  AddCheck(key::OpenWebbrowser, chkFTPOpenWebBrowser_);
  AddCheck(key::CopyClipboard, chkFTPCopyClipboard_);
  AddText(key::CopyClipboardAddress, edtFTPCopyClipboardAddress_);
  return page;
}

QWidget* OptionsDialog::BuildHotKeysPage() {
  auto* page = new QFrame;
  page->setObjectName("pnlHotKeys");
  auto* column = new QVBoxLayout(page);
  column->setSpacing(2);
  auto* grbCapture = new QGroupBox(page);
  grbCapture->setObjectName("grbCapture");
  auto* grbTools = new QGroupBox(page);
  grbTools->setObjectName("grbTools");
  auto* gc = new QGridLayout(grbCapture);
  auto* gt = new QGridLayout(grbTools);
  for (QGridLayout* g : {gc, gt}) {
    g->setVerticalSpacing(0);
    g->setHorizontalSpacing(4);
    g->setContentsMargins(6, 2, 2, 2);
    // The row names take what the fixed-size page leaves; the switches keep their own width.
    g->setColumnStretch(0, 1);
  }
  const auto rows = HotkeyRows();
  int captureRows = 0, toolRows = 0;
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    const HotkeyRow& row = rows[size_t(i)];
    const std::string suffix(row.suffix);
    const bool capture = row.id == hotkey_id::FullScreen || row.id == hotkey_id::ActiveWindow ||
                         row.id == hotkey_id::Control || row.id == hotkey_id::Region ||
                         row.id == hotkey_id::FixedRect || row.id == hotkey_id::FreeHand ||
                         row.id == hotkey_id::Repeat;
    QGridLayout* g = capture ? gc : gt;
    const int r = capture ? captureRows++ : toolRows++;
    HotkeyRowControls& c = hotkeyRows_[size_t(i)];
    auto* label = new QLabel(page);
    label->setObjectName(Q("lbl" + suffix));
    labels_["hotkey" + std::to_string(i)] = label;
    c.shift = Check(page, ("Shift" + suffix).c_str());
    c.shift->setText("Shift");
    c.ctrl = Check(page, ("Ctrl" + suffix).c_str());
    c.ctrl->setText("Ctrl");
    c.alt = Check(page, ("Alt" + suffix).c_str());
    c.alt->setText("Alt");
    c.key = new QComboBox(page);
    c.key->setObjectName(Q("Hot" + suffix));
    for (int k = 0; k < kHotkeyKeyCount; ++k) c.key->addItem(Q(HotkeyKeyName(k)));
    c.report = new QLabel(page);
    c.report->setObjectName(Q("report" + suffix));
    c.report->setFixedWidth(14);
    for (QWidget* w : {static_cast<QWidget*>(c.shift), static_cast<QWidget*>(c.ctrl), static_cast<QWidget*>(c.alt),
                       static_cast<QWidget*>(c.key)})
      w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    g->addWidget(label, r, 0);
    g->addWidget(c.shift, r, 1);
    g->addWidget(c.ctrl, r, 2);
    g->addWidget(c.alt, r, 3);
    g->addWidget(c.key, r, 4);
    g->addWidget(c.report, r, 5);
    connect(c.key, &QComboBox::currentIndexChanged, this, &OptionsDialog::UpdateHotkeyRowStates);
  }
  // A Wayland desktop without the portal's shortcuts: the rows grab nothing there, the text says
  // how to bind the command switches in the desktop's own keyboard settings instead.
  lblDesktopKeys_ = new QLabel(page);
  lblDesktopKeys_->setObjectName("lblDesktopKeys");
  lblDesktopKeys_->setWordWrap(true);
  lblDesktopKeys_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblDesktopKeys_->hide();
  column->addWidget(lblDesktopKeys_);
  column->addWidget(grbCapture);
  column->addWidget(grbTools);
  column->addStretch();
  groups_[10] = grbCapture;
  groups_[11] = grbTools;
  return page;
}

QWidget* OptionsDialog::BuildAboutPage() {
  auto* page = new QFrame;
  page->setObjectName("pnlAbout");
  auto* column = new QVBoxLayout(page);
  auto* head = new QHBoxLayout;
  imgLogo_ = new QLabel(page);
  imgLogo_->setObjectName("imgLogo");
  imgLogo_->setPixmap(ui::ProgramIcon().pixmap(48, 48));
  auto* titles = new QVBoxLayout;
  lblTitle_ = new QLabel(QStringLiteral("Snapzel 2.1.1"), page);
  lblTitle_->setObjectName("lblTitle");
  QFont bold = lblTitle_->font();
  bold.setBold(true);
  lblTitle_->setFont(bold);
  lblNotice_ = new QLabel(QStringLiteral("Copyright \u00a9 The Snapzel developers"), page);
  lblNotice_->setObjectName("Label2");
  lblHome_ = Link(page, "lblHome");
  lblHome_->setText(Q(std::string(kWebsiteAddress)));
  OnClick(lblHome_, [] { QDesktopServices::openUrl(QUrl(Q(std::string(kWebsiteAddress)))); });
  titles->addWidget(lblTitle_);
  titles->addWidget(lblNotice_);
  titles->addWidget(lblHome_);
  head->addWidget(imgLogo_);
  head->addLayout(titles, 1);
  column->addLayout(head);

  auto* grbLanguage = new QGroupBox(page);
  grbLanguage->setObjectName("lblLanguage");
  auto* g1 = new QGridLayout(grbLanguage);
  cboLanguage_ = new QComboBox(page);
  cboLanguage_->setObjectName("cboLanguage");
  lblTranslatedby_ = new QLabel(page);
  lblTranslatedby_->setObjectName("lblTranslatedby");
  lblTranslator_ = Link(page, "lblTranslator");
  OnClick(lblTranslator_, [this] {
    // A language file is data: only web and mail addresses are opened from it.
    if (IsOpenableTranslatorLink(translatorLink_)) QDesktopServices::openUrl(QUrl(Q(translatorLink_).trimmed()));
  });
  auto* by = new QHBoxLayout;
  by->setSpacing(0);
  by->addWidget(lblTranslatedby_);
  by->addWidget(lblTranslator_);
  by->addStretch();
  g1->addWidget(cboLanguage_, 0, 0);
  g1->addLayout(by, 1, 0);
  column->addWidget(grbLanguage);
  connect(cboLanguage_, &QComboBox::activated, this, &OptionsDialog::LanguageSelected);

  auto* grpPreset = new QGroupBox(page);
  grpPreset->setObjectName("grpPreset");
  auto* g2 = new QVBoxLayout(grpPreset);
  chkCheckUpdate_ = Check(page, "chkCheckUpdate");
  chkEnableStartup_ = Check(page, "chkEnableStartup");
  chkAddDesktop_ = Check(page, "chkAddDesktop");
  btnParameter_ = new QPushButton(page);
  btnParameter_->setObjectName("btnParameter");
  g2->addWidget(chkCheckUpdate_);
  g2->addWidget(chkEnableStartup_);
  g2->addWidget(chkAddDesktop_);
  auto* params = new QHBoxLayout;
  params->addWidget(btnParameter_);
  params->addStretch();
  g2->addLayout(params);
  column->addWidget(grpPreset);
  column->addStretch();
  groups_[12] = grbLanguage;
  groups_[13] = grpPreset;
  connect(btnParameter_, &QPushButton::clicked, this, &OptionsDialog::ShowParameters);

  AddCheck(key::CheckUpdate, chkCheckUpdate_);
  return page;
}

// ------------------------------------------------------------------------------- texts

void OptionsDialog::ApplyTexts() {
  ui::ApplySystemFont(this);
  setWindowTitle(ui::Translate("Dialogs", "DLG_SETUP_TITLE", "Setup"));
  const QString pageNames[kOptionsPageCount] = {
      ui::Translate("Dialogs", "DLG_CAPTURE_TITLE", "Capture"),
      ui::Translate("Dialogs", "DLG_FILENAMESETUP_TITLE", "File Name"),
      ui::Translate("Dialogs", "DLG_AUTOSAVE_TITLE", "Auto Save"),
      ui::Translate("Dialogs", "DLG_EDITORSETUP_TITLE", "Editor"),
      ui::Translate("Dialogs", "DLG_FTPSETUP_TITLE", "FTP"),
      ui::Translate("Dialogs", "DLG_CHANGEHOTKEY_TITLE", "Hot Keys"),
      ui::Translate("Dialogs", "DLG_ABOUT_TITLE", "About"),
  };
  for (int i = 0; i < kOptionsPageCount; ++i) lstMenu_->item(i)->setText(pageNames[i]);
  btnOK_->setText(ui::Translate("Dialogs", "BTN_OK", "&OK"));
  btnCancel_->setText(ui::Translate("Dialogs", "BTN_CANCEL", "&Cancel"));

  // Page 0.
  groups_[0]->setTitle(ui::Translate("CaptureSet", "GRB_CAPTUREOPTION", "Capture Option"));
  chkCaptureEnableDual_->setText(ui::Translate("CaptureSet", "CHK_DUALMONITORS", "Support for dual monitors"));
  chkCaptureEnableSound_->setText(ui::Translate("CaptureSet", "CHK_SOUND", "Activate sound effect when capturing"));
  chkCaptureHideEditor_->setText(ui::Translate("CaptureSet", "CHK_HIDEEDITOR", "Hide Snapzel Editor before capturing"));
  chkCaptureEnableCursor_->setText(ui::Translate("CaptureSet", "CHK_MOUSECURSOR", "Include cursor image."));
  chkCaptureAlwaysClipboard_->setText(
      ui::Translate("CaptureSet", "CHK_ALWAYSCOPYCLIPBOARD", "Always copy captured image to Clipboard"));
  groups_[1]->setTitle(ui::Translate("CaptureSet", "GRB_AUTOSCROLL", "Auto Scroll"));
  chkCaptureEnableAutoScroll_->setText(ui::Translate("CaptureSet", "CHK_SCROLLCAPTURE", "Activate Auto Scroll"));
  labels_["lblCaptureScrollDelay"]->setText(ui::Translate("CaptureSet", "LBL_SCROLLDELAY", "Scrolling delay : "));
  labels_["lblCaptureScrollDelayMS"]->setText(ui::Translate("CaptureSet", "LBL_SCROLLDELAYMS", "ms"));
  groups_[2]->setTitle(ui::Translate("CaptureSet", "GRB_MAGNIFIER", "Magnifier window"));
  chkCaptureEnableMagnifier_->setText(
      ui::Translate("CaptureSet", "CHK_MAGNIFIER", "Show magnifier window when capturing"));
  labels_["lblCaptureZoomScale"]->setText(ui::Translate("CaptureSet", "LBL_ZOOMSCALE", "Zoom scale :"));

  // Page 1.
  groups_[3]->setTitle(ui::Translate("AutoSave", "GRP_SELECTFILENAME", "File Name"));
  labels_["lblSaveFileName"]->setText(
      ui::Translate("AutoSave", "LBL_SAVEFILENAME", "Input a file name for auto-save or FTP uploading."));
  labels_["lblExampleTitle"]->setText(ui::Translate("AutoSave", "LBL_EXAMPLETITLE", "Example)"));
  labels_["lblExample"]->setText(ui::Translate("AutoSave", "LBL_EXAMPLE1", "%y : Year, %m : Month, %d : Day") + "\r\n" +
                                 ui::Translate("AutoSave", "LBL_EXAMPLE2", "%h : Hour, %n : Minute, %s : Second") +
                                 "\r\n" + ui::Translate("AutoSave", "LBL_EXAMPLE3", "%c : Number"));
  groups_[4]->setTitle(ui::Translate("AutoSave", "GRP_SELECTFORMAT", "File Format"));
  formats_->button(1)->setText(ui::Translate("AutoSave", "RDO_SELECTFORMAT_BMP", "Bitmaps (*.bmp)"));
  formats_->button(2)->setText(ui::Translate("AutoSave", "RDO_SELECTFORMAT_JPG", "JPEG Image Files(*.jpg)"));
  formats_->button(3)->setText(ui::Translate("AutoSave", "RDO_SELECTFORMAT_PNG", "Portable Network Graphics (*.png)"));
  formats_->button(4)->setText(ui::Translate("AutoSave", "RDO_SELECTFORMAT_GIF", "CompuServe GIF Image (*.gif)"));

  // Page 2.
  groups_[5]->setTitle(ui::Translate("AutoSave", "GRP_SELECTFOLDER", "Automatically Save Images"));
  labels_["lblSelectFolder"]->setText(
      ui::Translate("AutoSave", "LBL_SELECTFOLDER", "Select a directory to auto-save your screenshots"));
  groups_[6]->setTitle(ui::Translate("AutoSave", "GRB_OTHERPROGRAM", "Other Program Setup"));
  labels_["lblOhterProgram"]->setText(
      ui::Translate("AutoSave", "LBL_OTHERPROGRAM", "Select an external program to send your screenshots."));
  programTypes_->button(1)->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMMSWORD", "LibreOffice Writer"));
  programTypes_->button(2)->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMMSEXCEL", "LibreOffice Calc"));
  programTypes_->button(3)->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMMSPPT", "LibreOffice Impress"));
  programTypes_->button(0)->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMSELECT", "External Program..."));
  labels_["lblOtherProgramPath"]->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMPATH", "Program Path :"));
  labels_["lblOtherProgramParameter"]->setText(ui::Translate("AutoSave", "LBL_OTHERPROGRAMPARAMETER", "Parameter : "));

  // Page 3.
  groups_[7]->setTitle(ui::Translate("EditorSet", "GRB_EDITOROPTION", "Editor Option"));
  chkOpenEditor_->setText(ui::Translate("EditorSet", "CHK_OPENEDITORWHENSTART", "Open Editor when program starts"));
  chkEditorCenterImage_->setText(ui::Translate("EditorSet", "CHK_CENTERIMAGE", "Align an image in the center of window"));
  chkEditorCloseWithoutAsk_->setText(
      ui::Translate("EditorSet", "CHK_CLOSEWITHOUTASKING", "Close an unsaved image without asking"));
  chkEditorCropNewImage_->setText(ui::Translate("EditorSet", "CHK_CROPNEW", "Crop to selection as new image"));
  chkEditorClassicStyle_->setText(
      ui::Translate("EditorSet", "CHK_SHOWCLASSICUI", "Show Classic Menu Toolbar Interface"));
  labels_["lblEditorBG"]->setText(ui::Translate("EditorSet", "LBL_BG", "Background Color :"));
  rdoEditorColorGrid_->setText(ui::Translate("EditorSet", "RDO_BGGRID", "Grid"));
  rdoEditorColorSolid_->setText(ui::Translate("EditorSet", "RDO_BGSOLID", "Solid Color"));
  groups_[8]->setTitle(ui::Translate("EditorSet", "GRB_FILETYPE", "File Type Assosiations"));
  labels_["lblFileTypeAssosiations"]->setText(
      ui::Translate("EditorSet", "LBL_FILETYPE", "Please select the file types you want to open using Snapzel."));

  // Page 4.
  groups_[9]->setTitle(ui::Translate("FTP", "GRB_FTPSERVER", "FTP Server Setup"));
  labels_["lblFTPAddress"]->setText(ui::Translate("FTP", "LBL_FTPADDRESS", "FTP Server :"));
  labels_["lblRemotePath"]->setText(ui::Translate("FTP", "LBL_REMOTEPATH", "Remote Path :"));
  labels_["lblPort"]->setText(ui::Translate("FTP", "LBL_PORT", "Port :"));
  chkFTPPassiveMode_->setText(ui::Translate("FTP", "CHK_PASSIVEFTP", "Use Passive FTP"));
  labels_["lblUsername"]->setText(ui::Translate("FTP", "LBL_USERNAME", "User Name :"));
  labels_["lblPassword"]->setText(ui::Translate("FTP", "LBL_PASSWORD", "Password"));
  btnFTPTest_->setText(ui::Translate("FTP", "BTN_CONNECTTEST", "TEST"));
  chkFTPRequireTLS_->setText(ui::Translate(kFtpRequireTlsText));
  chkFTPOpenWebBrowser_->setText(ui::Translate("FTP", "LBL_SENDWEBBROWSER", "Open Webbrowser after sending"));
  chkFTPCopyClipboard_->setText(ui::Translate("FTP", "LBL_SENDCLIPBOARD", "Copy to clipboard the address"));
  labels_["lblFTPWebAddress"]->setText(ui::Translate("FTP", "LBL_WEBADDRESS", "Web Address :"));

  // Page 5: the first entry of every key list and the preset box, which shows "Custom...".
  groups_[10]->setTitle(ui::Translate("ShortCut", "GRB_CAPTURE", "Screen Capture"));
  groups_[11]->setTitle(ui::Translate("ShortCut", "GRB_TOOLS", "Tools"));
  const auto rows = HotkeyRows();
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    labels_["hotkey" + std::to_string(i)]->setText(ui::Translate(rows[size_t(i)].label));
    hotkeyRows_[size_t(i)].key->setItemText(0, Q(HotkeyKeyName(0)));
  }
  for (int i = 0; i < kHotkeyPresetCount; ++i) cboDefault_->setItemText(i, Q(HotkeyPresetText(static_cast<HotkeyPreset>(i))));
  cboDefault_->setCurrentIndex(0);
  UpdateRegistrationReport();
  lblDesktopKeys_->setText(ui::Translate("ShortCut", "LBL_DESKTOP_KEYS",
                                         "This desktop lets programs use system-wide keys only through its own "
                                         "keyboard settings. To capture with a key, add a custom shortcut there "
                                         "that runs \"%1\" followed by one of these switches:")
                                .arg(QCoreApplication::applicationFilePath()) +
                            QStringLiteral("\n\n") + SwitchLines().join(QLatin1Char('\n')));

  // Page 6.
  groups_[12]->setTitle(ui::Translate("About", "LBL_LANGUAGE", "Language2"));
  lblTranslatedby_->setText(ui::Translate("Translation", "TRANSLATION_BY", "Noname") + " ");
  groups_[13]->setTitle(ui::Translate("About", "GRP_PRESET", "Preferences"));
  chkCheckUpdate_->setText(ui::Translate("About", "CHK_CHECKUPDATE", "Check for program &updates"));
  chkEnableStartup_->setText(ui::Translate("About", "CHK_ADDSTARTUP", "Run Program at Startup"));
  chkAddDesktop_->setText(ui::Translate("About", "CHK_ADDDESTKOP", "Create a desktop icon"));
  btnParameter_->setText(ui::Translate("About", "LBL_PROGRAMPARAMETER", "&Parameters"));
  RefreshPreviews();
}

// ------------------------------------------------------------------------------ showing

void OptionsDialog::SwitchPage(int index) {
  pages_->setCurrentIndex(index);
  // The presets fill rows that a desktop binding keys in its own settings does not show.
  cboDefault_->setVisible(index == static_cast<int>(OptionsPageIndex::HotKeys) &&
                          !controller_.hotkeys().keysInDesktopSettings());
  QSignalBlocker block(lstMenu_);
  lstMenu_->setCurrentRow(index);
}

void OptionsDialog::ShowPage(OptionsPageIndex page, QWidget* focus) {
  if (!isVisible()) {
    LoadControls();
    show();
  }
  SwitchPage(static_cast<int>(page));
  // The About page starts in the language list, the page's one field.
  if (!focus && page == OptionsPageIndex::About) focus = cboLanguage_;
  raise();
  activateWindow();
  if (focus && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

OptionsPageIndex OptionsDialog::currentPage() const { return static_cast<OptionsPageIndex>(pages_->currentIndex()); }

void OptionsDialog::LoadControls() {
  for (Field& f : fields_) {
    const SettingKey& k = *f.key;
    f.loaded = k.type == SettingType::Text ? ReadSettingText(k) : std::to_string(ReadSetting(k));
    if (k.type == SettingType::Bool) f.loaded = Bool(f.loaded != "0");
    f.set(f.loaded);
    f.loaded = f.get();  // what an untouched control gives back
  }
  LoadPassword();

  controller_.hotkeys().LoadHotkeys();
  loadedHotkeys_ = controller_.hotkeys().rows();
  LoadHotkeyRows(loadedHotkeys_);
  cboDefault_->setCurrentIndex(0);
  UpdateRegistrationReport();
  const bool desktopKeys = controller_.hotkeys().keysInDesktopSettings();
  lblDesktopKeys_->setVisible(desktopKeys);
  groups_[10]->setVisible(!desktopKeys);
  groups_[11]->setVisible(!desktopKeys);

  // The language list, the current language selected.
  languages_ = ListLanguages();
  cboLanguage_->clear();
  for (const LanguageEntry& e : languages_) cboLanguage_->addItem(Q(e.displayText));
  if (auto i = FindLanguageEntry(languages_, ReadSettingText(key::Language2))) {
    cboLanguage_->setCurrentIndex(int(*i));
    LanguageSelected(int(*i));
  }
  languageChanged_ = false;

  startupLoaded_ = desktop_->StartsWithSession();
  chkEnableStartup_->setChecked(startupLoaded_);
  chkAddDesktop_->setChecked(false);
  for (int i = 0; i < kAssociatedTypeCount; ++i) {
    wasAssociated_[size_t(i)] = desktop_->IsAssociated(static_cast<AssociatedType>(i));
    lstFileTypeAssosiations_->item(i)->setCheckState(wasAssociated_[size_t(i)] ? Qt::Checked : Qt::Unchecked);
  }
  UpdateEnabledStates();
  RefreshPreviews();
}

// The password: unscrambled from the file, or looked up in the desktop's secret store on a
// thread of its own (it may wait for D-Bus or an unlock prompt) and shown when it comes, unless
// the user has typed meanwhile. One that cannot be read shows empty and stays as it is unless
// the user types a new one.
void OptionsDialog::LoadPassword() {
  const int generation = ++passwordLoads_;
  loadedPassword_.clear();
  edtFTPPassword_->clear();
  const std::string stored = ReadSettingText(key::Password);
  if (!stored.empty()) {
    loadedPassword_ = UnscrambleText(stored).value_or("");
    edtFTPPassword_->setText(Q(loadedPassword_));
    return;
  }
  const std::string host = ReadSettingText(key::HostName);
  if (host.empty()) return;
  QPointer<OptionsDialog> self(this);
  std::thread([self, generation, host, port = ReadSettingText(key::Port), user = ReadSettingText(key::User)] {
    SecretLookup found = LookupFtpPassword(host, port, user);
    if (!found.password) return;
    QMetaObject::invokeMethod(
        qApp,
        [self, generation, password = *found.password] {
          if (!self || self->passwordLoads_ != generation || !self->edtFTPPassword_->text().isEmpty()) return;
          self->loadedPassword_ = password;
          self->edtFTPPassword_->setText(Q(password));
        },
        Qt::QueuedConnection);
  }).detach();
}

void OptionsDialog::LoadHotkeyRows(const HotkeyRowValues& rows) {
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    const HotkeyValue& h = rows[size_t(i)];
    HotkeyRowControls& c = hotkeyRows_[size_t(i)];
    c.shift->setChecked(h.shift);
    c.ctrl->setChecked(h.ctrl);
    c.alt->setChecked(h.alt);
    // A key index beyond the list shows "None" and is kept unless the row is changed.
    c.key->setCurrentIndex(h.keyIndex < kHotkeyKeyCount ? h.keyIndex : 0);
  }
  UpdateHotkeyRowStates();
}

HotkeyRowValues OptionsDialog::HotkeyRowsShown() const {
  HotkeyRowValues rows{};
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    const HotkeyRowControls& c = hotkeyRows_[size_t(i)];
    rows[size_t(i)] = {c.shift->isChecked(), c.ctrl->isChecked(), c.alt->isChecked(), c.key->currentIndex()};
    const HotkeyValue& loaded = loadedHotkeys_[size_t(i)];
    if (loaded.keyIndex >= kHotkeyKeyCount && rows[size_t(i)] == HotkeyValue{loaded.shift, loaded.ctrl, loaded.alt, 0})
      rows[size_t(i)] = loaded;
  }
  return rows;
}

void OptionsDialog::UpdateHotkeyRowStates() {
  for (HotkeyRowControls& c : hotkeyRows_) {
    const bool key = c.key->currentIndex() > 0;
    for (QCheckBox* b : {c.shift, c.ctrl, c.alt}) b->setEnabled(key);
  }
}

// Each row with a key says whether the display gave it: a row another program holds is marked.
void OptionsDialog::UpdateRegistrationReport() {
  const auto rows = HotkeyRows();
  const HotkeyRowValues& registeredRows = controller_.hotkeys().rows();
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    QLabel* report = hotkeyRows_[size_t(i)].report;
    const bool refused = controller_.hotkeys().Available() && HasHotkeyKey(registeredRows[size_t(i)]) &&
                         !controller_.hotkeys().IsRegistered(rows[size_t(i)].id);
    report->setText(refused ? QStringLiteral("\u26a0") : QString());
    report->setToolTip(refused ? ui::Translate("ShortCut", "TIP_HOTKEY_TAKEN",
                                               "This hot key is held by another program or another row")
                               : QString());
  }
}

void OptionsDialog::LanguageSelected(int index) {
  languageChanged_ = true;
  if (index < 0 || size_t(index) >= languages_.size()) return;
  const std::string& name = languages_[size_t(index)].name;
  lblTranslator_->setText(Q(TranslatorName(name)));
  translatorLink_ = TranslatorLink(name);
  lblTranslator_->setCursor(IsOpenableTranslatorLink(translatorLink_) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void OptionsDialog::RefreshPreviews() {
  const int format = std::max(1, formats_->checkedId());
  const QString name = Q(ExpandFileNamePattern(S(edtFileType_->text()), 0)) + ExtensionText(format);
  pnlFileType_->setText(name);
  pnlURL_->setText(edtFTPCopyClipboardAddress_->isEnabled() ? edtFTPCopyClipboardAddress_->text() + name : QString());
}

void OptionsDialog::UpdateEnabledStates() {
  const bool other = programTypes_->checkedId() <= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{edtExternalProgramFileName_, btnProgramList_,
                                                    btnExternalProgramFind_, edtExternalProgramParameter_})
    w->setEnabled(other);
  edtFTPCopyClipboardAddress_->setEnabled(chkFTPOpenWebBrowser_->isChecked() || chkFTPCopyClipboard_->isChecked());
  RefreshPreviews();
}

// ------------------------------------------------------------------------------ buttons

void OptionsDialog::ChooseFolder() {
  const QString chosen = QFileDialog::getExistingDirectory(this, labels_["lblSelectFolder"]->text(),
                                                           edtSelectFolder_->text(), QFileDialog::ShowDirsOnly);
  if (!chosen.isEmpty()) edtSelectFolder_->setText(chosen);
}

void OptionsDialog::ChooseProgram() {
  const QString chosen = QFileDialog::getOpenFileName(this, QString(), edtExternalProgramFileName_->text());
  if (!chosen.isEmpty()) edtExternalProgramFileName_->setText(chosen);
}

void OptionsDialog::ShowParameters() {
  const QStringList text = QStringList{
      QStringLiteral("{filename} : ") + ui::Translate("SnapzelEditor Tip", "TIP_FILE_OPEN", "Open an existing image"),
      QStringLiteral("/clipboard : ") +
          ui::Translate("SnapzelEditor Tip", "TIP_FILE_OPENCLIPBOARD", "Open an image from clipboard"),
      QString()} + SwitchLines();
  QMessageBox box(QMessageBox::Information, ui::Translate("Message", "MSG_PARAMETERS_TITLE", "Snapzel Parameters"),
                  text.join("\r\n"), QMessageBox::Ok, this);
  box.exec();
}

void OptionsDialog::TestFtp() {
  FtpServer server;
  server.host = S(edtFTPHost_->text().trimmed());
  server.port = S(edtFTPPort_->text());
  server.user = S(edtFTPUser_->text());
  server.password = S(edtFTPPassword_->text());
  server.remotePath = S(edtFTPPath_->text());
  server.passive = chkFTPPassiveMode_->isChecked();
  server.requireTls = chkFTPRequireTLS_->isChecked();
  controller_.ftpUploads().TestConnection(server);
}

// ---------------------------------------------------------------------------------- OK

bool OptionsDialog::Validate() {
  auto refuse = [this](OptionsPageIndex page, QWidget* field, const QString& text) {
    ShowPage(page, field);
    field->setFocus(Qt::OtherFocusReason);
    QMessageBox box(QMessageBox::Warning, ui::MessageBoxTitle(), text, QMessageBox::Ok, this);
    box.exec();
    return false;
  };
  // An empty pattern, or one whose names would lead into another folder.
  const std::string pattern = S(edtFileType_->text());
  if (pattern.empty() || !IsValidFileName(ExpandFileNamePattern(pattern, 0)))
    return refuse(OptionsPageIndex::FileName, edtFileType_,
                  ui::Translate("Message", "MSG_INVALID_FILENAME", "MSG_INVALID_FILENAME"));
  const QString folder = edtSelectFolder_->text();
  std::error_code ec;
  if (!folder.isEmpty() && !std::filesystem::is_directory(S(folder), ec))
    return refuse(OptionsPageIndex::AutoSave, edtSelectFolder_,
                  ui::Translate("Message", "MSG_THISFOLDERNOTFOUND", "Directory [path or folder name] can not found.") +
                      "\n" + folder);
  if (!edtFTPPort_->text().isEmpty() && !ParseFtpPort(S(edtFTPPort_->text())))
    return refuse(OptionsPageIndex::Ftp, edtFTPPort_,
                  ui::Translate("FTP", "MSG_FTP_BADPORT", "The port must be a number from 1 to 65535"));
  const int language = cboLanguage_->currentIndex();
  if (languageChanged_ && language >= 0 && size_t(language) < languages_.size() &&
      !ui::ConfirmLanguageChange(languages_[size_t(language)].name))
    return false;
  return true;
}

bool OptionsDialog::Confirm() {
  if (!Validate()) return false;
  Apply();
  Closed();
  hide();
  return true;
}

void OptionsDialog::Apply() {
  MainController& c = controller_;
  SettingsBatch batch;
  std::map<const SettingKey*, std::string> changed;
  for (const Field& f : fields_) {
    const std::string value = f.get();
    if (value == f.loaded) continue;
    changed[f.key] = value;
    if (f.key->type == SettingType::Text)
      batch.Set(*f.key, value);
    else
      batch.Set(*f.key, std::atoi(value.c_str()));
  }
  auto changedKey = [&](const SettingKey& k) { return changed.count(&k) > 0; };

  // An empty folder switches auto-save off.
  const bool noFolder = edtSelectFolder_->text().isEmpty();
  if (noFolder && ReadSettingBool(key::UseAutoSave)) batch.Set(key::UseAutoSave, 0);

  // The password goes to the secret store under the server's key when one runs, else it is
  // kept scrambled; an earlier scrambled one moves over at the same time.
  const std::string password = S(edtFTPPassword_->text());
  const std::string stored = ReadSettingText(key::Password);
  const bool serverChanged = changedKey(key::HostName) || changedKey(key::Port) || changedKey(key::User);
  if (password != loadedPassword_ || (!password.empty() && (serverChanged || !stored.empty()))) {
    std::string newStored;
    if (!password.empty() && !StoreFtpPassword(S(edtFTPHost_->text()), S(edtFTPPort_->text()), S(edtFTPUser_->text()),
                                               password))
      newStored = UnscrambleText(stored) == password ? stored : ScrambleText(password);
    if (newStored != stored) batch.Set(key::Password, newStored);
  }

  const HotkeyRowValues hotkeys = HotkeyRowsShown();
  const auto rows = HotkeyRows();
  for (int i = 0; i < kHotkeyRowCount; ++i)
    if (!(hotkeys[size_t(i)] == loadedHotkeys_[size_t(i)]))
      batch.Set(*rows[size_t(i)].key, EncodeHotkey(hotkeys[size_t(i)]));

  const int languageIndex = cboLanguage_->currentIndex();
  std::string language;
  if (languageChanged_ && languageIndex >= 0 && size_t(languageIndex) < languages_.size()) {
    language = languages_[size_t(languageIndex)].name;
    if (EqualsNoCase(language, ReadSettingText(key::Language2)))
      language.clear();
    else
      batch.Set(key::Language2, language);
  }

  // Everything the user changed, in one replacement of the settings file.
  batch.Commit();

  // The desktop: only what changed is touched.
  QStringList problems;
  auto note = [&](const std::string& problem) {
    if (!problem.empty()) problems << Q(problem);
  };
  if (chkEnableStartup_->isChecked() != startupLoaded_) note(desktop_->SetStartWithSession(chkEnableStartup_->isChecked()));
  AssociatedTypes ticked{};
  for (int i = 0; i < kAssociatedTypeCount; ++i)
    ticked[size_t(i)] = lstFileTypeAssosiations_->item(i)->checkState() == Qt::Checked;
  if (ticked != wasAssociated_) note(desktop_->SetAssociations(ticked, wasAssociated_));
  if (chkAddDesktop_->isChecked())
    note(desktop_->CreateDesktopLauncher(snapzel::Translate("Message", "MSG_ICON_TITLE", "Snapzel")));

  // The running program takes the new values.
  if (!language.empty()) {
    c.SwitchLanguage(language);
  } else if (changedKey(key::ClassicEditor)) {
    c.HideEditorSavingPlacement();
    c.ReapplyAllTexts();
  }
  if (changedKey(key::SaveFormat)) c.outputChoices().SelectDefaultFormat(std::atoi(changed[&key::SaveFormat].c_str()));
  if (noFolder) c.outputChoices().autoSaveAction()->setChecked(false);
  c.router().ReloadOptions();
  c.mainWindow()->ApplyEditorSettings();

  c.hotkeys().rows() = hotkeys;
  c.hotkeys().UnregisterHotkeys();
  const QStringList failures = c.hotkeys().RegisterHotkeys(Hotkeys::Store::No);
  UpdateRegistrationReport();

  if (!problems.isEmpty())
    ui::ShowErrorBox(ui::Translate("Message", "MSG_DESKTOP_NOTCHANGED", "The desktop settings could not be changed:") +
                     "\n" + problems.join("\n"));
  if (!failures.isEmpty()) QMetaObject::invokeMethod(&c, [&c, failures] { c.ReportHotkeyFailures(failures); }, Qt::QueuedConnection);
}

void OptionsDialog::Closed() { chkAddDesktop_->setChecked(false); }

void OptionsDialog::reject() {
  Closed();
  hide();
}

void OptionsDialog::closeEvent(QCloseEvent* event) {
  Closed();
  QDialog::closeEvent(event);
}

}  // namespace snapzel

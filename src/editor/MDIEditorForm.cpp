#include "editor/MDIEditorForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "app/BitmapImage.h"
#include "app/Commands.h"
#include "app/Cursors.h"
#include "app/MessageBoxes.h"
#include "app/SystemFont.h"
#include "app/UiText.h"
#include "core/EditorPlacement.h"
#include "core/EditorToolState.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/WebAddress.h"
#include "editor/EditorActions.h"
#include "editor/EditorBackground.h"
#include "editor/EditorMenuStyle.h"
#include "editor/EditorServices.h"
#include "editor/ImageForm.h"
#include "editor/LayeredImageView.h"
#include "editor/ViewBitmapForm.h"
#include "editor/model/CloseQuery.h"
#include "editor/model/DocumentState.h"
#include "editor/model/ImageFileNames.h"
#include "editor/model/StatusText.h"
#include "editor/model/ZoomScale.h"
#include "imaging/codecs/ImageFormat.h"
#include "output/ClipboardImage.h"

namespace snapzel {

using C = EditorCommand;

// A controller command reachable from the editor's Tools and Help menus. The seven capture
// commands mark the capture as started from the editor, so it comes back here.
struct TfrmMDIEditor::ToolCommand {
  Command command;
  const char* name;
  bool fromEditor;
};

class TfrmMDIEditor::DocumentContext : public EditorContext {
 public:
  explicit DocumentContext(TfrmMDIEditor& editor) : editor_(editor) {}
  EditorTool CurrentTool() const override { return editor_.CurrentTool(); }
  void ChooseTool(EditorTool tool) override { editor_.SelectTool(tool); }
  Pixel SecondaryColour() const override { return editor_.SecondaryColour(); }
  void UpdateCommandStates() override { editor_.UpdateCommandStates(); }
  void Beep() override { QApplication::beep(); }

 private:
  TfrmMDIEditor& editor_;
};

namespace {

constexpr int kDocumentWidth = 580;
constexpr int kDocumentHeight = 380;

const TfrmMDIEditor::ToolCommand* ToolCommands(size_t& count);

QString ToolCaption(Command c) {
  switch (c) {
    case Command::CaptureFullScreen: return ui::Translate("SnapzelEditor", "MNU_TOOLS_FULLSCREEN", "Capture &Full-screen");
    case Command::CaptureActiveWindow: return ui::Translate("SnapzelEditor", "MNU_TOOLS_ACTIVEWINDOW", "Capture &Active Window");
    case Command::CaptureControl: return ui::Translate("SnapzelEditor", "MNU_TOOLS_CONTROL", "Capture Window &Control");
    case Command::CaptureRegion: return ui::Translate("SnapzelEditor", "MNU_TOOLS_REGION", "Capture &Region");
    case Command::CaptureFixedRect: return ui::Translate("SnapzelEditor", "MNU_TOOLS_FIXEDREGION", "Capture F&ixed Region");
    case Command::CaptureFreeHand: return ui::Translate("SnapzelEditor", "MNU_TOOLS_FREEHAND", "Free&Hand Capture");
    case Command::CaptureRepeat: return ui::Translate("SnapzelEditor", "MNU_TOOLS_REPEAT", "Repeat &Last Capture");
    case Command::ColorPicker: return ui::Translate("SnapzelEditor", "MNU_TOOLS_COLORPICKER", "Open Color &Picker...");
    case Command::ColorPalette: return ui::Translate("SnapzelEditor", "MNU_TOOLS_COLORPALETTE", "Show Color P&alette...");
    case Command::Magnifier: return ui::Translate("SnapzelEditor", "MNU_TOOLS_MAGNIFIER", "Show &Magnifier...");
    case Command::PixelRuler: return ui::Translate("SnapzelEditor", "MNU_TOOLS_PIXELRULER", "Show Pixel R&uler...");
    case Command::Protractor: return ui::Translate("SnapzelEditor", "MNU_TOOLS_PROTRACTOR", "Show Pro&tractor");
    case Command::CrossHair: return ui::Translate("SnapzelEditor", "MNU_TOOLS_CROSSHAIR", "Show Cr&ossHair");
    case Command::WhiteBoard: return ui::Translate("SnapzelEditor", "MNU_TOOLS_WHITEBOARD", "Open &WhiteBoard");
    default: return {};
  }
}

QString ToolTip(Command c) {
  switch (c) {
    case Command::CaptureFullScreen: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FULLSCREEN", "Capture image of desktop");
    case Command::CaptureActiveWindow: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_ACTIVEWINDOW", "Capture image of active window");
    case Command::CaptureControl: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_CONTROL", "Capture image of window control");
    case Command::CaptureRegion: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_REGION", "Capture a rectangular region");
    case Command::CaptureFixedRect: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FIXEDREGION", "Capture a fixed rectangular region");
    case Command::CaptureFreeHand: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_FREEHAND", "Capture a region by freehand");
    case Command::ColorPicker: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_COLORPICKER", "Show the color picker on the screen");
    case Command::ColorPalette: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_COLORPALETTE", "Show the color palette on the screen");
    case Command::Magnifier: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_MAGNIFIER", "Show the magnifier on the screen");
    case Command::PixelRuler: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_PIXELRULER", "Show the pixel ruler on the screen");
    case Command::Protractor: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_PROTRACTOR", "Show the protractor on the screen");
    case Command::CrossHair: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_CROSSHAIR", "Show the crosshair on the screen");
    case Command::WhiteBoard: return ui::Translate("SnapzelEditor Tip", "TIP_TOOLS_WHITEBOARD", "Show the whiteboard for draw on your screen");
    default: return ToolCaption(c).remove('&');
  }
}

const TfrmMDIEditor::ToolCommand* ToolCommands(size_t& count) {
  static const TfrmMDIEditor::ToolCommand kTools[] = {
      {Command::CaptureFullScreen, "actToolsCaptureFullscreen", true},
      {Command::CaptureActiveWindow, "actToolsCaptureActive", true},
      {Command::CaptureControl, "actToolsControlCapture", true},
      {Command::CaptureRegion, "actToolsSelectCapture", true},
      {Command::CaptureFixedRect, "actToolsFixedRectCapture", true},
      {Command::CaptureFreeHand, "actToolsFreeHandCapture", true},
      {Command::CaptureRepeat, "actToolsCaptureRepeat", true},
      {Command::ColorPicker, "actToolsColorPic", false},
      {Command::ColorPalette, "actToolsPalette", false},
      {Command::Magnifier, "actToolsMagnifier", false},
      {Command::PixelRuler, "actToolsRuler", false},
      {Command::Protractor, "actToolsProtractor", false},
      {Command::CrossHair, "actToolsCrossHair", false},
      {Command::WhiteBoard, "actToolsDrawpen", false},
  };
  count = std::size(kTools);
  return kTools;
}

// Tab icons: 1 = saved (the document matches its file), 0 = unsaved.
QIcon DocumentIcon(bool saved) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(110, 120, 135));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(2.5, 1.5, 10, 13));
  p.setPen(QColor(150, 170, 200));
  for (int y = 5; y <= 11; y += 3) p.drawLine(5, y, 10, y);
  if (!saved) {
    p.setPen(QColor(190, 90, 0));
    p.setBrush(QColor(255, 150, 30));
    p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
  }
  return QIcon(pm);
}

QIcon ApplicationButtonIcon() {
  QPixmap pm(32, 32);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 32);
  g.setColorAt(0, QColor(120, 170, 230));
  g.setColorAt(1, QColor(30, 80, 160));
  p.setPen(QColor(20, 50, 110));
  p.setBrush(g);
  p.drawEllipse(QRectF(1, 1, 30, 30));
  p.setPen(Qt::white);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(18);
  p.setFont(f);
  p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, "S");
  return QIcon(pm);
}

bool FocusInTextField() {
  QWidget* w = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

}  // namespace

TfrmMDIEditor::TfrmMDIEditor(QWidget* parent)
    : QMainWindow(parent),
      services_(MakeDesktopEditorServices()),
      documentContext_(std::make_unique<DocumentContext>(*this)) {
  setObjectName("TfrmMDIEditor");
  setAttribute(Qt::WA_QuitOnClose, false);
  setAcceptDrops(true);

  actions_ = new EditorActions(this);
  actions_->SetBeforeCommand([this] { UpdateCommandStates(); });

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildMenus();
  BuildRibbon();
  BuildTabStrip();
  mdiArea_ = new QMdiArea(central);
  mdiArea_->setObjectName("mdiArea");
  mdiArea_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TfrmMDIEditor::SubWindowActivated);
  layout->addWidget(ribbon_);
  layout->addWidget(pnlTabs_);
  layout->addWidget(mdiArea_, 1);
  setCentralWidget(central);
  BuildStatusBar();

  menuStyle_ = new EditorMenuStyle;
  menuStyle_->setParent(this);
  for (QMenu* m : {popApplication_, popResize_, popRotate_, popEffects_, popPaste_, popScale_, popImage_, popTab_,
                   mnuFile_, mnuEdit_, mnuEffects_, mnuTools_, mnuWindow_, mnuHelp_})
    menuStyle_->Apply(m);

  WireCommands();
  ApplyTexts();
  pnlTabs_->hide();
  UpdateCommandStates(true);
}

TfrmMDIEditor::~TfrmMDIEditor() {
  // Documents go with the window, without their close query and without updating the tabs.
  tabList_->blockSignals(true);
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    disconnect(sub, nullptr, this, nullptr);
    delete sub;
  }
}

void TfrmMDIEditor::SetServices(std::unique_ptr<EditorServices> services) {
  services_ = std::move(services);
  WireCommands();
  UpdateCommandStates();
}

void TfrmMDIEditor::SetShowEditor(std::function<void()> showEditor) { showEditor_ = std::move(showEditor); }

void TfrmMDIEditor::SetToolState(EditorToolState* state) { toolState_ = state; }

// ---------------------------------------------------------------------------------- tools

void TfrmMDIEditor::SelectTool(EditorTool tool) {
  if (tool != EditorTool::Select)
    if (TfrmImage* doc = ActiveDocument()) doc->CommitSelection();
  SetCurrentTool(tool);
  UpdateCommandStates();
}

void TfrmMDIEditor::SetCurrentTool(EditorTool tool) {
  currentTool_ = tool;
  tbnMove_->setChecked(tool == EditorTool::Move);
  tbnSelectRect_->setChecked(tool == EditorTool::Select);
}

Pixel TfrmMDIEditor::SecondaryColour() const {
  const int value = toolState_ ? toolState_->rightColor : ReadSetting(key::RightColor);
  const QColor c = ColourFromSetting(value);
  return MakePixel(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()), static_cast<uint8_t>(c.blue()));
}

void TfrmMDIEditor::SetCommandRegistry(CommandRegistry* registry, std::function<void(Command)> runCaptureFromEditor) {
  registry_ = registry;
  runCaptureFromEditor_ = std::move(runCaptureFromEditor);
  UpdateCommandStates();
}

// ---------------------------------------------------------------------------------- building

QToolButton* TfrmMDIEditor::MakeCommandButton(EditorCommand c, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setDefaultAction(actions_->action(c));
  b->setAutoRaise(true);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QFrame* TfrmMDIEditor::MakeRibbonGroup(RibbonGroup group) {
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  auto* v = new QVBoxLayout(frame);
  v->setContentsMargins(4, 2, 4, 2);
  v->setSpacing(2);
  auto* content = new QHBoxLayout;
  content->setSpacing(2);
  v->addLayout(content, 1);
  auto* caption = new QLabel(frame);
  caption->setAlignment(Qt::AlignCenter);
  caption->setForegroundRole(QPalette::PlaceholderText);
  v->addWidget(caption);
  groups_[static_cast<size_t>(group)] = frame;
  groupCaptions_[static_cast<size_t>(group)] = caption;
  return frame;
}

QHBoxLayout* TfrmMDIEditor::RibbonGroupContent(RibbonGroup group) const {
  auto* v = static_cast<QVBoxLayout*>(groups_.at(static_cast<size_t>(group))->layout());
  return static_cast<QHBoxLayout*>(v->itemAt(0)->layout());
}

void TfrmMDIEditor::ShowRibbonGroup(RibbonGroup group, bool visible) {
  groups_.at(static_cast<size_t>(group))->setVisible(visible);
}

void TfrmMDIEditor::AddCommandGroups(QMenu* menu, std::initializer_list<std::initializer_list<EditorCommand>> groups) {
  for (const auto& group : groups) {
    if (!menu->actions().isEmpty()) menu->addSeparator();
    for (C c : group) menu->addAction(actions_->action(c));
  }
}

void TfrmMDIEditor::BuildMenus() {
  auto act = [this](C c) { return actions_->action(c); };
  const std::initializer_list<C> fileOpen = {C::FileNew, C::FileOpen, C::FileOpenClipboard};
  const std::initializer_list<C> fileSave = {C::FileSave, C::FileSaveAs, C::FileSaveSelect};
  const std::initializer_list<C> fileSend = {C::FilePrint, C::FileSendFTP, C::FileSendExternal};
  const std::initializer_list<C> fileClose = {C::FileCloseImage, C::FileCloseAllImage};
  const std::initializer_list<C> effects = {C::EffectInvert, C::EffectGrayscale, C::EffectMosaic, C::EffectFrame};
  const std::initializer_list<C> filters = {C::EffectBlur, C::EffectSharp, C::EffectBrightness, C::EffectSaturation};
  const std::initializer_list<C> rotations = {C::EffectRotate90, C::EffectRotate180, C::EffectRotate270};
  const std::initializer_list<C> flips = {C::EffectFlipVert, C::EffectFlipHorz};

  popApplication_ = new QMenu(this);
  popApplication_->setObjectName("popApplication");
  AddCommandGroups(popApplication_, {fileOpen, fileSave, fileSend, fileClose, {C::FileOption, C::FileExit}});
  popResize_ = new QMenu(this);
  AddCommandGroups(popResize_, {{C::EffectResizeImage, C::EffectResizeCanvas}});
  popRotate_ = new QMenu(this);
  AddCommandGroups(popRotate_, {rotations, flips});
  popEffects_ = new QMenu(this);
  AddCommandGroups(popEffects_, {effects, filters});
  popPaste_ = new QMenu(this);
  AddCommandGroups(popPaste_, {{C::EditPaste, C::EditPasteFile}});

  popScale_ = new QMenu(this);
  scaleGroup_ = new QActionGroup(this);
  scaleGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (size_t i = 0; i < kScaleList.size(); ++i) {
    QAction* a = popScale_->addAction(QString::number(kScaleList[i]) + "%");
    a->setCheckable(true);
    scaleGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] {
      UpdateCommandStates();
      ChooseScaleEntry(i);
    });
    scaleEntries_.push_back(a);
  }
  act(C::ViewScale)->setMenu(popScale_);

  // The classic menu bar.
  menuClassic_ = new QMenuBar;
  menuClassic_->setObjectName("menuClassic");
  menuClassic_->setNativeMenuBar(false);
  mnuFile_ = menuClassic_->addMenu(QString());
  AddCommandGroups(mnuFile_, {fileOpen, fileSave, fileSend, fileClose, {C::FileExit}});
  mnuEdit_ = menuClassic_->addMenu(QString());
  AddCommandGroups(mnuEdit_, {{C::EditUndo, C::EditRedo},
                              {C::EditCut, C::EditCopy, C::EditPaste, C::EditPasteFile},
                              {C::EditDelete, C::EditCrop, C::EditSelectNone, C::EditSelectAll},
                              {C::EditFull},
                              {C::EffectResizeImage, C::EffectResizeCanvas}});
  mnuEffects_ = menuClassic_->addMenu(QString());
  AddCommandGroups(mnuEffects_, {effects, filters});
  mnuEffects_->addSeparator();
  mnuRotate_ = mnuEffects_->addMenu(QString());
  AddCommandGroups(mnuRotate_, {rotations});
  mnuFlip_ = mnuEffects_->addMenu(QString());
  AddCommandGroups(mnuFlip_, {flips});

  mnuTools_ = menuClassic_->addMenu(QString());
  size_t count = 0;
  const ToolCommand* tools = ToolCommands(count);
  for (size_t i = 0; i < count; ++i) {
    if (i == 7) mnuTools_->addSeparator();
    QAction* a = mnuTools_->addAction(QString());
    a->setObjectName(tools[i].name);
    const ToolCommand* tool = &tools[i];
    connect(a, &QAction::triggered, this, [this, tool] { RunControllerCommand(*tool); });
    toolActions_.emplace_back(a, tool);
  }
  mnuTools_->addSeparator();
  mnuTools_->addAction(act(C::FileOption));
  connect(mnuTools_, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });

  mnuWindow_ = menuClassic_->addMenu(QString());
  AddCommandGroups(mnuWindow_, {{C::WindowCascade, C::WindowTileH, C::WindowTileV}, {C::WindowMinimizeAll}});
  mnuHelp_ = menuClassic_->addMenu(QString());
  AddCommandGroups(mnuHelp_, {{C::HelpWeb}, {C::HelpAbout}});

  // Context menus of the image and of the tabs.
  popImage_ = new QMenu(this);
  popImage_->setObjectName("popImage");
  AddCommandGroups(popImage_, {{C::EditUndo, C::EditRedo},
                               {C::EditCut, C::EditCopy, C::EditPaste},
                               {C::EditDelete, C::EditCrop, C::EditSelectAll},
                               {C::FileSaveSelect}});

  popTab_ = new QMenu(this);
  popTab_->setObjectName("popTab");
  popSaveClipboard_ = popTab_->addAction(QString(), this, [this] { ui::RunGuarded([this] { CopyWholeImage(); }); });
  popSaveClipboard_->setObjectName("popSaveClipboard");
  popFileSave_ = popTab_->addAction(QString(), act(C::FileSave), &QAction::trigger);
  popFileSave_->setObjectName("popFileSave");
  popTab_->addSeparator();
  popFileClose_ = popTab_->addAction(QString(), act(C::FileCloseImage), &QAction::trigger);
  popFileClose_->setObjectName("popFileClose");
}

void TfrmMDIEditor::BuildRibbon() {
  ribbon_ = new QWidget;
  ribbon_->setObjectName("pnlRibbon");
  auto* v = new QVBoxLayout(ribbon_);
  v->setContentsMargins(2, 2, 2, 2);
  v->setSpacing(2);

  // The top row is a menu bar: the application button and the quick Undo/Redo buttons at its
  // left, the classic menus beside them when chosen, and the controls of a maximized document
  // at its right (a maximized document has no title bar of its own).
  auto* quick = new QWidget;
  quick->setObjectName("pnlQuickAccess");
  auto* top = new QHBoxLayout(quick);
  top->setContentsMargins(2, 2, 6, 0);
  top->setSpacing(2);
  btnApplication_ = new QToolButton(quick);
  btnApplication_->setObjectName("btnApplication");
  btnApplication_->setIcon(ApplicationButtonIcon());
  btnApplication_->setIconSize(QSize(32, 32));
  btnApplication_->setAutoRaise(true);
  btnApplication_->setPopupMode(QToolButton::InstantPopup);
  btnApplication_->setMenu(popApplication_);
  btnApplication_->setStyleSheet("QToolButton::menu-indicator { image: none; }");
  top->addWidget(btnApplication_);
  tbnQuickUndo_ = MakeCommandButton(C::EditUndo, quick);
  tbnQuickUndo_->setObjectName("tbnQuickUndo");
  tbnQuickRedo_ = MakeCommandButton(C::EditRedo, quick);
  tbnQuickRedo_->setObjectName("tbnQuickRedo");
  top->addWidget(tbnQuickUndo_);
  top->addWidget(tbnQuickRedo_);
  menuClassic_->setCornerWidget(quick, Qt::TopLeftCorner);
  setMenuBar(menuClassic_);
  SetClassicMenusVisible(false);  // "ClassicEditor" decides when the editor is shown

  ribbonPager_ = new QTabWidget(ribbon_);
  ribbonPager_->setObjectName("ribbonPager");
  ribbonPager_->setDocumentMode(true);
  auto* home = new QWidget;
  auto* h = new QHBoxLayout(home);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(4);
  for (RibbonGroup g : {RibbonGroup::Image, RibbonGroup::Tools, RibbonGroup::Clipboard, RibbonGroup::Color,
                        RibbonGroup::View})
    h->addWidget(MakeRibbonGroup(g));
  h->addStretch(1);
  ribbonPager_->addTab(home, QString());
  ribbonPager_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  v->addWidget(ribbonPager_);

  auto dropDown = [this](QToolButton*& button, const char* name, QMenu* menu, RibbonGroup g) {
    button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    RibbonGroupContent(g)->addWidget(button);
  };
  QHBoxLayout* image = RibbonGroupContent(RibbonGroup::Image);
  image->addWidget(MakeCommandButton(C::EditCrop, ribbon_));
  dropDown(tbnResize_, "tbnResize", popResize_, RibbonGroup::Image);
  dropDown(tbnRotate_, "tbnRotate", popRotate_, RibbonGroup::Image);
  dropDown(tbnEffects_, "tbnEffects", popEffects_, RibbonGroup::Image);

  tbnPaste_ = MakeCommandButton(C::EditPaste, ribbon_);
  tbnPaste_->setObjectName("tbnPaste");
  tbnPaste_->setMenu(popPaste_);
  tbnPaste_->setPopupMode(QToolButton::MenuButtonPopup);
  QHBoxLayout* clip = RibbonGroupContent(RibbonGroup::Clipboard);
  clip->addWidget(tbnPaste_);
  for (C c : {C::EditCut, C::EditCopy, C::EditDelete}) clip->addWidget(MakeCommandButton(c, ribbon_));

  QHBoxLayout* view = RibbonGroupContent(RibbonGroup::View);
  for (C c : {C::EditFull, C::EditZoomIn, C::EditZoomOut}) view->addWidget(MakeCommandButton(c, ribbon_));
  tbnViewScale_ = MakeCommandButton(C::ViewScale, ribbon_);
  tbnViewScale_->setObjectName("tbnViewScale");
  tbnViewScale_->setPopupMode(QToolButton::InstantPopup);
  view->addWidget(tbnViewScale_);

  auto toolButton = [this](const char* name, ui::CursorId picture, EditorTool tool) {
    auto* b = new QToolButton(ribbon_);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setIcon(QIcon(ui::ProgramCursor(picture).pixmap()));
    b->setIconSize(QSize(24, 24));
    connect(b, &QToolButton::clicked, this, [this, b, tool] {
      b->setChecked(true);  // a pressed tool button stays pressed
      ui::RunGuarded([&] { SelectTool(tool); });
    });
    RibbonGroupContent(RibbonGroup::Tools)->addWidget(b);
    return b;
  };
  tbnMove_ = toolButton("tbnMove", ui::CursorId::Move, EditorTool::Move);
  tbnSelectRect_ = toolButton("tbnSelectRect", ui::CursorId::SelectRect, EditorTool::Select);
  SetCurrentTool(EditorTool::Move);
  ShowRibbonGroup(RibbonGroup::Color, false);
}

void TfrmMDIEditor::BuildTabStrip() {
  pnlTabs_ = new QWidget;
  pnlTabs_->setObjectName("pnlTabs");
  auto* h = new QHBoxLayout(pnlTabs_);
  h->setContentsMargins(2, 2, 2, 0);
  h->setSpacing(2);
  tabList_ = new QTabBar(pnlTabs_);
  tabList_->setObjectName("TabList");
  tabList_->setTabsClosable(true);
  tabList_->setDocumentMode(true);
  tabList_->setExpanding(false);
  tabList_->setUsesScrollButtons(true);
  tabList_->setElideMode(Qt::ElideRight);
  tabList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabList_, &QTabBar::currentChanged, this, &TfrmMDIEditor::TabChanged);
  // The close button closes its document through the close query; the strip never removes
  // a page by itself.
  connect(tabList_, &QTabBar::tabCloseRequested, this, [this](int index) {
    ActivateTab(index);
    ui::RunGuarded([this] { CloseActiveDocument(); });
  });
  connect(tabList_, &QWidget::customContextMenuRequested, this, &TfrmMDIEditor::ShowTabMenu);
  h->addWidget(tabList_, 1);
  btnPageList_ = new QToolButton(pnlTabs_);
  btnPageList_->setObjectName("btnPageList");
  btnPageList_->setArrowType(Qt::DownArrow);
  btnPageList_->setAutoRaise(true);
  connect(btnPageList_, &QToolButton::clicked, this, &TfrmMDIEditor::ShowPageList);
  h->addWidget(btnPageList_);
}

void TfrmMDIEditor::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName("stbMDIEditor");
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(bar);
    statusPanels_[i]->setObjectName(QString("pnlStatus%1").arg(i));
    statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
    statusPanels_[i]->setFrameShadow(QFrame::Sunken);
    bar->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
  }
  setStatusBar(bar);
  UpdateStatusPanelWidths();
}

void TfrmMDIEditor::UpdateStatusPanelWidths() {
  if (!statusBar() || !statusPanels_[0]) return;
  const int width = statusBar()->width();
  statusPanels_[0]->setFixedWidth(std::max(0, width - 260));
  statusPanels_[1]->setFixedWidth(90);
}

void TfrmMDIEditor::SetStatusPanel(int panel, const QString& text) { statusPanels_.at(panel)->setText(text); }

QString TfrmMDIEditor::StatusPanelText(int panel) const { return statusPanels_.at(panel)->text(); }

// ---------------------------------------------------------------------------------- commands

void TfrmMDIEditor::WireCommands() {
  EditorActions& a = *actions_;
  a.SetHandler(C::FileOpen, [this] { OpenImageFiles(); });
  a.SetHandler(C::FileOpenClipboard, [this] { OpenFromClipboard(); });
  if (services_ && services_->CanSaveImages()) {
    a.SetHandler(C::FileSave, [this] { SaveDocument(ActiveDocument(), false); });
    a.SetHandler(C::FileSaveAs, [this] { SaveDocument(ActiveDocument(), true); });
  } else {
    a.SetHandler(C::FileSave, {});
    a.SetHandler(C::FileSaveAs, {});
  }
  if (services_ && services_->CanSaveImages()) {
    a.SetHandler(C::FileSaveSelect, [this] {
      TfrmImage* doc = ActiveDocument();
      if (const Bitmap32* selection = doc ? doc->selectionBitmap() : nullptr) SaveSelectionAs(doc, *selection);
    });
  } else {
    a.SetHandler(C::FileSaveSelect, {});
  }
  a.SetHandler(C::EditUndo, [this] { Undo(); });
  a.SetHandler(C::EditRedo, [this] { Redo(); });
  a.SetHandler(C::FileCloseImage, [this] { CloseActiveDocument(); });
  a.SetHandler(C::FileCloseImage2, [this] { CloseActiveDocument(); });
  a.SetHandler(C::FileCloseAllImage, [this] { CloseAllImages(); });
  a.SetHandler(C::FileExit, [this] { close(); });
  a.SetHandler(C::EditFull, [this] { ShowFullScreenView(); });
  a.SetHandler(C::EditZoomIn, [this] { ZoomIn(); });
  a.SetHandler(C::EditZoomOut, [this] { ZoomOut(); });
  a.SetHandler(C::ViewScale, [] {});  // the button only opens the scale list
  a.SetHandler(C::WindowCascade, [this] { CascadeDocuments(); });
  a.SetHandler(C::WindowTileH, [this] { TileDocuments(TileDirection::Horizontal); });
  a.SetHandler(C::WindowTileV, [this] { TileDocuments(TileDirection::Vertical); });
  a.SetHandler(C::WindowMinimizeAll, [this] { MinimizeAllDocuments(); });
  a.SetHandler(C::HelpWeb, [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(kWebsiteAddress.data()))); });
  a.SetHandler(C::HelpAbout, [this] {
    if (registry_) registry_->Run(Command::About);
  });
  a.SetHandler(C::PreviewPopup, [this] {
    popApplication_->popup(btnApplication_->mapToGlobal(QPoint(0, btnApplication_->height())));
  });
}

void TfrmMDIEditor::RunControllerCommand(const ToolCommand& tool) {
  if (!registry_ || !registry_->IsWired(tool.command)) return;
  if (tool.fromEditor && runCaptureFromEditor_)
    runCaptureFromEditor_(tool.command);
  else
    registry_->Run(tool.command);
}

void TfrmMDIEditor::UpdateCommandStates(bool noDocument) {
  TfrmImage* doc = noDocument ? nullptr : ActiveDocument();
  EditorSituation s;
  s.document = doc != nullptr;
  if (doc) {
    s.floatingSelection = doc->imageDocument().floatingSelection() != nullptr;
    s.floatingBitmapSelection = doc->selectionBitmap() != nullptr;
    s.undoAvailable = doc->imageDocument().CanUndo();
    s.redoAvailable = doc->imageDocument().CanRedo();
  }
  s.textFieldFocused = FocusInTextField();
  s.classicMenu = classicMenu_;
  actions_->ApplyStates(s);
  // About is the controller's; it is available once its dialog exists.
  actions_->action(C::HelpAbout)->setEnabled(registry_ && registry_->IsWired(Command::About));

  // The ribbon's drop-down buttons follow one command each.
  tbnResize_->setEnabled(actions_->action(C::EffectResizeImage)->isEnabled());
  tbnRotate_->setEnabled(actions_->action(C::EffectRotate90)->isEnabled());
  tbnEffects_->setEnabled(actions_->action(C::EffectInvert)->isEnabled());
  mnuRotate_->setEnabled(actions_->action(C::EffectRotate90)->isEnabled());
  mnuFlip_->setEnabled(actions_->action(C::EffectFlipVert)->isEnabled());
  for (auto& [action, tool] : toolActions_) action->setEnabled(registry_ && registry_->IsWired(tool->command));

  if (doc) {
    const double scale = doc->viewScale();
    actions_->action(C::ViewScale)->setText(QString::fromStdString(ScaleCaption(scale)));
    std::optional<size_t> entry = ScaleEntryFor(scale);
    for (size_t i = 0; i < scaleEntries_.size(); ++i) scaleEntries_[i]->setChecked(entry && *entry == i);
  }
}

void TfrmMDIEditor::UpdateImageStatus() {
  TfrmImage* doc = ActiveDocument();
  if (!doc) return;
  SetStatusPanel(2, QString::fromStdString(ImageStatusText(doc->image().width(), doc->image().height(), doc->viewScale())));
}

// ---------------------------------------------------------------------------------- documents

TfrmImage* TfrmMDIEditor::NewDocumentFromBitmap(Bitmap32 image, const std::string& path) {
  const bool first = tabList_->count() == 0;
  SetCurrentTool(EditorTool::Move);
  DocumentState state = DocumentState::Create(
      State().documentCounter, path, ui::Translate("Message", "MSG_DEFAULT_IMAGENAME", "Image").toStdString());
  auto* doc = new TfrmImage(std::move(state), std::move(image), [this](TfrmImage* d) { return DocumentCloseQuery(d); },
                            *documentContext_);
  // No system menu: a maximized document's controls then sit at the right of the top row and
  // leave the application button in place.
  QMdiSubWindow* sub = mdiArea_->addSubWindow(
      doc, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(DocumentIcon(!doc->document().modified()));
  sub->resize(kDocumentWidth, kDocumentHeight);

  connect(doc, &TfrmImage::documentChanged, this, [this, doc] { DocumentChanged(doc); });
  connect(doc, &TfrmImage::statusTextChanged, this, [this, doc](int panel, const QString& text) {
    if (doc == ActiveDocument()) SetStatusPanel(panel, text);
  });
  // Ctrl with the wheel presses Zoom In or Zoom Out.
  connect(doc->view(), &LayeredImageView::zoomStep, this,
          [this](int steps) { actions_->action(steps > 0 ? C::EditZoomIn : C::EditZoomOut)->trigger(); });
  connect(doc->view(), &QWidget::customContextMenuRequested, this, &TfrmMDIEditor::ShowImageMenu);
  doc->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The document's window closes through its close query; its tab goes at once.
  connect(sub, &QObject::destroyed, this, [this, sub] { DocumentClosed(sub); });
  connect(doc, &TfrmImage::closed, this, [this, sub] { DocumentClosed(sub); });

  {
    QSignalBlocker block(tabList_);
    const int index = tabList_->addTab(DocumentIcon(!doc->document().modified()),
                                       QString::fromStdString(doc->document().tabCaption()));
    tabList_->setTabData(index, QVariant::fromValue(reinterpret_cast<quintptr>(sub)));
    tabList_->setTabToolTip(index, QString::fromStdString(doc->document().fileName()));
  }
  pnlTabs_->show();
  if (first)
    sub->showMaximized();
  else
    sub->show();
  ActivateTab(tabList_->count() - 1);
  ChooseScaleEntry(kScaleEntry100);
  return doc;
}

void TfrmMDIEditor::OpenImageFile(const std::string& path) {
  if (!isActiveWindow() && showEditor_) showEditor_();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  Bitmap32 image;
  try {
    image = services_->ReadImageFile(path);
  } catch (const std::exception& e) {
    services_->ShowError(ui::ErrorText(e));
    return;
  }
  NewDocumentFromBitmap(std::move(image), path);
}

void TfrmMDIEditor::OpenImageFiles() {
  const QStringList files = services_->ChooseImagesToOpen(this);
  for (const QString& f : files) OpenImageFile(f.toStdString());
}

void TfrmMDIEditor::OpenFromClipboard() {
  Bitmap32 image = services_->ClipboardImage();
  if (image.empty()) {
    services_->ShowError(ui::Translate("Message", "MSG_INVALID_CLIPBOARD",
                                       "Error getting the Clipboard Data! (Invalid Clipboard format)"));
    return;
  }
  NewDocumentFromBitmap(std::move(image), "");
}

void TfrmMDIEditor::OpenDroppedNames(const QStringList& names) {
  // A text dialog still open is finished by the text tool before this runs.
  for (const QString& name : names)
    if (IsOpenableImageName(name.toStdString())) OpenImageFile(name.toStdString());
}

TfrmImage* TfrmMDIEditor::ActiveDocument() const {
  QMdiSubWindow* sub = SubWindowOfTab(tabList_->currentIndex());
  return sub ? qobject_cast<TfrmImage*>(sub->widget()) : nullptr;
}

std::vector<TfrmImage*> TfrmMDIEditor::Documents() const {
  std::vector<TfrmImage*> docs;
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i))
      if (auto* doc = qobject_cast<TfrmImage*>(sub->widget())) docs.push_back(doc);
  return docs;
}

void TfrmMDIEditor::SetModified(bool modified) {
  if (TfrmImage* doc = ActiveDocument()) doc->SetModified(modified);
}

void TfrmMDIEditor::DocumentChanged(TfrmImage* doc) {
  for (int i = 0; i < tabList_->count(); ++i) {
    QMdiSubWindow* sub = SubWindowOfTab(i);
    if (!sub || sub->widget() != doc) continue;
    const bool saved = !doc->document().modified();
    tabList_->setTabText(i, QString::fromStdString(doc->document().tabCaption()));
    tabList_->setTabIcon(i, DocumentIcon(saved));
    tabList_->setTabToolTip(i, QString::fromStdString(doc->document().fileName()));
    sub->setWindowIcon(DocumentIcon(saved));
    sub->setWindowTitle(QString::fromStdString(doc->document().caption()));
  }
}

bool TfrmMDIEditor::SaveDocument(TfrmImage* doc, bool askForName) {
  if (!doc || !services_->CanSaveImages()) return false;
  // An open text dialog is finished by the text tool before this runs. A document from a file
  // of a type we cannot write (an icon, a metafile) is saved under a new name, as one that
  // never had a file.
  doc->CommitSelection();
  const std::string& file = doc->document().fileName();
  const bool writable = WritableFormatOfPath(file).has_value();
  const std::string written = WriteImage(doc->image(), askForName || !writable ? std::string() : file);
  if (written.empty()) return false;
  doc->MarkSavedAs(written);
  return true;
}

std::string TfrmMDIEditor::WriteImage(const Bitmap32& image, const std::string& path) {
  try {
    return services_->SaveImageAs(image, path);
  } catch (const std::exception& e) {
    services_->ShowError(ui::ErrorText(e));
    return {};
  }
}

bool TfrmMDIEditor::SaveSelectionAs(TfrmImage* doc, const Bitmap32& selection) {
  if (!doc || !services_->CanSaveImages()) return false;
  const std::string written = WriteImage(selection, std::string());
  if (written.empty()) return false;
  doc->MarkSelectionSavedAs(written);
  return true;
}

bool TfrmMDIEditor::DocumentCloseQuery(TfrmImage* doc) {
  if (!AsksBeforeClosing(State().skipSavePrompts, doc->document().modified(), ReadSettingBool(key::CloseWithoutAsk)))
    return true;
  // Show which document is meant.
  for (int i = 0; i < tabList_->count(); ++i)
    if (SubWindowOfTab(i) && SubWindowOfTab(i)->widget() == doc) ActivateTab(i);
  const std::string text = SaveChangesQuestion(
      ui::Translate("Message", "MSG_EXITSAVEIMAGE_1", "Do you want to save changes to [").toStdString(),
      doc->document().caption(), ui::Translate("Message", "MSG_EXITSAVEIMAGE_2", "]?").toStdString());
  const SaveAnswer answer = services_->AskSaveChanges(this, QString::fromStdString(text));
  const bool saved = answer == SaveAnswer::Yes && SaveDocument(doc, false);
  return ClosesAfterAnswer(answer, saved);
}

void TfrmMDIEditor::Undo() {
  // Typing in a text field is undone there; the documents keep their own history.
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return line->undo();
  if (auto* text = qobject_cast<QTextEdit*>(focus)) return text->undo();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return plain->undo();
  if (TfrmImage* doc = ActiveDocument()) doc->Undo();
  UpdateImageStatus();
}

void TfrmMDIEditor::Redo() {
  if (TfrmImage* doc = ActiveDocument()) doc->Redo();
  UpdateImageStatus();
}

bool TfrmMDIEditor::CloseActiveDocument() {
  QMdiSubWindow* sub = SubWindowOfTab(tabList_->currentIndex());
  return sub && sub->close();
}

void TfrmMDIEditor::DocumentClosed(QMdiSubWindow* sub) {
  const int index = TabOf(sub);
  if (index < 0) return;
  tabList_->removeTab(index);
  if (tabList_->count() > 0) return;
  pnlTabs_->hide();
  SetStatusPanel(1, {});
  SetStatusPanel(2, {});
  UpdateCommandStates(true);
  emit activeDocumentChanged();
}

void TfrmMDIEditor::CloseAllImages() {
  if (tabList_->count() == 0) return;
  const QString text = QString::fromStdString(CloseAllQuestion(
      ui::Translate("Message", "MSG_CLOSEALLIMAGE", "Do you want to close all unsaved images?").toStdString()));
  if (!services_->ConfirmCloseAll(this, text)) return;
  CloseAllDocumentsWithoutPrompt();
}

bool TfrmMDIEditor::HasUnsavedDocuments() const {
  for (TfrmImage* doc : Documents())
    if (doc->document().modified()) return true;
  return false;
}

void TfrmMDIEditor::CloseAllDocumentsWithoutPrompt() {
  const bool was = State().skipSavePrompts;
  State().skipSavePrompts = true;
  for (int i = tabList_->count() - 1; i >= 0; --i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i)) sub->close();
  State().skipSavePrompts = was;
}

// ---------------------------------------------------------------------------------- tabs

int TfrmMDIEditor::TabOf(const QMdiSubWindow* sub) const {
  const auto tag = reinterpret_cast<quintptr>(sub);
  for (int i = 0; i < tabList_->count(); ++i)
    if (tabList_->tabData(i).value<quintptr>() == tag) return i;
  return -1;
}

QMdiSubWindow* TfrmMDIEditor::SubWindowOfTab(int index) const {
  if (index < 0 || index >= tabList_->count()) return nullptr;
  const auto tag = tabList_->tabData(index).value<quintptr>();
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (reinterpret_cast<quintptr>(sub) == tag) return sub;
  return nullptr;
}

void TfrmMDIEditor::ActivateTab(int index) {
  if (tabList_->currentIndex() != index) {
    tabList_->setCurrentIndex(index);  // TabChanged does the rest
    return;
  }
  TabChanged(index);
}

void TfrmMDIEditor::TabChanged(int index) {
  if (syncingTabs_) return;
  QMdiSubWindow* sub = SubWindowOfTab(index);
  if (!sub) return;
  syncingTabs_ = true;
  if (sub->isMinimized()) sub->showNormal();
  mdiArea_->setActiveSubWindow(sub);
  if (sub->widget()) sub->widget()->setFocus();
  syncingTabs_ = false;
  UpdateImageStatus();
  UpdateCommandStates();
  emit activeDocumentChanged();
}

void TfrmMDIEditor::SubWindowActivated(QMdiSubWindow* sub) {
  // A null window only means the editor itself lost the focus.
  if (!sub || syncingTabs_) return;
  const int index = TabOf(sub);
  if (index < 0 || index == tabList_->currentIndex()) return;
  syncingTabs_ = true;
  tabList_->setCurrentIndex(index);
  syncingTabs_ = false;
  UpdateImageStatus();
  UpdateCommandStates();
  emit activeDocumentChanged();
}

void TfrmMDIEditor::ShowPageList() {
  QMenu menu(this);
  menuStyle_->Apply(&menu);
  for (int i = 0; i < tabList_->count(); ++i) {
    QAction* a = menu.addAction(tabList_->tabIcon(i), tabList_->tabText(i));
    a->setCheckable(true);
    a->setChecked(i == tabList_->currentIndex());
    connect(a, &QAction::triggered, this, [this, i] {
      if (QMdiSubWindow* sub = SubWindowOfTab(i)) sub->showNormal();
      ActivateTab(i);
    });
  }
  menu.exec(btnPageList_->mapToGlobal(QPoint(0, btnPageList_->height())));
}

void TfrmMDIEditor::ShowTabMenu(const QPoint& at) {
  const int index = tabList_->tabAt(at);
  if (index >= 0) ActivateTab(index);
  UpdateCommandStates();
  popSaveClipboard_->setEnabled(actions_->action(C::EditCopy)->isEnabled());
  popFileSave_->setEnabled(actions_->action(C::FileSave)->isEnabled());
  popFileClose_->setEnabled(actions_->action(C::FileCloseImage)->isEnabled());
  popTab_->popup(tabList_->mapToGlobal(at));
}

void TfrmMDIEditor::ShowImageMenu(const QPoint& at) {
  auto* view = qobject_cast<QWidget*>(sender());
  UpdateCommandStates();
  popImage_->popup(view ? view->mapToGlobal(at) : QCursor::pos());
}

void TfrmMDIEditor::CopyWholeImage() {
  TfrmImage* doc = ActiveDocument();
  if (!doc) return;
  doc->CommitSelection();
  CopyImageToClipboard(doc->image());
}

// ---------------------------------------------------------------------------------- zoom, windows

std::optional<size_t> TfrmMDIEditor::CheckedScaleEntry() const {
  for (size_t i = 0; i < scaleEntries_.size(); ++i)
    if (scaleEntries_[i]->isChecked()) return i;
  return std::nullopt;
}

void TfrmMDIEditor::ChooseScaleEntry(size_t entry) {
  TfrmImage* doc = ActiveDocument();
  if (!doc || entry >= scaleEntries_.size()) return;
  doc->SetViewScale(EntryScale(entry));
  for (size_t i = 0; i < scaleEntries_.size(); ++i) scaleEntries_[i]->setChecked(i == entry);
  actions_->action(C::ViewScale)->setText(scaleEntries_[entry]->text());
  UpdateImageStatus();
}

void TfrmMDIEditor::ZoomIn() {
  if (std::optional<size_t> next = ZoomInEntry(CheckedScaleEntry())) ChooseScaleEntry(*next);
}

void TfrmMDIEditor::ZoomOut() {
  if (std::optional<size_t> next = ZoomOutEntry(CheckedScaleEntry())) ChooseScaleEntry(*next);
}

void TfrmMDIEditor::CascadeDocuments() { mdiArea_->cascadeSubWindows(); }

void TfrmMDIEditor::TileDocuments(TileDirection direction) {
  std::vector<QMdiSubWindow*> windows;
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i); sub && !sub->isMinimized()) windows.push_back(sub);
  const QSize client = size();
  Rect area = TileArea(client.width(), client.height(), statusBar()->height(),
                       menuClassic_->height() + ribbon_->height());
  const QSize viewport = mdiArea_->viewport()->size();
  area = Intersect(area, Rect::FromSize(0, 0, viewport.width(), viewport.height()));
  const std::vector<Rect> rects = TileRects(static_cast<int>(windows.size()), area, direction);
  for (size_t i = 0; i < windows.size(); ++i) {
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height());
  }
}

void TfrmMDIEditor::MinimizeAllDocuments() {
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i)) sub->showMinimized();
}

void TfrmMDIEditor::ShowFullScreenView() {
  TfrmImage* doc = ActiveDocument();
  if (!doc) return;
  const Bitmap32* selection = doc->selectionBitmap();
  TfrmViewBitmap::ShowModal(selection ? *selection : doc->image(), this);
}

// ---------------------------------------------------------------------------------- window

void TfrmMDIEditor::ApplyTexts() {
  ui::ApplySystemFont(this);
  setWindowTitle(ui::Translate("Dialogs", "DLG_SNAPZEL_EDITOR_TITLE", "Snapzel Image Editor"));
  actions_->ApplyTexts();
  ribbonPager_->setTabText(0, ui::Translate("SnapzelEditor", "TAB_HOME", "Home"));
  groupCaptions_[static_cast<size_t>(RibbonGroup::Image)]->setText(ui::Translate("SnapzelEditor", "TBR_IMAGE", "Image"));
  groupCaptions_[static_cast<size_t>(RibbonGroup::Tools)]->setText(ui::Translate("SnapzelEditor", "TBR_TOOLS", "Tools"));
  groupCaptions_[static_cast<size_t>(RibbonGroup::Clipboard)]->setText(ui::Translate("SnapzelEditor", "TBR_CLIPBOARD", "Clipboard"));
  groupCaptions_[static_cast<size_t>(RibbonGroup::Color)]->setText(ui::Translate("SnapzelEditor", "TBR_COLOR", "Color"));
  groupCaptions_[static_cast<size_t>(RibbonGroup::View)]->setText(ui::Translate("SnapzelEditor", "TBR_VIEW", "View"));
  tbnResize_->setText(ui::Translate("SnapzelEditor", "TBN_IMAGE_RESIZE", "Resize"));
  tbnRotate_->setText(ui::Translate("SnapzelEditor", "TBN_IMAGE_ROTATE", "Rotate"));
  tbnEffects_->setText(ui::Translate("SnapzelEditor", "TBN_IMAGE_EFFECTS", "Effects"));
  btnApplication_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_APPLICATION_MENU", "Snapzel menu (Alt+F)"));
  btnPageList_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_PAGE_LIST", "List of open images"));
  tbnMove_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_TOOL_MOVE", "Move"));
  tbnSelectRect_->setToolTip(ui::Translate("SnapzelEditor Tip", "TIP_TOOL_SELECT", "Select"));

  mnuFile_->setTitle(ui::Translate("SnapzelEditor", "MNU_FILE", "&File"));
  mnuEdit_->setTitle(ui::Translate("SnapzelEditor", "MNU_EDIT", "&Edit"));
  mnuEffects_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT", "Effe&cts"));
  mnuRotate_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT_ROTATE", "&Rotate"));
  mnuFlip_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT_FLIP", "F&lip"));
  mnuTools_->setTitle(ui::Translate("SnapzelEditor", "MNU_TOOLS", "&Tools"));
  mnuWindow_->setTitle(ui::Translate("SnapzelEditor", "MNU_WINDOW", "&Window"));
  mnuHelp_->setTitle(ui::Translate("SnapzelEditor", "MNU_HELP", "&Help"));
  for (auto& [action, tool] : toolActions_) {
    action->setText(ToolCaption(tool->command));
    action->setToolTip(ToolTip(tool->command));
  }

  popSaveClipboard_->setText(actions_->action(C::EditCopy)->text());
  popSaveClipboard_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  popFileSave_->setText(actions_->action(C::FileSave)->text());
  popFileSave_->setToolTip(actions_->action(C::FileSave)->toolTip());
  popFileSave_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  popFileClose_->setText(actions_->action(C::FileCloseImage)->text());
  // The popup's shortcuts are shown as hints only; the commands own the keys.
  for (QAction* a : {popSaveClipboard_, popFileSave_, popFileClose_}) a->setShortcutContext(Qt::WidgetShortcut);
}

void TfrmMDIEditor::ApplyEditorMode() {
  const bool classic = ReadSettingBool(key::ClassicEditor);
  SetClassicMenusVisible(classic);
  tbnQuickUndo_->setVisible(!classic);
  tbnQuickRedo_->setVisible(!classic);
  UpdateCommandStates();
}

void TfrmMDIEditor::SetClassicMenusVisible(bool visible) {
  classicMenu_ = visible;
  // Hidden menus leave the bar altogether, so their mnemonics (Alt+F) do not compete with the
  // application menu's shortcut.
  for (QMenu* m : {mnuFile_, mnuEdit_, mnuEffects_, mnuTools_, mnuWindow_, mnuHelp_}) {
    menuClassic_->removeAction(m->menuAction());
    if (visible) menuClassic_->addAction(m->menuAction());
  }
}

void TfrmMDIEditor::closeEvent(QCloseEvent* event) {
  if (State().shutdownPending) {
    event->accept();
    return;
  }
  // Back to the tray: the documents stay open, to be seen again with ShowEditor.
  event->ignore();
  hide();
  emit hiddenToTray();
}

void TfrmMDIEditor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
  auto* change = static_cast<QWindowStateChangeEvent*>(event);
  bool nowMaximized = windowState() & Qt::WindowMaximized;
  if (nowMaximized && !(change->oldState() & Qt::WindowMaximized)) {
    QRect n = normalGeometry();
    ui::RunGuarded([&] { SavePlacementBeforeMaximize(Rect::FromSize(n.x(), n.y(), n.width(), n.height())); });
  }
}

void TfrmMDIEditor::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyEditorMode();
}

void TfrmMDIEditor::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  UpdateStatusPanelWidths();
}

// ---------------------------------------------------------------------------------- drops

bool TfrmMDIEditor::AcceptsDrop(const QMimeData* data) const {
  if (!data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    // A web address is taken like a file name; it names no file, so it opens nothing.
    if (!url.isLocalFile()) return true;
    if (IsOpenableImageName(url.toLocalFile().toStdString())) return true;
  }
  return false;
}

void TfrmMDIEditor::dragEnterEvent(QDragEnterEvent* event) {
  if (!AcceptsDrop(event->mimeData())) return;
  if (event->possibleActions() & (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)) event->acceptProposedAction();
}

void TfrmMDIEditor::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void TfrmMDIEditor::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event->mimeData())) return;
  event->acceptProposedAction();
  QStringList names;
  for (const QUrl& url : event->mimeData()->urls()) names << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  // Opening shows message boxes; let the drag source finish first.
  QTimer::singleShot(0, this, [this, names] { ui::RunGuarded([&] { OpenDroppedNames(names); }); });
}

}  // namespace snapzel

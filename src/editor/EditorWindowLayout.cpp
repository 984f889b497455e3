// The editor frame's widgets: the menus, the ribbon, the tab strip and the status bar, built
// once when the window is created, and their texts, applied again after a language change.

#include "editor/EditorWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/CaptureChoiceMenus.h"
#include "editor/EditorActions.h"
#include "editor/ToolControls.h"
#include "editor/model/ZoomScale.h"
#include "ui/Commands.h"
#include "ui/Cursors.h"
#include "ui/MessageBoxes.h"
#include "ui/SystemFont.h"
#include "ui/UiText.h"

namespace snapzel {

using C = EditorCommand;

namespace {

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

std::span<const EditorWindow::ToolCommand> ToolCommands() {
  static const EditorWindow::ToolCommand kTools[] = {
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
  return kTools;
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

}  // namespace

// ---------------------------------------------------------------------------------- building

QToolButton* EditorWindow::MakeCommandButton(EditorCommand c, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setDefaultAction(actions_->action(c));
  b->setAutoRaise(true);
  b->setToolButtonStyle(actions_->action(c)->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
  b->setIconSize(QSize(16, 16));
  return b;
}

QFrame* EditorWindow::MakeRibbonGroup(RibbonGroup group) {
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

QHBoxLayout* EditorWindow::RibbonGroupContent(RibbonGroup group) const {
  auto* v = static_cast<QVBoxLayout*>(groups_.at(static_cast<size_t>(group))->layout());
  return static_cast<QHBoxLayout*>(v->itemAt(0)->layout());
}

void EditorWindow::ShowRibbonGroup(RibbonGroup group, bool visible) {
  groups_.at(static_cast<size_t>(group))->setVisible(visible);
}

void EditorWindow::AddCommandGroups(QMenu* menu, std::initializer_list<std::initializer_list<EditorCommand>> groups) {
  for (const auto& group : groups) {
    if (!menu->actions().isEmpty()) menu->addSeparator();
    for (C c : group) menu->addAction(actions_->action(c));
  }
}

void EditorWindow::BuildMenus() {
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
  const std::span<const ToolCommand> tools = ToolCommands();
  for (size_t i = 0; i < tools.size(); ++i) {
    if (i == 7) mnuTools_->addSeparator();  // the captures, then the screen tools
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

void EditorWindow::BuildRibbon() {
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
  // The quick buttons show their icons alone when the theme or the program has them.
  for (QToolButton* b : {tbnQuickUndo_, tbnQuickRedo_})
    if (!b->icon().isNull()) b->setToolButtonStyle(Qt::ToolButtonIconOnly);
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
  // A window narrower than the groups scrolls them rather than growing past the screen.
  auto* homeScroll = new QScrollArea;
  homeScroll->setObjectName("ribbonHome");
  homeScroll->setFrameShape(QFrame::NoFrame);
  homeScroll->setWidgetResizable(false);  // the groups keep their natural widths
  homeScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  homeScroll->setWidget(home);
  ribbonPager_->addTab(homeScroll, QString());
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

  toolControls_ = std::make_unique<ToolControls>(*this, RibbonGroupContent(RibbonGroup::Tools),
                                                 RibbonGroupContent(RibbonGroup::Color));
  SetCurrentTool(EditorTool::Move);
}

void EditorWindow::BuildTabStrip() {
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
  connect(tabList_, &QTabBar::currentChanged, this, &EditorWindow::TabChanged);
  // The close button closes its document through the close query; the strip never removes
  // a page by itself.
  connect(tabList_, &QTabBar::tabCloseRequested, this, [this](int index) {
    ActivateTab(index);
    ui::RunGuarded([this] { CloseActiveDocument(); });
  });
  connect(tabList_, &QWidget::customContextMenuRequested, this, &EditorWindow::ShowTabMenu);
  h->addWidget(tabList_, 1);
  btnPageList_ = new QToolButton(pnlTabs_);
  btnPageList_->setObjectName("btnPageList");
  btnPageList_->setArrowType(Qt::DownArrow);
  btnPageList_->setAutoRaise(true);
  connect(btnPageList_, &QToolButton::clicked, this, &EditorWindow::ShowPageList);
  h->addWidget(btnPageList_);
}

void EditorWindow::BuildStatusBar() {
  auto* bar = new QStatusBar(this);
  bar->setObjectName("stbMDIEditor");
  bar->setSizeGripEnabled(true);
  // Panel 0 takes the bar's width less 260 (panels 1 and 2 and their frames). The panels follow
  // the window and never size it: their texts are cut, not given room.
  static constexpr std::array<int, 3> kFixedWidths{0, 90, 170};
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(bar);
    statusPanels_[i]->setObjectName(QString("pnlStatus%1").arg(i));
    statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
    statusPanels_[i]->setFrameShadow(QFrame::Sunken);
    // An explicit minimum keeps the text from sizing panel 0; 1 because 0 means "none set".
    statusPanels_[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    statusPanels_[i]->setMinimumWidth(1);
    if (kFixedWidths[i] > 0) statusPanels_[i]->setFixedWidth(kFixedWidths[i]);
    bar->addWidget(statusPanels_[i], i == 0 ? 1 : 0);
  }
  setStatusBar(bar);
}

// ---------------------------------------------------------------------------------- texts and mode

void EditorWindow::ApplyTexts() {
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
  toolControls_->ApplyTexts();

  mnuFile_->setTitle(ui::Translate("SnapzelEditor", "MNU_FILE", "&File"));
  mnuEdit_->setTitle(ui::Translate("SnapzelEditor", "MNU_EDIT", "&Edit"));
  mnuEffects_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT", "Effe&cts"));
  mnuRotate_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT_ROTATE", "&Rotate"));
  mnuFlip_->setTitle(ui::Translate("SnapzelEditor", "MNU_EFFECT_FLIP", "F&lip"));
  mnuTools_->setTitle(ui::Translate("SnapzelEditor", "MNU_TOOLS", "&Tools"));
  if (captureChoices_) captureChoices_->ApplyTexts();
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

void EditorWindow::SetCaptureChoices(OutputChoices& outputs, QActionGroup* colorNotations) {
  if (captureChoices_) return;
  // Before the separator above Options.
  const QList<QAction*> items = mnuTools_->actions();
  QAction* before = items.size() >= 2 ? items[items.size() - 2] : nullptr;
  captureChoices_ = new CaptureChoiceMenus(mnuTools_, before, outputs, colorNotations);
}

void EditorWindow::ApplyEditorMode() {
  // The ribbon is as high as its groups once they are polished with the window.
  if (auto* home = findChild<QScrollArea*>("ribbonHome")) {
    home->widget()->ensurePolished();
    home->widget()->resize(home->widget()->sizeHint());
    home->setFixedHeight(home->widget()->sizeHint().height() + home->horizontalScrollBar()->sizeHint().height());
  }
  const bool classic = ReadSettingBool(key::ClassicEditor);
  SetClassicMenusVisible(classic);
  tbnQuickUndo_->setVisible(!classic);
  tbnQuickRedo_->setVisible(!classic);
  // The classic menus take the ribbon's place.
  ribbon_->setVisible(!classic);
  // The corner widget shrank or grew with the quick buttons: the menus start right after it.
  if (QWidget* corner = menuClassic_->cornerWidget(Qt::TopLeftCorner)) {
    corner->adjustSize();
    menuClassic_->setCornerWidget(corner, Qt::TopLeftCorner);
  }
  UpdateCommandStates();
}

void EditorWindow::SetClassicMenusVisible(bool visible) {
  classicMenu_ = visible;
  // Hidden menus leave the bar altogether, so their mnemonics (Alt+F) do not compete with the
  // application menu's shortcut.
  for (QMenu* m : {mnuFile_, mnuEdit_, mnuEffects_, mnuTools_, mnuWindow_, mnuHelp_}) {
    menuClassic_->removeAction(m->menuAction());
    if (visible) menuClassic_->addAction(m->menuAction());
  }
}

}  // namespace snapzel

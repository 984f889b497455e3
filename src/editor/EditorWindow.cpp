#include "editor/EditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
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
#include <QTextEdit>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "core/EditorPlacement.h"
#include "core/EditorToolState.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "core/WebAddress.h"
#include "editor/ClipboardCommands.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorBackground.h"
#include "editor/EditorServices.h"
#include "editor/EffectCommands.h"
#include "editor/FullScreenViewer.h"
#include "editor/LayeredImageView.h"
#include "editor/TextDialog.h"
#include "editor/ToolControls.h"
#include "editor/model/CloseQuery.h"
#include "editor/model/DocumentState.h"
#include "editor/model/ImageFileNames.h"
#include "output/PrintDialog.h"
#include "editor/model/StatusText.h"
#include "editor/model/TextStyle.h"
#include "editor/model/ZoomScale.h"
#include "imaging/codecs/ImageFormat.h"
#include "output/ClipboardImage.h"
#include "ui/BitmapImage.h"
#include "ui/BitmapPainter.h"
#include "ui/Commands.h"
#include "ui/MenuStyle.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {

using C = EditorCommand;

class EditorWindow::DocumentContext : public EditorContext {
 public:
  explicit DocumentContext(EditorWindow& editor) : editor_(editor) {}
  EditorTool CurrentTool() const override { return editor_.CurrentTool(); }
  void ChooseTool(EditorTool tool) override { editor_.SelectTool(tool); }
  Pixel SecondaryColour() const override { return editor_.SecondaryColour(); }
  void UpdateCommandStates() override { editor_.UpdateCommandStates(); }
  void Beep() override { QApplication::beep(); }
  ToolSettings CurrentToolSettings() const override { return editor_.toolControls().settings(); }
  std::unique_ptr<ShapePainter> MakePainter(Bitmap32& target) const override { return ui::MakeBitmapPainter(target); }
  void ResetOpacity() override { editor_.toolControls().ResetOpacity(); }
  void FinishTextInsertion() override { editor_.FinishTextInsertion(); }

 private:
  EditorWindow& editor_;
};

namespace {

constexpr int kDocumentWidth = 580;
constexpr int kDocumentHeight = 380;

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

bool FocusInTextField() {
  QWidget* w = QApplication::focusWidget();
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent),
      services_(MakeDesktopEditorServices()),
      documentContext_(std::make_unique<DocumentContext>(*this)) {
  setObjectName("TfrmMDIEditor");
  setAttribute(Qt::WA_QuitOnClose, false);
  setAcceptDrops(true);

  actions_ = new EditorActions(this);
  actions_->SetBeforeCommand([this](EditorCommand c) {
    if (textDialog_ && FinishesTextFirst(c, FocusInTextField())) FinishTextInsertion();
    UpdateCommandStates();
  });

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
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &EditorWindow::SubWindowActivated);
  // The ribbon and the tab strip are cut at the right edge of a narrow window rather than
  // keeping the window wide: only the user and the stored placement decide its size.
  ribbon_->setSizePolicy(QSizePolicy::Ignored, ribbon_->sizePolicy().verticalPolicy());
  pnlTabs_->setSizePolicy(QSizePolicy::Ignored, pnlTabs_->sizePolicy().verticalPolicy());
  layout->addWidget(ribbon_);
  layout->addWidget(pnlTabs_);
  layout->addWidget(mdiArea_, 1);
  setCentralWidget(central);
  BuildStatusBar();

  menuStyle_ = new MenuStyle;
  menuStyle_->setParent(this);
  for (QMenu* m : {popApplication_, popResize_, popRotate_, popEffects_, popPaste_, popScale_, popImage_, popTab_,
                   mnuFile_, mnuEdit_, mnuEffects_, mnuTools_, mnuWindow_, mnuHelp_})
    menuStyle_->Apply(m);

  WireCommands();
  ApplyTexts();
  pnlTabs_->hide();
  UpdateCommandStates(true);
}

EditorWindow::~EditorWindow() {
  // Documents go with the window, without their close query and without updating the tabs.
  tabList_->blockSignals(true);
  for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
    disconnect(sub, nullptr, this, nullptr);
    delete sub;
  }
}

void EditorWindow::SetServices(std::unique_ptr<EditorServices> services) {
  services_ = std::move(services);
  WireCommands();
  UpdateCommandStates();
}

void EditorWindow::SetShowEditor(std::function<void()> showEditor) { showEditor_ = std::move(showEditor); }

void EditorWindow::SetToolState(EditorToolState* state) {
  toolState_ = state;
  toolControls_->SetToolState(state);
}

void EditorWindow::SetSendTargets(std::function<std::string(const Bitmap32&)> saveToTempFolder,
                                  std::function<void(const std::string&)> sendToFtp,
                                  std::function<void(const std::string&)> sendToProgram) {
  saveToTempFolder_ = std::move(saveToTempFolder);
  actions_->SetHandler(EditorCommand::FileSendFTP, [this, send = std::move(sendToFtp)] { SendActiveDocument(send); });
  actions_->SetHandler(EditorCommand::FileSendExternal,
                       [this, send = std::move(sendToProgram)] { SendActiveDocument(send); });
  UpdateCommandStates();
}

void EditorWindow::SendActiveDocument(const std::function<void(const std::string&)>& send) {
  DocumentWindow* doc = ActiveDocument();
  if (!doc) return;
  doc->CommitSelection();
  const DocumentState& state = doc->document();
  std::string path;
  if (!state.modified() && !state.fileName().empty() && std::filesystem::is_regular_file(state.fileName())) {
    path = state.fileName();
  } else {
    try {
      path = saveToTempFolder_(doc->image());
    } catch (const std::exception& e) {
      services_->ShowError(ui::ErrorText(e));
      return;
    }
  }
  if (!path.empty()) send(path);
}

// ---------------------------------------------------------------------------------- tools

void EditorWindow::SelectTool(EditorTool tool) {
  // Another tool keeps the text: it is merged.
  if (tool != EditorTool::Text) FinishTextInsertion();
  if (tool != EditorTool::Select)
    if (DocumentWindow* doc = ActiveDocument()) doc->CommitSelection();
  SetCurrentTool(tool);
  UpdateCommandStates();
}

void EditorWindow::OpenTextDialog(DocumentWindow* doc) {
  Layer* box = doc ? doc->imageDocument().floatingSelection() : nullptr;
  if (!box || !box->textBox) return;
  // One dialog at most: one still open for another box is finished first.
  FinishTextInsertion();
  if (doc->imageDocument().floatingSelection() != box) return;
  if (!toolState_ && !ownToolState_) ownToolState_ = std::make_unique<EditorToolState>(LoadEditorToolState());
  EditorToolState* state = toolState_ ? toolState_ : ownToolState_.get();
  const QStringList families = TextFontFamilies();
  const TextStyle style = TextStyleOf(*state, static_cast<int>(families.size()),
                                      static_cast<int>(families.indexOf(QApplication::font().family())));
  auto* dialog = new TextDialog(*doc, *box, style, [state](const TextStyle& s) { StoreTextStyle(s, *state); }, this);
  textDialog_ = dialog;
  connect(dialog, &TextDialog::textFinished, this, [this, dialog] {
    if (textDialog_ == dialog) textDialog_ = nullptr;
    UpdateCommandStates();
  });
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  UpdateCommandStates();
}

TextDialog* EditorWindow::textDialog() const { return textDialog_; }

void EditorWindow::FinishTextInsertion() {
  if (TextDialog* dialog = textDialog_) {
    textDialog_ = nullptr;
    dialog->Finish();
  }
}

void EditorWindow::SetCurrentTool(EditorTool tool) {
  currentTool_ = tool;
  toolControls_->ShowTool(tool);
}

Pixel EditorWindow::SecondaryColour() const { return toolControls_->settings().secondary; }

void EditorWindow::SetCommandRegistry(CommandRegistry* registry, std::function<void(Command)> runCaptureFromEditor) {
  registry_ = registry;
  runCaptureFromEditor_ = std::move(runCaptureFromEditor);
  UpdateCommandStates();
}

void EditorWindow::ApplyEditorSettings() {
  const bool centred = ReadSettingBool(key::EditorCenterImage);
  const EditorBackground background = ReadEditorBackground();
  for (DocumentWindow* doc : Documents()) {
    doc->view()->SetCentred(centred);
    doc->view()->SetBackground(background);
  }
}

void EditorWindow::SetStatusPanel(int panel, const QString& text) { statusPanels_.at(panel)->setText(text); }

void EditorWindow::ShowStatusHint(const QString& text) {
  SetStatusPanel(0, text);
  statusPanels_[0]->setToolTip(text);
}

QString EditorWindow::StatusPanelText(int panel) const { return statusPanels_.at(panel)->text(); }

// ---------------------------------------------------------------------------------- commands

void EditorWindow::WireCommands() {
  EditorActions& a = *actions_;
  a.SetHandler(C::FileOpen, [this] { OpenImageFiles(); });
  a.SetHandler(C::FileOpenClipboard, [this] { OpenFromClipboard(); });
  if (services_ && services_->CanSaveImages()) {
    a.SetHandler(C::FileSave, [this] { SaveDocument(ActiveDocument(), false); });
    a.SetHandler(C::FileSaveAs, [this] { SaveDocument(ActiveDocument(), true); });
    a.SetHandler(C::FileSaveSelect, [this] {
      DocumentWindow* doc = ActiveDocument();
      if (const Bitmap32* selection = doc ? doc->selectionBitmap() : nullptr) SaveSelectionAs(doc, *selection);
    });
  } else {
    for (C c : {C::FileSave, C::FileSaveAs, C::FileSaveSelect}) a.SetHandler(c, {});
  }
  a.SetHandler(C::EditUndo, [this] { Undo(); });
  a.SetHandler(C::EditRedo, [this] { Redo(); });
  WireClipboardCommands(*this);
  a.SetHandler(C::FileCloseImage, [this] { CloseActiveDocument(); });
  a.SetHandler(C::FileCloseImage2, [this] { CloseActiveDocument(); });
  a.SetHandler(C::FileCloseAllImage, [this] { CloseAllImages(); });
  a.SetHandler(C::FileExit, [this] { close(); });
  a.SetHandler(C::FilePrint, [this] { PrintActiveDocument(); });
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
  a.SetHandler(C::FileOption, [this] {
    if (registry_) registry_->Run(Command::Options);
  });
  a.SetHandler(C::PreviewPopup, [this] {
    popApplication_->popup(btnApplication_->mapToGlobal(QPoint(0, btnApplication_->height())));
  });
  WireEffectCommands(*this);
}

void EditorWindow::RunControllerCommand(const ToolCommand& tool) {
  if (!registry_ || !registry_->IsWired(tool.command)) return;
  if (tool.fromEditor && runCaptureFromEditor_)
    runCaptureFromEditor_(tool.command);
  else
    registry_->Run(tool.command);
}

void EditorWindow::UpdateCommandStates(bool noDocument) {
  DocumentWindow* doc = noDocument ? nullptr : ActiveDocument();
  EditorSituation s;
  s.document = doc != nullptr;
  if (doc) {
    s.floatingSelection = doc->imageDocument().floatingSelection() != nullptr;
    s.floatingBitmapSelection = doc->selectionBitmap() != nullptr;
    s.undoAvailable = doc->imageDocument().CanUndo();
    s.redoAvailable = doc->imageDocument().CanRedo();
  }
  // A text dialog whose box went away (undone, deleted, its document closed) closes untouched.
  if (textDialog_ && !textDialog_->StillBound()) {
    TextDialog* dialog = textDialog_;
    textDialog_ = nullptr;
    dialog->Abandon();
  }
  s.textDialogOpen = textDialog_ != nullptr;
  s.textFieldFocused = FocusInTextField();
  s.classicMenu = classicMenu_;
  actions_->ApplyStates(s);
  // About and Options are the controller's; they are available once its dialog exists.
  actions_->action(C::HelpAbout)->setEnabled(registry_ && registry_->IsWired(Command::About));
  actions_->action(C::FileOption)->setEnabled(registry_ && registry_->IsWired(Command::Options));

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

void EditorWindow::UpdateImageStatus() {
  DocumentWindow* doc = ActiveDocument();
  if (!doc) return;
  SetStatusPanel(2, QString::fromStdString(ImageStatusText(doc->image().width(), doc->image().height(), doc->viewScale())));
}

// ---------------------------------------------------------------------------------- documents

DocumentWindow* EditorWindow::NewDocumentFromBitmap(Bitmap32 image, const std::string& path) {
  const bool first = tabList_->count() == 0;
  SetCurrentTool(EditorTool::Move);
  DocumentState state = DocumentState::Create(
      State().documentCounter, path, ui::Translate("Message", "MSG_DEFAULT_IMAGENAME", "Image").toStdString());
  auto* doc = new DocumentWindow(std::move(state), std::move(image), [this](DocumentWindow* d) { return DocumentCloseQuery(d); },
                            *documentContext_);
  // No system menu: a maximized document's controls then sit at the right of the top row and
  // leave the application button in place.
  QMdiSubWindow* sub = mdiArea_->addSubWindow(
      doc, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(DocumentIcon(!doc->document().modified()));
  sub->resize(kDocumentWidth, kDocumentHeight);

  connect(doc, &DocumentWindow::documentChanged, this, [this, doc] { DocumentChanged(doc); });
  connect(doc, &DocumentWindow::statusTextChanged, this, [this, doc](int panel, const QString& text) {
    if (doc == ActiveDocument()) SetStatusPanel(panel, text);
  });
  // Ctrl with the wheel presses Zoom In or Zoom Out.
  connect(doc->view(), &LayeredImageView::zoomStep, this,
          [this](int steps) { actions_->action(steps > 0 ? C::EditZoomIn : C::EditZoomOut)->trigger(); });
  connect(doc->view(), &QWidget::customContextMenuRequested, this, &EditorWindow::ShowImageMenu);
  doc->view()->setContextMenuPolicy(Qt::CustomContextMenu);
  // The document's window closes through its close query; its tab goes at once.
  connect(sub, &QObject::destroyed, this, [this, sub] { DocumentClosed(sub); });
  connect(doc, &DocumentWindow::closed, this, [this, sub] { DocumentClosed(sub); });
  connect(doc, &DocumentWindow::textBoxCreated, this, [this, doc] { OpenTextDialog(doc); });
  connect(doc, &DocumentWindow::textBoxChanged, this, [this, doc] {
    if (textDialog_ && textDialog_->document() == doc) textDialog_->Render();
  });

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

void EditorWindow::OpenImageFile(const std::string& path) {
  if (!isActiveWindow() && showEditor_) showEditor_();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  Bitmap32 image;
  try {
    image = services_->ReadImageFile(path);
  } catch (const std::exception& e) {
    // The message names the file: several may be opened at once.
    services_->ShowError(QString::fromStdString(path) + "\n\n" + ui::ErrorText(e));
    return;
  }
  NewDocumentFromBitmap(std::move(image), path);
}

void EditorWindow::OpenImageFiles() {
  const QStringList files = services_->ChooseImagesToOpen(this);
  for (const QString& f : files) OpenImageFile(f.toStdString());
}

void EditorWindow::OpenFromClipboard() {
  Bitmap32 image = services_->ClipboardImage();
  if (image.empty()) {
    services_->ShowNotice(ui::Translate("Message", "MSG_INVALID_CLIPBOARD",
                                       "Error getting the Clipboard Data! (Invalid Clipboard format)"));
    return;
  }
  NewDocumentFromBitmap(std::move(image), "");
}

void EditorWindow::OpenDroppedNames(const QStringList& names) {
  // A text dialog still open was finished by the drop.
  for (const QString& name : names)
    if (IsOpenableImageName(name.toStdString())) OpenImageFile(name.toStdString());
}

DocumentWindow* EditorWindow::ActiveDocument() const {
  QMdiSubWindow* sub = SubWindowOfTab(tabList_->currentIndex());
  return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

std::vector<DocumentWindow*> EditorWindow::Documents() const {
  std::vector<DocumentWindow*> docs;
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i))
      if (auto* doc = qobject_cast<DocumentWindow*>(sub->widget())) docs.push_back(doc);
  return docs;
}

void EditorWindow::SetModified(bool modified) {
  if (DocumentWindow* doc = ActiveDocument()) doc->SetModified(modified);
}

void EditorWindow::DocumentChanged(DocumentWindow* doc) {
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

bool EditorWindow::SaveDocument(DocumentWindow* doc, bool askForName) {
  if (!doc || !services_->CanSaveImages()) return false;
  // An open text dialog was finished before the command ran. A document from a file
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

std::string EditorWindow::WriteImage(const Bitmap32& image, const std::string& path) {
  try {
    return services_->SaveImageAs(image, path);
  } catch (const std::exception& e) {
    services_->ShowError(ui::ErrorText(e));
    return {};
  }
}

bool EditorWindow::SaveSelectionAs(DocumentWindow* doc, const Bitmap32& selection) {
  if (!doc || !services_->CanSaveImages()) return false;
  const std::string written = WriteImage(selection, std::string());
  if (written.empty()) return false;
  doc->MarkSelectionSavedAs(written);
  return true;
}

bool EditorWindow::DocumentCloseQuery(DocumentWindow* doc) {
  if (textDialog_ && textDialog_->document() == doc) FinishTextInsertion();
  if (!AsksBeforeClosing(State().skipSavePrompts, doc->document().modified(), ReadSettingBool(key::CloseWithoutAsk)))
    return true;
  // Show which document is meant.
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i); sub && sub->widget() == doc) ActivateTab(i);
  const std::string text = SaveChangesQuestion(
      ui::Translate("Message", "MSG_EXITSAVEIMAGE_1", "Do you want to save changes to [").toStdString(),
      doc->document().caption(), ui::Translate("Message", "MSG_EXITSAVEIMAGE_2", "]?").toStdString());
  const SaveAnswer answer = services_->AskSaveChanges(this, QString::fromStdString(text));
  const bool saved = answer == SaveAnswer::Yes && SaveDocument(doc, false);
  return ClosesAfterAnswer(answer, saved);
}

void EditorWindow::Undo() {
  // Typing in a text field is undone there; the documents keep their own history.
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return line->undo();
  if (auto* text = qobject_cast<QTextEdit*>(focus)) return text->undo();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return plain->undo();
  if (DocumentWindow* doc = ActiveDocument()) doc->Undo();
  UpdateImageStatus();
}

void EditorWindow::Redo() {
  if (DocumentWindow* doc = ActiveDocument()) doc->Redo();
  UpdateImageStatus();
}

bool EditorWindow::CloseActiveDocument() {
  QMdiSubWindow* sub = SubWindowOfTab(tabList_->currentIndex());
  return sub && sub->close();
}

void EditorWindow::DocumentClosed(QMdiSubWindow* sub) {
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

void EditorWindow::CloseAllImages() {
  if (tabList_->count() == 0) return;
  const QString text = QString::fromStdString(CloseAllQuestion(
      ui::Translate("Message", "MSG_CLOSEALLIMAGE", "Do you want to close all unsaved images?").toStdString()));
  if (!services_->ConfirmCloseAll(this, text)) return;
  CloseAllDocumentsWithoutPrompt();
}

bool EditorWindow::HasUnsavedDocuments() const {
  for (DocumentWindow* doc : Documents())
    if (doc->document().modified()) return true;
  return false;
}

void EditorWindow::CloseAllDocumentsWithoutPrompt() {
  const bool was = State().skipSavePrompts;
  State().skipSavePrompts = true;
  for (int i = tabList_->count() - 1; i >= 0; --i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i)) sub->close();
  State().skipSavePrompts = was;
}

// ---------------------------------------------------------------------------------- tabs

int EditorWindow::TabOf(const QMdiSubWindow* sub) const {
  const auto tag = reinterpret_cast<quintptr>(sub);
  for (int i = 0; i < tabList_->count(); ++i)
    if (tabList_->tabData(i).value<quintptr>() == tag) return i;
  return -1;
}

QMdiSubWindow* EditorWindow::SubWindowOfTab(int index) const {
  if (index < 0 || index >= tabList_->count()) return nullptr;
  const auto tag = tabList_->tabData(index).value<quintptr>();
  for (QMdiSubWindow* sub : mdiArea_->subWindowList())
    if (reinterpret_cast<quintptr>(sub) == tag) return sub;
  return nullptr;
}

void EditorWindow::ActivateTab(int index) {
  if (tabList_->currentIndex() != index) {
    tabList_->setCurrentIndex(index);  // TabChanged does the rest
    return;
  }
  TabChanged(index);
}

void EditorWindow::TabChanged(int index) {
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

void EditorWindow::SubWindowActivated(QMdiSubWindow* sub) {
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

void EditorWindow::ShowPageList() {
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

void EditorWindow::ShowTabMenu(const QPoint& at) {
  const int index = tabList_->tabAt(at);
  if (index >= 0) ActivateTab(index);
  UpdateCommandStates();
  popSaveClipboard_->setEnabled(actions_->action(C::EditCopy)->isEnabled());
  popFileSave_->setEnabled(actions_->action(C::FileSave)->isEnabled());
  popFileClose_->setEnabled(actions_->action(C::FileCloseImage)->isEnabled());
  popTab_->popup(tabList_->mapToGlobal(at));
}

void EditorWindow::ShowImageMenu(const QPoint& at) {
  auto* view = qobject_cast<QWidget*>(sender());
  UpdateCommandStates();
  popImage_->popup(view ? view->mapToGlobal(at) : QCursor::pos());
}

void EditorWindow::CopyWholeImage() {
  DocumentWindow* doc = ActiveDocument();
  if (!doc) return;
  doc->CommitSelection();
  CopyImageToClipboard(doc->image());
}

// ---------------------------------------------------------------------------------- zoom, windows

std::optional<size_t> EditorWindow::CheckedScaleEntry() const {
  for (size_t i = 0; i < scaleEntries_.size(); ++i)
    if (scaleEntries_[i]->isChecked()) return i;
  return std::nullopt;
}

void EditorWindow::ChooseScaleEntry(size_t entry) {
  DocumentWindow* doc = ActiveDocument();
  if (!doc || entry >= scaleEntries_.size()) return;
  doc->SetViewScale(EntryScale(entry));
  for (size_t i = 0; i < scaleEntries_.size(); ++i) scaleEntries_[i]->setChecked(i == entry);
  actions_->action(C::ViewScale)->setText(scaleEntries_[entry]->text());
  UpdateImageStatus();
}

void EditorWindow::ZoomIn() {
  if (std::optional<size_t> next = ZoomInEntry(CheckedScaleEntry())) ChooseScaleEntry(*next);
}

void EditorWindow::ZoomOut() {
  if (std::optional<size_t> next = ZoomOutEntry(CheckedScaleEntry())) ChooseScaleEntry(*next);
}

void EditorWindow::CascadeDocuments() { mdiArea_->cascadeSubWindows(); }

void EditorWindow::TileDocuments(TileDirection direction) {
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
    windows[i]->setGeometry(ui::ToQRect(rects[i]));
  }
}

void EditorWindow::MinimizeAllDocuments() {
  for (int i = 0; i < tabList_->count(); ++i)
    if (QMdiSubWindow* sub = SubWindowOfTab(i)) sub->showMinimized();
}

void EditorWindow::ShowFullScreenView() {
  DocumentWindow* doc = ActiveDocument();
  if (!doc) return;
  const Bitmap32* selection = doc->selectionBitmap();
  FullScreenViewer::ShowModal(selection ? *selection : doc->image(), this);
}

void EditorWindow::PrintActiveDocument() {
  DocumentWindow* doc = ActiveDocument();
  if (!doc) return;
  BusyScope busy;
  PrintDialog dialog(doc->image(), QString::fromStdString(doc->document().caption()), this);
  dialog.exec();
}

// ---------------------------------------------------------------------------------- window

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (State().shutdownPending) {
    event->accept();
    return;
  }
  // Back to the tray: the documents stay open, to be seen again with ShowEditor.
  event->ignore();
  hide();
  emit hiddenToTray();
}

void EditorWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
  auto* change = static_cast<QWindowStateChangeEvent*>(event);
  bool nowMaximized = windowState() & Qt::WindowMaximized;
  if (nowMaximized && !(change->oldState() & Qt::WindowMaximized)) {
    ui::RunGuarded([this] { SavePlacementBeforeMaximize(ui::FromQRect(normalGeometry())); });
  }
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  ApplyEditorMode();
}

// ---------------------------------------------------------------------------------- drops

bool EditorWindow::AcceptsDrop(const QMimeData* data) const {
  if (!data->hasUrls()) return false;
  for (const QUrl& url : data->urls()) {
    // A web address is taken like a file name; it names no file, so it opens nothing.
    if (!url.isLocalFile()) return true;
    if (IsOpenableImageName(url.toLocalFile().toStdString())) return true;
  }
  return false;
}

void EditorWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!AcceptsDrop(event->mimeData())) return;
  if (event->possibleActions() & (Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)) event->acceptProposedAction();
}

void EditorWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (AcceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void EditorWindow::dropEvent(QDropEvent* event) {
  if (!AcceptsDrop(event->mimeData())) return;
  event->acceptProposedAction();
  FinishTextInsertion();
  QStringList names;
  for (const QUrl& url : event->mimeData()->urls()) names << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  // Opening shows message boxes; let the drag source finish first.
  QTimer::singleShot(0, this, [this, names] { ui::RunGuarded([&] { OpenDroppedNames(names); }); });
}

}  // namespace snapzel

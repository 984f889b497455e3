#pragma once
// The main window: the image editor frame, shown on request and otherwise hidden while the
// program lives in the tray. Closing it only hides it; the documents stay open in it.
//
// Layout from the top: the ribbon (application button with its menu, quick Undo/Redo or the
// classic menu bar, the "Home" page with its groups), the tab strip `TabList` over the MDI
// area holding the document windows, and the status bar with its three panels.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/model/EditorCommand.h"
#include "editor/model/EditorTool.h"
#include "editor/model/WindowArrangement.h"
#include "imaging/Bitmap32.h"

class QActionGroup;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QMimeData;
class QTabBar;
class QTabWidget;
class QToolButton;

namespace snapzel {

class CaptureChoiceMenus;
class OutputChoices;

class CommandRegistry;
class EditorActions;
class MenuStyle;
class EditorServices;
struct EditorToolState;
class DocumentWindow;
class ToolControls;
class TextDialog;
enum class Command;

// The groups of the ribbon's "Home" page. Tools and Color are filled by the tool controls and
// stay hidden while empty.
enum class RibbonGroup { Image, Tools, Clipboard, Color, View, Count };

class EditorWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  // Sets the window font and every visible text from the active language; run when the
  // window is created and again after a language change.
  void ApplyTexts();
  // Classic menu bar or ribbon only, from "ClassicEditor"; done each time the editor is shown.
  void ApplyEditorMode();
  // Centring and background of every open document from the settings (after the options
  // dialog's OK); the classic mode follows at the next show.
  void ApplyEditorSettings();

  // --- collaborators
  void SetServices(std::unique_ptr<EditorServices> services);
  EditorServices& services() const { return *services_; }
  // ShowEditor of the controller (shows, restores and raises the window).
  void SetShowEditor(std::function<void()> showEditor);
  // The controller's commands, for the Tools and Help menus; the capture commands run through
  // `runCaptureFromEditor`, which marks them as started from the editor.
  void SetCommandRegistry(CommandRegistry* registry, std::function<void(Command)> runCaptureFromEditor);
  // The program's tool state (colours, pen ...), kept by the controller for the whole run;
  // without one the colours come from the settings.
  void SetToolState(EditorToolState* state);
  // The output-type, default-format and colour-format submenus of the Tools menu, mirroring
  // the tray's items.
  void SetCaptureChoices(OutputChoices& outputs, QActionGroup* colorNotations);
  // "Send to FTP" and "Send to Program": each is handed the path of a file of the active
  // document. An unchanged document with a file sends that file as it is; any other is
  // written by `saveToTempFolder` first, so the user's own file is never encoded again.
  void SetSendTargets(std::function<std::string(const Bitmap32&)> saveToTempFolder,
                      std::function<void(const std::string&)> sendToFtp,
                      std::function<void(const std::string&)> sendToProgram);

  // --- tools
  EditorTool CurrentTool() const { return currentTool_; }
  // A tool button was pressed: every tool but Select first commits the active document's
  // floating selection.
  void SelectTool(EditorTool tool);
  // The secondary colour as a pixel (holes of lifted selections, new canvas areas).
  Pixel SecondaryColour() const;
  // --- text tool
  // Opens the text dialog for the document's new text box (its floating selection).
  void OpenTextDialog(DocumentWindow* doc);
  // The open text dialog merges its text into its document and closes; nothing without one.
  void FinishTextInsertion();
  TextDialog* textDialog() const;

  // The ribbon's Tools and Color groups and the drawing tools' parameters.
  ToolControls& toolControls() const { return *toolControls_; }

  // --- documents
  // A new document holding the bitmap; `path` is empty for an image without a file.
  DocumentWindow* NewDocumentFromBitmap(Bitmap32 image, const std::string& path);
  // Opens an image file as a new document; a path that does not exist is ignored.
  void OpenImageFile(const std::string& path);
  // The open dialog; every chosen file is opened in the order listed.
  void OpenImageFiles();
  void OpenFromClipboard();
  // A message in the first status panel (also its tooltip, as the panel may cut it).
  void ShowStatusHint(const QString& text);
  // The names of a drop, in drop order; those the editor cannot open are skipped.
  void OpenDroppedNames(const QStringList& names);

  DocumentWindow* ActiveDocument() const;
  // In tab order.
  std::vector<DocumentWindow*> Documents() const;
  // Marks the active document modified (tab icon 0) or saved (icon 1).
  void SetModified(bool modified);

  // Save (the document's file, or a name asked for when it has none) or Save As (always asks).
  // True when the file was written.
  bool SaveDocument(DocumentWindow* doc, bool askForName);
  // Save Selection As: the floating selection's bitmap, uncommitted, under a name asked for;
  // the tab then shows that file and the document counts as saved. True when written.
  bool SaveSelectionAs(DocumentWindow* doc, const Bitmap32& selection);
  // Undo and Redo of the active document, or of the text field that has the keyboard focus.
  void Undo();
  void Redo();
  // Closes the active document through its close query; true when it closed.
  bool CloseActiveDocument();
  // Close All Images: one confirmation, then every document closes without questions.
  void CloseAllImages();
  // Whether any open document has changes that were not saved.
  bool HasUnsavedDocuments() const;
  // Closes every document without the save question.
  void CloseAllDocumentsWithoutPrompt();

  // --- commands and state
  EditorActions& actions() const { return *actions_; }
  // Enables the commands for the active document, or disables every document command when
  // there is none or `noDocument` is set; shows the active document's scale.
  void UpdateCommandStates(bool noDocument = false);
  // Status panel 2: size and scale of the active document.
  void UpdateImageStatus();
  QString StatusPanelText(int panel) const;
  void SetStatusPanel(int panel, const QString& text);

  // The scale list: choosing an entry sets the active document's scale.
  void ChooseScaleEntry(size_t entry);
  std::optional<size_t> CheckedScaleEntry() const;
  void ZoomIn();
  void ZoomOut();

  void CascadeDocuments();
  void TileDocuments(TileDirection direction);
  void MinimizeAllDocuments();
  void ShowFullScreenView();
  // The print dialog for the active document's image.
  void PrintActiveDocument();

  QTabBar* tabList() const { return tabList_; }
  QWidget* tabStrip() const { return pnlTabs_; }
  QMdiArea* mdiArea() const { return mdiArea_; }
  // The content row of a ribbon group, for the controls that later parts add.
  QHBoxLayout* RibbonGroupContent(RibbonGroup group) const;
  void ShowRibbonGroup(RibbonGroup group, bool visible);

 signals:
  // The window was hidden to the tray by its close box or Alt+F4.
  void hiddenToTray();
  // Another document became the active one, or the last one closed.
  void activeDocumentChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 public:
  // A controller command in the Tools menu. The seven capture commands mark the capture as
  // started from the editor, so it comes back here.
  struct ToolCommand {
    Command command;
    const char* name;
    bool fromEditor;
  };
  // What documents ask of the editor (tool, colours, command states).
  class DocumentContext;

 private:
  // Building the frame (EditorWindowLayout.cpp).
  void BuildRibbon();
  void BuildMenus();
  // Adds the commands group by group, a separator between groups.
  void AddCommandGroups(QMenu* menu, std::initializer_list<std::initializer_list<EditorCommand>> groups);
  void BuildTabStrip();
  void BuildStatusBar();
  void WireCommands();
  QFrame* MakeRibbonGroup(RibbonGroup group);
  QToolButton* MakeCommandButton(EditorCommand c, QWidget* parent);

  bool DocumentCloseQuery(DocumentWindow* doc);
  // Writes through the save routine (the dialog when `path` is empty); the written path, or
  // empty when cancelled or failed (the failure shown).
  std::string WriteImage(const Bitmap32& image, const std::string& path);
  void SendActiveDocument(const std::function<void(const std::string&)>& send);
  void DocumentClosed(QMdiSubWindow* sub);
  void DocumentChanged(DocumentWindow* doc);
  void TabChanged(int index);
  void SubWindowActivated(QMdiSubWindow* sub);
  void ActivateTab(int index);
  int TabOf(const QMdiSubWindow* sub) const;
  QMdiSubWindow* SubWindowOfTab(int index) const;
  void ShowPageList();
  void ShowTabMenu(const QPoint& at);
  void ShowImageMenu(const QPoint& at);
  void CopyWholeImage();
  void RunControllerCommand(const ToolCommand& tool);
  bool AcceptsDrop(const QMimeData* data) const;
  void SetClassicMenusVisible(bool visible);
  // Makes a tool current and shows its button pressed, committing nothing.
  void SetCurrentTool(EditorTool tool);

  std::unique_ptr<EditorServices> services_;
  std::function<void()> showEditor_;
  CommandRegistry* registry_ = nullptr;
  std::function<void(Command)> runCaptureFromEditor_;
  std::unique_ptr<DocumentContext> documentContext_;
  EditorToolState* toolState_ = nullptr;
  std::function<std::string(const Bitmap32&)> saveToTempFolder_;
  // The tool state when the controller gave none (read from the settings when first needed).
  std::unique_ptr<EditorToolState> ownToolState_;
  QPointer<TextDialog> textDialog_;
  EditorTool currentTool_ = EditorTool::Move;
  EditorActions* actions_ = nullptr;
  MenuStyle* menuStyle_ = nullptr;

  // Ribbon.
  QWidget* ribbon_ = nullptr;
  QToolButton* btnApplication_ = nullptr;
  QToolButton* tbnQuickUndo_ = nullptr;
  QToolButton* tbnQuickRedo_ = nullptr;
  QMenuBar* menuClassic_ = nullptr;
  bool classicMenu_ = false;
  QTabWidget* ribbonPager_ = nullptr;
  std::array<QFrame*, static_cast<size_t>(RibbonGroup::Count)> groups_{};
  std::array<QLabel*, static_cast<size_t>(RibbonGroup::Count)> groupCaptions_{};
  QToolButton* tbnResize_ = nullptr;
  QToolButton* tbnRotate_ = nullptr;
  QToolButton* tbnEffects_ = nullptr;
  QToolButton* tbnPaste_ = nullptr;
  QToolButton* tbnViewScale_ = nullptr;
  std::unique_ptr<ToolControls> toolControls_;
  QMenu* popApplication_ = nullptr;
  QMenu* popResize_ = nullptr;
  QMenu* popRotate_ = nullptr;
  QMenu* popEffects_ = nullptr;
  QMenu* popPaste_ = nullptr;
  QMenu* popScale_ = nullptr;
  QActionGroup* scaleGroup_ = nullptr;
  std::vector<QAction*> scaleEntries_;

  // Classic menus.
  QMenu* mnuFile_ = nullptr;
  QMenu* mnuEdit_ = nullptr;
  QMenu* mnuEffects_ = nullptr;
  QMenu* mnuRotate_ = nullptr;
  QMenu* mnuFlip_ = nullptr;
  QMenu* mnuTools_ = nullptr;
  CaptureChoiceMenus* captureChoices_ = nullptr;
  QMenu* mnuWindow_ = nullptr;
  QMenu* mnuHelp_ = nullptr;
  std::vector<std::pair<QAction*, const ToolCommand*>> toolActions_;

  // Tab strip and documents.
  QWidget* pnlTabs_ = nullptr;
  QTabBar* tabList_ = nullptr;
  QToolButton* btnPageList_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;
  QMenu* popTab_ = nullptr;
  QAction* popSaveClipboard_ = nullptr;
  QAction* popFileSave_ = nullptr;
  QAction* popFileClose_ = nullptr;
  QMenu* popImage_ = nullptr;
  bool syncingTabs_ = false;

  // Status bar.
  std::array<QLabel*, 3> statusPanels_{};
};

}  // namespace snapzel

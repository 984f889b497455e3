#include "editor/EditorActions.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

#include "ui/MessageBoxes.h"
#include "ui/ThemeIcons.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

using C = EditorCommand;

QString Caption(C c) {
  switch (c) {
    case C::FileNew: return ui::Translate("SnapzelEditor", "MNU_FILE_NEW", "&New Image");
    case C::FileOpen: return ui::Translate("SnapzelEditor", "MNU_FILE_OPEN", "&Open...");
    case C::FileOpenClipboard: return ui::Translate("SnapzelEditor", "MNU_FILE_OPENCLIPBOARD", "Op&en from Clipboard");
    case C::FileSave: return ui::Translate("SnapzelEditor", "MNU_FILE_SAVESAME", "&Save");
    case C::FileSaveAs: return ui::Translate("SnapzelEditor", "MNU_FILE_SAVE", "Save &As...");
    case C::FileSaveSelect: return ui::Translate("SnapzelEditor", "MNU_FILE_SAVESELECT", "S&ave Selection As...");
    case C::FilePrint: return ui::Translate("SnapzelEditor", "MNU_FILE_PRINT", "&Print...");
    case C::FileSendFTP: return ui::Translate("SnapzelEditor", "MNU_FILE_SENDFTP", "Upload to &FTP Server...");
    case C::FileSendExternal: return ui::Translate("SnapzelEditor", "MNU_FILE_SENDEXTERNAL", "Send to O&ther Program...");
    case C::FileCloseImage:
    case C::FileCloseImage2: return ui::Translate("SnapzelEditor", "MNU_FILE_CLOSEIMAGE", "&Close Current Image");
    case C::FileCloseAllImage: return ui::Translate("SnapzelEditor", "MNU_FILE_CLOSEALLIMAGE", "C&lose All Images");
    case C::FileOption: return ui::Translate("SnapzelEditor", "MNU_FILE_OPTION", "Op&tions...");
    case C::FileExit: return ui::Translate("SnapzelEditor", "MNU_FILE_CLOSESNAPZEL", "E&xit");
    case C::EditUndo: return ui::Translate("SnapzelEditor", "MNU_EDIT_UNDO", "&Undo");
    case C::EditRedo: return ui::Translate("SnapzelEditor", "MNU_EDIT_REDO", "&Redo");
    case C::EditCut: return ui::Translate("SnapzelEditor", "MNU_EDIT_CUT", "Cu&t");
    case C::EditCopy: return ui::Translate("SnapzelEditor", "MNU_EDIT_COPY", "&Copy");
    case C::EditPaste: return ui::Translate("SnapzelEditor", "MNU_EDIT_PASTE", "&Paste");
    case C::EditPasteFile: return ui::Translate("SnapzelEditor", "MNU_EDIT_PASTEFROMFILE", "Paste from &File...");
    case C::EditDelete: return ui::Translate("SnapzelEditor", "MNU_EDIT_SELECTDEL", "&Delete");
    case C::EditCrop: return ui::Translate("SnapzelEditor", "MNU_EDIT_SELECTNEW", "Crop to Selection");
    case C::EditSelectAll: return ui::Translate("SnapzelEditor", "MNU_EDIT_SELECTALL", "Select All");
    case C::EditSelectNone: return ui::Translate("SnapzelEditor", "MNU_EDIT_DESELECT", "Deselect");
    case C::EditFull: return ui::Translate("SnapzelEditor", "MNU_EDIT_VIEWBITMAP", "&View Bitmap on Full-screen...");
    case C::EffectResizeImage: return ui::Translate("SnapzelEditor", "MNU_EDIT_IMAGERESIZE", "Image Resize/Zoom...");
    case C::EffectResizeCanvas: return ui::Translate("SnapzelEditor", "MNU_EDIT_CANVASRESIZE", "Canvas Resize...");
    case C::EffectInvert: return ui::Translate("SnapzelEditor", "MNU_EFFECT_INVERT", "&Invert");
    case C::EffectGrayscale: return ui::Translate("SnapzelEditor", "MNU_EFFECT_GRAYSCALE", "&GrayScale");
    case C::EffectMosaic: return ui::Translate("SnapzelEditor", "MNU_EFFECT_MOSAIC", "&Pixelate...");
    case C::EffectBlur: return ui::Translate("SnapzelEditor", "MNU_EFFECT_BLUR", "&Blur");
    case C::EffectSharp: return ui::Translate("SnapzelEditor", "MNU_EFFECT_SHARP", "&Sharpen");
    case C::EffectBrightness: return ui::Translate("SnapzelEditor", "MNU_EFFECT_BRIGHTNESS", "Brightness / &Contrast...");
    case C::EffectSaturation: return ui::Translate("SnapzelEditor", "MNU_EFFECT_SATURATION", "&Hue / Saturation...");
    case C::EffectRotate90: return ui::Translate("SnapzelEditor", "MNU_EFFECT_ROTATE90", "Rotate &90°");
    case C::EffectRotate180: return ui::Translate("SnapzelEditor", "MNU_EFFECT_ROTATE180", "Rotate &180°");
    case C::EffectRotate270: return ui::Translate("SnapzelEditor", "MNU_EFFECT_ROTATE270", "Rotate &270°");
    case C::EffectFlipVert: return ui::Translate("SnapzelEditor", "MNU_EFFECT_FLIPVERT", "Flip &Vertical");
    case C::EffectFlipHorz: return ui::Translate("SnapzelEditor", "MNU_EFFECT_FLIPHORZ", "Flip &Horizontal");
    case C::EffectFrame: return ui::Translate("SnapzelEditor", "MNU_EFFECT_FRAME", "&Frame...");
    case C::EditZoomIn: return ui::Translate("SnapzelEditor", "TBN_VIEW_ZOOMIN", "Zoom In");
    case C::EditZoomOut: return ui::Translate("SnapzelEditor", "TBN_VIEW_ZOOMOUT", "Zoom Out");
    case C::ViewScale: return "100%";
    case C::WindowCascade: return ui::Translate("SnapzelEditor", "MNU_WINDOW_CASCADE", "&Cascade");
    case C::WindowTileH: return ui::Translate("SnapzelEditor", "MNU_WINDOW_TILEH", "Tile &Horizontally");
    case C::WindowTileV: return ui::Translate("SnapzelEditor", "MNU_WINDOW_TILEV", "Tile &Vertically");
    case C::WindowMinimizeAll: return ui::Translate("SnapzelEditor", "MNU_WINDOW_MINIMIZEALL", "Minimize All");
    case C::HelpWeb: return ui::Translate("SnapzelEditor", "MNU_HELP_WEBSITE", "Snapzel Website...");
    case C::HelpAbout: return ui::Translate("SnapzelEditor", "MNU_HELP_ABOUT", "&About Snapzel...");
    case C::PreviewPopup: return {};
    case C::Count: break;
  }
  return {};
}

QString Tip(C c) {
  switch (c) {
    case C::FileNew: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_NEW", "Create a new image");
    case C::FileOpen: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_OPEN", "Open an existing image");
    case C::FileOpenClipboard: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_OPENCLIPBOARD", "Open an image from clipboard");
    case C::FileSave: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_SAVESAME", "Save the image");
    case C::FileSaveAs: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_SAVE", "Save the image under a new name");
    case C::FileSaveSelect: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_SAVESELECT", "Save the selection under a new name");
    case C::FilePrint: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_PRINT", "Print the image");
    case C::FileSendFTP: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_SENDFTP", "Upload the image to the FTP server");
    case C::FileSendExternal: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_SENDEXTERNAL", "Send the image to another program");
    case C::FileCloseImage:
    case C::FileCloseImage2: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_CLOSEIMAGE", "Close the current image");
    case C::FileCloseAllImage: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_CLOSEALLIMAGE", "Close all images");
    case C::FileOption: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_OPTION", "Change the settings");
    case C::FileExit: return ui::Translate("SnapzelEditor Tip", "TIP_FILE_CLOSESNAPZEL", "Close the editor");
    case C::EditUndo: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_UNDO", "Undo the last change");
    case C::EditRedo: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_REDO", "Redo the last undone change");
    case C::EditCut: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_CUT", "Cut the selection to the clipboard");
    case C::EditCopy: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_COPY", "Copy to the clipboard");
    case C::EditPaste: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_PASTE", "Paste from the clipboard");
    case C::EditPasteFile: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_PASTEFROMFILE", "Paste an image file");
    case C::EditDelete: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_SELECTDEL", "Delete the selection");
    case C::EditCrop: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_SELECTNEW", "Crop the image to the selection");
    case C::EditSelectAll: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_SELECTALL", "Select the whole image");
    case C::EditSelectNone: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_DESELECT", "Remove the selection");
    case C::EditFull: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_VIEWBITMAP", "View the image on the full screen");
    case C::EffectResizeImage: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_IMAGERESIZE", "Resize or zoom the image");
    case C::EffectResizeCanvas: return ui::Translate("SnapzelEditor Tip", "TIP_EDIT_CANVASRESIZE", "Change the canvas size");
    case C::EditZoomIn: return ui::Translate("SnapzelEditor Tip", "TIP_VIEW_ZOOMIN", "Zoom in");
    case C::EditZoomOut: return ui::Translate("SnapzelEditor Tip", "TIP_VIEW_ZOOMOUT", "Zoom out");
    case C::ViewScale: return ui::Translate("SnapzelEditor Tip", "TIP_VIEW_SCALE", "Scale of the view");
    default: return Caption(c).remove('&');
  }
}

// Freedesktop icon names; commands without a standard name show their text alone.
const char* IconName(C c) {
  switch (c) {
    case C::FileNew: return "document-new";
    case C::FileOpen: return "document-open";
    case C::FileOpenClipboard: return "edit-paste";
    case C::FileSave: return "document-save";
    case C::FileSaveAs: return "document-save-as";
    case C::FilePrint: return "document-print";
    case C::FileSendFTP: return "folder-remote";
    case C::FileSendExternal: return "document-send";
    case C::FileCloseImage: return "window-close";
    case C::FileOption: return "preferences-system";
    case C::FileExit: return "application-exit";
    case C::EditUndo: return "edit-undo";
    case C::EditRedo: return "edit-redo";
    case C::EditCut: return "edit-cut";
    case C::EditCopy: return "edit-copy";
    case C::EditPaste: return "edit-paste";
    case C::EditPasteFile: return "insert-image";
    case C::EditDelete: return "edit-delete";
    case C::EditSelectAll: return "edit-select-all";
    case C::EditFull: return "view-fullscreen";
    case C::EffectRotate90: return "object-rotate-right";
    case C::EffectRotate270: return "object-rotate-left";
    case C::EffectFlipVert: return "object-flip-vertical";
    case C::EffectFlipHorz: return "object-flip-horizontal";
    case C::EditZoomIn: return "zoom-in";
    case C::EditZoomOut: return "zoom-out";
    case C::HelpAbout: return "help-about";
    default: return nullptr;
  }
}

QList<QKeySequence> Shortcuts(C c) {
  switch (c) {
    case C::FileNew: return {QKeySequence(Qt::CTRL | Qt::Key_N)};
    case C::FileOpen: return {QKeySequence(Qt::CTRL | Qt::Key_O)};
    case C::FileSave: return {QKeySequence(Qt::CTRL | Qt::Key_S)};
    case C::FileCloseImage: return {QKeySequence(Qt::CTRL | Qt::Key_F4)};
    case C::FileCloseImage2: return {QKeySequence(Qt::CTRL | Qt::Key_W)};
    case C::EditUndo: return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
    case C::EditRedo: return {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    case C::EditCut: return {QKeySequence(Qt::CTRL | Qt::Key_X)};
    case C::EditCopy: return {QKeySequence(Qt::CTRL | Qt::Key_C)};
    case C::EditPaste: return {QKeySequence(Qt::CTRL | Qt::Key_V)};
    case C::EditPasteFile: return {QKeySequence(Qt::Key_Insert)};
    case C::EditDelete: return {QKeySequence(Qt::Key_Delete)};
    case C::EditCrop: return {QKeySequence(Qt::CTRL | Qt::Key_P)};
    case C::EditSelectAll: return {QKeySequence(Qt::CTRL | Qt::Key_A)};
    case C::EditSelectNone: return {QKeySequence(Qt::CTRL | Qt::Key_D)};
    case C::EditFull: return {QKeySequence(Qt::CTRL | Qt::Key_F)};
    case C::EffectResizeImage: return {QKeySequence(Qt::CTRL | Qt::Key_R)};
    case C::EffectResizeCanvas: return {QKeySequence(Qt::CTRL | Qt::Key_E)};
    case C::PreviewPopup: return {QKeySequence(Qt::ALT | Qt::Key_F)};
    default: return {};
  }
}

}  // namespace

EditorActions::EditorActions(QWidget* owner) : QObject(owner) {
  for (C c : AllEditorCommands()) {
    auto* a = new QAction(owner);
    a->setObjectName(QString::fromLatin1(EditorCommandName(c).data(), static_cast<int>(EditorCommandName(c).size())));
    a->setShortcuts(Shortcuts(c));
    if (const char* icon = IconName(c)) a->setIcon(ui::ThemeIcon(icon));
    a->setShortcutContext(Qt::WindowShortcut);
    a->setEnabled(false);
    owner->addAction(a);
    connect(a, &QAction::triggered, this, [this, c] { Trigger(c); });
    actions_[static_cast<size_t>(c)] = a;
  }
  ApplyTexts();
}

void EditorActions::SetHandler(EditorCommand c, std::function<void()> handler) {
  handlers_.at(static_cast<size_t>(c)) = std::move(handler);
}

bool EditorActions::HasHandler(EditorCommand c) const { return static_cast<bool>(handlers_.at(static_cast<size_t>(c))); }

void EditorActions::ApplyStates(const EditorSituation& s) {
  for (C c : AllEditorCommands()) action(c)->setEnabled(HasHandler(c) && CommandEnabled(c, s));
}

void EditorActions::ApplyTexts() {
  for (C c : AllEditorCommands()) {
    if (c == C::ViewScale) {  // shows the active document's scale
      if (action(c)->text().isEmpty()) action(c)->setText(Caption(c));
      continue;
    }
    action(c)->setText(Caption(c));
    action(c)->setToolTip(Tip(c));
  }
}

void EditorActions::Trigger(EditorCommand c) {
  if (before_) before_(c);
  if (!action(c)->isEnabled() || !HasHandler(c)) return;
  // Keep the handler alive even if running it replaces the handler table entry.
  std::function<void()> handler = handlers_[static_cast<size_t>(c)];
  ui::RunGuarded(handler);
}

}  // namespace snapzel

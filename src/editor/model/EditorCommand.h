#pragma once
// The editor's commands. Each has a fixed object name ("actFileSave"), used by the menus,
// the ribbon and the tests to find it.

#include <array>
#include <cstddef>
#include <string_view>

namespace snapzel {

enum class EditorCommand {
  FileNew,
  FileOpen,
  FileOpenClipboard,
  FileSave,
  FileSaveAs,
  FileSaveSelect,
  FilePrint,
  FileSendFTP,
  FileSendExternal,
  FileCloseImage,
  FileCloseImage2,
  FileCloseAllImage,
  FileOption,
  FileExit,
  EditUndo,
  EditRedo,
  EditCut,
  EditCopy,
  EditPaste,
  EditPasteFile,
  EditDelete,
  EditCrop,
  EditSelectAll,
  EditSelectNone,
  EditFull,
  EffectResizeImage,
  EffectResizeCanvas,
  EffectInvert,
  EffectGrayscale,
  EffectMosaic,
  EffectBlur,
  EffectSharp,
  EffectBrightness,
  EffectSaturation,
  EffectRotate90,
  EffectRotate180,
  EffectRotate270,
  EffectFlipVert,
  EffectFlipHorz,
  EffectFrame,
  EditZoomIn,
  EditZoomOut,
  ViewScale,  // the scale drop-down button
  WindowCascade,
  WindowTileH,
  WindowTileV,
  WindowMinimizeAll,
  HelpWeb,
  HelpAbout,
  PreviewPopup,  // Alt+F: the application menu
  Count
};

inline constexpr size_t kEditorCommandCount = static_cast<size_t>(EditorCommand::Count);

// "actFileNew", "mnuWindowCascade", ...
std::string_view EditorCommandName(EditorCommand c);

// Every command, in declaration order.
std::array<EditorCommand, kEditorCommandCount> AllEditorCommands();

}  // namespace snapzel

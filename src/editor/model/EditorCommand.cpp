#include "editor/model/EditorCommand.h"

namespace snapzel {

std::string_view EditorCommandName(EditorCommand c) {
  using C = EditorCommand;
  switch (c) {
    case C::FileNew: return "actFileNew";
    case C::FileOpen: return "actFileOpen";
    case C::FileOpenClipboard: return "actFileOpenClipboard";
    case C::FileSave: return "actFileSave";
    case C::FileSaveAs: return "actFileSaveAs";
    case C::FileSaveSelect: return "actFileSaveSelect";
    case C::FilePrint: return "actFilePrint";
    case C::FileSendFTP: return "actFileSendFTP";
    case C::FileSendExternal: return "actFileSendExternal";
    case C::FileCloseImage: return "actFileCloseImage";
    case C::FileCloseImage2: return "actFileCloseImage2";
    case C::FileCloseAllImage: return "actFileCloseAllImage";
    case C::FileOption: return "actFileOption";
    case C::FileExit: return "actFileExit";
    case C::EditUndo: return "actEditUndo";
    case C::EditRedo: return "actEditRedo";
    case C::EditCut: return "actEditCut";
    case C::EditCopy: return "actEditCopy";
    case C::EditPaste: return "actEditPaste";
    case C::EditPasteFile: return "actEditPasteFile";
    case C::EditDelete: return "actEditDelete";
    case C::EditCrop: return "actEditCrop";
    case C::EditSelectAll: return "actEditSelectAll";
    case C::EditSelectNone: return "actEditSelectNone";
    case C::EditFull: return "actEditFull";
    case C::EffectResizeImage: return "actEffectResizeImage";
    case C::EffectResizeCanvas: return "actEffectResizeCanvas";
    case C::EffectInvert: return "actEffectInvert";
    case C::EffectGrayscale: return "actEffectGrayscale";
    case C::EffectMosaic: return "actEffectMosaic";
    case C::EffectBlur: return "actEffectBlur";
    case C::EffectSharp: return "actEffectSharp";
    case C::EffectBrightness: return "actEffectBrightness";
    case C::EffectSaturation: return "actEffectSaturation";
    case C::EffectRotate90: return "actEffectRotate90";
    case C::EffectRotate180: return "actEffectRotate180";
    case C::EffectRotate270: return "actEffectRotate270";
    case C::EffectFlipVert: return "actEffectFlipVert";
    case C::EffectFlipHorz: return "actEffectFlipHorz";
    case C::EffectFrame: return "actEffectFrame";
    case C::EditZoomIn: return "actEditZoomIn";
    case C::EditZoomOut: return "actEditZoomOut";
    case C::ViewScale: return "tbnViewScale";
    case C::WindowCascade: return "mnuWindowCascade";
    case C::WindowTileH: return "mnuWindowTileH";
    case C::WindowTileV: return "mnuWindowTileV";
    case C::WindowMinimizeAll: return "mnuWindowMinimizeAll";
    case C::HelpWeb: return "mnuHelpWeb";
    case C::HelpAbout: return "mnuHelpAbout";
    case C::PreviewPopup: return "actPreivewPopup";
    case C::Count: break;
  }
  return {};
}

std::array<EditorCommand, kEditorCommandCount> AllEditorCommands() {
  std::array<EditorCommand, kEditorCommandCount> all{};
  for (size_t i = 0; i < kEditorCommandCount; ++i) all[i] = static_cast<EditorCommand>(i);
  return all;
}

}  // namespace snapzel

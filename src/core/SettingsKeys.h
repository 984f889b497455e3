#pragma once
// Every key of the settings file with its section, type and default. Code reads and writes
// settings only through these rows, so no key name or default is spelled twice.

#include <span>
#include <string_view>

namespace snapzel {

enum class SettingType { Int, Bool, Text, Colour, Hotkey };

struct SettingKey {
  std::string_view section;
  std::string_view name;
  SettingType type;
  int intDefault = 0;
  std::string_view textDefault = {};
};

namespace section {
inline constexpr std::string_view Setting = "Setting";
inline constexpr std::string_view Placement = "Placement";
inline constexpr std::string_view HotKeys = "HotKeys";
inline constexpr std::string_view FTP = "FTP";
inline constexpr std::string_view Frame = "Frame";
inline constexpr std::string_view CustomColors = "CustomColors";
}  // namespace section

namespace key {
using T = SettingType;
#define SNAPZEL_KEY(sec, name, type, ...) inline constexpr SettingKey name{section::sec, #name, T::type, __VA_ARGS__}

// Capture and output.
SNAPZEL_KEY(Setting, CaptureType2, Int, 1);  // 0 default, 1 editor, 2 clipboard, 3 file, 4 print, 5 FTP, 6 program
SNAPZEL_KEY(Setting, UseAutoSave, Bool, 0);
SNAPZEL_KEY(Setting, AutoSaveFolder, Text, 0, "");
SNAPZEL_KEY(Setting, AutoSaveText2, Text, 0, "%y-%m-%d %h %n %s");
SNAPZEL_KEY(Setting, SaveFormat, Int, 3);  // 1 BMP, 2 JPG, 3 PNG, 4 GIF; the save routines read it with default 1
SNAPZEL_KEY(Setting, AlwaysCopyClipboard, Bool, 0);
SNAPZEL_KEY(Setting, CaptureSound, Bool, 1);
SNAPZEL_KEY(Setting, HideEditor, Bool, 1);
SNAPZEL_KEY(Setting, ShowCursor, Bool, 0);
SNAPZEL_KEY(Setting, DualCapture, Bool, 1);
SNAPZEL_KEY(Setting, ScrollCapture, Bool, 1);
SNAPZEL_KEY(Setting, ScrollDelay, Int, 100);
SNAPZEL_KEY(Setting, ShowMagnifier, Bool, 1);
SNAPZEL_KEY(Setting, MagnifierZoomScale, Int, 5);
SNAPZEL_KEY(Setting, MagnifierScale, Int, 2);
SNAPZEL_KEY(Setting, FixedRectWidth, Int, 320);
SNAPZEL_KEY(Setting, FixedRectHeight, Int, 240);
SNAPZEL_KEY(Setting, ExternalProgramType, Int, 0);
SNAPZEL_KEY(Setting, ExternalProgramPath, Text, 0, "");
SNAPZEL_KEY(Setting, ExternalProgramParameter, Text, 0, "");
SNAPZEL_KEY(Setting, ColorPickerMode, Int, 0);  // 0 HTML, 1 RGB, 2 C++, 3 Delphi

// Program and editor.
SNAPZEL_KEY(Setting, FirstRun, Int, 1);
SNAPZEL_KEY(Setting, Language2, Text, 0, "English");
SNAPZEL_KEY(Setting, CheckUpdate, Bool, 1);
SNAPZEL_KEY(Setting, UpdateAddress, Text, 0, "");  // the update file's address; empty: the built-in one
SNAPZEL_KEY(Setting, OpenEditorWhenStart, Bool, 0);
SNAPZEL_KEY(Setting, ClassicEditor, Bool, 0);
SNAPZEL_KEY(Setting, EditorCenterImage, Bool, 0);
SNAPZEL_KEY(Setting, CloseWithoutAsk, Bool, 0);
SNAPZEL_KEY(Setting, CropNewImage, Bool, 0);
SNAPZEL_KEY(Setting, BackgroundGrid, Bool, 1);
SNAPZEL_KEY(Setting, BackgroundColor, Colour, -16777204);  // the application-workspace system colour
SNAPZEL_KEY(Setting, EditorColorPaletteType, Int, 1);
SNAPZEL_KEY(Setting, LeftColor, Colour, 0);
SNAPZEL_KEY(Setting, RightColor, Colour, 16777215);
SNAPZEL_KEY(Setting, ToolPenWidth, Int, 2);
SNAPZEL_KEY(Setting, ToolShapeType, Int, 1);
SNAPZEL_KEY(Setting, ToolEraseType, Int, 1);
SNAPZEL_KEY(Setting, ShowArrowStart, Bool, 1);
SNAPZEL_KEY(Setting, ShowArrowEnd, Bool, 0);
SNAPZEL_KEY(Setting, ArrowStartIndex, Int, 0);
SNAPZEL_KEY(Setting, ArrowEndIndex, Int, 2);
SNAPZEL_KEY(Setting, ArrowOutline, Bool, 0);
SNAPZEL_KEY(Setting, ToolFontName, Int, 0);  // an index into the font list, not a name
SNAPZEL_KEY(Setting, ToolFontSize, Int, 8);  // an index into the size list, not a size
SNAPZEL_KEY(Setting, ToolFontBold, Bool, 0);
SNAPZEL_KEY(Setting, ToolFontItalic, Bool, 0);
SNAPZEL_KEY(Setting, ToolFontUnderline, Bool, 0);
SNAPZEL_KEY(Setting, ToolFonFill, Bool, 0);
SNAPZEL_KEY(Setting, ToolFontSmooth, Bool, 0);
SNAPZEL_KEY(Setting, ToolFontColor, Colour, 0);
SNAPZEL_KEY(Setting, ToolFontFillColor, Colour, 65535);
SNAPZEL_KEY(Setting, DefaultCanvasWidth, Int, 320);
SNAPZEL_KEY(Setting, DefaultCanvasHeight, Int, 240);

// Screen tools.
SNAPZEL_KEY(Setting, PenColor, Colour, 255);
SNAPZEL_KEY(Setting, PenWidth, Int, 2);
SNAPZEL_KEY(Setting, RulerMagnifier, Bool, 1);
SNAPZEL_KEY(Setting, NotRulerTransparent, Bool, 0);
// A desktop notification after a capture saved automatically or put on the clipboard.
SNAPZEL_KEY(Setting, ShowCaptureNotice, Bool, 1);

// Editor window placement.
SNAPZEL_KEY(Placement, Left, Int, 0);
SNAPZEL_KEY(Placement, Top, Int, 0);
SNAPZEL_KEY(Placement, Width, Int, 1015);
SNAPZEL_KEY(Placement, Height, Int, 700);
SNAPZEL_KEY(Placement, Maximized, Bool, 0);

// Hotkeys: five digits, shift, ctrl, alt (2 = held, 1 = not), then the two-digit key index.
SNAPZEL_KEY(HotKeys, FullScreenCapture, Hotkey, 11139);
SNAPZEL_KEY(HotKeys, ActiveWindowCapture, Hotkey, 11239);
SNAPZEL_KEY(HotKeys, ControlCapture, Hotkey, 12139);
SNAPZEL_KEY(HotKeys, SelectCapture, Hotkey, 21139);
SNAPZEL_KEY(HotKeys, FixedRectCapture, Hotkey, 22139);
SNAPZEL_KEY(HotKeys, FreeHandCapture, Hotkey, 12239);
SNAPZEL_KEY(HotKeys, LastCapture, Hotkey, 22117);
SNAPZEL_KEY(HotKeys, Editor, Hotkey, 11100);
SNAPZEL_KEY(HotKeys, ColorPickerTool, Hotkey, 22103);
SNAPZEL_KEY(HotKeys, MagnifierTool, Hotkey, 22113);
SNAPZEL_KEY(HotKeys, RulerTool, Hotkey, 22118);
SNAPZEL_KEY(HotKeys, CrossHairTool, Hotkey, 22105);
SNAPZEL_KEY(HotKeys, DrawPenTool, Hotkey, 22116);
SNAPZEL_KEY(HotKeys, ProtractorTool, Hotkey, 22120);
SNAPZEL_KEY(HotKeys, PaletteTool, Hotkey, 22122);

// FTP upload.
SNAPZEL_KEY(FTP, HostName, Text, 0, "");
SNAPZEL_KEY(FTP, Port, Text, 0, "21");
SNAPZEL_KEY(FTP, User, Text, 0, "anonymous");
SNAPZEL_KEY(FTP, Password, Text, 0, "");  // scrambled, never in clear
SNAPZEL_KEY(FTP, RemotePath, Text, 0, "");
SNAPZEL_KEY(FTP, PassiveMode, Bool, 0);
SNAPZEL_KEY(FTP, OpenWebbrowser, Bool, 0);
SNAPZEL_KEY(FTP, CopyClipboard, Bool, 0);
SNAPZEL_KEY(FTP, CopyClipboardAddress, Text, 0, "");
SNAPZEL_KEY(FTP, FTPRequireTLS, Bool, 0);  // 1: never log in without TLS

// Frame and border. FrameUse reads as 1 and BorderColor as grey (8421504) in the frame
// dialog; the automatic path uses the defaults here.
SNAPZEL_KEY(Frame, FrameAuto, Bool, 0);
SNAPZEL_KEY(Frame, FrameUse, Bool, 0);
SNAPZEL_KEY(Frame, FrameAutoFile, Text, 0, "");
SNAPZEL_KEY(Frame, FrameIndex, Int, 0);
SNAPZEL_KEY(Frame, BorderUse, Bool, 0);
SNAPZEL_KEY(Frame, BorderColor, Colour, 255);
SNAPZEL_KEY(Frame, BorderWidth, Int, 2);

#undef SNAPZEL_KEY
}  // namespace key

// Section "CustomColors": keys "0" to "9", value "Color" + slot letter + "=" + eight hex
// digits, default "Color" + letter + "=00FFFFFF".
inline constexpr int kCustomColorSlots = 10;
const SettingKey& CustomColorKey(int slot);

// Every row above plus the ten custom colour slots.
std::span<const SettingKey> AllSettingKeys();

}  // namespace snapzel

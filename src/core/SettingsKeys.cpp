#include "core/SettingsKeys.h"

#include <array>

namespace snapzel {
namespace {

constexpr std::array<SettingKey, kCustomColorSlots> kCustomColorKeys{{
    {section::CustomColors, "0", SettingType::Text, 0, "ColorA=00FFFFFF"},
    {section::CustomColors, "1", SettingType::Text, 0, "ColorB=00FFFFFF"},
    {section::CustomColors, "2", SettingType::Text, 0, "ColorC=00FFFFFF"},
    {section::CustomColors, "3", SettingType::Text, 0, "ColorD=00FFFFFF"},
    {section::CustomColors, "4", SettingType::Text, 0, "ColorE=00FFFFFF"},
    {section::CustomColors, "5", SettingType::Text, 0, "ColorF=00FFFFFF"},
    {section::CustomColors, "6", SettingType::Text, 0, "ColorG=00FFFFFF"},
    {section::CustomColors, "7", SettingType::Text, 0, "ColorH=00FFFFFF"},
    {section::CustomColors, "8", SettingType::Text, 0, "ColorI=00FFFFFF"},
    {section::CustomColors, "9", SettingType::Text, 0, "ColorJ=00FFFFFF"},
}};

using namespace key;
constexpr std::array kAllKeys{
    CaptureType2, UseAutoSave, AutoSaveFolder, AutoSaveText2, SaveFormat, AlwaysCopyClipboard, CaptureSound,
    HideEditor, ShowCursor, DualCapture, ScrollCapture, ScrollDelay, ShowMagnifier, MagnifierZoomScale,
    MagnifierScale, FixedRectWidth, FixedRectHeight, ExternalProgramType, ExternalProgramPath,
    ExternalProgramParameter, ColorPickerMode,
    FirstRun, Language2, CheckUpdate, UpdateAddress, OpenEditorWhenStart, ClassicEditor, EditorCenterImage,
    CloseWithoutAsk,
    CropNewImage, BackgroundGrid, BackgroundColor, EditorColorPaletteType, LeftColor, RightColor, ToolPenWidth,
    ToolShapeType, ToolEraseType, ShowArrowStart, ShowArrowEnd, ArrowStartIndex, ArrowEndIndex, ArrowOutline,
    ToolFontName, ToolFontSize, ToolFontBold, ToolFontItalic, ToolFontUnderline, ToolFonFill, ToolFontSmooth,
    ToolFontColor, ToolFontFillColor, DefaultCanvasWidth, DefaultCanvasHeight,
    PenColor, PenWidth, RulerMagnifier, NotRulerTransparent, ShowCaptureNotice,
    Left, Top, Width, Height, Maximized,
    FullScreenCapture, ActiveWindowCapture, ControlCapture, SelectCapture, FixedRectCapture, FreeHandCapture,
    LastCapture, Editor, ColorPickerTool, MagnifierTool, RulerTool, CrossHairTool, DrawPenTool, ProtractorTool,
    PaletteTool,
    HostName, Port, User, Password, RemotePath, PassiveMode, OpenWebbrowser, CopyClipboard, CopyClipboardAddress, FTPRequireTLS,
    FrameAuto, FrameUse, FrameAutoFile, FrameIndex, BorderUse, BorderColor, BorderWidth,
    kCustomColorKeys[0], kCustomColorKeys[1], kCustomColorKeys[2], kCustomColorKeys[3], kCustomColorKeys[4],
    kCustomColorKeys[5], kCustomColorKeys[6], kCustomColorKeys[7], kCustomColorKeys[8], kCustomColorKeys[9],
};

}  // namespace

const SettingKey& CustomColorKey(int slot) { return kCustomColorKeys.at(static_cast<size_t>(slot)); }

std::span<const SettingKey> AllSettingKeys() { return kAllKeys; }

}  // namespace snapzel

#include "core/EditorToolState.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {

EditorToolState LoadEditorToolState() {
  EditorToolState s;
  s.leftColor = ReadSetting(key::LeftColor);
  s.rightColor = ReadSetting(key::RightColor);
  s.penWidth = ReadSetting(key::ToolPenWidth);
  s.shapeType = ReadSetting(key::ToolShapeType);
  s.eraseType = ReadSetting(key::ToolEraseType);
  s.fontName = ReadSetting(key::ToolFontName);
  s.fontSize = ReadSetting(key::ToolFontSize);
  s.fontBold = ReadSettingBool(key::ToolFontBold);
  s.fontItalic = ReadSettingBool(key::ToolFontItalic);
  s.fontUnderline = ReadSettingBool(key::ToolFontUnderline);
  s.fontFill = ReadSettingBool(key::ToolFonFill);
  s.fontSmooth = ReadSettingBool(key::ToolFontSmooth);
  s.fontColor = ReadSetting(key::ToolFontColor);
  s.fontFillColor = ReadSetting(key::ToolFontFillColor);
  return s;
}

void SaveEditorToolState(const EditorToolState& s) {
  SettingsBatch b;
  b.Set(key::LeftColor, s.leftColor);
  b.Set(key::RightColor, s.rightColor);
  b.Set(key::ToolPenWidth, s.penWidth);
  b.Set(key::ToolShapeType, s.shapeType);
  b.Set(key::ToolEraseType, s.eraseType);
  b.Set(key::ToolFontName, s.fontName);
  b.Set(key::ToolFontSize, s.fontSize);
  b.Set(key::ToolFontBold, s.fontBold ? 1 : 0);
  b.Set(key::ToolFontItalic, s.fontItalic ? 1 : 0);
  b.Set(key::ToolFontUnderline, s.fontUnderline ? 1 : 0);
  b.Set(key::ToolFonFill, s.fontFill ? 1 : 0);
  b.Set(key::ToolFontSmooth, s.fontSmooth ? 1 : 0);
  b.Set(key::ToolFontColor, s.fontColor);
  b.Set(key::ToolFontFillColor, s.fontFillColor);
  b.Commit();
}

}  // namespace snapzel

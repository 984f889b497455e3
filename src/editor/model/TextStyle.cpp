#include "editor/model/TextStyle.h"

#include <algorithm>
#include <cmath>

namespace snapzel {

int TextSizeOfIndex(int sizeIndex) { return std::clamp(sizeIndex, 0, kTextSizeCount - 1) + kMinTextSize; }

int TextPixelSize(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

TextStyle TextStyleOf(const EditorToolState& s, int fontCount, int fallbackFont) {
  TextStyle t;
  t.fontIndex = s.fontName >= 0 && s.fontName < fontCount ? s.fontName : std::max(0, fallbackFont);
  t.sizeIndex = std::clamp(s.fontSize, 0, kTextSizeCount - 1);
  t.bold = s.fontBold;
  t.italic = s.fontItalic;
  t.underline = s.fontUnderline;
  t.fill = s.fontFill;
  t.smooth = s.fontSmooth;
  t.textColour = static_cast<ColorValue>(s.fontColor);
  t.fillColour = static_cast<ColorValue>(s.fontFillColor);
  return t;
}

void StoreTextStyle(const TextStyle& t, EditorToolState& s) {
  s.fontName = t.fontIndex;
  s.fontSize = t.sizeIndex;
  s.fontBold = t.bold;
  s.fontItalic = t.italic;
  s.fontUnderline = t.underline;
  s.fontFill = t.fill;
  s.fontSmooth = t.smooth;
  s.fontColor = static_cast<int>(t.textColour);
  s.fontFillColor = static_cast<int>(t.fillColour);
}

bool FinishesTextFirst(EditorCommand c, bool textFieldFocused) {
  using C = EditorCommand;
  switch (c) {
    case C::FileSave:
    case C::FileSaveAs:
    case C::FilePrint:
    case C::FileSendFTP:
    case C::FileSendExternal:
    case C::FileCloseImage:
    case C::FileCloseImage2:
    case C::FileCloseAllImage:
    case C::FileExit:
    case C::EditPasteFile:
    case C::EditCrop:
    case C::EditSelectNone:
    case C::EditFull:
    case C::EffectResizeImage:
    case C::EffectResizeCanvas:
    case C::EffectInvert:
    case C::EffectGrayscale:
    case C::EffectMosaic:
    case C::EffectBlur:
    case C::EffectSharp:
    case C::EffectBrightness:
    case C::EffectSaturation:
    case C::EffectRotate90:
    case C::EffectRotate180:
    case C::EffectRotate270:
    case C::EffectFlipVert:
    case C::EffectFlipHorz:
    case C::EffectFrame: return true;
    case C::EditPaste:
    case C::EditSelectAll: return !textFieldFocused;
    default: return false;
  }
}

}  // namespace snapzel

// The text tool's style as the editor keeps it: sizes from the list at 96 pixels per inch,
// stored indexes clamped, and which commands finish an open text first.

#include <gtest/gtest.h>

#include "editor/model/TextStyle.h"

namespace snapzel {
namespace {

TEST(TextStyle, SizesAndPixelsWhateverTheDesktopSays) {
  struct Case {
    int index, points, pixels;
  } cases[] = {{0, 2, 3}, {8, 10, 13}, {10, 12, 16}, {22, 24, 32}, {126, 128, 171}, {-5, 2, 3}, {500, 128, 171}};
  for (const Case& c : cases) {
    EXPECT_EQ(TextSizeOfIndex(c.index), c.points) << c.index;
    EXPECT_EQ(TextPixelSize(TextSizeOfIndex(c.index)), c.pixels) << c.index;
  }
}

TEST(TextStyle, StoredIndexesAreClampedToTheLists) {
  struct Case {
    int font, size;
    int wantFont, wantSize;
  } cases[] = {{3, 8, 3, 8}, {40, 8, 7, 8}, {-1, -3, 7, 0}, {0, 999, 0, 126}};
  for (const Case& c : cases) {
    EditorToolState s;
    s.fontName = c.font;
    s.fontSize = c.size;
    const TextStyle t = TextStyleOf(s, 10, 7);
    EXPECT_EQ(t.fontIndex, c.wantFont) << c.font;
    EXPECT_EQ(t.sizeIndex, c.wantSize) << c.size;
  }
  EditorToolState s;
  TextStyle t;
  t.bold = t.fill = true;
  t.fillColour = 0x123456;
  StoreTextStyle(t, s);
  EXPECT_EQ(TextStyleOf(s, 10, 0), t);
}

TEST(TextStyle, CommandsThatFinishTheTextFirst) {
  using C = EditorCommand;
  struct Case {
    C command;
    bool inTextField, finishes;
  } cases[] = {
      {C::FileSave, false, true},      {C::FilePrint, true, true},      {C::FileSendFTP, false, true},
      {C::FileCloseImage, false, true}, {C::EffectFrame, false, true},   {C::EffectInvert, true, true},
      {C::EditCrop, false, true},      {C::EditPaste, false, true},     {C::EditPaste, true, false},
      {C::EditSelectAll, true, false}, {C::EditUndo, false, false},     {C::EditCopy, false, false},
      {C::EditZoomIn, false, false},   {C::FileOpen, false, false},     {C::FileSaveSelect, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FinishesTextFirst(c.command, c.inTextField), c.finishes) << EditorCommandName(c.command);
}

}  // namespace
}  // namespace snapzel

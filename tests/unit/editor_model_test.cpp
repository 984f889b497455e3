#include <gtest/gtest.h>

#include <optional>

#include "editor/model/CloseQuery.h"
#include "editor/model/CommandEnabling.h"
#include "editor/model/DocumentState.h"
#include "editor/model/ImageFileNames.h"
#include "editor/model/StatusText.h"
#include "editor/model/WindowArrangement.h"
#include "editor/model/ZoomScale.h"

namespace snapzel {
namespace {

TEST(DocumentNaming, EveryDocumentCountsOnlyUnsavedOnesAreNamedByTheCounter) {
  int counter = 0;
  EXPECT_EQ(DocumentState::Create(counter, "", "Image").caption(), "Image 1");

  counter = 0;  // a new run: a file, then a capture
  DocumentState file = DocumentState::Create(counter, "/home/u/Shots/My Shot.PNG", "Image");
  EXPECT_EQ(file.caption(), "My Shot.PNG");
  EXPECT_EQ(file.tabCaption(), "My Shot.PNG");
  EXPECT_EQ(file.fileName(), "/home/u/Shots/My Shot.PNG");
  DocumentState capture = DocumentState::Create(counter, "", "Bild");
  EXPECT_EQ(capture.caption(), "Bild 2");
  EXPECT_EQ(capture.fileName(), "");
  EXPECT_EQ(counter, 2);
}

TEST(DocumentState, ModifiedFlagFollowsCreationEditsAndSaves) {
  int counter = 0;
  DocumentState fromFile = DocumentState::Create(counter, "/tmp/a.png", "Image");
  EXPECT_FALSE(fromFile.modified());  // matches its file: closes without a question
  fromFile.SetModified(true);
  EXPECT_TRUE(fromFile.modified());

  DocumentState capture = DocumentState::Create(counter, "", "Image");
  EXPECT_TRUE(capture.modified());  // never saved
  capture.SavedAs("/tmp/out/Shot.jpg");
  EXPECT_FALSE(capture.modified());
  EXPECT_EQ(capture.fileName(), "/tmp/out/Shot.jpg");
  EXPECT_EQ(capture.caption(), "Shot.jpg");
  EXPECT_EQ(capture.tabCaption(), "Shot.jpg");

  capture.SetModified(true);
  capture.SelectionSavedAs("/tmp/part.png");  // the tab names the selection's file only
  EXPECT_FALSE(capture.modified());
  EXPECT_EQ(capture.tabCaption(), "part.png");
  EXPECT_EQ(capture.caption(), "Shot.jpg");
  EXPECT_EQ(capture.fileName(), "/tmp/out/Shot.jpg");
}

TEST(CloseQuery, AsksOnlyForUnsavedDocumentsUnlessToldNotTo) {
  struct Case {
    bool skip, modified, closeWithoutAsk, asks;
  } cases[] = {
      {false, true, false, true},   {false, false, false, false}, {false, true, true, false},
      {true, true, false, false},   {true, false, true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AsksBeforeClosing(c.skip, c.modified, c.closeWithoutAsk), c.asks)
        << c.skip << c.modified << c.closeWithoutAsk;
}

TEST(CloseQuery, YesClosesOnlyAfterTheFileIsWritten) {
  EXPECT_TRUE(ClosesAfterAnswer(SaveAnswer::Yes, true));
  EXPECT_FALSE(ClosesAfterAnswer(SaveAnswer::Yes, false));  // save dialog cancelled or write failed
  EXPECT_TRUE(ClosesAfterAnswer(SaveAnswer::No, false));
  EXPECT_FALSE(ClosesAfterAnswer(SaveAnswer::Cancel, false));
  EXPECT_EQ(SaveChangesQuestion("Do you want to save changes to [", "Image 1", "]?"),
            "Do you want to save changes to [Image 1]?  ");
  EXPECT_EQ(CloseAllQuestion("Close?"), "Close?    ");
}

TEST(CommandEnabling, TableOfSituations) {
  using C = EditorCommand;
  const EditorSituation none{};
  EditorSituation doc;
  doc.document = true;
  EditorSituation bitmapSel = doc;
  bitmapSel.floatingSelection = bitmapSel.floatingBitmapSelection = true;
  EditorSituation textBox = doc;  // a text box is a floating selection without a bitmap
  textBox.floatingSelection = true;
  textBox.textDialogOpen = true;
  EditorSituation textField = doc;
  textField.textFieldFocused = true;
  EditorSituation undo = doc;
  undo.undoAvailable = true;
  EditorSituation redo = doc;
  redo.redoAvailable = true;
  EditorSituation classic = none;
  classic.classicMenu = true;

  struct Case {
    const char* what;
    const EditorSituation& s;
    C command;
    bool enabled;
  } cases[] = {
      // No document: document commands off, the rest on.
      {"none", none, C::FileSave, false},
      {"none", none, C::FileCloseAllImage, false},
      {"none", none, C::EditZoomIn, false},
      {"none", none, C::EditFull, false},
      {"none", none, C::EffectInvert, false},
      {"none", none, C::WindowCascade, false},
      {"none", none, C::WindowMinimizeAll, false},
      {"none", none, C::EditPaste, false},
      {"none", none, C::FileNew, true},
      {"none", none, C::FileOpen, true},
      {"none", none, C::FileOpenClipboard, true},
      {"none", none, C::FileExit, true},
      {"none", none, C::PreviewPopup, true},
      {"classic", classic, C::PreviewPopup, false},
      // A document without selection or history.
      {"doc", doc, C::FileSave, true},
      {"doc", doc, C::FileSaveAs, true},
      {"doc", doc, C::FilePrint, true},
      {"doc", doc, C::FileCloseImage, true},
      {"doc", doc, C::EditCopy, true},
      {"doc", doc, C::EditPasteFile, true},
      {"doc", doc, C::EditSelectAll, true},
      {"doc", doc, C::EffectResizeCanvas, true},
      {"doc", doc, C::EffectRotate270, true},
      {"doc", doc, C::ViewScale, true},
      {"doc", doc, C::WindowTileV, true},
      {"doc", doc, C::FileSaveSelect, false},
      {"doc", doc, C::EditUndo, false},
      {"doc", doc, C::EditRedo, false},
      {"doc", doc, C::EditCut, false},
      {"doc", doc, C::EditDelete, false},
      {"doc", doc, C::EditCrop, false},
      {"doc", doc, C::EditSelectNone, false},
      // Selections.
      {"bitmap selection", bitmapSel, C::FileSaveSelect, true},
      {"bitmap selection", bitmapSel, C::EditCut, true},
      {"bitmap selection", bitmapSel, C::EditCrop, true},
      {"bitmap selection", bitmapSel, C::EditSelectNone, true},
      {"text box", textBox, C::FileSaveSelect, false},
      {"text box", textBox, C::EditCrop, true},
      {"text box", textBox, C::EditUndo, true},  // forced on for the text
      {"text box", textBox, C::EditRedo, false},
      // History and text fields.
      {"undo", undo, C::EditUndo, true},
      {"undo", undo, C::EditRedo, false},
      {"redo", redo, C::EditRedo, true},
      {"text field", textField, C::EditUndo, true},
      {"text field", textField, C::EditCut, true},
      {"text field", textField, C::EditDelete, true},
      {"text field", textField, C::EditCrop, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CommandEnabled(c.command, c.s), c.enabled) << c.what << " " << EditorCommandName(c.command);
}

TEST(ZoomScale, StepsAlongTheListAndStopsAtItsEnds) {
  auto entryOf = [](int percent) { return ScaleEntryFor(percent / 100.0); };
  struct Case {
    std::optional<size_t> checked;
    bool zoomIn;
    std::optional<int> result;  // percentage, or nothing
  } cases[] = {
      {entryOf(100), true, 200},   {entryOf(100), false, 50},  {entryOf(1000), true, 1600},
      {entryOf(1600), false, 1000}, {entryOf(1600), true, {}},  {entryOf(25), false, {}},
      {entryOf(25), true, 50},     {std::nullopt, true, {}},   {std::nullopt, false, {}},
  };
  for (const auto& c : cases) {
    std::optional<size_t> next = c.zoomIn ? ZoomInEntry(c.checked) : ZoomOutEntry(c.checked);
    ASSERT_EQ(next.has_value(), c.result.has_value());
    if (next) {
      EXPECT_EQ(kScaleList[*next], *c.result);
    }
  }
  EXPECT_FALSE(ScaleEntryFor(11.0).has_value());  // 1100% is not on the list
  EXPECT_FALSE(ScaleEntryFor(1.234).has_value());
  EXPECT_EQ(ScaleEntryFor(0.999), kScaleEntry100);  // the rounded percentage counts
  EXPECT_EQ(ScaleCaption(1.234), "123%");
  EXPECT_EQ(ImageStatusText(640, 480, 0.25), "640 x 480  (25%)");
  EXPECT_EQ(PointerText(-3, 12), "-3, 12");
}

TEST(ImageFileNames, ExtensionsAreComparedWithoutCase) {
  EXPECT_EQ(AcceptedDropNames({"/d/b.txt", "/d/A.PNG", "/d/c.Jpeg", "/d/noext", "/d/x.png.txt", "/d.png/y",
                               "/d/e.wmf", "/d/f.ICO", "/d/g.tiff"}),
            (std::vector<std::string>{"/d/A.PNG", "/d/c.Jpeg", "/d/e.wmf", "/d/f.ICO"}));
  EXPECT_EQ(NameFiltersFromPipes(kOpenImageFilter),
            (std::vector<std::string>{"All Format Supported (*.bmp *.jpg *.gif *.png *.ico *.emf *.wmf)",
                                      "Bitmaps (*.bmp)", "JPEG Image File (*.jpg *.jpeg)",
                                      "CompuServe GIF Image (*.gif)", "Portable Network Graphics (*.png)",
                                      "Icons (*.ico)", "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"}));
}

TEST(WindowArrangement, TilesCoverTheAreaWithoutOverlap) {
  EXPECT_EQ(TileArea(1000, 700, 20, 120), (Rect{0, 0, 996, 518}));
  EXPECT_EQ(TileArea(10, 10, 20, 120), (Rect{0, 0, 6, 0}));
  const Rect area{0, 0, 900, 600};
  EXPECT_EQ(TileRects(3, area, TileDirection::Horizontal),
            (std::vector<Rect>{{0, 0, 900, 200}, {0, 200, 900, 400}, {0, 400, 900, 600}}));
  EXPECT_EQ(TileRects(2, area, TileDirection::Vertical), (std::vector<Rect>{{0, 0, 450, 600}, {450, 0, 900, 600}}));
  for (int n : {1, 4, 5, 7, 10}) {
    for (TileDirection d : {TileDirection::Horizontal, TileDirection::Vertical}) {
      std::vector<Rect> rects = TileRects(n, area, d);
      ASSERT_EQ(static_cast<int>(rects.size()), n);
      long long covered = 0;
      for (size_t i = 0; i < rects.size(); ++i) {
        covered += static_cast<long long>(rects[i].Width()) * rects[i].Height();
        for (size_t j = i + 1; j < rects.size(); ++j) {
          EXPECT_TRUE(Intersect(rects[i], rects[j]).IsEmpty());
        }
      }
      EXPECT_EQ(covered, 900LL * 600);
    }
  }
  EXPECT_TRUE(TileRects(0, area, TileDirection::Horizontal).empty());
}

}  // namespace
}  // namespace snapzel

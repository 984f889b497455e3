#pragma once
// The editor's tool state that outlives a run: colours, pen, shape and eraser styles and the
// text tool's font. Read at start-up, written back by the orderly exit.

namespace snapzel {

struct EditorToolState {
  int leftColor = 0;
  int rightColor = 0;
  int penWidth = 0;
  int shapeType = 0;
  int eraseType = 0;
  int fontName = 0;  // index into the font list
  int fontSize = 0;  // index into the size list
  bool fontBold = false;
  bool fontItalic = false;
  bool fontUnderline = false;
  bool fontFill = false;
  bool fontSmooth = false;
  int fontColor = 0;
  int fontFillColor = 0;
};

EditorToolState LoadEditorToolState();
void SaveEditorToolState(const EditorToolState& state);

}  // namespace snapzel

#pragma once
// A document host that ignores what a document tells it, for benchmarks and tests that only
// look at the document itself. The Move tool is current and the secondary colour is white.

#include <string>

#include "editor/model/DocumentHost.h"

namespace snapzel::testing {

class QuietDocumentHost : public DocumentHost {
 public:
  EditorTool CurrentTool() const override { return EditorTool::Move; }
  void ChooseTool(EditorTool) override {}
  Pixel SecondaryColour() const override { return kOpaqueWhite; }
  void UpdateCommandStates() override {}
  void Beep() override {}
  void SetStatusText(int, const std::string&) override {}
  void MarkModified() override {}
  void ImageReplaced() override {}
  void AreaChanged(const FloatRect&) override {}
  void LayersChanged() override {}
};

}  // namespace snapzel::testing

#pragma once
// A document window of the editor: one open image with its file, caption and modified flag,
// its layers and undo history (ImageDocument), shown in the layered view `imgImage` between a
// horizontal and a vertical ruler inside an MDI child window. Closing it asks the editor's
// close query.

#include <QWidget>
#include <functional>

#include "editor/model/DocumentHost.h"
#include "editor/model/DocumentMouse.h"
#include "editor/model/DocumentState.h"
#include "editor/model/ImageDocument.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

class LayeredImageView;
class CanvasRuler;

class DocumentWindow : public QWidget, private DocumentHost {
  Q_OBJECT
 public:
  // Decides whether the document may close now (asks, saves); true lets it close.
  using CloseQuery = std::function<bool(DocumentWindow*)>;

  // `editor` (the tool, the colours, the command states) must outlive the document.
  DocumentWindow(DocumentState state, Bitmap32 image, CloseQuery closeQuery, EditorContext& editor, QWidget* parent = nullptr);
  ~DocumentWindow() override;

  const DocumentState& document() const { return state_; }
  const Bitmap32& image() const { return doc_.image(); }
  ImageDocument& imageDocument() { return doc_; }
  const ImageDocument& imageDocument() const { return doc_; }
  // The floating selection's bitmap, or null.
  const Bitmap32* selectionBitmap() const;
  LayeredImageView* view() const { return view_; }
  CanvasRuler* horizontalRuler() const { return hRuler_; }
  CanvasRuler* verticalRuler() const { return vRuler_; }

  double viewScale() const;
  void SetViewScale(double scale);

  void SetModified(bool modified);
  // The whole image / the floating selection was written to `path`.
  void MarkSavedAs(const std::string& path);
  void MarkSelectionSavedAs(const std::string& path);

  void CommitSelection() { doc_.CommitSelection(); }
  // Pixels of a layer inside `area` (image pixels) were drawn from outside the document (the
  // text dialog): the view repaints them.
  void LayerPixelsChanged(const FloatRect& area) { AreaChanged(area); }
  void Undo() { doc_.Undo(); }
  void Redo() { doc_.Redo(); }

 signals:
  // Caption, tab caption or modified flag changed.
  void documentChanged();
  // A status bar panel of the editor should show `text` while this document is active.
  void statusTextChanged(int panel, const QString& text);
  void viewScaleChanged();
  // The close query let the document close; the window goes away next.
  void closed();
  // The text tool made a text box (the floating selection) / moved or resized it.
  void textBoxCreated();
  void textBoxChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // DocumentHost
  EditorTool CurrentTool() const override { return editor_.CurrentTool(); }
  void ChooseTool(EditorTool tool) override { editor_.ChooseTool(tool); }
  Pixel SecondaryColour() const override { return editor_.SecondaryColour(); }
  void UpdateCommandStates() override { editor_.UpdateCommandStates(); }
  void Beep() override { editor_.Beep(); }
  ToolSettings CurrentToolSettings() const override { return editor_.CurrentToolSettings(); }
  std::unique_ptr<ShapePainter> MakePainter(Bitmap32& target) const override { return editor_.MakePainter(target); }
  void ResetOpacity() override { editor_.ResetOpacity(); }
  void FinishTextInsertion() override { editor_.FinishTextInsertion(); }
  void TextBoxCreated() override { emit textBoxCreated(); }
  void TextBoxChanged() override { emit textBoxChanged(); }
  void SetStatusText(int panel, const std::string& text) override;
  void MarkModified() override { SetModified(true); }
  void ImageReplaced() override;
  void AreaChanged(const FloatRect& area) override;
  void LayersChanged() override;

  DocumentState state_;
  EditorContext& editor_;
  ImageDocument doc_;
  DocumentMouse mouse_;
  CloseQuery closeQuery_;
  LayeredImageView* view_ = nullptr;
  CanvasRuler* hRuler_ = nullptr;
  CanvasRuler* vRuler_ = nullptr;
};

}  // namespace snapzel

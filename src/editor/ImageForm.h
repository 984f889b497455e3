#pragma once
// A document window of the editor: one open image with its file, caption and modified flag,
// shown in a view inside an MDI child window. Closing it asks the editor's close query.

#include <QWidget>
#include <functional>

#include "editor/model/DocumentState.h"
#include "imaging/Bitmap32.h"

namespace snapzel {

class ImageScrollView;

class TfrmImage : public QWidget {
  Q_OBJECT
 public:
  // Decides whether the document may close now (asks, saves); true lets it close.
  using CloseQuery = std::function<bool(TfrmImage*)>;

  TfrmImage(DocumentState state, Bitmap32 image, CloseQuery closeQuery, QWidget* parent = nullptr);
  ~TfrmImage() override;

  const DocumentState& document() const { return state_; }
  const Bitmap32& image() const { return image_; }
  ImageScrollView* view() const { return view_; }

  double viewScale() const;
  void SetViewScale(double scale);

  void SetModified(bool modified);
  // The whole image / the floating selection was written to `path`.
  void MarkSavedAs(const std::string& path);
  void MarkSelectionSavedAs(const std::string& path);

 signals:
  // Caption, tab caption or modified flag changed.
  void documentChanged();
  void pointerMoved(int x, int y);
  void viewScaleChanged();
  // The close query let the document close; the window goes away next.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DocumentState state_;
  Bitmap32 image_;
  CloseQuery closeQuery_;
  ImageScrollView* view_;
};

}  // namespace snapzel

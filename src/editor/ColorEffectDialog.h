#pragma once
// The colour dialog `TfrmColorSet` in its three modes: brightness/contrast, hue/saturation and
// pixelate. Each setting is a track bar with an edit box; the preview shows the 256 x 192
// thumbnail with the effect while a track bar moves, and the document shows the full-size
// result when it is let go (or with "Preview"). OK keeps the result, Cancel restores the
// picture (ColorEffectSession does the work).

#include <QDialog>
#include <array>

#include "editor/model/ColorEffectSession.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace snapzel {

class ColorEffectDialog : public QDialog {
  Q_OBJECT
 public:
  ColorEffectDialog(ColorEffectSession& session, QWidget* parent = nullptr);

  // The track bars' values.
  ColorEffectValues values() const;
  // Pixelate has one setting, the other modes two.
  int settingCount() const;
  QSlider* trackBar(int setting) const { return trackBars_.at(static_cast<size_t>(setting)); }
  QLineEdit* edit(int setting) const { return edits_.at(static_cast<size_t>(setting)); }
  QPushButton* previewButton() const { return btnPreview_; }
  QLabel* previewView() const { return imgView_; }

  void accept() override;
  void reject() override;

 private:
  void TrackBarChanged(int setting);
  void EditChanged(int setting);
  void ShowThumbnail();
  void ShowInDocument();

  ColorEffectSession& session_;
  std::array<QSlider*, 2> trackBars_{};
  std::array<QLineEdit*, 2> edits_{};
  QPushButton* btnPreview_ = nullptr;
  QLabel* imgView_ = nullptr;
  bool typing_ = false;
};

}  // namespace snapzel

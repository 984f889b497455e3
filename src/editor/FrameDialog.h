#pragma once
// The Frame dialog `TfrmBorder`: border (colour, width) and picture frame (from the frame
// list), each with its check box, a preview of both on a test picture, and the choice to frame
// every capture that goes to the editor. It only chooses; the Frame command applies.

#include <QDialog>
#include <map>
#include <vector>

#include "core/FrameDefinition.h"
#include "editor/model/FrameSettings.h"
#include "imaging/Bitmap32.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace snapzel {

namespace ui {
class ColorButton;
}

// The test picture of the preview ("FRAMETESTIMAGE"): a landscape drawn in code.
Bitmap32 FrameTestPicture();

class FrameDialog : public QDialog {
  Q_OBJECT
 public:
  FrameDialog(const FrameChoices& stored, std::vector<FrameEntry> frames, QWidget* parent = nullptr);

  // What the controls show; frameAutoFile is the selected definition's path (empty when none).
  FrameChoices choices() const;
  // The selected definition's path, empty when none is selected.
  std::string selectedFramePath() const;
  // The picture the preview shows now.
  const Bitmap32& preview() const { return preview_; }

  QCheckBox* borderCheck() const { return chkBorder_; }
  QCheckBox* frameCheck() const { return chkFrame_; }
  QCheckBox* autoCheck() const { return chkAuto_; }
  QSpinBox* widthEdit() const { return edtWidth_; }
  QComboBox* frameList() const { return cboFrame_; }
  ui::ColorButton* colorButton() const { return clrBorder_; }

 private:
  void UpdateVisibility();
  void UpdatePreview();

  std::vector<FrameEntry> frames_;
  Bitmap32 testPicture_;
  Bitmap32 preview_;
  QLabel* imgView_ = nullptr;
  QCheckBox* chkBorder_ = nullptr;
  ui::ColorButton* clrBorder_ = nullptr;
  QSpinBox* edtWidth_ = nullptr;
  QLabel* lblPx_ = nullptr;
  QCheckBox* chkFrame_ = nullptr;
  QComboBox* cboFrame_ = nullptr;
  QCheckBox* chkAuto_ = nullptr;
};

}  // namespace snapzel

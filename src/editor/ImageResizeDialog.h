#pragma once
// The Image Resize dialog `TfrmSizeChange`: scale by a percentage, or to a width and height
// with the aspect ratio kept on request. It only chooses the size; the editor resizes.

#include <QDialog>

#include "editor/model/SizeChoices.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace snapzel {

class ImageResizeDialog : public QDialog {
  Q_OBJECT
 public:
  // Opens with "Scale by percentage" at 100% and the size fields at the image's size.
  ImageResizeDialog(ImageSize imageSize, QWidget* parent = nullptr);

  // The chosen size (sides of 0 pixels become 1).
  ImageSize result() const;

  QRadioButton* zoomOption() const { return rdoZoom_; }
  QRadioButton* sizeOption() const { return rdoSizeChange_; }
  QSpinBox* zoom() const { return updZoom_; }
  QSpinBox* width() const { return updSizeChangeH_; }
  QSpinBox* height() const { return updSizeChangeV_; }
  QCheckBox* keepAspect() const { return chkFix_; }

 private:
  void OptionChanged();
  void WidthEdited(int width);
  void HeightEdited(int height);

  ImageSize imageSize_;
  double heightPerWidth_ = 1;
  double widthPerHeight_ = 1;
  QRadioButton* rdoZoom_ = nullptr;
  QRadioButton* rdoSizeChange_ = nullptr;
  QSpinBox* updZoom_ = nullptr;
  QSpinBox* updSizeChangeH_ = nullptr;
  QSpinBox* updSizeChangeV_ = nullptr;
  QCheckBox* chkFix_ = nullptr;
  bool echoing_ = false;
};

}  // namespace snapzel

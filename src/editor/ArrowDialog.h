#pragma once
// The custom arrow dialog: which heads a Line drag draws at its start and end, their styles,
// and an outline, with a preview in the editor's colours. A small always-on-top tool window
// opened at the pointer; it closes when it loses activation or by its close button, and then
// stores the five arrow settings and hands them on.

#include <QWidget>
#include <functional>

#include "editor/model/ToolSettings.h"
#include "imaging/ShapeDrawing.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace snapzel {

namespace ui {
class TitleBar;
}


class ArrowDialog : public QWidget {
 public:
  // `primary` and `secondary` give the editor's colours for the preview.
  ArrowDialog(std::function<Pixel()> primary, std::function<Pixel()> secondary, QWidget* parent = nullptr);

  // Reads the settings and shows the dialog with its top-left corner at `at`.
  void Open(const QPoint& at);
  ArrowStyle style() const;
  void SetStyle(const ArrowStyle& style);
  // The preview's picture as drawn last.
  QImage preview() const;
  // Closing stores the settings and hands them here.
  std::function<void(const ArrowStyle&)> onClosed;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void ApplyTexts();
  void UpdateControls();
  void UpdatePreview();

  std::function<Pixel()> primary_;
  std::function<Pixel()> secondary_;
  ui::TitleBar* titleBar_ = nullptr;
  QCheckBox* chkStart_ = nullptr;
  QCheckBox* chkEnd_ = nullptr;
  QCheckBox* chkOutline_ = nullptr;
  QComboBox* cboStart_ = nullptr;
  QComboBox* cboEnd_ = nullptr;
  QLabel* imgPreview_ = nullptr;
  QPoint dragOffset_;
  bool loading_ = false;
};

}  // namespace snapzel

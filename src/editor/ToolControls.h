#pragma once
// The ribbon's Tools group (the ten tool buttons, property buttons 1-3, the pen width menu, the
// opacity bar, the "..." arrow button) and, beside the colour bar of the widget kit in the Color
// group, the swap and black/white buttons. The values live in a
// ToolSettings and the program's EditorToolState (the drawing colours); the widgets only show
// them and are updated under signal blockers.

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "editor/model/EditorTool.h"
#include "editor/model/ToolSettings.h"

class QAction;
class QActionGroup;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class QWidget;

namespace snapzel {

class EditorWindow;
class ArrowDialog;
struct EditorToolState;

class ToolControls {
 public:
  ToolControls(EditorWindow& editor, QHBoxLayout* toolsRow, QHBoxLayout* colourRow);
  ~ToolControls();

  // The parameters now; the colours are the program's drawing colours.
  ToolSettings settings() const;
  // The program's tool state: the values are read from it (out-of-range ones clamped) and
  // every change is written back to it for the orderly exit.
  void SetToolState(EditorToolState* state);
  // Shows `tool`'s button pressed and sets the side controls for it.
  void ShowTool(EditorTool tool);
  // Property button N was clicked (1-3).
  void ClickProperty(int button);
  void ChoosePenWidth(int width);
  // The user moved the opacity bar.
  void OpacityChanged(int value);
  // A new floating selection: the bar back to 255, without touching the selection.
  void ResetOpacity();
  void SetPrimary(Pixel colour);
  void SetSecondary(Pixel colour);
  void SetColours(Pixel primary, Pixel secondary);
  void SwapColours();
  // Arrow heads chosen elsewhere (the whiteboard's arrow window), for the next line drawn.
  void SetArrows(const ArrowStyle& arrows) { settings_.arrows = arrows; }
  void BlackAndWhite();
  // Start-up: the stored palette type is chosen again through its menu item (anything but 1
  // is the primary set), which writes it back.
  void LoadPaletteType();
  void ApplyTexts();

  QToolButton* toolButton(EditorTool tool) const { return toolButtons_.at(static_cast<size_t>(tool)); }
  QToolButton* propertyButton(int n) const { return propertyButtons_.at(n - 1); }
  QToolButton* penWidthButton() const { return tbnPenWidth_; }
  QSlider* opacityBar() const { return barTransparent_; }
  QLabel* opacityLabel() const { return lblTransparent_; }
  QToolButton* arrowButton() const { return btnCustomArrow_; }
  ArrowDialog* arrowDialog() const { return arrowDialog_; }

 private:
  void BuildTools(QHBoxLayout* row);
  void BuildColours(QHBoxLayout* row);
  void ShowPenWidth();
  void ShowColours();
  void StoreToState();
  void OpenArrowDialog();

  EditorWindow& editor_;
  EditorToolState* state_ = nullptr;
  ToolSettings settings_;
  EditorTool shown_ = EditorTool::Move;

  std::array<QToolButton*, 10> toolButtons_{};
  std::array<QToolButton*, 3> propertyButtons_{};
  QToolButton* tbnPenWidth_ = nullptr;
  QMenu* popPenWidth_ = nullptr;
  std::vector<QAction*> penWidthItems_;
  QSlider* barTransparent_ = nullptr;
  QLabel* lblTransparent_ = nullptr;
  QToolButton* btnCustomArrow_ = nullptr;
  ArrowDialog* arrowDialog_ = nullptr;

  QToolButton* btnColorSwap_ = nullptr;
  QToolButton* btnBlackWhite_ = nullptr;
};

// "50%": the opacity bar's position as a rounded percentage.
QString OpacityText(int value);

}  // namespace snapzel

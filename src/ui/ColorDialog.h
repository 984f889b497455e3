#pragma once
// The colour dialog every colour control opens: Qt's own until the program installs its colour
// palette in dialog mode.

#include <functional>
#include <optional>

#include "core/ColorValue.h"

class QWidget;

namespace snapzel::ui {

using ColorDialogFunction = std::function<std::optional<ColorValue>(QWidget* parent, ColorValue start)>;
void SetColorDialog(ColorDialogFunction dialog);

// The chosen colour, or nothing when the dialog was cancelled.
std::optional<ColorValue> ChooseColor(QWidget* parent, ColorValue start);

}  // namespace snapzel::ui

#pragma once
// The colour text notation the picker copies in ("ColorPickerMode"): four radio-style actions,
// HTML, RGB(), C++ and Delphi, shown in the tray menu and mirrored by the editor's Tools menu.
// The tick is the state; every choice is written to the settings file at once.

#include <QAction>
#include <QActionGroup>
#include <QObject>
#include <array>
#include <optional>

#include "core/ColorText.h"

namespace snapzel {

class ColorNotationChoices : public QObject {
  Q_OBJECT
 public:
  explicit ColorNotationChoices(QObject* parent = nullptr);

  // mnuTrayPickHTML, mnuTrayPickRGB, mnuTrayPickCpp, mnuTrayPickDelphi.
  QAction* action(ColorNotation notation) const { return actions_[static_cast<size_t>(notation)]; }
  QActionGroup* group() const { return group_; }
  std::optional<ColorNotation> Current() const;

  // Ticks the notation and writes "ColorPickerMode"; values outside 0 to 3 do nothing.
  void SetNotation(int notation);
  // At start-up: the tick from "ColorPickerMode", written again.
  void LoadStartupSelection();

 private:
  QActionGroup* group_;
  std::array<QAction*, kColorNotationCount> actions_{};
};

}  // namespace snapzel

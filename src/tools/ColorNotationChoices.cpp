#include "tools/ColorNotationChoices.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/MessageBoxes.h"

namespace snapzel {

ColorNotationChoices::ColorNotationChoices(QObject* parent) : QObject(parent), group_(new QActionGroup(this)) {
  static constexpr const char* kNames[kColorNotationCount] = {"mnuTrayPickHTML", "mnuTrayPickRGB", "mnuTrayPickCpp",
                                                              "mnuTrayPickDelphi"};
  static constexpr const char* kCaptions[kColorNotationCount] = {"HTML", "RGB()", "C++", "Delphi"};
  for (int i = 0; i < kColorNotationCount; ++i) {
    QAction* a = new QAction(kCaptions[i], this);
    a->setObjectName(kNames[i]);
    a->setCheckable(true);
    group_->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] { ui::RunGuarded([&] { SetNotation(i); }); });
    actions_[size_t(i)] = a;
  }
}

std::optional<ColorNotation> ColorNotationChoices::Current() const {
  for (int i = 0; i < kColorNotationCount; ++i)
    if (actions_[size_t(i)]->isChecked()) return static_cast<ColorNotation>(i);
  return std::nullopt;
}

void ColorNotationChoices::SetNotation(int notation) {
  if (notation < 0 || notation >= kColorNotationCount) return;
  actions_[size_t(notation)]->setChecked(true);
  WriteSetting(key::ColorPickerMode, notation);
}

void ColorNotationChoices::LoadStartupSelection() { SetNotation(ReadSetting(key::ColorPickerMode)); }

}  // namespace snapzel

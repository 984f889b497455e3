#pragma once
// Colour values between the settings' 0x00BBGGRR form and Qt: system colours (top byte 0xFF,
// index in the low byte) are the desktop palette's roles.

#include <QColor>
#include <QPalette>

#include "core/ColorValue.h"

namespace snapzel::ui {

struct SystemColorRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
// The palette role that stands for a system colour index (button face: Button, application
// work space: Dark ...); Window for an index without one.
SystemColorRole SystemColorRoleOf(int index);

// Resolves system colours through the application palette from now on (core's ResolveColor).
void InstallSystemColors();

QColor ToQColor(ColorValue colour);
ColorValue FromQColor(const QColor& colour);

}  // namespace snapzel::ui

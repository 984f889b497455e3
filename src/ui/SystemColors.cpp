#include "ui/SystemColors.h"

#include <QApplication>
#include <array>

namespace snapzel::ui {
namespace {

using G = QPalette::ColorGroup;
using R = QPalette::ColorRole;

// By index: scroll bar, desktop, active and inactive caption, menu, window, window frame, menu
// text, window text, caption text, active and inactive border, application work space,
// highlight, highlighted text, button face, button shadow, grey text, button text, inactive
// caption text, button highlight, 3-D dark shadow, 3-D light, info text, info background,
// (unused), hot light, the two caption gradients, menu highlight, menu bar.
constexpr std::array<SystemColorRole, 31> kRoles{{
    {G::Active, R::Button},          {G::Active, R::Dark},       {G::Active, R::Highlight},
    {G::Inactive, R::Mid},           {G::Active, R::Window},     {G::Active, R::Base},
    {G::Active, R::Shadow},          {G::Active, R::WindowText}, {G::Active, R::Text},
    {G::Active, R::HighlightedText}, {G::Active, R::Window},     {G::Inactive, R::Window},
    {G::Active, R::Dark},            {G::Active, R::Highlight},  {G::Active, R::HighlightedText},
    {G::Active, R::Button},          {G::Active, R::Mid},        {G::Disabled, R::Text},
    {G::Active, R::ButtonText},      {G::Inactive, R::WindowText}, {G::Active, R::Light},
    {G::Active, R::Shadow},          {G::Active, R::Midlight},   {G::Active, R::ToolTipText},
    {G::Active, R::ToolTipBase},     {G::Active, R::Window},     {G::Active, R::Link},
    {G::Active, R::Highlight},       {G::Inactive, R::Mid},      {G::Active, R::Highlight},
    {G::Active, R::Window},
}};

ColorValue PaletteColor(int index) {
  const SystemColorRole r = SystemColorRoleOf(index);
  const QColor c = QApplication::palette().color(r.group, r.role);
  return MakeColorValue(c.red(), c.green(), c.blue());
}

}  // namespace

SystemColorRole SystemColorRoleOf(int index) {
  if (index < 0 || index >= int(kRoles.size())) return {G::Active, R::Window};
  return kRoles[size_t(index)];
}

void InstallSystemColors() { SetSystemColorResolver(&PaletteColor); }

QColor ToQColor(ColorValue colour) {
  const ColorValue c = ResolveColor(colour);
  return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

ColorValue FromQColor(const QColor& colour) { return MakeColorValue(colour.red(), colour.green(), colour.blue()); }

}  // namespace snapzel::ui

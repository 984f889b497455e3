#include "core/ColorValue.h"

namespace snapzel {
namespace {

ColorValue ClassicSystemColor(int) { return MakeColorValue(0xF0, 0xF0, 0xF0); }

SystemColorResolver g_resolver = &ClassicSystemColor;

}  // namespace

void SetSystemColorResolver(SystemColorResolver resolver) {
  g_resolver = resolver ? resolver : &ClassicSystemColor;
}

ColorValue ResolveColor(ColorValue c) {
  if (IsSystemColor(c)) return g_resolver(int(c & 0xFF)) & 0x00FFFFFFu;
  return c & 0x00FFFFFFu;
}

}  // namespace snapzel

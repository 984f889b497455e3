// AccessibleScroll through libatspi. Every call is a synchronous D-Bus call with a short
// time-out, so a program that does not answer costs a moment, never a hang.

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <cstdlib>
#include <cstring>

#include "platform/AccessibleScroll.h"

namespace snapzel {
namespace {

constexpr int kCallTimeoutMs = 800;
constexpr int kMaxDepth = 48;

// An owned GObject reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  ~Ref() { reset(); }
  Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      reset();
      p_ = o.p_;
      o.p_ = nullptr;
    }
    return *this;
  }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  T* get() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() {
    if (p_) g_object_unref(p_);
    p_ = nullptr;
  }

 private:
  T* p_ = nullptr;
};

// Drops the error a libatspi call may leave.
struct ErrorSlot {
  GError* error = nullptr;
  ~ErrorSlot() { g_clear_error(&error); }
  GError** operator&() {
    g_clear_error(&error);
    return &error;
  }
  bool failed() const { return error != nullptr; }
};

// The session bus runs an accessibility bus now. Asked without starting anything: no session
// bus address means no bus (libdbus would otherwise launch one), and org.a11y.Bus must have an
// owner already (asking it for its address would start it).
bool AccessibilityBusRuns() {
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!bus) {
    dbus_error_free(&error);
    return false;
  }
  dbus_connection_set_exit_on_disconnect(bus, false);
  const bool runs = dbus_bus_name_has_owner(bus, "org.a11y.Bus", &error);
  dbus_error_free(&error);
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return runs;
}

// `origin`: the root position the program's places count from (0, 0 when it gives screen
// places).
std::optional<Rect> Extents(AtspiAccessible* accessible, const VirtualScreen& screen, Point origin) {
  Ref<AtspiComponent> component(atspi_accessible_get_component_iface(accessible));
  if (!component) return std::nullopt;
  ErrorSlot error;
  AtspiRect* r = atspi_component_get_extents(component.get(), ATSPI_COORD_TYPE_SCREEN, &error);
  if (!r) return std::nullopt;
  const Rect rect = Rect::FromSize(r->x + origin.x, r->y + origin.y, r->width, r->height);
  g_free(r);
  if (rect.IsEmpty() || rect.left < -100000 || rect.top < -100000) return std::nullopt;
  return screen.FromRoot(rect);
}

std::optional<std::pair<double, double>> ReadValue(AtspiAccessible* bar) {
  Ref<AtspiValue> value(atspi_accessible_get_value_iface(bar));
  if (!value) return std::nullopt;
  ErrorSlot e1, e2, e3;
  const double current = atspi_value_get_current_value(value.get(), &e1);
  const double minimum = atspi_value_get_minimum_value(value.get(), &e2);
  const double maximum = atspi_value_get_maximum_value(value.get(), &e3);
  if (e1.failed() || e2.failed() || e3.failed() || !(maximum > minimum)) return std::nullopt;
  return std::make_pair(current, maximum);
}

bool HasState(AtspiAccessible* accessible, AtspiStateType state) {
  Ref<AtspiStateSet> states(atspi_accessible_get_state_set(accessible));
  return states && atspi_state_set_contains(states.get(), state);
}

// GTK 4 on X11 does not know where its windows are: every place it gives counts from the
// top-left corner of the window's client area.
bool PlacesInsideWindow(AtspiAccessible* app) {
  ErrorSlot error;
  gchar* name = atspi_accessible_get_toolkit_name(app, &error);
  gchar* version = atspi_accessible_get_toolkit_version(app, &error);
  const bool inside = name && version && std::strcmp(name, "GTK") == 0 && std::strncmp(version, "4.", 2) == 0;
  g_free(name);
  g_free(version);
  return inside;
}

// The accessible that holds the scroll bar's value: the bar itself, or (GTK 4) its range.
Ref<AtspiAccessible> ValueHolder(Ref<AtspiAccessible> bar) {
  if (ReadValue(bar.get())) return bar;
  ErrorSlot error;
  const int children = atspi_accessible_get_child_count(bar.get(), &error);
  for (int i = 0; i < children; ++i) {
    Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(bar.get(), i, &error));
    if (child && ReadValue(child.get())) return child;
  }
  return {};
}

class AtspiScroll final : public AccessibleScroll {
 public:
  std::optional<AccessibleScrollPane> PaneAt(uint32_t pid, Point point, const Rect& window,
                                             const VirtualScreen& screen) override {
    bar_.reset();
    if (pid == 0 || !Start()) return std::nullopt;
    const Point windowOrigin = screen.ToRoot(Point{window.left, window.top});
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    if (!desktop) return std::nullopt;
    ErrorSlot error;
    const int apps = atspi_accessible_get_child_count(desktop.get(), &error);
    for (int i = 0; i < apps; ++i) {
      Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(desktop.get(), i, &error));
      if (!app || atspi_accessible_get_process_id(app.get(), &error) != pid) continue;
      origin_ = PlacesInsideWindow(app.get()) ? windowOrigin : Point{0, 0};
      const Point root = screen.ToRoot(point);
      Ref<AtspiAccessible> deepest = DeepestAt(app.get(), Point{root.x - origin_.x, root.y - origin_.y});
      if (deepest) return PaneAround(std::move(deepest), screen);
    }
    return std::nullopt;
  }

  std::optional<std::pair<double, double>> Value() override {
    if (!bar_) return std::nullopt;
    return ReadValue(bar_.get());
  }

 private:
  bool Start() {
    if (started_) return usable_;
    started_ = true;
    usable_ = AccessibilityBusRuns() && atspi_init() >= 0;
    if (usable_) atspi_set_timeout(kCallTimeoutMs, kCallTimeoutMs);
    return usable_;
  }

  // The deepest accessible of one of the program's windows under the point (in the program's
  // places).
  static Ref<AtspiAccessible> DeepestAt(AtspiAccessible* app, Point root) {
    ErrorSlot error;
    const int windows = atspi_accessible_get_child_count(app, &error);
    for (int w = 0; w < windows; ++w) {
      Ref<AtspiAccessible> current(atspi_accessible_get_child_at_index(app, w, &error));
      if (!current) continue;
      Ref<AtspiComponent> component(atspi_accessible_get_component_iface(current.get()));
      if (!component || !atspi_component_contains(component.get(), root.x, root.y, ATSPI_COORD_TYPE_SCREEN, &error))
        continue;
      for (int depth = 0; depth < kMaxDepth; ++depth) {
        Ref<AtspiComponent> c(atspi_accessible_get_component_iface(current.get()));
        if (!c) break;
        Ref<AtspiAccessible> next(
            atspi_component_get_accessible_at_point(c.get(), root.x, root.y, ATSPI_COORD_TYPE_SCREEN, &error));
        if (!next || next.get() == current.get()) break;
        current = std::move(next);
      }
      return current;
    }
    return {};
  }

  // The first ancestor (or the accessible itself) with a vertical scroll bar that has a range.
  std::optional<AccessibleScrollPane> PaneAround(Ref<AtspiAccessible> current, const VirtualScreen& screen) {
    ErrorSlot error;
    for (int depth = 0; current && depth < kMaxDepth; ++depth) {
      if (atspi_accessible_get_role(current.get(), &error) == ATSPI_ROLE_APPLICATION) break;
      if (auto pane = PaneOf(current.get(), screen)) return pane;
      current = Ref<AtspiAccessible>(atspi_accessible_get_parent(current.get(), &error));
    }
    return std::nullopt;
  }

  std::optional<AccessibleScrollPane> PaneOf(AtspiAccessible* pane, const VirtualScreen& screen) {
    ErrorSlot error;
    const int children = atspi_accessible_get_child_count(pane, &error);
    Ref<AtspiAccessible> vertical;
    std::optional<Rect> horizontalBar;
    for (int i = 0; i < children; ++i) {
      Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(pane, i, &error));
      if (!child || atspi_accessible_get_role(child.get(), &error) != ATSPI_ROLE_SCROLL_BAR) continue;
      if (HasState(child.get(), ATSPI_STATE_VERTICAL)) {
        if (!vertical) vertical = std::move(child);
      } else if (Shows(child.get())) {
        horizontalBar = Extents(child.get(), screen, origin_);
      }
    }
    if (!vertical || !Shows(vertical.get())) return std::nullopt;
    const auto paneRect = Extents(pane, screen, origin_);
    const auto barRect = Extents(vertical.get(), screen, origin_);
    Ref<AtspiAccessible> holder = ValueHolder(std::move(vertical));
    const auto value = holder ? ReadValue(holder.get()) : std::nullopt;
    if (!value || !paneRect || !barRect) return std::nullopt;
    AccessibleScrollPane result;
    result.area = *paneRect;
    result.scrollBar = *barRect;
    // The content lies beside the vertical bar and above a horizontal one.
    if (barRect->left >= paneRect->left + paneRect->Width() / 2)
      result.area.right = std::min(result.area.right, barRect->left);
    else
      result.area.left = std::max(result.area.left, barRect->right);
    if (horizontalBar && horizontalBar->top > paneRect->top + paneRect->Height() / 2)
      result.area.bottom = std::min(result.area.bottom, horizontalBar->top);
    result.value = value->first;
    result.maximum = value->second;
    bar_ = std::move(holder);
    return result;
  }

  // Shown on screen. GTK 4 marks what it shows visible but not showing; a hidden bar has no
  // size there.
  bool Shows(AtspiAccessible* accessible) const {
    if (HasState(accessible, ATSPI_STATE_SHOWING)) return true;
    return HasState(accessible, ATSPI_STATE_VISIBLE) && Extents(accessible, VirtualScreen{}, origin_).has_value();
  }

  bool started_ = false;
  bool usable_ = false;
  Point origin_;  // where the current program's places count from
  Ref<AtspiAccessible> bar_;
};

}  // namespace

std::unique_ptr<AccessibleScroll> CreateAccessibleScroll() { return std::make_unique<AtspiScroll>(); }

}  // namespace snapzel

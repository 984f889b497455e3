#include "platform/x11/XcbWindows.h"

#include <xcb/shape.h>

#include <algorithm>
#include <deque>

namespace snapzel::x11 {
namespace {

constexpr uint32_t kIconicState = 3;
// Window trees are shallow; the limit only guards against a server that answers nonsense.
constexpr int kMaxDepth = 64;
constexpr size_t kMaxClientSearch = 256;

}  // namespace

XcbWindows::XcbWindows(XcbConnection& connection) : connection_(connection) {
  if (connection_.HasExtension(&xcb_shape_id))
    hasShape_ = static_cast<bool>(
        connection_.Ask(xcb_shape_query_version_reply, xcb_shape_query_version(connection_.get())));
}

std::optional<WindowGeometry> XcbWindows::Geometry(xcb_window_t window) {
  if (window == XCB_NONE || !connection_.ok()) return std::nullopt;
  xcb_connection_t* c = connection_.get();
  auto geometryCookie = xcb_get_geometry(c, window);
  auto attributesCookie = xcb_get_window_attributes(c, window);
  auto translateCookie = xcb_translate_coordinates(c, window, connection_.root(), 0, 0);
  auto geometry = connection_.Ask(xcb_get_geometry_reply, geometryCookie);
  auto attributes = connection_.Ask(xcb_get_window_attributes_reply, attributesCookie);
  auto position = connection_.Ask(xcb_translate_coordinates_reply, translateCookie);
  if (!geometry || !attributes || !position) return std::nullopt;
  WindowGeometry g;
  const int border = geometry->border_width;
  g.inside = Rect::FromSize(position->dst_x, position->dst_y, geometry->width, geometry->height);
  g.outer = {g.inside.left - border, g.inside.top - border, g.inside.right + border, g.inside.bottom + border};
  g.depth = geometry->depth;
  g.visual = attributes->visual;
  g.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  return g;
}

xcb_window_t XcbWindows::Parent(xcb_window_t window) {
  auto tree = connection_.Ask(xcb_query_tree_reply, xcb_query_tree(connection_.get(), window));
  return tree ? tree->parent : XCB_NONE;
}

std::vector<xcb_window_t> XcbWindows::Children(xcb_window_t window) {
  auto tree = connection_.Ask(xcb_query_tree_reply, xcb_query_tree(connection_.get(), window));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

xcb_window_t XcbWindows::TopLevelAncestor(xcb_window_t window) {
  const xcb_window_t root = connection_.root();
  for (int depth = 0; window != XCB_NONE && depth < kMaxDepth; ++depth) {
    auto tree = connection_.Ask(xcb_query_tree_reply, xcb_query_tree(connection_.get(), window));
    if (!tree) return XCB_NONE;
    if (tree->parent == root) return window;
    window = tree->parent;
  }
  return XCB_NONE;
}

bool XcbWindows::IsManagedClient(xcb_window_t window) {
  const xcb_atom_t wmState = connection_.Atom("WM_STATE");
  auto reply = connection_.Ask(xcb_get_property_reply,
                               xcb_get_property(connection_.get(), 0, window, wmState, wmState, 0, 0));
  return reply && reply->type == wmState;
}

xcb_window_t XcbWindows::ClientOf(xcb_window_t window) {
  if (window == XCB_NONE || IsManagedClient(window)) return window;
  std::deque<xcb_window_t> queue{window};
  for (size_t visited = 0; !queue.empty() && visited < kMaxClientSearch; ++visited) {
    const xcb_window_t w = queue.front();
    queue.pop_front();
    for (xcb_window_t child : Children(w)) {
      if (IsManagedClient(child)) return child;
      queue.push_back(child);
    }
  }
  return window;
}

xcb_window_t XcbWindows::FrameOf(xcb_window_t window) {
  if (!IsManagedClient(window)) return window;
  const xcb_window_t top = TopLevelAncestor(window);
  return top != XCB_NONE ? top : window;
}

bool XcbWindows::IsIconic(xcb_window_t window) {
  const xcb_window_t client = ClientOf(window);
  const xcb_atom_t wmState = connection_.Atom("WM_STATE");
  if (auto state = CardinalList(client, wmState, wmState); state && !state->empty() && (*state)[0] == kIconicState)
    return true;
  const xcb_atom_t hidden = connection_.Atom("_NET_WM_STATE_HIDDEN");
  auto netState = CardinalList(client, connection_.Atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
  return netState && std::find(netState->begin(), netState->end(), hidden) != netState->end();
}

std::optional<std::vector<Rect>> XcbWindows::BoundingShape(xcb_window_t window) {
  if (!hasShape_) return std::nullopt;
  xcb_connection_t* c = connection_.get();
  auto extents = connection_.Ask(xcb_shape_query_extents_reply, xcb_shape_query_extents(c, window));
  if (!extents || !extents->bounding_shaped) return std::nullopt;
  auto reply = connection_.Ask(xcb_shape_get_rectangles_reply,
                               xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_BOUNDING));
  if (!reply) return std::nullopt;
  std::vector<Rect> rects;
  const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply.get());
  for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
    rects.push_back(Rect::FromSize(r[i].x, r[i].y, r[i].width, r[i].height));
  return rects;
}

std::vector<xcb_window_t> XcbWindows::StackingClients() {
  const xcb_window_t root = connection_.root();
  std::vector<xcb_window_t> windows;
  if (auto list = CardinalList(root, connection_.Atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
      list && !list->empty()) {
    windows.assign(list->begin(), list->end());
  } else {
    // No EWMH window manager: the root's mapped children, each resolved to its client.
    for (xcb_window_t child : Children(root)) {
      auto g = Geometry(child);
      if (g && g->viewable) windows.push_back(ClientOf(child));
    }
  }
  std::reverse(windows.begin(), windows.end());
  return windows;
}

uint32_t XcbWindows::ProcessId(xcb_window_t window) {
  auto pid = CardinalList(window, connection_.Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
  return pid && !pid->empty() ? (*pid)[0] : 0;
}

xcb_window_t XcbWindows::ActiveClient() {
  const xcb_window_t root = connection_.root();
  if (auto active = CardinalList(root, connection_.Atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
      active && !active->empty() && (*active)[0] != XCB_NONE)
    return (*active)[0];
  auto focus = connection_.Ask(xcb_get_input_focus_reply, xcb_get_input_focus(connection_.get()));
  if (!focus || focus->focus == XCB_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus->focus == root)
    return XCB_NONE;
  const xcb_window_t top = TopLevelAncestor(focus->focus);
  return top != XCB_NONE ? ClientOf(top) : XCB_NONE;
}

xcb_window_t XcbWindows::TransientFor(xcb_window_t window) {
  auto reply = connection_.Ask(
      xcb_get_property_reply,
      xcb_get_property(connection_.get(), 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1));
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return XCB_NONE;
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

std::string XcbWindows::ClassName(xcb_window_t window) {
  auto reply = connection_.Ask(
      xcb_get_property_reply,
      xcb_get_property(connection_.get(), 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256));
  if (!reply || reply->format != 8) return {};
  const char* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
  const std::string value(data, static_cast<size_t>(xcb_get_property_value_length(reply.get())));
  // "instance\0class\0"
  const size_t split = value.find('\0');
  if (split == std::string::npos) return value;
  const std::string rest = value.substr(split + 1);
  return rest.substr(0, rest.find('\0'));
}

xcb_window_t XcbWindows::ChildAt(xcb_window_t window, Point rootPoint) {
  auto reply = connection_.Ask(
      xcb_translate_coordinates_reply,
      xcb_translate_coordinates(connection_.get(), connection_.root(), window, static_cast<int16_t>(rootPoint.x),
                                static_cast<int16_t>(rootPoint.y)));
  return reply ? reply->child : XCB_NONE;
}

std::optional<std::vector<uint32_t>> XcbWindows::CardinalList(xcb_window_t window, xcb_atom_t property,
                                                              xcb_atom_t type) {
  if (window == XCB_NONE || property == XCB_ATOM_NONE) return std::nullopt;
  auto reply = connection_.Ask(xcb_get_property_reply,
                               xcb_get_property(connection_.get(), 0, window, property, type, 0, 4096));
  if (!reply || reply->type != type || reply->format != 32) return std::nullopt;
  const uint32_t* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return std::vector<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

}  // namespace snapzel::x11

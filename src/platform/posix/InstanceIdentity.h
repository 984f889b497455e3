#pragma once
// Names of the per-user, per-display objects that make Snapzel a single instance: the lock
// (the named mutex "Snapzel"), the shared block "SNAPZELORVANTANET" and the socket that stands
// for the main window "TfrmMDIEditor". All live in the user's private runtime folder.

#include <optional>
#include <string>
#include <vector>

namespace snapzel {

// The display part of a DISPLAY value as a name fragment: ":0" -> "0", ":1.0" -> "1",
// "host:10.0" -> "host_10"; characters other than letters, digits, '.', '-' become '_'.
std::string DisplayTag(const std::string& display);

// The session part of the names: in a Wayland session (`waylandDisplay`, the value of
// WAYLAND_DISPLAY, not empty) the compositor's socket name, "wayland-" + its characters as
// above ("wayland-0" -> "wayland-0", "/run/user/1000/w-1" -> "wayland-_run_user_1000_w-1"), so
// starts with and without DISPLAY (XWayland may be off) meet; else DisplayTag of `display`.
std::string SessionTag(const char* display, const char* waylandDisplay);

// $XDG_RUNTIME_DIR when it is a folder of ours with mode 0700, else the first of the fallback
// folders that is (created 0700 when missing; one that exists as anything but our own private
// folder, e.g. made first by another user, is passed over).
std::optional<std::string> ChooseRuntimeFolder(const char* xdgRuntimeDir, const std::vector<std::string>& fallbacks);
// ChooseRuntimeFolder with /tmp/snapzel-<uid>, then <home>/.cache/snapzel-runtime.
std::optional<std::string> RuntimeFolder();

struct InstanceNames {
  std::string lockFile;      // held by the first instance for its whole life
  std::string forwardLock;   // held by a second instance while it forwards its command
  std::string socketPath;    // where the main window listens
  std::string sharedBlock;   // POSIX shared-memory name of the 1000-byte block
};

InstanceNames NamesFor(const std::string& runtimeFolder, unsigned uid, const std::string& displayTag);

// The names for this process (its uid and SessionTag of $DISPLAY and $WAYLAND_DISPLAY), or nothing without a usable runtime folder.
std::optional<InstanceNames> CurrentInstanceNames();

}  // namespace snapzel

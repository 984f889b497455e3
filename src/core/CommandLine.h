#pragma once
// Command texts: what a start's arguments become, and which switch a text names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

// The argument list joined as " arg1 arg2 ...": empty without arguments, else it starts with
// a space. A quoted file name arrives as one argument and stays one name.
std::string BuildCommandText(const std::vector<std::string>& args);

// Switches in the order the dispatcher compares them.
enum class Switch {
  None,
  Clipboard,      // " /clipboard"
  CaptureFull,    // " /cf"
  CaptureActive,  // " /ca"
  CaptureWindow,  // " /cw"
  CaptureRegion,  // " /cr"
  CaptureFixed,   // " /cx"
  CaptureFree,    // " /ch"
  ColorPicker,    // " /p"
  ColorPalette,   // " /a"
  Magnifier,      // " /m"
  PixelRuler,     // " /r"
  Protractor,     // " /t"
  CrossHair,      // " /h"
  WhiteBoard,     // " /w"
  Hide,           // " /hide"
  Show,           // " /show"
  Exit,           // " /exit"
};

// Exact, case-sensitive comparison of the whole text: a switch acts only as the only argument.
Switch MatchSwitch(std::string_view text);
// A capture or screen-tool switch: one the running program ignores while it is busy, as the
// tray and the hotkeys do (a capture over an open overlay would capture the overlay).
bool StartsCaptureOrTool(Switch s);
std::string_view SwitchText(Switch s);

// Where a command text comes from.
enum class CommandSource { SharedMemory = 100, OwnCommandLine = 101 };

// What the dispatcher does with one command text.
struct CommandPlan {
  Switch action = Switch::None;
  // The text without its leading space: opened when it names an existing file.
  std::string fileCandidate;
};

// Forwarded texts are compared in lower case (so "/CF" works from a second start) while the
// file candidate keeps its letter case, since file names are case-sensitive here. The own
// command line is compared as it stands.
CommandPlan PlanCommand(std::string_view text, CommandSource source);

// A forwarded text whose file candidate is a relative name, with the name made absolute
// against `workingFolder`; switches, absolute names and an unknown folder leave it as it is.
std::string AbsoluteCommandText(std::string_view text, std::string_view workingFolder);

}  // namespace snapzel

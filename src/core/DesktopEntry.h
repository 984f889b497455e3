#pragma once
// The text rules of freedesktop desktop entries (".desktop" files) and of "mimeapps.list",
// which the desktop integration reads and edits. Pure text in, text out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

// The value of an "Exec" key that starts `executable`, followed by `fieldCode` ("%f" for one
// file, empty for none). The path is always quoted; inside the quotes '"', '`', '$' and '\'
// are escaped with '\', '%' is doubled, and the result is escaped once more as a string value
// (so one '\' of the path becomes four). "/opt/My Apps/snap%zel" with "%f" gives
// "\"/opt/My Apps/snap%%zel\" %f".
std::string DesktopExecLine(std::string_view executable, std::string_view fieldCode);

// The program an "Exec" value starts: its first argument, unescaped and unquoted; nothing
// when the value is empty or its quoting is broken.
std::optional<std::string> DesktopExecProgram(std::string_view execValue);

// A text as a desktop entry string value: '\' doubled, line breaks and tabs as "\n", "\r", "\t".
std::string DesktopStringValue(std::string_view text);

// The raw value of `key` in group `group` of a desktop entry or mimeapps.list text ("Key=Value",
// spaces around '=' allowed); nothing when the group or key is missing. Groups and keys are
// compared exactly, as the format says.
std::optional<std::string> DesktopEntryValue(std::string_view text, std::string_view group, std::string_view key);

// A boolean value: "true" (also "1", as older files write it) is true.
bool DesktopEntryTrue(std::string_view text, std::string_view group, std::string_view key);

// The group of default applications in mimeapps.list.
inline constexpr std::string_view kDefaultApplicationsGroup = "Default Applications";

// The desktop ids a mimeapps.list text lists as default applications for `mimeType`, in order.
std::vector<std::string> DefaultApplications(std::string_view mimeapps, std::string_view mimeType);

// The text with `desktopId` first among the default applications of `mimeType` (removed from
// later places of that list); the group and the line are added when missing. Every other line
// stays as it was, byte for byte.
std::string WithDefaultApplicationFirst(std::string_view mimeapps, std::string_view mimeType,
                                        std::string_view desktopId);

// The text without `desktopId` among the default applications of `mimeType`; a line left
// without any id goes. Every other line stays as it was, byte for byte.
std::string WithoutDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                      std::string_view desktopId);

}  // namespace snapzel

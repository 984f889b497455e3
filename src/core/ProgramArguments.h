#pragma once
// The argument list handed to the "other program": its template ("ExternalProgramParameter")
// is wrapped in one pair of double quotes and split as a Windows command line splits, so a
// program receives exactly the arguments it would get from that command line there
// ("<%f>" gives the path as one argument, an empty template one empty argument). The image's
// path is put in only after splitting, into each argument, so no character of a path (space,
// quote, "$(...)", "<%f>") can change the argument list. Nothing here runs a shell.

#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

inline constexpr std::string_view kFilePlaceholder = "<%f>";

// Splits arguments the way the Windows C runtime does: blanks (space, tab) separate outside
// quotes; '"' switches quoting; inside quotes '""' is a literal quote; 2n backslashes before
// a quote give n backslashes (the quote still switches), 2n+1 give n and a literal quote;
// other backslashes are kept. A quoted empty text ("") is an empty argument.
std::vector<std::string> SplitWindowsArguments(std::string_view commandLine);

// Every exact, case-sensitive "<%f>" of `text` replaced by `path`; the inserted path is not
// scanned again.
std::string ReplaceFilePlaceholder(std::string_view text, std::string_view path);

// The arguments after the program for `parameterTemplate` and the image file `path`.
std::vector<std::string> ProgramArguments(std::string_view parameterTemplate, std::string_view path);

}  // namespace snapzel

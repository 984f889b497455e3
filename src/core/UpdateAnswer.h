#pragma once
// The update check's rules: which address is asked, and what an answer must look like to be
// believed. The update file's whole body is one decimal number on the scale of
// ProgramVersionNumber; anything else is no answer.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace snapzel {

// More than this many bytes is no update file; the transfer is abandoned there.
inline constexpr std::size_t kUpdateAnswerLimit = 32;
// Redirects followed at most on the way to the update file.
inline constexpr long kUpdateMaxRedirects = 3;

// The release's newest version number from a finished request: only a 200 answer whose body is
// 1 to 9 digits, optionally after spaces, and nothing else (no line break, no sign, at most
// kUpdateAnswerLimit bytes).
std::optional<int> UpdateVersionFrom(long httpStatus, std::string_view body);

// The address of the update file: the "UpdateAddress" setting when it is set, else the one the
// build was given (empty unless a release build names it). Only http:// and https:// addresses
// are used; anything else gives an empty text, and an empty address means no request at all.
std::string ChooseUpdateAddress(std::string_view setting, std::string_view builtIn);
std::string_view BuiltInUpdateAddress();

// The download page offered when a newer version exists; fixed in the program, never taken
// from the server's answer.
std::string DownloadPageAddress();

}  // namespace snapzel

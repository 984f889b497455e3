#pragma once
// Letter case of ASCII text. Names the program compares without regard to case (settings
// sections and keys, language and file extensions, forwarded switches) are ASCII; other bytes
// are left as they are.

#include <string>
#include <string_view>

namespace snapzel {

inline char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// ASCII case-insensitive comparison, as section and key names are compared.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Ordering without regard to case.
bool LessNoCase(std::string_view a, std::string_view b);

}  // namespace snapzel

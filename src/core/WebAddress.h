#pragma once
// The program's web site, opened by the editor's Help menu.

#include <string_view>

namespace snapzel {

inline constexpr std::string_view kWebsiteAddress = "https://www.snapzel.org/";

}  // namespace snapzel

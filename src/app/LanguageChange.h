#pragma once
// The question before a language whose file is too old becomes the active one.

#include <string_view>

namespace snapzel::ui {

// True when the language may be changed to `name`: at once when its file is recent enough,
// otherwise when the user answers Yes to the "file too old" warning. No abandons the whole
// confirmation of the options dialog.
bool ConfirmLanguageChange(std::string_view name);

}  // namespace snapzel::ui

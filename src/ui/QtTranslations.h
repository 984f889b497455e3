#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in the active language,
// from the translations the system's Qt ships.

#include <string_view>

namespace snapzel::ui {

// Installs Qt's translation for the named language file ("German" ...), replacing the one
// installed before; English, or a language Qt has no translation for, leaves Qt's English.
void LoadQtTranslations(std::string_view languageName);

}  // namespace snapzel::ui

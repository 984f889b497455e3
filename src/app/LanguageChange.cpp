#include "app/LanguageChange.h"

#include "core/Language.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel::ui {

bool ConfirmLanguageChange(std::string_view name) {
  if (!IsOldLanguage(name)) return true;
  QString text = Translate("Message", "MSG_OLDLANGUAGE",
                           "The language file is too old, so some texts are not translated. "
                           "Do you really want to change the language? ");
  return AskQuestion(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning) == QMessageBox::Yes;
}

}  // namespace snapzel::ui

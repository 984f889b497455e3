#include "editor/model/CloseQuery.h"

namespace snapzel {

bool AsksBeforeClosing(bool skipSavePrompts, bool modified, bool closeWithoutAsk) {
  return !skipSavePrompts && modified && !closeWithoutAsk;
}

bool ClosesAfterAnswer(SaveAnswer answer, bool savedAfterYes) {
  switch (answer) {
    case SaveAnswer::Yes: return savedAfterYes;
    case SaveAnswer::No: return true;
    case SaveAnswer::Cancel: return false;
  }
  return false;
}

std::string SaveChangesQuestion(std::string_view before, std::string_view caption, std::string_view after) {
  std::string text(before);
  text += caption;
  text += after;
  text += "  ";
  return text;
}

std::string CloseAllQuestion(std::string_view text) { return std::string(text) + "    "; }

}  // namespace snapzel

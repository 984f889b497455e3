#pragma once
// The question asked before a document with unsaved changes closes, and what its answers do.

#include <string>
#include <string_view>

namespace snapzel {

enum class SaveAnswer { Yes, No, Cancel };

// Whether closing the document asks first: it holds unsaved changes, the user did not choose
// "CloseWithoutAsk", and no close-everything command has already asked.
bool AsksBeforeClosing(bool skipSavePrompts, bool modified, bool closeWithoutAsk);

// Whether the document closes after the answer. Yes closes only once the save has written the
// file: a cancelled or failed save keeps the document and its changes.
bool ClosesAfterAnswer(SaveAnswer answer, bool savedAfterYes);

// "Do you want to save changes to [" + caption + "]?" + two spaces, from the translated parts.
std::string SaveChangesQuestion(std::string_view before, std::string_view caption, std::string_view after);
// The close-all question followed by four spaces.
std::string CloseAllQuestion(std::string_view text);

}  // namespace snapzel

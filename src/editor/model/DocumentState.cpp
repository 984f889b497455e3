#include "editor/model/DocumentState.h"

namespace snapzel {

std::string FileNamePart(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GeneratedDocumentName(std::string_view imageWord, int number) {
  return std::string(imageWord) + " " + std::to_string(number);
}

DocumentState DocumentState::Create(int& documentCounter, const std::string& path, std::string_view imageWord) {
  ++documentCounter;
  DocumentState d;
  d.fileName_ = path;
  d.caption_ = path.empty() ? GeneratedDocumentName(imageWord, documentCounter) : FileNamePart(path);
  d.tabCaption_ = d.caption_;
  // A document from a file matches its file; anything else has never been saved.
  d.modified_ = path.empty();
  return d;
}

void DocumentState::SavedAs(const std::string& path) {
  fileName_ = path;
  caption_ = FileNamePart(path);
  tabCaption_ = caption_;
  modified_ = false;
}

void DocumentState::SelectionSavedAs(const std::string& path) {
  tabCaption_ = FileNamePart(path);
  modified_ = false;
}

}  // namespace snapzel

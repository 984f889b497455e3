#pragma once
// What the editor frame knows of a document besides its pixels: the file it belongs to, its
// caption, the caption of its tab and whether it holds changes not saved.

#include <string>
#include <string_view>

namespace snapzel {

// The file-name part of a path ("/a/b/Shot.PNG" -> "Shot.PNG").
std::string FileNamePart(std::string_view path);
// The generated name of a document without a file: "%s %d" of the translated word and the
// document number ("Image 3").
std::string GeneratedDocumentName(std::string_view imageWord, int number);

class DocumentState {
 public:
  // A new document. Every document, files included, takes the next number of
  // `documentCounter` (never reset); only one without a file is named after it.
  static DocumentState Create(int& documentCounter, const std::string& path, std::string_view imageWord);

  // Empty for a document that never had a file.
  const std::string& fileName() const { return fileName_; }
  const std::string& caption() const { return caption_; }
  const std::string& tabCaption() const { return tabCaption_; }
  bool modified() const { return modified_; }

  void SetModified(bool modified) { modified_ = modified; }
  // The whole image was written to `path`: it is now the document's file.
  void SavedAs(const std::string& path);
  // The floating selection was written to `path`: the tab shows that file and the document
  // counts as saved, but keeps its own file and caption.
  void SelectionSavedAs(const std::string& path);

 private:
  std::string fileName_;
  std::string caption_;
  std::string tabCaption_;
  bool modified_ = false;
};

}  // namespace snapzel

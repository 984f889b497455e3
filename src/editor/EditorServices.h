#pragma once
// What the editor asks of the world outside its window: the user's answers to its questions
// and the image files. The desktop implementation shows message boxes and file dialogs; tests
// give their own answers.

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "editor/model/CloseQuery.h"
#include "imaging/Bitmap32.h"

class QWidget;

namespace snapzel {

class EditorServices {
 public:
  virtual ~EditorServices() = default;

  // The close question of one document: Yes, No or Cancel.
  virtual SaveAnswer AskSaveChanges(QWidget* parent, const QString& text) = 0;
  // The close-all question, Yes and No with No as default; true for Yes.
  virtual bool ConfirmCloseAll(QWidget* parent, const QString& text) = 0;
  // The open dialog (several existing files); the chosen files in the listed order, none
  // when cancelled.
  virtual QStringList ChooseImagesToOpen(QWidget* parent) = 0;
  // The clipboard's image; empty when the clipboard holds none.
  virtual Bitmap32 ClipboardImage() = 0;
  virtual void ShowError(const QString& text) = 0;
  // Something the user should know that is no failure (an information box).
  virtual void ShowNotice(const QString& text) = 0;

  // Reads an image file into a 32-bit bitmap. Throws with a message for the user.
  virtual Bitmap32 ReadImageFile(const std::string& path) = 0;
  // Whether images can be written (the save routines are present).
  virtual bool CanSaveImages() const = 0;
  // Writes the image to `path`, or to a name chosen in the save dialog when `path` is empty.
  // Returns the written path; empty when the dialog was cancelled. Throws on write failure.
  virtual std::string SaveImageAs(const Bitmap32& image, const std::string& path) = 0;
};

class ImageSaver;

// Message boxes, file dialogs, the system clipboard, the image readers and, when a saver is
// given, its save routines.
std::unique_ptr<EditorServices> MakeDesktopEditorServices(ImageSaver* saver = nullptr);

}  // namespace snapzel

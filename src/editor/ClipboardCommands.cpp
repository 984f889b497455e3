#include "editor/ClipboardCommands.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/LayeredImageView.h"
#include "editor/model/EditCommands.h"
#include "output/ClipboardImage.h"
#include "ui/MessageBoxes.h"

namespace snapzel {
namespace {

using C = EditorCommand;

enum class TextEdit { Cut, Copy, Paste, Delete, SelectAll };

// Runs the edit on the text field that has the keyboard focus; false when none has it.
bool EditFocusedText(TextEdit edit) {
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus)) {
    switch (edit) {
      case TextEdit::Cut: line->cut(); break;
      case TextEdit::Copy: line->copy(); break;
      case TextEdit::Paste: line->paste(); break;
      case TextEdit::Delete: line->del(); break;
      case TextEdit::SelectAll: line->selectAll(); break;
    }
    return true;
  }
  auto run = [edit](auto* text) {
    switch (edit) {
      case TextEdit::Cut: text->cut(); break;
      case TextEdit::Copy: text->copy(); break;
      case TextEdit::Paste: text->paste(); break;
      case TextEdit::Delete: text->textCursor().removeSelectedText(); break;
      case TextEdit::SelectAll: text->selectAll(); break;
    }
  };
  if (auto* text = qobject_cast<QTextEdit*>(focus)) {
    run(text);
    return true;
  }
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
    run(plain);
    return true;
  }
  return false;
}

// The image point under the view's top-left corner, where pasted pixels go.
Point PasteTarget(const DocumentWindow& doc) { return PastePosition(doc.view()->transform().ToImage({0, 0})); }

void Copy(EditorWindow& editor) {
  if (EditFocusedText(TextEdit::Copy)) return;
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  const Bitmap32* selection = doc->selectionBitmap();
  CopyImageToClipboard(selection ? *selection : doc->image());
}

void Cut(EditorWindow& editor, bool toClipboard) {
  if (EditFocusedText(toClipboard ? TextEdit::Cut : TextEdit::Delete)) return;
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  const Layer* s = doc->imageDocument().floatingSelection();
  if (!s) return;
  // A text box is finished by Cut (its text becomes pixels) and cancelled by Delete.
  if (s->textBox && toClipboard) {
    editor.FinishTextInsertion();
    if (doc->imageDocument().floatingSelection()) doc->CommitSelection();
    return;
  }
  if (toClipboard && !s->textBox) CopyImageToClipboard(s->bitmap);
  DeleteSelection(doc->imageDocument());
  editor.UpdateCommandStates();
}

void Paste(EditorWindow& editor) {
  if (EditFocusedText(TextEdit::Paste)) return;
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  // A clipboard without an image changes nothing: no commit, no undo step.
  Bitmap32 image = editor.services().ClipboardImage();
  if (image.empty()) return;
  PasteBitmap(doc->imageDocument(), std::move(image), PasteTarget(*doc), true);
  editor.UpdateImageStatus();
}

void PasteFromFile(EditorWindow& editor) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  const QStringList files = editor.services().ChooseImagesToOpen(&editor);
  if (files.isEmpty()) return;
  // Read before anything changes: a file that cannot be read leaves the document as it was.
  Bitmap32 image;
  try {
    image = editor.services().ReadImageFile(files.front().toStdString());
  } catch (const std::exception& e) {
    editor.services().ShowError(ui::ErrorText(e));
    return;
  }
  PasteBitmap(doc->imageDocument(), std::move(image), PasteTarget(*doc), false);
  editor.SelectTool(EditorTool::Select);
}

void SelectAllPixels(EditorWindow& editor) {
  if (EditFocusedText(TextEdit::SelectAll)) return;
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  SelectAll(doc->imageDocument());
  editor.SelectTool(EditorTool::Select);
}

void Crop(EditorWindow& editor) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  std::optional<Bitmap32> copy = CropToSelection(doc->imageDocument(), ReadSettingBool(key::CropNewImage));
  if (copy)
    editor.NewDocumentFromBitmap(std::move(*copy), "");
  else
    editor.UpdateImageStatus();
  editor.UpdateCommandStates();
}

}  // namespace

void WireClipboardCommands(EditorWindow& editor) {
  EditorActions& a = editor.actions();
  EditorWindow* e = &editor;
  a.SetHandler(C::EditCopy, [e] { Copy(*e); });
  a.SetHandler(C::EditCut, [e] { Cut(*e, true); });
  a.SetHandler(C::EditDelete, [e] { Cut(*e, false); });
  a.SetHandler(C::EditPaste, [e] { Paste(*e); });
  a.SetHandler(C::EditPasteFile, [e] { PasteFromFile(*e); });
  a.SetHandler(C::EditSelectAll, [e] { SelectAllPixels(*e); });
  a.SetHandler(C::EditSelectNone, [e] {
    if (DocumentWindow* doc = e->ActiveDocument()) Deselect(doc->imageDocument());
  });
  a.SetHandler(C::EditCrop, [e] { Crop(*e); });
}

}  // namespace snapzel

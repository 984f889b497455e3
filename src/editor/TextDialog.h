#pragma once
// The text tool's dialog `TfrmFontView`: an always-on-top window beside the editor in which the
// user types the text of a text box and chooses font, size, style, colours, fill and smoothing.
// Every change draws the text into the box at once. It is bound to the document and the text
// box it was opened for: switching tabs leaves it drawing there, and once that box is gone
// (undone, deleted, the document closed) it closes without touching any pixel.
//
// OK stores the style in the editor and merges the text (one undo step with the box's
// creation); Cancel, Esc and the close box discard it.

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "editor/model/TextStyle.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QToolButton;

namespace snapzel {

struct Layer;
class DocumentWindow;

namespace ui {
class ColorButton;
}

// Every installed font family but the vertical-writing ones (their names begin with '@'), in
// the font database's order.
QStringList TextFontFamilies();

// Draws `text` into the text box `layer`: its bitmap takes the box's rounded size, filled with
// the fill colour (opaque) or transparent, and each line is drawn at x = 3, y = line x line
// height + 3 in the text colour, cut at the box's edges. A bitmap of the right size is reused.
void RenderTextBox(Layer& layer, const QString& text, const QString& family, const TextStyle& style);

class TextDialog : public QDialog {
  Q_OBJECT
 public:
  // `storeStyle` receives the style when OK is pressed.
  TextDialog(DocumentWindow& document, Layer& textBox, const TextStyle& style,
             std::function<void(const TextStyle&)> storeStyle, QWidget* parent = nullptr);
  ~TextDialog() override;

  // The document and box it draws into, while both exist and the box is still the document's
  // floating selection.
  bool StillBound() const;
  DocumentWindow* document() const;

  // Draws the current text and style into the box (nothing once it is no longer bound).
  void Render();
  // Merges the text and closes: the document is marked modified when the text changes pixels
  // (some text, or the fill on).
  void Finish();
  // Closes without touching the document (its box went away).
  void Abandon();

  TextStyle style() const;
  QString text() const;

  QComboBox* fontList() const { return cboFont_; }
  QComboBox* sizeList() const { return cboFontSize_; }
  QToolButton* boldButton() const { return tbnBold_; }
  QToolButton* italicButton() const { return tbnItalic_; }
  QToolButton* underlineButton() const { return tbnUnderline_; }
  QCheckBox* fillCheck() const { return chkFill_; }
  QCheckBox* smoothCheck() const { return chkAA_; }
  ui::ColorButton* fontColorButton() const { return clrFont_; }
  ui::ColorButton* fillColorButton() const { return clrFill_; }
  QPlainTextEdit* textField() const { return memFont_; }

  void accept() override;
  void done(int result) override;

 signals:
  // The dialog has closed and merged or discarded its text.
  void textFinished();

 private:
  QPointer<DocumentWindow> document_;
  Layer* textBox_;
  std::function<void(const TextStyle&)> storeStyle_;
  bool accepted_ = false;
  bool closed_ = false;
  QComboBox* cboFont_ = nullptr;
  QComboBox* cboFontSize_ = nullptr;
  QToolButton* tbnBold_ = nullptr;
  QToolButton* tbnItalic_ = nullptr;
  QToolButton* tbnUnderline_ = nullptr;
  ui::ColorButton* clrFont_ = nullptr;
  QCheckBox* chkFill_ = nullptr;
  ui::ColorButton* clrFill_ = nullptr;
  QPlainTextEdit* memFont_ = nullptr;
  QCheckBox* chkAA_ = nullptr;
};

}  // namespace snapzel

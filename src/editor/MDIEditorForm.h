#pragma once
// The main window: the image editor frame, shown on request and otherwise hidden while the
// program lives in the tray. Closing it only hides it; the documents stay open in it.

#include <QMainWindow>

namespace snapzel {

class TfrmMDIEditor : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfrmMDIEditor(QWidget* parent = nullptr);

  // Sets the window font and every visible text from the active language; run when the
  // window is created and again after a language change.
  void ApplyTexts();

  // Whether any open document has changes that were not saved.
  bool HasUnsavedDocuments() const;
  // Closes every document without the save question.
  void CloseAllDocumentsWithoutPrompt();

 signals:
  // The window was hidden to the tray by its close box or Alt+F4.
  void hiddenToTray();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace snapzel

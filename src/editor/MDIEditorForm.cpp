#include "editor/MDIEditorForm.h"

#include <QCloseEvent>

#include "core/EditorPlacement.h"
#include "app/MessageBoxes.h"
#include "app/SystemFont.h"
#include "app/UiText.h"
#include "core/ProgramState.h"

namespace snapzel {

TfrmMDIEditor::TfrmMDIEditor(QWidget* parent) : QMainWindow(parent) {
  setObjectName("TfrmMDIEditor");
  setAttribute(Qt::WA_QuitOnClose, false);
  ApplyTexts();
}

void TfrmMDIEditor::ApplyTexts() {
  ui::ApplySystemFont(this);
  setWindowTitle(ui::Translate("Dialogs", "DLG_SNAPZEL_EDITOR_TITLE", "Snapzel Image Editor"));
}

bool TfrmMDIEditor::HasUnsavedDocuments() const {
  // The window holds no documents yet.
  return false;
}

void TfrmMDIEditor::CloseAllDocumentsWithoutPrompt() {}

void TfrmMDIEditor::closeEvent(QCloseEvent* event) {
  if (State().shutdownPending) {
    event->accept();
    return;
  }
  // Back to the tray: the documents stay open, to be seen again with ShowEditor.
  event->ignore();
  hide();
  emit hiddenToTray();
}

void TfrmMDIEditor::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !isVisible()) return;
  auto* change = static_cast<QWindowStateChangeEvent*>(event);
  bool nowMaximized = windowState() & Qt::WindowMaximized;
  if (nowMaximized && !(change->oldState() & Qt::WindowMaximized)) {
    QRect n = normalGeometry();
    ui::RunGuarded([&] { SavePlacementBeforeMaximize(Rect::FromSize(n.x(), n.y(), n.width(), n.height())); });
  }
}

}  // namespace snapzel

#pragma once
// The editor's command list: one QAction per command with its caption, hint and shortcut.
// A command runs only through its handler; a command whose feature is not built has none and
// stays disabled. Before a command runs, the command states are brought up to date.

#include <QObject>
#include <array>
#include <functional>

#include "editor/model/CommandEnabling.h"
#include "editor/model/EditorCommand.h"

class QAction;
class QWidget;

namespace snapzel {

class EditorActions : public QObject {
  Q_OBJECT
 public:
  // The actions belong to `owner`, and their shortcuts work in its window.
  explicit EditorActions(QWidget* owner);

  QAction* action(EditorCommand c) const { return actions_.at(static_cast<size_t>(c)); }

  void SetHandler(EditorCommand c, std::function<void()> handler);
  bool HasHandler(EditorCommand c) const;
  // Runs before every command (finishing an open text where the command needs it,
  // UpdateCommandStates).
  void SetBeforeCommand(std::function<void(EditorCommand)> before) { before_ = std::move(before); }

  // Enables each command by the enabling table, and only when it has a handler.
  void ApplyStates(const EditorSituation& s);
  void ApplyTexts();

 private:
  void Trigger(EditorCommand c);

  std::array<QAction*, kEditorCommandCount> actions_{};
  std::array<std::function<void()>, kEditorCommandCount> handlers_{};
  std::function<void(EditorCommand)> before_;
};

}  // namespace snapzel

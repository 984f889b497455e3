#pragma once
// The fifteen system-wide hotkeys of the main window: the rows' working copy (which the
// options dialog edits), their registration with the display's key grabs, the report of the
// rows another program holds, and the presses, handed on by identifier.

#include <QObject>
#include <QStringList>
#include <map>
#include <memory>

#include "core/HotkeyTable.h"
#include "platform/GlobalKeys.h"

class QSocketNotifier;

namespace snapzel {

// The key a hotkey grabs; nullopt for "None" and indexes beyond the key list.
std::optional<KeyCombination> HotkeyCombination(const HotkeyValue& hotkey);

class Hotkeys : public QObject {
  Q_OBJECT
 public:
  // `keys` may be unavailable or null (no X display): then nothing is grabbed and nothing
  // reported. `keysInDesktopSettings`: a Wayland desktop that binds keys only in its own
  // keyboard settings (the options' hotkey page says how).
  explicit Hotkeys(std::unique_ptr<GlobalKeys> keys, bool keysInDesktopSettings = false, QObject* parent = nullptr);
  ~Hotkeys() override;

  // The working copy of the rows, in registration order.
  HotkeyRowValues& rows() { return rows_; }
  const HotkeyRowValues& rows() const { return rows_; }

  // LoadHotkeys: the working copy from the settings file.
  void LoadHotkeys();
  // RegisterHotkeys: stores every row's value, then grabs the rows that name a key, in table
  // order. Returns one line per row the display refused: its label and key text,
  // "Capture Full-screen (PrintScreen)". Two rows with one combination: the second is refused.
  // What was registered before is released first.
  // With Store::No the rows are taken as stored already (the options dialog writes them with
  // its other settings).
  enum class Store { Yes, No };
  QStringList RegisterHotkeys(Store store = Store::Yes);
  // Whether system-wide keys can be grabbed at all (an X display).
  bool Available() const { return keys_ && keys_->Available(); }
  // Releases every registered hotkey.
  void UnregisterHotkeys();
  // The desktop binds keys to the command switches in its own settings; nothing is grabbed here.
  bool keysInDesktopSettings() const { return keysInDesktopSettings_; }
  bool IsRegistered(int id) const;

  // The question after refused rows: Yes means the user wants to change them.
  static bool AskToChangeHotkeys(const QStringList& failures);

 signals:
  // A registered hotkey was pressed.
  void hotkeyPressed(int id);

 private:
  void KeysReadable();

  std::unique_ptr<GlobalKeys> keys_;
  bool keysInDesktopSettings_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
  HotkeyRowValues rows_{};
  std::map<int, KeyCombination> registered_;  // by identifier
};

}  // namespace snapzel

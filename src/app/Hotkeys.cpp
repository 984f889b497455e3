#include "app/Hotkeys.h"

#include <QSocketNotifier>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {

std::optional<KeyCombination> HotkeyCombination(const HotkeyValue& hotkey) {
  if (!HasHotkeyKey(hotkey)) return std::nullopt;
  KeyCombination key;
  if (hotkey.keyIndex < kHotkeyKeyF1)
    key.keysym = keysym::LetterA + static_cast<uint32_t>(hotkey.keyIndex - 1);
  else if (hotkey.keyIndex < kHotkeyKeyPrintScreen)
    key.keysym = keysym::F1 + static_cast<uint32_t>(hotkey.keyIndex - kHotkeyKeyF1);
  else
    key.keysym = keysym::Print;
  key.modifiers = static_cast<uint8_t>((hotkey.shift ? ModShift : 0) | (hotkey.ctrl ? ModCtrl : 0) |
                                       (hotkey.alt ? ModAlt : 0));
  return key;
}

Hotkeys::Hotkeys(std::unique_ptr<GlobalKeys> keys, bool keysInDesktopSettings, QObject* parent)
    : QObject(parent), keys_(std::move(keys)), keysInDesktopSettings_(keysInDesktopSettings) {
  if (keys_ && keys_->Available() && keys_->EventFd() >= 0) {
    notifier_ = std::make_unique<QSocketNotifier>(keys_->EventFd(), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &Hotkeys::KeysReadable);
  }
}

Hotkeys::~Hotkeys() { UnregisterHotkeys(); }

void Hotkeys::LoadHotkeys() { rows_ = snapzel::LoadHotkeys(); }

QStringList Hotkeys::RegisterHotkeys(Store store) {
  const auto table = HotkeyRows();
  if (store == Store::Yes) {
    SettingsBatch batch;
    for (int i = 0; i < kHotkeyRowCount; ++i) batch.Set(*table[size_t(i)].key, EncodeHotkey(rows_[size_t(i)]));
    // A settings file that cannot be written is reported; the keys still work.
    ui::RunGuarded([&] { batch.Commit(); });
  }

  QStringList failures;
  // Registering again (a confirmed options dialog) starts from nothing held.
  UnregisterHotkeys();
  if (!keys_ || !keys_->Available()) return failures;
  // Rows are refused in table order: a combination a row before holds, or one the keys refuse.
  std::vector<int> asked;  // rows, in the order of `named`
  std::vector<NamedKey> named;
  std::vector<bool> refused(kHotkeyRowCount, false);
  for (int i = 0; i < kHotkeyRowCount; ++i) {
    const HotkeyRow& row = table[size_t(i)];
    const std::optional<KeyCombination> key = HotkeyCombination(rows_[size_t(i)]);
    if (!key) continue;
    bool taken = false;
    for (const NamedKey& earlier : named) taken = taken || earlier.key == *key;
    if (taken) {
      refused[size_t(i)] = true;
      continue;
    }
    asked.push_back(i);
    named.push_back({std::string(row.suffix), ui::Translate(row.label).toStdString(), *key});
  }
  const std::vector<bool> grabbed = keys_->GrabAll(named);
  for (size_t n = 0; n < asked.size(); ++n) {
    if (n < grabbed.size() && grabbed[n])
      registered_[table[size_t(asked[n])].id] = named[n].key;
    else
      refused[size_t(asked[n])] = true;
  }
  for (int i = 0; i < kHotkeyRowCount; ++i)
    if (refused[size_t(i)])
      failures << ui::Translate(table[size_t(i)].label) + " (" + QString::fromStdString(HotkeyText(rows_[size_t(i)])) +
                      ")";
  // Presses that arrived while the grabs were checked are in the connection's queue already
  // and would not wake the notifier.
  QMetaObject::invokeMethod(this, &Hotkeys::KeysReadable, Qt::QueuedConnection);
  return failures;
}

void Hotkeys::UnregisterHotkeys() {
  if (keys_)
    for (const auto& [id, key] : registered_) keys_->Ungrab(key);
  registered_.clear();
}

bool Hotkeys::IsRegistered(int id) const { return registered_.count(id) > 0; }

void Hotkeys::KeysReadable() {
  if (!keys_) return;
  std::vector<int> ids;
  for (const KeyCombination& pressed : keys_->TakePresses())
    for (const auto& [id, key] : registered_)
      if (key == pressed) ids.push_back(id);
  // A hotkey's command may register the hotkeys again (the options dialog): ids, not iterators.
  for (int id : ids)
    if (IsRegistered(id)) emit hotkeyPressed(id);
}

bool Hotkeys::AskToChangeHotkeys(const QStringList& failures) {
  QString text = ui::Translate("Message", "MSG_HOTKEY_ALREADY1", "Snapzel can not register the following hot keys.") +
                 "      \n";
  for (const QString& line : failures) text += "\n" + line;
  text += "\n\n" + ui::Translate("Message", "MSG_HOTKEY_ALREADY2", "Do you want to change these hot keys? ");
  return ui::AskQuestion(text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace snapzel

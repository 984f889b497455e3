#pragma once
// System-wide keys: a key combination grabbed for the whole display, so its presses reach us
// whichever window has the focus. Keys are named by their X keysym values (a common, stable
// naming: 0xff51 Left, 0xff61 Print, 'a' ...). Qt-free; the UI watches EventFd() and drains
// TakePresses() when it is readable.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace snapzel {

namespace keysym {
inline constexpr uint32_t Left = 0xff51;
inline constexpr uint32_t Up = 0xff52;
inline constexpr uint32_t Right = 0xff53;
inline constexpr uint32_t Down = 0xff54;
inline constexpr uint32_t Print = 0xff61;
inline constexpr uint32_t F1 = 0xffbe;  // F2 ... F12 follow
inline constexpr uint32_t LetterA = 'a';  // b ... z follow (the key, whatever Shift makes of it)
}  // namespace keysym

enum KeyModifier : uint8_t { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

struct KeyCombination {
  uint32_t keysym = 0;
  uint8_t modifiers = 0;  // KeyModifier bits
  friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

// A key with what a desktop that binds keys on our behalf (the portal) shows and reports for it:
// a stable identifier and a description in the user's language.
struct NamedKey {
  std::string id;
  std::string description;
  KeyCombination key;
};

class GlobalKeys {
 public:
  virtual ~GlobalKeys() = default;
  virtual bool Available() const = 0;
  // Readable when presses may be waiting; -1 without a display.
  virtual int EventFd() const = 0;
  // Grabs the combination, whatever the state of Caps Lock and Num Lock. False when the key
  // does not exist here or another program holds the combination (then nothing of it is
  // kept). Grabbing a combination this object holds already keeps it.
  virtual bool Grab(const KeyCombination& key) = 0;
  virtual void Ungrab(const KeyCombination& key) = 0;
  // Grabs a whole set in one step, for a desktop that binds (and may ask the user about) a set
  // at a time; one result per key, as Grab gives it. By default each key is grabbed in turn.
  virtual std::vector<bool> GrabAll(const std::vector<NamedKey>& keys) {
    std::vector<bool> grabbed;
    for (const NamedKey& k : keys) grabbed.push_back(Grab(k.key));
    return grabbed;
  }
  // The grabbed combinations pressed since the last call, in order.
  virtual std::vector<KeyCombination> TakePresses() = 0;
};

// The keys of the display the program runs on ($DISPLAY), on a connection of their own.
std::unique_ptr<GlobalKeys> CreateGlobalKeys();

}  // namespace snapzel

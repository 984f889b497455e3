#pragma once
// The FTP password in the desktop's secret store (the Secret Service over D-Bus, through
// libsecret), keyed by host, port and user; the settings file then holds no password. Without
// a secret service the password is kept in the settings file in its scrambled form, the file
// private to the user. Every call talks to D-Bus and may wait (a keyring may ask to be
// unlocked): keep them off the user interface thread where a user waits.

#include <optional>
#include <string>

namespace snapzel {

struct SecretLookup {
  bool available = false;                // a secret service answered
  std::optional<std::string> password;  // what it holds for the key
};

SecretLookup LookupFtpPassword(const std::string& host, const std::string& port, const std::string& user);
// False when no secret service took it.
bool StoreFtpPassword(const std::string& host, const std::string& port, const std::string& user,
                      const std::string& password);

// The options dialog's confirm: the password into the secret store for the "FTP" settings'
// host, port and user, and "Password" emptied; without a secret service "Password" holds the
// scrambled form. Returns whether the secret store took it. Throws FileWriteError.
bool SaveFtpPassword(const std::string& password);
// A scrambled "Password" of an earlier run moves into the secret store when one is running.
void MoveFtpPasswordToSecretStore();
// The password of the "FTP" settings: "Password" unscrambled when it holds one, else the
// secret store's. Empty (no value) when "Password" cannot be unscrambled.
std::optional<std::string> ReadFtpPassword();

}  // namespace snapzel

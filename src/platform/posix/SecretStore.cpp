#include "platform/posix/SecretStore.h"

#include <libsecret/secret.h>

#include "core/PasswordScrambler.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {
namespace {

const SecretSchema* FtpSchema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "org.snapzel.FtpPassword";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"host", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[1] = {"port", SECRET_SCHEMA_ATTRIBUTE_STRING};
    s.attributes[2] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

struct Key {
  std::string host, port, user;
};

Key StoredKey() { return {ReadSettingText(key::HostName), ReadSettingText(key::Port), ReadSettingText(key::User)}; }

}  // namespace

SecretLookup LookupFtpPassword(const std::string& host, const std::string& port, const std::string& user) {
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(FtpSchema(), nullptr, &error, "host", host.c_str(), "port",
                                             port.c_str(), "user", user.c_str(), nullptr);
  SecretLookup result;
  if (error) {
    g_error_free(error);
    return result;
  }
  result.available = true;
  if (found) {
    result.password = std::string(found);
    secret_password_free(found);
  }
  return result;
}

bool StoreFtpPassword(const std::string& host, const std::string& port, const std::string& user,
                      const std::string& password) {
  GError* error = nullptr;
  const std::string label = "Snapzel FTP " + user + "@" + host + ":" + port;
  const gboolean ok =
      secret_password_store_sync(FtpSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
                                 &error, "host", host.c_str(), "port", port.c_str(), "user", user.c_str(), nullptr);
  if (error) g_error_free(error);
  return ok && !error;
}

bool SaveFtpPassword(const std::string& password) {
  const Key k = StoredKey();
  if (StoreFtpPassword(k.host, k.port, k.user, password)) {
    WriteSetting(key::Password, "");
    return true;
  }
  WriteSetting(key::Password, ScrambleText(password));
  return false;
}

void MoveFtpPasswordToSecretStore() {
  const std::string stored = ReadSettingText(key::Password);
  if (stored.empty()) return;
  const std::optional<std::string> password = UnscrambleText(stored);
  if (!password) return;
  const Key k = StoredKey();
  if (StoreFtpPassword(k.host, k.port, k.user, *password)) WriteSetting(key::Password, "");
}

std::optional<std::string> ReadFtpPassword() {
  const std::string stored = ReadSettingText(key::Password);
  if (!stored.empty()) return UnscrambleText(stored);
  const Key k = StoredKey();
  return LookupFtpPassword(k.host, k.port, k.user).password.value_or(std::string());
}

}  // namespace snapzel

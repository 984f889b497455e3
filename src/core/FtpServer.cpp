#include "core/FtpServer.h"

#include <charconv>

#include "core/Language.h"
#include "core/PasswordScrambler.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace snapzel {

std::optional<int> ParseFtpPort(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > 65535) return std::nullopt;
  return value;
}

namespace {

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string FtpServerProblem(const FtpServer& server) {
  if (server.host.empty()) return Translate("FTP", "MSG_FTP_NOHOST", "No FTP server is set up");
  if (!ParseFtpPort(server.port))
    return Translate("FTP", "MSG_FTP_BADPORT", "The port must be a number from 1 to 65535") + ": \"" + server.port +
           "\"";
  if (HasLineBreak(server.host) || HasLineBreak(server.user) || HasLineBreak(server.password) ||
      HasLineBreak(server.remotePath))
    return Translate("FTP", "MSG_FTP_LINEBREAK",
                     "Host name, user name, password and folder must not contain line breaks");
  return {};
}

std::string PercentEncode(std::string_view text, bool keepSlash) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || (keepSlash && c == '/')) {
      out += ch;
    } else {
      out += '%';
      out += kDigits[c >> 4];
      out += kDigits[c & 15];
    }
  }
  return out;
}

std::string FtpFolderUrl(const FtpServer& server) {
  std::string url = "ftp://";
  // An IPv6 address is written in brackets.
  if (server.host.find(':') != std::string::npos && server.host.front() != '[')
    url += "[" + server.host + "]";
  else
    url += server.host;
  url += ':' + std::to_string(ParseFtpPort(server.port).value_or(21)) + '/';
  std::string_view folder = server.remotePath;
  std::string path;
  if (!folder.empty() && folder.front() == '/') {
    path = "%2F";
    folder.remove_prefix(1);
  }
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  path += PercentEncode(folder, true);
  if (!path.empty()) url += path + '/';
  return url;
}

std::string UploadWebAddress(std::string_view prefix, std::string_view fileName) {
  return std::string(prefix) + PercentEncode(fileName);
}

StoredFtpServer ReadFtpServerSettings() {
  StoredFtpServer stored;
  FtpServer& s = stored.server;
  s.host = ReadSettingText(key::HostName);
  s.port = ReadSettingText(key::Port);
  s.user = ReadSettingText(key::User);
  s.remotePath = ReadSettingText(key::RemotePath);
  s.passive = ReadSettingBool(key::PassiveMode);
  s.requireTls = ReadSettingBool(key::FTPRequireTLS);
  if (auto password = UnscrambleText(ReadSettingText(key::Password)))
    s.password = std::move(*password);
  else
    stored.problem = Translate("FTP", "MSG_FTP_BADPASSWORD", "The stored password cannot be read; enter it again");
  return stored;
}

std::string StoredFtpPassword(std::string_view password) { return ScrambleText(password); }

std::string_view FileNameOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace snapzel

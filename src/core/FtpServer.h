#pragma once
// The FTP server an upload goes to, as the "FTP" section describes it, with the checks made
// before anything is sent, the address of the upload's folder and the web address copied
// after an upload.

#include <optional>
#include <string>
#include <string_view>

#include "core/Language.h"

namespace snapzel {

// The options dialog's label of "FTPRequireTLS".
inline constexpr LanguageText kFtpRequireTlsText{"FTP", "CHK_FTPREQUIRETLS",
                                                 "Send the password only over an encrypted connection (TLS)"};

struct FtpServer {
  std::string host;
  std::string port = "21";  // as stored: text holding a decimal number
  std::string user;
  std::string password;  // in clear, only in memory
  std::string remotePath;
  bool passive = false;
  bool requireTls = false;  // refuse to log in without TLS
};

// "21" -> 21; empty, not a decimal number, 0 or above 65535 -> no value.
std::optional<int> ParseFtpPort(std::string_view text);

// Why nothing can be sent to `server` (translated text), or empty when it can be tried:
// no host, a port that is no port, a line break (CR or LF) in host, user, password or
// folder, which would smuggle commands into the conversation.
std::string FtpServerProblem(const FtpServer& server);

// Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as %XX; with
// `keepSlash` the '/' stays too.
std::string PercentEncode(std::string_view text, bool keepSlash = false);

// The address of the folder an upload goes to, ending in '/': "ftp://host:port/" and the
// remote folder. A relative folder is taken from the login folder; an absolute one ("/pub")
// from the root, written with "%2F" as FTP addresses spell it.
std::string FtpFolderUrl(const FtpServer& server);

// "CopyClipboardAddress" followed directly by the uploaded file's name (no separator added),
// the name percent-encoded so that spaces of generated names make a working address.
std::string UploadWebAddress(std::string_view prefix, std::string_view fileName);

// The server of the "FTP" settings, the password unscrambled (empty when the file holds none:
// it may then be in the desktop's secret store, platform/posix/SecretStore.h). `problem` tells why the stored
// password cannot be read (not hexadecimal digits); the server is then not to be used.
struct StoredFtpServer {
  FtpServer server;
  std::string problem;
};
StoredFtpServer ReadFtpServerSettings();
// The stored form of a password (what the options dialog writes as "Password").
std::string StoredFtpPassword(std::string_view password);

// The file name of a path (what follows the last '/').
std::string_view FileNameOf(std::string_view path);

}  // namespace snapzel

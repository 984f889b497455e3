#pragma once
// Inserting pictures into office documents goes through LibreOffice's UNO bridge for Python:
// our helper script "resource/office/snapzel_office_insert.py" runs under the system's
// Python 3 and drives a LibreOffice listening on a pipe of this user (it starts one when none
// answers). The three office targets are offered only when all of that is installed, which is
// decided from files alone (no process is started): the options dialog asks every time it opens.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace snapzel {

struct OfficeHelper {
  std::string interpreter;  // Python 3 with the UNO bridge
  std::string script;       // snapzel_office_insert.py
  bool operator==(const OfficeHelper&) const = default;
};

// What the lookup may see of the system.
struct OfficeProbe {
  std::string pathVariable;    // $PATH
  std::string resourceFolder;  // with a trailing '/'
  std::function<bool(const std::string&)> isExecutable;  // a regular file we may run
  std::function<bool(const std::string&)> isFile;
  std::function<std::string(const std::string&)> realPath;  // symbolic links resolved
};

// The helper when LibreOffice ("soffice", else "libreoffice", on PATH), the system's Python 3,
// its UNO module (in Python's packages or in LibreOffice's program folder) and our script are
// all there; nothing otherwise.
std::optional<OfficeHelper> FindOfficeHelper(const OfficeProbe& probe);

// The helper of this system, looked up once per process.
const std::optional<OfficeHelper>& InstalledOfficeHelper();

// The arguments after the interpreter: the script, the target (1 text document, 2 spreadsheet,
// 3 presentation) and the picture's path, each one argument as it is.
std::vector<std::string> OfficeInsertArguments(const OfficeHelper& helper, int type, const std::string& image);

}  // namespace snapzel

#include "platform/posix/OfficeHelper.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/posix/ProgramFolder.h"

namespace snapzel {
namespace {

constexpr const char* kInterpreter = "/usr/bin/python3";
constexpr const char* kSystemUnoModule = "/usr/lib/python3/dist-packages/uno.py";
constexpr const char* kScript = "office/snapzel_office_insert.py";

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Absolute entries only: a relative one would depend on the folder we happen to run in.
std::string FindOnPath(const std::string& name, const OfficeProbe& probe) {
  size_t start = 0;
  while (start <= probe.pathVariable.size()) {
    size_t end = probe.pathVariable.find(':', start);
    if (end == std::string::npos) end = probe.pathVariable.size();
    std::string folder = probe.pathVariable.substr(start, end - start);
    if (!folder.empty() && folder.front() == '/') {
      if (folder.back() != '/') folder += '/';
      if (probe.isExecutable(folder + name)) return folder + name;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

std::optional<OfficeHelper> FindOfficeHelper(const OfficeProbe& probe) {
  std::string office = FindOnPath("soffice", probe);
  if (office.empty()) office = FindOnPath("libreoffice", probe);
  if (office.empty() || !probe.isExecutable(kInterpreter)) return std::nullopt;
  // Distributions put the module with Python's packages or in LibreOffice's own program
  // folder, which the helper adds to its module path.
  if (!probe.isFile(kSystemUnoModule) && !probe.isFile(FolderOf(probe.realPath(office)) + "uno.py"))
    return std::nullopt;
  const std::string script = probe.resourceFolder + kScript;
  if (!probe.isFile(script)) return std::nullopt;
  return OfficeHelper{kInterpreter, script};
}

const std::optional<OfficeHelper>& InstalledOfficeHelper() {
  static const std::optional<OfficeHelper> helper = [] {
    const char* path = std::getenv("PATH");
    OfficeProbe probe;
    probe.pathVariable = path ? path : "";
    probe.resourceFolder = Folders().resourceFolder;
    probe.isExecutable = [](const std::string& p) {
      struct stat st;
      return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(p.c_str(), X_OK) == 0;
    };
    probe.isFile = [](const std::string& p) {
      struct stat st;
      return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    };
    probe.realPath = [](const std::string& p) {
      char resolved[PATH_MAX];
      return realpath(p.c_str(), resolved) ? std::string(resolved) : p;
    };
    return FindOfficeHelper(probe);
  }();
  return helper;
}

std::vector<std::string> OfficeInsertArguments(const OfficeHelper& helper, int type, const std::string& image) {
  return {helper.script, std::to_string(type), image};
}

}  // namespace snapzel

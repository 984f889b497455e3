#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/posix/OfficeHelper.h"

namespace snapzel {
namespace {

// A system as a set of files: executables, plain files and symbolic links.
struct FakeSystem {
  std::set<std::string> executables;
  std::set<std::string> files;
  std::map<std::string, std::string> links;

  OfficeProbe Probe(const std::string& path) const {
    OfficeProbe p;
    p.pathVariable = path;
    p.resourceFolder = "/opt/snapzel/resource/";
    p.isExecutable = [this](const std::string& f) { return executables.count(f) > 0; };
    p.isFile = [this](const std::string& f) { return files.count(f) > 0 || executables.count(f) > 0; };
    p.realPath = [this](const std::string& f) {
      auto it = links.find(f);
      return it == links.end() ? f : it->second;
    };
    return p;
  }
};

constexpr const char* kScript = "/opt/snapzel/resource/office/snapzel_office_insert.py";

TEST(OfficeHelper, OfferedOnlyWhenEverythingIsInstalled) {
  const FakeSystem debian{{"/usr/bin/soffice", "/usr/bin/python3"},
                          {"/usr/lib/python3/dist-packages/uno.py", kScript},
                          {{"/usr/bin/soffice", "/usr/lib/libreoffice/program/soffice"}}};
  // The module in LibreOffice's own program folder, reached through the link on PATH.
  const FakeSystem bundled{{"/usr/bin/libreoffice", "/usr/bin/python3"},
                           {"/usr/lib64/libreoffice/program/uno.py", kScript},
                           {{"/usr/bin/libreoffice", "/usr/lib64/libreoffice/program/soffice"}}};
  FakeSystem noUno = debian;
  noUno.files.erase("/usr/lib/python3/dist-packages/uno.py");
  FakeSystem noPython = debian;
  noPython.executables.erase("/usr/bin/python3");
  FakeSystem noScript = debian;
  noScript.files.erase(kScript);
  FakeSystem notExecutable = debian;
  notExecutable.executables.erase("/usr/bin/soffice");
  notExecutable.files.insert("/usr/bin/soffice");

  struct Case {
    const char* what;
    const FakeSystem& system;
    std::string path;
    bool available;
  } cases[] = {
      {"debian", debian, "/usr/local/bin:/usr/bin:/bin", true},
      {"folder with a trailing slash", debian, "/usr/bin/", true},
      {"libreoffice only, module beside it", bundled, "/usr/bin", true},
      {"not on PATH", debian, "/usr/local/bin:/bin", false},
      {"empty PATH", debian, "", false},
      // A relative entry would depend on the folder we were started in.
      {"relative entry", debian, "usr/bin:.", false},
      {"no UNO module", noUno, "/usr/bin", false},
      {"no system Python", noPython, "/usr/bin", false},
      {"no helper script", noScript, "/usr/bin", false},
      {"soffice not executable", notExecutable, "/usr/bin", false},
  };
  for (const Case& c : cases) {
    const std::optional<OfficeHelper> helper = FindOfficeHelper(c.system.Probe(c.path));
    EXPECT_EQ(helper.has_value(), c.available) << c.what;
    if (helper) {
      EXPECT_EQ(*helper, (OfficeHelper{"/usr/bin/python3", kScript})) << c.what;
    }
  }
}

}  // namespace
}  // namespace snapzel

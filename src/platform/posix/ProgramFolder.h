#pragma once
// Where the program keeps its files. The folder of the executable is the program folder; when
// it is writable (build tree, unpacked archive) it holds "snapzel.ini", "temp" and
// "sound.wav" itself. When it is not (installed under /usr), those live in the user's XDG
// folders. Read-only data ("language", "resource") is found beside the executable first,
// then in <prefix>/share/snapzel.

#include <string>

namespace snapzel {

struct ProgramFolders {
  std::string executable;  // full path of the running program
  std::string program;     // folder of the executable, with a trailing '/'
  std::string settingsFile;
  std::string tempFolder;
  std::string soundFile;
  std::string languageFolder;  // with a trailing '/'
  std::string resourceFolder;  // with a trailing '/'
  bool portable = true;        // settings and temp live beside the executable
};

// Pure layout rule: from the executable path, whether its folder is writable, and the XDG
// folders (config home, cache home, data share folder).
ProgramFolders LayoutProgramFolders(const std::string& executable, bool folderWritable,
                                    const std::string& configHome, const std::string& cacheHome,
                                    bool dataBesideExecutable);

// The folders of this process (reads /proc/self/exe and the environment's XDG folders once).
const ProgramFolders& Folders();

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

}  // namespace snapzel

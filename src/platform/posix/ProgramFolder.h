#pragma once
// Where the program keeps its files. The folder of the executable is the program folder; when
// it is writable and ours alone (build tree, unpacked archive) it holds "snapzel.ini", "temp"
// and "sound.wav" itself. When it is not (installed under /usr), those live in the user's XDG
// folders (home from the password database when HOME is unset); a folder there that belongs
// to someone else or that others may write is refused for a private one. Read-only data ("language", "resource") is found beside the executable first,
// then in <prefix>/share/snapzel.

#include <string>
#include <vector>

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

// Where frame definitions are looked up: "frame/" in the resource folder, then the user's own
// "$XDG_DATA_HOME/snapzel/frame/" (~/.local/share when unset), where users can add frames.
std::vector<std::string> FrameFolders();

// $HOME, else the home folder the password database gives this user (a start from a service
// or `env -i` has no HOME); empty when neither is known.
std::string UserHomeFolder();

// Creates the folder (mode 0700) and its parents; true when it exists afterwards.
bool EnsureFolder(const std::string& path);

// A folder the program may keep its files in: a directory owned by this user that nobody
// else can write to (group write is allowed for the user's own primary group).
bool IsOwnFolder(const std::string& path);
// Creates the folder with mode 0700 when missing; true when it is then one of ours.
bool MakeOwnFolder(const std::string& path);

}  // namespace snapzel

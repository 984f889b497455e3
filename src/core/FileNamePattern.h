#pragma once
// Generated file names: the pattern of "AutoSaveText2" with its placeholders, and the search
// for the first name not yet taken in a folder.
//
//   %y year (4 digits)  %m month  %d day  %h hour  %n minute  %s second (2 digits each)
//   %c the search counter (3 digits: 000, 001, ...)
// Placeholders ignore letter case. A pattern without the exact text "%c" gets " (2)", " (3)"
// ... appended from the second candidate on, so names in the same second stay apart.

#include <functional>
#include <string>
#include <string_view>

namespace snapzel {

struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

LocalDateTime CurrentLocalDateTime();

// The file name (without folder and extension) for `counter` (>= 0) at the time `now`.
std::string ExpandFileNamePattern(std::string_view pattern, int counter, const LocalDateTime& now);
// The same at the current local time.
std::string ExpandFileNamePattern(std::string_view pattern, int counter);

// Whether `name` can stand as one file name in a folder: it holds no '/' and no NUL, so a
// generated name can never lead into another folder.
bool IsValidFileName(std::string_view name);

inline constexpr int kFreeNameCandidates = 1000;

struct FreeName {
  std::string path;   // folder + name + extension
  bool free = false;  // false: all candidates exist; path is then the last one (counter 999)
};

// Tries counter 0, 1, ... 999: folder + ExpandFileNamePattern(pattern, counter) + extension,
// reading the clock again for every candidate; the first that does not exist wins. `folder`
// ends with '/' (or is empty for a bare name).
FreeName FindFreeFileName(const std::string& folder, std::string_view pattern, std::string_view extension,
                          const std::function<bool(const std::string&)>& exists,
                          const std::function<LocalDateTime()>& clock = CurrentLocalDateTime);

// Whether a file (or anything else) exists at `path`.
bool PathExists(const std::string& path);

}  // namespace snapzel

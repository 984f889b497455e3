#include "core/FileNamePattern.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "core/AsciiCase.h"

namespace snapzel {
namespace {

// Replaces every occurrence of "%" + letter, in either case, scanning left to right.
void ReplacePlaceholder(std::string& text, char letter, const std::string& value) {
  std::string out;
  out.reserve(text.size() + value.size());
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '%' && i + 1 < text.size() && LowerAscii(text[i + 1]) == letter) {
      out += value;
      i += 2;
    } else {
      out += text[i++];
    }
  }
  text.swap(out);
}

std::string Digits(int value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*d", width, value);
  return buf;
}

}  // namespace

LocalDateTime CurrentLocalDateTime() {
  std::time_t t = std::time(nullptr);
  std::tm tm {};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string ExpandFileNamePattern(std::string_view pattern, int counter, const LocalDateTime& now) {
  const bool numberedSuffix = pattern.find("%c") == std::string_view::npos && counter > 0;
  std::string name(pattern);
  ReplacePlaceholder(name, 'y', Digits(now.year, 4));
  ReplacePlaceholder(name, 'm', Digits(now.month, 2));
  ReplacePlaceholder(name, 'd', Digits(now.day, 2));
  ReplacePlaceholder(name, 'h', Digits(now.hour, 2));
  ReplacePlaceholder(name, 'n', Digits(now.minute, 2));
  ReplacePlaceholder(name, 's', Digits(now.second, 2));
  ReplacePlaceholder(name, 'c', Digits(counter, 3));
  if (numberedSuffix) name += " (" + std::to_string(counter + 1) + ")";
  return name;
}

std::string ExpandFileNamePattern(std::string_view pattern, int counter) {
  return ExpandFileNamePattern(pattern, counter, CurrentLocalDateTime());
}

bool IsValidFileName(std::string_view name) {
  return name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

FreeName FindFreeFileName(const std::string& folder, std::string_view pattern, std::string_view extension,
                          const std::function<bool(const std::string&)>& exists,
                          const std::function<LocalDateTime()>& clock) {
  FreeName result;
  for (int counter = 0; counter < kFreeNameCandidates; ++counter) {
    result.path = folder + ExpandFileNamePattern(pattern, counter, clock());
    result.path += extension;
    if (!exists(result.path)) {
      result.free = true;
      return result;
    }
  }
  return result;
}

bool PathExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace snapzel

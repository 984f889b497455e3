#include "core/ProgramArguments.h"

namespace snapzel {

std::vector<std::string> SplitWindowsArguments(std::string_view line) {
  std::vector<std::string> args;
  size_t i = 0;
  const size_t n = line.size();
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (true) {
    while (i < n && blank(line[i])) ++i;
    if (i >= n) break;
    std::string arg;
    bool quoted = false;
    while (i < n && (quoted || !blank(line[i]))) {
      if (line[i] == '\\') {
        size_t slashes = 0;
        while (i < n && line[i] == '\\') ++slashes, ++i;
        if (i < n && line[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
          // An even count leaves the quote to switch quoting below.
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (line[i] == '"') {
        if (quoted && i + 1 < n && line[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += line[i++];
    }
    args.push_back(std::move(arg));
  }
  return args;
}

std::string ReplaceFilePlaceholder(std::string_view text, std::string_view path) {
  std::string out;
  size_t pos = 0;
  while (true) {
    const size_t hit = text.find(kFilePlaceholder, pos);
    if (hit == std::string_view::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(path);
    pos = hit + kFilePlaceholder.size();
  }
  out.append(text.substr(pos));
  return out;
}

std::vector<std::string> ProgramArguments(std::string_view parameterTemplate, std::string_view path) {
  std::string line;
  line.reserve(parameterTemplate.size() + 2);
  line += '"';
  line += parameterTemplate;
  line += '"';
  std::vector<std::string> args = SplitWindowsArguments(line);
  for (std::string& arg : args) arg = ReplaceFilePlaceholder(arg, path);
  return args;
}

}  // namespace snapzel

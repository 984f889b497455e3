#include "editor/model/ImageFileNames.h"

#include <algorithm>

#include "imaging/codecs/ImageFormat.h"

namespace snapzel {
namespace {

std::vector<std::string_view> SplitPipes(std::string_view s) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t bar = s.find('|', start);
    parts.push_back(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool IsOpenableImageName(std::string_view name) { return ReadableFormatOfPath(name).has_value(); }

std::vector<std::string> AcceptedDropNames(const std::vector<std::string>& names) {
  std::vector<std::string> accepted;
  std::copy_if(names.begin(), names.end(), std::back_inserter(accepted),
               [](const std::string& n) { return IsOpenableImageName(n); });
  return accepted;
}

std::vector<std::string> NameFiltersFromPipes(std::string_view filter) {
  std::vector<std::string_view> parts = SplitPipes(filter);
  std::vector<std::string> out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string_view description = TrimRight(parts[i]);
    if (!description.empty() && description.back() == ')') {
      size_t open = description.find_last_of('(');
      if (open != std::string_view::npos) description = TrimRight(description.substr(0, open));
    }
    std::string patterns(parts[i + 1]);
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    out.push_back(std::string(description) + " (" + patterns + ")");
  }
  return out;
}

}  // namespace snapzel

#include "core/DesktopEntry.h"

#include "core/AsciiCase.h"

namespace snapzel {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
  return s;
}

// The lines of a text, each with its line break (the last one may lack it).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    size_t len = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(0, len));
    text.remove_prefix(len);
  }
  return lines;
}

// "[Group]" gives "Group"; nothing for other lines.
std::optional<std::string_view> GroupName(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

struct KeyLine {
  std::string_view key;    // trimmed
  std::string_view value;  // trimmed
  std::string_view head;   // the line up to and including '='
};

std::optional<KeyLine> ParseKeyLine(std::string_view line) {
  std::string_view body = Trim(line);
  if (body.empty() || body.front() == '#' || body.front() == '[') return std::nullopt;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), line.substr(0, eq + 1)};
}

std::string UnescapeStringValue(std::string_view v) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != '\\' || i + 1 == v.size()) {
      out += v[i];
      continue;
    }
    char c = v[++i];
    switch (c) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      default: out += c; break;  // "\\", and "\;" of lists
    }
  }
  return out;
}

std::vector<std::string> SplitIds(std::string_view value) {
  std::vector<std::string> ids;
  while (!value.empty()) {
    size_t semi = value.find(';');
    std::string_view id = Trim(value.substr(0, semi));
    if (!id.empty()) ids.emplace_back(id);
    if (semi == std::string_view::npos) break;
    value.remove_prefix(semi + 1);
  }
  return ids;
}

std::string_view LineBreakOf(std::string_view line) {
  if (line.ends_with("\r\n")) return "\r\n";
  if (line.ends_with('\n')) return "\n";
  return "";
}

// Rewrites the default-application lines of `mimeType` with `edit` (which gets the ids and
// returns the new ones; an empty list removes the line). `addWhenMissing` adds a line (and the
// group) holding what `edit` makes of an empty list.
template <typename Edit>
std::string EditDefaults(std::string_view text, std::string_view mimeType, Edit edit, bool addWhenMissing) {
  std::vector<std::string_view> lines = SplitLines(text);
  std::string out;
  bool inGroup = false, found = false;
  size_t groupEnd = std::string::npos;  // where a missing line goes: after the group's last line
  for (std::string_view line : lines) {
    if (auto group = GroupName(line)) {
      inGroup = *group == kDefaultApplicationsGroup;
      if (inGroup) {
        out += line;
        groupEnd = out.size();
        continue;
      }
    } else if (inGroup) {
      auto kv = ParseKeyLine(line);
      if (kv && EqualsNoCase(kv->key, mimeType)) {
        found = true;
        std::vector<std::string> old = SplitIds(kv->value);
        std::vector<std::string> ids = edit(old);
        if (ids == old) {
          out += line;  // nothing to change: the line stays as it was
        } else if (!ids.empty()) {
          out += kv->head;
          for (const std::string& id : ids) out += id + ";";
          std::string_view br = LineBreakOf(line);
          out += br.empty() ? "\n" : br;
        }
        groupEnd = out.size();
        continue;
      }
    }
    out += line;
    if (inGroup && !Trim(line).empty()) groupEnd = out.size();
  }
  if (found || !addWhenMissing) return out;
  std::vector<std::string> ids = edit({});
  if (ids.empty()) return out;
  std::string entry = std::string(mimeType) + "=";
  for (const std::string& id : ids) entry += id + ";";
  entry += "\n";
  if (groupEnd != std::string::npos) {
    if (groupEnd > 0 && out[groupEnd - 1] != '\n') entry.insert(0, "\n");
    out.insert(groupEnd, entry);
    return out;
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  if (!out.empty()) out += '\n';
  out += "[" + std::string(kDefaultApplicationsGroup) + "]\n" + entry;
  return out;
}

}  // namespace

std::string DesktopExecLine(std::string_view executable, std::string_view fieldCode) {
  std::string quoted = "\"";
  for (char c : executable) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  std::string line = DesktopStringValue(quoted);
  if (!fieldCode.empty()) line += " " + std::string(fieldCode);
  return line;
}

std::optional<std::string> DesktopExecProgram(std::string_view execValue) {
  std::string v = UnescapeStringValue(Trim(execValue));
  std::string program;
  size_t i = 0;
  if (v.empty()) return std::nullopt;
  if (v[0] == '"') {
    for (i = 1; i < v.size() && v[i] != '"'; ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      program += v[i];
    }
    if (i == v.size()) return std::nullopt;  // no closing quote
  } else {
    for (; i < v.size() && v[i] != ' ' && v[i] != '\t'; ++i) program += v[i];
  }
  std::string out;
  for (size_t k = 0; k < program.size(); ++k) {
    out += program[k];
    if (program[k] == '%' && k + 1 < program.size() && program[k + 1] == '%') ++k;
  }
  return out;
}

std::string DesktopStringValue(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::optional<std::string> DesktopEntryValue(std::string_view text, std::string_view group, std::string_view key) {
  bool inGroup = false;
  for (std::string_view line : SplitLines(text)) {
    if (auto g = GroupName(line)) {
      inGroup = *g == group;
      continue;
    }
    if (!inGroup) continue;
    auto kv = ParseKeyLine(line);
    if (kv && kv->key == key) return std::string(kv->value);
  }
  return std::nullopt;
}

bool DesktopEntryTrue(std::string_view text, std::string_view group, std::string_view key) {
  auto v = DesktopEntryValue(text, group, key);
  return v && (*v == "true" || *v == "1");
}

std::vector<std::string> DefaultApplications(std::string_view mimeapps, std::string_view mimeType) {
  bool inGroup = false;
  for (std::string_view line : SplitLines(mimeapps)) {
    if (auto g = GroupName(line)) {
      inGroup = *g == kDefaultApplicationsGroup;
      continue;
    }
    if (!inGroup) continue;
    auto kv = ParseKeyLine(line);
    if (kv && EqualsNoCase(kv->key, mimeType)) return SplitIds(kv->value);
  }
  return {};
}

std::string WithDefaultApplicationFirst(std::string_view mimeapps, std::string_view mimeType,
                                        std::string_view desktopId) {
  auto edit = [&](std::vector<std::string> ids) {
    std::vector<std::string> out{std::string(desktopId)};
    for (std::string& id : ids)
      if (id != desktopId) out.push_back(std::move(id));
    return out;
  };
  return EditDefaults(mimeapps, mimeType, edit, true);
}

std::string WithoutDefaultApplication(std::string_view mimeapps, std::string_view mimeType,
                                      std::string_view desktopId) {
  auto edit = [&](std::vector<std::string> ids) {
    std::vector<std::string> out;
    for (std::string& id : ids)
      if (id != desktopId) out.push_back(std::move(id));
    return out;
  };
  return EditDefaults(mimeapps, mimeType, edit, false);
}

}  // namespace snapzel

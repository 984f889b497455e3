#include "core/IniText.h"

#include <charconv>
#include <limits>

#include "core/AsciiCase.h"

namespace snapzel {
namespace {

constexpr size_t npos = std::string::npos;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Section name of a header line "[name]", or nothing when the line is not a header.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  size_t close = t.find(']');
  if (close == npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
  std::string_view t = Trim(line);
  return !t.empty() && (t.front() == ';' || t.front() == '#');
}

// Key of a "key=value" line, or nothing.
std::optional<std::string_view> KeyName(std::string_view line) {
  if (IsComment(line)) return std::nullopt;
  size_t eq = line.find('=');
  if (eq == npos) return std::nullopt;
  return Trim(line.substr(0, eq));
}

std::string OneLine(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseWholeNumber(std::string_view s) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

IniText::IniText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    bom_ = "\xEF\xBB\xBF";
    text.remove_prefix(3);
  }
  size_t firstNl = text.find('\n');
  if (firstNl != npos && firstNl > 0 && text[firstNl - 1] == '\r') eol_ = "\r\n";
  finalEol_ = text.empty() || text.back() == '\n';
  size_t pos = 0;
  while (pos < text.size()) {
    size_t nl = text.find('\n', pos);
    size_t end = nl == npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines_.emplace_back(line);
    pos = nl == npos ? text.size() : nl + 1;
  }
}

size_t IniText::FindSection(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    auto name = SectionName(lines_[i]);
    if (name && EqualsNoCase(*name, Trim(section))) return i;
  }
  return npos;
}

size_t IniText::SectionEnd(size_t sectionLine) const {
  size_t i = sectionLine + 1;
  while (i < lines_.size() && !SectionName(lines_[i])) ++i;
  return i;
}

size_t IniText::FindKey(size_t sectionLine, std::string_view key) const {
  size_t end = SectionEnd(sectionLine);
  for (size_t i = sectionLine + 1; i < end; ++i) {
    auto name = KeyName(lines_[i]);
    if (name && EqualsNoCase(*name, Trim(key))) return i;
  }
  return npos;
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view key) const {
  size_t s = FindSection(section);
  if (s == npos) return std::nullopt;
  size_t k = FindKey(s, key);
  if (k == npos) return std::nullopt;
  const std::string& line = lines_[k];
  return std::string(Trim(std::string_view(line).substr(line.find('=') + 1)));
}

std::vector<std::string> IniText::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  size_t s = FindSection(section);
  if (s == npos) return keys;
  size_t end = SectionEnd(s);
  for (size_t i = s + 1; i < end; ++i)
    if (auto name = KeyName(lines_[i]); name && !name->empty()) keys.emplace_back(*name);
  return keys;
}

bool IniText::HasSection(std::string_view section) const { return FindSection(section) != npos; }

void IniText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  std::string sec = OneLine(Trim(section));
  std::string k = OneLine(Trim(key));
  std::string line = k + "=" + OneLine(value);
  size_t s = FindSection(sec);
  if (s == npos) {
    if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back("[" + sec + "]");
    lines_.push_back(std::move(line));
    finalEol_ = true;
    return;
  }
  size_t at = FindKey(s, k);
  if (at != npos) {
    // Keep the key as the file spells it; only the value changes.
    std::string_view old = lines_[at];
    lines_[at] = std::string(Trim(old.substr(0, old.find('=')))) + "=" + OneLine(value);
    return;
  }
  // A new key goes after the section's last non-blank line, before the blank lines that
  // separate it from the next section.
  size_t insert = SectionEnd(s);
  while (insert > s + 1 && Trim(lines_[insert - 1]).empty()) --insert;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert), std::move(line));
  if (insert == lines_.size() - 1) finalEol_ = true;
}

std::string IniText::Text() const {
  std::string out = bom_;
  for (size_t i = 0; i < lines_.size(); ++i) {
    out += lines_[i];
    if (i + 1 < lines_.size() || finalEol_) out += eol_;
  }
  return out;
}

}  // namespace snapzel

#pragma once
// An INI text kept line by line. Reading follows the private-profile rules (section and key
// matched without regard to case, names and values trimmed, the first match wins); a write
// changes or adds exactly one line and leaves every other line (comments, blank lines, other
// keys, their order, the line ends) as it was.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view text);

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // Key names of a section in file order (first section of that name only).
  std::vector<std::string> Keys(std::string_view section) const;
  bool HasSection(std::string_view section) const;

  // Line breaks inside section, key or value cannot be stored in one line; they become spaces.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);

  std::string Text() const;

 private:
  // Index of the section header line, or npos; the section runs until the next header.
  size_t FindSection(std::string_view section) const;
  size_t FindKey(size_t sectionLine, std::string_view key) const;
  size_t SectionEnd(size_t sectionLine) const;

  std::vector<std::string> lines_;
  std::string eol_ = "\n";
  std::string bom_;
  bool finalEol_ = true;
};

std::string_view Trim(std::string_view s);
// A whole decimal number with an optional sign, after trimming; nothing else.
std::optional<int> ParseWholeNumber(std::string_view s);

}  // namespace snapzel

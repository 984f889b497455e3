#include "core/FrameDefinition.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "core/AsciiCase.h"
#include "core/IniText.h"
#include "core/TextFile.h"

namespace snapzel {

namespace {

constexpr std::string_view kSection = "Coordinates";
// A definition is a few lines; anything much larger is not one.
constexpr uintmax_t kMaxDefinitionBytes = 64 * 1024;

int ParsePart(std::string_view part) {
  part = Trim(part);
  part = part.substr(0, 10);
  long long value = 0;
  const char* first = part.data();
  const char* last = part.data() + part.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return 0;
  if (value < 0 || value > kMaxFramePieceNumber) return 0;
  return static_cast<int>(value);
}

}  // namespace

std::string_view FramePieceKey(FramePiece piece) {
  switch (piece) {
    case FramePiece::TopLeft: return "TopLeft";
    case FramePiece::TopRight: return "TopRight";
    case FramePiece::Top: return "Top";
    case FramePiece::Left: return "Left";
    case FramePiece::Right: return "Right";
    case FramePiece::BottomLeft: return "BottomLeft";
    case FramePiece::BottomRight: return "BottomRight";
    case FramePiece::Bottom: return "Bottom";
    case FramePiece::Count: break;
  }
  return "";
}

FramePieceRect ParseFramePiece(std::string_view text) {
  std::array<std::string_view, 4> parts{};
  size_t part = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size() && part < 3; ++i) {
    if (text[i] != ',') continue;
    parts[part++] = text.substr(start, i - start);
    start = i + 1;
  }
  // Fewer than three commas: the parts after the last one stay 0.
  if (part == 3) parts[3] = text.substr(start);
  else parts[part] = text.substr(start);
  return {ParsePart(parts[0]), ParsePart(parts[1]), ParsePart(parts[2]), ParsePart(parts[3])};
}

FrameDefinition ParseFrameDefinition(std::string_view iniText) {
  const IniText ini(iniText);
  FrameDefinition frame;
  frame.name = ini.Value(kSection, "Name").value_or("");
  for (size_t i = 0; i < kFramePieceCount; ++i)
    frame.pieces[i] = ParseFramePiece(ini.Value(kSection, FramePieceKey(static_cast<FramePiece>(i))).value_or("0,0,0,0"));
  return frame;
}

std::optional<FrameDefinition> ReadFrameDefinition(const std::string& iniPath) {
  std::error_code ec;
  const std::filesystem::path path(iniPath);
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxDefinitionBytes || ec)
    return std::nullopt;
  std::optional<std::string> text = ReadWholeFile(iniPath);
  if (!text) return std::nullopt;
  return ParseFrameDefinition(*text);
}

void ClipFramePieces(FrameDefinition& frame, int pictureWidth, int pictureHeight) {
  for (FramePieceRect& p : frame.pieces) {
    if (p.x >= pictureWidth || p.y >= pictureHeight) {
      p = {};
      continue;
    }
    p.w = std::min(p.w, pictureWidth - p.x);
    p.h = std::min(p.h, pictureHeight - p.y);
  }
}

std::vector<FrameEntry> ListFrames(const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::vector<FrameEntry> entries;
  for (const std::string& folder : folders) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      const std::string file = it->path().filename().string();
      if (file.size() <= 4 || !EqualsNoCase(std::string_view(file).substr(file.size() - 4), ".ini")) continue;
      std::optional<FrameDefinition> frame = ReadFrameDefinition(it->path().string());
      if (!frame || frame->name.empty()) continue;
      entries.push_back({frame->name, it->path().string()});
    }
  }
  std::sort(entries.begin(), entries.end(), [](const FrameEntry& a, const FrameEntry& b) {
    if (!EqualsNoCase(a.name, b.name)) return LessNoCase(a.name, b.name);
    return a.path < b.path;
  });
  return entries;
}

std::string FramePicturePath(const std::string& iniPath) {
  namespace fs = std::filesystem;
  if (iniPath.size() < 4) return "";
  const std::string exact = iniPath.substr(0, iniPath.size() - 4) + ".bmp";
  std::error_code ec;
  if (fs::is_regular_file(exact, ec)) return exact;
  const fs::path wanted(exact);
  const std::string wantedName = wanted.filename().string();
  fs::path folder = wanted.parent_path();
  if (folder.empty()) folder = ".";
  // Several names that differ only in case: the first by byte order, whatever the folder's order.
  std::string found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    const std::string candidate = it->path().string();
    if (it->is_regular_file(typeError) && EqualsNoCase(it->path().filename().string(), wantedName) &&
        (found.empty() || candidate < found))
      found = candidate;
  }
  return found;
}

}  // namespace snapzel

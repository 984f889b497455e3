#pragma once
// Frame definitions: an INI file with the section "Coordinates" naming eight pieces of a frame
// picture (x, y, w, h each), and the picture beside it under the same name with ".bmp".
// Definitions come from the program's "resource/frame" folder and from the user's own frame
// folder; both are files anyone may have written, so every number is checked here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"

namespace snapzel {

// The pieces in the order they are drawn.
enum class FramePiece { TopLeft, TopRight, Top, Left, Right, BottomLeft, BottomRight, Bottom, Count };
inline constexpr size_t kFramePieceCount = static_cast<size_t>(FramePiece::Count);

// The key of a piece in "Coordinates" ("TopLeft" ...).
std::string_view FramePieceKey(FramePiece piece);

struct FramePieceRect {
  int x = 0, y = 0, w = 0, h = 0;
  friend bool operator==(const FramePieceRect&, const FramePieceRect&) = default;
};

struct FrameDefinition {
  std::string name;  // "Name"; a file without it is not listed
  std::array<FramePieceRect, kFramePieceCount> pieces{};
  const FramePieceRect& piece(FramePiece p) const { return pieces[static_cast<size_t>(p)]; }
  FramePieceRect& piece(FramePiece p) { return pieces[static_cast<size_t>(p)]; }
};

// Numbers of a piece larger than this are nonsense for a frame picture and read as 0.
inline constexpr int kMaxFramePieceNumber = 65535;

// "x, y, w, h": each part trimmed, cut to its first 10 characters and read as a whole number;
// a part that is not a number, is negative or beyond kMaxFramePieceNumber gives 0; missing
// parts stay 0; the fourth part is everything after the third comma.
FramePieceRect ParseFramePiece(std::string_view text);

// The definition in an INI text (the name may be empty).
FrameDefinition ParseFrameDefinition(std::string_view iniText);

// Reads a definition file; nothing when it cannot be read.
std::optional<FrameDefinition> ReadFrameDefinition(const std::string& iniPath);

// Cuts every piece to a picture of the given size, so no piece reads outside it.
void ClipFramePieces(FrameDefinition& frame, int pictureWidth, int pictureHeight);

struct FrameEntry {
  std::string name;  // shown in the list
  std::string path;  // full path of the INI file
};

// Every regular "*.ini" file (extension in any case) with a "Name" in the folders, sorted by
// name without regard to case (then by path), so a stored list index names the same frame on
// every start. Missing folders add nothing.
std::vector<FrameEntry> ListFrames(const std::vector<std::string>& folders);

// The picture of a definition: the INI path with its last four characters replaced by ".bmp",
// or, when that file does not exist, a file of that name in any letter case in the same folder.
// Empty when there is none.
std::string FramePicturePath(const std::string& iniPath);

}  // namespace snapzel

#include "imaging/FrameEffect.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "core/TextFile.h"
#include "imaging/LayerDraw.h"
#include "imaging/ParallelFor.h"
#include "imaging/codecs/CodecError.h"
#include "imaging/codecs/ImageCodecs.h"
#include "imaging/codecs/ImageLimits.h"

namespace snapzel {

namespace {

// Frame pictures are small; a file this large is not one.
constexpr uintmax_t kMaxFramePictureBytes = 64u << 20;

void CheckFramedSize(int64_t width, int64_t height) {
  if (!ImageSizeAllowed(width, height))
    throw FrameError("The framed image would be too large (" + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels).");
}

void FillSpan(Pixel* p, int count, Pixel value) { std::fill(p, p + std::max(count, 0), value); }

// Draws into `dst` (clipped to the canvas) a strip of `stripW` x `stripH` pixels made by
// repeating the `src` piece of the picture side by side from its top-left corner, stretched to
// `dst` by the nearest pixel. A piece that is not repeated has the strip size of the piece.
void DrawPiece(Bitmap32& canvas, const Bitmap32& picture, const Rect& src, int stripW, int stripH, const Rect& dst) {
  if (src.IsEmpty() || dst.IsEmpty() || stripW <= 0 || stripH <= 0) return;
  const Rect area = Intersect(dst, Rect::FromSize(0, 0, canvas.width(), canvas.height()));
  if (area.IsEmpty()) return;
  const int64_t dw = dst.Width(), dh = dst.Height();
  std::vector<int> columns(static_cast<size_t>(area.Width()));
  for (int x = area.left; x < area.right; ++x)
    columns[static_cast<size_t>(x - area.left)] =
        src.left + static_cast<int>(((x - dst.left) * int64_t{stripW} / dw) % src.Width());
  for (int y = area.top; y < area.bottom; ++y) {
    const int sy = src.top + static_cast<int>(((y - dst.top) * int64_t{stripH} / dh) % src.Height());
    const Pixel* s = picture.row(sy);
    Pixel* d = canvas.row(y) + area.left;
    for (size_t i = 0; i < columns.size(); ++i) d[i] = s[columns[i]];
  }
}

Rect PieceRect(const FramePieceRect& p) { return Rect::FromSize(p.x, p.y, p.w, p.h); }

Bitmap32 DecodeByContent(const std::string& data, const std::string& path) {
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  const std::span<const uint8_t> head = bytes.first(std::min(bytes.size(), kImageSignatureBytes));
  for (ReadableFormat format :
       {ReadableFormat::Bmp, ReadableFormat::Png, ReadableFormat::Jpeg, ReadableFormat::Gif, ReadableFormat::Ico}) {
    try {
      CheckImageSignature(head, format);
    } catch (const CodecError&) {
      continue;
    }
    try {
      return DecodeImage(bytes, format);
    } catch (const CodecError& e) {
      throw FrameError(path + ": " + e.what());
    }
  }
  throw FrameError(path + ": not an image the program can read.");
}

}  // namespace

void ApplyBorder(Bitmap32& image, int a, Pixel colour, int threads) {
  if (a < 1 || image.empty()) return;
  const int w = image.width(), h = image.height();
  CheckFramedSize(int64_t{w} + a, int64_t{h} + a);
  Bitmap32 result(w + a, h + a);
  // Where the picture goes: (a, a) to (W, H), or at its own size in the middle when the border
  // leaves it no room.
  const bool fits = a < w && a < h;
  const Rect inner = fits ? Rect{a, a, w, h} : Rect::FromSize(a / 2, a / 2, w, h);
  const int iw = inner.Width(), ih = inner.Height();
  struct Run {
    int to, from, count;
  };
  std::vector<Run> runs;
  for (int x = 0; x < iw; ++x) {
    const int from = static_cast<int>(int64_t{x} * w / iw);
    if (!runs.empty() && runs.back().from + runs.back().count == from) ++runs.back().count;
    else runs.push_back({x, from, 1});
  }
  ParallelRows(0, result.height(), result.width(), threads, [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      Pixel* d = result.row(y);
      if (y < inner.top || y >= inner.bottom) {
        FillSpan(d, result.width(), colour);
        continue;
      }
      FillSpan(d, inner.left, colour);
      FillSpan(d + inner.right, result.width() - inner.right, colour);
      const Pixel* s = image.row(static_cast<int>(int64_t{y - inner.top} * h / ih));
      Pixel* out = d + inner.left;
      if (fits) {
        // Shrinking by the nearest pixel only skips source columns: copy the runs between skips.
        for (const Run& r : runs) std::memcpy(out + r.to, s + r.from, static_cast<size_t>(r.count) * sizeof(Pixel));
      } else {
        std::memcpy(out, s, static_cast<size_t>(w) * sizeof(Pixel));
      }
    }
  });
  image = std::move(result);
}

void ApplyFrame(Bitmap32& image, FrameDefinition frame, const Bitmap32& picture, int threads) {
  if (image.empty()) return;
  ClipFramePieces(frame, picture.width(), picture.height());
  using P = FramePiece;
  const int lw = frame.piece(P::Left).w, rw = frame.piece(P::Right).w;
  const int th = frame.piece(P::Top).h, bh = frame.piece(P::Bottom).h;
  const int w = image.width(), h = image.height();
  const int64_t cw64 = int64_t{w} + lw + rw, ch64 = int64_t{h} + th + bh;
  CheckFramedSize(cw64, ch64);
  const int cw = static_cast<int>(cw64), ch = static_cast<int>(ch64);

  Bitmap32 canvas(cw, ch);
  ParallelRows(0, ch, cw, threads, [&](int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
      Pixel* d = canvas.row(y);
      if (y < th || y >= th + h) {
        FillSpan(d, cw, kOpaqueWhite);
        continue;
      }
      FillSpan(d, lw, kOpaqueWhite);
      std::memcpy(d + lw, image.row(y - th), static_cast<size_t>(w) * sizeof(Pixel));
      FillSpan(d + lw + w, rw, kOpaqueWhite);
    }
  });

  for (size_t i = 0; i < kFramePieceCount; ++i) {
    const P piece = static_cast<P>(i);
    const FramePieceRect& p = frame.pieces[i];
    if (p.w == 0 || p.h == 0) continue;
    const Rect src = PieceRect(p);
    switch (piece) {
      case P::TopLeft: {
        // This piece names its far corner, not its size: (x, y) to (w, h) in both pictures.
        const Rect r = Intersect({p.x, p.y, p.w, p.h}, Rect::FromSize(0, 0, picture.width(), picture.height()));
        DrawPiece(canvas, picture, r, r.Width(), r.Height(), r);
        break;
      }
      case P::TopRight: DrawPiece(canvas, picture, src, p.w, p.h, {cw - p.w, 0, cw, p.h}); break;
      case P::Top: DrawPiece(canvas, picture, src, w, p.h, {p.x, p.y, p.x + w, p.h}); break;
      case P::Left: DrawPiece(canvas, picture, src, p.w, h, {p.x, p.y, p.w, p.y + h}); break;
      case P::Right: DrawPiece(canvas, picture, src, p.w, h, {cw - p.w, p.y, cw, p.y + h}); break;
      case P::BottomLeft: DrawPiece(canvas, picture, src, p.w, p.h, {0, ch - p.h, p.w, ch}); break;
      case P::BottomRight: DrawPiece(canvas, picture, src, p.w, p.h, {cw - p.w, ch - p.h, cw, ch}); break;
      case P::Bottom:
        DrawPiece(canvas, picture, src, w, p.h, {p.x, ch - p.h, cw - frame.piece(P::BottomRight).w, ch});
        break;
      case P::Count: break;
    }
  }
  image = std::move(canvas);
}

Bitmap32 LoadFramePicture(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || !std::filesystem::is_regular_file(path, ec)) throw FrameError(path + ": the file cannot be read.");
  if (size > kMaxFramePictureBytes) throw FrameError(path + ": the file is too large for a frame picture.");
  std::optional<std::string> data = ReadWholeFile(path);
  if (!data) throw FrameError(path + ": the file cannot be read.");
  return DecodeByContent(*data, path);
}

void ApplyFrameFile(Bitmap32& image, const std::string& iniPath, int threads) {
  std::optional<FrameDefinition> frame = ReadFrameDefinition(iniPath);
  if (!frame) throw FrameError(iniPath + ": the frame definition cannot be read.");
  const std::string picturePath = FramePicturePath(iniPath);
  if (picturePath.empty())
    throw FrameError(iniPath.substr(0, iniPath.size() >= 4 ? iniPath.size() - 4 : 0) +
                     ".bmp: the frame picture is missing.");
  const Bitmap32 picture = LoadFramePicture(picturePath);
  ApplyFrame(image, std::move(*frame), picture, threads);
}

}  // namespace snapzel

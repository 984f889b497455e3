#pragma once
// The image formats: the four we write (numbered as the "SaveFormat" setting and the save
// dialog's type list) and the ones we read, chosen by the file's extension in any letter case.

#include <optional>
#include <string>
#include <string_view>

namespace snapzel {

enum class ImageFormat { Bmp = 1, Jpeg = 2, Png = 3, Gif = 4 };

// 1 to 4; nothing for other values.
std::optional<ImageFormat> ImageFormatFromSetting(int saveFormat);
// ".bmp", ".jpg", ".png", ".gif".
std::string_view ExtensionOf(ImageFormat format);
// The encoder for a file name: ".bmp", ".jpg" or ".jpeg", ".png", ".gif" in any case.
std::optional<ImageFormat> WritableFormatOfPath(std::string_view path);

enum class ReadableFormat { Bmp, Jpeg, Gif, Png, Ico, Emf, Wmf };

// The decoder for a file name: ".bmp", ".jpg", ".jpeg", ".gif", ".png", ".ico", ".emf", ".wmf".
std::optional<ReadableFormat> ReadableFormatOfPath(std::string_view path);

// The lower-case extension of the last path component, with its dot ("" when none).
std::string LowerExtension(std::string_view path);

}  // namespace snapzel

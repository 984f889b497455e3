#include "editor/model/FrameSettings.h"

#include <algorithm>

#include "core/ColorModels.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "imaging/FrameEffect.h"

namespace snapzel {

namespace {
int ClampBorderWidth(int width) { return std::clamp(width, kMinBorderWidth, kMaxBorderWidth); }
}  // namespace

FrameChoices LoadFrameChoices() {
  FrameChoices c;
  c.borderUse = ReadSettingBool(key::BorderUse);
  c.frameUse = ReadSetting(key::FrameUse, 1) == 1;
  c.frameAuto = ReadSettingBool(key::FrameAuto);
  c.frameAutoFile = ReadSettingText(key::FrameAutoFile);
  c.borderColor = static_cast<ColorValue>(ReadSetting(key::BorderColor, 8421504));
  c.borderWidth = ClampBorderWidth(ReadSetting(key::BorderWidth));
  c.frameIndex = std::max(0, ReadSetting(key::FrameIndex));
  return c;
}

void SaveFrameChoices(const FrameChoices& c) {
  SettingsBatch batch;
  batch.Set(key::BorderUse, c.borderUse ? 1 : 0);
  batch.Set(key::FrameUse, c.frameUse ? 1 : 0);
  batch.Set(key::FrameAuto, c.frameAuto ? 1 : 0);
  batch.Set(key::FrameAutoFile, c.frameAuto ? std::string_view(c.frameAutoFile) : std::string_view());
  batch.Set(key::BorderColor, static_cast<int>(c.borderColor));
  batch.Set(key::BorderWidth, ClampBorderWidth(c.borderWidth));
  batch.Set(key::FrameIndex, std::max(0, c.frameIndex));
  batch.Commit();
}

std::string ApplyAutoFrame(Bitmap32& capture) {
  if (ReadSetting(key::FrameAuto) != 1 || capture.empty()) return "";
  try {
    if (ReadSetting(key::BorderUse) == 1)
      ApplyBorder(capture, ClampBorderWidth(ReadSetting(key::BorderWidth)),
                  ToBitmapPixel(ResolveColor(static_cast<ColorValue>(ReadSetting(key::BorderColor)))));
    const std::string file = ReadSettingText(key::FrameAutoFile);
    if (ReadSetting(key::FrameUse) == 1 && !file.empty()) ApplyFrameFile(capture, file);
  } catch (const FrameError& e) {
    return e.what();
  }
  return "";
}

}  // namespace snapzel

#include "editor/model/ZoomScale.h"

#include <cmath>

namespace snapzel {

int ScalePercent(double scale) { return static_cast<int>(std::lround(scale * 100.0)); }

std::string ScaleCaption(double scale) { return std::to_string(ScalePercent(scale)) + "%"; }

std::optional<size_t> ScaleEntryFor(double scale) {
  const int percent = ScalePercent(scale);
  for (size_t i = 0; i < kScaleList.size(); ++i)
    if (kScaleList[i] == percent) return i;
  return std::nullopt;
}

std::optional<size_t> ZoomInEntry(std::optional<size_t> checked) {
  if (!checked || *checked + 1 >= kScaleList.size()) return std::nullopt;
  return *checked + 1;
}

std::optional<size_t> ZoomOutEntry(std::optional<size_t> checked) {
  if (!checked || *checked == 0 || *checked >= kScaleList.size()) return std::nullopt;
  return *checked - 1;
}

double EntryScale(size_t entry) { return kScaleList.at(entry) / 100.0; }

}  // namespace snapzel

#pragma once
// The editor's scale list and the zoom steps along it.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace snapzel {

// Percentages of the scale drop-down; there are no entries between 1000% and 1600%.
inline constexpr std::array<int, 13> kScaleList = {25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1600};
inline constexpr size_t kScaleEntry100 = 2;

// The view scale as a whole percentage (1.0 -> 100).
int ScalePercent(double scale);
// "100%".
std::string ScaleCaption(double scale);
// The entry whose percentage equals the rounded scale exactly, if any.
std::optional<size_t> ScaleEntryFor(double scale);

// The next larger / smaller entry after the checked one; nothing at either end of the list
// or when no entry is checked.
std::optional<size_t> ZoomInEntry(std::optional<size_t> checked);
std::optional<size_t> ZoomOutEntry(std::optional<size_t> checked);

// The view scale of an entry (its percentage / 100).
double EntryScale(size_t entry);

}  // namespace snapzel

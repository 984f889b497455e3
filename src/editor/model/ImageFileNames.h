#pragma once
// Which file names the editor opens, and the open dialog's filter.

#include <string>
#include <string_view>
#include <vector>

namespace snapzel {

// The open dialog's filter: pairs of description and patterns separated by "|".
inline constexpr std::string_view kOpenImageFilter =
    "All Format Supported|*.bmp;*.jpg;*.gif;*.png;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|"
    "JPEG Image File (*.jpg)|*.jpg;*.jpeg|CompuServe GIF Image(*.gif)|*.gif|"
    "Portable Network Graphics(*.png)|*.png|Icons (*.ico)|*.ico|Enhanced Metafiles (*.emf)|*.emf|"
    "Metafiles (*.wmf)|*.wmf";

// A name whose extension, in any letter case, is one the editor opens:
// BMP, JPG, JPEG, GIF, PNG, ICO, EMF, WMF.
bool IsOpenableImageName(std::string_view name);

// The names of a drop that the editor opens, in drop order.
std::vector<std::string> AcceptedDropNames(const std::vector<std::string>& names);

// A "description|patterns|..." filter as dialog name filters "description (*.a *.b)"; a
// parenthesised part the description already ends with is replaced by the patterns.
std::vector<std::string> NameFiltersFromPipes(std::string_view filter);

}  // namespace snapzel

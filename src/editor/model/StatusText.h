#pragma once
// Texts of the editor's status bar panels.

#include <string>

namespace snapzel {

// Panel 2: "640 x 480  (100%)".
std::string ImageStatusText(int width, int height, double scale);
// Panel 1: the pointer in image pixels, "12, 34".
std::string PointerText(int x, int y);
// Panel 0: the size of the rectangle being dragged, "10 x 10".
std::string DragSizeText(int width, int height);

}  // namespace snapzel

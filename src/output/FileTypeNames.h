#pragma once
// The names of image file types in the open and save dialogs, in the active language.

#include <QString>

namespace snapzel {

// A dialog filter "Bitmaps (*.bmp)" with its name translated; a name the table does not
// know is kept as it is.
QString TranslatedFileFilter(const QString& filter);

}  // namespace snapzel

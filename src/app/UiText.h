#pragma once
// Translated texts for Qt widgets: the same look-up as snapzel::Translate, as a QString.

#include <QString>
#include <string_view>

#include "core/Language.h"

namespace snapzel::ui {

inline QString Translate(std::string_view section, std::string_view key, std::string_view englishDefault) {
  return QString::fromStdString(snapzel::Translate(section, key, englishDefault));
}

}  // namespace snapzel::ui

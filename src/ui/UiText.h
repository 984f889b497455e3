#pragma once
// Translated texts for Qt widgets: the same look-up as snapzel::Translate, as a QString.
// Write the call with literal section, key and default, as in core/Language.h, so the
// language tool finds it.

#include <QLocale>
#include <QString>
#include <string_view>

#include "core/Language.h"

namespace snapzel::ui {

inline QString Translate(std::string_view section, std::string_view key, std::string_view englishDefault) {
  return QString::fromStdString(snapzel::Translate(section, key, englishDefault));  // forwards scanned texts
}

inline QString Translate(const LanguageText& text) { return QString::fromStdString(snapzel::Translate(text)); }

// LoadActiveLanguage with the system locale's name ("de_DE", "C", ...).
inline void LoadActiveLanguage() { snapzel::LoadActiveLanguage(QLocale::system().name().toStdString()); }

}  // namespace snapzel::ui

#pragma once
// The tray icon's menu: banner, editor, the capture submenu (output type, default format, the
// seven captures), the screen tools, the colour notation (hidden), the colour history, About
// and Exit. Every item runs a controller command; an item whose command is not wired yet is
// shown disabled.

#include <cstdint>
#include <map>

#include "app/TrayMenuStyle.h"
#include "ui/Commands.h"

namespace snapzel {

class ColorNotationChoices;
class OutputChoices;

class TrayMenu : public ui::TrayPopupMenu {
  Q_OBJECT
 public:
  TrayMenu(const CommandRegistry& commands, OutputChoices& outputs, ColorNotationChoices& notations,
           QWidget* parent = nullptr);

  // Captions from the language file (section "MainPopup").
  void ApplyTexts();

  // A colour copied from the colour palette: a new entry on top of the colour history.
  void AddColorHistory(uint32_t colour, const QString& text);
  // "&Clear": removes every entry added.
  void ClearColorHistory();
  int colorHistoryCount() const { return historyCount_; }

  // The item of a command (mnuTrayCaptureRegion ...).
  QAction* commandAction(Command c) const;
  QMenu* captureMenu() const { return capture_; }
  QMenu* colorHistoryMenu() const { return history_; }

 signals:
  // An entry of the colour history was chosen: the palette opens on its colour (0x00BBGGRR).
  void colorHistoryChosen(uint32_t colour);

 private:
  QAction* AddCommand(QMenu* menu, const char* name, Command c);
  void UpdateCommandStates();

  const CommandRegistry& commands_;
  std::map<Command, QAction*> items_;
  ui::TrayPopupMenu* capture_ = nullptr;
  ui::TrayPopupMenu* outputType_ = nullptr;
  ui::TrayPopupMenu* defaultFormat_ = nullptr;
  ui::TrayPopupMenu* colorType_ = nullptr;
  ui::TrayPopupMenu* history_ = nullptr;
  QAction* clear_ = nullptr;
  int historyCount_ = 0;
};

}  // namespace snapzel

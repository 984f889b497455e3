#pragma once
// The capture choices in the editor's Tools menu: output type (with auto-save), default image
// format and colour text format. Their items are the editor's own, with the editor's captions;
// choosing one runs the tray's item, and each submenu copies the tray's ticks as it opens.

#include <QObject>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;

namespace snapzel {

class OutputChoices;

class CaptureChoiceMenus : public QObject {
  Q_OBJECT
 public:
  // Adds the three submenus to `tools` before `before` (nullptr: at the end).
  CaptureChoiceMenus(QMenu* tools, QAction* before, OutputChoices& outputs, QActionGroup* colorNotations);
  void ApplyTexts();

  QMenu* outputTypeMenu() const { return outputType_; }
  QMenu* defaultFormatMenu() const { return defaultFormat_; }
  QMenu* colorTypeMenu() const { return colorType_; }

 private:
  struct Item {
    QAction* own;
    QAction* source;
  };
  QMenu* AddMenu(QMenu* tools, QAction* before, const char* name);
  QAction* Mirror(QMenu* menu, QAction* source, const char* name);
  void CopyStates(QMenu* menu);

  OutputChoices& outputs_;
  QMenu* outputType_ = nullptr;
  QMenu* defaultFormat_ = nullptr;
  QMenu* colorType_ = nullptr;
  std::vector<Item> items_;
};

}  // namespace snapzel

#include "editor/CaptureChoiceMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "output/OutputChoices.h"
#include "ui/UiText.h"

namespace snapzel {

CaptureChoiceMenus::CaptureChoiceMenus(QMenu* tools, QAction* before, OutputChoices& outputs,
                                       QActionGroup* colorNotations)
    : QObject(tools), outputs_(outputs) {
  outputType_ = AddMenu(tools, before, "mnuToolsOutputType");
  for (OutputType t : {OutputType::Editor, OutputType::Clipboard, OutputType::ImageFile, OutputType::OtherProgram,
                       OutputType::Ftp})
    Mirror(outputType_, outputs.typeAction(t), nullptr);
  outputType_->addSeparator();
  Mirror(outputType_, outputs.autoSaveAction(), "mnuToolsSaveAuto");

  defaultFormat_ = AddMenu(tools, before, "mnuToolsDefaultFormat");
  for (QAction* a : outputs.formatGroup()->actions()) Mirror(defaultFormat_, a, nullptr);

  colorType_ = AddMenu(tools, before, "mnuToolsColorType");
  if (colorNotations)
    for (QAction* a : colorNotations->actions()) Mirror(colorType_, a, nullptr);
  ApplyTexts();
}

QMenu* CaptureChoiceMenus::AddMenu(QMenu* tools, QAction* before, const char* name) {
  auto* menu = new QMenu(tools);
  menu->setObjectName(name);
  tools->insertMenu(before, menu);
  connect(menu, &QMenu::aboutToShow, this, [this, menu] { CopyStates(menu); });
  return menu;
}

QAction* CaptureChoiceMenus::Mirror(QMenu* menu, QAction* source, const char* name) {
  QAction* own = menu->addAction(source->text());
  if (name) own->setObjectName(name);
  own->setCheckable(source->isCheckable());
  // The tray's item decides (and writes the setting); the ticks follow when the menu opens.
  connect(own, &QAction::triggered, source, [source] {
    if (source->isEnabled()) source->trigger();
  });
  items_.push_back({own, source});
  return own;
}

void CaptureChoiceMenus::CopyStates(QMenu* menu) {
  for (const Item& item : items_) {
    if (!menu->actions().contains(item.own)) continue;
    item.own->setChecked(item.source->isChecked());
    item.own->setEnabled(item.source->isEnabled());
    item.own->setVisible(item.source->isVisible());
  }
}

void CaptureChoiceMenus::ApplyTexts() {
  outputType_->setTitle(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE", "Output T&ype"));
  defaultFormat_->setTitle(
      ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OPT_DEFAULTFORMAT", "&Default Image Format"));
  colorType_->setTitle(ui::Translate("SnapzelEditor", "MNU_TOOLS_COLORTYPE", "Copy Color A&s"));
  auto caption = [this](OutputType t) -> QAction* {
    for (const Item& item : items_)
      if (item.source == outputs_.typeAction(t)) return item.own;
    return nullptr;
  };
  caption(OutputType::Editor)->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_SNAPZEL", "Snapzel &Editor"));
  caption(OutputType::Clipboard)
      ->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_CLIPBOARD", "Copy to &Clipboard"));
  caption(OutputType::ImageFile)
      ->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_SAVEIMAGE", "Save to Image &File"));
  caption(OutputType::OtherProgram)
      ->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_OTHER", "Send to &Other Program..."));
  caption(OutputType::Ftp)->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_FTP", "Upload to &FTP Server..."));
  for (const Item& item : items_) {
    if (item.source == outputs_.autoSaveAction())
      item.own->setText(ui::Translate("SnapzelEditor", "MNU_TOOLSOPTION_OUTPUTTYPE_SAVEFOLDER", "&Auto Save As..."));
    else if (item.source->actionGroup() == outputs_.formatGroup())
      item.own->setText(item.source->text());  // BMP, JPG, PNG, GIF
  }
  // The colour formats are written the same way in every language: their captions are the tray's.
  for (const Item& item : items_)
    if (colorType_->actions().contains(item.own)) item.own->setText(item.source->text());
}

}  // namespace snapzel

#include "output/OutputChoices.h"

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

bool FileBased(OutputType type) {
  return type == OutputType::ImageFile || type == OutputType::Ftp || type == OutputType::OtherProgram;
}

}  // namespace

OutputChoices::OutputChoices(QObject* parent)
    : QObject(parent), typeGroup_(new QActionGroup(this)), formatGroup_(new QActionGroup(this)) {
  static constexpr const char* kTypeNames[kOutputTypeCount] = {
      "mnuTrayOutputDefault", "mnuTraySaveMDIEditor", "mnuTraySaveClip", "mnuTraySaveImageFile",
      "mnuTrayOutputPrint",   "mnuTraySaveFTP",       "mnuTraySendOther"};
  for (int i = 0; i < kOutputTypeCount; ++i) {
    QAction* a = new QAction(this);
    a->setObjectName(kTypeNames[i]);
    a->setCheckable(true);
    typeGroup_->addAction(a);
    const auto type = static_cast<OutputType>(i);
    connect(a, &QAction::triggered, this, [this, type] { ui::RunGuarded([&] { SetOutputType(type, true); }); });
    types_[size_t(i)] = a;
  }
  typeAction(OutputType::Default)->setVisible(false);
  typeAction(OutputType::Print)->setVisible(false);
  // The hand-offs to the editor, an FTP server and another program are connected by their
  // features; until then their types can be shown ticked (from the settings) but not chosen.
  for (OutputType t : {OutputType::Editor, OutputType::Ftp, OutputType::OtherProgram}) typeAction(t)->setEnabled(false);

  autoSave_ = new QAction(this);
  autoSave_->setObjectName("mnuTraySaveAuto");
  autoSave_->setCheckable(true);
  autoSave_->setEnabled(false);
  connect(autoSave_, &QAction::triggered, this, [this](bool checked) { ui::RunGuarded([&] { AutoSaveTriggered(checked); }); });

  static constexpr const char* kFormatNames[4] = {"mnuTrayDefaultBMP", "mnuTrayDefaultJPG", "mnuTrayDefaultPNG",
                                                  "mnuTrayDefaultGIF"};
  static constexpr const char* kFormatCaptions[4] = {"BMP", "JPG", "PNG", "GIF"};
  for (int i = 0; i < 4; ++i) {
    QAction* a = new QAction(kFormatCaptions[i], this);
    a->setObjectName(kFormatNames[i]);
    a->setCheckable(true);
    formatGroup_->addAction(a);
    connect(a, &QAction::triggered, this, [this, i] { ui::RunGuarded([&] { SetDefaultFormat(i + 1); }); });
    formats_[size_t(i)] = a;
  }
  ApplyTexts();
}

void OutputChoices::ApplyTexts() {
  typeAction(OutputType::Default)->setText("Default");
  typeAction(OutputType::Editor)->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_SNAPZEL", "Snapzel &Editor"));
  typeAction(OutputType::Clipboard)->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_CLIPBOARD", "Copy to &Clipboard"));
  typeAction(OutputType::ImageFile)->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_SAVEIMAGE", "Save to Image &File"));
  typeAction(OutputType::Print)->setText("Print the image");
  typeAction(OutputType::Ftp)->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_FTP", "Upload to &FTP Server..."));
  typeAction(OutputType::OtherProgram)->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_OTHER", "Send to &Other Program..."));
  autoSave_->setText(ui::Translate("MainPopup", "MNU_OUTPUTTYPE_SAVEFOLDER", "&Auto Save As..."));
}

std::optional<OutputType> OutputChoices::CurrentOutputType() const {
  for (int i = 0; i < kOutputTypeCount; ++i)
    if (types_[size_t(i)]->isChecked()) return static_cast<OutputType>(i);
  return std::nullopt;
}

void OutputChoices::SetTypeAvailable(OutputType type, bool available) { typeAction(type)->setEnabled(available); }

void OutputChoices::SetOutputType(OutputType type, bool chosenByUser) {
  typeAction(type)->setChecked(true);  // the exclusive group unticks the others
  autoSave_->setEnabled(FileBased(type));
  WriteSetting(key::CaptureType2, static_cast<int>(type));
  if (!chosenByUser) return;
  if (type == OutputType::Ftp && ReadSettingText(key::HostName).empty())
    emit optionsWanted(OptionsPage::Ftp, OptionsField::FtpHostName);
  if (type == OutputType::OtherProgram) {
    emit optionsWanted(OptionsPage::AutoSave, OptionsField::ExternalProgram);
    if (ReadSetting(key::ExternalProgramType) == 0 && ReadSettingText(key::ExternalProgramPath).empty())
      ui::AskQuestion(ui::Translate("Message", "MSG_PROGRAM_NOTADDYET",
                                    "You have to select an external program to send your screenshots!"),
                      QMessageBox::Ok, QMessageBox::Warning);
  }
}

void OutputChoices::ToggleAutoSave() {
  autoSave_->setChecked(!autoSave_->isChecked());
  AutoSaveTriggered(autoSave_->isChecked());
}

void OutputChoices::AutoSaveTriggered(bool checked) {
  WriteSetting(key::UseAutoSave, checked ? 1 : 0);
  if (checked && ReadSettingText(key::AutoSaveFolder).empty())
    emit optionsWanted(OptionsPage::AutoSave, OptionsField::AutoSaveFolder);
}

void OutputChoices::SetDefaultFormat(int format) {
  if (!ImageFormatFromSetting(format)) return;
  WriteSetting(key::SaveFormat, format);
  SelectDefaultFormat(format);
}

void OutputChoices::SelectDefaultFormat(int format) {
  std::optional<ImageFormat> f = ImageFormatFromSetting(format);
  if (!f) return;
  formatAction(*f)->setChecked(true);
  emit defaultFormatChanged(*f);
}

void OutputChoices::LoadStartupSelection() {
  const int type = ReadSetting(key::CaptureType2);
  if (type >= 0 && type < kOutputTypeCount) {
    SetOutputType(static_cast<OutputType>(type), false);
  } else {
    // No type ticked: captures reach nothing but the always-copy clipboard.
    typeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : types_) a->setChecked(false);
    typeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    autoSave_->setEnabled(false);
  }
  autoSave_->setChecked(ReadSettingBool(key::UseAutoSave));
  SetDefaultFormat(ReadSetting(key::SaveFormat));
}

}  // namespace snapzel

#include "output/ProgramHandOff.h"

#include <QMessageBox>
#include <cstring>

#include "core/ProgramArguments.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/posix/ProgramStarter.h"
#include "ui/MessageBoxes.h"
#include "ui/UiText.h"

namespace snapzel {

ProgramHandOff::ProgramHandOff(std::function<void()> playCaptureSound, QObject* parent)
    : ProgramHandOff(std::move(playCaptureSound), InstalledOfficeHelper(), parent) {}

ProgramHandOff::ProgramHandOff(std::function<void()> playCaptureSound, std::optional<OfficeHelper> office,
                               QObject* parent)
    : QObject(parent), playCaptureSound_(std::move(playCaptureSound)), office_(std::move(office)) {}

bool ProgramHandOff::OfficeTargetsAvailable() { return InstalledOfficeHelper().has_value(); }

void ProgramHandOff::SendToExternalProgram(const std::string& path) {
  if (path.empty()) return;
  const int type = ReadSetting(key::ExternalProgramType);
  const QString savedAs = ui::Translate("Message", "MSG_PROGRAM_SAVEDAS", "The picture was saved as:") + "\n" +
                          QString::fromStdString(path);
  if (type >= 1 && type <= 3 && office_) {
    InsertIntoOfficeDocument(type, path);
    return;
  }
  if (type != 0) {
    // Without LibreOffice and its Python bridge there is no office document to insert into.
    ui::ShowErrorBox(ui::Translate("Message", "MSG_PROGRAM_NOOFFICE",
                                   "Inserting pictures into office documents is not available.") +
                     "\n\n" + savedAs);
    return;
  }
  const std::string program = ReadSettingText(key::ExternalProgramPath);
  if (program.empty()) {
    emit optionsWanted(OptionsPage::AutoSave, OptionsField::ExternalProgram);
    ui::AskQuestion(ui::Translate("Message", "MSG_PROGRAM_NOTADDYET",
                                  "You have to select an external program to send your screenshots!"),
                    QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  const StartOutcome outcome =
      StartDetachedProgram(program, ProgramArguments(ReadSettingText(key::ExternalProgramParameter), path));
  if (!outcome.started) {
    ui::ShowErrorBox(ui::Translate("Message", "MSG_PROGRAM_CANNOTSTART", "The program could not be started:") +
                     "\n" + QString::fromStdString(program) + " (" + QString::fromLocal8Bit(std::strerror(outcome.error)) +
                     ")\n\n" + savedAs);
    return;
  }
  if (playCaptureSound_) playCaptureSound_();
}

void ProgramHandOff::InsertIntoOfficeDocument(int type, const std::string& path) {
  // The helper reports its own failures on standard error only: an office suite that cannot
  // be started or refuses a step changes nothing, as a user who closes it would expect.
  if (!StartDetachedProgram(office_->interpreter, OfficeInsertArguments(*office_, type, path)).started) return;
  if (playCaptureSound_) playCaptureSound_();
}

}  // namespace snapzel

#pragma once
// Handing a saved capture to the "other program": the program of "ExternalProgramPath" (a
// path, or a name found on PATH) started detached with the arguments its template
// "ExternalProgramParameter" gives (core/ProgramArguments.h), never through a shell. A
// program that cannot be started is reported with its name and the saved file, which the
// user would otherwise lose when the temporary folder is emptied at the next start.

#include <QObject>
#include <functional>
#include <string>

#include "output/OutputChoices.h"

namespace snapzel {

class ProgramHandOff : public QObject {
  Q_OBJECT
 public:
  // `playCaptureSound` runs once the program has started.
  explicit ProgramHandOff(std::function<void()> playCaptureSound, QObject* parent = nullptr);

  // SendToExternalProgram. An empty path (the save failed or was cancelled) starts nothing.
  void SendToExternalProgram(const std::string& path);

  // Whether "ExternalProgramType" 1 to 3 (inserting into an office document) can be offered.
  static bool OfficeTargetsAvailable() { return false; }

 signals:
  // No program is set: the options dialog should show its other-program settings.
  void optionsWanted(OptionsPage page, OptionsField field);

 private:
  std::function<void()> playCaptureSound_;
};

}  // namespace snapzel

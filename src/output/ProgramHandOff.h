#pragma once
// Handing a saved capture to the "other program": the program of "ExternalProgramPath" (a
// path, or a name found on PATH) started detached with the arguments its template
// "ExternalProgramParameter" gives (core/ProgramArguments.h), never through a shell. A
// program that cannot be started is reported with its name and the saved file, which the
// user would otherwise lose when the temporary folder is emptied at the next start.
// "ExternalProgramType" 1 to 3 insert the picture into a LibreOffice text document,
// spreadsheet or presentation through our helper script (platform/posix/OfficeHelper.h),
// started detached: LibreOffice may take seconds to start, and its failures stay silent.

#include <QObject>
#include <functional>
#include <optional>
#include <string>

#include "output/OutputChoices.h"
#include "platform/posix/OfficeHelper.h"

namespace snapzel {

class ProgramHandOff : public QObject {
  Q_OBJECT
 public:
  // `playCaptureSound` runs once the program has started.
  explicit ProgramHandOff(std::function<void()> playCaptureSound, QObject* parent = nullptr);
  // With the given office helper in place of this system's (none: office targets unavailable).
  ProgramHandOff(std::function<void()> playCaptureSound, std::optional<OfficeHelper> office,
                 QObject* parent = nullptr);

  // SendToExternalProgram. An empty path (the save failed or was cancelled) starts nothing.
  void SendToExternalProgram(const std::string& path);

  // Whether "ExternalProgramType" 1 to 3 (inserting into an office document) can be offered.
  static bool OfficeTargetsAvailable();

 signals:
  // No program is set: the options dialog should show its other-program settings.
  void optionsWanted(OptionsPage page, OptionsField field);

 private:
  void InsertIntoOfficeDocument(int type, const std::string& path);

  std::function<void()> playCaptureSound_;
  std::optional<OfficeHelper> office_;
};

}  // namespace snapzel

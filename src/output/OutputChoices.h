#pragma once
// The user's output choices as checkable actions, shown by the tray menu and the editor's
// Tools menu: the output type (one of seven, radio-style), the auto-save switch and the
// default image format (one of four). The ticks are the state; every change is written to
// the settings file at once.

#include <QAction>
#include <QActionGroup>
#include <QObject>
#include <array>
#include <optional>

#include "imaging/codecs/ImageFormat.h"

namespace snapzel {

// Values of "CaptureType2".
enum class OutputType { Default = 0, Editor = 1, Clipboard = 2, ImageFile = 3, Print = 4, Ftp = 5, OtherProgram = 6 };
inline constexpr int kOutputTypeCount = 7;

// Pages of the options dialog the choices may send the user to.
enum class OptionsPage { AutoSave = 2, Ftp = 4 };
// The field that gets the focus there.
enum class OptionsField { AutoSaveFolder, ExternalProgram, FtpHostName };

class OutputChoices : public QObject {
  Q_OBJECT
 public:
  explicit OutputChoices(QObject* parent = nullptr);

  // mnuTrayOutputDefault (hidden), mnuTraySaveMDIEditor, mnuTraySaveClip, mnuTraySaveImageFile,
  // mnuTrayOutputPrint (hidden), mnuTraySaveFTP, mnuTraySendOther.
  QAction* typeAction(OutputType type) const { return types_[static_cast<size_t>(type)]; }
  QActionGroup* typeGroup() const { return typeGroup_; }
  // mnuTraySaveAuto.
  QAction* autoSaveAction() const { return autoSave_; }
  // mnuTrayDefaultBMP, mnuTrayDefaultJPG, mnuTrayDefaultPNG, mnuTrayDefaultGIF.
  QAction* formatAction(ImageFormat format) const { return formats_[static_cast<size_t>(format) - 1]; }
  QActionGroup* formatGroup() const { return formatGroup_; }

  // The ticked type; nothing when no type is ticked (a value outside 0 to 6 at start-up).
  std::optional<OutputType> CurrentOutputType() const;
  bool AutoSave() const { return autoSave_->isChecked(); }

  // Ticks the type, enables auto-save for the file-based types and writes "CaptureType2".
  // Chosen by the user, FTP and other program lead to their options when not set up yet.
  void SetOutputType(OutputType type, bool chosenByUser);
  void ToggleAutoSave();
  // 1 to 4: ticks the format and writes "SaveFormat"; other values do nothing.
  void SetDefaultFormat(int format);
  // The same without writing (the options dialog has stored it with its other settings).
  void SelectDefaultFormat(int format);
  // At start-up: the ticks from "CaptureType2", "UseAutoSave" and "SaveFormat", writing the
  // type and the format again.
  void LoadStartupSelection();

  // Whether the user can choose a type: editor, FTP and other program become choosable when
  // their features are connected.
  void SetTypeAvailable(OutputType type, bool available);

  void ApplyTexts();

 signals:
  // The default format changed (the save dialog's type list follows it).
  void defaultFormatChanged(ImageFormat format);
  // The options dialog should be shown on `page`, with the focus in `field`.
  void optionsWanted(OptionsPage page, OptionsField field);

 private:
  void AutoSaveTriggered(bool checked);

  QActionGroup* typeGroup_;
  QActionGroup* formatGroup_;
  std::array<QAction*, kOutputTypeCount> types_{};
  std::array<QAction*, 4> formats_{};
  QAction* autoSave_;
};

}  // namespace snapzel

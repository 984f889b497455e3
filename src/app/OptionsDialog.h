#pragma once
// The options dialog (object name "TfrmSetup"): seven pages chosen from the list on its left.
// Made once by the controller and shown and hidden, never rebuilt. Every Show loads every
// control from the settings and the desktop; OK checks the inputs first, then writes the
// settings that changed in one replacement of the settings file and applies them to the
// running program; Cancel (and Escape, and the close box) writes nothing. Not modal: the tray
// and the hotkeys keep working while it is open.

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/HotkeyTable.h"
#include "core/LanguageList.h"
#include "platform/DesktopIntegration.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace snapzel {

namespace ui {
class ColorButton;
}
class MainController;
struct SettingKey;

// The pages, in the order of the list.
enum class OptionsPageIndex { Capture = 0, FileName = 1, AutoSave = 2, Editor = 3, Ftp = 4, HotKeys = 5, About = 6 };
inline constexpr int kOptionsPageCount = 7;

// Which web addresses the About page opens when a language file names them: http(s) and mail
// only, since a language file is data and must not start programs or open local files.
bool IsOpenableTranslatorLink(const std::string& address);

// The programs the other-program list offers: menu text and program name on PATH.
struct SuggestedProgram {
  const char* text;
  const char* program;
};
std::vector<SuggestedProgram> SuggestedPrograms();

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(MainController& controller, std::unique_ptr<DesktopIntegration> desktop, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // Shows the dialog (loading every control when it was hidden), switches to `page`, brings it
  // forward and puts the focus in `focus` when it is enabled.
  void ShowPage(OptionsPageIndex page, QWidget* focus = nullptr);
  OptionsPageIndex currentPage() const;

  // The fields other parts send the user to.
  QLineEdit* autoSaveFolderField() const { return edtSelectFolder_; }
  QLineEdit* programField() const { return edtExternalProgramFileName_; }
  QLineEdit* ftpHostField() const { return edtFTPHost_; }

  void ApplyTexts();

  // OK: true when everything was valid and written (the dialog then hides).
  bool Confirm();

  // Cancel, Escape: hides without writing.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // One setting shown by a control: how to read the control, how to set it, and the value as
  // loaded, so OK writes only what the user changed.
  struct Field {
    const SettingKey* key;
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::string loaded;
  };

  void BuildPages();
  void SwitchPage(int index);
  QWidget* BuildCapturePage();
  QWidget* BuildFileNamePage();
  QWidget* BuildAutoSavePage();
  QWidget* BuildEditorPage();
  QWidget* BuildFtpPage();
  QWidget* BuildHotKeysPage();
  QWidget* BuildAboutPage();
  void AddCheck(const SettingKey& key, QCheckBox* box);
  void AddText(const SettingKey& key, QLineEdit* edit);

  void LoadControls();
  void LoadPassword();
  void LoadHotkeyRows(const HotkeyRowValues& rows);
  HotkeyRowValues HotkeyRowsShown() const;
  void UpdateHotkeyRowStates();
  void UpdateRegistrationReport();
  void LanguageSelected(int index);
  void RefreshPreviews();
  void UpdateEnabledStates();
  bool Validate();
  void Apply();
  void ChooseFolder();
  void ChooseProgram();
  void ShowParameters();
  void TestFtp();
  void Closed();

  MainController& controller_;
  std::unique_ptr<DesktopIntegration> desktop_;
  std::vector<Field> fields_;

  QListWidget* lstMenu_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::array<QGroupBox*, 16> groups_{};
  std::map<std::string, QLabel*> labels_;
  QComboBox* cboDefault_ = nullptr;
  QPushButton* btnOK_ = nullptr;
  QPushButton* btnCancel_ = nullptr;

  // Page 0.
  QCheckBox *chkCaptureEnableDual_, *chkCaptureEnableSound_, *chkCaptureHideEditor_, *chkCaptureEnableCursor_,
      *chkCaptureAlwaysClipboard_, *chkCaptureEnableAutoScroll_, *chkCaptureEnableMagnifier_;
  QSpinBox* edtCaptureScrollDelay_;
  QComboBox* cboCaptureZoomScale_;
  // Page 1.
  QLineEdit* edtFileType_;
  QPushButton* btnFileName_;
  QButtonGroup* formats_;
  QLabel* pnlFileType_;
  // Page 2.
  QLineEdit* edtSelectFolder_;
  QPushButton* btnSelectFolder_;
  QButtonGroup* programTypes_;
  QLineEdit *edtExternalProgramFileName_, *edtExternalProgramParameter_;
  QPushButton *btnProgramList_, *btnExternalProgramFind_;
  // Page 3.
  QCheckBox *chkOpenEditor_, *chkEditorCenterImage_, *chkEditorCloseWithoutAsk_, *chkEditorCropNewImage_,
      *chkEditorClassicStyle_;
  QRadioButton *rdoEditorColorGrid_, *rdoEditorColorSolid_;
  ui::ColorButton* clrEditorColorSolid_;
  QListWidget* lstFileTypeAssosiations_;
  AssociatedTypes wasAssociated_{};
  // Page 4.
  QLineEdit *edtFTPHost_, *edtFTPPath_, *edtFTPPort_, *edtFTPUser_, *edtFTPPassword_, *edtFTPCopyClipboardAddress_;
  QCheckBox *chkFTPPassiveMode_, *chkFTPRequireTLS_, *chkFTPOpenWebBrowser_, *chkFTPCopyClipboard_;
  QPushButton* btnFTPTest_;
  QLabel* pnlURL_;
  QLabel* lblDesktopKeys_ = nullptr;
  std::string loadedPassword_;
  int passwordLoads_ = 0;
  // Page 5.
  struct HotkeyRowControls {
    QCheckBox *shift, *ctrl, *alt;
    QComboBox* key;
    QLabel* report;
  };
  std::array<HotkeyRowControls, kHotkeyRowCount> hotkeyRows_{};
  HotkeyRowValues loadedHotkeys_{};
  // Page 6.
  QLabel *lblTitle_, *lblNotice_, *lblHome_, *lblTranslatedby_, *lblTranslator_, *imgLogo_;
  QComboBox* cboLanguage_;
  QCheckBox *chkCheckUpdate_, *chkEnableStartup_, *chkAddDesktop_;
  QPushButton* btnParameter_;
  std::vector<LanguageEntry> languages_;
  std::string translatorLink_;
  bool languageChanged_ = false;
  bool startupLoaded_ = false;
};

}  // namespace snapzel

#pragma once
// The print dialog: prints the active document's image on one page with margins, optional
// header and footer lines, scaling, centring, grayscale, orientation and a number of copies,
// with a live preview rebuilt after every change. Prints to the system's printers (CUPS) and
// to PDF files, chosen in "Printer Setup...".

#include <QDialog>
#include <QPrinter>
#include <memory>

#include "output/PrintPage.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace snapzel {

class PrintPreview;
class PrintTextCombo;

class PrintDialog : public QDialog {
  Q_OBJECT
 public:
  // `documentName`: the document's caption, offered as header and footer text.
  PrintDialog(const Bitmap32& image, QString documentName, QWidget* parent = nullptr);
  ~PrintDialog() override;

  void ApplyTexts();
  // Rebuilds the page from the controls and repaints the preview.
  void RebuildPage();
  // Prints the page once per copy, then closes; a printer that cannot be opened is reported
  // and the dialog stays open.
  void Print();
  // The platform's printer setup; on OK the paper, orientation and copies are taken over.
  void PrinterSetup();

  QPrinter& printer() { return printer_; }
  const PrintPage& page() const { return page_; }
  PrintPreview* preview() const { return preview_; }

 private:
  struct LineControls {
    QGroupBox* group = nullptr;
    QCheckBox* add = nullptr;
    PrintTextCombo* text = nullptr;
    QLabel* marginLabel = nullptr;
    QSpinBox* margin = nullptr;
    QLabel* mm = nullptr;
    QPushButton* font = nullptr;
    QRadioButton* left = nullptr;
    QRadioButton* center = nullptr;
    QRadioButton* right = nullptr;
    QFont chosenFont;
  };
  QWidget* BuildPaperTab();
  QWidget* BuildTextTab();
  void BuildLine(LineControls& line, const char* prefix, PrintTextAlign align);
  void LineAddToggled(LineControls& line);
  void ChooseFont(LineControls& line);
  void ReadLine(const LineControls& line, PrintLine& into) const;
  bool ReportPrinterError();

  PrintPage page_;
  QString documentName_;
  QString title_;
  QPrinter printer_;
  bool printing_ = false;

  QTabWidget* tabs_ = nullptr;
  QWidget* tabPaper_ = nullptr;
  QWidget* tabText_ = nullptr;
  QGroupBox* grbPreview_ = nullptr;
  PrintPreview* preview_ = nullptr;
  QGroupBox* grbMargin_ = nullptr;
  QLabel* lblMarginTop_ = nullptr;
  QLabel* lblMarginLeft_ = nullptr;
  QLabel* lblMarginRight_ = nullptr;
  QLabel* lblMarginBottom_ = nullptr;
  QSpinBox* edtMarginLeft_ = nullptr;
  QSpinBox* edtMarginTop_ = nullptr;
  QSpinBox* edtMarginRight_ = nullptr;
  QSpinBox* edtMarginBottom_ = nullptr;
  QGroupBox* grbImage_ = nullptr;
  QCheckBox* chkCenter_ = nullptr;
  QCheckBox* chkShrink_ = nullptr;
  QCheckBox* chkProportinal_ = nullptr;
  QCheckBox* chkGrayscale_ = nullptr;
  QGroupBox* grbPageCount_ = nullptr;
  QSpinBox* edtPageCount_ = nullptr;
  QLabel* lblPaperUnit_ = nullptr;
  QGroupBox* grbOrientation_ = nullptr;
  QRadioButton* rdoPortrait_ = nullptr;
  QRadioButton* rdoLandscape_ = nullptr;
  LineControls header_;
  LineControls footer_;
  QPushButton* btnPrintSetup_ = nullptr;
  QPushButton* btnPrint_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};

}  // namespace snapzel

// The print dialog printing to PDF files, read back with poppler's pdftoppm (10 pixels per
// millimetre at 254 dpi, so one pixel is one tenth of a millimetre: the page's own unit) and
// pdfimages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "../unit/scratch_folder.h"
#include "imaging/PaperImage.h"
#include "modal_driver.h"
#include "output/PrintDialog.h"
#include "output/PrintPreview.h"

namespace snapzel {
namespace {

constexpr Pixel kInk = MakePixel(0x20, 0x40, 0xC0);

Bitmap32 Solid(int w, int h, Pixel c = kInk) { return Bitmap32(w, h, c); }

// Every pixel different: a lossy copy cannot reproduce it.
Bitmap32 Noise(int w, int h) {
  Bitmap32 b(w, h);
  uint32_t state = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      state = state * 1664525u + 1013904223u;
      b.at(x, y) = MakePixel(uint8_t(state >> 24), uint8_t(state >> 16), uint8_t(state >> 8));
    }
  return b;
}

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; right < left when nothing
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The pixels darker than `level` in `area` of a page.
Box InkBox(const QImage& page, QRect area = {}, int level = 200) {
  if (area.isNull()) area = page.rect();
  Box b{INT32_MAX, INT32_MAX, -1, -1};
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(page.pixel(x, y)) < level) {
        b.left = std::min(b.left, x), b.right = std::max(b.right, x);
        b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
      }
  if (b.right < 0) return {};
  return b;
}

class PrintDialogTest : public ::testing::Test {
 protected:
  std::unique_ptr<PrintDialog> Open(const Bitmap32& image, const char* name = "Image 1") {
    auto d = std::make_unique<PrintDialog>(image, name);
    d->printer().setOutputFormat(QPrinter::PdfFormat);
    d->printer().setOutputFileName(pdf_);
    d->printer().setPageSize(QPageSize(QPageSize::A4));
    d->RebuildPage();
    return d;
  }
  template <typename T>
  T* Child(PrintDialog& d, const char* name) {
    T* w = d.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Pages rendered at 254 dpi: 2100 x 2970 pixels for A4 portrait.
  std::vector<QImage> Pages() {
    QString prefix = QString::fromStdString(dir_.path()) + "/page";
    RunTool("pdftoppm", {"-r", "254", "-png", pdf_, prefix});
    std::vector<QImage> pages;
    QDir dir(QString::fromStdString(dir_.path()));
    for (const QString& f : dir.entryList({"page*.png"}, QDir::Files, QDir::Name)) pages.emplace_back(dir.filePath(f));
    return pages;
  }
  // pdfimages -list rows: the "color" and "enc" columns.
  std::vector<std::pair<std::string, std::string>> ImageList() {
    std::vector<std::pair<std::string, std::string>> rows;
    const QStringList lines = RunTool("pdfimages", {"-list", pdf_}).split('\n');
    for (int i = 2; i < lines.size(); ++i) {
      QStringList f = lines[i].split(' ', Qt::SkipEmptyParts);
      if (f.size() > 8) rows.emplace_back(f[5].toStdString(), f[8].toStdString());
    }
    return rows;
  }
  QImage ExtractedImage() {
    QString prefix = QString::fromStdString(dir_.path()) + "/img";
    RunTool("pdfimages", {"-png", pdf_, prefix});
    return QImage(prefix + "-000.png");
  }

  ScratchFolder dir_;
  QString pdf_ = QString::fromStdString(dir_.path()) + "/out.pdf";
};

void ExpectBox(const Box& b, int left, int top, int width, int height) {
  // One pixel of rounding at the rasteriser's edges.
  EXPECT_NEAR(b.left, left, 1);
  EXPECT_NEAR(b.top, top, 1);
  EXPECT_NEAR(b.width(), width, 1);
  EXPECT_NEAR(b.height(), height, 1);
}

TEST_F(PrintDialogTest, DefaultsPrintTheImageAtItsNaturalSizeCentredAndFitFillsTheWidth) {
  {
    auto d = Open(Solid(200, 100));
    d->Print();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    std::vector<QImage> pages = Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].width(), 2100);
    EXPECT_NEAR(pages[0].height(), 2970, 1);  // A4 is 841.89 points high
    // 529 x 265 tenths of a millimetre, centred inside the margins 10/15/10/15 mm.
    ExpectBox(InkBox(pages[0]), 786, 1353, 529, 265);
    QFile::remove(pdf_);
    QFile::remove(QString::fromStdString(dir_.path()) + "/page-1.png");
  }
  auto d = Open(Solid(200, 100));
  Child<QCheckBox>(*d, "chkShrink")->setChecked(true);
  d->Print();
  ExpectBox(InkBox(Pages()[0]), 100, 1010, 1900, 950);
}

TEST_F(PrintDialogTest, MarginsLeavingNoRoomPrintNoImageAndThePreviewSaysSo) {
  auto d = Open(Solid(200, 100));
  for (const char* name : {"edtMarginLeft", "edtMarginTop", "edtMarginRight", "edtMarginBottom"})
    Child<QSpinBox>(*d, name)->setValue(999);
  EXPECT_FALSE(d->page().Layout().HasRoom());
  d->resize(800, 600);
  d->show();
  QImage shown = d->preview()->grab().toImage();
  bool noteShown = false;  // the note is dark red on the white paper
  for (int y = 0; y < shown.height() && !noteShown; ++y)
    for (int x = 0; x < shown.width() && !noteShown; ++x) {
      QColor c = shown.pixelColor(x, y);
      noteShown = c.red() > 90 && c.green() < 60 && c.blue() < 60;
    }
  EXPECT_TRUE(noteShown);
  d->Print();
  std::vector<QImage> pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(InkBox(pages[0]).empty());
}

TEST_F(PrintDialogTest, CentredHeaderIsCentredOnThePaperNotOnTheArea) {
  auto d = Open(Solid(200, 100));
  Child<QSpinBox>(*d, "edtMarginLeft")->setValue(30);
  Child<QCheckBox>(*d, "chkHeaderAdd")->setChecked(true);
  Child<QComboBox>(*d, "cboHeaderText")->setEditText("HEADER TEXT");
  Child<QRadioButton>(*d, "rdoHeaderCenter")->setChecked(true);
  Child<QCheckBox>(*d, "chkFooterAdd")->setChecked(true);
  Child<QComboBox>(*d, "cboFooterText")->setEditText("FOOTER");
  d->Print();
  QImage page = Pages()[0];
  Box header = InkBox(page, QRect(0, 0, 2100, 150));
  ASSERT_FALSE(header.empty());
  EXPECT_NEAR((header.left + header.right) / 2.0, 1050, 6);  // the paper's middle; the area's is 1150
  EXPECT_LE(header.bottom, 150);
  EXPECT_GT(header.bottom, 100);  // sits on the top margin
  Box footer = InkBox(page, QRect(0, 2820, 2100, 150));
  ASSERT_FALSE(footer.empty());
  EXPECT_NEAR(footer.right, 2000, 6);  // right-aligned at the right margin
  EXPECT_GE(footer.top, 2820);
  EXPECT_LT(footer.top, 2860);
}

TEST_F(PrintDialogTest, CopiesArePagesCountedInTheTitleAndNoneClosesWithoutPrinting) {
  auto d = Open(Solid(20, 10));
  Child<QSpinBox>(*d, "edtPageCount")->setValue(3);
  QStringList titles;
  QObject::connect(d.get(), &QWidget::windowTitleChanged, [&](const QString& t) { titles << t; });
  d->Print();
  EXPECT_EQ(Pages().size(), 3u);
  QStringList counted = titles.filter(QRegularExpression("^Print - \\d / 3 \\(%\\d+\\)\\.\\.\\.$"));
  ASSERT_FALSE(counted.isEmpty());
  EXPECT_EQ(counted.first(), "Print - 1 / 3 (%0)...");
  EXPECT_TRUE(counted.contains("Print - 2 / 3 (%0)..."));
  EXPECT_EQ(counted.last(), "Print - 3 / 3 (%100)...");
  EXPECT_EQ(titles.last(), "Print");

  QFile::remove(pdf_);
  auto none = Open(Solid(20, 10));
  Child<QSpinBox>(*none, "edtPageCount")->setValue(0);
  none->Print();
  EXPECT_EQ(none->result(), QDialog::Accepted);
  EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(PrintDialogTest, ImagesAreStoredLosslesslyInColourAndInOurOwnGray) {
  Bitmap32 image = Noise(64, 48);
  {
    auto d = Open(image);
    d->Print();
    auto list = ImageList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].first, "rgb");
    EXPECT_EQ(list[0].second, "image");  // Flate, not "jpeg"
    QImage back = ExtractedImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), QSize(64, 48));
    int differing = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) differing += (back.pixel(x, y) & 0xFFFFFF) != (image.at(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);
  }
  QFile::remove(pdf_);
  auto d = Open(image);
  Child<QCheckBox>(*d, "chkGrayscale")->setChecked(true);
  d->Print();
  auto list = ImageList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].first, "gray");
  EXPECT_EQ(list[0].second, "image");
  QImage back = ExtractedImage().convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(back.size(), QSize(64, 48));
  int differing = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) differing += back.constScanLine(y)[x] != GrayLevel(image.at(x, y));
  EXPECT_EQ(differing, 0);
  // The preview shows the same gray.
  EXPECT_EQ(d->page().PaperImage().format(), QImage::Format_Grayscale8);
}

TEST_F(PrintDialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  auto d = Open(Solid(20, 10));
  QString target = QString::fromStdString(dir_.path()) + "/no such folder/out.pdf";
  d->printer().setOutputFileName(target);
  testing::ModalDriver driver;
  driver.Then(driver.Ok());
  d->Print();
  ASSERT_EQ(driver.boxTexts().size(), 1);
  EXPECT_TRUE(driver.boxTexts()[0].contains(target)) << driver.boxTexts()[0].toStdString();
  EXPECT_NE(d->result(), QDialog::Accepted);
}

TEST_F(PrintDialogTest, TheTextListOffersTheDocumentNameAndTheTimeWithMinutes) {
  auto d = Open(Solid(20, 10), "Shot.png");
  auto* combo = Child<QComboBox>(*d, "cboHeaderText");
  Child<QCheckBox>(*d, "chkHeaderAdd")->setChecked(true);
  combo->showPopup();
  combo->hidePopup();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), "Shot.png");
  QDateTime when = QDateTime::fromString(combo->itemText(1), "yyyy-MM-dd HH:mm:ss");
  ASSERT_TRUE(when.isValid()) << combo->itemText(1).toStdString();
  EXPECT_LE(std::abs(when.secsTo(QDateTime::currentDateTime())), 2);
  EXPECT_EQ(combo->currentText(), "Please input header text here");  // opening the list keeps the text
}

}  // namespace
}  // namespace snapzel

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include "../unit/scratch_folder.h"
#include "capture/CaptureCommands.h"
#include "capture/CaptureOverlay.h"
#include "capture/MagnifierWindow.h"
#include "core/ColorText.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "platform/ScreenGrabber.h"
#include "tools/ColorPanel.h"
#include "tools/ColorTools.h"
#include "tools/PaletteWindow.h"
#include "ui/ColorButton.h"
#include "ui/ColorDialog.h"
#include "ui/ColorPaletteGrid.h"
#include "ui/DrawingColorBar.h"
#include "support/fake_screen.h"

namespace snapzel {
namespace {

class ColorToolsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSettingsFilePath(dir_.path() + "/snapzel.ini"); }
  void TearDown() override {
    ui::SetColorDialog({});
    State().busy = false;
  }
  ScratchFolder dir_;
};

// ---------------------------------------------------------------------------------- panel

TEST_F(ColorToolsTest, PanelPressesSplitAtTheSliderAndDragsAreClamped) {
  ColorPanel panel;
  QSignalSpy left(&panel, &ColorPanel::lBtnSelected), right(&panel, &ColorPanel::rBtnSelected);
  QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(266, 100));  // field
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(266, 100));
  EXPECT_EQ(panel.positions(), (ColorPanelPositions{255, 95, 255}));
  QTest::mousePress(&panel, Qt::LeftButton, {}, QPoint(267, 100));  // slider
  QTest::mouseRelease(&panel, Qt::LeftButton, {}, QPoint(267, 100));
  EXPECT_EQ(panel.positions(), (ColorPanelPositions{255, 95, 95}));
  EXPECT_EQ(left.count(), 2);
  QTest::mousePress(&panel, Qt::RightButton, {}, QPoint(10, 10));
  QMouseEvent far(QEvent::MouseMove, QPointF(-40, 900), QPointF(-40, 900), Qt::NoButton, Qt::RightButton, {});
  QApplication::sendEvent(&panel, &far);
  QTest::mouseRelease(&panel, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(panel.positions(), (ColorPanelPositions{0, 255, 95}));  // clamped
  EXPECT_EQ(right.count(), 2);
  // The field repaints with the slider; every pixel is opaque.
  for (int y = 0; y < 256; y += 51)
    for (int x = 0; x < 256; x += 51) ASSERT_EQ(qAlpha(panel.field().pixel(x, y)), 255);
}

TEST_F(ColorToolsTest, PanelMapChangeKeepsTheColour) {
  ColorPanel panel;
  panel.SetSelected(MakeColorValue(200, 40, 90));
  for (int m = 0; m < kColorMapCount; ++m) {
    panel.SetColorMap(static_cast<ColorMap>(m));
    const ColorValue c = panel.Selected();
    EXPECT_LE(std::abs(RedOf(c) - 200) + std::abs(GreenOf(c) - 40) + std::abs(BlueOf(c) - 90), 3) << m;
  }
}

// ---------------------------------------------------------------------------------- palette

TEST_F(ColorToolsTest, PaletteShowsAndReadsBackTheNotations) {
  PaletteWindow w({});
  w.show();
  w.SetColor(MakeColorValue(255, 0, 0));
  EXPECT_EQ(w.edtR()->value(), 255);
  EXPECT_EQ(w.edtStyle()->text(), "FF0000");
  EXPECT_EQ(w.edtH()->text(), "0");
  EXPECT_EQ(w.edtS()->text(), "100");
  w.cboStyle()->setCurrentIndex(int(ColorNotation::Cpp));
  EXPECT_EQ(w.edtStyle()->text(), "0x0000FF");
  w.cboStyle()->setCurrentIndex(int(ColorNotation::Rgb));
  EXPECT_TRUE(w.edtStyle()->isReadOnly());
  w.cboStyle()->setCurrentIndex(int(ColorNotation::Html));
  EXPECT_FALSE(w.edtStyle()->isReadOnly());

  w.edtStyle()->selectAll();
  QTest::keyClicks(w.edtStyle(), "#00FF00");
  EXPECT_EQ(w.GetColor(), MakeColorValue(0, 255, 0));
  EXPECT_EQ(w.edtStyle()->text(), "00FF00");  // rewritten in the canonical form
  w.edtStyle()->selectAll();
  QTest::keyClicks(w.edtStyle(), "+F0000");
  EXPECT_EQ(w.GetColor(), MakeColorValue(0, 255, 0));  // refused: the colour stays

  w.rdoS()->setChecked(true);  // saturation on the slider: same colour
  EXPECT_EQ(w.GetColor(), MakeColorValue(0, 255, 0));
  EXPECT_EQ(w.edtG()->value(), 255);

  // The R/G/B boxes take effect at once; pnlFirst goes back.
  w.SetColor(MakeColorValue(10, 20, 30));
  w.edtB()->setValue(200);
  EXPECT_EQ(w.GetColor(), MakeColorValue(10, 20, 200));
  w.pnlFirst()->SetColor(MakeColorValue(1, 2, 3));
  QTest::mouseClick(w.pnlFirst(), Qt::LeftButton);
  EXPECT_EQ(w.GetColor(), MakeColorValue(1, 2, 3));
}

TEST_F(ColorToolsTest, CopyPutsTheTextOnTheClipboardAndStoresTheNotation) {
  WriteSetting(key::ColorPickerMode, 3);
  auto* w = new PaletteWindow({});
  w->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<PaletteWindow> alive(w);
  QSignalSpy copied(w, &PaletteWindow::copied);
  w->show();
  EXPECT_EQ(w->cboStyle()->currentIndex(), 3);
  w->SetColor(MakeColorValue(1, 2, 10));
  w->cboStyle()->setCurrentIndex(1);
  QTest::mouseClick(w->btnCopy(), Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "RGB(1,2,10)");
  ASSERT_EQ(copied.count(), 1);
  EXPECT_EQ(copied[0][1].toString(), "RGB(1,2,10)");
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(ReadSetting(key::ColorPickerMode), 1);
}

TEST_F(ColorToolsTest, ClosingTheDialogRestoresTheBusyStateItFound) {
  auto setBusy = [](bool busy) { State().busy = busy; };
  for (bool busyBefore : {false, true}) {
    State().busy = busyBefore;
    PaletteWindow w(setBusy);
    w.SetColor(MakeColorValue(9, 9, 9));
    w.SetDialogMode(true);
    EXPECT_TRUE(State().busy);
    EXPECT_FALSE(w.btnCopy()->isVisibleTo(&w));
    QTimer::singleShot(0, &w, [&w] { w.reject(); });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(State().busy, busyBefore) << busyBefore;
  }
}

// ---------------------------------------------------------------------------------- colour kit

TEST_F(ColorToolsTest, CustomCellsReadStoredColoursAndDoubleClickRedefinesThem) {
  WriteSettingString("CustomColors", "0", "ColorA=FF0000FF");
  WriteSettingString("CustomColors", "1", "ColorB=nonsense");
  ui::ColorPaletteGrid grid;
  grid.SetSingleRow(true);
  grid.LoadColors(true);
  grid.resize(212, 22);
  EXPECT_EQ(grid.CellColor(0), MakeColorValue(255, 0, 0));
  EXPECT_EQ(grid.CellColor(1), kColorWhite);
  ColorValue offered = 1;
  ui::SetColorDialog([&](QWidget*, ColorValue start) -> std::optional<ColorValue> {
    offered = start;
    return MakeColorValue(0, 0, 255);
  });
  QTest::mouseDClick(&grid, Qt::LeftButton, {}, QPoint(3 * 21 + 10, 10));
  EXPECT_EQ(offered, kColorWhite);
  EXPECT_EQ(ReadSettingString("CustomColors", "3", ""), "ColorD=FF0000");

  QSignalSpy left(&grid, &ui::ColorPaletteGrid::leftPicked), right(&grid, &ui::ColorPaletteGrid::rightPicked);
  QTest::mousePress(&grid, Qt::RightButton, {}, QPoint(10, 10));
  ASSERT_EQ(right.count(), 1);
  EXPECT_EQ(right[0][0].value<ColorValue>(), MakeColorValue(255, 0, 0));
  ui::ColorPaletteGrid basic;
  basic.LoadColors(false);
  QSignalSpy basicLeft(&basic, &ui::ColorPaletteGrid::leftPicked);
  QTest::mousePress(&basic, Qt::LeftButton, {}, QPoint(10, 31));  // cell 1, lower left: white
  ASSERT_EQ(basicLeft.count(), 1);
  EXPECT_EQ(basicLeft[0][0].value<ColorValue>(), kColorWhite);
  QTest::mouseDClick(&basic, Qt::LeftButton, {}, QPoint(10, 31));  // basic cells are not redefined
  EXPECT_EQ(ReadSettingString("CustomColors", "1", ""), "ColorB=nonsense");
}

TEST_F(ColorToolsTest, ColourBarSetsTheDrawingColoursAndSwitchesTheBasicSet) {
  ui::DrawingColorBar bar;
  QSignalSpy changed(&bar, &ui::DrawingColorBar::colorChanged);
  bar.SetColor(true, MakeColorValue(1, 1, 1));
  EXPECT_EQ(changed.count(), 0);
  QTest::mousePress(bar.basicColors(), Qt::RightButton, {}, QPoint(31, 10));  // cell 2, upper of column two
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toBool(), true);
  EXPECT_EQ(bar.color(true), MakeColorValue(0x7F, 0x7F, 0x7F));
  EXPECT_EQ(bar.color(false), kColorBlack);
  bar.primaryColors()->trigger();
  EXPECT_EQ(ReadSetting(key::EditorColorPaletteType), 2);
  EXPECT_EQ(bar.basicColors()->CellColor(2), MakeColorValue(0x80, 0x80, 0x80));
  bar.pastelColors()->trigger();
  EXPECT_EQ(ReadSetting(key::EditorColorPaletteType), 1);
  EXPECT_EQ(bar.basicColors()->CellColor(2), MakeColorValue(0x7F, 0x7F, 0x7F));
}

TEST_F(ColorToolsTest, ColourButtonEmitsOnlyForTheUsersChoice) {
  ui::ColorButton button;
  QSignalSpy picked(&button, &ui::ColorButton::colorPicked);
  button.SetColor(MakeColorValue(1, 2, 3));
  EXPECT_EQ(picked.count(), 0);
  ui::SetColorDialog([](QWidget*, ColorValue) -> std::optional<ColorValue> { return std::nullopt; });
  button.OpenDialog();
  EXPECT_EQ(picked.count(), 0);
  ui::SetColorDialog([](QWidget*, ColorValue) -> std::optional<ColorValue> { return MakeColorValue(7, 8, 9); });
  button.resize(48, 28);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 14));
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(button.color(), MakeColorValue(7, 8, 9));
}

// ---------------------------------------------------------------------------------- picker

// A 64 x 32 screen: the left half red, the right half blue.
class TwoColourScreen final : public testing::FakeScreen {
 public:
  TwoColourScreen()
      : FakeScreen(OneMonitor(64, 32), [](const Rect& area) {
          Bitmap32 b(area.Width(), area.Height(), 0xFF0000FFu);
          for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width() / 2; ++x) b.row(y)[x] = 0xFFFF0000u;
          return b;
        }) {}
};

struct PickerRig {
  TwoColourScreen screen;
  MagnifierWindow magnifier{screen};
  CaptureCommands capture;
  std::vector<std::pair<bool, ColorValue>> editorColours;
  std::unique_ptr<ColorTools> tools;

  PickerRig() : capture(Host(), screen, magnifier) {
    capture.SetWaits({0, 0, 0});
    ColorToolsHost host;
    host.setBusy = [](bool b) { State().busy = b; };
    host.setEditorColor = [this](bool secondary, ColorValue c) { editorColours.push_back({secondary, c}); };
    tools = std::make_unique<ColorTools>(std::move(host), capture);
  }
  static CaptureHost Host() {
    CaptureHost h;
    h.setBusy = [](bool b) { State().busy = b; };
    return h;
  }
  QWidget* overlay() const { return capture.overlay(); }
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent e(type, QPointF(at), QPointF(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, {});
    QApplication::sendEvent(overlay(), &e);
  }
};

TEST_F(ColorToolsTest, PickerTakesThePixelWhereTheButtonWentUpClampedToThePicture) {
  PickerRig rig;
  WriteSetting(key::ColorPickerMode, 7);
  rig.tools->StartColorPicker(true);
  ASSERT_NE(rig.overlay(), nullptr);
  EXPECT_TRUE(State().busy);
  // Mode 7 names no notation and gives no text.
  EXPECT_EQ(rig.magnifier.findChild<QLabel*>("lblColorAsType")->text(), "");
  EXPECT_EQ(rig.magnifier.findChild<QLabel*>("lblCode")->text(), "");
  // A press and release with no move between, beyond the picture on the blue side.
  rig.Send(QEvent::MouseButtonPress, QPoint(200, -30), Qt::RightButton);
  rig.Send(QEvent::MouseButtonRelease, QPoint(200, -30), Qt::RightButton);
  EXPECT_EQ(rig.overlay(), nullptr);
  EXPECT_FALSE(State().busy);
  ASSERT_EQ(rig.editorColours.size(), 1u);
  EXPECT_EQ(rig.editorColours[0], (std::pair{true, MakeColorValue(0, 0, 255)}));
  EXPECT_EQ(rig.tools->pickedColor(), MakeColorValue(0, 0, 255));
  EXPECT_FALSE(rig.tools->paletteOpen());

  WriteSetting(key::ColorPickerMode, 2);
  rig.tools->StartColorPicker(false);
  ASSERT_NE(rig.overlay(), nullptr);
  rig.Send(QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
  EXPECT_EQ(rig.magnifier.findChild<QLabel*>("lblColorAsType")->text(), "C++");
  EXPECT_EQ(rig.magnifier.findChild<QLabel*>("lblCode")->text(), "0x0000FF");
  rig.Send(QEvent::MouseButtonRelease, QPoint(-9, 3), Qt::LeftButton);
  ASSERT_EQ(rig.editorColours.size(), 2u);
  EXPECT_EQ(rig.editorColours[1], (std::pair{false, MakeColorValue(255, 0, 0)}));
  ASSERT_TRUE(rig.tools->paletteOpen());  // from the tray: the palette opens on the colour
  EXPECT_EQ(rig.tools->palette()->GetColor(), MakeColorValue(255, 0, 0));

  // From the tray the right button takes nothing.
  rig.tools->StartColorPicker(false);  // preparing closes the palette
  EXPECT_FALSE(rig.tools->paletteOpen());
  rig.Send(QEvent::MouseButtonRelease, QPoint(50, 5), Qt::RightButton);
  EXPECT_EQ(rig.editorColours.size(), 2u);
  EXPECT_FALSE(rig.tools->paletteOpen());
}

}  // namespace
}  // namespace snapzel

#include "capture/ScrollCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/ScrollTargetRules.h"
#include "imaging/LayerDraw.h"
#include "platform/AccessibleScroll.h"
#include "platform/ScrollInput.h"
#include "ui/UiText.h"

namespace snapzel {

namespace {
constexpr int kPollMs = 10;
// More than two frames of a 60 Hz screen.
constexpr int kConfirmMs = 40;
// After the view stood still, it is watched this long before the capture ends: a busy target
// (one that builds more content for the step) may repaint late.
constexpr int kEndPatienceMs = 1000;

Point Middle(const Rect& r) { return {r.left + r.Width() / 2, r.top + r.Height() / 2}; }
}  // namespace

ScrollTarget FindScrollTarget(ScreenGrabber& grabber, AccessibleScroll* accessible, WindowId topLevel,
                              WindowId control, Point point) {
  ScrollTarget target;
  if (!topLevel || !control) return target;
  if (accessible) {
    if (const uint32_t pid = grabber.WindowProcessId(topLevel)) {
      if (auto pane = accessible->PaneAt(pid, point, grabber.ClientRectOnScreen(topLevel), grabber.Screen());
          pane && pane->area.Height() >= kMinScrollAreaHeight && pane->area.Width() > 0) {
        target.route = ScrollTarget::Route::Accessible;
        target.topLevel = topLevel;
        target.area = pane->area;
        target.scrollBar = pane->scrollBar;
        return target;
      }
    }
  }
  const Rect client = grabber.ClientRectOnScreen(control);
  if (client.IsEmpty() || client.Height() < kMinScrollAreaHeight) return target;
  target.topLevel = topLevel;
  target.area = client;
  if (control != topLevel) {
    const WindowId bar = grabber.ChildWindowAt(topLevel, ScrollBarProbePoint(client));
    if (bar && bar != control) {
      const Rect barRect = grabber.WindowRect(bar);
      if (LooksLikeVerticalScrollBar(client, barRect)) {
        target.route = ScrollTarget::Route::ScrollBarWindow;
        target.scrollBar = barRect;
        return target;
      }
    }
  }
  if (IsWheelScrollClass(grabber.WindowClassName(topLevel)) || IsWheelScrollClass(grabber.WindowClassName(control))) {
    target.route = ScrollTarget::Route::WheelClass;
    return target;
  }
  return {};
}

ScrollCapture::ScrollCapture(ScreenGrabber& grabber, ScrollInput& input, AccessibleScroll* accessible, int delayMs)
    : grabber_(grabber), input_(input), accessible_(accessible), delayMs_(std::max(delayMs, 1)) {}

void ScrollCapture::Wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    if (input_.EscapeHeld()) escaped_ = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const qint64 left = ms - timer.elapsed();
    if (left <= 0) return;
    QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, kPollMs)));
  }
}

Bitmap32 ScrollCapture::Settled(const Rect& area) {
  QElapsedTimer timer;
  timer.start();
  Wait(delayMs_);
  Bitmap32 previous = grabber_.GrabArea(area);
  for (;;) {
    // The delay gave the window its time to repaint; a short look again tells a finished
    // picture from one still being drawn or animated.
    Wait(std::min(delayMs_, kConfirmMs));
    Bitmap32 now = grabber_.GrabArea(area);
    if (now.SameAs(previous) || timer.elapsed() >= kSettleLimitMs) return now;
    previous = std::move(now);
  }
}

bool ScrollCapture::ChangesWithin(const Rect& area, const Bitmap32& view, int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms && !escaped_) {
    Wait(delayMs_);
    if (!grabber_.GrabArea(area).SameAs(view)) return true;
  }
  return false;
}

void ScrollCapture::Wheel(Point at, int notches) {
  for (int i = 0; i < notches; ++i)
    if (input_.WheelDown(at)) ++wheelClicks_;
}

ScrollCaptureResult ScrollCapture::Run(const ScrollTarget& target) {
  ScrollCaptureResult result;
  if (!target.Qualifies() || !input_.Available()) return result;
  const std::optional<Point> pointer = input_.PointerPosition();
  input_.Activate(target.topLevel);
  Rect area = target.area;
  const Point wheelAt = Middle(area);
  // The pointer rests on the area from the start, so hover effects are in the first view too.
  input_.MovePointer(wheelAt);
  Bitmap32 first = Settled(area);
  // The accessible scroll bar's value: the content moved when it changed, the end is its maximum.
  const bool byValue = target.route == ScrollTarget::Route::Accessible && accessible_;
  // Current value and maximum; NaN while unknown (no comparison holds).
  std::pair<double, double> value{std::nan(""), std::nan("")};
  const auto readValue = [&] {
    const auto now = byValue ? accessible_->Value() : std::nullopt;
    return now.value_or(std::make_pair(std::nan(""), std::nan("")));
  };
  value = readValue();
  Bitmap32 bar = target.route == ScrollTarget::Route::ScrollBarWindow ? grabber_.GrabArea(target.scrollBar) : Bitmap32();
  Bitmap32 view;

  if (target.route == ScrollTarget::Route::WheelClass) {
    // The area is what the first notch changed; a target where it changed too little to
    // measure steps in is no scrolling target.
    Wheel(wheelAt, 1);
    Bitmap32 after = Settled(area);
    const Rect changed = ChangedBounds(first, after);
    if (changed.Height() < kMinScrollAreaHeight) {
      if (pointer) input_.MovePointer(*pointer);
      result.wheelClicks = wheelClicks_;
      return result;
    }
    first = CopyRect(first, changed);
    view = CopyRect(after, changed);
    area = changed.Translated(area.left, area.top);
  }

  ScrollStitcher stitcher(first, StitchOptions{});
  first = Bitmap32();
  int notches = 1;
  bool confirmed = false;
  for (;;) {
    if (view.empty()) {
      if (escaped_ || value.first >= value.second) break;
      Wheel(wheelAt, notches);
      view = Settled(area);
    }
    bool moved = false;
    if (!bar.empty()) {
      Bitmap32 barNow = grabber_.GrabArea(target.scrollBar);
      moved = !barNow.SameAs(bar);
      bar = std::move(barNow);
    }
    if (byValue) {
      const auto now = readValue();
      moved = !std::isnan(now.first) && !std::isnan(value.first) && now.first != value.first;
      value = now;
    }
    result.end = stitcher.AddView(view, moved);
    const bool atEnd = value.first >= value.second;
    if (result.end == StitchStep::End && !confirmed && !escaped_ && !atEnd) {
      confirmed = true;
      if (ChangesWithin(area, view, kEndPatienceMs)) {
        view = Settled(area);
        continue;
      }
    }
    view = Bitmap32();
    if (result.end != StitchStep::Appended) break;
    confirmed = false;
    // While one notch moves little, several go per step (at most half the area).
    if (notches == 1 && stitcher.steps() == 1 && stitcher.lastStep() > 0)
      notches = std::clamp(area.Height() / 2 / stitcher.lastStep(), 1, kMaxNotchesPerStep);
  }
  if (pointer) input_.MovePointer(*pointer);
  result.escaped = escaped_;
  result.steps = stitcher.steps();
  result.wheelClicks = wheelClicks_;
  result.image = stitcher.Assemble();
  return result;
}

QString ScrollCaptureNote(const ScrollCaptureResult& result) {
  if (result.end != StitchStep::Capped) return {};
  return ui::Translate("Message", "MSG_SCROLLCAPTURE_LIMIT", "The scrolling capture stopped at the size limit (%0 rows).")
      .replace("%0", QString::number(result.image.height()));
}

}  // namespace snapzel

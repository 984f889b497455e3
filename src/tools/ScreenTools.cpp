#include "tools/ScreenTools.h"

#include "capture/CaptureCommands.h"
#include "tools/CrossHairTool.h"
#include "tools/PixelRulerWindow.h"
#include "tools/ProtractorTool.h"
#include "tools/WhiteBoardTool.h"

namespace snapzel {

ScreenTools::ScreenTools(CaptureCommands& capture, QObject* parent) : QObject(parent), capture_(capture) {
  capture_.AddFloatingTool([this] { CloseRuler(); });
}

ScreenTools::~ScreenTools() { delete ruler_.data(); }

void ScreenTools::ShowRuler() {
  capture_.PrepareCapture(true);
  ruler_ = new PixelRulerWindow(capture_.magnifier(), capture_.grabber());
  ruler_->setAttribute(Qt::WA_DeleteOnClose);
  ruler_->ShowRuler();
}

void ScreenTools::StartWhiteBoard() {
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<WhiteBoardTool>(arrowSettings_));
}

// Closed by Escape or its menu, it is deleted once control returns to the event loop.
bool ScreenTools::rulerOpen() const { return ruler_ && ruler_->isVisible(); }

void ScreenTools::CloseRuler() {
  if (ruler_) {
    ruler_->close();
    ruler_.clear();  // forgotten at once; it is deleted later
  }
}

void ScreenTools::StartProtractor() {
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<ProtractorTool>());
}

void ScreenTools::StartCrossHair() {
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<CrossHairTool>());
}

}  // namespace snapzel

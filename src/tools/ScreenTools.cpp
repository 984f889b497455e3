#include "tools/ScreenTools.h"

#include "capture/CaptureCommands.h"
#include "tools/CrossHairTool.h"
#include "tools/ProtractorTool.h"

namespace snapzel {

ScreenTools::ScreenTools(CaptureCommands& capture, QObject* parent) : QObject(parent), capture_(capture) {}

ScreenTools::~ScreenTools() = default;

void ScreenTools::StartProtractor() {
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<ProtractorTool>());
}

void ScreenTools::StartCrossHair() {
  capture_.PrepareCapture(true);
  capture_.OpenOverlay(std::make_unique<CrossHairTool>());
}

}  // namespace snapzel

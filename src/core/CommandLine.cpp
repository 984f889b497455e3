#include "core/CommandLine.h"

#include <array>
#include <utility>

#include "core/AsciiCase.h"

namespace snapzel {
namespace {

constexpr std::array<std::pair<Switch, std::string_view>, 17> kSwitches{{
    {Switch::Clipboard, " /clipboard"},
    {Switch::CaptureFull, " /cf"},
    {Switch::CaptureActive, " /ca"},
    {Switch::CaptureWindow, " /cw"},
    {Switch::CaptureRegion, " /cr"},
    {Switch::CaptureFixed, " /cx"},
    {Switch::CaptureFree, " /ch"},
    {Switch::ColorPicker, " /p"},
    {Switch::ColorPalette, " /a"},
    {Switch::Magnifier, " /m"},
    {Switch::PixelRuler, " /r"},
    {Switch::Protractor, " /t"},
    {Switch::CrossHair, " /h"},
    {Switch::WhiteBoard, " /w"},
    {Switch::Hide, " /hide"},
    {Switch::Show, " /show"},
    {Switch::Exit, " /exit"},
}};

}  // namespace

std::string BuildCommandText(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) {
    text += ' ';
    text += a;
  }
  return text;
}

Switch MatchSwitch(std::string_view text) {
  for (const auto& [sw, s] : kSwitches)
    if (text == s) return sw;
  return Switch::None;
}

bool StartsCaptureOrTool(Switch s) {
  switch (s) {
    case Switch::CaptureFull:
    case Switch::CaptureActive:
    case Switch::CaptureWindow:
    case Switch::CaptureRegion:
    case Switch::CaptureFixed:
    case Switch::CaptureFree:
    case Switch::ColorPicker:
    case Switch::ColorPalette:
    case Switch::Magnifier:
    case Switch::PixelRuler:
    case Switch::Protractor:
    case Switch::CrossHair:
    case Switch::WhiteBoard:
      return true;
    default:
      return false;
  }
}

std::string_view SwitchText(Switch s) {
  for (const auto& [sw, t] : kSwitches)
    if (sw == s) return t;
  return {};
}

CommandPlan PlanCommand(std::string_view text, CommandSource source) {
  CommandPlan plan;
  plan.action = MatchSwitch(source == CommandSource::SharedMemory ? std::string_view(ToLowerAscii(text)) : text);
  if (!text.empty()) plan.fileCandidate = std::string(text.substr(1));
  return plan;
}

std::string AbsoluteCommandText(std::string_view text, std::string_view workingFolder) {
  CommandPlan plan = PlanCommand(text, CommandSource::SharedMemory);
  if (plan.action != Switch::None || plan.fileCandidate.empty() || plan.fileCandidate.front() == '/' ||
      workingFolder.empty() || workingFolder.front() != '/')
    return std::string(text);
  std::string folder(workingFolder);
  if (folder.back() != '/') folder += '/';
  return " " + folder + plan.fileCandidate;
}

}  // namespace snapzel

#include "editor/EffectCommands.h"

#include <functional>

#include "core/ColorModels.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/CanvasSizeDialog.h"
#include "editor/ColorEffectDialog.h"
#include "editor/DocumentWindow.h"
#include "editor/EditorActions.h"
#include "editor/EditorServices.h"
#include "editor/EditorWindow.h"
#include "editor/FrameDialog.h"
#include "editor/ImageResizeDialog.h"
#include "editor/model/ColorEffectSession.h"
#include "editor/model/DocumentEffects.h"
#include "editor/model/FrameSettings.h"
#include "imaging/ColorEffects.h"
#include "imaging/Convolve3x3.h"
#include "imaging/FlipRotate.h"
#include "imaging/FrameEffect.h"
#include "platform/posix/ProgramFolder.h"
#include "imaging/ResizeCanvas.h"
#include "ui/UiText.h"

namespace snapzel {
namespace {

using C = EditorCommand;

QString TooLargeText(ImageSize size) {
  return ui::Translate("Message", "MSG_IMAGE_TOO_LARGE",
                       "The new image would be too large (%1 x %2 pixels). An image can have at most 65535 pixels "
                       "a side and 268435456 pixels in all.")
      .arg(size.width)
      .arg(size.height);
}

std::function<void()> Effect(EditorWindow& editor, std::function<void(Bitmap32&)> effect) {
  return [&editor, effect = std::move(effect)] {
    if (DocumentWindow* doc = editor.ActiveDocument()) ApplyEffect(doc->imageDocument(), effect);
  };
}

void Turn(EditorWindow& editor, bool clockwise) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  TurnDocument(doc->imageDocument(), clockwise);
  editor.UpdateImageStatus();
  editor.UpdateCommandStates();
}

void ColourDialog(EditorWindow& editor, ColorEffectMode mode) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  BusyScope busy;
  ColorEffectSession session(doc->imageDocument(), mode);
  ColorEffectDialog dialog(session, &editor);
  dialog.exec();
  editor.UpdateCommandStates();
}

void ResizeImageDialog(EditorWindow& editor) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  BusyScope busy;
  ImageResizeDialog dialog({doc->image().width(), doc->image().height()}, &editor);
  if (dialog.exec() != QDialog::Accepted) return;
  const ImageSize size = dialog.result();
  if (!NewSizeAllowed(size)) return editor.services().ShowError(TooLargeText(size));
  ResizeDocumentImage(doc->imageDocument(), size.width, size.height);
  editor.UpdateImageStatus();
  editor.UpdateCommandStates();
}

void ResizeCanvasDialog(EditorWindow& editor) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  BusyScope busy;
  const ImageSize old{doc->image().width(), doc->image().height()};
  CanvasSizeDialog dialog(CanvasSizeDialog::Mode::CanvasResize, old, &editor);
  if (dialog.exec() != QDialog::Accepted) return;
  const ImageSize size = dialog.result();
  ResizeDocumentCanvas(doc->imageDocument(), size.width, size.height, dialog.backColour(),
                       CanvasGridOffset(dialog.place(), old.width, old.height, size.width, size.height));
  editor.UpdateImageStatus();
  editor.UpdateCommandStates();
}

void NewImage(EditorWindow& editor) {
  BusyScope busy;
  const Bitmap32 clipboard = editor.services().ClipboardImage();
  const ImageSize start = clipboard.empty()
                              ? ImageSize{ReadSetting(key::DefaultCanvasWidth), ReadSetting(key::DefaultCanvasHeight)}
                              : ImageSize{clipboard.width(), clipboard.height()};
  CanvasSizeDialog dialog(CanvasSizeDialog::Mode::NewImage, start, &editor);
  if (dialog.exec() != QDialog::Accepted) return;
  const ImageSize size = dialog.result();
  editor.NewDocumentFromBitmap(Bitmap32(size.width, size.height, dialog.backColour()), "");
  SettingsBatch settings;
  settings.Set(key::DefaultCanvasWidth, size.width);
  settings.Set(key::DefaultCanvasHeight, size.height);
  settings.Commit();
}

// The Frame dialog; OK frames the whole image (one undo step) and stores the choices. A frame
// that cannot be applied is reported and leaves the image as it was.
void FrameEffect(EditorWindow& editor) {
  DocumentWindow* doc = editor.ActiveDocument();
  if (!doc) return;
  BusyScope busy;
  FrameDialog dialog(LoadFrameChoices(), ListFrames(FrameFolders()), &editor);
  if (dialog.exec() != QDialog::Accepted) return;
  const FrameChoices choices = dialog.choices();
  ImageDocument& document = doc->imageDocument();
  document.CommitSelection();
  const std::string framePath = choices.frameUse ? dialog.selectedFramePath() : std::string();
  if (choices.borderUse || !framePath.empty()) {
    Bitmap32 framed = document.image().Clone();
    try {
      if (choices.borderUse)
        ApplyBorder(framed, choices.borderWidth, ToBitmapPixel(ResolveColor(choices.borderColor)));
      if (!framePath.empty()) ApplyFrameFile(framed, framePath);
      ReplaceDocumentImage(document, std::move(framed));
    } catch (const FrameError& e) {
      editor.services().ShowError(
          ui::Translate("Message", "MSG_FRAME_FAILED", "The frame could not be applied.") + "\n" + QString::fromStdString(e.what()));
    }
  }
  SaveFrameChoices(choices);
  editor.UpdateImageStatus();
  editor.UpdateCommandStates();
}

}  // namespace

void WireEffectCommands(EditorWindow& editor) {
  EditorActions& a = editor.actions();
  EditorWindow* e = &editor;
  a.SetHandler(C::EffectInvert, Effect(editor, [](Bitmap32& b) { InvertColors(b); }));
  a.SetHandler(C::EffectGrayscale, Effect(editor, [](Bitmap32& b) { Grayscale(b); }));
  a.SetHandler(C::EffectBlur, Effect(editor, [](Bitmap32& b) { Convolve3x3(kBlurKernel, kBlurDivisor, 0, b); }));
  a.SetHandler(C::EffectSharp,
               Effect(editor, [](Bitmap32& b) { Convolve3x3(kSharpenKernel, kSharpenDivisor, 0, b); }));
  a.SetHandler(C::EffectFlipHorz, Effect(editor, [](Bitmap32& b) { FlipHorizontal(b); }));
  a.SetHandler(C::EffectFlipVert, Effect(editor, [](Bitmap32& b) { FlipVertical(b); }));
  a.SetHandler(C::EffectRotate180, Effect(editor, [](Bitmap32& b) { Rotate180(b); }));
  a.SetHandler(C::EffectRotate90, [e] { Turn(*e, true); });
  a.SetHandler(C::EffectRotate270, [e] { Turn(*e, false); });
  a.SetHandler(C::EffectMosaic, [e] { ColourDialog(*e, ColorEffectMode::Pixelate); });
  a.SetHandler(C::EffectBrightness, [e] { ColourDialog(*e, ColorEffectMode::BrightnessContrast); });
  a.SetHandler(C::EffectSaturation, [e] { ColourDialog(*e, ColorEffectMode::HueSaturation); });
  a.SetHandler(C::EffectResizeImage, [e] { ResizeImageDialog(*e); });
  a.SetHandler(C::EffectResizeCanvas, [e] { ResizeCanvasDialog(*e); });
  a.SetHandler(C::FileNew, [e] { NewImage(*e); });
  a.SetHandler(C::EffectFrame, [e] { FrameEffect(*e); });
}

}  // namespace snapzel

#include "editor/DocumentWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>

#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "editor/CanvasRuler.h"
#include "editor/EditorBackground.h"
#include "editor/LayeredImageView.h"

namespace snapzel {
namespace {

constexpr int kRulerBreadth = 20;

// A panel in the rulers' colour holding one ruler (or none, in the corner).
QWidget* RulerPanel(const char* name, QWidget* ruler, QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(name);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(241, 243, 248));
  panel->setPalette(pal);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  if (ruler) layout->addWidget(ruler);
  return panel;
}

}  // namespace

DocumentWindow::DocumentWindow(DocumentState state, Bitmap32 image, CloseQuery closeQuery, EditorContext& editor, QWidget* parent)
    : QWidget(parent),
      state_(std::move(state)),
      editor_(editor),
      doc_(std::move(image), *this),
      mouse_(doc_),
      closeQuery_(std::move(closeQuery)) {
  setObjectName("TfrmImage");
  setWindowTitle(QString::fromStdString(state_.caption()));

  view_ = new LayeredImageView(doc_, mouse_, this);
  view_->SetCentred(ReadSettingBool(key::EditorCenterImage));
  view_->SetBackground(ReadEditorBackground());
  hRuler_ = new CanvasRuler(true, this);
  vRuler_ = new CanvasRuler(false, this);
  QWidget* pnlHRuler = RulerPanel("pnlHRuler", hRuler_, this);
  QWidget* pnlVRuler = RulerPanel("pnlVRuler", vRuler_, this);
  QWidget* corner = RulerPanel("pnlRulerCorner", nullptr, this);
  pnlHRuler->setFixedHeight(kRulerBreadth);
  pnlVRuler->setFixedWidth(kRulerBreadth);
  corner->setFixedSize(kRulerBreadth, kRulerBreadth);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(corner, 0, 0);
  layout->addWidget(pnlHRuler, 0, 1);
  layout->addWidget(pnlVRuler, 1, 0);
  layout->addWidget(view_, 1, 1);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(1, 1);
  setFocusProxy(view_);

  view_->SetRulers(hRuler_, vRuler_);
  doc_.SetupCanvasHandles();
}

DocumentWindow::~DocumentWindow() = default;

const Bitmap32* DocumentWindow::selectionBitmap() const {
  const Layer* s = doc_.floatingSelection();
  return s && s->kind == LayerKind::Bitmap ? &s->bitmap : nullptr;
}

double DocumentWindow::viewScale() const { return view_->scale(); }

void DocumentWindow::SetViewScale(double scale) {
  view_->SetScale(scale);
  emit viewScaleChanged();
}

void DocumentWindow::SetModified(bool modified) {
  if (state_.modified() == modified) return;
  state_.SetModified(modified);
  emit documentChanged();
}

void DocumentWindow::MarkSavedAs(const std::string& path) {
  state_.SavedAs(path);
  setWindowTitle(QString::fromStdString(state_.caption()));
  emit documentChanged();
}

void DocumentWindow::MarkSelectionSavedAs(const std::string& path) {
  state_.SelectionSavedAs(path);
  emit documentChanged();
}

void DocumentWindow::SetStatusText(int panel, const std::string& text) {
  emit statusTextChanged(panel, QString::fromStdString(text));
}

void DocumentWindow::ImageReplaced() {
  if (view_) view_->ImageReplaced();
}

void DocumentWindow::AreaChanged(const FloatRect& area) {
  if (view_) view_->AreaChanged(area);
}

void DocumentWindow::LayersChanged() {
  if (view_) view_->LayersChanged();
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (closeQuery_ && !closeQuery_(this)) {
    event->ignore();
    return;
  }
  event->accept();
  emit closed();
}

}  // namespace snapzel

#include "editor/ImageForm.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "editor/ImageScrollView.h"

namespace snapzel {

TfrmImage::TfrmImage(DocumentState state, Bitmap32 image, CloseQuery closeQuery, QWidget* parent)
    : QWidget(parent), state_(std::move(state)), image_(std::move(image)), closeQuery_(std::move(closeQuery)) {
  setObjectName("TfrmImage");
  setWindowTitle(QString::fromStdString(state_.caption()));
  view_ = new ImageScrollView(this);
  view_->setObjectName("imgImage");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  view_->SetImage(&image_);
  setFocusProxy(view_);
  connect(view_, &ImageScrollView::pointerMoved, this, &TfrmImage::pointerMoved);
}

TfrmImage::~TfrmImage() { view_->SetImage(nullptr); }

double TfrmImage::viewScale() const { return view_->scale(); }

void TfrmImage::SetViewScale(double scale) {
  view_->SetScale(scale);
  emit viewScaleChanged();
}

void TfrmImage::SetModified(bool modified) {
  if (state_.modified() == modified) return;
  state_.SetModified(modified);
  emit documentChanged();
}

void TfrmImage::MarkSavedAs(const std::string& path) {
  state_.SavedAs(path);
  setWindowTitle(QString::fromStdString(state_.caption()));
  emit documentChanged();
}

void TfrmImage::MarkSelectionSavedAs(const std::string& path) {
  state_.SelectionSavedAs(path);
  emit documentChanged();
}

void TfrmImage::closeEvent(QCloseEvent* event) {
  if (closeQuery_ && !closeQuery_(this)) {
    event->ignore();
    return;
  }
  event->accept();
  emit closed();
}

}  // namespace snapzel

#pragma once
// The print dialog's live preview: the page on a grey desk, scaled to fit, painted from the
// same page the printer gets.

#include <QWidget>

namespace snapzel {

class PrintPage;

class PrintPreview : public QWidget {
  Q_OBJECT
 public:
  explicit PrintPreview(QWidget* parent = nullptr);
  void SetPage(const PrintPage* page);
  QSize sizeHint() const override { return {360, 460}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const PrintPage* page_ = nullptr;
};

}  // namespace snapzel

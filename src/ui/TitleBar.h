#pragma once
// The title bar of the small tool windows, which have no caption of their own: it shows the
// title, drags its window, and closes it on its close button or a right click.

#include <QPoint>
#include <QWidget>

class QLabel;
class QToolButton;

namespace snapzel::ui {

class TitleBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeight = 23;

  explicit TitleBar(QWidget* parent);

  void SetCaption(const QString& caption);
  QString caption() const;
  void SetCloseButtonVisible(bool visible);

 signals:
  // The close button or the right mouse button: the window should close.
  void closeRequested();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* caption_;
  QToolButton* close_;
  QPoint dragOffset_;
  bool dragging_ = false;
};

}  // namespace snapzel::ui

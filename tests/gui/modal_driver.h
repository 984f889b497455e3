#pragma once
// Answers the modal windows a command opens, one step per window in the order they appear:
// each step gets the window (a message box, the save dialog) and closes it its own way.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

namespace snapzel::testing {

class ModalDriver {
 public:
  using Step = std::function<void(QWidget*)>;

  ModalDriver() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  ModalDriver& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Message boxes seen so far, with their texts.
  const QStringList& boxTexts() const { return boxTexts_; }
  int handled() const { return handled_; }
  bool done() const { return steps_.empty(); }

  // A step that clicks OK on a message box, remembering its text.
  Step Ok() {
    return [this](QWidget* w) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box) return;
      boxTexts_ << box->text();
      box->accept();
    };
  }

 private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w == last_ || steps_.empty()) return;
    last_ = w;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    ++handled_;
    step(w);
  }

  QTimer timer_;
  std::deque<Step> steps_;
  QPointer<QWidget> last_;
  QStringList boxTexts_;
  int handled_ = 0;
};

}  // namespace snapzel::testing

// Modal dialogs in widget tests: the test arranges what to do with the
// next modal dialog before the call that opens it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace qortest {

// Runs `act` on the next modal dialog (or message box) once it shows.
inline void on_modal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      act(w);
      return;
    }
    on_modal(act);
  });
}

}  // namespace qortest

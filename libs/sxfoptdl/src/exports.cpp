// The two exports: read the file, show the dialog, answer.
#include "sxfoptdl/sxfoptdl.h"

#include <QApplication>
#include <QWindow>
#include <memory>
#include <string>

#include "jabuttons/jabuttons.h"
#include "qcore/char_find.h"
#include "sxfoptdl/dialogs.h"

namespace {

// The host's application object, or one made for the time of the call.
class AppForCall {
 public:
  AppForCall() {
    // An application object of the host is used as it is; there can be only one in a process.
    if (QApplication::instance()) return;
    own_ = std::make_unique<QApplication>(argc_, argv_);
    jabuttons::install(*own_);
  }

 private:
  // QApplication keeps references to argc and argv, so these members stand before own_ and are
  // destroyed after it.
  int argc_ = 1;
  char name_[9] = "SXFOPTDL";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> own_;
};

std::string held_path(const char* path) {
  const std::string p = path ? path : "";
  return p.size() <= 255 ? p : qor::copy_chars(p, 255, 1);
}

int32_t show(sxfoptdl::SettingsDialog& dialog, uintptr_t parent_window) {
  std::unique_ptr<QWindow> parent;
  if (parent_window != 0) {
    // Asking for the id creates the native window; before that windowHandle() may be null.
    dialog.winId();
    parent.reset(QWindow::fromWinId(WId(parent_window)));
    if (parent) dialog.windowHandle()->setTransientParent(parent.get());
  }
  dialog.exec();
  // The answer comes from the dialog, not from exec(), whose result is the same for the close box
  // and for "取り消し".
  return dialog.answer();
}

}  // namespace

extern "C" {

int32_t SxfToCadDlgCall(uintptr_t parent_window, const char* path) {
  // Declared first and so destroyed last: widgets must not outlive the application object.
  AppForCall app;
  const std::string file = held_path(path);
  sxfoptdl::ReadSettingsModel model(file, sxfini::read_import_file(file));
  sxfoptdl::ReadSettingsDialog dialog(model);
  return show(dialog, parent_window);
}

int32_t CadToSxfDlgCall(uintptr_t parent_window, const char* path) {
  AppForCall app;
  const std::string file = held_path(path);
  sxfoptdl::WriteSettingsModel model(file, sxfini::read_export_file(file));
  sxfoptdl::WriteSettingsDialog dialog(model);
  return show(dialog, parent_window);
}

}  // extern "C"

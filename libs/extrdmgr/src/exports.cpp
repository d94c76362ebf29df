// The exports of EXTRDMGR: plain C functions over the core, and the two
// dialogs, which make a QApplication for the time of the call when the
// caller has none.
#include "extrdmgr/extrdmgr.h"

#include <QApplication>
#include <QMessageBox>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "extrdmgr/core.h"
#include "extrdmgr/data_dialog.h"
#include "extrdmgr/data_list.h"
#include "jabuttons/jabuttons.h"
#include "qcore/text.h"

namespace {

using namespace extrdmgr;

// The caller's application object, or one made for the time of the call.
// Without one and without a display (no platform set either) no window can
// be shown: `ok` is false, where making one would end the process.
class AppForCall {
 public:
  AppForCall() {
    if (QApplication::instance()) return;
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!platform || !*platform) && (!x || !*x) && (!wayland || !*wayland)) {
      ok_ = false;
      return;
    }
    own_ = std::make_unique<QApplication>(argc_, argv_);
    jabuttons::install(*own_);
  }
  bool ok() const { return ok_; }

 private:
  int argc_ = 1;
  char name_[9] = "EXTRDMGR";
  char* argv_[2] = {name_, nullptr};
  bool ok_ = true;
  std::unique_ptr<QApplication> own_;
};

// A text argument: false for none, or one longer than a path buffer holds
// (cut short, it would name another folder).
bool TextOf(const char* s, std::string& text) {
  if (s == nullptr) return false;
  const size_t n = strnlen(s, kPathBuffer);
  if (n >= kPathBuffer) return false;
  text.assign(s, n);
  return true;
}

void CopyOut(const std::string& text, char* buffer) {
  if (buffer == nullptr) return;
  const size_t n = qor::safe_cut(text, kPathBuffer - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

// The error box of an invalid root: task-modal, no owner.
void ShowErrorBox(const std::string& text, const std::string& caption) {
  AppForCall app;
  if (!app.ok()) {
    std::fprintf(stderr, "%s: %s\n", qor::cp932_to_utf8(caption).c_str(), qor::cp932_to_utf8(text).c_str());
    return;
  }
  QMessageBox box(QMessageBox::Critical, ToQt(caption), ToQt(text), QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// Shows the dialog over the caller's window (an X11 window id) when given.
int Exec(QDialog& dialog, uintptr_t owner) {
  std::unique_ptr<QWindow> parent;
  if (owner != 0) {
    dialog.winId();
    parent.reset(QWindow::fromWinId(WId(owner)));
    if (parent) dialog.windowHandle()->setTransientParent(parent.get());
  }
  return dialog.exec();
}

}  // namespace

extern "C" {

int32_t WqmSetDataInf(const char* folder, const uint8_t* block) {
  try {
    std::string f;
    return TextOf(folder, f) ? SetDataInf(f, block) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t WqmGetDataInf(const char* folder, uint8_t* block) {
  try {
    std::string f;
    return TextOf(folder, f) ? GetDataInf(f, block) : -1;
  } catch (...) {
    return -1;
  }
}

intptr_t WqmFindDataFirst(const char* root, char* name) {
  try {
    std::string r, found;
    const intptr_t h = TextOf(root, r) ? FindDataFirst(r, found) : -1;
    CopyOut(found, name);
    return h;
  } catch (...) {
    CopyOut("", name);
    return -1;
  }
}

int32_t WqmFindDataNext(intptr_t handle, char* name) {
  try {
    std::string found;
    const bool more = FindDataNext(handle, found);
    CopyOut(found, name);
    return more ? 1 : 0;
  } catch (...) {
    CopyOut("", name);
    return 0;
  }
}

int32_t WqmFindCose(intptr_t handle) {
  try {
    return FindClose(handle);
  } catch (...) {
    return 0;
  }
}

int32_t WqmSaveDataFiles(const char* root, const char* source, char* out) {
  try {
    std::string r, s, folder;
    if (!TextOf(root, r) || !TextOf(source, s)) {
      CopyOut("", out);
      return -1;
    }
    const int32_t rc = SaveDataFiles(r, s, folder, ShowErrorBox);
    CopyOut(folder, out);
    return rc;
  } catch (...) {
    CopyOut("", out);
    return -1;
  }
}

int32_t WqmLoadDataFiles(const char* folder, const char* target) {
  try {
    std::string f, t;
    return TextOf(folder, f) && TextOf(target, t) ? LoadDataFiles(f, t) : -1;
  } catch (...) {
    return -1;
  }
}

int32_t WqmGetRootFolder(char* path) {
  try {
    std::string root;
    const int32_t rc = GetRootFolder(root);
    CopyOut(root, path);
    return rc;
  } catch (...) {
    CopyOut("", path);
    return 1;
  }
}

int32_t WqmSetRootFolder(const char* path) {
  try {
    std::string p;
    return TextOf(path, p) && SetRootFolder(p) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t WqmGetFolderDlg(uintptr_t, char* path) {
  try {
    std::string start;
    if (!TextOf(path, start)) return 0;
    AppForCall app;
    if (!app.ok()) return 0;
    return FolderDialog(nullptr, path);
  } catch (...) {
    return 0;
  }
}

int32_t WqmGetDataDlg(uintptr_t owner, char* folder, const char* list_file) {
  std::string start, list;
  if (!TextOf(folder, start) || !TextOf(list_file, list)) return 0;
  AppForCall app;
  if (!app.ok()) return 0;
  try {
    if (start.empty()) GetRootFolder(start);
    DataListModel model(list);
    DataDialog dialog(model);
    dialog.SetFolder(start);
    if (Exec(dialog, owner) != QDialog::Accepted) return 0;
    CopyOut(model.folder(), folder);
    return 1;
  } catch (const std::exception& e) {
    QMessageBox(QMessageBox::Critical, ToQt(DataListModel::Caption()), QString::fromLocal8Bit(e.what())).exec();
    return 0;
  } catch (...) {
    QMessageBox(QMessageBox::Critical, ToQt(DataListModel::Caption()), QStringLiteral("Unknown Exception Error"))
        .exec();
    return 0;
  }
}

}  // extern "C"

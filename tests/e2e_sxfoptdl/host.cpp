// A small host of the settings dialogs: loads SXFOPTDL by name with dlopen
// for each call and unloads it afterwards, as the batch front end does, or
// shows the folder browser. The calls in the order given, one line each:
//   sxfoptdl_host LIBRARY [import|export SETTINGS | browse START]...
//   import, export: "result=N"; browse: "result=N folder=PATH"
// Paths are suite paths in the workspace named by QOR_WORKSPACE.
#include <dlfcn.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "browsefolder/browsefolder.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace {

using DlgCall = int32_t (*)(uintptr_t, const char*);

int call_export(const char* library, const char* name, const std::string& settings) {
  void* lib = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 2;
  }
  auto call = reinterpret_cast<DlgCall>(::dlsym(lib, name));
  if (!call) {
    ::dlclose(lib);
    return 2;
  }
  std::printf("result=%d\n", call(0, settings.c_str()));
  ::dlclose(lib);
  return 0;
}

}  // namespace

int browse(const std::string& start) {
  int argc = 1;
  char name[] = "sxfoptdl_host";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  char folder[260];
  std::strncpy(folder, start.c_str(), sizeof folder - 1);
  folder[sizeof folder - 1] = 0;
  const std::string caption = qor::utf8_to_cp932("抽出フォルダ選択");
  const std::string prompt = qor::utf8_to_cp932("フォルダを選択してください...");
  const int32_t r = BrowseForFolder(nullptr, folder, folder, caption.c_str(), "", prompt.c_str(),
                                    kBifReturnOnlyFsDirs | kBifNewDialogStyle | kBifStatusText);
  std::printf("result=%d folder=%s\n", r, qor::cp932_to_utf8(folder).c_str());
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return 2;
  const char* ws = std::getenv("QOR_WORKSPACE");
  if (!ws || !qor::Workspace::open(ws)) return 2;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string what = argv[i];
    const std::string arg = qor::utf8_to_cp932(argv[i + 1]);
    int rc = 2;
    if (what == "import") rc = call_export(argv[1], "SxfToCadDlgCall", arg);
    if (what == "export") rc = call_export(argv[1], "CadToSxfDlgCall", arg);
    if (what == "browse") rc = browse(arg);
    std::fflush(stdout);
    if (rc != 0) return rc;
  }
  return 0;
}

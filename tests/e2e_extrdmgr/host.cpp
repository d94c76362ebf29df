// A host of EXTRDMGR as its outside callers are: loads the library by its
// file with dlopen and calls its exports by name, one call per pair of
// arguments, one answer line each (texts as UTF-8):
//   extrdmgr_host LIBRARY CALL ARG [CALL ARG]...
//   save ROOT|SOURCE     "save=RC folder=OUT"
//   load FOLDER|TARGET   "load=RC"
//   find ROOT            "find=FIRST,NEXT,...;cose=RC"
//   getinf FOLDER|FILE   "getinf=RC" (the 661 bytes into the host file FILE)
//   setinf FOLDER|FILE   "setinf=RC" (the first 661 bytes of FILE)
//   root -               "root=RC path=PATH"
//   setroot PATH         "setroot=RC"
//   folder PATH          "folder=RC path=PATH"
//   dialog FOLDER|LIST   "dialog=RC folder=FOLDER"
// Paths are suite paths in the workspace named by QOR_WORKSPACE; "|"
// separates the two paths of one call.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "qcore/text.h"

namespace {

void* g_lib = nullptr;

template <class F>
F Entry(const char* name) {
  void* p = ::dlsym(g_lib, name);
  if (p == nullptr) {
    std::fprintf(stderr, "no export %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<F>(p);
}

std::string Out(const char* cp932) { return qor::cp932_to_utf8(cp932); }

int Call(const std::string& what, const std::string& arg) {
  const size_t bar = arg.find('|');
  const std::string a = arg.substr(0, bar);
  const std::string b = bar == std::string::npos ? std::string() : arg.substr(bar + 1);
  char buffer[260] = {};
  if (what == "save") {
    const int32_t rc = Entry<int32_t (*)(const char*, const char*, char*)>("WqmSaveDataFiles")(a.c_str(), b.c_str(), buffer);
    std::printf("save=%d folder=%s\n", rc, Out(buffer).c_str());
  } else if (what == "load") {
    std::printf("load=%d\n", Entry<int32_t (*)(const char*, const char*)>("WqmLoadDataFiles")(a.c_str(), b.c_str()));
  } else if (what == "find") {
    auto first = Entry<intptr_t (*)(const char*, char*)>("WqmFindDataFirst");
    auto next = Entry<int32_t (*)(intptr_t, char*)>("WqmFindDataNext");
    auto cose = Entry<int32_t (*)(intptr_t)>("WqmFindCose");
    const intptr_t h = first(a.c_str(), buffer);
    std::string names = Out(buffer);
    if (h != -1)
      while (next(h, buffer) == 1) names += "," + Out(buffer);
    std::printf("find=%s;cose=%d\n", names.c_str(), cose(h));
  } else if (what == "getinf") {
    uint8_t block[661];
    std::memset(block, 0xEE, sizeof block);
    const int32_t rc = Entry<int32_t (*)(const char*, uint8_t*)>("WqmGetDataInf")(a.c_str(), block);
    std::ofstream(qor::cp932_to_utf8(b), std::ios::binary).write(reinterpret_cast<const char*>(block), sizeof block);
    std::printf("getinf=%d\n", rc);
  } else if (what == "setinf") {
    std::ifstream in(qor::cp932_to_utf8(b), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(661);
    std::printf("setinf=%d\n", Entry<int32_t (*)(const char*, const uint8_t*)>("WqmSetDataInf")(
                                   a.c_str(), reinterpret_cast<const uint8_t*>(bytes.data())));
  } else if (what == "root") {
    const int32_t rc = Entry<int32_t (*)(char*)>("WqmGetRootFolder")(buffer);
    std::printf("root=%d path=%s\n", rc, Out(buffer).c_str());
  } else if (what == "setroot") {
    std::printf("setroot=%d\n", Entry<int32_t (*)(const char*)>("WqmSetRootFolder")(a.c_str()));
  } else if (what == "folder") {
    std::strncpy(buffer, a.c_str(), sizeof buffer - 1);
    const int32_t rc = Entry<int32_t (*)(uintptr_t, char*)>("WqmGetFolderDlg")(0, buffer);
    std::printf("folder=%d path=%s\n", rc, Out(buffer).c_str());
  } else if (what == "dialog") {
    std::strncpy(buffer, a.c_str(), sizeof buffer - 1);
    const int32_t rc = Entry<int32_t (*)(uintptr_t, char*, const char*)>("WqmGetDataDlg")(0, buffer, b.c_str());
    std::printf("dialog=%d folder=%s\n", rc, Out(buffer).c_str());
  } else {
    return 2;
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) return 2;
  // The library stays mapped to the end of the process (RTLD_NODELETE): the
  // system libraries it pulls in (the OpenMP runtime under Qt's hashing
  // library) keep process-long data that their unloading would leave
  // unreachable, which LeakSanitizer reports from an unknown module.
  g_lib = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (g_lib == nullptr) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 2;
  }
  for (int i = 2; i + 1 < argc; i += 2)
    if (Call(argv[i], qor::utf8_to_cp932(argv[i + 1])) != 0) return 2;
  ::dlclose(g_lib);
  return 0;
}

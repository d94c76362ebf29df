// Both builds loaded side by side: each defines only its exports, keeps its
// own module state, and its run frame empties only its own work folder.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <gtest/gtest.h>

#include <filesystem>

#include "qcore/paths.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;
using Fn = void (*)();

// Holds one loaded library and unloads it at the end of its scope; a copy would close the same
// handle twice. RTLD_LOCAL keeps the equally named exports of the two builds from being bound to
// each other, and RTLD_NOW makes an unresolved function fail at load and not at its first call.
struct Lib {
  void* handle = nullptr;
  explicit Lib(const char* name) {
    handle = ::dlopen((std::string(CNVRTR_LIB_DIR) + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~Lib() {
    if (handle) ::dlclose(handle);
  }
  void* sym(const char* s) const { return ::dlsym(handle, s); }
  // The symbol is called without a null check, so a test must first assert that the name exists.
  void call(const char* s) const { reinterpret_cast<Fn>(sym(s))(); }
};

// Builds the name of a per-process work folder from the process id in eight hex digits: id 4660
// with area "C:\TEMP" and tag "CN" gives "C:\TEMP\CN00001234". The libraries run in this same
// process, so they see the same id.
fs::path folder(const char* area, const char* tag) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s\\%s%08X", area, tag, static_cast<unsigned>(::getpid()));
  return qor::host_path(buf).path;
}

TEST(Builds, LoadSideBySideAndCleanOnlyTheirOwnFolders) {
  qortest::TempWorkspace ws;
  // Declared after the workspace, so both libraries are unloaded before it is removed.
  Lib plain("liby4cnvrtr.so"), x("liby4xcnvrt.so");
  ASSERT_NE(plain.handle, nullptr) << ::dlerror();
  ASSERT_NE(x.handle, nullptr) << ::dlerror();
  for (const char* name : {"DRAFTCONVERTINIT", "DRAFTCONVERTFINISH"}) {
    ASSERT_NE(plain.sym(name), nullptr) << name;
    ASSERT_NE(x.sym(name), nullptr) << name;
    EXPECT_NE(plain.sym(name), x.sym(name)) << name;
  }
  // These are the mangled names of two functions in namespace cnvrtr; a build that exported them
  // would fail here.
  for (const char* inner : {"_ZN6cnvrtr16DELWORKDIRECTORYEv", "_ZN6cnvrtr18NUBEXTESSARASYSTEMEv"}) {
    EXPECT_EQ(plain.sym(inner), nullptr) << inner;
    EXPECT_EQ(x.sym(inner), nullptr) << inner;
  }

  fs::path std_dir = folder("C:\\TEMP", "CN"), x_dir = folder("C:\\DCNVTEMP", "XC");
  qortest::write_file(std_dir / "00000000.WF", "standard");
  qortest::write_file(x_dir / "00000000.WF", "x");
  // This file has a work file's name but lies directly in the shared area, so a cleanup that went
  // by name or emptied the whole area would delete it.
  fs::path other = qor::host_path("C:\\TEMP\\00000000.WF").path;
  qortest::write_file(other, "another program's");

  plain.call("DRAFTCONVERTINIT");
  EXPECT_FALSE(fs::exists(std_dir));
  EXPECT_TRUE(fs::exists(x_dir / "00000000.WF"));
  x.call("DRAFTCONVERTFINISH");
  EXPECT_FALSE(fs::exists(x_dir));
  EXPECT_FALSE(fs::exists(x_dir.parent_path()));  // the X build's area goes when empty
  EXPECT_TRUE(fs::exists(other));
  plain.call("DRAFTCONVERTFINISH");
  x.call("DRAFTCONVERTINIT");
  EXPECT_TRUE(fs::exists(other));
}

}  // namespace

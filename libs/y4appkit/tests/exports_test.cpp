// What the library lets out under plain C names beside the console
// library: the main window's size, passed on to the console library's own
// routine; and the accuracy-table routines, which stay the library's own.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "y4appkit/console.h"
#include "y4conlib/console.h"

namespace {

// The library's handle (it is loaded: the test links it).
struct Library {
  void* handle = dlopen("liby4appkit.so", RTLD_LAZY | RTLD_NOLOAD);
  ~Library() {
    if (handle) dlclose(handle);
  }
};

TEST(AppkitExports, MainWindowSizeIsPassedOnToTheConsoleLibrary) {
  Library lib;
  ASSERT_NE(lib.handle, nullptr);
  using Fn = void (*)(int32_t*, int32_t*);
  const auto own = reinterpret_cast<Fn>(dlsym(lib.handle, "GETMAINWINDOWLINECOLM"));
  ASSERT_NE(own, nullptr);
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(own), &info), 0);
  EXPECT_NE(std::string(info.dli_fname).find("liby4appkit.so"), std::string::npos) << info.dli_fname;

  qor::con::reset();
  qor::con::clear_log();
  int32_t lines = -1, columns = -1;
  own(&lines, &columns);
  EXPECT_EQ(lines, 25);
  EXPECT_EQ(columns, 80);
  const auto log = qor::con::call_log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "GETMAINWINDOWLINECOLM -> 25 80"), 1);
  qor::con::reset();
}

TEST(AppkitExports, AccuracyTableRoutinesAreNotExported) {
  Library lib;
  ASSERT_NE(lib.handle, nullptr);
  for (const char* name : {"RDB_SEIDO_GEN", "RDB_SEID_OPEN", "RDB_SEID_CLOSE", "RDB_SEID_GET", "RDB_SEID_PUT"})
    EXPECT_EQ(dlsym(lib.handle, name), nullptr) << name;
  // The addition and area tables' routines are.
  for (const char* name : {"RDB_ADDITION_OPEN", "RDB_MENSEKI_PUT"}) EXPECT_NE(dlsym(lib.handle, name), nullptr) << name;
}

}  // namespace

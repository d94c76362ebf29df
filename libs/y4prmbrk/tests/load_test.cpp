// Both builds loaded side by side: each leaves only its two exports and
// breaks a drawing down as the other does.
#include <dlfcn.h>

#include <filesystem>

#include "fixture.h"

namespace {

using namespace brktest;

using BreakdownFn = void (*)(uint8_t*, int32_t);

// Holds one dlopen handle for the length of a test. RTLD_NOW makes an unresolved symbol fail in
// the constructor, and RTLD_LOCAL keeps the names of one build from satisfying the other.
struct Lib {
  void* handle = nullptr;
  explicit Lib(const char* name) {
    handle = ::dlopen((std::string(Y4PRMBRK_LIB_DIR) + "/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  ~Lib() {
    // A failed load leaves the handle null, and an ASSERT that then ends the test still runs this
    // destructor.
    if (handle) ::dlclose(handle);
  }
  void* sym(const char* s) const { return ::dlsym(handle, s); }
};

TEST_F(Breakdown, BothBuildsLoadSideBySideAndAnswerAlike) {
  Lib plain("liby4prmbrk.so"), x("liby4xprmbk.so");
  ASSERT_NE(plain.handle, nullptr) << ::dlerror();
  ASSERT_NE(x.handle, nullptr) << ::dlerror();
  for (const char* name : {"DB_PRM_BREAKDOWN", "DB_PRM_BREAKDOWN_MASK"}) {
    ASSERT_NE(plain.sym(name), nullptr) << name;
    ASSERT_NE(x.sym(name), nullptr) << name;
    // Different addresses show that two libraries are loaded, not one image under two names.
    EXPECT_NE(plain.sym(name), x.sym(name)) << name;
  }
  // Nothing of the library's inside leaves it.
  for (const char* inner : {"_ZN8y4prmbrk9breakdownEPhii", "_ZN8y4prmbrk12VO_TRANSINITEddddd", "CRS4TEN"}) {
    EXPECT_EQ(plain.sym(inner), nullptr) << inner;
    EXPECT_EQ(x.sym(inner), nullptr) << inner;
  }

  int16_t la = line_attr();
  int32_t l = raw(Stored(52, 1, la).reals({0, 0, 10, 0}));
  int32_t blk = raw(drawfix::block_rec(0, 0, 10, 0, {l}));
  raw(drawfix::insert_rec(1, 0, blk, 5, 5, 0.5, 2, 3));
  // Close before copying, so both runs start from the same finished file.
  b->close();
  std::filesystem::path file = qor::host_path(path).path;
  std::filesystem::path copy = file.parent_path() / "COPY.DRW";
  std::filesystem::copy_file(file, copy);
  auto run_with = [&](const Lib& lib, const std::string& p) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, p.c_str()), 0);
    reinterpret_cast<BreakdownFn>(lib.sym("DB_PRM_BREAKDOWN"))(dbcb, 1);
    EXPECT_EQ(DB_CLOSE(dbcb), 0);
    return drawfix::read_elements(p);
  };
  // A breakdown rewrites the drawing it is given, so each build gets its own copy; a second run on
  // one file would start from the first one's result.
  Elements one = run_with(plain, path), other = run_with(x, "B:\\COPY.DRW");
  EXPECT_EQ(one.count(3), 0u);
  EXPECT_EQ(of_kind(one, 2).size(), 1u);
  EXPECT_EQ(one, other);
}

}  // namespace

namespace {

TEST(BreakdownOnNothing, BlockThatDesignatesNoDrawingChangesNothing) {
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  // The exports return nothing, so the -1 id can only be checked afterwards: DB_RTN must still
  // report non-zero.
  qor::st_i16(dbcb + kDbcalDbIdOffset, -1);
  DB_PRM_BREAKDOWN(dbcb, 1);
  DB_PRM_BREAKDOWN_MASK(dbcb, 2, 15);
  int32_t n = 0;
  EXPECT_NE(DB_RTN(dbcb, &n), 0);
}

}  // namespace

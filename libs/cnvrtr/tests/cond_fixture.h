// A drawing made with the fixture builder and opened through the drawing
// interface, in a temporary workspace whose condition folder (8) is
// "C:\JOKEN\"; helpers to write and read the condition files there.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace cnvtest {

// Makes an empty fixture drawing at `path` and opens it into `dbcb`.
inline void open_fixture_drawing(uint8_t* dbcb, const char* path) {
  {
    drawfix::Builder b(path);
    ASSERT_TRUE(b.ok());
  }
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path), 0);
}

// Makes an empty fixture drawing at `path` whose capacity (the page word
// at byte 512 of its header page) is `pages`, so that it is full after a
// few hundred elements, and opens it into `dbcb`: false when it does not.
inline bool open_small_drawing(uint8_t* dbcb, const char* path, uint16_t pages) {
  {
    drawfix::Builder b(path);
    if (!b.ok()) return false;
  }
  const std::filesystem::path file = qor::host_path(path).path;
  std::string bytes = qortest::read_file(file);
  if (bytes.size() < 514) return false;
  qor::st_u16(reinterpret_cast<uint8_t*>(bytes.data()) + 512, pages);
  qortest::write_file(file, bytes);
  return DB_OPEN_LONG(dbcb, path) == 0;
}

// Whether the engine refuses an element that does not fit (a put or skip
// answering 3) in a drawing of `pages` pages at `path`; an engine that
// drops it without a word answers false.
inline bool engine_refuses_when_full(const char* path, uint16_t pages) {
  uint8_t cb[kDbcalDbcbSize] = {};
  if (!open_small_drawing(cb, path, pages)) return false;
  const uint8_t bytes[100] = {2};
  bool refused = false;
  for (int i = 0; i < 5000 && !refused; ++i) {
    DB_EOF(cb);
    refused = DB_PUT(cb, bytes, sizeof bytes) == 3 || DB_SKP(cb) == 3;
  }
  DB_CLOSE(cb);
  return refused;
}

// The elements of an open drawing, counted by a walk.
inline int count_elements(uint8_t* dbcb) {
  int n = 0;
  for (uint8_t r = DB_HEAD(dbcb); r == 0; r = DB_SKP(dbcb)) ++n;
  return n;
}

class CondDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qor::dirs::set_folder(8, "C:\\JOKEN\\"));
    std::filesystem::create_directories(qor::host_path("C:\\JOKEN\\").path);
    std::filesystem::create_directories(qor::host_path("B:\\").path);
    ASSERT_NO_FATAL_FAILURE(open_fixture_drawing(dbcb, kPath));
  }
  void TearDown() override { DB_CLOSE(dbcb); }

  std::filesystem::path cond_file(const char* name) const { return qor::host_path(std::string("C:\\JOKEN\\") + name).path; }
  void write_cond(const char* name, const void* bytes, size_t n) const {
    qortest::write_file(cond_file(name), std::string(static_cast<const char*>(bytes), n));
  }
  std::string read_cond(const char* name) const { return qortest::read_file(cond_file(name)); }

  void mode_i16(int16_t at, int16_t v) { PUT_MODE_INF(dbcb, at, &v, 2); }
  int16_t mode_i16(int16_t at) {
    int16_t v = 0;
    GET_MODE_INF(dbcb, at, &v, 2);
    return v;
  }
  void layer(int16_t no, const std::string& name) {
    qor::PStr n(name);
    uint8_t block72[72] = {};
    DEF_LAYER(dbcb, no, &n.len, 0, 0, block72);
  }

  static constexpr const char* kPath = "B:\\COND.DRW";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
};

inline std::string pstr_of(const uint8_t* field) { return std::string(qor::pstr_view(field)); }

}  // namespace cnvtest

// Fixtures of the breakdown tests: a drawing made with the drawing-file
// access library, broken down through the exported call on the
// drawing-database interface, and read back as element dumps.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4dbcal/y4dbcal.h"
#include "y4prmbrk/y4prmbrk.h"

namespace brktest {

using Bytes = std::vector<uint8_t>;
using drawfix::Elements;
using drawfix::Stored;

inline int16_t kind_of(const Bytes& b) { return qor::ld_i16(b.data()); }
inline double real_at(const Bytes& b, size_t at) { return qor::ld_f64(b.data() + at); }

// Elements of one kind, in element order.
inline std::vector<Bytes> of_kind(const Elements& e, int16_t kind) {
  std::vector<Bytes> out;
  for (const auto& [n, b] : e)
    if (b.size() >= 2 && kind_of(b) == kind) out.push_back(b);
  return out;
}

// Elements numbered above `last` (those a breakdown appended).
inline Elements after(const Elements& e, int32_t last) {
  Elements out;
  for (const auto& [n, b] : e)
    if (n > last) out[n] = b;
  return out;
}

// A dimension set record naming a dimension group: "寸法線" and a type
// text with "DIM" as its characters 2 to 4, then the members.
inline Stored dim_set(const std::vector<int32_t>& members) {
  Stored s(13, 1, 0);
  s.bytes.resize(4);
  s.bytes[2] = 1;  // layno 1
  uint8_t name[16] = {}, type[40] = {};
  static const char kName[] = "寸法線";
  name[0] = uint8_t(sizeof kName - 1);
  std::memcpy(name + 1, kName, sizeof kName - 1);
  static const char kType[] = "LDIM";
  type[0] = 4;
  std::memcpy(type + 1, kType, 4);
  s.bytes.insert(s.bytes.end(), name, name + 16);
  s.bytes.insert(s.bytes.end(), type, type + 40);
  for (int32_t m : members) s.i32(m);
  return s;
}

class Breakdown : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  std::string path = "B:\\BRK.DRW";
  drawfix::Builder* b = nullptr;

  void SetUp() override { b = new drawfix::Builder(path); ASSERT_TRUE(b->ok()); }
  void TearDown() override { delete b; }

  dfa_dbcb* cb() { return &b->cb(); }
  int16_t line_attr(int16_t pen = 1) { return att_line_ex(cb(), pen, 1, 0, nullptr); }
  int32_t raw(const Stored& s) { return b->raw(s.bytes.data(), s.bytes.size()); }

  // Closes the builder, breaks the drawing down and answers it before and
  // after.
  Elements before;
  Elements run(int32_t mask, int32_t mode = 1) {
    b->close();
    before = drawfix::read_elements(path);
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
    DB_PRM_BREAKDOWN_MASK(dbcb, mode, mask);
    EXPECT_EQ(DB_CLOSE(dbcb), 0);
    return drawfix::read_elements(path);
  }
  int32_t last_before() const { return before.empty() ? 0 : before.rbegin()->first; }

  std::string run_log() {
    std::ifstream f(qor::Workspace::run_dir() / "y4prmbrk.log");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

}  // namespace brktest

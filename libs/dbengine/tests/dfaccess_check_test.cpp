// A drawing made with the drawing-file access library, changed through a
// command session of slot 1 and read back with that library.
#include <gtest/gtest.h>

#include <cstddef>

#include <cstring>
#include <map>

#include "dbengine/dbengine.h"
#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;
using Elements = std::map<int32_t, std::vector<uint8_t>>;

namespace {

void cmd(Block& b, int16_t c) {
  b.code(c);
  DBX_CONTROL_X1(&b.redrawn, &b.copy_back, b.b);
}

std::vector<uint8_t> engine_rest(Block& b) {
  std::vector<uint8_t> out;
  cmd(b, 28);
  size_t left = qor::ld_u16(b.at(290));
  while (left > 0) {
    size_t n = std::min<size_t>(left, 448);
    qor::st_u16(b.at(286), uint16_t(n));
    cmd(b, 17);
    out.insert(out.end(), b.at(288), b.at(288) + n);
    left -= n;
  }
  return out;
}

Elements engine_walk(Block& b) {
  Elements out;
  for (cmd(b, 12); b.rtn1() == 0; cmd(b, 14)) {
    cmd(b, 22);
    int32_t n = qor::ld_i32(b.at(286));
    out[n] = engine_rest(b);
  }
  return out;
}

Elements dfaccess_walk(const char* name) {
  dfa_dbcb cb{};
  Elements out;
  if (db_open_long(&cb, name) != 0) return out;
  for (uint8_t r = db_head(&cb); r == 0; r = db_skp(&cb)) {
    int32_t n = 0;
    db_rtn(&cb, &n);
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    std::vector<uint8_t> buf(size_t(rest > 0 ? rest : 0));
    if (rest > 0) db_get(&cb, buf.data(), rest);
    out[n] = buf;
  }
  db_not_update();
  db_close(&cb);
  return out;
}

}  // namespace

TEST(DfaccessCheck, EngineSessionIsReadBackByTheAccessLibrary) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder fx("B:\\FIX.DRW");
    ASSERT_TRUE(fx.ok());
    fx.line(0, 0, 10, 0);
    fx.circle(5, 5, 2);
    fx.polyline({{0, 0}, {5, 5}, {9, 0}});
    fx.text(1, 1, "\x8C\x9A\x95\xA8", 3.0);
    fx.line(1, 1, 2, 2);
    fx.close();
  }
  Elements before = dfaccess_walk("B:\\FIX.DRW");
  ASSERT_EQ(before.size(), 5u);

  Block b;
  qor::PStr name("B:\\FIX.DRW");
  ZUMEN_OPEN_LONG_X1(name.raw(), b.dbcb());
  cmd(b, 9);
  EXPECT_EQ(engine_walk(b), before);

  // Change element 1 in place, delete element 2, append two elements.
  qor::st_i32(b.at(286), 1);
  cmd(b, 11);
  qor::st_u16(b.at(286), 8);
  cmd(b, 17);
  double x = 123.5;
  qor::st_u16(b.at(286), 8);
  std::memcpy(b.at(288), &x, 8);
  cmd(b, 18);
  qor::st_i32(b.at(286), 2);
  cmd(b, 21);
  for (int i = 0; i < 2; ++i) {
    auto e = element(int16_t(2 + i), 7, size_t(40 + 300 * i), uint8_t(i));
    cmd(b, 13);
    for (size_t done = 0; done < e.size();) {
      size_t n = std::min<size_t>(e.size() - done, 448);
      qor::st_u16(b.at(286), uint16_t(n));
      std::memcpy(b.at(288), e.data() + done, n);
      cmd(b, 18);
      done += n;
    }
  }
  Elements want = engine_walk(b);
  ASSERT_EQ(want.size(), 6u);
  EXPECT_EQ(want.count(2), 0u);
  cmd(b, -107);
  ASSERT_EQ(b.at(286)[0], 1);
  EXPECT_EQ(dfaccess_walk("B:\\FIX.DRW"), want);
  cmd(b, 10);
  ZUMEN_CLOSE_X1(b.dbcb());
  EXPECT_EQ(dfaccess_walk("B:\\FIX.DRW"), want);
}

// TIERRENO under qorhost: layer 5 typed, a line picked, an area over three
// elements, the elements of the last operation, then the end key. With 8
// the elements are on layer 5 and layer 5 is the current layer; the same
// session cancelled keeps the moved elements and the old current layer.
#include <gtest/gtest.h>

#include <string>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

// The script in UTF-8, as the console reads it.
const char8_t* kSession =
    u8"key up\n"
    u8"type 5\n"
    u8"pick 5 0 0.5\n"
    u8"popup \"範囲指定\"\n"
    u8"pick 95 95\n"
    u8"pick 115 115\n"
    u8"key 30\n";

struct Outcome {
  drawfix::Elements elements;
  int16_t current = -1;  // the mode block's current layer (position 512)
};

Outcome session(const std::string& end_key) {
  qortest::HostWorkspace host;
  auto init = host.init();
  EXPECT_EQ(init.code, 0) << init.out;
  EXPECT_TRUE(host.open());
  {
    drawfix::Builder b(kDrawing);
    EXPECT_TRUE(b.ok());
    uint8_t v[2];
    qor::st_i16(v, 1);
    put_mode_inf(&b.cb(), 512, v, 2);
    b.line(0, 0, 10, 0);           // 1: picked
    b.line(100, 100, 110, 100);    // 2 .. 4: in the area
    b.line(100, 105, 110, 105);
    b.circle(105, 110, 2);
    b.line(200, 0, 210, 0);        // 5: left alone
    b.close();
  }
  {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    EXPECT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    uint8_t trans[72] = {};
    for (int16_t layer : {1, 5}) DEF_LAYER(dbcb, layer, qor::PStr("L").raw(), 1, 1, trans);
    DB_CLOSE(dbcb);
  }
  auto script = host.write("session.txt", std::string(reinterpret_cast<const char*>(kSession)) + end_key + "\n");
  auto r = host.host({"run", "TIERRENO", "--drawing", kDrawing, "--timeout", "20000"},
                     {{"QOR_CONSOLE_SCRIPT", script.string()}});
  EXPECT_EQ(r.code, 0) << r.out;
  Outcome out;
  out.elements = drawfix::read_elements(kDrawing);
  dfa_dbcb cb{};
  if (db_open_ex(&cb, kDrawing, 0, 0) == 0) {
    uint8_t b[2] = {};
    get_mode_inf(&cb, 512, b, 2);
    out.current = qor::ld_i16(b);
    db_close(&cb);
  }
  return out;
}

int16_t layer_of(const drawfix::Elements& e, int32_t id) {
  auto it = e.find(id);
  return it == e.end() ? -1 : qor::ld_i16(it->second.data() + 2);
}

TEST(TierrenoE2e, EndKeyEightMovesTheElementsAndSetsTheCurrentLayer) {
  Outcome o = session("key 8");
  for (int32_t id : {1, 2, 3, 4}) EXPECT_EQ(layer_of(o.elements, id), 5) << id;
  EXPECT_EQ(layer_of(o.elements, 5), 1);
  EXPECT_EQ(o.current, 5);
}

TEST(TierrenoE2e, CancelKeepsTheMovedElementsAndTheOldCurrentLayer) {
  Outcome o = session("key 7");
  for (int32_t id : {1, 2, 3, 4}) EXPECT_EQ(layer_of(o.elements, id), 5) << id;
  EXPECT_EQ(layer_of(o.elements, 5), 1);
  EXPECT_EQ(o.current, 1);
}

}  // namespace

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

// Arguments and results share one block, mostly from offset 286 on, so a result has to be read
// before the next command's arguments overwrite it.
void cmd(Block& b, int16_t c) {
  b.code(c);
  DBX_CONTROL_X1(&b.redrawn, &b.copy_back, b.b);
}

// Command 28 gives the length still to read at 290, then command 17 fetches it in pieces of at
// most 448 bytes. The count is stored again at 286 for each piece. An element of 1000 bytes would
// come as 448, 448 and 104.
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

// Command 12 goes to the first element and 14 to the next, until rtn1 is no longer 0. The number
// from command 22 is copied out before engine_rest runs, because that call reuses offset 286 for
// its byte counts.
Elements engine_walk(Block& b) {
  Elements out;
  for (cmd(b, 12); b.rtn1() == 0; cmd(b, 14)) {
    cmd(b, 22);
    int32_t n = qor::ld_i32(b.at(286));
    out[n] = engine_rest(b);
  }
  return out;
}

// A failed open gives an empty map, so a caller must expect a non-empty one for a comparison to
// mean anything. db_not_update comes before the close because this walk is there to read, once
// even while an engine session still has the drawing open.
Elements dfaccess_walk(const char* name) {
  dfa_dbcb cb{};
  if (db_open_long(&cb, name) != 0) return {};
  Elements out = drawfix::walk(cb);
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
  // Also rules out the empty map of a failed open, which would make the next comparison worthless.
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
  // Reading eight bytes first moves the position inside element 1, so the write below replaces the
  // bytes after them and not the start of the element.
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
    // Command 13 has opened a new element; its bytes follow in pieces of at most 448, and `done`
    // advances by the size of each piece sent.
    for (size_t done = 0; done < e.size();) {
      size_t n = std::min<size_t>(e.size() - done, 448);
      qor::st_u16(b.at(286), uint16_t(n));
      std::memcpy(b.at(288), e.data() + done, n);
      cmd(b, 18);
      done += n;
    }
  }
  // The engine's own view after the edits becomes the reference: 5 elements, less 1 deleted, plus
  // 2 appended, makes 6.
  Elements want = engine_walk(b);
  ASSERT_EQ(want.size(), 6u);
  EXPECT_EQ(want.count(2), 0u);
  cmd(b, -107);
  // Byte 286 is the result of the save. Without a 1 here the library would be compared with a file
  // that lacks the edits.
  ASSERT_EQ(b.at(286)[0], 1);
  // Compared once while the session is still open and again after the close, so that neither the
  // save nor the close may alter an element.
  EXPECT_EQ(dfaccess_walk("B:\\FIX.DRW"), want);
  cmd(b, 10);
  ZUMEN_CLOSE_X1(b.dbcb());
  EXPECT_EQ(dfaccess_walk("B:\\FIX.DRW"), want);
}

namespace {
// Same block layout as cmd, but through the X3 entry. A block opened with ZUMEN_OPEN_LONG_X3 is
// driven with this one.
void cmd3(Block& b, int16_t c) {
  b.code(c);
  DBX_CONTROL_X3(&b.redrawn, &b.copy_back, b.b);
}
}  // namespace

// Tables written by the engine are read by the access library, and the
// other way round.
TEST(DfaccessCheck, TablesAreSharedWithTheAccessLibrary) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder fx("B:\\TAB.DRW");
    ASSERT_TRUE(fx.ok());
    fx.line(0, 0, 10, 0);
    fx.close();
  }
  const double t[9] = {1, 2, 0.5, 2.0, 0.25, 1.5, 3.0, -4, 5};
  Block b;
  qor::PStr name("B:\\TAB.DRW");
  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  // The numbers are deliberately out of order for the next-layer query further down. The fields
  // lie end to end: a length byte and 16 characters from 288 reach 305, two 16-bit values reach
  // 309, and the 72 bytes of `t` reach 381.
  for (int16_t n : {5, 2, 9}) {
    qor::st_i16(b.at(286), n);
    qor::pstr_set(b.at(288), n == 5 ? "FIVE" : "OTHER", 16);
    qor::st_i16(b.at(305), int16_t(n * 10));
    qor::st_i16(b.at(307), int16_t(n * 11));
    std::memcpy(b.at(309), t, 72);
    cmd3(b, 62);
  }
  qor::st_i16(b.at(286), 9);
  // Removes layer 9 again; the library must later report a non-zero status for it.
  cmd3(b, 63);
  qor::st_i16(b.at(286), 3);
  qor::pstr_set(b.at(288), "VIEW3", 16);
  // A view field has no pair of 16-bit values after its name, so the nine reals start at 305 and
  // not at 309.
  std::memcpy(b.at(305), t, 72);
  cmd3(b, 52);
  cmd3(b, -107);
  ZUMEN_CLOSE_X3(b.dbcb());

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\TAB.DRW"), 0);
  uint8_t lname[17] = {};
  // The status starts at -1, so a 0 afterwards must have been written by the call.
  int16_t v1 = 0, v2 = 0, st = -1;
  double blk[9] = {};
  rep_layer(&cb, 5, lname, &v1, &v2, blk, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(qor::pstr_view(lname), "FIVE");
  EXPECT_EQ(v1, 50);
  EXPECT_EQ(v2, 55);
  EXPECT_EQ(blk[7], -4);
  int16_t next = 0;
  // Layers are stepped through by number, not by order of definition: after 2 comes 5, although 5
  // was defined first.
  nxt_layer(&cb, 2, &next, &st);
  EXPECT_EQ(next, 5);
  rep_layer(&cb, 9, lname, &v1, &v2, blk, &st);
  EXPECT_NE(st, 0);
  int16_t mx = 0;
  max_vfno(&cb, &mx);
  EXPECT_EQ(mx, 3);
  dfa_vfield_rec vr{};
  rep_vfield(&cb, 3, &vr);
  EXPECT_EQ(vr.number, 3);
  EXPECT_EQ(qor::pstr_view(vr.name), "VIEW3");
  char full[258] = {};
  int16_t colour = 0;
  uint8_t flag = 0;
  rep_layer_ex(&cb, 5, full, &colour, &v1, &v2, blk, &flag, &st);
  EXPECT_EQ(std::string(full), "FIVE");
  // The library adds its own.
  const uint8_t lib_name[17] = {3, 'L', 'I', 'B'};
  def_layer(&cb, 7, lib_name, 1, 2, t);
  db_put_exlayer(&cb, 1003, "EXTEXT", 1, 2, t, "", 3, 4, 1);
  db_close(&cb);

  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  qor::st_i16(b.at(286), 7);
  cmd3(b, 64);
  // The status follows the layer record: 309 plus 72 bytes is 381.
  EXPECT_EQ(qor::ld_i16(b.at(381)), 0);
  EXPECT_EQ(qor::pstr_view(b.at(288)), "LIB");
  qor::st_i16(b.at(286), 5);
  cmd3(b, 60);
  // Layer 7, added by the library, now follows 5 in the engine's order too.
  EXPECT_EQ(qor::ld_i16(b.at(305)), 7);
  // Extended layers take a 32-bit number, which pushes the name from 288 to 290.
  qor::st_i32(b.at(286), 1003);
  cmd3(b, 1505);
  EXPECT_EQ(qor::ld_i32(b.at(627)), 0);
  EXPECT_EQ(qor::pstr_view(b.at(290)), "EXTEXT");
  EXPECT_EQ(qor::ld_i16(b.at(622)), 3);
  ZUMEN_CLOSE_X3(b.dbcb());
}

// The numbers the engine assigns to its line, symbol and arrow attributes are kept in variables
// and passed to the library, and the library's line number goes back the same way. The test
// therefore does not depend on which numbers are handed out.
TEST(DfaccessCheck, AttributesAndGroupNamesAreShared) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder fx("B:\\ATT.DRW");
    ASSERT_TRUE(fx.ok());
    fx.line(0, 0, 1, 0);
    fx.close();
  }
  Block b;
  qor::PStr name("B:\\ATT.DRW");
  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  // A named dash line, a symbol with detail, a two-ended arrow.
  qor::st_i16(b.at(286), 4);
  qor::st_i16(b.at(288), 6);
  qor::st_i16(b.at(290), 4);
  const float segs[4] = {3.0f, 1.0f, 0.5f, 1.0f};
  // There is room for ten 32-bit reals, 40 bytes from 292 to 332 where the name starts; the six
  // not used here are cleared.
  std::memset(b.at(292), 0, 40);
  std::memcpy(b.at(292), segs, 16);
  qor::pstr_set(b.at(332), "DASHDOT", 255);
  cmd3(b, 1450);
  // The name takes a length byte and up to 255 characters from 332, so the assigned number comes
  // back at 588.
  int16_t line = qor::ld_i16(b.at(588));
  qor::st_i16(b.at(286), 2);
  qor::st_i16(b.at(288), 27);
  qor::st_f64(b.at(290), 3.5);
  qor::st_f64(b.at(298), 0.8);
  qor::st_f64(b.at(306), 0.2);
  b.at(314)[0] = 4;
  // The single byte at 314 leaves this real on an odd offset, which is why the fields are stored
  // with helpers and not through a double pointer. Its 8 bytes end at 323, where the number is
  // returned.
  qor::st_f64(b.at(315), 0.1);
  cmd3(b, 1452);
  int16_t symb = qor::ld_i16(b.at(323));
  qor::st_i16(b.at(288), 3);
  qor::st_i16(b.at(290), 2);
  qor::st_f64(b.at(292), 2.0);
  qor::st_i16(b.at(300), 5);
  qor::st_i16(b.at(302), 1);
  qor::st_f64(b.at(304), 4.0);
  cmd3(b, 1511);
  // Here the number comes back at 286, in front of the arguments, so it is saved before the group
  // number is stored in the same place.
  int16_t arrow = qor::ld_i16(b.at(286));
  qor::st_i16(b.at(286), 3);
  qor::pstr_set(b.at(288), "GROUP NAME OF THREE", 255);
  qor::st_i16(b.at(544), 8);  // the library reads one digit
  cmd3(b, 1487);
  cmd3(b, -107);
  ZUMEN_CLOSE_X3(b.dbcb());

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\ATT.DRW"), 0);
  int16_t pen = 0, kind = 0, font = 0;
  uint8_t nseg = 0, base = 0;
  float got[10] = {};
  char lname[258] = {};
  get_att_line_detail(&cb, line, &pen, &kind, &nseg, got, lname);
  EXPECT_EQ(pen, 4);
  EXPECT_EQ(kind, 6);
  EXPECT_EQ(nseg, 4);
  EXPECT_FLOAT_EQ(got[2], 0.5f);
  EXPECT_EQ(std::string(lname), "DASHDOT");
  double size = 0, ratio = 0, slant = 0, spacing = 0;
  get_att_symb_detail(&cb, symb, &pen, &font, &size, &ratio, &slant, &base, &spacing);
  EXPECT_EQ(font, 27);
  EXPECT_DOUBLE_EQ(size, 3.5);
  EXPECT_NEAR(ratio, 0.8, 1e-9);
  EXPECT_NEAR(slant, 0.2, 1e-9);
  EXPECT_EQ(base, 4);
  int16_t sk, sp, ek, ep;
  double ss, es;
  get_att_arrow_ex(&cb, arrow, &sk, &sp, &ss, &ek, &ep, &es);
  EXPECT_EQ(sk, 3);
  EXPECT_EQ(sp, 2);
  EXPECT_EQ(ek, 5);
  EXPECT_DOUBLE_EQ(es, 4.0);
  char gname[258] = {};
  int16_t gno = 0;
  EXPECT_EQ(get_gname_detail(&cb, 3, gname, &gno), 1);
  EXPECT_EQ(std::string(gname), "GROUP NAME OF THREE");
  EXPECT_EQ(gno, 8);
  // The library's own attribute and group name, read by the engine.
  const float s2[10] = {2.0f, 1.0f};
  int16_t lib_line = att_line_ex(&cb, 9, 2, 2, s2);
  set_gname_detail(&cb, 5, "LIBRARY GROUP", 7);
  db_close(&cb);

  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  qor::st_i16(b.at(286), lib_line);
  cmd3(b, 1405);
  EXPECT_EQ(qor::ld_i16(b.at(288)), 9);
  EXPECT_EQ(qor::ld_i16(b.at(290)), 2);
  EXPECT_EQ(b.at(292)[0], 2);
  qor::st_i16(b.at(286), 5);
  cmd3(b, 1488);
  EXPECT_EQ(qor::pstr_view(b.at(288)), "LIBRARY GROUP");
  EXPECT_EQ(qor::ld_i16(b.at(544)), 7);
  ZUMEN_CLOSE_X3(b.dbcb());
}

// Colour, pen and line-width tables written by the engine are read by the
// access library, and the other way round.
TEST(DfaccessCheck, DefinitionTablesAreShared) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder fx("B:\\DEF.DRW");
    ASSERT_TRUE(fx.ok());
    fx.line(0, 0, 1, 0);
    fx.close();
  }
  Block b;
  qor::PStr name("B:\\DEF.DRW");
  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  qor::st_i16(b.at(286), 12);
  b.at(288)[0] = 10, b.at(288)[1] = 20, b.at(288)[2] = 30, b.at(288)[3] = 0;
  cmd3(b, 1433);
  qor::st_i16(b.at(286), 1);
  qor::st_f32(b.at(288), 0.5f);
  b.at(292)[0] = 1;
  cmd3(b, 1438);
  // No number is passed when a width is added, so the value itself starts at 286. The engine picks
  // the number and returns it at 291, after the 4-byte real and the byte at 290.
  qor::st_f32(b.at(286), 0.75f);
  b.at(290)[0] = 1;
  cmd3(b, 1479);
  int16_t added = qor::ld_i16(b.at(291));
  // The new width must not have landed on number 1, whose 0.5 is checked separately below.
  ASSERT_GT(added, 1);
  qor::st_i16(b.at(286), 4);
  qor::st_i16(b.at(288), 12);
  cmd3(b, 1431);
  qor::st_i16(b.at(286), 4);
  cmd3(b, 1430);
  // The test gave pen 4 a colour but no width, so the engine's own answer is kept as the expected
  // value for the library.
  int16_t e_colour = qor::ld_i16(b.at(288)), e_width = qor::ld_i16(b.at(290));
  cmd3(b, -107);
  ASSERT_EQ(b.at(286)[0], 1);
  ZUMEN_CLOSE_X3(b.dbcb());

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\DEF.DRW"), 0);
  uint8_t rgb[4] = {};
  EXPECT_EQ(db_get_colorinfo(&cb, 12, rgb), 1);
  EXPECT_EQ(rgb[0], 10);
  EXPECT_EQ(rgb[1], 20);
  EXPECT_EQ(rgb[2], 30);
  float w = 0;
  EXPECT_EQ(db_get_lwidthinfo(&cb, 1, &w), 1);
  EXPECT_FLOAT_EQ(w, 0.5f);
  EXPECT_EQ(db_get_lwidthinfo(&cb, added, &w), 1);
  EXPECT_FLOAT_EQ(w, 0.75f);
  EXPECT_EQ(db_rep_lwidthmax(&cb), added);
  int16_t wn = 0, cn = 0;
  EXPECT_EQ(db_get_peninfo(&cb, 4, &wn, &cn), 1);
  EXPECT_EQ(cn, e_colour);
  EXPECT_EQ(wn, e_width);
  // The library's own, read by the engine.
  db_put_colorinfo(&cb, 13, 0x00302010u);
  int16_t lib_width = db_add_lwidthinfo(&cb, 1.25f, 1);
  // A higher number shows that the library appended its width and did not reuse the engine's,
  // which is read again at the end.
  ASSERT_GT(lib_width, added);
  db_close(&cb);

  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  qor::st_i16(b.at(286), 13);
  cmd3(b, 1432);
  EXPECT_EQ(b.at(292)[0], 1);
  EXPECT_EQ(b.at(288)[0], 0x10);
  EXPECT_EQ(b.at(289)[0], 0x20);
  EXPECT_EQ(b.at(290)[0], 0x30);
  qor::st_i16(b.at(286), lib_width);
  cmd3(b, 1437);
  EXPECT_EQ(b.at(293)[0], 1);
  EXPECT_FLOAT_EQ(qor::ld_f32(b.at(288)), 1.25f);
  qor::st_i16(b.at(286), added);
  cmd3(b, 1437);
  EXPECT_FLOAT_EQ(qor::ld_f32(b.at(288)), 0.75f);
  ZUMEN_CLOSE_X3(b.dbcb());
}

// Page 0 across the two sides: the drawing information each side sets is
// read by the other, and the bytes that only one side owns survive the
// other's saves.
TEST(DfaccessCheck, HeaderPageIsShared) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder fx("B:\\HDR.DRW");
    ASSERT_TRUE(fx.ok());
    fx.line(0, 0, 1, 0);
    fx.close();
  }
  auto path = ws.drive('B') / "HDR.DRW";
  // Bytes neither library interprets, and the engine's layer-display record.
  auto img = read_file(path);
  // Neighbouring bytes differ in this pattern, so shifted bytes would show up as well as cleared
  // ones.
  for (size_t i = 391; i < 512; ++i) img[i] = uint8_t(i * 7);
  std::memcpy(img.data() + 1022, "POPO2", 5);  // marker, both flags, both sets
  img[1027] = 2;
  img[1028] = 0;
  for (size_t i = 1029; i < 1279; ++i) img[i] = uint8_t(i * 3 + 1);
  // Written before either side opens the drawing, so both load these bytes and have to carry them
  // through their saves.
  write_file(path, img);
  // Cuts out 391 to 511 and 1022 to 1278, 121 + 257 = 378 bytes. The file must be at least 1279
  // bytes long.
  auto keep = [](const std::vector<uint8_t>& v) {
    std::vector<uint8_t> k(v.begin() + 391, v.begin() + 512);
    k.insert(k.end(), v.begin() + 1022, v.begin() + 1279);
    return k;
  };
  const auto kept = keep(img);

  Block b;
  qor::PStr name("B:\\HDR.DRW");
  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  qor::pstr_set(b.at(286), "ENGSYS", 16);
  qor::st_i16(b.at(303), 42);
  cmd3(b, 83);
  const double frame[4] = {1.5, 2.5, 300.25, 200.75};
  std::memcpy(b.at(286), frame, 32);
  cmd3(b, 87);
  qor::pstr_set(b.at(286), "\x8C\x9A\x95\xA8 MESSAGE", 60);
  cmd3(b, 91);
  qor::PStr org("C:\\SRC\\ORIGINAL.SFC");
  DB_ORGFNM_DEF_X3(org.raw(), b.dbcb());
  cmd3(b, -107);
  ASSERT_EQ(b.at(286)[0], 1);
  ZUMEN_CLOSE_X3(b.dbcb());
  // First of three checks, one after each save: engine, library, then engine again.
  EXPECT_EQ(keep(read_file(path)), kept);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, "B:\\HDR.DRW"), 0);
  uint8_t text[81] = {};
  int16_t no = 0;
  get_sysnam(&cb, text, &no);
  EXPECT_EQ(qor::pstr_view(text), "ENGSYS");
  EXPECT_EQ(no, 42);
  double f[4] = {};
  get_pframe(&cb, &f[0], &f[1], &f[2], &f[3]);
  EXPECT_EQ(f[2], 300.25);
  EXPECT_EQ(f[3], 200.75);
  get_pmsg(&cb, text);
  EXPECT_EQ(qor::pstr_view(text), "\x8C\x9A\x95\xA8 MESSAGE");
  uint8_t orgname[81] = {};
  db_orgfnm_rep(&cb, orgname);
  EXPECT_EQ(qor::pstr_view(orgname), "C:\\SRC\\ORIGINAL.SFC");
  const uint8_t lib_sys[17] = {6, 'L', 'I', 'B', 'S', 'Y', 'S'};
  set_sysnam(&cb, lib_sys, 7);
  set_psize(&cb, 0, 0, 841, 594);
  const uint8_t flags[4] = {1, 2, 3, 4};
  db_backimg_put(&cb, "C:\\IMG\\BACK.BMP", 640, 480, flags);
  // Closed without db_not_update, since the changes made here have to reach the file.
  db_close(&cb);
  EXPECT_EQ(keep(read_file(path)), kept);

  ZUMEN_OPEN_LONG_X3(name.raw(), b.dbcb());
  cmd3(b, 9);
  cmd3(b, 84);
  EXPECT_EQ(qor::pstr_view(b.at(286)), "LIBSYS");
  EXPECT_EQ(qor::ld_i16(b.at(303)), 7);
  double ps[4] = {};
  // The results are passed from last to first, so ps[2] and ps[3] receive the 841 and 594 given to
  // set_psize in forward order.
  GET_PSIZE_X3(&ps[3], &ps[2], &ps[1], &ps[0], b.dbcb());
  EXPECT_EQ(ps[2], 841);
  EXPECT_EQ(ps[3], 594);
  cmd3(b, 92);
  EXPECT_EQ(qor::pstr_view(b.at(286)), "\x8C\x9A\x95\xA8 MESSAGE");
  // Saves once more without setting anything, to show that the background image stored by the
  // library outlives an engine save.
  cmd3(b, -107);
  ZUMEN_CLOSE_X3(b.dbcb());
  auto after = read_file(path);
  EXPECT_EQ(keep(after), kept);
  ASSERT_EQ(db_open_long(&cb, "B:\\HDR.DRW"), 0);
  char img_name[258] = {};
  int32_t v1 = 0, v2 = 0;
  uint8_t fl[4] = {};
  EXPECT_EQ(db_backimg_get(&cb, img_name, &v1, &v2, fl), 1);
  EXPECT_EQ(std::string(img_name), "C:\\IMG\\BACK.BMP");
  EXPECT_EQ(v1, 640);
  EXPECT_EQ(fl[3], 4);
  db_not_update();
  db_close(&cb);
}

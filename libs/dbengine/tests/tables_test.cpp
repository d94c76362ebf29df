// The engine's tables through one Engine instance: attributes, layers,
// view fields, extended data and element items, undo and redo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "dbengine/dbengine.h"
#include "engine.h"
#include "fixture.h"
#include "open_drawing.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng;
using namespace dbeng::testing;

namespace {

// Where two dumps part, for the failure message.
std::string differ(const std::string& a, const std::string& b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t from = i > 20 ? i - 20 : 0;
  auto show = [&](const std::string& s) {
    std::string o;
    for (size_t k = from; k < s.size() && k < from + 60; ++k) {
      unsigned char c = static_cast<unsigned char>(s[k]);
      o += (c >= 32 && c < 127) ? std::string(1, char(c)) : "\\" + std::to_string(c);
    }
    return o;
  };
  if (a == b) return "equal";
  return "at " + std::to_string(i) + ": [" + show(a) + "] vs [" + show(b) + "]";
}
#define EXPECT_SAME(a, b)        \
  do {                           \
    std::string x_ = (a), y_ = (b); \
    EXPECT_TRUE(x_ == y_) << differ(x_, y_); \
  } while (0)

struct Tables : ::testing::Test, OpenDrawing {
  void write(const std::vector<uint8_t>& bytes) {
    for (size_t at = 0; at < bytes.size(); at += 400) {
      size_t n = std::min<size_t>(400, bytes.size() - at);
      qor::st_u16(blk.at(286), uint16_t(n));
      std::memcpy(blk.at(288), bytes.data() + at, n);
      cmd(18);
    }
  }
  void append(const std::vector<uint8_t>& e) {
    cmd(13);
    write(e);
    cmd(12);
  }
  void rewrite(int32_t ext, const std::vector<uint8_t>& e) {
    s32(286, ext);
    cmd(11);
    write(e);
    cmd(15);
  }
  void del(int32_t ext) {
    s32(286, ext);
    cmd(21);
  }
  void layer(int16_t n, const char* name, const double t[9] = nullptr) {
    static const double ident[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
    s16(286, n);
    qor::pstr_set(blk.at(288), name, 16);
    s16(305, 7);
    s16(307, 8);
    std::memcpy(blk.at(309), t ? t : ident, 72);
    cmd(62);
  }
  int layer_status(int16_t n) {
    s16(286, n);
    cmd(64);
    return i16(381);
  }
  void view(int16_t n, const char* name, const double t[9] = nullptr) {
    static const double ident[9] = {0, 0, 1, 1, 0, 0, 0, 0, 0};
    s16(286, n);
    qor::pstr_set(blk.at(288), name, 16);
    std::memcpy(blk.at(305), t ? t : ident, 72);
    cmd(52);
  }
  int32_t item_put(int32_t ext, int32_t tag, const std::string& data) {
    s32(286, ext);
    s32(290, tag);
    std::memcpy(blk.at(294), data.data(), data.size());
    qor::st_u16(blk.at(594), uint16_t(data.size()));
    cmd(1502);
    return qor::ld_u16(blk.at(594));
  }
  std::string item_get(int32_t ext, int32_t tag, uint16_t size = 300) {
    s32(286, ext);
    s32(290, tag);
    qor::st_u16(blk.at(594), size);
    cmd(1501);
    return std::string(reinterpret_cast<const char*>(blk.at(294)), qor::ld_u16(blk.at(594)));
  }

  // Everything a caller can see of the drawing: live elements with their
  // bytes, layers, view fields and element items.
  std::string dump() {
    std::string d;
    uint8_t cb[284] = {};
    eng.db_open0(cb, false);
    int32_t n = Engine::id_conv(eng.max_id(), 2);
    for (int32_t ext = 1; ext <= n; ++ext) {
      uint16_t len;
      uint8_t del;
      bool ch;
      int16_t k, l, v;
      eng.prm_info_get(ext, len, del, ch, k, l, v);
      if (del & 1) continue;
      std::vector<uint8_t> b(len);
      eng.prm_seek(cb, ext);
      eng.prm_read(cb, b.data(), len);
      d += "E" + std::to_string(ext) + ":" + std::string(b.begin(), b.end()) + "|";
      for (int32_t tag = -8; tag <= -1; ++tag) {
        uint8_t ib[300];
        int32_t il = eng.pex_get(ext, tag, ib, 300);
        if (il > 0) d += "I" + std::to_string(tag) + ":" + std::string(ib, ib + il) + "|";
      }
    }
    for (int16_t ln = 1; ln <= 20; ++ln) {
      std::memset(blk.at(286), 0, 100);
      s16(286, ln);
      cmd(64);
      if (i16(381) == 0) d += "L" + std::to_string(ln) + ":" + std::string(blk.at(288), blk.at(381)) + "|";
    }
    for (int16_t vn = 1; vn <= eng.vf_max(); ++vn) {
      std::memset(blk.at(286), 0, 100);
      s16(286, vn);
      cmd(56);
      d += "V" + std::to_string(vn) + ":" + std::string(blk.at(288), blk.at(288 + 91)) + "|";
    }
    return d;
  }
};

// ------------------------------------------------------------ attributes

TEST_F(Tables, PointAttributesAreFoundAgain) {
  open_new();
  s16(286, 5);
  cmd(31);
  int16_t a = i16(288);
  s16(286, 6);
  cmd(31);
  int16_t b = i16(288);
  EXPECT_NE(a, b);
  // Other kinds in between, then the last point pen again: no new record.
  s16(286, 5);
  s16(288, 2);
  cmd(35);
  int32_t high = eng.atr_max_id();
  s16(286, 6);
  cmd(31);
  EXPECT_EQ(i16(288), b);
  EXPECT_EQ(eng.atr_max_id(), high);
  s16(286, 5);
  cmd(31);
  EXPECT_EQ(i16(288), a);
  EXPECT_EQ(eng.atr_max_id(), high);
  s16(288, a);
  cmd(32);
  EXPECT_EQ(i16(286), 5);
  // An unknown id reads pen 1.
  s16(288, 999);
  cmd(32);
  EXPECT_EQ(i16(286), 1);
}

TEST_F(Tables, AttributeIdsSkipTheLinkSlot) {
  open_new();
  int16_t last = 0;
  for (int pen = 1; pen <= 256; ++pen) {
    s16(286, int16_t(pen));
    cmd(31);
    last = i16(288);
  }
  EXPECT_EQ(last, 257);
  s16(288, 257);
  cmd(32);
  EXPECT_EQ(i16(286), 256);
  // Found again after a save and reopen (the directory runs over its link).
  cmd(-107);
  reopen();
  s16(286, 256);
  cmd(31);
  EXPECT_EQ(i16(288), 257);
  s16(286, 255);
  cmd(31);
  EXPECT_EQ(i16(288), 255);
}

TEST_F(Tables, LineKindsAreNormalised) {
  open_new();
  struct Case {
    int16_t type;
    int n;
    float segs[11];
    int16_t want_type;
    int want_n;
    float want[4];
  } cases[] = {
      {3, 5, {9, 9, 9, 9, 9}, 3, 4, {7.0f, 1.5f, 2.0f, 1.5f}},
      {6, 3, {1, 2, 3}, 6, 2, {1, 2}},
      {6, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0, 0, {}},
      {2, 2, {0.001f, 3}, 2, 2, {0.01f, 3}},
      {9, 2, {1, 1}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    s16(286, 3);
    s16(288, c.type);
    s16(290, int16_t(c.n));
    for (int i = 0; i < 10; ++i) qor::st_f32(blk.at(292 + 4 * i), c.segs[i]);
    cmd(1404);
    int16_t id = i16(332);
    s16(286, id);
    cmd(1405);
    EXPECT_EQ(i16(290), c.want_type) << c.type << "/" << c.n;
    ASSERT_EQ(blk.at(292)[0], c.want_n) << c.type << "/" << c.n;
    for (int i = 0; i < c.want_n && i < 4; ++i)
      EXPECT_NEAR(qor::ld_f32(blk.at(293 + 4 * i)), c.want[i], 1e-6) << c.type << " seg " << i;
  }
  // The three-dash form and its read-back.
  s16(286, 4);
  s16(288, 3);
  sf(290, 5.0);
  sf(298, 1.0);
  sf(306, 0.5);
  cmd(33);
  s16(314, i16(314));
  cmd(34);
  EXPECT_EQ(i16(286), 4);
  EXPECT_EQ(i16(288), 3);
  EXPECT_DOUBLE_EQ(f64(290), 5.0);
  EXPECT_DOUBLE_EQ(f64(306), 0.5);
}

TEST_F(Tables, SymbolsArrowsAndRawRecords) {
  open_new();
  // A font outside the basic set shows font 10 in the basic part.
  s16(286, 2);
  s16(288, 27);
  sf(290, 3.5);
  cmd(37);
  int16_t id = i16(298);
  s16(286, id);
  cmd(1516);
  EXPECT_EQ(blk.at(288)[0], 4);
  EXPECT_EQ(qor::ld_i16(blk.at(289 + 2)), 10);
  EXPECT_EQ(qor::ld_i16(blk.at(289 + 18)), 27);
  // Arrow at both ends with position 1: the short layout.
  s16(286, 3);
  s16(288, 3);
  sf(290, 2.5);
  cmd(41);
  int16_t a1 = i16(298);
  EXPECT_EQ(eng.atr_stored_len(a1), 28);
  // Position -3: the two-ended layout, read back as position 2 at both ends.
  s16(286, 3);
  s16(288, -3);
  sf(290, 2.5);
  cmd(41);
  int16_t a2 = i16(298);
  EXPECT_NE(a1, a2);
  EXPECT_EQ(eng.atr_stored_len(a2), 40);
  s16(286, a2);
  cmd(1512);
  EXPECT_EQ(i16(288), 3);
  EXPECT_EQ(i16(290), 2);
  EXPECT_EQ(i16(300), 3);
  EXPECT_EQ(i16(302), 2);
  s16(298, a1);
  cmd(42);
  EXPECT_EQ(i16(286), 3);
  EXPECT_EQ(i16(288), 3);
  // A named line: the name goes to the name table and comes back.
  s16(286, 1);
  s16(288, 1);
  s16(290, 0);
  qor::pstr_set(blk.at(332), "\x8E\xC0\x90\xFC", 255);  // "実線"
  cmd(1450);
  int16_t named = i16(588);
  s16(588, named);
  cmd(1451);
  EXPECT_EQ(qor::pstr_view(blk.at(332)), "\x8E\xC0\x90\xFC");
  s16(286, 0);
  cmd(1484);
  EXPECT_EQ(blk.at(544)[0], 1);
  EXPECT_EQ(i16(286), named);
}

// ---------------------------------------------------------------- layers

TEST_F(Tables, LayerNumberingAndDeletion) {
  open_new();
  layer(5, "E");
  layer(1, "A");
  layer(3, "C");
  auto next = [&](int16_t n, int& st) {
    s16(286, n);
    cmd(60);
    st = i16(381);
    return i16(305);
  };
  int st;
  EXPECT_EQ(next(1, st), 3);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(next(3, st), 5);
  next(5, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(next(0, st), 1);
  cmd(61);
  EXPECT_EQ(i16(286), 2);
  cmd(65);
  EXPECT_EQ(i16(286), 5);

  layer(2, "B");
  layer(4, "D");
  s16(286, 3);
  cmd(63);
  cmd(61);
  EXPECT_EQ(i16(286), 3);
  EXPECT_EQ(layer_status(3), 1);
  EXPECT_EQ(next(2, st), 4);
  layer(3, "C2");
  EXPECT_EQ(layer_status(3), 0);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "C2");
  EXPECT_EQ(i16(305), 7);
  // Deleting the highest layer and defining a higher one.
  s16(286, 5);
  cmd(63);
  layer(9, "I");
  EXPECT_EQ(layer_status(5), 1);
  EXPECT_EQ(layer_status(9), 0);
  cmd(65);
  EXPECT_EQ(i16(286), 9);
  // Numbers of 0 or below are not layers.
  layer(0, "Z");
  EXPECT_EQ(layer_status(0), 1);
  // The list survives a save and reopen.
  cmd(-107);
  reopen();
  EXPECT_EQ(next(2, st), 3);
  EXPECT_EQ(next(4, st), 9);
  EXPECT_EQ(layer_status(5), 1);
}

TEST_F(Tables, LayerTransformsRoundTrip) {
  open_new();
  const double t[9] = {10, 20, 0.5, 0.25, 0.3, 2.0, 4.0, 100, 200};
  layer(7, "T", t);
  // Through the exports of the slot as well as the commands.
  for (double x : {0.0, 12.5, -300.0})
    for (double y : {0.0, 7.0, 1e4}) {
      s16(286, 7);
      sf(288, x);
      sf(296, y);
      cmd(66);
      double lx = f64(304), ly = f64(312);
      s16(286, 7);
      sf(288, lx);
      sf(296, ly);
      cmd(67);
      EXPECT_NEAR(f64(304), x, 1e-7);
      EXPECT_NEAR(f64(312), y, 1e-7);
    }
  // A known value: layer (10, 20) is the sheet offset.
  s16(286, 7);
  sf(288, 10);
  sf(296, 20);
  cmd(67);
  EXPECT_NEAR(f64(304), 100, 1e-9);
  EXPECT_NEAR(f64(312), 200, 1e-9);
  // An unknown layer leaves the point as it is.
  s16(286, 8);
  sf(288, 1.5);
  sf(296, 2.5);
  cmd(66);
  EXPECT_EQ(f64(304), 1.5);
  EXPECT_EQ(f64(312), 2.5);
}

TEST_F(Tables, LayerFullNamesColoursAndLongNames) {
  open_new();
  // Twenty double-byte characters: 8 of them in the short name.
  std::string full;
  for (int i = 0; i < 20; ++i) full += "\x82\xA0";
  s16(286, 12);
  qor::pstr_set(blk.at(288), full, 255);
  s16(544, 33);
  s16(546, 1);
  s16(548, 2);
  std::memset(blk.at(550), 0, 72);
  cmd(1409);
  s16(286, 12);
  cmd(64);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), full.substr(0, 16));
  s16(286, 12);
  cmd(1410);
  EXPECT_EQ(i16(622), 0);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), full);
  EXPECT_EQ(i16(544), 33);
  // A layer made by command 62 gets the default colour of its number.
  layer(14, "N");
  s16(286, 14);
  cmd(1410);
  EXPECT_EQ(i16(544), (14 - 1) % 10 + 2);
  // Long names.
  s16(286, 14);
  qor::pstr_set(blk.at(288), "LONG NAME OF FOURTEEN", 255);
  cmd(1460);
  s16(286, 14);
  cmd(1459);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "LONG NAME OF FOURTEEN");
  s16(286, 15);
  cmd(1459);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "");
}

TEST_F(Tables, LayerColourSettingsFile) {
  auto dir = ws.drive('C') / "F3";
  std::filesystem::create_directories(dir);
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorDRIVE", "FOLDER3", "C:\\F3\\");
  write_file(dir / "LAYCLR.DAT", {'F', 'I', 'R', 'S', 'T', ' ', '0', '\r', '\n', 'C', 'O', 'U', 'N', 'T', ' ', '0', '\r', '\n'});
  open_new();
  layer(12, "L");
  s16(286, 12);
  cmd(1410);
  EXPECT_EQ(i16(544), 2);  // ((12 - 1) mod 10) + 1
}

TEST(TableExports, LayerAndViewEntriesOfASlot) {
  qortest::TempWorkspace ws;
  write_file(ws.drive('B') / "EXP.DWG", new_drawing());
  Block blk;
  qor::PStr n("B:\\EXP.DWG");
  ZUMEN_OPEN_LONG_X3(n.raw(), blk.dbcb());
  const double t[9] = {1, 2, 0.5, 2.0, 0.4, 3.0, 0.25, -7, 9};
  qor::st_i16(blk.at(286), 4);
  qor::pstr_set(blk.at(288), "EXP", 16);
  std::memcpy(blk.at(309), t, 72);
  blk.code(62);
  DBX_CONTROL_X3(&blk.redrawn, &blk.copy_back, blk.b);
  int16_t high = 0;
  MAX_LAYER_X3(&high, blk.dbcb());
  EXPECT_EQ(high, 4);
  double lx = 0, ly = 0, sx = 0, sy = 0;
  TRNPW_X3(&ly, &lx, 33.0, -12.5, 4, blk.dbcb());
  TRNWP_X3(&sy, &sx, ly, lx, 4, blk.dbcb());
  EXPECT_NEAR(sx, -12.5, 1e-9);
  EXPECT_NEAR(sy, 33.0, 1e-9);
  // Outside the older product's system the view entries take the number
  // as a layer.
  double ex = 0, ey = 0;
  TRNPE_X3(&ey, &ex, 33.0, -12.5, 4, blk.dbcb());
  EXPECT_DOUBLE_EQ(ex, lx);
  EXPECT_DOUBLE_EQ(ey, ly);
  TRNEP_X3(&sy, &sx, ey, ex, 4, blk.dbcb());
  EXPECT_NEAR(sx, -12.5, 1e-9);
  int16_t status = -1, v1, v2;
  double tr[9];
  uint8_t name[17];
  REP_LAYER_X3(&status, tr, &v2, &v1, name, 4, blk.dbcb());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(qor::pstr_view(name), "EXP");
  EXPECT_EQ(tr[7], -7);
  REP_LAYER_X3(&status, tr, &v2, &v1, name, 5, blk.dbcb());
  EXPECT_EQ(status, 1);
  int16_t vmax = -1;
  MAX_VFNO_X3(&vmax, blk.dbcb());
  EXPECT_EQ(vmax, 0);
  EXPECT_EQ(DB_REP_LWIDTHMAX_X3(blk.dbcb()), 1);
  ZUMEN_CLOSE_X3(blk.dbcb());
}

TEST(JournalStore, RecordsAcrossAPageEndAndTheCapacity) {
  dbeng::Journal j;
  j.empty();
  // A record ending exactly at a page end, then one from offset 1.
  std::vector<uint8_t> a(2047, 0xA1), b(10, 0xB2);
  j.put(a.data(), 2047);
  uint8_t k = 3;
  j.put(&k, 1);
  EXPECT_EQ(j.w.page, 1);
  EXPECT_EQ(j.w.off, 1);
  j.put(b.data(), 10);
  uint8_t out[10];
  j.pop(j.w, out, 10);
  EXPECT_EQ(out[9], 0xB2);
  j.pop(j.w, &k, 1);
  EXPECT_EQ(k, 3);
  std::vector<uint8_t> back(2047);
  j.pop(j.w, back.data(), 2047);
  EXPECT_EQ(back, a);
  EXPECT_TRUE(j.is_empty(j.w));
  // The store ends after 400 chunks of 30 pages.
  j.w = {12000 - 1, 2000};
  EXPECT_TRUE(j.room(49));
  EXPECT_FALSE(j.room(50));
}

// ----------------------------------------------------------- view fields

TEST_F(Tables, CurrentViewOfTheOlderSystemMustExist) {
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  open_new();
  view(3, "THREE");
  view(5, "FIVE");
  int16_t seven = 7;
  eng.mode_inf_put(514, &seven, 2);
  cmd(-107);
  reopen();
  int16_t now = 0;
  eng.mode_inf_get(514, &now, 2);
  EXPECT_EQ(now, 3);
}

TEST_F(Tables, ViewFieldNumbering) {
  open_new();
  view(5, "FIVE");
  EXPECT_EQ(eng.vf_max(), 5);
  s16(286, 2);
  cmd(56);
  EXPECT_EQ(i16(288), -2);  // a placeholder
  cmd(51);
  EXPECT_EQ(i16(286), 6);
  view(3, "THREE");
  view(4, "FOUR");
  s16(286, 3);
  cmd(55);
  cmd(51);
  EXPECT_EQ(i16(286), 3);
  s16(286, 5);
  cmd(55);
  cmd(57);
  EXPECT_EQ(i16(286), 4);
  view(255, "LAST");
  view(3, "THREE");
  cmd(51);
  EXPECT_EQ(i16(286), 257);
  // Names sharing their first and fourth bytes.
  view(10, "ABCD1");
  view(11, "ABCD2");
  qor::pstr_set(blk.at(288), "ABCD2", 16);
  cmd(53);
  EXPECT_EQ(i16(303), 11);
  qor::pstr_set(blk.at(288), "ABCD3", 16);
  cmd(53);
  EXPECT_EQ(i16(303), 0);
}

TEST_F(Tables, ViewTransformsRoundTripAndTheMark) {
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  open_new();
  s16(286, 2);
  cmd(140);  // view fields
  const double t[9] = {5, 6, 2.0, 3.0, 0.7, 100, 50, 0, 0};
  view(1, "V", t);
  for (double x : {0.0, 3.25, -42.0})
    for (double y : {0.0, 9.5}) {
      s16(286, 1);
      sf(381, x);
      sf(389, y);
      cmd(133);
      double sx = f64(397), sy = f64(405);
      s16(286, 1);
      sf(397, sx);
      sf(405, sy);
      cmd(132);
      EXPECT_NEAR(f64(381), x, 1e-9);
      EXPECT_NEAR(f64(389), y, 1e-9);
    }
  // A marked view exchanges x and y: (2, 1) is converted as (1, 2).
  const double id[9] = {0, 0, 1, 1, 0, 0, 0, 0, 0};
  blk.at(288)[0] = 1;
  s16(290, 4);
  qor::pstr_set(blk.at(292), "MARKED", 16);
  std::memcpy(blk.at(290 + 19), id, 72);
  cmd(130);
  s16(286, 4);
  sf(381, 2);
  sf(389, 1);
  cmd(137);
  EXPECT_EQ(f64(397), 1);
  EXPECT_EQ(f64(405), 2);
  s16(286, 4);
  cmd(131);
  EXPECT_EQ(blk.at(288)[0], 1);
  // Unknown view: unchanged.
  s16(286, 9);
  sf(381, 7);
  sf(389, 8);
  cmd(133);
  EXPECT_EQ(f64(397), 7);
  EXPECT_EQ(f64(405), 8);
}

// ---------------------------------------------------- extended data

TEST_F(Tables, ExtendedTablesRecords) {
  open_new();
  auto put = [&](int16_t kind, int16_t pos, const void* data, int16_t size) {
    s16(286, kind);
    s16(288, pos);
    std::memcpy(blk.at(290), data, size_t(size));
    s16(690, size);
    cmd(1401);
    return i16(694);
  };
  auto get = [&](int16_t kind, int16_t pos, int16_t size) {
    s16(286, kind);
    s16(288, pos);
    s16(690, size);
    cmd(1400);
    return i16(694);
  };
  // Names: a three-character name is returned as 260 bytes, free count 253.
  qor::pstr_set(blk.at(286), "", 0);
  std::memset(blk.at(286), ' ', 256);
  std::memcpy(blk.at(286), "ABC", 3);
  cmd(1420);
  int16_t key = i16(544);
  EXPECT_GT(key, 0);
  std::memset(blk.at(286), ' ', 256);
  std::memcpy(blk.at(286), "ABC", 3);
  cmd(1420);
  EXPECT_EQ(i16(544), key);
  qor::st_i16(blk.at(290), key);
  ASSERT_EQ(get(3, -2, 260), 1);
  EXPECT_EQ(i16(692), 260);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(blk.at(292)), 3), "ABC");
  EXPECT_EQ(qor::ld_u16(blk.at(290 + 258)), 253);
  // Line types: two segments stored, the rest read back as 0.
  uint8_t line[45] = {};
  qor::st_i16(line, 40);
  line[4] = 2;
  qor::st_f32(line + 5, 1.5f);
  qor::st_f32(line + 9, 0.5f);
  qor::st_f32(line + 13, 9.0f);  // beyond the count: not stored
  ASSERT_EQ(put(6, -2, line, 45), 1);
  qor::st_i16(blk.at(290), 40);
  ASSERT_EQ(get(6, -2, 45), 1);
  EXPECT_EQ(qor::ld_f32(blk.at(290 + 9)), 0.5f);
  EXPECT_EQ(qor::ld_f32(blk.at(290 + 13)), 0.0f);
  // Widths: 10 bytes make two records; 6 bytes one record and a carry.
  uint8_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = uint8_t(i + 1);
  put(7, 1, w, 10);
  EXPECT_EQ(i16(692), 10);
  put(7, 3, w, 6);
  EXPECT_EQ(i16(692), 5);
  put(7, 4, w + 6, 4);  // with the carried byte in front: one record
  EXPECT_EQ(i16(692), 5);
  get(7, 0, 0);
  EXPECT_EQ(i16(288), 4);
  ASSERT_EQ(get(7, 4, 5), 1);
  EXPECT_EQ(blk.at(290)[0], 6);
  EXPECT_EQ(blk.at(290)[1], 7);
  // Positional kinds refuse the key form.
  EXPECT_EQ(get(7, -2, 5), -1);
  // Kinds outside the served set.
  EXPECT_EQ(get(15, 0, 0), -1);
}

TEST_F(Tables, ExtendedDataSurvivesSaveAndReopen) {
  open_new();
  for (int i = 0; i < 3; ++i) append(element(1, 1, 16, uint8_t(i * 10)));
  // Element items, a layer with a full name, an extended layer record, a
  // name, a stream.
  EXPECT_EQ(item_put(2, -1, "ABCD"), 4);
  EXPECT_EQ(item_put(2, -3, std::string(200, 'n')), 200);
  s16(286, 6);
  qor::pstr_set(blk.at(288), "FULL LAYER NAME OF SIX", 255);
  s16(544, 4);
  s16(546, 1);
  s16(548, 2);
  std::memset(blk.at(550), 0, 72);
  cmd(1409);
  s32(286, 1005);
  qor::pstr_set(blk.at(290), "EXT", 255);
  s16(546, 11);
  s16(548, 12);
  std::memset(blk.at(550), 0xAB, 72);
  s16(622, 13);
  s16(624, 14);
  blk.at(626)[0] = 1;
  cmd(1506);
  s32(286, 1000);
  cmd(1506);
  // A stream of kind 8 written in two pieces.
  uint8_t scb[21] = {};
  std::memcpy(blk.at(286), scb, 21);
  s16(307, 8);
  s16(309, -2);
  cmd(1421);
  std::memcpy(scb, blk.at(286), 21);
  for (int piece = 0; piece < 2; ++piece) {
    std::memcpy(blk.at(286), scb, 21);
    std::memset(blk.at(307), 'a' + piece, 300);
    qor::st_u16(blk.at(707), 300);
    cmd(1424);
    std::memcpy(scb, blk.at(286), 21);
  }
  std::memcpy(blk.at(286), scb, 21);
  cmd(1423);
  cmd(-107);
  std::string before = dump();
  reopen();
  EXPECT_SAME(dump(), before);
  EXPECT_EQ(item_get(2, -1), "ABCD");
  EXPECT_EQ(item_get(2, -1, 2), "AB");  // longer than the buffer: its first bytes
  EXPECT_EQ(item_get(2, -3), std::string(200, 'n'));
  s16(286, 6);
  cmd(1410);
  EXPECT_EQ(qor::pstr_view(blk.at(288)), "FULL LAYER NAME OF SIX");
  EXPECT_EQ(i16(544), 4);
  s32(286, 1005);
  cmd(1505);
  EXPECT_EQ(i32(627), 0);
  EXPECT_EQ(qor::pstr_view(blk.at(290)), "EXT");
  EXPECT_EQ(i16(622), 13);
  EXPECT_EQ(blk.at(626)[0], 1);
  EXPECT_EQ(blk.at(550)[71], 0xAB);
  cmd(1507);
  EXPECT_EQ(i32(286), 1005);
  s32(286, 1005);
  cmd(1508);
  cmd(1507);
  EXPECT_EQ(i32(286), 1005);
  s32(286, 1005);
  cmd(1505);
  EXPECT_EQ(i32(627), -1);
  // The stream reads back.
  std::memset(blk.at(286), 0, 21);
  s16(307, 8);
  s16(309, 1);
  cmd(1421);
  EXPECT_EQ(i16(311), 600);
  std::memcpy(scb, blk.at(286), 21);
  qor::st_u16(blk.at(707), 400);
  cmd(1425);
  EXPECT_EQ(qor::ld_u16(blk.at(707)), 400);
  EXPECT_EQ(blk.at(307)[299], 'a');
  EXPECT_EQ(blk.at(307)[300], 'b');
  cmd(1426);
  EXPECT_EQ(qor::ld_u16(blk.at(307)), 200);
}

TEST_F(Tables, ManyExtendedRecordsRunOverDirectoryPages) {
  open_new();
  std::vector<int16_t> keys;
  for (int i = 0; i < 400; ++i) {
    std::string t = "NAME-" + std::to_string(i);
    keys.push_back(eng.exd_name_number(t));
  }
  cmd(-107);
  reopen();
  for (int i = 0; i < 400; i += 37) {
    std::string t;
    ASSERT_TRUE(eng.exd_name_get(keys[size_t(i)], t));
    EXPECT_EQ(t, "NAME-" + std::to_string(i));
  }
  EXPECT_EQ(eng.exd_name_number("NAME-399"), keys[399]);
  // Record numbers that are multiples of 146 are link slots.
  Engine::ExdEnt e{};
  ASSERT_TRUE(eng.exd_entry_get(145, e));
  EXPECT_FALSE(eng.exd_entry_get(146, e));
  ASSERT_TRUE(eng.exd_entry_get(147, e));
  EXPECT_EQ(e.no, 147);
}

TEST_F(Tables, ExtendedDataDiagnostics) {
  open_new();
  eng.exd_name_number("ABC");
  s32(286, 4);
  cmd(1499);
  s32(286, 7);
  cmd(1499);
  std::filesystem::path log;
  for (auto& e : std::filesystem::recursive_directory_iterator(ws.drive('A').parent_path()))
    if (e.path().filename() == "dbeng.log") log = e.path();
  ASSERT_FALSE(log.empty());
  auto b = read_file(log);
  std::string text(b.begin(), b.end());
  EXPECT_NE(text.find("DEBUG_EXD no[4]------------------------------\r\nEXNAME\r\n"), std::string::npos);
  EXPECT_NE(text.find("] name[ABC]"), std::string::npos);
  EXPECT_NE(text.find("DEBUG_EXD no[7]"), std::string::npos);
}

TEST_F(Tables, ElementItems) {
  open_new();
  for (int i = 0; i < 8; ++i) append(element(1, 1, 8, uint8_t(i)));
  EXPECT_EQ(item_put(7, -1, "WXYZ"), 4);
  EXPECT_EQ(item_get(7, -1, 4), "WXYZ");
  EXPECT_EQ(item_get(7, -1, 2), "WX");
  EXPECT_EQ(item_put(7, -1, "Q"), 1);
  EXPECT_EQ(item_get(7, -1), "Q");
  for (int32_t tag = -2; tag >= -5; --tag) EXPECT_EQ(item_put(7, tag, "t"), 1);
  EXPECT_EQ(item_put(7, -6, "sixth"), 0);
  // Enumeration of the tags.
  int found = 0;
  blk.at(596)[0] = 1;
  for (;;) {
    s32(286, 7);
    cmd(1503);
    if (!blk.at(596)[0]) break;
    ++found;
    blk.at(596)[0] = 0;
  }
  EXPECT_EQ(found, 5);
  s32(286, 7);
  s32(290, 0);
  cmd(1504);
  EXPECT_EQ(item_get(7, -1), "");
  s32(286, 7);
  blk.at(596)[0] = 1;
  cmd(1503);
  EXPECT_EQ(blk.at(596)[0], 0);
}

// ----------------------------------------------------- undo and redo

struct Undo : Tables {
  void scenario_block() {
    // Appends, changes and deletes of elements, a layer record changed, a
    // layer deleted, a view defined and changed, element items.
    append(element(2, 1, 40, 100));
    append(element(3, 2, 10, 150));
    rewrite(2, element(5, 3, 600, 7));  // longer: moves, journalled in pieces
    rewrite(3, element(5, 3, 4, 9));    // shorter
    del(1);
    item_put(3, -1, "NEW");
    item_put(4, -2, "REPLACED");
    layer(5, "CHANGED");
    s16(286, 6);
    cmd(63);
    view(2, "TWO-CHANGED");
    s16(286, 3);
    cmd(55);  // delete view 3
    s16(286, 1);
    cmd(54);  // switch view 1 off
  }
  void base() {
    open_new();
    for (int i = 0; i < 5; ++i) append(element(1, 1, 20 + i, uint8_t(i * 16)));
    item_put(4, -2, "OLD");
    layer(5, "FIVE");
    layer(6, "SIX");
    view(3, "THREE");
    view(2, "TWO");
    view(1, "ONE");
  }
};

TEST_F(Undo, OneBlockIsTakenBackAndRedoneExactly) {
  base();
  cmd(301);
  cmd(305);
  std::string d0 = dump();
  scenario_block();
  std::string d1 = dump();
  ASSERT_NE(d0, d1);
  cmd(304);
  EXPECT_EQ(blk.redrawn, 1);
  EXPECT_SAME(dump(), d0);
  cmd(311);
  EXPECT_SAME(dump(), d1);
  cmd(304);
  EXPECT_SAME(dump(), d0);
  cmd(311);
  EXPECT_SAME(dump(), d1);
  // The redone state is saved and reopened as it is.
  cmd(-107);
  reopen();
  EXPECT_SAME(dump(), d1);
}

TEST_F(Undo, TwoBlocksUndoneAndRedoneInOrder) {
  base();
  cmd(301);
  cmd(305);
  std::string d0 = dump();
  append(element(4, 1, 30, 1));
  rewrite(2, element(4, 1, 12, 2));
  cmd(305);
  std::string d1 = dump();
  del(2);
  layer(5, "AGAIN");
  item_put(1, -1, "X");
  std::string d2 = dump();
  cmd(304);
  EXPECT_SAME(dump(), d1);
  cmd(304);
  EXPECT_SAME(dump(), d0);
  cmd(311);
  EXPECT_SAME(dump(), d1);
  cmd(311);
  EXPECT_SAME(dump(), d2);
  // Undo everything runs through every block mark.
  cmd(303);
  EXPECT_SAME(dump(), d0);
  cmd(311);
  EXPECT_SAME(dump(), d1);
}

TEST_F(Undo, NotesAndTheBackwardWalk) {
  base();
  cmd(301);
  cmd(305);
  rewrite(2, element(1, 1, 30, 3));
  rewrite(2, element(1, 1, 31, 4));  // the same element once a block
  del(1);
  append(element(1, 1, 10, 5));
  cmd(305);
  rewrite(3, element(1, 1, 5, 6));
  cmd(308);
  std::vector<int32_t> walk;
  for (int i = 0; i < 10; ++i) {
    cmd(309);
    walk.push_back(i32(286));
    if (walk.back() == -1) break;
  }
  // Newest first; deletions are passed over; -2 at each block mark.
  std::vector<int32_t> want = {3, -2, 6, 2, -2, -1};
  EXPECT_EQ(walk, want);
  EXPECT_EQ(eng.undo_journal().count, 6);
  // An empty journal walks to -1 at once; undo with nothing does nothing.
  cmd(301);
  cmd(308);
  cmd(309);
  EXPECT_EQ(i32(286), -1);
  std::string d = dump();
  cmd(304);
  cmd(311);
  EXPECT_EQ(dump(), d);
}

TEST_F(Undo, DeletingAfterAChangeInOneBlockIsTakenBackWhole) {
  base();
  cmd(301);
  cmd(305);
  std::string d0 = dump();
  rewrite(2, element(9, 9, 50, 9));
  del(2);
  s16(286, 5);
  layer(5, "CHANGED");
  s16(286, 5);
  cmd(63);
  cmd(304);
  EXPECT_SAME(dump(), d0);
}

TEST_F(Undo, RecordsAcrossPageEnds) {
  base();
  cmd(301);
  std::string d0 = dump();
  // Many rewrites of long elements: the journal runs over many pages and
  // its records cross page ends.
  for (int i = 0; i < 40; ++i) {
    cmd(305);
    rewrite(1 + i % 5, element(1, 1, size_t(600 + i * 37), uint8_t(i)));
  }
  std::string d = dump();
  EXPECT_GT(eng.undo_journal().w.page, 10);
  cmd(303);
  EXPECT_SAME(dump(), d0);
  // Redo takes back one block at a time, newest undone last.
  for (int i = 0; i < 40; ++i) cmd(311);
  EXPECT_SAME(dump(), d);
  cmd(301);
  EXPECT_EQ(eng.redo_journal().count, 0);
}

TEST_F(Undo, AFullJournalIsDroppedAndReported) {
  base();
  std::vector<uint8_t> big(60000, 0x5A);
  cmd(13);
  eng.prm_write(blk.dbcb(), big.data(), int32_t(big.size()));
  cmd(12);
  int32_t n = Engine::id_conv(eng.prm_last_id(), 2);
  cmd(301);
  // Each block journals the element's 60000 bytes: the store of 400 chunks
  // of 30 pages holds about 409 of them.
  for (int i = 0; i < 420 && !eng.journal_overflowed(); ++i) {
    cmd(305);
    s32(286, n);
    cmd(11);
    big[0] = uint8_t(i);
    eng.prm_write(blk.dbcb(), big.data(), int32_t(big.size()));
    cmd(15);
  }
  EXPECT_TRUE(eng.journal_overflowed());
  EXPECT_EQ(eng.last_db_error(), 2);
  EXPECT_EQ(eng.undo_journal().count, 0);
  EXPECT_FALSE(eng.undo_journal().recording);
  std::string d = dump();
  cmd(304);
  EXPECT_SAME(dump(), d);
  // Journalling starts again with code 301.
  cmd(301);
  cmd(305);
  del(1);
  cmd(304);
  EXPECT_SAME(dump(), d);
}

TEST_F(Undo, DatabaseOnlySlotsKeepNoJournal) {
  Engine e8{SlotConfig{8, false, true}};
  write_file(ws.drive('B') / "D8.DWG", new_drawing());
  qor::PStr n("B:\\D8.DWG");
  e8.zumen_open_long(n.raw(), blk.dbcb());
  blk.code(9);
  e8.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  blk.code(301);
  e8.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  blk.code(13);
  e8.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
  EXPECT_EQ(e8.undo_journal().count, 0);
  EXPECT_FALSE(e8.undo_journal().recording);
}

}  // namespace

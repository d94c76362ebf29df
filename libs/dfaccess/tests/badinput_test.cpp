// Truncated, corrupted and foreign files: clear results, no crash, no hang.
#include <random>

#include "common.h"
#include "drawfile/format.h"

using namespace dfatest;
namespace df = drawfile;

namespace {

// Open, walk every element through every read form, read the tables, close.
int16_t open_and_walk(const char* path, uint8_t prot) {
  dfa_dbcb cb{};
  int16_t rc = db_open_ex(&cb, path, 0, prot);
  if (rc != 0) return rc;
  int32_t n = 0;
  int guard = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0 && guard < 100000; db_skp(&cb), ++guard) {
    db_element_ex r;
    db_read_ex2(&cb, &r);
    int16_t rest = 0;
    db_rest_record(&cb, &rest);
    std::vector<uint8_t> tail(size_t(std::max<int16_t>(rest, 0)));
    db_get(&cb, tail.data(), rest);
    if (r.kind == 28) {
      db_get_parts_prm_start(&cb, n);
      db_element_ex p;
      int32_t pn;
      while (db_get_parts_prm(&cb, &p, &pn) != -2) {
      }
      db_get_parts_prm_end(&cb);
    }
    if (r.kind == 29 && db_get_hole_start(&cb, n) == 0) db_get_hole_end(&cb);
    uint8_t dim[17];
    db_get_dim_exdata(&cb, n, dim);
  }
  EXPECT_LT(guard, 100000);
  for (int16_t i = -1; i < 5; ++i) {
    uint8_t name[300];
    int16_t a, b, st;
    double blk[9];
    rep_layer(&cb, i, name, &a, &b, blk, &st);
    dfa_vfield_rec vf;
    rep_vfield(&cb, i, &vf);
    int16_t pen;
    get_att_pnt(&cb, i, &pen);
    char buf[300];
    get_gname_ex(&cb, i, buf);
  }
  int16_t v;
  get_lyno(&cb, &v);
  get_vfno(&cb, &v);
  db_not_update();
  db_close(&cb);
  return 0;
}

}  // namespace

TEST(DfaBadInput, ForeignAndShortFilesAreRefused) {
  qortest::TempWorkspace ws;
  struct Case { const char* name; std::string bytes; };
  std::string zero_page(2048, '\0');
  std::string text = "This is not a drawing.\r\n";
  for (const Case& c : {Case{"empty", ""}, Case{"short", std::string(100, 'x')}, Case{"zeros", zero_page},
                        Case{"text", text + std::string(40000, 'a')}}) {
    qortest::write_file(host("B:\\F.DRW"), c.bytes);
    EXPECT_EQ(open_and_walk("B:\\F.DRW", 0), -2) << c.name;
    EXPECT_EQ(qortest::read_file(host("B:\\F.DRW")), c.bytes) << c.name;
  }
  // A valid drawing cut short inside its page map.
  make_current();
  std::string good = bytes_of();
  qortest::write_file(host("B:\\F.DRW"), good.substr(0, 2048 * 5));
  EXPECT_EQ(open_and_walk("B:\\F.DRW", 0), -2);
}

// A drawing cut off after its page map (a copy or a transfer that ended
// early) would read as a drawing without the missing pages' elements: it
// is refused in both modes and left as it is.
TEST(DfaBadInput, ADrawingCutShortIsRefused) {
  qortest::TempWorkspace ws;
  drawfix::long_data_drawing(kPath);
  const std::string good = bytes_of();
  ASSERT_GT(good.size(), 2048u * 100);
  EXPECT_EQ(open_and_walk(kPath, 1), 0);
  for (size_t size : {good.size() / 2 / 2048 * 2048, good.size() / 2 + 100, good.size() - 2048 * 3}) {
    for (uint8_t prot : {uint8_t(0), uint8_t(1)}) {
      SCOPED_TRACE(testing::Message() << size << " of " << good.size() << " bytes, protect " << int(prot));
      const std::string cut = good.substr(0, size);
      qortest::write_file(host("B:\\C.DRW"), cut);
      EXPECT_EQ(open_and_walk("B:\\C.DRW", prot), -2);
      EXPECT_EQ(qortest::read_file(host("B:\\C.DRW")), cut);
    }
  }
}

// The map entries of pages past the file's end: only one in use (255
// first, an area other than free) marks the file as cut short, wherever it
// lies on its map page and whatever bytes of 255 the entries around it hold.
TEST(DfaBadInput, MapEntriesPastTheEndAreLookedAtOneByOne) {
  qortest::TempWorkspace ws;
  drawfix::long_data_drawing(kPath);
  const std::string good = bytes_of();
  const uint32_t pages = uint32_t(good.size() / 2048);
  ASSERT_EQ(open_and_walk(kPath, 1), 0);
  struct Case { uint32_t past; uint8_t e[4]; int16_t rc; };
  const uint32_t last_on_page = (pages / 512 + 1) * 512 - 1 - pages;  // the map page's last entry
  for (const Case& c : {Case{0, {255, df::kAreaElem, 1, 0}, -2}, Case{7, {255, df::kAreaTable, 0, 0}, -2},
                        Case{last_on_page, {255, df::kAreaAttr, 2, 0}, -2}, Case{3, {255, df::kAreaFree, 0, 0}, 0},
                        Case{5, {0, df::kAreaElem, 255, 255}, 0}, Case{9, {1, 255, 255, 255}, 0}}) {
    SCOPED_TRACE(testing::Message() << "entry " << c.past << " past the end");
    const uint32_t q = pages + c.past;
    ASSERT_LT(1 + q / 512, pages);
    std::string bad = good;
    // Bytes of 255 inside the entries before it, none of them in use.
    for (uint32_t k = pages; k < q; ++k) bad[(1 + k / 512) * 2048 + (k % 512) * 4 + 2] = char(255);
    std::memcpy(bad.data() + (1 + q / 512) * 2048 + (q % 512) * 4, c.e, 4);
    qortest::write_file(host("B:\\M.DRW"), bad);
    EXPECT_EQ(open_and_walk("B:\\M.DRW", 1), c.rc);
  }
}

TEST(DfaBadInput, CorruptedDrawingsOpenAndWalkSafely) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder b(kPath);
    for (int i = 0; i < 400; ++i) b.line(i, 0, i, 1);
    b.polyline({{0, 0}, {1, 1}});
    b.text(0, 0, "ABC");
  }
  const std::string good = bytes_of();
  std::mt19937 rng(12345);
  for (int round = 0; round < 60; ++round) {
    std::string bad = good;
    // Keep page 0's capacity and directory start; damage everything else.
    int hits = 1 + int(rng() % 200);
    for (int h = 0; h < hits; ++h) {
      size_t at = 2048 + rng() % (bad.size() - 2048);
      bad[at] = char(rng());
    }
    if (round % 3 == 0) bad.resize(bad.size() - (rng() % 20) * 2048);
    if (round % 5 == 0)
      for (size_t at : {514u, 526u, 538u, 554u, 562u, 578u, 594u}) bad[at + rng() % 8] = char(rng());
    qortest::write_file(host("B:\\C.DRW"), bad);
    int16_t rc = open_and_walk("B:\\C.DRW", round % 2);
    EXPECT_TRUE(rc == 0 || rc == -2) << round;
  }
  // Directory entries pointing anywhere, huge counts and link loops.
  std::string bad = good;
  qor::st_i32(bad.data() + 550 + 4, 0x7FFFFFFF);
  qor::st_i32(bad.data() + 526 + 4, 0x7FFFFFFF);
  qor::st_i32(bad.data() + 594 + 4, 0x7FFFFFFF);
  uint32_t first = qor::ld_u16(bad.data() + 550);
  for (int i = 0; i < 127; ++i) {
    char* e = bad.data() + first * 2048 + i * 16;
    qor::st_u16(e + 4, 0xFFFF);
    qor::st_u16(e + 8, 0xFFFF);
  }
  qor::st_u16(bad.data() + first * 2048 + 2032 + 4, uint16_t(first));
  qortest::write_file(host("B:\\C.DRW"), bad);
  EXPECT_EQ(open_and_walk("B:\\C.DRW", 1), 0);
  EXPECT_EQ(qortest::read_file(host("B:\\C.DRW")), bad);  // protected: untouched
}

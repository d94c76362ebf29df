// A drawing filled past its size class through db_put: the write that
// needs a page the class does not have is refused whole (status 3), and the
// drawing written at close holds exactly the elements taken before it.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common.h"

using namespace dfatest;

namespace {

using Elements = std::map<int32_t, std::vector<uint8_t>>;

std::vector<uint8_t> element(size_t body, uint8_t seed) {
  std::vector<uint8_t> e(8 + body);
  qor::st_i16(e.data(), 2);
  qor::st_i16(e.data() + 2, 1);
  qor::st_i16(e.data() + 6, 1);
  for (size_t i = 0; i < body; ++i) e[8 + i] = uint8_t(seed + i);
  return e;
}

// Puts an element in pieces of at most 448 bytes; the status of the last.
uint8_t put(dfa_dbcb& cb, const std::vector<uint8_t>& e) {
  uint8_t r = 0;
  for (size_t done = 0; done < e.size();) {
    size_t n = std::min<size_t>(e.size() - done, 448);
    r = db_put(&cb, e.data() + done, int16_t(n));
    done += n;
  }
  return r;
}

}  // namespace

// Small elements until the class is full, then elements of several pieces
// (one refused part-way): the first refused append answers 3 and so does
// every later one; an element that would grow to the end of the full area
// is refused and stays as it was; after close exactly the elements taken
// are there, and the drawing can be opened and read again.
TEST(FullDrawing, AppendsPastTheClassAreRefusedAndNothingIsLost) {
  qortest::TempWorkspace ws;
  Elements taken;
  {
    Open d(kPath, 0);
    ASSERT_EQ(d.rc, 0);
    for (size_t body : {size_t(3000), size_t(32)}) {
      int refused = 0;
      for (int i = 1; i <= 20000 && refused < 3; ++i) {
        auto e = element(body, uint8_t(i));
        db_eof(&d.cb);
        uint8_t r = put(d.cb, e);
        if (r == 3) {
          ++refused;
          continue;
        }
        EXPECT_EQ(refused, 0) << "an append after a refused one was taken";
        ASSERT_EQ(r, 2);
        ASSERT_EQ(cut_skp(&d.cb), 1);
        taken[int32_t(taken.size()) + 1] = e;
      }
      EXPECT_EQ(refused, 3);
    }
    ASSERT_GT(taken.size(), 2000u);
    EXPECT_EQ(db_seek(&d.cb, 1), 0);
    const auto other = element(3000, 77);
    EXPECT_EQ(db_put(&d.cb, other.data(), 448), 0);  // in place: taken
    std::copy(other.begin(), other.begin() + 448, taken[1].begin());
    EXPECT_EQ(db_seek(&d.cb, 2), 0);
    int16_t rest = 0;
    db_rest_record(&d.cb, &rest);
    std::vector<uint8_t> longer(size_t(rest) + 10, 0x5A);
    EXPECT_EQ(db_put(&d.cb, longer.data(), int16_t(longer.size())), 3);  // would move to the area's end
  }
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, kPath), 0);
  EXPECT_EQ(drawfix::walk(cb), taken);
  db_not_update();
  db_close(&cb);
}

// Layers defined once the elements have taken every page: taken while the
// layer pages have room, refused after without a trace (no entry without
// its record), and after close exactly the layers taken are there.
TEST(FullDrawing, LayersOfAFullDrawingKeepWhatTheyTook) {
  qortest::TempWorkspace ws;
  const double ident[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
  auto name_of = [](int n) { return "L" + std::to_string(n); };
  auto layer_is = [&](dfa_dbcb& cb, int16_t n) {
    uint8_t name[20] = {};
    int16_t status = 1;
    rep_layer(&cb, n, name, nullptr, nullptr, nullptr, &status);
    return status == 0 && std::string(reinterpret_cast<char*>(name + 1), name[0]) == name_of(n);
  };
  int16_t layers = 0;
  {
    Open d(kPath, 0);
    ASSERT_EQ(d.rc, 0);
    auto define = [&](int16_t n) {
      uint8_t name[20];
      set_pstr(name, name_of(n));
      def_layer(&d.cb, n, name, 7, 8, ident);
      return layer_is(d.cb, n);
    };
    ASSERT_TRUE(define(1));  // the layer area has its first page
    for (size_t body : {size_t(3000), size_t(32)}) {
      for (int i = 1; i <= 20000; ++i) {
        db_eof(&d.cb);
        if (put(d.cb, element(body, uint8_t(i))) == 3) break;
        ASSERT_EQ(cut_skp(&d.cb), 1);
      }
    }
    for (layers = 1; layers < 200 && define(int16_t(layers + 1));) ++layers;
    ASSERT_GT(layers, 1);
    ASSERT_LT(layers, 200);
    int16_t status = 0;
    rep_layer(&d.cb, int16_t(layers + 1), nullptr, nullptr, nullptr, nullptr, &status);
    EXPECT_EQ(status, 1);
  }
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, kPath), 0);
  for (int16_t n = 1; n <= layers; ++n) EXPECT_TRUE(layer_is(cb, n)) << n;
  int16_t status = 0;
  rep_layer(&cb, int16_t(layers + 1), nullptr, nullptr, nullptr, nullptr, &status);
  EXPECT_EQ(status, 1);
  db_not_update();
  db_close(&cb);
}

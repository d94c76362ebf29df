// The item file: numbers from the free list, the frames and captions drawn
// for the current sheet, picks, and damaged files left as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every live element of the drawing by number, as its bytes.
std::map<int32_t, Bytes> walk(uint8_t* dbcb) {
  std::map<int32_t, Bytes> out;
  DB_HEAD(dbcb);
  int32_t id = 0;
  while (DB_RTN(dbcb, &id) == 0) {
    int16_t rest = 0;
    DB_REST_RECORD(dbcb, &rest);
    Bytes b(static_cast<size_t>(rest), 0);
    if (rest > 0) DB_GET(dbcb, b.data(), rest);
    out[id] = b;
    DB_SKP(dbcb);
  }
  return out;
}

class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DB_OPEN(dbcb_, "B:\\ITEMS.DRW"), 0);
    QDB_DBCB(dbcb_);
    QDB_ZNOSET(1);
    ASSERT_EQ(QDB_STT(), 0);
    std::memset(desc_, 0, sizeof desc_);
  }
  void TearDown() override {
    QDB_END();
    QDB_DBCB(nullptr);
    DB_CLOSE(dbcb_);
  }
  int32_t put(int32_t no, int32_t kind, int32_t sheet, double x1, double y1, double x2, double y2) {
    return QDB_HDBPUT(no, kind, 12, sheet, 77, x1, y1, x2, y2, desc_);
  }
  int32_t next() {
    int32_t n = 0;
    EXPECT_EQ(QDB_NEWHID(&n), 0);
    return n;
  }
  QDB_ITEM raw(int32_t no) {
    std::string b = qortest::read_file(qor::host_path("SEIKAWRK.QLY").path);
    QDB_ITEM r{};
    if (b.size() >= size_t(no + 1) * 128) std::memcpy(&r, b.data() + no * 128, 128);
    return r;
  }
  qortest::TempWorkspace ws_;
  uint8_t dbcb_[kDbcalDbcbSize] = {};
  uint8_t desc_[40];
};

TEST_F(Items, NumbersComeFromTheFreeList) {
  EXPECT_EQ(qortest::read_file(qor::host_path("SEIKAWRK.QLY").path).size(), 128u);
  EXPECT_EQ(next(), 1);
  ASSERT_EQ(put(1, 4160, 2, 0, 0, 10, 10), 0);
  EXPECT_EQ(QDB_HDBDEL(1), 0);
  EXPECT_EQ(next(), 1);
  EXPECT_EQ(QDB_HDBDEL(1), 0);  // a free slot stays as it is
  EXPECT_EQ(next(), 1);
  for (int i = 1; i <= 6; ++i) ASSERT_EQ(put(next(), 4160, 2, 0, 0, 1, 1), 0);
  QDB_HDBDEL(3);
  QDB_HDBDEL(5);
  EXPECT_EQ(next(), 5);
  ASSERT_EQ(put(5, 4160, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(next(), 3);
  ASSERT_EQ(put(3, 4160, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(next(), 7);
  EXPECT_EQ(put(9, 4160, 2, 0, 0, 1, 1), -1);  // past the end + 1
}

// A put on a free slot that is not the head of the free list takes it out
// of the middle of the list: the head and the rest stay reachable.
TEST_F(Items, PutOnAFreeSlotInsideTheListUnlinksIt) {
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(put(i, 4160, 2, 0, 0, 1, 1), 0);
  QDB_HDBDEL(2);
  QDB_HDBDEL(4);
  QDB_HDBDEL(5);  // list: 5 -> 4 -> 2
  ASSERT_EQ(put(4, 4160, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(raw(5).link, 2);
  EXPECT_EQ(next(), 5);
  ASSERT_EQ(put(5, 4160, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(next(), 2);
  ASSERT_EQ(put(2, 4160, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(next(), 6);
}

TEST_F(Items, FramesAndCaptionsOfTheCurrentSheetOnly) {
  desc_[1] = 'S';
  qor::st_i16(desc_ + 34, 4);
  ASSERT_EQ(put(1, 4153, 1, 100, 200, 300, 260), 0);
  ASSERT_EQ(put(2, 4165, 1, 0, 0, 50, 50), 0);
  ASSERT_EQ(put(3, 4160, 1, 60, 0, 80, 20), 0);
  ASSERT_EQ(put(4, 4153, 2, 0, 0, 10, 10), 0);
  auto el = walk(dbcb_);
  QDB_ITEM a = raw(1), b = raw(2), c = raw(3), d = raw(4);
  EXPECT_EQ(el.size(), 5u);  // two frames and captions, one frame alone
  EXPECT_EQ(c.caption_id, -1);
  EXPECT_NE(c.frame_id, -1);
  EXPECT_EQ(d.frame_id, -1);
  EXPECT_EQ(d.caption_id, -1);
  ASSERT_TRUE(el.count(a.frame_id) && el.count(a.caption_id) && el.count(b.caption_id));
  EXPECT_EQ(qor::ld_i16(el[a.frame_id].data()), 6);
  const Bytes& t = el[a.caption_id];
  ASSERT_GE(t.size(), 8u);
  EXPECT_EQ(qor::ld_i16(t.data()), 7);
  auto contains = [](const Bytes& bytes, const std::string& s) {
    const std::string all(bytes.begin(), bytes.end());
    return all.find(s) != std::string::npos;
  };
  EXPECT_TRUE(contains(t, "丈(三) 12.4"));
  EXPECT_TRUE(contains(el[b.caption_id], "機種名／計算式"));

  // A rewrite keeps the elements; a delete removes them.
  ASSERT_EQ(put(1, 4153, 1, 100, 200, 320, 260), 0);
  EXPECT_EQ(raw(1).frame_id, a.frame_id);
  EXPECT_EQ(walk(dbcb_).size(), 5u);
  ASSERT_EQ(QDB_HDBDEL(1), 0);
  el = walk(dbcb_);
  EXPECT_EQ(el.size(), 3u);
  EXPECT_FALSE(el.count(a.frame_id) || el.count(a.caption_id));
}

TEST_F(Items, PicksOnTheCurrentSheetWithEdgesIncluded) {
  ASSERT_EQ(put(1, 4160, 2, 0, 0, 10, 10), 0);  // another sheet
  for (int i = 2; i <= 130; ++i) ASSERT_EQ(put(i, 4160, 1, 1000, 1000, 1001, 1001), 0);
  ASSERT_EQ(put(131, 4160, 1, 0, 0, 10, 10), 0);  // third window
  int32_t no = 0;
  EXPECT_EQ(QDB_PICHID(10, 5, &no), 0);
  EXPECT_EQ(no, 131);
  QDB_HDBDEL(131);
  EXPECT_EQ(QDB_PICHID(10, 5, &no), 0);
  EXPECT_EQ(no, -1);
  EXPECT_EQ(QDB_PICHID(1000.5, 1001, &no), 0);
  EXPECT_EQ(no, 2);
}

// Damaged files: cut inside a record, a free list that loops or points past
// the end. Error statuses, and the file keeps its bytes.
TEST(ItemsDamage, DamagedFilesGiveErrorsAndStayUnchanged) {
  qortest::TempWorkspace ws;
  const auto path = qor::host_path("SEIKAWRK.QLY").path;
  qortest::write_file(path, std::string(200, '\0'));
  EXPECT_EQ(QDB_STT(), -1);
  EXPECT_EQ(qortest::read_file(path).size(), 200u);

  auto file = [](std::vector<int32_t> links) {
    std::string b(links.size() * 128, '\0');
    for (size_t i = 0; i < links.size(); ++i) std::memcpy(b.data() + i * 128, &links[i], 4);
    return b;
  };
  uint8_t desc[40] = {};
  struct Case {
    const char* what;
    std::vector<int32_t> links;
    bool head_bad;   // new numbers and deletes refused
    int32_t put_at;  // a free slot the put must refuse, 0 = none
  } cases[] = {
      {"head past the end", {9, 0, 0}, true, 0},
      {"head zero", {0, 0, 0}, true, 0},
      {"head negative", {-5, 0, 0}, true, 0},
      {"list that loops before the slot", {1, 2, 1, -1}, false, 3},
      {"slot linking past the end", {-1, 0, 5}, false, 2},
      {"head on a slot in use", {1, 0, 0}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = file(c.links);
    qortest::write_file(path, bytes);
    ASSERT_EQ(QDB_STT(), 0);
    int32_t no = 0;
    if (c.head_bad) {
      EXPECT_EQ(QDB_NEWHID(&no), -1);
      EXPECT_EQ(QDB_HDBDEL(1), -1);
    }
    if (c.put_at != 0) {
      EXPECT_EQ(QDB_HDBPUT(c.put_at, 4160, 1, 5, 0, 0, 0, 1, 1, desc), -1);
    }
    QDB_END();
    EXPECT_EQ(qortest::read_file(path), bytes);
  }
}

}  // namespace

// The centroid table: keys within 0.001 are one station, sub-key 0 before
// 1, numbers 1 to 1000 and a full table, damaged files refused whole; the
// hand-over files of the measuring commands.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qortest/tempdir.h"
#include "roadcmn/centroid.h"

namespace {

using road::CentroidTable;
using road::GRAV_RECORD;

GRAV_RECORD with_cut(double key, uint8_t sub, float x) {
  GRAV_RECORD r = road::INIT_GRV_REC();
  r.key = key;
  r.sub = sub;
  r.cut[0][0] = x;
  return r;
}

TEST(Centroid, KeysWithinAMillimetreAreOneStation) {
  CentroidTable t;
  GRAV_RECORD r;
  EXPECT_EQ(t.read(100.0, 0, r), 1);
  EXPECT_EQ(float(r.cut[3][1]), road::kGravUnset);
  ASSERT_EQ(t.write(100.0, with_cut(100.0, 0, 1.5f)), 0);
  ASSERT_EQ(t.write(100.0005, with_cut(100.0, 0, 2.5f)), 0);  // the same record
  EXPECT_EQ(t.read(100.0009, 0, r), 0);
  EXPECT_EQ(float(r.cut[0][0]), 2.5f);
  EXPECT_EQ(t.read(100.0011, 0, r), 1);
  EXPECT_EQ(t.get(2, r), 2);  // no second record was made
}

TEST(Centroid, KeyOrderAndSubKeyZeroFirst) {
  CentroidTable t;
  for (double k : {30.0, 10.0, 20.0}) ASSERT_EQ(t.write(k, with_cut(k, 0, float(k))), 0);
  ASSERT_EQ(t.write(20.0, with_cut(20.0, 1, 99.0f)), 0);
  ASSERT_EQ(t.insert(20.0004, 0), 0);  // within 0.001 of 20: a sub-key 0 goes before the 1
  // 10, 20/0, 20.0004/0 (new, empty), 20/1, 30: the insertion goes before the
  // first record it is not after.
  std::vector<std::pair<double, int>> got;
  GRAV_RECORD r;
  for (int32_t n = 1; t.get(n, r) == 0; ++n) got.emplace_back(double(r.key), int(r.sub));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], std::make_pair(10.0, 0));
  EXPECT_EQ(got[1].second, 0);
  EXPECT_EQ(got[2].second, 0);
  EXPECT_EQ(got[3], std::make_pair(20.0, 1));
  EXPECT_EQ(got[4], std::make_pair(30.0, 0));
  EXPECT_EQ(t.read(20.0, 1, r), 0);
  EXPECT_EQ(float(r.cut[0][0]), 99.0f);
}

TEST(Centroid, NumbersOneToAThousandAndAFullTable) {
  int32_t b = 0, s = 0;
  road::GV_GETNO(1000, b, s);
  EXPECT_EQ(b, 19);
  EXPECT_EQ(s, 50);
  road::GV_GETNO(51, b, s);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(road::GV_DATNO(19, 50), 1000);

  CentroidTable t;
  GRAV_RECORD r = road::INIT_GRV_REC();
  for (int32_t bad : {0, -1, 1001}) {
    EXPECT_EQ(t.get(bad, r), 1) << bad;
    EXPECT_EQ(t.put(bad, r), 1) << bad;
  }
  for (int32_t n = 1; n <= 1000; ++n) ASSERT_EQ(t.put(n, with_cut(n * 10.0, 0, 0)), 0);
  int32_t n = 0;
  ASSERT_TRUE(t.search(10000.0, 0, n));
  EXPECT_EQ(n, 1000);
  ASSERT_TRUE(t.search(510.0, 0, n));
  EXPECT_EQ(n, 51);
  // The table is full: no insertion, and the last record is kept.
  EXPECT_EQ(t.insert(5.0, 0), 1);
  EXPECT_EQ(t.write(5.0, with_cut(5.0, 0, 1)), 1);
  EXPECT_EQ(t.get(1000, r), 0);
  EXPECT_EQ(double(r.key), 10000.0);
  EXPECT_EQ(t.get(1, r), 0);
  EXPECT_EQ(double(r.key), 10.0);
}

TEST(Centroid, FileBytesAndDamagedFiles) {
  CentroidTable t;
  ASSERT_EQ(t.write(40.0, with_cut(40.0, 0, 3.0f)), 0);
  std::vector<uint8_t> bytes = t.bytes();
  ASSERT_EQ(bytes.size(), road::kGravFileSize);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  CentroidTable u;
  ASSERT_EQ(u.load(bytes), 0);
  GRAV_RECORD r;
  EXPECT_EQ(u.read(40.0, 0, r), 0);
  EXPECT_EQ(float(r.cut[0][0]), 3.0f);

  auto refused = [&](std::vector<uint8_t> b) {
    CentroidTable v;
    EXPECT_EQ(v.load(b), 1);
    GRAV_RECORD x;
    EXPECT_EQ(v.read(40.0, 0, x), 1);  // the table stays empty
  };
  refused(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));  // short
  std::vector<uint8_t> many = bytes;
  many[1] = 51;  // a count past the block
  refused(many);
  std::vector<uint8_t> nan = bytes;
  qor::st_f64(nan.data() + 2, std::numeric_limits<double>::quiet_NaN());
  refused(nan);
}

TEST(Centroid, HandOverFiles) {
  double x = 0, y = 0;
  // Only values above 0 give a centroid; the greatest wins; a piece of a
  // record at the end and values that are not finite are passed over.
  std::string f = road::jyusin_record(0.0, 1, 1) + road::jyusin_record(-3.0, 2, 2);
  EXPECT_FALSE(road::jyusin_centroid({reinterpret_cast<const uint8_t*>(f.data()), f.size()}, x, y));
  f += road::jyusin_record(2.0, 10, 20) + road::jyusin_record(5.0, 30, 40) +
       road::jyusin_record(std::numeric_limits<double>::infinity(), 7, 7) + road::jyusin_record(1.0, 5, 5) +
       road::jyusin_record(9.0, 8, 8).substr(0, 23);
  ASSERT_TRUE(road::jyusin_centroid({reinterpret_cast<const uint8_t*>(f.data()), f.size()}, x, y));
  EXPECT_EQ(x, 30.0);
  EXPECT_EQ(y, 40.0);

  EXPECT_EQ(road::kirimori_text(0), "     0\r\n");
  EXPECT_EQ(road::kirimori_text(1), "     1\r\n");
  for (const auto& [text, kind] : std::vector<std::pair<std::string, int>>{
           {"     0\r\n", 0}, {"     1\r\n", 1}, {"1", 1}, {"", -1}, {"   12\r\n", -1}, {"  x", -1}}) {
    EXPECT_EQ(road::kirimori_kind({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), kind) << text;
  }
}

}  // namespace

namespace {

class CentroidFile : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
};

TEST_F(CentroidFile, CreatedKeptAcrossOpensAndDamagedFilesLeftAlone) {
  int32_t status = 9;
  road::GRAV_RECORD r;
  road::GRAV_DATA_READ(1.0, 0, r, status);
  EXPECT_EQ(status, 1);  // not open
  road::GRAV_DATA_OPEN(status);
  ASSERT_EQ(status, 0);
  const std::string file = "B:\\ROAD\\SYS\\CROAD027.TMP";
  EXPECT_EQ(qortest::read_file(qor::host_path(file).path).size(), road::kGravFileSize);
  road::GRAV_DATA_WRITE(60.0, with_cut(60.0, 0, 4.5f), status);
  EXPECT_EQ(status, 0);
  road::GRAV_DATA_CLOSE(status);
  EXPECT_EQ(status, 0);

  road::GRAV_DATA_OPEN(status);
  ASSERT_EQ(status, 0);
  road::GRAV_DATA_READ(60.0002, 0, r, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(float(r.cut[0][0]), 4.5f);
  road::GRAV_DATA_GET(1, r, status);
  EXPECT_EQ(status, 0);
  road::GRAV_DATA_GET(2, r, status);
  EXPECT_EQ(status, 2);
  road::GRAV_DATA_CLOSE(status);

  // A short file is not opened and stays as it was.
  qortest::write_file(qor::host_path(file).path, std::string(100, 'x'));
  road::GRAV_DATA_OPEN(status);
  EXPECT_EQ(status, 1);
  road::GRAV_DATA_WRITE(60.0, with_cut(60.0, 0, 1), status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(qortest::read_file(qor::host_path(file).path), std::string(100, 'x'));
}

TEST_F(CentroidFile, HandOverFileTakenOnceAndRemoved) {
  double x = 0, y = 0;
  EXPECT_FALSE(road::GET_JYUSIN_DATA(x, y));
  const auto host = qor::host_path(road::GET_JYUSIN_FNM()).path;
  qortest::write_file(host, road::jyusin_record(3.0, 12.0, 34.0));
  ASSERT_TRUE(road::GET_JYUSIN_DATA(x, y));
  EXPECT_EQ(x, 12.0);
  EXPECT_EQ(y, 34.0);
  EXPECT_FALSE(std::filesystem::exists(host));
  // Without a hand-over file nothing is captured and no record is made.
  road::SET_GRAV_DB(80.0, 3, 1, 0, 0, 0, 0);
  int32_t status = 0;
  road::GRAV_DATA_OPEN(status);
  road::GRAV_RECORD r;
  road::GRAV_DATA_READ(80.0, 0, r, status);
  EXPECT_EQ(status, 1);
  road::GRAV_DATA_CLOSE(status);
}

}  // namespace

// The quantity records of a route: open on the current route, check,
// exists, read, write and the sorted insert, the 500-station limit and a
// full disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "hwydat/hwydat.h"
#include "hwydat/quantity.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"

namespace {

using namespace hwydat;

struct Client {
  Cursor c;
  ROAD_SR_BLOCK b{};
  int16_t ask(int16_t code, int16_t station, float plus, const uint8_t* rec = nullptr) {
    qor::st_i16(b.b, code);
    qor::st_i16(b.b + kStation, station);
    qor::st_f32(b.b + kPlus, plus);
    if (rec) std::memcpy(b.b + kQtyRec, rec, kQuantityRecord);
    serve(b, c);
    return qor::ld_i16(b.b + kQtyStatus);
  }
  int16_t open() {
    qor::st_i16(b.b, kQtyOpen);
    serve(b, c);
    return qor::ld_i16(b.b + kStation);
  }
};

void record_of(uint8_t* rec, float distance, float cut1) {
  std::memset(rec, 0, kQuantityRecord);
  qor::st_f32(rec, distance);
  qor::st_f32(rec + 4, cut1);
}

TEST(HwydatQuantity, RecordsByStationInOrder) {
  qortest::TempWorkspace ws;
  Client q;
  EXPECT_EQ(q.open(), 1);  // no current route yet
  EXPECT_EQ(q.ask(kQtyExists, 1, 0), kNotFound);
  ASSERT_TRUE(set_current_route("B:\\ROAD\\R1"));
  Client k;
  ASSERT_EQ(k.open(), 0);

  uint8_t rec[kQuantityRecord];
  record_of(rec, 20, 3.5f);
  EXPECT_EQ(k.ask(kQtyCheck, 2, 0), 0);
  EXPECT_EQ(k.ask(kQtyExists, 2, 0), 1);
  EXPECT_EQ(k.ask(kQtySortWrite, 2, 0, rec), 0);
  record_of(rec, 20, 1.25f);
  EXPECT_EQ(k.ask(kQtySortWrite, 1, 10.5f, rec), 0);
  record_of(rec, 10, 0.5f);
  EXPECT_EQ(k.ask(kQtySortWrite, 1, 0, rec), 0);
  EXPECT_EQ(k.ask(kQtyExists, 1, 10.5f), 0);

  // A read of a station without a record leaves the block's record alone.
  std::memset(k.b.b + kQtyRec, 0xAB, kQuantityRecord);
  EXPECT_EQ(k.ask(kQtyRead, 3, 0), 1);
  EXPECT_EQ(k.b.b[kQtyRec + 483], 0xAB);
  EXPECT_EQ(k.ask(kQtyRead, 2, 0), 0);
  EXPECT_FLOAT_EQ(qor::ld_f32(k.b.b + kQtyRec + 4), 3.5f);

  // An overwrite keeps one record per station.
  record_of(rec, 20, 7.0f);
  EXPECT_EQ(k.ask(kQtyWrite, 2, 0, rec), 0);
  const std::string d = dump_quantities("B:\\ROAD\\R1");
  EXPECT_EQ(d.substr(0, d.find('\n')).substr(0, 25), "1 0.000 10.000 0.500 0.00");
  EXPECT_NE(d.find("\n1 10.500 20.000 1.250 "), std::string::npos);
  EXPECT_NE(d.find("\n2 0.000 20.000 7.000 "), std::string::npos);
  EXPECT_EQ(std::count(d.begin(), d.end(), '\n'), 3);
}

TEST(HwydatQuantity, FullRouteAndFullDisk) {
  qortest::TempWorkspace ws;
  ASSERT_TRUE(set_current_route("B:\\R2"));
  uint8_t rec[kQuantityRecord];
  record_of(rec, 20, 1);
  // DORYO.DAT of 500 stations, written at once.
  std::string file;
  for (int16_t s = 1; s <= 500; ++s) {
    char head[6];
    qor::st_i16(head, s);
    qor::st_f32(head + 2, 0.0f);
    file.append(head, 6).append(reinterpret_cast<const char*>(rec), kQuantityRecord);
  }
  qortest::write_file(std::filesystem::path(route_folder("B:\\R2")) / "DORYO.DAT", file);
  Client k;
  ASSERT_EQ(k.open(), 0);
  EXPECT_EQ(k.ask(kQtyCheck, 501, 0), kQtyFull);
  EXPECT_EQ(k.ask(kQtySortWrite, 501, 0, rec), kQtyFull);
  EXPECT_EQ(k.ask(kQtyExists, 501, 0), 1);
  // A station that has its record may still be written.
  EXPECT_EQ(k.ask(kQtyCheck, 500, 0), 0);

  ASSERT_TRUE(set_current_route("B:\\R3"));
  qortest::write_file(ws.root() / "settings" / "drives.ini", "[FREE]\r\nB=0\r\n");
  Client n;
  ASSERT_EQ(n.open(), 0);
  EXPECT_EQ(n.ask(kQtyCheck, 1, 0), kQtyNoSpace);
  EXPECT_EQ(n.ask(kQtyWrite, 1, 0, rec), kQtyNoSpace);
  EXPECT_EQ(dump_quantities("B:\\R3"), "");
}

}  // namespace

// The FX and SO cross-section units over the relational-database server in
// process. The system ids are set in every case (a wrong CAD system would
// end the program with code 0; rdb_tables_test.cpp turns such an exit into
// a failure for this whole program).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <filesystem>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/road_fieldbook.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/henkan.h"
#include "roadcmn/rdb_tables.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

using road::JOSDRCMN;
namespace fs = std::filesystem;

std::string p80(const std::string& s) { return std::string(1, char(s.size())) + s; }
const uint8_t* u(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

class XsectTables : public qortest::roadfb::FxTablesTest<false, false> {};

std::string fx_row(int section, int n) {
  std::string r = "S" + std::to_string(section) + " row " + std::to_string(n);
  r.resize(road::kFxRow, '.');
  return r;
}

road::ODAN_HEAD head(double distance, const char* station) {
  road::ODAN_HEAD h{};
  h.points = 7;
  h.ref_x = 1234.5678;
  h.ref_y = -42.125;
  h.dl = 1.5f;
  h.drawing = 3;
  h.distance = distance;
  qor::pstr_set(h.station, station, 16);
  h.obs_elevation = -999.999f;
  return h;
}

// Writes `rows` rows of a section and closes the set.
void write_section(int section, double distance, int rows) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  ASSERT_EQ(st, 0);
  road::JOF_OTKL_PUT(head(distance, ("No." + std::to_string(section)).c_str()), st);
  ASSERT_EQ(st, 0);
  for (int i = 1; i <= rows; ++i) {
    road::JOF_OOKL_PUT(u(fx_row(section, i)), st);
    ASSERT_EQ(st, 0) << i;
  }
  road::JOF_OTKL_CLOSE(st);
  ASSERT_EQ(st, 0);
}

// The rows of a section from its first, joined by "|" (row numbers only).
std::string walk(int section) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  uint8_t row[road::kFxRow];
  std::string out;
  road::JOF_OOKL_TOP(row, st);
  while (st == 0) {
    road::JOF_OOKL_GET(row, st);
    if (st == 0) out += (out.empty() ? "" : "|") + std::string(reinterpret_cast<char*>(row), 12);
  }
  road::JOF_OTKL_CLOSE(st);
  return out;
}

int count_rows(int section) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  uint8_t row[road::kFxRow];
  int n = 0;
  road::JOF_OOKL_TOP(row, st);
  for (road::JOF_OOKL_GET(row, st); st == 0; road::JOF_OOKL_GET(row, st)) ++n;
  road::JOF_OTKL_CLOSE(st);
  return n;
}

TEST_F(XsectTables, FxSectionsOutOfRangeAreRefused) {
  for (int32_t section : {0, 501}) {
    int32_t st = 0;
    road::JOF_OTKL_OPEN(section, st);
    EXPECT_EQ(st, 1) << section;
    EXPECT_FALSE(JOSDRCMN.fx_open);
  }
  int32_t st = 0;
  uint8_t row[road::kFxRow];
  road::JOF_OOKL_GET(row, st);
  EXPECT_EQ(st, 1);  // not open
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(st, 1);
}

TEST_F(XsectTables, ThreeHundredRowsAndNoMore) {
  write_section(12, 40.0, 300);
  int32_t st = -1;
  road::JOF_OTKL_OPEN(12, st);
  ASSERT_EQ(st, 0);
  // Past the last row the counter stands at 301: nothing more is written.
  uint8_t row[road::kFxRow];
  for (int i = 0; i < 300; ++i) road::JOF_OOKL_GET(row, st);
  EXPECT_EQ(JOSDRCMN.structures.fx_counter, 301);
  road::JOF_OOKL_PUT2(u(fx_row(12, 301)), st);
  EXPECT_EQ(st, 2);
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(count_rows(12), 300);
  const std::string all = walk(12);
  EXPECT_EQ(all.substr(0, 12), "S12 row 1...");
  EXPECT_EQ(all.substr(all.size() - 12), "S12 row 300.");
}

TEST_F(XsectTables, RowsReplacedByInputNumberAndAppended) {
  write_section(3, 10.0, 2);
  write_section(4, 20.0, 2);
  int32_t st = -1;
  road::JOF_OTKL_OPEN(3, st);
  uint8_t row[road::kFxRow];
  road::JOF_OOKL_TOP(row, st);
  road::JOF_OOKL_PUT(u(fx_row(30, 1)), st);  // input 1 again: replaced
  EXPECT_EQ(st, 0);
  road::JOF_OOKL_GET(row, st);  // input 2
  road::JOF_OOKL_PUT(u(fx_row(3, 3)), st);   // input 3: appended
  EXPECT_EQ(st, 0);
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(walk(3), "S30 row 1...|S3 row 2....|S3 row 3....");
  EXPECT_EQ(walk(4), "S4 row 1....|S4 row 2....");
  // Deleting section 3 takes its row appended after section 4's too: a new
  // section 3 holds only its own rows.
  road::JOF_OTKL_DEL(3, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(count_rows(3), 0);
  EXPECT_EQ(walk(4), "S4 row 1....|S4 row 2....");
  write_section(3, 10.0, 1);
  EXPECT_EQ(walk(3), "S3 row 1....");

  // One row deleted in a walk: the cursor goes on to the next.
  write_section(5, 30.0, 3);
  road::JOF_OTKL_OPEN(5, st);
  road::JOF_OOKL_TOP(row, st);
  road::JOF_OOKL_GET(row, st);
  road::JOF_OOKL_DEL(st);
  EXPECT_EQ(st, 0);
  road::JOF_OOKL_GET2(row, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(row), 12), "S5 row 3....");
  road::JOF_OOKL_DEL(st);
  road::JOF_OOKL_DEL(st);
  EXPECT_EQ(st, 2);  // none left
  road::JOF_OTKL_CLOSE(st);
  EXPECT_EQ(walk(5), "S5 row 1....");
}

TEST_F(XsectTables, HeadersSeekAndDelete) {
  write_section(7, 120.5, 2);
  write_section(8, 60.25, 3);
  write_section(9, 300.0, 1);
  int32_t st = -1;
  // A section without header: a cleared header and status 2.
  road::JOF_OTKL_OPEN(20, st);
  road::ODAN_HEAD h = head(1.0, "x");
  road::JOF_OTKL_GET(h, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(h.points, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(h.station), 17), p80(std::string(16, ' ')));
  // Opening another section closes this one on the server first: the new
  // handles are the freed ones.
  const int16_t handles[2] = {JOSDRCMN.structures.fx_head, JOSDRCMN.structures.fx_point};
  road::JOF_OTKL_OPEN(8, st);
  EXPECT_EQ(JOSDRCMN.structures.fx_head, handles[0]);
  EXPECT_EQ(JOSDRCMN.structures.fx_point, handles[1]);
  road::JOF_OTKL_GET(h, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(h.points, 7);
  EXPECT_DOUBLE_EQ(h.ref_x, 1234.5678);
  EXPECT_DOUBLE_EQ(h.ref_y, -42.125);
  EXPECT_FLOAT_EQ(h.dl, 1.5f);
  EXPECT_EQ(h.drawing, 3);
  EXPECT_DOUBLE_EQ(h.distance, 60.25);
  EXPECT_EQ(std::string(qor::pstr_view(h.station)), "No.8            ");
  EXPECT_FLOAT_EQ(h.obs_elevation, -999.999f);
  // Deleting the open section is refused.
  road::JOF_OTKL_DEL(8, st);
  EXPECT_EQ(st, 1);
  road::JOF_OTKL_CLOSE(st);

  int32_t section = 0;
  double distance = 0;
  EXPECT_TRUE(road::JOF_OTKL_SEEK(2, section, distance));
  EXPECT_EQ(section, 8);
  EXPECT_DOUBLE_EQ(distance, 60.25);
  distance = 300.0;
  EXPECT_TRUE(road::JOF_OTKL_SEEK(1, section, distance));
  EXPECT_EQ(section, 9);
  section = 7;
  EXPECT_TRUE(road::JOF_OTKL_SEEK(0, section, distance));
  EXPECT_DOUBLE_EQ(distance, 120.5);
  section = 70;
  EXPECT_FALSE(road::JOF_OTKL_SEEK(0, section, distance));
  EXPECT_FALSE(JOSDRCMN.fx_open);
  int32_t count = 0;
  road::JOF_O_MAX(count);
  EXPECT_EQ(count, 3);
  EXPECT_FALSE(JOSDRCMN.fx_open);

  // Deleting another section: its header and rows go, the set is closed.
  road::JOF_OTKL_DEL(7, st);
  EXPECT_EQ(st, 0);
  EXPECT_FALSE(JOSDRCMN.fx_open);
  road::JOF_O_MAX(count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(count_rows(7), 0);
  EXPECT_EQ(count_rows(8), 3);
  section = 7;
  EXPECT_FALSE(road::JOF_OTKL_SEEK(0, section, distance));
}

// ------------------------------------------------------------ SO set

struct QOR_PACKED PointRecord {
  int32_t section, side, input;
  double offset, ground;
  int32_t kind;
  double l, b, staff, ih, l2, l3, b2, staff2;
  int32_t remark, backsight;
};
static_assert(sizeof(PointRecord) == 104);

// Appends SO points (section, side, input) to "SOODAT00.DBF".
void add_points(std::initializer_list<std::array<int, 3>> points) {
  TCB& l = JOSDRCMN.link;
  uint8_t name[81];
  road::GET_RDB_FNAME(name, u(p80("SOODAT00.DBF")), 0);
  int32_t t = 0, st = 0, rec = 0;
  road::RDBC_OPEN(l, name, t, st);
  ASSERT_EQ(st, 0);
  for (const auto& p : points) {
    PointRecord r{};
    r.section = p[0];
    r.side = p[1];
    r.input = p[2];
    r.offset = p[1] == 1 ? -2.5 * p[2] : 2.5 * p[2];
    r.ground = 10.125;
    r.kind = 12;
    r.b = 1.234567;
    r.remark = 123;
    r.backsight = p[2] - 1;
    uint8_t rec_bytes[512] = {};
    std::memcpy(rec_bytes, &r, sizeof r);
    uint8_t row[512];
    std::memset(row, ' ', sizeof row);
    road::PACK_OR_RECORD(false, 16, JOSDRCMN.structures.fields[3], rec_bytes, row);
    road::RDBC_APPEND(l, int16_t(t), rec, row, st);
    ASSERT_EQ(st, 0);
  }
  road::RDBC_CLOSE(l, int16_t(t), st);
}

std::string so_walk(int section) {
  int32_t st = -1;
  road::JOS_OTKL_OPEN(section, st);
  EXPECT_EQ(st, 0);
  road::ODAN_POINT p{};
  std::string out;
  road::JOS_OOKL_TOP(p, st);
  for (road::JOS_OOKL_GET(p, st); st == 0; road::JOS_OOKL_GET(p, st))
    out += std::string(p.left ? "L" : "R") + std::to_string(p.input) + " ";
  road::JOS_OTKL_CLOSE(st);
  return out;
}

TEST_F(XsectTables, SoPointsWalkLeftThenRight) {
  add_points({{6, 2, 1}, {5, 2, 2}, {6, 1, 2}, {5, 2, 1}, {6, 1, 1}, {7, 1, 1}});
  // Section 5 has no left input 1: the walk starts on the right side.
  EXPECT_EQ(so_walk(5), "R1 R2 ");
  EXPECT_EQ(so_walk(6), "L1 L2 R1 ");
  int32_t st = -1;
  road::JOS_OTKL_OPEN(6, st);
  road::ODAN_POINT p{};
  road::JOS_OOKL_GET2(p, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(p.left, 1);
  EXPECT_EQ(p.kind, 12);
  EXPECT_DOUBLE_EQ(p.offset, -2.5);
  EXPECT_FLOAT_EQ(p.ground_height, 10.125f);
  EXPECT_DOUBLE_EQ(p.angle_b, 1.234567);
  EXPECT_EQ(p.remark, 123);
  road::JOS_OTKL_CLOSE(st);

  // A section without points opens; its first read answers 2.
  road::JOS_OTKL_OPEN(9, st);
  EXPECT_EQ(st, 0);
  road::JOS_OOKL_GET2(p, st);
  EXPECT_EQ(st, 2);
  // A header written for 9, then read through the number set apart.
  road::JOS_OTKL_PUT(head(45.0, "No.9"), st);
  EXPECT_EQ(st, 0);
  road::JOS_OTKL_OPEN_SPECIAL(5);
  road::ODAN_HEAD h{};
  road::JOS_OTKL_GET(h, st);
  EXPECT_EQ(st, 2);
  road::JOS_OTKL_OPEN_SPECIAL(9);
  road::JOS_OTKL_GET(h, st);
  EXPECT_EQ(st, 0);
  EXPECT_DOUBLE_EQ(h.distance, 45.0);
  road::JOS_OTKL_CLOSE(st);
  int32_t section = 0;
  double distance = 45.0;
  EXPECT_TRUE(road::JOS_OTKL_SEEK(1, section, distance));
  EXPECT_EQ(section, 9);
  // The FX header table knows nothing of it.
  EXPECT_FALSE(road::JOF_OTKL_SEEK(1, section, distance));
}

}  // namespace

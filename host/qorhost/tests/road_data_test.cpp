// The road-data text of the host: what is refused with its line, and a
// route's planned sections and road records filed and shown back through
// qorhost so that the shown text files again to the same bytes; the
// report lines after XSLEVINP and EARTHVOL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <array>
#include <cstring>

#include "../road_data.h"
#include "../road_report.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "roadcmn/section_set.h"

namespace {

namespace fs = std::filesystem;

// Table-driven: each text is parsed under its kind, and a refused one must return false with a
// message opening with the file name given ("F") and the line at fault.
TEST(RoadText, FaultsAreRefusedWithTheirLine) {
  struct Case {
    const char* kind;
    const char* text;
    const char* err;  // empty: read
  };
  const Case cases[] = {
      {"sections", "# remark\n\nsection 20 12.65 3 3 6 -6 1 1.5 # after\r\nsection 0 12.3 3 3 2 2 1 1.5\n", ""},
      {"sections", "section 0 12.3 3 3 2 2 1\n", "F line 1: a section is \"section DISTANCE"},
      {"sections", "\nsection 0 12.3 3 3 2 2 1 1.5 9\n", "F line 2: a section is"},
      {"sections", "section 0 12,3 3 3 2 2 1 1.5\n", "F line 1: the height 12,3 is no number"},
      {"sections", "section 0 12.3 -3 3 2 2 1 1.5\n", "F line 1: the left width -3 is below 0"},
      {"sections", "section 0 12.3 3 3 2 2 1 nan\n", "F line 1: the fill slope nan is no number"},
      {"sections", "section 0 12.3 3 3 2 2 1 1e999\n", "F line 1: the fill slope 1e999 is no number"},
      {"sections", "record 0 2\n", "F line 1: \"record\" is no line of the sections"},
      {"sections", "section 20 1 1 1 1 1 1 1\nsection 0 1 1 1 1 1 1 1\nsection 20.0002 1 1 1 1 1 1 1\n",
       "F line 3: the distance 20.0002 is given on line 1 already"},
      {"records", "record 0 2\nrecord 0 3 0A\nrecord 20 2\n", ""},
      {"records", "record 0 256\n", "F line 1: the kind 256 is out of range (0 to 255)"},
      {"records", "record 0 2 ABC\n", "F line 1: the bytes are two hexadecimal digits each"},
      {"records", "record 0 2 GG\n", "F line 1: the bytes GG are not hexadecimal"},
      {"records", "record x 2\n", "F line 1: the distance x is no number"},
      {"records", "record 40 2\nrecord 40 2\n", "F line 2: the distance 40 with the kind 2 is given on line 1"},
      {"records", "section 0 1 1 1 1 1 1 1\n", "F line 1: \"section\" is no line of the records"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so no result or message of an earlier text can satisfy a later check.
    qorhost::RoadText t;
    std::string err;
    const bool ok = qorhost::parse_road_text(c.kind, c.text, "F", t, err);
    if (*c.err == 0) {
      EXPECT_TRUE(ok) << c.text << err;
    } else {
      EXPECT_FALSE(ok) << c.text;
      // rfind from position 0 matches at the start only, so a case may give just the beginning of
      // a long message.
      EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    }
  }
  // Read in added-distance order.
  qorhost::RoadText t;
  std::string err;
  // This text gives distance 20 before 0, so finding 0 at index 0 proves the sorting, and the -6
  // at index 1 shows that the other values moved with their distance.
  ASSERT_TRUE(qorhost::parse_road_text("sections", cases[0].text, "F", t, err));
  ASSERT_EQ(t.sections.size(), 2u);
  EXPECT_EQ(t.sections[0].distance, 0.0);
  EXPECT_EQ(t.sections[1].right_fall, -6.0);
  // A record's bytes after its kind; the rest zero.
  ASSERT_TRUE(qorhost::parse_road_text("records", "record 0 3 0AFF\n", "F", t, err));
  EXPECT_EQ(t.records[0].rec[0], 3);
  EXPECT_EQ(t.records[0].rec[1], 0x0A);
  EXPECT_EQ(t.records[0].rec[2], 0xFF);
  EXPECT_EQ(t.records[0].rec[3], 0);
}

// Gives each test its own workspace and runs the host in it; the files are then read directly from
// disk, not through the host.
class RoadData : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ws_.init().code, 0); }
  qortest::Run host(const std::vector<std::string>& args) { return ws_.host(args); }
  // Where the host route B:\ROAD\MINE lies on disk: the drive letter is a folder under "drives".
  fs::path route_file(const char* name) const { return ws_.root() / "drives" / "B" / "ROAD" / "MINE" / name; }
  qortest::HostWorkspace ws_;
};

// Files, shows and files again, first the sections and then the records. Comparing the stored
// bytes, not the text, catches a value that loses digits when shown.
TEST_F(RoadData, FiledShownAndFiledAgainToTheSameBytes) {
  const fs::path sample = ws_.root() / "drives" / "B" / "ROAD" / "ROUTE1" / "KEIKAKU.DAT";
  const std::string sample_before = qortest::read_file(sample);
  // Deliberately out of order (40, 0, 12.345): the file must come out the same when the sorted
  // listing is filed afterwards.
  const std::string sections =
      "section 40 101.25 3.5 3.5 2 2 1 1.5\nsection 0 100.1 3.5 3.5 2 2 1 1.5\nsection 12.345 100.5 3.5 4 2 -3 1.2 1.8\n";
  auto r = host({"road-file", "B:\\ROAD\\MINE", "sections", ws_.write("s.txt", sections).string()});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("the route B:\\ROAD\\MINE holds 3 planned sections now"), std::string::npos) << r.out;
  const std::string stored = qortest::read_file(route_file("KEIKAKU.DAT"));
  // 64 bytes a section, so 192 here.
  ASSERT_EQ(stored.size(), 3u * 64);

  // The route is given in lower case here and must reach the same files.
  auto shown = host({"road-show", "b:\\road\\mine", "sections"});
  ASSERT_EQ(shown.code, 0);
  EXPECT_NE(shown.out.find("section 0 100.1 3.5 3.5 2 2 1 1.5\nsection 12.345 100.5 3.5 4 2 -3 1.2 1.8\n"
                           "section 40 101.25 3.5 3.5 2 2 1 1.5\n"),
            std::string::npos)
      << shown.out;
  // The whole output is filed, not just the section lines, so whatever else road-show prints must
  // be readable as road text too.
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "sections", ws_.write("again.txt", shown.out).string()}).code, 0);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), stored);

  // Two records share distance 40; they are expected back ordered by distance and then by kind, 2
  // before 7.
  const std::string records = "record 12.345 2\nrecord 0 2\nrecord 40 2\nrecord 40 7 0102\n";
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "records", ws_.write("r.txt", records).string()}).code, 0);
  const std::string rec_stored = qortest::read_file(route_file("ROADREC.DAT"));
  // 840 bytes a record however few are given in the text, so 3360 here.
  ASSERT_EQ(rec_stored.size(), 4u * 840);
  auto rshown = host({"road-show", "B:\\ROAD\\MINE", "records"});
  EXPECT_NE(rshown.out.find("record 0 2\nrecord 12.345 2\nrecord 40 2\nrecord 40 7 0102\n"), std::string::npos)
      << rshown.out;
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "records", ws_.write("r2.txt", rshown.out).string()}).code, 0);
  EXPECT_EQ(qortest::read_file(route_file("ROADREC.DAT")), rec_stored);
  // The sample's route beside it is untouched.
  EXPECT_EQ(qortest::read_file(sample), sample_before);
}

TEST_F(RoadData, AFaultyTextOrRouteChangesNothing) {
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "sections", ws_.write("s.txt", "section 0 1 1 1 1 1 1 1\n").string()})
                .code,
            0);
  const std::string before = qortest::read_file(route_file("KEIKAKU.DAT"));
  // The first line is good and differs from what is stored; the second is one number short.
  // Unchanged bytes therefore show that the text is checked whole before anything is written.
  auto r = host({"road-file", "B:\\ROAD\\MINE", "sections",
                 ws_.write("bad.txt", "section 0 2 2 2 2 2 2 2\nsection 20 2 2 2 2 2 2\n").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), before);
  // Another drive, a path climbing out of its drive and a bare root. The text itself is good, so
  // code 3 can come only from the route; a faulty text or an unknown kind gives 2.
  for (const char* route : {"C:\\ROAD\\X", "B:\\..\\X", "B:\\"}) {
    auto refused = host({"road-file", route, "sections", ws_.write("ok.txt", "section 0 2 2 2 2 2 2 2\n").string()});
    EXPECT_EQ(refused.code, 3) << route;
  }
  EXPECT_EQ(host({"road-show", "B:\\ROAD\\MINE", "heights"}).code, 2);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), before);
}

}  // namespace

namespace {

// A stored section: header values and rows of (kind, name, value at 12,
// reading at 24, distance at 32).
struct RowSpec {
  uint8_t kind;
  // At most 10 bytes: the name starts at offset 2 and the value at 12 is written after it, over
  // any longer tail.
  const char* name;
  float at12, reading, distance;
};
// Builds a section in its stored layout, with a length byte before each text. The station is blank
// padded to 16 characters and its length byte is 16 even for a short name such as NO.0, so the
// notes have to drop the blanks themselves.
qorhost::FieldBookSection section(const char* station, double distance, float centre, std::vector<RowSpec> rows) {
  qorhost::FieldBookSection s;
  s.head.distance = distance;
  std::string padded = station;
  padded.resize(16, ' ');
  s.head.station[0] = 16;
  std::memcpy(s.head.station + 1, padded.data(), 16);
  s.head.elevation = s.head.obs_elevation = centre;
  for (const RowSpec& r : rows) {
    // Zeroed first, so the bytes no field covers are the same in each row.
    std::array<uint8_t, road::kFxRow> b{};
    b[0] = r.kind;
    b[1] = uint8_t(std::strlen(r.name));
    std::memcpy(b.data() + 2, r.name, b[1]);
    qor::st_f32(b.data() + 12, r.at12);
    qor::st_f32(b.data() + 24, r.reading);
    qor::st_f32(b.data() + 32, r.distance);
    s.rows.push_back(b);
  }
  return s;
}

// NO.0 is complete and must draw no note, although its kind 3 row lies at distance 0. In NO.1 the
// centre and rows 1 to 3 each draw one, while row 4, of kind 6 and all zero, draws none.
// NO.2-ABCDEFGHIJK is exactly 16 characters long, enough to be told as cut.
TEST(FieldBookNotes, DefaultsCentreSightsAndCutNamesAreTold) {
  const std::vector<qorhost::FieldBookSection> book = {
      section("NO.0", 0, 12.8f, {{3, "S0", 1.5f, 0, 0}, {8, "P1", 0, 1.25f, 6}, {9, "P2", 0, 1.3f, 3}}),
      section("NO.1", 20, 0, {{3, "S1", 0, 0, 0}, {8, "P1", 0, 0, 6}, {9, "C", 0, 1.4f, 0}, {6, "T", 0, 0, 0}}),
      section("NO.2-ABCDEFGHIJK", 40, 12.5f, {}),
  };
  const std::vector<std::string> notes = qorhost::field_book_notes(book);
  const std::vector<std::string> want = {
      "station NO.1 (20.000 m): no centre height (taken as 0): the section is levelled from 0 m",
      "station NO.1 (20.000 m) row 1 (S1): no instrument height (taken as 0)",
      "station NO.1 (20.000 m) row 2 (P1): no reading (taken as 0)",
      "station NO.1 (20.000 m) row 3 (C): a sight at distance 0: it stands for the centre in the ground line, in "
      "place of the levelled centre",
      "station NO.2-ABCDEFGHIJK (40.000 m): the name fills the 16 characters a station name keeps; a longer one "
      "was cut to them",
  };
  // Comparing whole vectors also fixes the order of the notes and fails on an extra one.
  EXPECT_EQ(notes, want);
  EXPECT_TRUE(qorhost::field_book_notes({book[0]}).empty());
}

// Of the stations 0, 47.5 and 120 only 47.5 has no name in the list, so it alone is told, with
// three decimals.
TEST(MissingSets, EachStationWithoutItsSetIsNamed) {
  const std::vector<std::string> names = {road::section_set_name(0), road::section_set_name(120)};
  EXPECT_EQ(qorhost::missing_set_notes({0, 47.5, 120}, names),
            std::vector<std::string>{"47.500 m: no set \"現況 47.500\""});
  EXPECT_TRUE(qorhost::missing_set_notes({0, 120}, names).empty());
}

}  // namespace

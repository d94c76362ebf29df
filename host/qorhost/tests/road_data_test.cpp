// The road-data text of the host: what is refused with its line, and a
// route's planned sections and road records filed and shown back through
// qorhost so that the shown text files again to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../road_data.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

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
    qorhost::RoadText t;
    std::string err;
    const bool ok = qorhost::parse_road_text(c.kind, c.text, "F", t, err);
    if (*c.err == 0) {
      EXPECT_TRUE(ok) << c.text << err;
    } else {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(err.rfind(c.err, 0), 0u) << err;
    }
  }
  // Read in added-distance order.
  qorhost::RoadText t;
  std::string err;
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

class RoadData : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ws_.init().code, 0); }
  qortest::Run host(const std::vector<std::string>& args) { return ws_.host(args); }
  fs::path route_file(const char* name) const { return ws_.root() / "drives" / "B" / "ROAD" / "MINE" / name; }
  qortest::HostWorkspace ws_;
};

TEST_F(RoadData, FiledShownAndFiledAgainToTheSameBytes) {
  const fs::path sample = ws_.root() / "drives" / "B" / "ROAD" / "ROUTE1" / "KEIKAKU.DAT";
  const std::string sample_before = qortest::read_file(sample);
  const std::string sections =
      "section 40 101.25 3.5 3.5 2 2 1 1.5\nsection 0 100.1 3.5 3.5 2 2 1 1.5\nsection 12.345 100.5 3.5 4 2 -3 1.2 1.8\n";
  auto r = host({"road-file", "B:\\ROAD\\MINE", "sections", ws_.write("s.txt", sections).string()});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("the route B:\\ROAD\\MINE holds 3 planned sections now"), std::string::npos) << r.out;
  const std::string stored = qortest::read_file(route_file("KEIKAKU.DAT"));
  ASSERT_EQ(stored.size(), 3u * 64);

  auto shown = host({"road-show", "b:\\road\\mine", "sections"});
  ASSERT_EQ(shown.code, 0);
  EXPECT_NE(shown.out.find("section 0 100.1 3.5 3.5 2 2 1 1.5\nsection 12.345 100.5 3.5 4 2 -3 1.2 1.8\n"
                           "section 40 101.25 3.5 3.5 2 2 1 1.5\n"),
            std::string::npos)
      << shown.out;
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "sections", ws_.write("again.txt", shown.out).string()}).code, 0);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), stored);

  const std::string records = "record 12.345 2\nrecord 0 2\nrecord 40 2\nrecord 40 7 0102\n";
  ASSERT_EQ(host({"road-file", "B:\\ROAD\\MINE", "records", ws_.write("r.txt", records).string()}).code, 0);
  const std::string rec_stored = qortest::read_file(route_file("ROADREC.DAT"));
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
  auto r = host({"road-file", "B:\\ROAD\\MINE", "sections",
                 ws_.write("bad.txt", "section 0 2 2 2 2 2 2 2\nsection 20 2 2 2 2 2 2\n").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), before);
  for (const char* route : {"C:\\ROAD\\X", "B:\\..\\X", "B:\\"}) {
    auto refused = host({"road-file", route, "sections", ws_.write("ok.txt", "section 0 2 2 2 2 2 2 2\n").string()});
    EXPECT_EQ(refused.code, 3) << route;
  }
  EXPECT_EQ(host({"road-show", "B:\\ROAD\\MINE", "heights"}).code, 2);
  EXPECT_EQ(qortest::read_file(route_file("KEIKAKU.DAT")), before);
}

}  // namespace

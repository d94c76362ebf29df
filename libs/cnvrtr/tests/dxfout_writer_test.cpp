// The DXF writer's driver, section join, header variables, tables and
// objects on fixture drawings; whole files compared with golden files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "core/checks.h"
#include "dxf/dxfout_cond.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "dxf_readers.h"
#include "dxfout/driver.h"
#include "dxfout/output.h"
#include "dxfout/tables.h"
#include "fixture.h"
#include "qortest/golden.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace cnvrtr;
using cnvtest::host;

// One DXF group: a code line and the value line after it. Both stay text, so the tests compare
// codes as strings such as "0" or "70".
struct Group {
  std::string code, value;
};

// The groups of a DXF text (code blanks removed).
std::vector<Group> groups(const std::string& text) {
  std::vector<Group> g;
  size_t pos = 0;
  // Hands out the text up to the next CR LF and steps past it. Text without a closing CR LF yields
  // false, so an unfinished last line is not counted as a group.
  auto line = [&](std::string& out) {
    const size_t e = text.find("\r\n", pos);
    if (e == std::string::npos) return false;
    out = text.substr(pos, e - pos);
    pos = e + 2;
    return true;
  };
  std::string c, v;
  // Codes and values alternate, so lines are taken in twos and a code with no value after it is
  // dropped.
  while (line(c) && line(v)) {
    // Codes are padded on the left, "  0" for example, and comparisons need the bare "0". Values
    // keep their blanks.
    c.erase(0, c.find_first_not_of(' '));
    g.push_back({c, v});
  }
  return g;
}

// "HEADER", "CLASSES", ... and the tables of TABLES in their order.
std::vector<std::string> outline(const std::vector<Group>& g) {
  std::vector<std::string> o;
  // Writing the bound as i + 1 < g.size() keeps g[i + 1] in range and also holds for an empty
  // list, where size() - 1 would wrap around.
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    if (!(g[i].code == "0" && (g[i].value == "SECTION" || g[i].value == "TABLE"))) continue;
    const size_t n = g[i + 1].code == "999" ? i + 2 : i + 1;  // the header's comment
    if (n < g.size() && g[n].code == "2") o.push_back(g[n].value);
  }
  return o;
}

// Every table's count against the records it holds.
void expect_table_counts(const std::vector<Group>& g) {
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    if (!(g[i].code == "0" && g[i].value == "TABLE")) continue;
    const std::string name = g[i + 1].value;
    int count = -1, records = 0;
    // The table's name is the group right after its "0", so the scan for the count and the records
    // starts two groups on.
    size_t j = i + 2;
    for (; j < g.size() && !(g[j].code == "0" && g[j].value == "ENDTAB"); ++j) {
      // The first group 70 is the table's own count; later ones belong to the records and are
      // passed over. With no group 70 at all, count stays -1 and the comparison fails.
      if (g[j].code == "70" && count < 0) count = std::stoi(g[j].value);
      if (g[j].code == "0") ++records;
    }
    EXPECT_EQ(count, records) << "table " << name;
    // Resumes at the ENDTAB just found, so no record is looked at twice.
    i = j;
  }
}

// Fixture for whole runs of the writer. A test saves its conditions first, then converts the
// drawing in dbcb and reads the result back from the host file behind the drive name. The paper is
// 420 by 297 with a frame of 400 by 287, which a test may replace before converting.
class DxfWriter : public cnvtest::CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    ASSERT_TRUE(qor::dirs::set_folder(44, "A:\\XLOG\\"));
    SET_PSIZE(dbcb, 0, 0, 420, 297);
    SET_PFRAME(dbcb, 10, 5, 410, 292);
  }
  // Saves the DXF version for the runs that follow. convert() has no version argument, so this has
  // to come before it, and again to change version within a test.
  void conditions(int16_t version) {
    const dxfout::Param p{version, 1, 0, 5, 0, 0};
    DXFOUTCONVERTDATASAVE(&p);
  }
  int32_t convert(const std::string& target, bool dwg = false, int32_t mode = 0) {
    const qor::PStr name(target);
    // Starts at -1 so that a driver returning without setting the result does not pass for a
    // success.
    int32_t rtn = -1;
    DXFOUTCONVERTMAIN(dbcb, name.raw(), dwg, mode, &rtn);
    return rtn;
  }
  std::string written(const std::string& target) { return qortest::read_file(host(target)); }
  void drives_ini(const std::string& text) { qortest::write_file(ws.root() / "settings" / "drives.ini", text); }
};

TEST_F(DxfWriter, EmptyDrawingInEachVersion) {
  // Version 12 has neither CLASSES nor OBJECTS and four tables; 13 and 14 share one longer outline
  // but have golden files of their own.
  const struct {
    int16_t version;
    const char* golden;
    std::vector<std::string> outline;
  } cases[] = {
      {12, "dxfout_empty_r12.dxf", {"HEADER", "TABLES", "LTYPE", "VPORT", "LAYER", "STYLE", "BLOCKS", "ENTITIES"}},
      {13, "dxfout_empty_r13.dxf",
       {"HEADER", "CLASSES", "TABLES", "LTYPE", "VPORT", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
        "BLOCK_RECORD", "BLOCKS", "ENTITIES", "OBJECTS"}},
      {14, "dxfout_empty_r14.dxf",
       {"HEADER", "CLASSES", "TABLES", "LTYPE", "VPORT", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
        "BLOCK_RECORD", "BLOCKS", "ENTITIES", "OBJECTS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    conditions(c.version);
    dxfout::set_handle_no(100);
    const std::string target = std::string("B:\\") + c.golden;
    ASSERT_EQ(convert(target), RTN_OK);
    const std::string text = written(target);
    qortest::expect_golden_file(std::string(CNVRTR_GOLDEN) + "/" + c.golden, text);
    const auto g = groups(text);
    EXPECT_EQ(outline(g), c.outline);
    // The closing group is exactly 10 characters: three for the padded code, three for EOF and two
    // line ends of two.
    EXPECT_EQ(text.substr(text.size() - 10), "  0\r\nEOF\r\n");
    expect_table_counts(g);

    // $HANDSEED is the next free handle: one above every handle written.
    int32_t highest = 0;
    std::string seed;
    std::vector<std::string> objects;
    bool in_objects = false;
    for (size_t i = 0; i < g.size(); ++i) {
      if (g[i].value == "$HANDSEED") seed = g[i + 1].value;
      // Stays set to the end of the file, which is enough because the outline checked above has
      // OBJECTS as its last section.
      if (g[i].code == "2" && g[i].value == "OBJECTS") in_objects = true;
      // Handles follow the entry's "0" group (DIMSTYLE's empty group 5 is no handle).
      if ((g[i].code == "5" || g[i].code == "105") && i > 0 && g[i - 1].code == "0") {
        // Handles are hexadecimal text, so "1C" counts as 28; comparing the strings would put "D"
        // above "1B".
        highest = std::max<int32_t>(highest, std::stoi(g[i].value, nullptr, 16));
        if (in_objects) objects.push_back(g[i].value);
      }
    }
    if (c.version == 12) {
      // Without a $HANDSEED group the seed stays empty, and a highest of 0 shows that no entry
      // carries a handle.
      EXPECT_EQ(seed, "");
      EXPECT_EQ(highest, 0);
    } else {
      EXPECT_EQ(seed, dxfout::HANDLENOTO16STR(highest + 1));
      EXPECT_EQ(objects, (std::vector<std::string>{"C", "D", "1B", "1C"}));
    }
  }
}

TEST_F(DxfWriter, LayersThatExistAreListedOnceEach) {
  conditions(13);
  layer(1, "道路");
  layer(3, "0");  // a layer named "0" is the table's own "0"
  layer(4, "");
  const std::string target = "B:\\LAYERS.DXF";
  ASSERT_EQ(convert(target), RTN_OK);
  cnvtest::expect_read_whole(host(target));
  const auto g = groups(written(target));
  std::vector<std::string> names;
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    // The table's own name LAYER comes with code 2, so testing for code 0 picks out the records.
    // The inner loop stops at the next "0" and so stays within one record.
    if (g[i].code == "0" && g[i].value == "LAYER") {
      for (size_t j = i + 1; j < g.size() && g[j].code != "0"; ++j)
        if (g[j].code == "2") names.push_back(g[j].value);
    }
  }
  // "0", layer 0 by its condition name, 1 by its own, 4 by the made name;
  // layer 2 does not exist.
  EXPECT_EQ(names, (std::vector<std::string>{"0", "HOJOSO", "道路", "LAYER004"}));
  expect_table_counts(g);
}

TEST_F(DxfWriter, FrameWithoutHeightGivesASquareView) {
  conditions(14);
  // Both y values are 50, so the frame is 420 wide and 0 high, and its width divided by its height
  // has no finite value.
  SET_PFRAME(dbcb, 0, 50, 420, 50);
  const std::string target = "B:\\FLAT.DXF";
  ASSERT_EQ(convert(target), RTN_OK);
  cnvtest::expect_read_whole(host(target));
  const auto g = groups(written(target));
  std::map<std::string, std::string> vport;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == "2" && g[i].value == "*ACTIVE") {
      for (size_t j = i; j < g.size() && g[j].code != "0"; ++j) vport[g[j].code] = g[j].value;
    }
  }
  EXPECT_EQ(vport["40"], "0.000000");
  EXPECT_EQ(vport["41"], "1.000000");
  // Looks through the whole file, since a division by the zero height could surface in a header
  // variable as well as in the view.
  for (const auto& x : g) EXPECT_TRUE(x.value.find("nan") == std::string::npos && x.value.find("inf") == std::string::npos);
}

TEST_F(DxfWriter, StylesFromTheDxfstyleFile) {
  conditions(13);
  // Two entries for one name: the first counts; a code on the last line
  // has no value.
  qortest::write_suite_file("C:\\JOKEN\\DXFSTYLE.XXX",
                            "  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n  3\r\nROMANS\r\n 41\r\n0.8\r\n"
                            "1000\r\nMS Mincho\r\n1071\r\n34\r\n  0\r\nSTYLE\r\n  2\r\nSTANDARD\r\n  3\r\nOTHER\r\n  0\r\n");
  const std::string file = qortest::read_file(host("C:\\JOKEN\\DXFSTYLE.XXX"));
  // The name is asked for in lower case while the file has STANDARD, so the lookup must ignore
  // case.
  const dxfout::StyleFonts f = dxfout::FONT_STYLE_INFO_GET(file, "standard");
  EXPECT_EQ(f.han, "ROMANS");
  EXPECT_DOUBLE_EQ(f.hiritu, 0.8);
  EXPECT_EQ(f.x1000, "MS Mincho");
  // A name without an entry gets the defaults: font TXT, no second font and a width ratio of 1.
  const dxfout::StyleFonts none = dxfout::FONT_STYLE_INFO_GET(file, "MINCHO");
  EXPECT_EQ(none.han, "TXT");
  EXPECT_EQ(none.zen, "");
  EXPECT_DOUBLE_EQ(none.hiritu, 1.0);

  const std::string target = "B:\\STYLE.DXF";
  ASSERT_EQ(convert(target), RTN_OK);
  cnvtest::expect_read_whole(host(target));
  const std::string text = written(target);
  EXPECT_NE(text.find("  3\r\nROMANS\r\n  4\r\n\r\n1001\r\nACAD\r\n1000\r\nMS Mincho\r\n1071\r\n34\r\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 41\r\n0.800000\r\n"), std::string::npos);
  // The DIMSTYLE's text style is the first STYLE record.
  const auto g = groups(text);
  std::string first_style, dim_style;
  for (size_t i = 0; i + 1 < g.size(); ++i) {
    // Takes the group right after the first STYLE record's "0", where its handle stands, to
    // compare with the handle in group 340.
    if (g[i].code == "0" && g[i].value == "STYLE" && first_style.empty()) first_style = g[i + 1].value;
    if (g[i].code == "340") dim_style = g[i].value;
  }
  // Without this check, two empty strings would compare equal and hide a missing style or
  // reference.
  EXPECT_FALSE(first_style.empty());
  EXPECT_EQ(dim_style, first_style);

  // Version 12 has no extended data, so the same style file must produce no 1001 group.
  conditions(12);
  ASSERT_EQ(convert(target), RTN_OK);
  cnvtest::expect_read_whole(host(target));
  EXPECT_EQ(written(target).find("1001\r\n"), std::string::npos);
}

TEST_F(DxfWriter, ALostSectionFailsTheRun) {
  conditions(13);
  qortest::write_file(host("B:\\OLD.DXF"), "old");
  qor::PStr dir;
  TEMPDIRECTORYGET(dir.raw());
  // The HEADER work file cannot be made: a folder holds its name.
  const auto blocker = host(dir.str() + "HEADERS.WFP");
  std::filesystem::create_directories(blocker);
  EXPECT_NE(convert("B:\\OLD.DXF"), RTN_OK);
  EXPECT_EQ(written("B:\\OLD.DXF"), "old");
  EXPECT_FALSE(std::filesystem::exists(host(dxfout::temp_dxf_name())));
  // HEADERS.WFP is left out here because the blocking folder still holds that name; the second run
  // below checks all five.
  for (const char* wf : {"TABLES.WFP", "BLOCKS.WFP", "ENTITIES.WFP", "OBJECTS.WFP"})
    EXPECT_FALSE(std::filesystem::exists(host(dir.str() + wf))) << wf;
  // The first blocker has to go, or the second run would fail at the header again and never reach
  // the final file.
  std::filesystem::remove(blocker);

  // The final file cannot be made: its status is the result.
  const auto target_blocker = host(dxfout::temp_dxf_name());
  std::filesystem::create_directories(target_blocker);
  EXPECT_NE(convert("B:\\OLD.DXF"), RTN_OK);
  EXPECT_EQ(written("B:\\OLD.DXF"), "old");
  for (const char* wf : {"HEADERS.WFP", "TABLES.WFP", "BLOCKS.WFP", "ENTITIES.WFP", "OBJECTS.WFP"})
    EXPECT_FALSE(std::filesystem::exists(host(dir.str() + wf))) << wf;
  std::filesystem::remove(target_blocker);
}

TEST_F(DxfWriter, FreeSpaceOfTheTargetDrive) {
  // Ten free units and a result of twelve: only a replaced file of two
  // units or more makes room.
  qortest::write_file(host("B:\\MADE.DXF"), std::string(12000, 'x'));
  drives_ini("[FREE]\r\nB=10\r\n");
  const qor::PStr made("B:\\MADE.DXF"), target("B:\\OUT.DXF");
  // Sizes round up to units of 1,024 bytes, so 12,000 bytes need 12. An old file of 1,024 bytes
  // gives back 1, and 10 + 1 is too few; 1,025 bytes give back 2, and 10 + 2 just suffices.
  const struct {
    int old_size;  // -1: no file
    int32_t want;
  } cases[] = {{-1, ERROR_DISK_FREE_SIZE}, {1024, ERROR_DISK_FREE_SIZE}, {1025, RTN_OK}};
  for (const auto& c : cases) {
    // Each case starts without a target, so a file from the case before cannot add to the room.
    std::filesystem::remove(host("B:\\OUT.DXF"));
    if (c.old_size >= 0) qortest::write_file(host("B:\\OUT.DXF"), std::string(static_cast<size_t>(c.old_size), 'o'));
    EXPECT_EQ(copy_result_file(made.raw(), target.raw()), c.want) << c.old_size;
  }

  // Through the driver: the old target stays, no temporary file is left.
  conditions(12);
  qortest::write_file(host("B:\\OLD.DXF"), "old");
  // With no free units, the three bytes of the old file give back a single unit, which is too
  // little for the new DXF.
  drives_ini("[FREE]\r\nB=0\r\n");
  EXPECT_EQ(convert("B:\\OLD.DXF"), ERROR_DISK_FREE_SIZE);
  EXPECT_EQ(written("B:\\OLD.DXF"), "old");
  EXPECT_FALSE(std::filesystem::exists(host(dxfout::temp_dxf_name())));
}

}  // namespace

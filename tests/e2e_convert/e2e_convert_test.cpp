// The converter as the CAD host runs it: `qorhost convert` loads the
// standard build or (--x) the X build by name and calls one export. Fixture
// drawings go through TUF and DXF into new drawings with both builds and come
// back element for element; every DXF is read by ezdxf (with its audit) and
// by ogrinfo; the checks of a run keep their order and leave nothing behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/dxf_check.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

fs::path host(const std::string& suite) { return qor::host_path(suite).path; }

// How a dump names the layer of an element: a TUF file keeps the layer
// numbers, a DXF file the layer names.
enum class Layer { Number, Name, None };

// "kind layer x y ..." per element, the coordinates to 1/1000, sorted.
// The auxiliary layer 0 is left out: a new drawing gets its paper frame
// there.
std::vector<std::string> dump(const std::string& drawing, Layer layer = Layer::Number) {
  std::vector<std::string> out;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing.c_str(), 0, 1) != 0) return out;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_element_ex e{};
    if (db_read_ex2(&cb, &e) != 0 || e.layno == 0) continue;
    const auto* b = reinterpret_cast<const uint8_t*>(&e);
    int at = 0, count = 0;
    switch (e.kind) {
      case 1: at = 8, count = 2; break;    // point
      case 2: at = 307, count = 4; break;  // line
      case 3: at = 307, count = 6; break;  // arc by three points
      case 4: at = 307, count = 3; break;  // circle
      default: break;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%d", e.kind);
    std::string s = line;
    if (layer == Layer::Name) {
      uint8_t name[17] = {};
      int16_t v1 = 0, v2 = 0, status = 0;
      uint8_t block72[72];
      rep_layer(&cb, e.layno, name, &v1, &v2, block72, &status);
      s += " " + std::string(qor::pstr_view(name));
    } else if (layer == Layer::Number) {
      s += " " + std::to_string(e.layno);
    }
    for (int i = 0; i < count; ++i) {
      std::snprintf(line, sizeof line, " %.3f", qor::ld_f64(b + at + 8 * i) + 0.0);
      s += line;
    }
    out.push_back(s);
  }
  db_close(&cb);
  std::sort(out.begin(), out.end());
  return out;
}

// A dump line of Layer::Number without its layer.
std::string dump_without_layer(const std::string& line) {
  const size_t a = line.find(' '), b = line.find(' ', a + 1);
  return line.substr(0, a) + (b == std::string::npos ? "" : line.substr(b));
}

// The layers that the entities of a DXF file are on.
std::set<std::string> entity_layers(const std::string& dxf) {
  const std::string text = qortest::read_file(host(dxf));
  std::set<std::string> layers;
  const size_t from = text.find("ENTITIES"), to = text.find("ENDSEC", from);
  for (size_t at = text.find("  8\r\n", from); at < to; at = text.find("  8\r\n", at + 1)) {
    const size_t end = text.find("\r\n", at + 5);
    layers.insert(text.substr(at + 5, end - at - 5));
  }
  return layers;
}

// Paper width and height of a drawing file.
std::pair<double, double> paper(const char* drawing) {
  uint8_t cb[kDbcalDbcbSize] = {};
  if (DB_OPEN_LONG(cb, drawing) != 0) return {0, 0};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_PSIZE(cb, &x1, &y1, &x2, &y2);
  DB_CLOSE(cb);
  return {x2 - x1, y2 - y1};
}

class Convert : public ::testing::Test {
 protected:
  void SetUp() override {
    auto r = ws.init();
    ASSERT_EQ(r.code, 0) << r.out;
    ASSERT_TRUE(ws.open());
    // The conditions and the converter log in the workspace; drive D is
    // there but write-protected, drive Q is not there.
    ASSERT_TRUE(qor::dirs::set_folder(8, "C:\\JOKEN\\"));
    ASSERT_TRUE(qor::dirs::set_folder(44, "C:\\LOG\\"));
    fs::create_directories(host("C:\\JOKEN\\"));
    fs::create_directories(ws.root() / "drives" / "D");
    qortest::write_file(ws.root() / "settings" / "drives.ini", "[PROTECT]\nD=1\n");
    // The fixture: A3 landscape, layers 1 and 3, two lines on layer 3.
    {
      drawfix::Builder b(kSource);
      ASSERT_TRUE(b.ok());
      b.point(12.5, 7.25);
      b.line(1, 2, 101.5, 52.25);
      b.line(30, 40, 130, 90);
      b.arc(60, 50, 50, 60, 40, 50);
      b.circle(200, 100, 12.345);
      for (double y : {150.0, 160.0}) {
        db_element_ex l = drawfix::line_rec(10, y, 90, y);
        l.layno = 3;
        b.add(l);
      }
    }
    uint8_t cb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(cb, kSource), 0);
    SET_PSIZE(cb, 0, 0, 420, 297);
    SET_PFRAME(cb, 10, 5, 410, 292);
    // Layers of scale 1: origin, scale factors, angle, scales, shift.
    const double transform[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
    for (int16_t no : {1, 3}) {
      qor::PStr name("L" + std::to_string(no));
      DEF_LAYER(cb, no, &name.len, 0, 0, transform);
    }
    DB_CLOSE(cb);
    source = dump(kSource);
    ASSERT_EQ(source.size(), 7u);
  }

  // Runs one export through the host; its `rtn` (INT32_MIN when the host
  // printed none). Afterwards no work file is left anywhere.
  int32_t convert(std::vector<std::string> args, bool x, const std::vector<std::string>& more = {}) {
    args.insert(args.begin(), "convert");
    if (x) args.push_back("--x");
    args.insert(args.end(), more.begin(), more.end());
    last = ws.host(args, {}, 120000);
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(ws.root(), ec))
      EXPECT_NE(e.path().extension(), ".WF") << e.path() << " after " << args[1];
    const size_t at = last.out.rfind("rtn ");
    const int32_t rtn = at == std::string::npos ? INT32_MIN : std::stoi(last.out.substr(at + 4));
    // A failure answered is the host's failure too.
    EXPECT_EQ(last.code, rtn == 0 || rtn == INT32_MIN ? 0 : 4) << last.out;
    return rtn;
  }
  // The X build's DXF conditions (AC1014, layer kind 1) through its own
  // exports; the standard build sets them in its screens and keeps these.
  void conditions(bool x) {
    if (x) {
      ASSERT_EQ(convert({"EXTDRAFT2DXFJOKEN", "14", "1", "0", "5", "0", "0"}, true), 0);
      ASSERT_EQ(convert({"DXF2NEWDRAFTJOKEN", "0"}, true), 0);
    }
  }
  // Every DXF file given read by ezdxf (its audit included) and ogrinfo.
  void expect_readable(const std::vector<std::string>& dxfs) {
    const fs::path dir = ws.dir() / "dxf";
    fs::create_directories(dir);
    std::vector<std::string> names;
    for (const std::string& d : dxfs) {
      std::string name = host(d).filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](char c) { return std::tolower(c); });
      fs::copy_file(host(d), dir / name, fs::copy_options::overwrite_existing);
      names.push_back(name);
    }
    const std::string script = std::string(std::getenv("QOR_SOURCE")) + "/libs/cnvrtr/tests/dxf_check.py";
    const auto r = qortest::dxf_check(QOR_E2E_PYTHON, script, dir);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const std::string& name : names) EXPECT_NE(r.out.find(name + ": ok"), std::string::npos) << r.out;
  }

  // Every drawing file of the workspace with its bytes.
  std::map<std::string, std::string> drawings() {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(ws.root() / "drives", ec))
      if (e.is_regular_file() && e.path().extension() == ".DRW") out[e.path().string()] = qortest::read_file(e.path());
    return out;
  }

  static constexpr const char* kSource = "B:\\SRC.DRW";
  qortest::HostWorkspace ws;
  qortest::Run last{};
  std::vector<std::string> source;
};

TEST_F(Convert, DrawingThroughTufAndDxfIntoNewDrawingsWithBothBuilds) {
  std::vector<std::string> dxfs;
  for (bool x : {true, false}) {
    SCOPED_TRACE(x ? "X build" : "standard build");
    ASSERT_NO_FATAL_FAILURE(conditions(x));
    const std::string tag = x ? "X" : "S";
    const std::string tuf = "B:\\" + tag + ".TUF", from_tuf = "B:\\" + tag + "TUF.DRW";

    ASSERT_EQ(convert({"EXTDRAFT2TUFCONVERT", kSource, tuf, "0"}, x), 0) << last.out;
    ASSERT_EQ(convert({"TUF2NEWDRAFTCONVERT", tuf, from_tuf, "0"}, x), 0) << last.out;
    EXPECT_EQ(dump(from_tuf), source);
    EXPECT_EQ(dump(from_tuf, Layer::Name), dump(kSource, Layer::Name));

    // In paper (Kei 0) and in entity coordinates (1).
    for (const std::string kei : {"0", "1"}) {
      SCOPED_TRACE("Kei " + kei);
      const std::string dxf = "B:\\" + tag + kei + ".DXF", from_dxf = "B:\\" + tag + kei + "DXF.DRW";
      ASSERT_EQ(convert({"EXTDRAFT2DXFCONVERT", kSource, dxf, kei, "0", "0"}, x), 0) << last.out;
      EXPECT_EQ(entity_layers(dxf), (std::set<std::string>{"L1", "L3"}));
      std::vector<std::string> args{"DXF2NEWDRAFTCONVERT", dxf, from_dxf, "1", "297", "420", kei, "0", "1", "0", "0"};
      if (x) args.push_back("0");  // pdmflg
      ASSERT_EQ(convert(args, x), 0) << last.out;
      EXPECT_EQ(dump(from_dxf, Layer::Name), dump(kSource, Layer::Name));
      dxfs.push_back(dxf);
    }
  }
  EXPECT_EQ(dump(kSource), source);  // the source as it was
  expect_readable(dxfs);
}

// The checks of a run in their order, and the results that leave the target
// as it was (missing, or with its old bytes), in each build that has the
// export.
TEST_F(Convert, ChecksAndFailuresLeaveTheTargetAsItWas) {
  qortest::write_file(host("B:\\V2.TUF"), "VER,2.0\r\nPEN,3\r\n");
  // More blocks than the reader's block table holds (25,000).
  std::string blocks = "  0\nSECTION\n  2\nBLOCKS\n";
  for (int i = 0; i <= 25000; ++i)
    blocks += "  0\nBLOCK\n  2\nB" + std::to_string(i) + "\n 10\n0\n 20\n0\n  0\nENDBLK\n";
  blocks += "  0\nENDSEC\n  0\nEOF\n";
  qortest::write_file(host("B:\\BLOCKS.DXF"), blocks);
  qortest::write_file(host("B:\\OLD.DRW"), "the old drawing");
  const std::string long_name = "B:\\" + std::string(90, 'N') + ".DRW";
  enum Build { Both, Std };
  struct Case {
    const char* what;
    Build build;
    std::vector<std::string> args;  // without the X build's pdmflg
    const char* target;
    int32_t rtn;
  } cases[] = {
      {"target drive missing, source missing too", Both, {"EXTDRAFT2TUFCONVERT", "B:\\NONE.DRW", "Q:\\X.TUF", "0"},
       "Q:\\X.TUF", 1100},
      {"target drive missing (DXF to a new drawing)", Both,
       {"DXF2NEWDRAFTCONVERT", "B:\\NONE.DXF", "Q:\\X.DRW", "1", "0", "0", "0", "0", "1", "0", "0"}, "Q:\\X.DRW", 1100},
      {"read-only target, source missing", Both, {"TUF2NEWDRAFTCONVERT", "B:\\NONE.TUF", "D:\\X.DRW", "0"},
       "D:\\X.DRW", 1101},
      {"read-only target (to DXF), source missing", Both,
       {"EXTDRAFT2DXFCONVERT", "B:\\NONE.DRW", "D:\\X.DXF", "0", "0", "0"}, "D:\\X.DXF", 1101},
      {"missing TUF", Both, {"TUF2NEWDRAFTCONVERT", "B:\\NONE.TUF", "B:\\X.DRW", "0"}, "B:\\X.DRW", 1103},
      {"missing drawing", Both, {"EXTDRAFT2DXFCONVERT", "B:\\NONE.DRW", "B:\\X.DXF", "0", "0", "0"}, "B:\\X.DXF",
       1103},
      {"missing DXF", Both,
       {"DXF2NEWDRAFTCONVERT", "B:\\NONE.DXF", "B:\\X.DRW", "1", "0", "0", "0", "0", "1", "0", "0"}, "B:\\X.DRW", 1103},
      {"TUF version 2.0", Both, {"TUF2NEWDRAFTCONVERT", "B:\\V2.TUF", "B:\\X.DRW", "0"}, "B:\\X.DRW", 1300},
      {"too many blocks", Both,
       {"DXF2NEWDRAFTCONVERT", "B:\\BLOCKS.DXF", "B:\\OLD.DRW", "1", "0", "0", "0", "0", "1", "0", "0"}, "B:\\OLD.DRW",
       1202},
      {"a name longer than the export's 80 characters", Std,
       {"EXTDRAFT2TUFCONVERT", kSource, long_name, "0"}, "", 1103},
  };
  for (const Case& c : cases) {
    for (bool x : {true, false}) {
      if (x && c.build == Std) continue;
      SCOPED_TRACE(std::string(c.what) + (x ? " (X build)" : " (standard build)"));
      const fs::path target = *c.target ? host(c.target) : fs::path();
      const bool existed = *c.target && fs::exists(target);
      const std::string before = existed ? qortest::read_file(target) : "";
      std::vector<std::string> args = c.args;
      if (x && args[0] == "DXF2NEWDRAFTCONVERT") args.push_back("0");
      EXPECT_EQ(convert(args, x), c.rtn) << last.out;
      if (existed) {
        EXPECT_EQ(qortest::read_file(target), before);
      } else if (*c.target) {
        EXPECT_FALSE(fs::exists(target));
      }
    }
  }
  // The long name was not cut to another path either.
  std::error_code ec;
  for (auto& e : fs::recursive_directory_iterator(ws.root() / "drives", ec))
    EXPECT_EQ(e.path().filename().string().rfind("NNNN", 0), std::string::npos) << e.path();
}

// AutoSize starts the new drawing on 841 x 1189 paper whatever SizH and
// SizW say (a DXF without extents keeps it); without it 297 by 420 is A3
// landscape.
TEST_F(Convert, PaperOfTheNewDrawing) {
  qortest::write_file(host("B:\\P.DXF"),
                      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n1\r\n 20\r\n2\r\n"
                      " 11\r\n30\r\n 21\r\n40\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  for (bool x : {true, false}) {
    for (bool autosize : {true, false}) {
      SCOPED_TRACE(std::string(x ? "X build" : "standard build") + (autosize ? ", AutoSize" : ""));
      std::vector<std::string> args{"DXF2NEWDRAFTCONVERT", "B:\\P.DXF", "B:\\P.DRW", autosize ? "1" : "0",
                                    "297", "420", "0", "0", "1", "0", "0"};
      if (x) args.push_back("0");
      ASSERT_EQ(convert(args, x), 0) << last.out;
      EXPECT_EQ(paper("B:\\P.DRW"), autosize ? std::make_pair(1189.0, 841.0) : std::make_pair(420.0, 297.0));
    }
  }
  // Extents the writer never set (1e20 above -1e20) give no paper size.
  qortest::write_file(host("B:\\U.DXF"),
                      "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$EXTMIN\r\n 10\r\n1e20\r\n 20\r\n1e20\r\n"
                      "  9\r\n$EXTMAX\r\n 10\r\n-1e20\r\n 20\r\n-1e20\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  for (bool x : {true, false}) {
    SCOPED_TRACE(x ? "X build, unset extents" : "standard build, unset extents");
    std::vector<std::string> args{"DXF2NEWDRAFTCONVERT", "B:\\U.DXF", "B:\\U.DRW", "1", "297", "420", "0", "1", "1", "0", "0"};
    if (x) args.push_back("0");
    ASSERT_EQ(convert(args, x), 0) << last.out;
    EXPECT_EQ(paper("B:\\U.DRW"), std::make_pair(1189.0, 841.0));
  }
}

// The host's own drawing written as DXF through the standard build: a
// hidden layer is not written, and the drawing keeps its elements.
TEST_F(Convert, HostsDrawingAsDxfWithoutItsHiddenLayer) {
  fs::copy_file(host(kSource), host("B:\\HOST.DRW"));
  uint8_t cb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(cb, "B:\\HOST.DRW"), 0);
  LAY_DISP(cb, 3, 0);
  DB_CLOSE(cb);
  ASSERT_EQ(convert({"CURDRAFT2DXFCONVERT", "B:\\HOST.DXF", "0", "0", "0"}, false,
                    {"--drawing", "B:\\HOST.DRW"}),
            0);
  EXPECT_NE(last.out.find("drawing B:\\HOST.DRW: 7 elements"), std::string::npos) << last.out;
  EXPECT_EQ(dump("B:\\HOST.DRW"), source);
  EXPECT_EQ(entity_layers("B:\\HOST.DXF").size(), 1u);
  // Read back: the elements of layer 1, none of layer 3.
  ASSERT_EQ(convert({"DXF2NEWDRAFTCONVERT", "B:\\HOST.DXF", "B:\\BACK.DRW", "1", "0", "0", "0", "0", "1", "0",
                     "0"},
                    false),
            0);
  std::vector<std::string> shown;
  for (const std::string& e : dump(kSource, Layer::Number))
    if (e.substr(0, 4) != "2 3 ") shown.push_back(dump_without_layer(e));
  EXPECT_EQ(dump("B:\\BACK.DRW", Layer::None), shown);
  expect_readable({"B:\\HOST.DXF"});
}

// A condition screen of the standard build under the host: the console
// script comes from the host's environment, the `var` values go in from
// the command line and come back changed when the user confirms, as they
// came when the user cancels.
TEST_F(Convert, ConditionScreenTakesAndGivesItsValues) {
  const std::vector<std::string> args{"convert", "DXF2NEWDRAFTJOKEN", "0", "420", "297", "0", "0.5", "0"};
  struct Case {
    const char* script;
    const char* shown;
  } cases[] = {
      {"click 7 8\ntype 0.25\nkey 5\n",
       "AutoSize 0\nSizW 420\nSizH 297\nAutoScale 0\nScale 0.25\nKei 0\nrtn 0\n"},
      {"click 7 8\ntype 0.25\nkey cancel\n",
       "AutoSize 0\nSizW 420\nSizH 297\nAutoScale 0\nScale 0.5\nKei 0\n"
       "rtn -1: not done: the conditions were not confirmed, or the file could not be read\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const fs::path script = ws.write("screen.txt", c.script);
    last = ws.host(args, {{"QOR_CONSOLE_SCRIPT", script.string()}});
    EXPECT_EQ(last.code, last.out.find("rtn 0\n") != std::string::npos ? 0 : 4);
    EXPECT_EQ(last.out, std::string("called DXF2NEWDRAFTJOKEN\n") + c.shown);
  }
}

// The host's drawing as TUF, and a TUF read into another drawing the host
// lends (made empty by the host): the elements land in its file.
TEST_F(Convert, HostsDrawingToAndFromTuf) {
  ASSERT_EQ(convert({"CURDRAFT2TUFCONVERT", "B:\\HOST.TUF", "0"}, false, {"--drawing", kSource}), 0) << last.out;
  ASSERT_EQ(convert({"TUF2CURDRAFTCONVERT", "B:\\HOST.TUF", "0"}, false, {"--drawing", "B:\\EMPTY.DRW"}), 0)
      << last.out;
  EXPECT_NE(last.out.find("drawing B:\\EMPTY.DRW: 7 elements"), std::string::npos) << last.out;
  EXPECT_EQ(dump("B:\\EMPTY.DRW"), source);
  EXPECT_EQ(dump(kSource), source);
}

// The X build's DXF of a drawing that its run changes (the breakdown takes
// a text over 80 bytes apart), so the drawing's work file is saved at close:
// the DXF and the drawing have work files of their own, the DXF is one that
// ezdxf reads with the drawing's lines, and the source stays as it was.
TEST_F(Convert, XBuildDxfOfADrawingSavedAtClose) {
  ASSERT_NO_FATAL_FAILURE(conditions(true));
  {
    drawfix::Builder b("B:\\LONG.DRW");
    ASSERT_TRUE(b.ok());
    b.line(10, 20, 110, 70);
    b.line(0, 0, 50, 0);
    const std::string text(100, 'A');
    uint8_t item[102] = {};
    qor::st_i16(item, 100);
    std::memcpy(item + 2, text.data(), text.size());
    b.add(drawfix::text_rec(10, 100, 310, 100, 3.0), item, sizeof item);
  }
  uint8_t cb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(cb, "B:\\LONG.DRW"), 0);
  const double transform[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  qor::PStr name("L1");
  DEF_LAYER(cb, 1, &name.len, 0, 0, transform);
  DB_CLOSE(cb);
  const std::string before = qortest::read_file(host("B:\\LONG.DRW"));
  ASSERT_EQ(convert({"EXTDRAFT2DXFCONVERT", "B:\\LONG.DRW", "B:\\LONG.DXF", "0", "0", "0"}, true), 0) << last.out;
  EXPECT_EQ(qortest::read_file(host("B:\\LONG.DRW")), before);
  const std::string dxf = qortest::read_file(host("B:\\LONG.DXF"));
  EXPECT_NE(dxf, before);
  EXPECT_EQ(dxf.rfind("EOF\r\n"), dxf.size() - 5);
  const auto r = ws.run({QOR_E2E_PYTHON, "-c",
                         "import sys, ezdxf\n"
                         "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                         "print(len(m.query('LINE')))\n",
                         host("B:\\LONG.DXF").string()});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, "2\n");
  expect_readable({"B:\\LONG.DXF"});
}

// Damaged input: a TUF or DXF file that is empty, binary, of the other
// format or cut short answers an error through every conversion that reads
// it, in both builds, and leaves every drawing of the workspace as it was:
// no new drawing, an existing target and the host's drawing keep their bytes.
class DamagedInput : public Convert {
 protected:
  struct Run {
    bool x;
    std::vector<std::string> args, more;
  };
  // The damaged forms of a whole file written by the X build (`tuf` or not),
  // each read by every run.
  void expect_refused(bool tuf, const std::vector<Run>& runs) {
    ASSERT_NO_FATAL_FAILURE(conditions(true));
    ASSERT_EQ(convert({"EXTDRAFT2TUFCONVERT", kSource, "B:\\GOOD.TUF", "0"}, true), 0) << last.out;
    ASSERT_EQ(convert({"EXTDRAFT2DXFCONVERT", kSource, "B:\\GOOD.DXF", "0", "0", "0"}, true), 0) << last.out;
    const std::string good = qortest::read_file(host(tuf ? "B:\\GOOD.TUF" : "B:\\GOOD.DXF"));
    const std::string other = qortest::read_file(host(tuf ? "B:\\GOOD.DXF" : "B:\\GOOD.TUF"));
    fs::copy_file(host(kSource), host("B:\\OLD.DRW"));
    fs::copy_file(host(kSource), host("B:\\HOST.DRW"));
    // Cut at `at`, inside a line (a line end just before the cut goes too).
    auto cut = [](const std::string& s, size_t at) {
      while (at > 0 && (s[at - 1] == '\n' || s[at - 1] == '\r')) --at;
      return s.substr(0, at);
    };
    std::string binary;
    for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
    const struct {
      const char* what;
      std::string text;
    } inputs[] = {
        {"empty", ""},
        {"binary", binary},
        {"of the other format", other},
        {"cut in its first line", cut(good, 4)},
        {"cut in the middle", cut(good, good.size() / 2)},
        {"cut before its end", cut(good, tuf ? good.size() - 3 : good.rfind("EOF"))},
    };
    for (const auto& in : inputs) {
      qortest::write_file(host(tuf ? "B:\\IN.TUF" : "B:\\IN.DXF"), in.text);
      for (const Run& run : runs) {
        SCOPED_TRACE(std::string(in.what) + ": " + run.args[0] + (run.x ? " (X build)" : ""));
        const auto before = drawings();
        const int32_t rtn = convert(run.args, run.x, run.more);
        EXPECT_NE(rtn, 0) << last.out;
        EXPECT_NE(rtn, INT32_MIN) << last.out;
        EXPECT_EQ(drawings(), before);
      }
    }
  }
  const std::vector<std::string> lent{"--drawing", "B:\\HOST.DRW"};
};

TEST_F(DamagedInput, TufLeavesEveryDrawingAsItWas) {
  expect_refused(true, {{true, {"TUF2NEWDRAFTCONVERT", "B:\\IN.TUF", "B:\\OLD.DRW", "0"}, {}},
                        {false, {"TUF2NEWDRAFTCONVERT", "B:\\IN.TUF", "B:\\NEW.DRW", "0"}, {}},
                        {false, {"TUF2CURDRAFTCONVERT", "B:\\IN.TUF", "0"}, lent}});
}

TEST_F(DamagedInput, DxfLeavesEveryDrawingAsItWas) {
  expect_refused(
      false,
      {{true, {"DXF2NEWDRAFTCONVERT", "B:\\IN.DXF", "B:\\NEW.DRW", "1", "0", "0", "0", "0", "1", "0", "0", "0"}, {}},
       {false, {"DXF2NEWDRAFTCONVERT", "B:\\IN.DXF", "B:\\OLD.DRW", "1", "0", "0", "0", "0", "1", "0", "0"}, {}},
       {false, {"DXF2CURDRAFTCONVERT", "B:\\IN.DXF", "0", "0", "1", "0", "0"}, lent}});
}

// A DIMENSION whose angle lies far beyond one turn is read at once: the
// angle is brought into one turn by its remainder.
TEST_F(Convert, DimensionAngleFarBeyondOneTurn) {
  ASSERT_NO_FATAL_FAILURE(conditions(true));
  for (const std::string angle : {"1e300", "-1e20"}) {
    SCOPED_TRACE(angle);
    qortest::write_file(host("B:\\DIM.DXF"),
                        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nDIMENSION\r\n  8\r\n0\r\n 13\r\n0\r\n 23\r\n0\r\n"
                        " 14\r\n100\r\n 24\r\n0\r\n 10\r\n50\r\n 20\r\n20\r\n 70\r\n0\r\n 50\r\n" +
                            angle + "\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    last = ws.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\DIM.DXF", "B:\\DIM.DRW", "1", "0", "0", "0", "0", "1",
                    "0", "0", "0", "--x"},
                   {}, 10000);
    ASSERT_EQ(last.code, 0) << last.out;
    EXPECT_NE(last.out.find("rtn 0"), std::string::npos) << last.out;
    EXPECT_TRUE(fs::exists(host("B:\\DIM.DRW")));
    fs::remove(host("B:\\DIM.DRW"));
  }
}

// A target that names its source (another spelling of it) is refused with
// 1101 before anything is written, in both builds.
TEST_F(Convert, TargetThatNamesItsSourceIsRefused) {
  ASSERT_EQ(convert({"EXTDRAFT2TUFCONVERT", kSource, "B:\\SELF.TUF", "0"}, true), 0) << last.out;
  const std::string drawing = qortest::read_file(host(kSource)), tuf = qortest::read_file(host("B:\\SELF.TUF"));
  for (bool x : {true, false}) {
    SCOPED_TRACE(x ? "X build" : "standard build");
    EXPECT_EQ(convert({"EXTDRAFT2DXFCONVERT", kSource, "b:\\src.drw", "0", "0", "0"}, x), 1101) << last.out;
    EXPECT_EQ(convert({"EXTDRAFT2TUFCONVERT", kSource, "B:/Src.Drw", "0"}, x), 1101) << last.out;
    EXPECT_EQ(convert({"TUF2NEWDRAFTCONVERT", "B:\\SELF.TUF", "b:\\self.tuf", "0"}, x), 1101) << last.out;
    EXPECT_EQ(qortest::read_file(host(kSource)), drawing);
    EXPECT_EQ(qortest::read_file(host("B:\\SELF.TUF")), tuf);
  }
}

}  // namespace

namespace {

// The lent drawing is written back only when a task changes it: a host run
// that only opens it and imports that fail leave a drawing fresh from a
// DXF import byte for byte, although the engine would bring its header up
// to date at a save. A good import into it is written.
TEST_F(Convert, TheLentDrawingIsWrittenOnlyWhenATaskChangesIt) {
  ASSERT_EQ(convert({"EXTDRAFT2DXFCONVERT", kSource, "B:\\SRC.DXF", "0", "0", "0"}, false), 0) << last.out;
  ASSERT_EQ(convert({"DXF2NEWDRAFTCONVERT", "B:\\SRC.DXF", "B:\\LENT.DRW", "1", "0", "0", "0", "0", "1", "0", "0"},
                    false),
            0)
      << last.out;
  const std::string fresh = qortest::read_file(host("B:\\LENT.DRW"));
  const std::vector<std::string> lent{"--drawing", "B:\\LENT.DRW"};
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"the drawing alone", lent, 0},
      {"a DXF import that fails", {"convert", "DXF2CURDRAFTCONVERT", "B:\\NONE.DXF", "0", "0", "1", "0", "0"}, 4},
      {"a TUF import that fails", {"convert", "TUF2CURDRAFTCONVERT", "B:\\NONE.TUF", "0"}, 4},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    qortest::write_file(host("B:\\LENT.DRW"), fresh);
    if (c.args != lent) c.args.insert(c.args.end(), lent.begin(), lent.end());
    last = ws.host(c.args);
    EXPECT_EQ(last.code, c.code) << last.out;
    EXPECT_NE(last.out.find("drawing B:\\LENT.DRW: 8 elements"), std::string::npos) << last.out;
    EXPECT_EQ(qortest::read_file(host("B:\\LENT.DRW")), fresh);
  }
  qortest::write_file(host("B:\\LENT.DRW"), fresh);
  ASSERT_EQ(convert({"DXF2CURDRAFTCONVERT", "B:\\SRC.DXF", "0", "0", "1", "0", "0"}, false, lent), 0) << last.out;
  EXPECT_NE(last.out.find("drawing B:\\LENT.DRW: 15 elements"), std::string::npos) << last.out;
  EXPECT_NE(qortest::read_file(host("B:\\LENT.DRW")), fresh);
}

}  // namespace

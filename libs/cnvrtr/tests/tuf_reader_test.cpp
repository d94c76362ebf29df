// The TUF reader's driver, record parser, drawing and layer records,
// colour and width tables and current settings, on fixture drawings read
// back with DFACCESS.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "core/logfile.h"
#include "core/progress.h"
#include "core/result_codes.h"
#include "core/runframe.h"
#include "core/workfile.h"
#include "drawfix/drawfix.h"
#include "cond_fixture.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "tuf/reader.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using namespace cnvrtr;
using namespace cnvrtr::tufin;
using cnvtest::host;
using cnvtest::run_with_progress;

constexpr const char* kDrawing = "B:\\T.DRW";
constexpr const char* kInput = "B:\\IN.TUF";

// Holds one drawing through two handles: dbcb, which the reader writes through, and dfa, which
// reads the stored result back. The flags open and dfa_open tell TearDown which handles still need
// closing, so code that closes or opens one by hand must keep its flag in step.
class TufReader : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(44, "B:\\LOG\\");
    std::filesystem::create_directories(host("B:\\LOG\\"));
    ASSERT_NO_FATAL_FAILURE(cnvtest::open_fixture_drawing(dbcb, kDrawing));
  }
  void TearDown() override {
    if (open) DB_CLOSE(dbcb);
    if (dfa_open) db_close(&dfa);
    DELWORKDIRECTORY();  // as every conversion ends
  }
  // Reads `text` as the TUF file into the open drawing.
  int32_t read(const std::string& text) {
    // The input goes to the same path on each call, and the drawing stays open between calls. A
    // test may therefore read several texts in a row: the reader state starts afresh, while
    // layers, tables and elements already in the drawing remain.
    qortest::write_file(host(kInput), text);
    const qor::PStr name(kInput);
    // Starting from -1 keeps a return code that was left unset from passing as RTN_OK.
    int32_t rtn = -1;
    TUFINCONVERTMAIN(dbcb, &name.len, &rtn);
    return rtn;
  }
  // Closes the drawing as the conversion does and opens it with DFACCESS.
  dfa_dbcb& reopen() {
    // The table save needs the drawing still open, so it has to come before DB_CLOSE.
    DB_EXTABLE_SAVE(dbcb, -1);
    DB_CLOSE(dbcb);
    // After this dbcb is closed, so attribute numbers and state a test wants from it must be
    // fetched before reopen(). Clearing the flag also keeps TearDown from closing the same drawing
    // twice.
    open = false;
    EXPECT_EQ(db_open_long(&dfa, kDrawing), 0);
    dfa_open = true;
    return dfa;
  }
  // Answers whether the layer exists in the stored drawing. The status starts at 1, so a call that
  // leaves it alone counts as not found. The caller's trns must have room for nine reals, and the
  // group is handed back even when the answer is false.
  bool layer(int16_t no, double* trns, int16_t* group = nullptr) {
    char name[258] = {};
    int16_t colour = 0, g = 0, kei = 0, status = 1;
    uint8_t flag = 0;
    rep_layer_ex(&dfa, no, name, &colour, &g, &kei, trns, &flag, &status);
    if (group) *group = g;
    return status == 0;
  }
  // A log that was not written gives an empty text, so a search in it fails as an ordinary
  // expectation instead of a file error.
  static std::string log_text() {
    const auto p = host(log_name());
    return std::filesystem::exists(p) ? qortest::read_file(p) : std::string();
  }

  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool open = true;
  dfa_dbcb dfa{};
  bool dfa_open = false;
};

// ------------------------------------------------------------ parser

TEST(TufReaderParser, KeywordsByCommaPositionAndVersion) {
  // A comma counts as the end of a keyword from position 3 on: "P,3" has it at 2 and gives
  // nothing, "PM,3" has it at 3 and gives "PM". A line without a comma gives a keyword if it is
  // one of the listed block ends, which is why "HELLO" gives none. Blanks are kept here; GIVE_VAL
  // is what ignores them.
  struct Case {
    const char* line;
    const char* keyword;
  } cases[] = {
      {"P,3", ""},                 // comma at position 2: no keyword
      {"PM,3", "PM"},              // position 3: a keyword (unknown)
      {"  LINE  ,1,2", "  LINE  "},
      {"POLYE", "POLYE"},          // block ends stand alone
      {"BPOLYE", "BPOLYE"},
      {"CONTAE", "CONTAE"},
      {"FILLE", "FILLE"},
      {"SETE", "SETE"},
      {"HELLO", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(record_keyword(c.line), c.keyword) << c.line;

  // GIVE_VAL chooses its keyword set by the version in the shared state, so the version has to be
  // set before each group of checks. At 0 and 1.02 the old set holds, with PEN and FONT; at 1.03
  // those two and PCOL drop out, and SENEX and PPATEX come in.
  state().CMNTUFVER = 0;
  EXPECT_EQ(GIVE_VAL(" L I N E "), K_LINE);
  EXPECT_EQ(GIVE_VAL("PM"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("SYSTEM"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("SYMBS"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("SETE"), K_SETS);
  EXPECT_EQ(GIVE_VAL("PEN"), K_PEN);
  EXPECT_EQ(GIVE_VAL("CLRV"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("PPATEX"), K_OTHER);
  state().CMNTUFVER = 1.02;
  EXPECT_EQ(GIVE_VAL("FONT"), K_FONT);
  EXPECT_EQ(GIVE_VAL("SENEX"), K_OTHER);
  state().CMNTUFVER = 1.03;
  EXPECT_EQ(GIVE_VAL("PEN"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("FONT"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("PCOL"), K_OTHER);
  EXPECT_EQ(GIVE_VAL("SENEX"), K_SENEX);
  EXPECT_EQ(GIVE_VAL("PPATEX"), K_PPATEX);
}

TEST(TufReaderParser, FieldRoutines) {
  // A byte field is rounded first and then has to lie in 0 to 255: " 254.6 " becomes 255, while
  // "-1" and "256" are refused. A refused value leaves the target as it was, which the starting 7
  // makes visible.
  struct Quat {
    const char* text;
    bool ok;
    uint8_t value;
  } quats[] = {{"0", true, 0}, {"255", true, 255}, {"-1", false, 7}, {"256", false, 7}, {" 254.6 ", true, 255}};
  for (const Quat& q : quats) {
    std::string st = q.text;
    uint8_t v = 7;
    EXPECT_EQ(UNSGN_QUAT_VALUE_RTN(st, v), q.ok) << q.text;
    EXPECT_EQ(v, q.value) << q.text;
  }
  // Clears the flag before the next group, because take_bad_number hands back the pending mark and
  // resets it. Without this call a refused value above could make the EXPECT_FALSE after the field
  // 2 fail.
  take_bad_number();

  // Each call takes one field off the front of st, so the order of the calls is the order of the
  // fields: 1.5, then 2, then " x ". Text that is no number sets the target to 0.0 and raises the
  // bad number mark; running out of fields also answers false but leaves the mark down, so the
  // caller can tell the two apart.
  std::string st = ", 1.5 ,2, x ,";
  double d = -1;
  EXPECT_TRUE(LONGREAL_VALUE_RTN(st, d));
  EXPECT_EQ(d, 1.5);
  int32_t i = 0;
  EXPECT_TRUE(INT_VALUE_RTN(st, i));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(take_bad_number());
  EXPECT_FALSE(LONGREAL_VALUE_RTN(st, d));  // " x " is no number
  EXPECT_EQ(d, 0.0);
  EXPECT_TRUE(take_bad_number());
  EXPECT_FALSE(LONGREAL_VALUE_RTN(st, d));  // nothing left: one field too few
  EXPECT_FALSE(take_bad_number());

  // An empty name before a comma becomes 16 blanks and the comma stays in st for the next routine.
  // Without any comma the name is empty and st is untouched. With a real name the blank in front
  // is dropped and the comma is consumed, leaving "1".
  std::string name;
  st = ",0,0";
  NAME_RTN(st, name);
  EXPECT_EQ(name, std::string(16, ' '));
  EXPECT_EQ(st, ",0,0");
  st = "ABC";
  NAME_RTN(st, name);
  EXPECT_EQ(name, "");
  EXPECT_EQ(st, "ABC");
  st = " 平面,1";
  NAME_RTN(st, name);
  EXPECT_EQ(name, "平面");
  EXPECT_EQ(st, "1");

  std::string text;
  // The leading comma and both quotes are taken off, and the comma after the closing quote stays,
  // giving ",3". A text whose quote is not closed is refused and comes back empty.
  st = R"(,"表示",3)";
  EXPECT_TRUE(LONGSTRING_RTN(st, text));
  EXPECT_EQ(text, "表示");
  EXPECT_EQ(st, ",3");
  st = R"(,"open)";
  EXPECT_FALSE(LONGSTRING_RTN(st, text));
  EXPECT_EQ(text, "");

  // "ソ" ends in the byte of a backslash: never found as one.
  EXPECT_EQ(CAHRSTRINGPOS("\\", "ソ\\"), 3);
  // Positions are counted in bytes from 1: A is 1, the quote is 2, so EOV starts at 3.
  EXPECT_EQ(CAHRSTRINGPOS("EOV", "A\"EOV\""), 3);
}

// Records through the driver: what each case leaves in the reader state.
TEST_F(TufReader, RecordCases) {
  // The state is global, so each check runs after its read and looks at what that run left. Cases
  // about refused or unknown records compare with the starting value: the plot mark is 3 before
  // any "PMK", so finding 3 after "PM,7" means the record changed nothing.
  struct Case {
    const char* name;
    std::string text;
    std::function<bool()> holds;
  } cases[] = {
      {"blanks around and inside keywords", "VER,1.03\r\n   M O J I S I Z E  ,  2.5  \r\n",
       [] { return state().CFONT_SIZ == 2.5; }},
      {"comma at position 3: unknown keyword", "SEN,0\r\nPM,7\r\n", [] { return state().CUR_PLOT == 3; }},
      {"EOV anywhere, also quoted", "SEN,0\r\nPMK,5,\"EOV\"\r\n", [] { return state().CUR_PLOT == 3; }},
      {"one field too few", "PMK\r\nYPOS,\r\n", [] { return state().CUR_PLOT == 3 && state().CUR_YPOS == 2; }},
      {"extra fields", "PMK,5,9,9\r\n", [] { return state().CUR_PLOT == 5; }},
      {"blank lines", "\r\n   \r\n\nPMK,6\r\n\r\n", [] { return state().CUR_PLOT == 6; }},
      {"CLRV 256 refused", "VER,1.03\r\nCLRV,256,0,0\r\n", [] { return state().CUR_CLRNO == 1; }},
      {"no VER: old record set", "PEN,3\r\nMOJIPNT,5\r\n",
       [] { return state().CUR_PEN == 3 && state().CUR_MOJIPNT == 0; }},
      {"1.02: old record set", "VER,1.02\r\nPEN,4\r\nFONTFLAG,I1\r\n",
       [] { return state().CUR_PEN == 4 && !state().CUR_ITALIC; }},
      {"FONT of the system table", "FONT,2\r\nFONT,55\r\n", [] { return state().CUR_FONT == 2; }},
      {"VER mid-file switches", "PEN,17\r\nVER,1.03\r\nPEN,3\r\nMOJIPNT,5\r\n",
       [] { return state().CUR_PEN == 17 && state().CUR_MOJIPNT == 4; }},
  };
  // All cases share one drawing, but no setting leaks from one to the next, because each run
  // resets the reader state first.
  for (const Case& c : cases) {
    EXPECT_EQ(read(c.text), RTN_OK) << c.name;
    EXPECT_TRUE(c.holds()) << c.name;
  }
}

TEST_F(TufReader, VersionTwoStopsWith1300AndWritesNothing) {
  // The version field may also be empty: "VER," is refused with the same answer as 2.0.
  EXPECT_EQ(read("VER,2.0\r\nLAY,5,L5,0,0,0,1,1,0,0\r\n"), ERROR_OUTOFSUPPORT_VER);
  EXPECT_EQ(read("VER,\r\nLAY,5,L5,0,0,0,1,1,0,0\r\n"), ERROR_OUTOFSUPPORT_VER);
  // A version before the first elements: what came before it stays.
  EXPECT_EQ(read("LAY,6,L6,0,0,0,1,1,0,0\r\nVER,0.9\r\nLAY,7,L7,0,0,0,1,1,0,0\r\n"), ERROR_OUTOFSUPPORT_VER);
  reopen();
  double trns[9] = {};
  // Layer 5 stood after the refused version in the first two files and layer 7 after "VER,0.9", so
  // neither was stored. Layer 6 came before that version record and stays, since records are
  // applied as they are met.
  EXPECT_FALSE(layer(5, trns));
  EXPECT_TRUE(layer(6, trns));
  EXPECT_FALSE(layer(7, trns));
}

// A file that is not whole is refused before the drawing is touched: the
// answer of a file the reader does not take, and nothing of it written.
TEST_F(TufReader, FileNotWholeIsRefusedAndTheDrawingStays) {
  // The cut cases below are cut out of this text, so its order matters: each find must hit the
  // intended record first. For example, find("LINE") + 6 keeps "LINE,0" and drops the rest of that
  // line, while the cut at "POLYE" ends on a full line but leaves the block open.
  const std::string whole =
      "VER,1.03\r\nLAY,5,L5,0,0,0,1,1,0,0\r\nSOU,5\r\nLINE,0,0,10,10\r\nPOLYS\r\n0,0\r\n5,5\r\nPOLYE\r\n"
      "SETS,0,\"S\"\r\nCIR,0,0,3\r\nSETE\r\nFILLS\r\nFILL_CIR,5,5,5\r\nFILLE\r\n";
  std::string binary;
  // Since 37 is odd, the first 256 steps give each byte value once, starting 11, 48, 85. The 600
  // bytes therefore hold zero and the other control bytes at least twice.
  for (int i = 0; i < 600; ++i) binary.push_back(static_cast<char>((i * 37 + 11) % 256));
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"blank lines only", "\r\n   \r\n"},
      {"binary", binary},
      {"a control byte in a record", "VER,1.03\r\nLINE,0,0,1\x01,1\r\n"},
      {"a DXF file", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
      {"cut inside its version", "VER,"},
      {"cut inside a line", whole.substr(0, whole.find("LINE") + 6)},
      {"cut inside the polyline", whole.substr(0, whole.find("POLYE"))},
      {"cut inside the set", whole.substr(0, whole.find("SETE"))},
      {"cut inside the fill", whole.substr(0, whole.find("FILLE"))},
  };
  // Counts the elements by walking the drawing, where a result of 0 means that the cursor stands
  // on an element. The same walk after each refused file must give the same number.
  int before = 0;
  for (uint8_t r = DB_HEAD(dbcb); r == 0; r = DB_SKP(dbcb)) ++before;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.text), ERROR_OUTOFSUPPORT_VER);
    int after = 0;
    for (uint8_t r = DB_HEAD(dbcb); r == 0; r = DB_SKP(dbcb)) ++after;
    EXPECT_EQ(after, before);
  }
  // The log is read after the whole series, so this shows that the code was logged at least once,
  // not once per case.
  EXPECT_NE(log_text().find("CODE,S080,30023"), std::string::npos);
  // The whole file is read.
  EXPECT_EQ(read(whole), RTN_OK);
  reopen();
  double trns[9] = {};
  EXPECT_TRUE(layer(5, trns));
}

// A drawing without room for an element refuses it: the reader stops
// there, takes back what it wrote and answers 1102 with a log block.
TEST_F(TufReader, FullDrawingStopsTheRun) {
  // The count must be more than a drawing opened with the limit 30 can hold; otherwise the run
  // would end normally and the expected refusal would not come.
  constexpr int kLines = 3000;
  std::string text = "VER,1.03\r\n";
  for (int i = 0; i < kLines; ++i) text += "LINE," + std::to_string(i) + ",0," + std::to_string(i) + ",10\r\n";
  if (!cnvtest::engine_refuses_when_full("B:\\PROBE.DRW", 30))
    GTEST_SKIP() << "this engine drops what does not fit without a word";
  // The same dbcb is used again for the small drawing, so the open flag stays true and TearDown
  // closes that one.
  DB_CLOSE(dbcb);
  ASSERT_TRUE(cnvtest::open_small_drawing(dbcb, "B:\\SMALL.DRW", 30));
  // The elements are counted right after the run, while the drawing is still open, and the answer
  // is kept apart so that both results can be checked afterwards.
  const int32_t rtn = read(text);
  const int stored = cnvtest::count_elements(dbcb);
  EXPECT_EQ(rtn, ERROR_DISK_FREE_SIZE);
  EXPECT_EQ(stored, 0);  // what the run wrote was taken back
  EXPECT_NE(log_text().find("CODE,S080,30024"), std::string::npos);
}

TEST_F(TufReader, MissingInputGivesTheCopyResult) {
  const qor::PStr name("B:\\NONE.TUF");
  // Unlike in read(), the code starts at 0, so a driver that left it untouched would fail the
  // check against RTN_OK.
  int32_t rtn = 0;
  TUFINCONVERTMAIN(dbcb, &name.len, &rtn);
  EXPECT_NE(rtn, RTN_OK);
  EXPECT_NE(rtn, ERROR_OUTOFSUPPORT_VER);
}

TEST_F(TufReader, TwoRunsStartAfresh) {
  const std::string text = "VER,1.03\r\nPMK,5\r\nMOJISIZE,2.5\r\nFONTFLAG,B0I1U0\r\nSOU,4\r\n";
  const std::string first = run_with_progress([&] { EXPECT_EQ(read(text), RTN_OK); });
  EXPECT_EQ(state().CUR_PLOT, 5);
  EXPECT_EQ(state().DATAHEAD.cur_sou, 4);
  const std::string second = run_with_progress([&] { EXPECT_EQ(read(text), RTN_OK); });
  // With line ends the records take 10, 7, 14, 17 and 7 bytes. The running sums 10, 17, 31, 48 and
  // 55 against 55 give 18, 31, 56, 87 and 100 percent; 17 of 55 is 30.9, so the figure is rounded,
  // not cut.
  EXPECT_EQ(first, second);
  // Bytes of the lines read against the file's 55 bytes.
  EXPECT_EQ(first, "\rTUF変換初期処理中\n\r 50％\r100％\r図形情報変換中\n\r 18％\r 31％\r 56％\r 87％\r100％\n");
  // This file sets neither version, mark, size, font flags nor layer, so the values below are the
  // starting values and not leftovers of the run before.
  EXPECT_EQ(read("SEN,0\r\n"), RTN_OK);
  EXPECT_EQ(state().CUR_PLOT, 3);
  EXPECT_EQ(state().CFONT_SIZ, 1.2);
  EXPECT_FALSE(state().CUR_ITALIC);
  EXPECT_EQ(state().DATAHEAD.cur_sou, 1);
  EXPECT_EQ(state().CMNTUFVER, 0.0);
}

TEST_F(TufReader, LongLineIsLoggedAndItsHeadRead) {
  // The line is 306 characters long. Its first fields still count, so the mark becomes 5, while
  // the second record has no usable number and leaves the size at 1.5. Both log codes and the text
  // of the bad record must appear.
  const std::string line = "PMK,5," + std::string(300, 'x');
  EXPECT_EQ(read(line + "\r\nPMSIZE,abc\r\n"), RTN_OK);
  EXPECT_EQ(state().CUR_PLOT, 5);
  EXPECT_EQ(state().CPM_SIZ, 1.5);
  const std::string log = log_text();
  EXPECT_NE(log.find("CODE,S080,30020"), std::string::npos) << log;
  EXPECT_NE(log.find("CODE,S080,30021"), std::string::npos) << log;
  EXPECT_NE(log.find("PMSIZE,abc"), std::string::npos) << log;
}

// ------------------------------------------------------------ drawing and layers

TEST_F(TufReader, LayersScalesGroupsAndCurrentLayer) {
  EXPECT_EQ(read("VER,1.03\r\n"
                 "LAY,1,基準,0,0,0,1,1,0,0\r\n"
                 "LAY,2,半分,10,20,0.5,0.5,0.5,1,2\r\n"
                 "LAY,3,近い,10.000005,20,0.5,0.5,0.5,1,2\r\n"
                 "LAY,4,零,0,0,0,0,1,0,0\r\n"
                 "LAY,5,微,0,0,0,1,1e-307,0,0\r\n"
                 "LAY,1000,大,0,0,0,1,1,0,0\r\n"
                 "SOU,8\r\nSOU,1000\r\nSOU,-2\r\n"),
            RTN_OK);
  // "SOU,-2" comes last and is ignored. The number 1000 is accepted as the current layer even
  // though no layer 1000 is found in the drawing below.
  EXPECT_EQ(state().DATAHEAD.cur_sou, 1000);
  EXPECT_NE(log_text().find("LAY,4,零"), std::string::npos);
  EXPECT_NE(log_text().find("LAY,5,微"), std::string::npos);
  reopen();
  double t[9] = {};
  int16_t group = -1;
  ASSERT_TRUE(layer(1, t, &group));
  EXPECT_EQ(t[2], 1000.0);
  EXPECT_EQ(group, 0);  // the default transform, though "LAY" gave group 1
  ASSERT_TRUE(layer(2, t, &group));
  // The drawing stores the scale as 1000 divided by the record's value: 1000 / 0.5 = 2000. For
  // layer 5 the same step would give 1000 / 1e-307 = 1e310, beyond the largest double of about
  // 1.8e308.
  EXPECT_EQ(t[2], 2000.0);
  EXPECT_EQ(t[3], 2000.0);
  EXPECT_EQ(t[4], 0.5);
  EXPECT_EQ(t[7], 1.0);
  EXPECT_EQ(group, 1);
  ASSERT_TRUE(layer(3, t, &group));
  EXPECT_EQ(group, 1);  // within 0.00001 of layer 2
  EXPECT_FALSE(layer(4, t));  // scale 0 refused
  EXPECT_FALSE(layer(5, t));  // 1000 / scale overflows
  ASSERT_TRUE(layer(8, t, &group));  // "SOU" defines a missing layer
  EXPECT_EQ(t[2], 1000.0);
  EXPECT_FALSE(layer(1000, t));
}

TEST_F(TufReader, SixteenGroupsAtMost) {
  std::string text;
  // The first offset differs from layer to layer, so no two layers can share a transform. Group 0
  // is the default one, which leaves 1 to 15 for layers 1 to 15; layer 16 is still defined but
  // falls back to group 0.
  for (int i = 1; i <= 17; ++i) text += "LAY," + std::to_string(i) + ",L," + std::to_string(i) + ",0,0,1,1,0,0\r\n";
  EXPECT_EQ(read(text), RTN_OK);
  reopen();
  double t[9] = {};
  int16_t group = -1;
  ASSERT_TRUE(layer(15, t, &group));
  EXPECT_EQ(group, 15);
  ASSERT_TRUE(layer(16, t, &group));
  EXPECT_EQ(group, 0);  // no room for a seventeenth transform
}

TEST_F(TufReader, DrawingNameFrameAndKindNameAsDataOnly) {
  EXPECT_EQ(read("ZUMEN,平 面 図,0,0,420,297\r\nZUMENKIND,C:KIND01\r\n"), RTN_OK);
  reopen();
  char name[258] = {};
  // The blanks inside the drawing name are dropped on reading, so the name comes back as three
  // characters.
  ASSERT_TRUE(get_gname_ex(&dfa, 0, name));
  EXPECT_STREQ(name, "平面図");
  double x1 = -1, y1 = -1, x2 = 0, y2 = 0;
  get_pframe(&dfa, &x1, &y1, &x2, &y2);
  EXPECT_EQ(x2, 420.0);
  EXPECT_EQ(y2, 297.0);
  uint8_t kind[18] = {};
  get_selnam(&dfa, kind);
  // The drive of the record is replaced by B:, and a name without a drive gets B: as well, as the
  // second read shows. The name is stored as data, and no file is made under either drive.
  EXPECT_EQ(cnvtest::str(kind), "B:KIND01");
  EXPECT_FALSE(std::filesystem::exists(host("B:KIND01")));
  EXPECT_FALSE(std::filesystem::exists(host("C:KIND01")));
  // Swaps the handles by hand so that the drawing can be written again: dfa is closed before dbcb
  // opens the same file, and both flags follow.
  db_close(&dfa);
  dfa_open = false;
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  open = true;
  EXPECT_EQ(read("ZUMENKIND,KIND02\r\n"), RTN_OK);
  GET_SELNAM(dbcb, kind);
  EXPECT_EQ(cnvtest::str(kind), "B:KIND02");
  reopen();
  // The paper frame: one polyline on layer 0.
  const drawfix::Elements elements = drawfix::walk(dfa);
  // The second file had no "ZUMEN" record and added no frame, so the one from the first run is all
  // there is.
  ASSERT_EQ(elements.size(), 1u);
  EXPECT_EQ(qor::ld_i16(elements.begin()->second.data()), 6);
}

// ------------------------------------------------------------ tables

TEST_F(TufReader, NewDrawingPaletteOfThirtyTwo) {
  EXPECT_EQ(read("VER,1.03\r\nCLRV,1,2,3\r\nCLRV,255,0,0\r\nCLRV,4,5,6\r\nCLRV,7,8,9\r\nCLRV,1,2,3\r\n"
                 "CLRV,4,5,6\r\n"),
            RTN_OK);
  // Entries 1 to 16 are in the palette already. 1,2,3 takes 17; 255,0,0 is found among the
  // existing ones; 4,5,6 takes 18 and 7,8,9 takes 19. The repeats find their old numbers, so the
  // last record makes 18 current.
  EXPECT_EQ(state().CUR_CLRNO, 18);
  reopen();
  uint8_t rotation[2] = {};
  get_mode_inf(&dfa, 1536, rotation, 2);
  EXPECT_EQ(qor::ld_i16(rotation), 32);
  uint8_t e[4] = {};
  ASSERT_TRUE(db_get_colorinfo(&dfa, 1, e));
  EXPECT_EQ(e[0], 255);
  ASSERT_TRUE(db_get_colorinfo(&dfa, 13, e));
  EXPECT_EQ(e[0] + e[1] + e[2], 3 * 255);
  ASSERT_TRUE(db_get_colorinfo(&dfa, 17, e));
  // The literal on the right ends at its first zero byte, so this form of comparison suits colours
  // without a zero component. The black entries further down are checked by their sum instead.
  EXPECT_EQ(std::string(e, e + 3), "\x01\x02\x03");
  ASSERT_TRUE(db_get_colorinfo(&dfa, 19, e));
  EXPECT_EQ(std::string(e, e + 3), "\x07\x08\x09");
  for (int16_t i = 20; i <= 32; ++i) {
    ASSERT_TRUE(db_get_colorinfo(&dfa, i, e));
    EXPECT_EQ(e[0] + e[1] + e[2], 0) << i;
  }
}

TEST_F(TufReader, WidthsSortedAndDefault) {
  EXPECT_EQ(read("VER,1.03\r\nWIDTHV,50\r\nWIDTHV,13\r\nWIDTHV,50\r\n"), RTN_OK);
  // The values are hundredths, and equal ones share an entry. Sorted, 13 becomes number 1 and 50
  // number 2, although 50 comes first in the file, so the last record makes 2 current.
  EXPECT_EQ(state().CUR_WTHNO, 2);
  reopen();
  EXPECT_EQ(db_rep_lwidthmax(&dfa), 2);
  float w = 0;
  ASSERT_TRUE(db_get_lwidthinfo(&dfa, 1, &w));
  EXPECT_FLOAT_EQ(w, 0.13f);
  ASSERT_TRUE(db_get_lwidthinfo(&dfa, 2, &w));
  EXPECT_FLOAT_EQ(w, 0.5f);
}

TEST_F(TufReader, SeventeenthWidthMapsToTheFirst) {
  std::string text = "VER,1.03\r\n";
  for (int i = 1; i <= 17; ++i) text += "WIDTHV," + std::to_string(10 * i) + "\r\n";
  EXPECT_EQ(read(text), RTN_OK);
  // The widths 10 to 160 fill the sixteen places, so 170 finds none and the current number becomes
  // 1.
  EXPECT_EQ(state().CUR_WTHNO, 1);
  EXPECT_EQ(DB_REP_LWIDTHMAX(dbcb), 16);
}

TEST_F(TufReader, NoWidthsGiveTheDefaultOldFilesChangeNothing) {
  // Taken before the old file is read: at 1.02 neither "CLRV" nor "WIDTHV" is a known keyword, so
  // both tables must come through unchanged.
  const int16_t widths = DB_REP_LWIDTHMAX(dbcb);
  uint8_t colour[4] = {};
  DB_GET_COLORINFO(dbcb, 1, colour);
  EXPECT_EQ(read("VER,1.02\r\nCLRV,1,2,3\r\nWIDTHV,50\r\n"), RTN_OK);
  EXPECT_EQ(DB_REP_LWIDTHMAX(dbcb), widths);
  uint8_t after[4] = {};
  DB_GET_COLORINFO(dbcb, 1, after);
  EXPECT_EQ(std::memcmp(colour, after, 3), 0);
  // The drawing's own widths stay; 0.13 is there or added.
  EXPECT_EQ(read("VER,1.03\r\nCLRV,1,2,3\r\n"), RTN_OK);
  EXPECT_GE(DB_REP_LWIDTHMAX(dbcb), 1);
  float w = 0;
  uint8_t pixel = 0;
  ASSERT_TRUE(DB_GET_LWIDTHINFO(dbcb, 1, &w, &pixel));
  EXPECT_FLOAT_EQ(w, 0.13f);
}

TEST_F(TufReader, ExistingDrawingKeepsItsWidthNumbersAndPalette) {
  DB_CLOSE(dbcb);
  {
    // The braces end the Builder before the drawing is opened again below.
    drawfix::Builder b(kDrawing);
    b.line(0, 0, 10, 0);  // an element on layer 1: not a new drawing
  }
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  // A drawing keeps at least one width: 0.25, then 0.18.
  for (int16_t n = DB_REP_LWIDTHMAX(dbcb); n > 1; --n) DB_DEL_LWIDTHINFO(dbcb, n);
  DB_PUT_LWIDTHINFO(dbcb, 1, 0.25f, 1);
  DB_ADD_LWIDTHINFO(dbcb, 0.18f, 1);
  ASSERT_EQ(DB_REP_LWIDTHMAX(dbcb), 2);
  uint8_t before[4] = {};
  DB_GET_COLORINFO(dbcb, 1, before);
  EXPECT_EQ(read("VER,1.03\r\nWIDTHV,13\r\nWIDTHV,25\r\nCLRV,1,2,3\r\n"), RTN_OK);
  // 13 is not in the table and is appended as number 3, so numbers used by existing elements keep
  // their meaning. 25 matches the 0.25 already at number 1, which becomes current; nothing is
  // sorted here.
  EXPECT_EQ(state().CUR_WTHNO, 1);
  EXPECT_EQ(state().CUR_CLRNO, 1);  // not in the drawing's palette
  reopen();
  EXPECT_EQ(db_rep_lwidthmax(&dfa), 3);
  const float want[] = {0.25f, 0.18f, 0.13f};
  for (int16_t i = 1; i <= 3; ++i) {
    float w = 0;
    ASSERT_TRUE(db_get_lwidthinfo(&dfa, i, &w));
    EXPECT_FLOAT_EQ(w, want[i - 1]) << i;
  }
  uint8_t after[4] = {};
  db_get_colorinfo(&dfa, 1, after);
  EXPECT_EQ(std::memcmp(before, after, 3), 0);
}

TEST_F(TufReader, FillColoursFromTheColourTable) {
  EXPECT_EQ(read("VER,1.03\r\nCLRV,10,20,30\r\nPPAT,4\r\n"), RTN_OK);
  int16_t first = 0, again = 0;
  ASSERT_TRUE(FILL_ATT_SET(dbcb, first));
  const int32_t paint = state().CUR_CLR;
  uint8_t e[4] = {};
  ASSERT_TRUE(DB_GET_FILLCLRINFO(dbcb, static_cast<int16_t>(paint), e));
  EXPECT_EQ(std::string(e, e + 3), "\x0a\x14\x1e");
  // Asking again with the same settings must find the earlier entries: the same fill colour number
  // and the same attribute, not a second copy.
  ASSERT_TRUE(FILL_ATT_SET(dbcb, again));
  EXPECT_EQ(state().CUR_CLR, paint);
  EXPECT_EQ(first, again);
  int16_t ink = 0, pattern = 0;
  GET_ATT_FACE(dbcb, first, &ink, &pattern);
  EXPECT_EQ(ink, paint);
  EXPECT_EQ(pattern, 4);
}

TEST_F(TufReader, OneRunIsOneUndoStep) {
  EXPECT_EQ(read("ZUMEN,,0,0,420,297\r\n"), RTN_OK);
  // A single step back has to remove everything the run stored, including the frame that "ZUMEN"
  // writes.
  DB_STEP_RECOVER(dbcb);
  reopen();
  EXPECT_TRUE(drawfix::walk(dfa).empty());
}

TEST_F(TufReader, PenNumbersWithAPaletteOfSixteen) {
  PUT_MODE_COLOR_ROTATE(dbcb, 16);
  EXPECT_EQ(read("PEN,16\r\n"), RTN_OK);
  // A pen number combines width and colour: colour = (pen - 1) % 16 + 1 and width = (pen - 1) / 16
  // + 1. Pen 16 gives 16 and 1, pen 17 gives 1 and 2, and the point attribute below puts the pair
  // back together as 17.
  EXPECT_EQ(state().CUR_CLRNO, 16);
  EXPECT_EQ(state().CUR_WTHNO, 1);
  EXPECT_EQ(read("PEN,17\r\n"), RTN_OK);
  EXPECT_EQ(state().CUR_CLRNO, 1);
  EXPECT_EQ(state().CUR_WTHNO, 2);
  int16_t id = 0;
  ASSERT_TRUE(POINT_ATT_SET(dbcb, id));
  reopen();
  int16_t pen = 0;
  get_att_pnt(&dfa, id, &pen);
  EXPECT_EQ(pen, 17);
}

// ------------------------------------------------------------ settings

TEST_F(TufReader, LineKindsFromPatterns) {
  // The cases sit close to the limits between kinds: raising one length from 150 to 151 turns kind
  // 1 into 2, and one gap of 51 instead of 50 turns kind 4 into 6. The known names "dashed" and
  // "chain" are replaced by their "$$SXF" names, while "Dashed" is kept as written.
  struct Case {
    const char* record;
    int32_t kind;
    const char* name;
  } cases[] = {
      {"SENEX,\"\",2,25,150", 1, ""},
      {"SENEX,\"\",2,25,151", 2, ""},
      {"SENEX,\"dashed\",3,100,50,25", 0, "$$SXF破線"},
      {"SENEX,\"Dashed\",4,100,50,25,50", 3, "Dashed"},
      {"SENEX,\"chain\",6,100,50,25,50,25,50", 4, "$$SXF一点鎖線"},
      {"SENEX,\"\",6,100,50,25,51,25,50", 6, ""},
      {"SENEX,\"continuous\",0", 0, ""},
  };
  // All runs add their attributes to the same drawing, so the numbers are collected first and
  // checked by index after one reopen().
  std::vector<int16_t> ids;
  for (const Case& c : cases) {
    EXPECT_EQ(read(std::string("VER,1.03\r\n") + c.record + "\r\n"), RTN_OK);
    EXPECT_EQ(state().CUR_SEN, c.kind) << c.record;
    EXPECT_EQ(state().CUR_SENNAM, c.name) << c.record;
    int16_t id = 0;
    EXPECT_TRUE(LINE_ATT_SET(dbcb, false, id)) << c.record;
    ids.push_back(id);
  }
  reopen();
  for (size_t i = 0; i < ids.size(); ++i) {
    int16_t pen = 0, kind = -1;
    uint8_t nseg = 0;
    float segs[10] = {};
    char name[258] = {};
    get_att_line_detail(&dfa, ids[i], &pen, &kind, &nseg, segs, name);
    EXPECT_EQ(kind, cases[i].kind) << cases[i].record;
  }
}

TEST_F(TufReader, SenPatternsAndSpecialLines) {
  EXPECT_EQ(read("VER,1.03\r\nSEN,3,5,1,0.5\r\nSEN,3,9,9\r\n"), RTN_OK);
  EXPECT_EQ(state().CUR_SEN, 3);
  const Segments& s = state().CUR_HASEN[3];
  // Three lengths 5, 1 and 0.5 are stored as four segments, the last again 1. The later
  // "SEN,3,9,9" does not replace the pattern already held for kind 3.
  ASSERT_EQ(s.segcnt, 4);
  EXPECT_EQ(s.segs[0], 5.0f);
  EXPECT_EQ(s.segs[3], 1.0f);
  EXPECT_EQ(read("VER,1.03\r\nSEN,-5\r\n"), RTN_OK);
  int16_t id = 0;
  // With the negative line number the result depends on the second argument alone: true gives an
  // attribute, false refuses.
  EXPECT_TRUE(LINE_ATT_SET(dbcb, true, id));
  EXPECT_FALSE(LINE_ATT_SET(dbcb, false, id));
}

TEST_F(TufReader, TextSettingsAndItalicSlant) {
  // In "I1I0" the later flag wins. The base is stored one lower than in the record, so 5 becomes
  // 4, and 10 is refused and leaves the starting 0.
  struct Case {
    const char* record;
    bool italic;
    uint8_t base;
  } cases[] = {
      {"FONTFLAG,I1", true, 0},     {"FONTFLAG,B1U1", false, 0}, {"FONTFLAG,I1I0", false, 0},
      {"MOJIPNT,1", false, 0},      {"MOJIPNT,10", false, 0},    {"MOJIPNT,5", false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read(std::string("VER,1.03\r\n") + c.record + "\r\n"), RTN_OK);
    EXPECT_EQ(state().CUR_ITALIC, c.italic) << c.record;
    EXPECT_EQ(state().CUR_MOJIPNT, c.base) << c.record;
  }
  EXPECT_EQ(read("VER,1.03\r\nFONTFLAG,B0I1U0\r\nFONTEX,ＭＳ 明朝\r\nMOJISIZEHI,0.8\r\nMOJISIZE,0\r\n"), RTN_OK);
  EXPECT_EQ(state().CUR_FONT, 100);
  EXPECT_EQ(state().CFONT_SIZ, 1.2);  // a size of 0 is refused
  int16_t italic = 0, plain = 0;
  ASSERT_TRUE(SYMB_ATT_SET(dbcb, 7, italic));
  // Changes the state directly between two calls, so that italic and plain text attributes come
  // from otherwise equal settings. The first argument differs too, and with it the stored size:
  // 1.2 for 7 and 4.0 for 8.
  state().CUR_ITALIC = false;
  ASSERT_TRUE(SYMB_ATT_SET(dbcb, 8, plain));
  // This run resets the reader state, but the two attributes made above are in the drawing already
  // and can still be read after reopen().
  EXPECT_EQ(read("VER,1.03\r\nFONTEX, 自作フォント\r\n"), RTN_OK);
  const int32_t own = state().CUR_FONT;
  EXPECT_GT(own, 101);
  reopen();
  int16_t pen = 0, font = 0;
  double size = 0, ratio = 0, slant = -1, spacing = 0;
  uint8_t base = 9;
  get_att_symb_detail(&dfa, italic, &pen, &font, &size, &ratio, &slant, &base, &spacing);
  EXPECT_DOUBLE_EQ(slant, 0.26);  // 15 degrees, kept in hundredths by the drawing
  EXPECT_EQ(font, 100);
  EXPECT_NEAR(ratio, 0.8, 1e-9);
  EXPECT_NEAR(size, 1.2, 1e-9);
  get_att_symb_detail(&dfa, plain, &pen, &font, &size, &ratio, &slant, &base, &spacing);
  EXPECT_EQ(slant, 0.0);
  EXPECT_NEAR(size, 4.0, 1e-9);
}

}  // namespace

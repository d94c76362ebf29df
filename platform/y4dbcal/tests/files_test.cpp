// Tests of the calls in y4dbcal/files.h.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dfaccess/dfaccess.h"
#include "drawfile/format.h"
#include "drawfix/drawfix.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace dbcaltest;

// Links an element as the host does (command 47): the entity it shows and
// the figure it draws.
void set_link(uint8_t* dbcb, int32_t element, int32_t entity, int32_t fig_kind, int32_t fig_number) {
  // Offsets are those command 47 reads from the block: its number at 0, the element at 286, the
  // entity at 290, the figure at 294. Everything else stays zero.
  uint8_t block[736] = {};
  qor::st_i16(block, 47);
  qor::st_i32(block + 286, element);
  qor::st_i32(block + 290, entity);
  // The kind fills the top byte and the number the low 24 bits: kind 5 with number 12 gives
  // 0x0500000C. Kind 126 with 0xFFFFFF gives 0x7EFFFFFF, still positive; a kind of 128 would no
  // longer fit an int32.
  qor::st_i32(block + 294, fig_kind * 0x1000000 + fig_number);
  // A failed assertion leaves only this helper; the calling test is marked failed but runs on.
  ASSERT_TRUE(y4dbcal::control(dbcb, block));
}

// The elements linked to an entity, walked as the library walks them.
std::vector<int32_t> linked(uint8_t* dbcb, int32_t entity) {
  std::vector<int32_t> out;
  int32_t e = 0;
  LNK_ETOP(dbcb, entity, &e);
  // -1 ends the walk. The bound of 100 stops a chain that runs in a circle, so a failure shows as
  // a wrong list and not as a hang.
  while (e != -1 && out.size() < 100) {
    out.push_back(e);
    // The call takes the current element from e and puts the next one in its place, so e has to be
    // kept before this step.
    LNK_ETOP_NXT(dbcb, &e);
  }
  return out;
}

// Reads the name with the drawing-file library, independently of the interface. Callers close
// their block first, so that the file holds what was set; "?" tells a failed open from a name that
// is empty.
std::string source_name_in_file(const std::string& path) {
  dfa_dbcb cb{};
  if (db_open_long(&cb, path.c_str()) != 0) return "?";
  uint8_t name[81] = {};
  db_orgfnm_rep(&cb, name);
  db_close(&cb);
  return std::string(qor::pstr_view(name));
}

TEST_F(Y4dbcal, SourceNameKeptInTheDrawingFile) {
  std::string path = make_drawing("B:\\SRC.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  uint8_t name[81];
  // The first byte is the string's length, so a buffer the call left alone would read as 238 bytes
  // and not as empty.
  std::memset(name, 0xEE, sizeof name);
  DB_ORGFNM_REP(dbcb, name);
  EXPECT_EQ(qor::pstr_view(name), "");  // none recorded yet

  uint8_t in[256];
  qor::pstr_set(in, "B:\\原図\\道路.DRW", 255);
  DB_ORGFNM_DEF(dbcb, in);
  DB_ORGFNM_REP(dbcb, name);
  EXPECT_EQ(qor::pstr_view(name), "B:\\原図\\道路.DRW");

  // A name longer than 80 bytes keeps 80, never half a character.
  std::string long_name = std::string(79, 'A') + "図";
  // The 79 letters leave one byte of the 80, too few for the last character, so it is dropped
  // whole and 79 bytes remain.
  qor::pstr_set(in, long_name, 255);
  DB_ORGFNM_DEF(dbcb, in);
  DB_ORGFNM_REP(dbcb, name);
  EXPECT_EQ(qor::pstr_view(name), std::string(79, 'A'));
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  EXPECT_EQ(source_name_in_file(path), std::string(79, 'A'));
}

TEST_F(Y4dbcal, SizeClassOfOpenDrawingsAndOfFiles) {
  struct Case {
    int16_t size_class;
    int16_t pages;
  };
  // The builder takes the class index, while both size calls answer the capacity: class 1 must
  // come back as 8000.
  for (Case c : {Case{0, 4000}, Case{1, 8000}, Case{2, 32000}}) {
    SCOPED_TRACE(c.pages);
    std::string path = "B:\\C" + std::to_string(c.pages) + ".DRW";
    {
      // The inner block ends the builder's life before the calls below open the file.
      drawfix::Builder b(path, c.size_class);
      ASSERT_TRUE(b.ok());
      b.line(0, 0, 1, 1);
    }
    EXPECT_EQ(GET_DB_SIZE_FNM(path.c_str()), c.pages);
    ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
    EXPECT_EQ(GET_DB_SIZE_ID(dbcb), c.pages);
    EXPECT_EQ(DB_CLOSE(dbcb), 0);
  }
  // A drawing made by the interface itself.
  ASSERT_EQ(DB_OPEN_LONG_LENGTH(dbcb, "B:\\NEW.DRW", 8000), 0);
  EXPECT_EQ(GET_DB_SIZE_ID(dbcb), 8000);
  DB_CLOSE(dbcb);
  EXPECT_EQ(GET_DB_SIZE_FNM("B:\\NEW.DRW"), 8000);

  // A capacity between the classes is answered as the class that holds it.
  std::string bytes = qortest::read_file(ws.drive('B') / "C4000.DRW");
  // Only the capacity in the area table changes. 5000 is more than the 4000 class holds, so the
  // next one, 8000, is the answer.
  qor::st_u16(reinterpret_cast<uint8_t*>(bytes.data()) + drawfile::kAreaTableOff, 5000);
  qortest::write_file(ws.drive('B') / "ODD.DRW", bytes);
  EXPECT_EQ(GET_DB_SIZE_FNM("B:\\ODD.DRW"), 8000);

  // Missing, not a drawing, no name.
  qortest::write_file(ws.drive('B') / "SHORT.DRW", std::string(100, 'x'));
  qortest::write_file(ws.drive('B') / "ZERO.DRW", std::string(4096, '\0'));
  for (const char* p : {"B:\\NONE.DRW", "B:\\SHORT.DRW", "B:\\ZERO.DRW", "", "B:\\..\\..\\X"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(GET_DB_SIZE_FNM(p), -1);
  }
  EXPECT_EQ(GET_DB_SIZE_FNM(nullptr), -1);
}

TEST_F(Y4dbcal, LinksFromEntitiesToElementsAndBack) {
  std::string path = make_drawing("B:\\LNK.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  for (int i = 0; i < 3; ++i) append(dbcb, line(1, i, 0, i, 5));  // elements 3, 4, 5
  set_link(dbcb, 1, 7, 5, 12);
  set_link(dbcb, 2, 9, 1, 3);
  set_link(dbcb, 4, 7, 1, 4);
  // The largest 24-bit number, to show that it does not spill into the kind. Element 3 is left
  // unlinked for the cases below.
  set_link(dbcb, 5, 7, 126, 0xFFFFFF);

  EXPECT_EQ(linked(dbcb, 7), (std::vector<int32_t>{1, 4, 5}));
  EXPECT_EQ(linked(dbcb, 9), (std::vector<int32_t>{2}));
  EXPECT_TRUE(linked(dbcb, 8).empty());
  // Element 3 has no link and reads back entity 0, yet asking for entity 0 must not find it: zero
  // means no link.
  EXPECT_TRUE(linked(dbcb, 0).empty());

  struct Case {
    int32_t element, entity, kind, number;
  };
  for (Case c : {Case{1, 7, 5, 12}, Case{2, 9, 1, 3}, Case{3, 0, 0, 0}, Case{5, 7, 126, 0xFFFFFF},
                 Case{99, 0, 0, 0}, Case{0, 0, 0, 0}, Case{-1, 0, 0, 0}}) {
    SCOPED_TRACE(c.element);
    // Preset to a value no case expects, so the zeros for unlinked or absent elements prove that
    // the calls wrote their outputs.
    int32_t entity = -5, kind = -5, number = -5;
    LNK_PTOE(dbcb, c.element, &entity);
    LNK_PTOF(dbcb, c.element, &kind, &number);
    EXPECT_EQ(entity, c.entity);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(number, c.number);
  }

  // A link changed to another entity is no longer found under the first.
  set_link(dbcb, 4, 9, 1, 4);
  EXPECT_EQ(linked(dbcb, 7), (std::vector<int32_t>{1, 5}));
  EXPECT_EQ(linked(dbcb, 9), (std::vector<int32_t>{2, 4}));
  // Stepping on from an element that shows nothing ends the walk.
  int32_t e = 3;
  LNK_ETOP_NXT(dbcb, &e);
  EXPECT_EQ(e, -1);

  // The walk reads the links only: the cursor of the block stays.
  ASSERT_EQ(DB_SEEK(dbcb, 2), 0);
  // The result is dropped; the walk runs only to see whether it moves the cursor set just before.
  linked(dbcb, 7);
  int32_t at = 0;
  EXPECT_EQ(DB_RTN(dbcb, &at), 0);
  EXPECT_EQ(at, 2);

  // The links are part of the drawing.
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  EXPECT_EQ(linked(dbcb, 9), (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

TEST_F(Y4dbcal, SettingTablesStoredIntoTheDrawing) {
  std::string path = make_drawing("B:\\SET.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  const uint8_t rgbf[4] = {10, 20, 30, 1};
  DB_PUT_COLORINFO(dbcb, 5, rgbf);
  DB_PUT_PENINFO(dbcb, 3, 2, 5);
  // Stored into the drawing's table records by the update, not before.
  auto stored = [&](int16_t kind, int32_t number) {
    uint8_t rec[4] = {};
    int16_t got = 0, st = -1;
    DB_GET_EX(dbcb, kind, &number, rec, 4, &got, &st);
    // Anything but a full four-byte record gives an empty string, so the first check below holds
    // whether the record is absent or merely old.
    return got == 4 ? std::string(reinterpret_cast<char*>(rec), 4) : std::string();
  };
  EXPECT_NE(stored(1, 5), std::string(reinterpret_cast<const char*>(rgbf), 4));
  UPDATE_SETDATA(dbcb, 1);
  EXPECT_EQ(stored(1, 5), std::string(reinterpret_cast<const char*>(rgbf), 4));
  // Kind 1 stored the colours alone; the pens need their own update with kind 2.
  UPDATE_SETDATA(dbcb, 2);
  std::string pen = stored(2, 3);
  ASSERT_EQ(pen.size(), 4u);
  EXPECT_EQ(qor::ld_i16(pen.data()), 5);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);

  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  uint8_t got[4] = {};
  EXPECT_TRUE(db_get_colorinfo(&cb, 5, got));
  EXPECT_EQ(std::memcmp(got, rgbf, 3), 0);
  int16_t width = 0, colour = 0;
  EXPECT_TRUE(db_get_peninfo(&cb, 3, &width, &colour));
  EXPECT_EQ(colour, 5);
  db_close(&cb);
}

TEST_F(Y4dbcal, CallsOfTheFamilyOnNothingOpen) {
  std::string path = make_drawing("B:\\IDLE.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, path.c_str()), 0);
  uint8_t stale[kDbcalDbcbSize];
  // The copy is taken while the drawing is open, so it still carries the open block's contents
  // after the original is closed.
  std::memcpy(stale, dbcb, sizeof stale);
  ASSERT_EQ(DB_CLOSE(dbcb), 0);
  std::string before = qortest::read_file(ws.drive('B') / "IDLE.DRW");

  uint8_t never[kDbcalDbcbSize] = {};
  qor::st_i16(never + kDbcalDbIdOffset, -1);
  for (uint8_t* b : {dbcb, stale, never, static_cast<uint8_t*>(nullptr)}) {
    uint8_t name[81];
    qor::pstr_set(name, "X", 80);
    // Tries to store "X" through a block with nothing open. The byte comparison after the loop
    // would show it if it reached the file.
    DB_ORGFNM_DEF(b, name);
    DB_ORGFNM_REP(b, name);
    EXPECT_EQ(qor::pstr_view(name), "");
    EXPECT_EQ(GET_DB_SIZE_ID(b), -1);
    UPDATE_SETDATA(b, -1);
    EXPECT_EQ(CURRENT_DB_UNLINK(b), -1);
    int32_t e = 1, k = 1, n = 1;
    LNK_ETOP(b, 7, &e);
    EXPECT_EQ(e, -1);
    e = 1;
    LNK_ETOP_NXT(b, &e);
    EXPECT_EQ(e, -1);
    // The walk calls report no element as -1, whereas the two look-ups from an element report no
    // link as 0.
    LNK_PTOE(b, 1, &e);
    EXPECT_EQ(e, 0);
    LNK_PTOF(b, 1, &k, &n);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(n, 0);
  }
  LNK_ETOP_NXT(nullptr, nullptr);
  EXPECT_EQ(qortest::read_file(ws.drive('B') / "IDLE.DRW"), before);

  // No host lends a drawing: nothing is linked.
  uint8_t name[81];
  qor::pstr_set(name, "OLD", 80);
  EXPECT_EQ(CURRENT_DB_LINK(dbcb, name), 0);
  EXPECT_EQ(qor::pstr_view(name), "");
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), -1);
  EXPECT_EQ(CURRENT_DB_LINK(nullptr, name), 0);
  // Neither the refused links nor the calls on dead blocks may leave a slot occupied.
  EXPECT_EQ(y4dbcal::slots_in_use(), 0u);
}

TEST_F(Lent, CurrentDrawingLinkedWithItsName) {
  uint8_t name[81];
  qor::pstr_set(name, "DRAFT.0A1", 80);  // what the caller held is not read
  // Linking answers 1 for success and 0 for none, the reverse of DB_OPEN, where 0 is success.
  ASSERT_EQ(CURRENT_DB_LINK(dbcb, name), 1);
  EXPECT_EQ(qor::pstr_view(name), "B:\\HOST.DRW");
  EXPECT_EQ(qor::ld_i16(dbcb + kDbcalDbIdOffset), 9);
  EXPECT_EQ(walk(dbcb).size(), 2u);
  EXPECT_EQ(GET_DB_SIZE_ID(dbcb), 4000);

  uint8_t src[81];
  qor::pstr_set(src, "A:\\DATA\\元図面.DRW", 80);
  DB_ORGFNM_DEF(dbcb, src);
  append(dbcb, line(1, 0, 0, 3, 3));  // element 3
  set_link(dbcb, 3, 41, 5, 8);
  set_link(dbcb, 1, 41, 5, 7);
  // Element 3 was linked before element 1, yet 1 comes first: the walk follows element numbers,
  // not the order of linking.
  EXPECT_EQ(linked(dbcb, 41), (std::vector<int32_t>{1, 3}));
  int32_t entity = 0, kind = 0, number = 0;
  LNK_PTOE(dbcb, 3, &entity);
  LNK_PTOF(dbcb, 3, &kind, &number);
  EXPECT_EQ(entity, 41);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(number, 8);
  const uint8_t rgbf[4] = {1, 2, 3, 1};
  DB_PUT_COLORINFO(dbcb, 7, rgbf);
  UPDATE_SETDATA(dbcb, 1);
  UPDATE_SETDATA(dbcb, 2);

  // A second link on its own block; unlinking one leaves the other.
  uint8_t other[kDbcalDbcbSize] = {};
  ASSERT_EQ(CURRENT_DB_LINK(other, name), 1);
  EXPECT_EQ(CURRENT_DB_UNLINK(other), 0);
  EXPECT_EQ(qor::ld_i16(other + kDbcalDbIdOffset), -1);
  // The first unlink reset the id to -1, so a repeated one finds nothing to close and answers -1.
  EXPECT_EQ(CURRENT_DB_UNLINK(other), -1);
  uint8_t back[81];
  DB_ORGFNM_REP(dbcb, back);
  EXPECT_EQ(qor::pstr_view(back), "A:\\DATA\\元図面.DRW");
  // Has to come before the file checks below, which read the host's file from disk.
  EXPECT_EQ(CURRENT_DB_UNLINK(dbcb), 0);

  // Written back into the host's drawing file.
  EXPECT_EQ(source_name_in_file(path), "A:\\DATA\\元図面.DRW");
  EXPECT_EQ(GET_DB_SIZE_FNM(path.c_str()), 4000);
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_long(&cb, path.c_str()), 0);
  uint8_t got[4] = {};
  EXPECT_TRUE(db_get_colorinfo(&cb, 7, got));
  EXPECT_EQ(std::memcmp(got, rgbf, 3), 0);
  db_close(&cb);
  EXPECT_EQ(drawfix::read_elements(path).size(), 3u);

  // The links went with the drawing.
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  EXPECT_EQ(linked(dbcb, 41), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

// Unlinking is refused with -1 on a block opened from a file; the cursor call and the close that
// follow prove the drawing is still open.
TEST_F(Lent, UnlinkLeavesADrawingFileOpen) {
  std::string file = make_drawing("B:\\MINE.DRW");
  ASSERT_EQ(DB_OPEN_LONG(dbcb, file.c_str()), 0);
  EXPECT_EQ(CURRENT_DB_UNLINK(dbcb), -1);
  EXPECT_EQ(DB_HEAD(dbcb), 0);
  EXPECT_EQ(DB_CLOSE(dbcb), 0);
}

}  // namespace

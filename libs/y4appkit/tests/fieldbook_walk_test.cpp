// The field-book sheet walk against the sheet-database manager and the
// operation-record server in process: the lines handed out, the lines
// passed over, the end of a walk and the next sheet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clients/appkit_clients.h"
#include "oplogsrv/server.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/blocks.h"
#include "y4appkit/fieldbook_walk.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

std::string en(int n) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#P%d", n, n);
  return b;
}

struct Line {
  uint8_t mark;
  int point;
  uint8_t code;
  uint8_t length = 0;  // not 0: a name field with this length byte and 80 'A's
};

class FieldBookWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Program 6452 and 8403 sheets keep their lines under item 33 with
    // records of 87 bytes; others under item 30 with 83.
    for (auto [form, line_item, head, line] :
         {std::tuple{"FB6452", 33, 228, 87}, {"FB8403", 33, 228, 87}, {"FB6000", 30, 213, 83}}) {
      shtdbmgr::Form f;
      f.name = form;
      f.items = 40;
      f.per_page.assign(40, 50);
      f.dbs.push_back({1, int16_t(head), {"HEAD"}});
      f.dbs.push_back({int16_t(line_item), int16_t(line), {"LINE"}});
      ASSERT_TRUE(shtdbmgr::put_form(f));
    }
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(&sdbm);
    SET_SDBM(&sdbm);
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    SET_OCB(ocb);
    STT_SRC_SYUBO();
  }
  void TearDown() override {
    END_SRC_SYUBO();
    DEL_OCB(ocb);
    SDBM_UNLNK(&sdbm);
    nubex::unregister_server("OPLOGSRV");
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }

  // A stored sheet of a program with the header names of points 1 and 2
  // and the given lines; the operation record that points to it.
  int32_t sheet(int32_t program, int32_t number, const std::vector<Line>& lines,
                bool header = true) {
    const std::string form = "FB" + std::to_string(program);
    const bool big = program == 6452 || program == 8403;
    const int16_t item = big ? 33 : 30, line_bytes = big ? 87 : 83;
    SHEET_REC s{};
    int32_t result = -1;
    AUTO_READ_SHEET(qor::PStr(form).raw(), -1, &s, &result);
    EXPECT_EQ(result, 0);
    uint8_t h[6] = {}, rec[228] = {};
    int32_t spare = 0;
    if (header) {
      CSD_DBH_GET(&s, 1, h, &result);
      qor::pstr_set(rec, en(1), 40);
      qor::pstr_set(rec + 41, en(2), 40);
      CSD_WRITE_RECORD(h, 1, rec, big ? 228 : 213, &spare, &result);
      EXPECT_EQ(result, 0);
    }
    CSD_DBH_GET(&s, item, h, &result);
    for (size_t n = 0; n < lines.size(); ++n) {
      std::memset(rec, 0, sizeof rec);
      rec[0] = lines[n].mark;
      qor::pstr_set(rec + 1, en(lines[n].point), 40);
      if (lines[n].length) {
        rec[1] = lines[n].length;
        std::memset(rec + 2, 'A', 80);
      }
      if (big) rec[82] = lines[n].code;
      CSD_WRITE_RECORD(h, int32_t(n + 1), rec, line_bytes, &spare, &result);
      EXPECT_EQ(result, 0);
      PUT_SDBM_DATA(&s, item, int16_t(n + 1), "x", 1, false, &result);
    }
    s.sheet = number;
    WRITE_SHEET(&s, &result);
    EXPECT_EQ(result, 0);
    uint8_t operec[42] = {};
    qor::st_i16(operec + 1, int16_t(program));
    qor::st_i32(operec + 7, number);
    qor::pstr_set(operec + 11, form, 30);
    int32_t id = 0;
    appkit::ADD_OPRC_ID(appkit::kept_ocb(), operec, &id);
    EXPECT_GT(id, 0);
    return id;
  }

  // The point numbers a walk hands out, with the header names seen.
  std::vector<std::string> walk(int32_t id, bool gisin = false) {
    std::vector<std::string> out;
    uint8_t first[41] = {}, second[41] = {}, line[41] = {};
    for (int guard = 0; guard < 20; ++guard) {
      const bool more = gisin ? SERCH_SYUBO_GISIN(id, first, second, line)
                              : SERCH_SYUBO(id, first, second, line);
      if (!more) break;
      out.push_back(std::string(qor::pstr_view(first)) + "|" +
                    std::string(qor::pstr_view(second)) + "|" + std::string(qor::pstr_view(line)));
    }
    return out;
  }
  std::string seen(int point) const { return en(1) + "|" + en(2) + "|" + en(point); }

  qortest::TempWorkspace ws;
  TCB sdbm{};
  uint8_t ocb[64] = {};
};

TEST_F(FieldBookWalk, LinesOfAProgram6452Sheet) {
  const int32_t id = sheet(6452, 41, {{0, 2, 0}, {0, 5, 0}, {0, 6, 0}});
  EXPECT_EQ(walk(id), (std::vector<std::string>{seen(5), seen(6)}));
  // The walk is ready for the next sheet: the same one again.
  EXPECT_EQ(walk(id).size(), 2u);
}

TEST_F(FieldBookWalk, LinesPassedOverAndLinesThatEndTheWalk) {
  struct {
    int32_t program;
    bool gisin;
    std::vector<Line> lines;
    std::vector<int> want;
  } cases[] = {
      {6452, false, {{0, 5, 2}, {0, 6, 9}, {0, 2, 9}}, {6}},        // code 2, back-sight
      {6452, false, {{0, 5, 0}, {1, 6, 0}, {0, 7, 0}}, {5}},        // a mark ends it
      {6452, false, {}, {}},                                        // no lines
      {6452, false, {{0, 2, 0}, {0, 2, 0}}, {}},                    // all passed over
      {6000, false, {{0, 5, 2}, {0, 2, 0}, {0, 6, 0}}, {5, 6}},     // no code: always 9
      {8403, true, {{0, 5, 2}, {0, 6, 0}}, {6}},                    // the 8403 family
      {8403, false, {{0, 5, 0}}, {}},  // an 8403 sheet read as another program's: no item 30
  };
  int32_t number = 50;
  for (const auto& c : cases) {
    const int32_t id = sheet(c.program, ++number, c.lines);
    std::vector<std::string> want;
    for (int p : c.want) want.push_back(seen(p));
    EXPECT_EQ(walk(id, c.gisin), want) << c.program << " sheet " << number;
  }
}

TEST_F(FieldBookWalk, NoOperationAndNoHeader) {
  uint8_t first[41] = {}, second[41] = {}, line[41] = {};
  EXPECT_FALSE(SERCH_SYUBO(-1, first, second, line));
  EXPECT_FALSE(SERCH_SYUBO_GISIN(-1, first, second, line));
  // A sheet without a header record still walks its lines.
  const int32_t id = sheet(6452, 60, {{0, 5, 0}}, false);
  ASSERT_TRUE(SERCH_SYUBO(id, first, second, line));
  EXPECT_EQ(first[0], 0);
  EXPECT_EQ(second[0], 0);
  EXPECT_EQ(qor::pstr_view(line), en(5));
  EXPECT_FALSE(SERCH_SYUBO(id, first, second, line));
}

// A length byte past the name field gives the field's first 40 characters.
TEST_F(FieldBookWalk, ANameLongerThanItsFieldIsCut) {
  const int32_t id = sheet(6452, 61, {{0, 0, 0, 200}});
  uint8_t first[41] = {}, second[41] = {}, line[41] = {};
  ASSERT_TRUE(SERCH_SYUBO(id, first, second, line));
  EXPECT_EQ(qor::pstr_view(line), std::string(40, 'A'));
}

}  // namespace

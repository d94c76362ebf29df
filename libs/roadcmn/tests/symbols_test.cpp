// The symbol code lookups and the control tables of the symbol files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/symbols.h"
#include "y4rkouzo/y4rkouzo.h"

namespace {

using namespace road;

struct T {
  uint8_t b[81] = {};
  explicit T(std::string_view s = "") { qor::pstr_set(b, s, 80); }
  std::string str() const { return std::string(qor::pstr_view(b)); }
};

class Symbols : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(y4rkouzo::write_table({
        y4rkouzo::record(1, "HB", "法面", 1, 3, 2, {1.5f, 0.3f, 0, 0}),
        y4rkouzo::record(2, "TK", "天端", 1, 4, 1),
        y4rkouzo::record(3, "SD", "側溝", 4, 7, 4),
        y4rkouzo::record(4, "HBRX", "四字", 2, 1, 0),
    }));
  }
  qortest::TempWorkspace ws;
};

TEST_F(Symbols, LookupsAndSideMarks) {
  int32_t st = -1;
  KIGO_DATA_INIT(st);
  EXPECT_EQ(st, 0);
  KIGO_CODE_REC r{};
  EXPECT_FALSE(KIGOF_SERCH(T().b, 0, r));
  EXPECT_TRUE(KIGOF_SERCH(T("HB").b, 0, r));  // padded with two blanks
  EXPECT_EQ(r.no, 1);
  EXPECT_TRUE(KIGOF_SERCH(T().b, 3, r));
  EXPECT_EQ(std::string(qor::pstr_view(r.code)), "SD");
  T name, code;
  KIGONO_TO_NAME(3, name.b);
  EXPECT_EQ(name.str(), "側溝");
  KIGO_CODE_SRC(9, code.b);
  EXPECT_EQ(code.str(), "");

  struct Case {
    const char* code;
    bool lr;
    bool found;
    int32_t no;
  } cases[] = {
      {"HBR", false, true, -1}, {"HBL", false, true, 1},  {"HBRX", false, true, 4}, {"H B", false, true, 1},
      {"TKR", true, true, -2},  {"TK", true, true, -2},   {"TK", false, true, 2},   {"SD", true, true, -3},
      {"SDR", true, true, -3},  {"XX", false, false, 0},
  };
  for (const Case& c : cases) {
    int32_t no = 9, g = 9, p = 9;
    EXPECT_EQ(CODE_TO_PARADATA(T(c.code).b, c.lr, no, g, p), c.found) << c.code;
    EXPECT_EQ(no, c.no) << c.code << " " << c.lr;
  }
  EXPECT_TRUE(ST_4_SAME(T("HBR").b, T("HBL").b));
  EXPECT_TRUE(ST_4_SAME(T("H B").b, T("HB").b));
  EXPECT_FALSE(ST_4_SAME(T("HB").b, T("HT").b));

  KIGO_PARAM p{};
  p.chr = 'x';
  PRM_DEF_ALLGET(T("HBR").b, p, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(p.no, -1);
  EXPECT_FLOAT_EQ(p.p1, 1.5f);
  EXPECT_EQ(p.chr, 'x');  // not written
  KIGO_PARAM q = p;
  PRM_DEF_ALLGET(T("ZZ").b, q, st);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(std::memcmp(&q, &p, sizeof p), 0);
  uint8_t form = 9;
  PRM_DEF_CGET(T("SD").b, form);
  EXPECT_EQ(form, 4);
}

std::string ctl_file() { return qortest::read_file(qor::host_path("B:\\ROAD\\SYS\\ODNKIGOF.CTL").path); }
bool sys_exists(const char* name) {
  return qor::fs::exists(qor::host_path(std::string("B:\\ROAD\\SYS\\") + name).path);
}

// Registers a section as FKIGO_END does after its symbol file is written.
void add(double key) {
  T f;
  FCTL_KIGOUNM_GET(key, f.b);
  qortest::write_file(qor::host_path("B:\\ROAD\\SYS\\" + f.str()).path, "");
  FCTL_KIGOUNM_PUT(f.b);
}

TEST_F(Symbols, ControlTable) {
  int32_t st = 0;
  KIGO_OPN(1, st);
  T f;
  FCTL_KIGOUNM_GET(12.5, f.b);
  EXPECT_EQ(f.str(), "FKIGO001.FIL");
  add(12.5);
  ASSERT_EQ(fctl_count(), 1);
  EXPECT_EQ(fctl_slot(1).file, 1);
  EXPECT_EQ(ctl_file().size(), 11u);  // written at the change, before any close
  int32_t idx = 0;
  EXPECT_TRUE(FCTL_SERCH(12.5004, idx));
  EXPECT_FALSE(FCTL_SERCH(12.502, idx));
  EXPECT_EQ(idx, 2);  // the free number

  add(30.0);
  add(10.0);
  add(20.0);
  KIGO_CLS();
  const std::string bytes = ctl_file();
  ASSERT_EQ(bytes.size(), 44u);
  double keys[4];
  for (int i = 0; i < 4; ++i) std::memcpy(&keys[i], bytes.data() + 11 * i, 8);
  EXPECT_EQ(keys[0], 10.0);
  EXPECT_EQ(keys[1], 12.5);
  EXPECT_EQ(keys[2], 20.0);
  EXPECT_EQ(keys[3], 30.0);

  // erasing the section of file 2 deletes its file; the next new one takes 2
  KIGO_OPN(1, st);
  FKIGO_ERASE(30.0);
  EXPECT_FALSE(sys_exists("FKIGO002.FIL"));
  EXPECT_EQ(fctl_count(), 3);
  FCTL_KIGOUNM_GET(40.0, f.b);
  EXPECT_EQ(f.str(), "FKIGO002.FIL");
  // a section whose file is missing keeps its slot
  qor::fs::remove(qor::host_path("B:\\ROAD\\SYS\\FKIGO001.FIL").path);
  FKIGO_ERASE(12.5);
  EXPECT_EQ(fctl_count(), 3);
  KIGO_CLS();

  // opened and closed without change: the file is not touched
  const auto path = qor::host_path("B:\\ROAD\\SYS\\ODNKIGOF.CTL").path;
  const auto before = qor::fs::last_write_time(path);
  const std::string was = ctl_file();
  KIGO_OPN(1, st);
  KIGO_CLS();
  EXPECT_EQ(qor::fs::last_write_time(path), before);
  EXPECT_EQ(ctl_file(), was);
}

KIGO_PARAM param_no(int16_t no) {
  KIGO_PARAM p{};
  p.no = no, p.group = 1, p.part = 3, p.p1 = float(no) / 2, p.chr = ' ';
  return p;
}

// The symbol numbers of entries 1..n and how many entries are in use.
std::vector<int> numbers(int n, int* in_use = nullptr) {
  std::vector<int> v;
  int used = 0;
  for (int i = 1; i <= kKigoEntries; ++i) {
    KIGO_ENTRY e{};
    int32_t st = 0;
    FKIGO_ONEREC_GET(i, e, st);
    if (st == 0) ++used;
    if (i <= n) v.push_back(st == 0 ? e.param.no : -99);
  }
  if (in_use) *in_use = used;
  return v;
}

TEST_F(Symbols, WorkFileAndEntries) {
  int32_t st = 0;
  KIGO_OPN(1, st);
  int32_t page = 0, place = 0;
  FPAGE_NO_GET(25, page, place);
  EXPECT_EQ(std::make_pair(page, place), std::make_pair(0, 25));
  FPAGE_NO_GET(26, page, place);
  EXPECT_EQ(std::make_pair(page, place), std::make_pair(1, 1));
  FPAGE_NO_GET(300, page, place);
  EXPECT_EQ(std::make_pair(page, place), std::make_pair(11, 25));

  // a new section: 300 empty entries, an empty symbol file at the end
  FKIGO_STT(5.0, st);
  ASSERT_EQ(st, 0);
  EXPECT_FALSE(qor::fs::exists(qor::host_path("KIGO_WF.WF1").path));
  KIGO_PARAM p{};
  FKIGO_GET(0, p, st);
  EXPECT_EQ(st, 1);
  FKIGO_GET(301, p, st);
  EXPECT_EQ(st, 1);
  FKIGO_GET(7, p, st);
  EXPECT_EQ(st, 2);
  EXPECT_EQ(p.chr, ' ');
  EXPECT_EQ(GET_DNO(), 1);
  EXPECT_EQ(GET_DNO(), 2);
  EXPECT_EQ(GET_DEL_DNO(), 2);
  EXPECT_EQ(GET_DNO(), 2);
  FKIGO_END(true, st);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(sys_exists("FKIGO001.FIL"));
  EXPECT_EQ(fctl_count(), 1);

  // entries 1, 2 and 5 reopen as 1, 2, 3
  FKIGO_STT(5.0, st);
  const uint8_t memo[] = {2, 'H', 'B'};
  for (int n : {1, 2, 5}) FKIGO_PUT2(n, param_no(int16_t(n)), memo, st);
  // a changed page is written back before another page is read
  FKIGO_GET(30, p, st);
  FKIGO_GET(5, p, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(p.no, 5);
  FKIGO_END(true, st);
  FKIGO_STT(5.0, st);
  EXPECT_EQ(numbers(4), (std::vector<int>{1, 2, 5, -99}));
  FKIGO_END(false, st);

  // insert and delete
  FKIGO_STT(6.0, st);
  for (int n = 1; n <= 5; ++n) FKIGO_PUT2(n, param_no(int16_t(n)), memo, st);
  FKIGO_INS(3, st);
  EXPECT_EQ(st, 0);
  int used = 0;
  EXPECT_EQ(numbers(6, &used), (std::vector<int>{1, 2, 0, 3, 4, 5}));
  EXPECT_EQ(used, 6);
  FKIGO_DEL(1, st);
  FKIGO_DEL(2, st);
  // a delete keeps the count in use: the run's last place holds an empty entry
  EXPECT_EQ(numbers(6, &used), (std::vector<int>{2, 3, 4, 5, 0, 0}));
  EXPECT_EQ(used, 6);
  FKIGO_DEL(5, st);
  EXPECT_EQ(numbers(5), (std::vector<int>{2, 3, 4, 5, 0}));
  // no room behind entries 299 and 300: refused, nothing lost
  FKIGO_PUT2(299, param_no(299), memo, st);
  FKIGO_PUT2(300, param_no(300), memo, st);
  FKIGO_INS(10, st);
  EXPECT_EQ(st, 1);
  FKIGO_GET(300, p, st);
  EXPECT_EQ(p.no, 300);
  EXPECT_TRUE(SAME_FK_DATA(param_no(7), [] { auto q = param_no(7); q.no = -7; return q; }()));
  // ended without writing back: the section keeps its file and slot
  FKIGO_END(false, st);
  EXPECT_FALSE(sys_exists("FKIGO002.FIL"));
  EXPECT_EQ(fctl_count(), 1);
  KIGO_CLS();
}

}  // namespace

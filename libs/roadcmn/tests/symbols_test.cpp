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

  // entries 1, 2 and 5 reopen on their places: points 3 and 4 keep no
  // symbol, the file ends with entry 5
  FKIGO_STT(5.0, st);
  const uint8_t memo[] = {2, 'H', 'B'};
  for (int n : {1, 2, 5}) FKIGO_PUT2(n, param_no(int16_t(n)), memo, st);
  // a changed page is written back before another page is read
  FKIGO_GET(30, p, st);
  FKIGO_GET(5, p, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(p.no, 5);
  FKIGO_END(true, st);
  const auto file = qor::host_path("B:\\ROAD\\SYS\\FKIGO001.FIL").path;
  EXPECT_EQ(qor::fs::file_size(file), 5u * sizeof(KIGO_ENTRY));
  FKIGO_STT(5.0, st);
  EXPECT_EQ(numbers(6), (std::vector<int>{1, 2, -99, -99, 5, -99}));
  FKIGO_END(false, st);
  // a file of entries all in use, as older runs wrote them, reads in order
  std::string packed;
  for (int16_t n : {7, 8, 9}) {
    KIGO_ENTRY e{};
    F_ONEREC_INI(e);
    e.param = param_no(n);
    e.flags = 1;
    packed.append(reinterpret_cast<const char*>(&e), sizeof e);
  }
  qortest::write_file(file, packed);
  FKIGO_STT(5.0, st);
  EXPECT_EQ(numbers(4), (std::vector<int>{7, 8, 9, -99}));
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

TEST_F(Symbols, MemoTexts) {
  struct Make {
    int16_t no;
    float p1, p2, p3, p4;
    const char* memo;
  } makes[] = {
      {1, 1.5f, 0.3f, 0, 0, "HB1.5W0.3"},
      {1, 0, 2.0f, 0, 0, "HBW2.0"},
      {1, 1.5f, 0.3f, 9, 9, "HB1.5W0.3"},             // form 2 shows two
      {3, 1.5f, 2.0f, 0.25f, 0.25f, "SD1.5W2.0L0.25"},  // R0.25 would pass 16
      {3, 3.0f, 0.125f, 0, 0, "SD3.0W0.125"},
      {9, 1, 1, 1, 1, ""},  // no such symbol
  };
  for (const Make& m : makes) {
    KIGO_PARAM p{};
    p.no = m.no, p.p1 = m.p1, p.p2 = m.p2, p.p3 = m.p3, p.p4 = m.p4, p.chr = ' ';
    T memo;
    FKIGO_MEMO_MAKE(false, p, memo.b);
    EXPECT_EQ(memo.str(), m.memo);
  }
  T s;
  STR_TO_REA(1, true, -1.5, s.b);
  EXPECT_EQ(s.str(), "-1.5");
  STR_TO_REA(4, true, 0.00001, s.b);
  EXPECT_EQ(s.str(), "");

  struct Parse {
    const char* memo;
    int16_t no;
    float p1, p2;
  } parses[] = {
      {"HB1.5W0.3", 1, 1.5f, 0.3f}, {"HB1.5W0.3&法面の上", 1, 1.5f, 0.3f}, {"hb1.5w0.3", 1, 1.5f, 0.3f},
      {"HBR2", -1, 2.0f, 0},        {"HB", 1, 0, 0},                     {"XX1.0", 0, 0, 0},
      {"HB..W.", 1, 0, 0},          {"", 0, 0, 0},                       {"HB1.5W", 1, 1.5f, 0},
  };
  for (const Parse& c : parses) {
    KIGO_PARAM p{};
    p.p1 = 7;
    MEMODATA_GET_NO(T(c.memo).b, false, p);
    EXPECT_EQ(p.no, c.no) << c.memo;
    EXPECT_FLOAT_EQ(p.p1, c.p1) << c.memo;
    EXPECT_FLOAT_EQ(p.p2, c.p2) << c.memo;
  }
  // an over-long text is read within itself
  KIGO_PARAM p{};
  MEMODATA_GET_NO(T(std::string(80, '9')).b, false, p);
  EXPECT_EQ(p.no, 0);

  int32_t st = 0;
  KIGO_OPN(1, st);
  FKIGO_STT(1.0, st);
  ASSERT_EQ(st, 0);
  T memo;
  FKIGO_MEMO_GET(false, 4, memo.b);
  EXPECT_EQ(memo.str(), "");  // not in use
  KIGO_PARAM hb{};
  hb.no = 1, hb.group = 1, hb.part = 3, hb.p1 = 1.5f, hb.p2 = 0.3f, hb.chr = ' ';
  FKIGO_PUT(26, hb, st);  // page 1, written at once
  EXPECT_EQ(st, 0);
  FKIGO_MEMO_GET(false, 26, memo.b);
  EXPECT_EQ(memo.str(), "HB1.5W0.3");
  FKIGO_MEMO_GET(true, 26, memo.b);
  EXPECT_EQ(memo.str(), "法面");
  // memos of a field book appended one after another; the last taken back
  bool special = true, special23 = true;
  double value = 5;
  T head;
  MEMODATA_PUT(T("  SD1.0W0.5").b, false, head.b, special, value, special23);
  EXPECT_EQ(head.str(), "SD1.0W0.");
  EXPECT_FALSE(special);
  EXPECT_EQ(value, 0);
  MEMODATA_PUT(T("HB2").b, false, head.b, special, value, special23);
  MEMODATA_BEFORE_PUT_DELETE();
  MEMODATA_PUT(T("TK").b, false, head.b, special, value, special23);
  KIGO_PARAM q{};
  FKIGO_GET(1, q, st);
  EXPECT_EQ(q.no, 3);  // the code's blanks go before the lookup
  EXPECT_FLOAT_EQ(q.p1, 1.0f);
  FKIGO_GET(2, q, st);
  EXPECT_EQ(q.no, 2);
  FKIGO_END(true, st);
  FKIGO_STT(1.0, st);
  FKIGO_MEMO_GET(false, 26, memo.b);
  EXPECT_EQ(memo.str(), "HB1.5W0.3");  // entry 26 stays on its point
  FKIGO_GET(3, q, st);
  EXPECT_EQ(st, 2);
  FKIGO_END(false, st);
  KIGO_CLS();
}

TEST_F(Symbols, TablesInMemory) {
  std::vector<KIGO_CODE_REC> recs;
  for (int16_t i = 1; i <= 8; ++i) recs.push_back(y4rkouzo::record(i, "C" + std::to_string(i), "", 2, i, 0));
  recs[1] = y4rkouzo::record(2, "SD", "側溝", 4, 7, 5);
  recs[2] = y4rkouzo::record(3, "SDL", "", 4, 8, 0);
  recs[3] = y4rkouzo::record(4, "MM", "", 5, 1, 0);
  recs[4].usage = 3;  // index 5 is not offered
  recs[6] = y4rkouzo::record(7, "TK", "", 1, 9, 0);
  ASSERT_TRUE(y4rkouzo::write_table(recs));

  // without the parts group file both tables stay empty
  EXPECT_EQ(EPARTS_CHECK(), 3);
  KIGOU_DB_INIT();
  OUDAN_KIGOU_FILE_INIT();
  int32_t g = 9, p = 9;
  GET_GRP_PRT(7, g, p);
  EXPECT_EQ(std::make_pair(g, p), std::make_pair(0, 0));
  EXPECT_FALSE(KNO_HA_MOJIKIGO(2));
  EXPECT_EQ(OUDAN_KIGOU_FILE_CNT(), 0);

  qortest::write_file(qor::host_path("B:\\ROAD\\PAT\\EPART01.GRP").path, "");
  EXPECT_EQ(EPARTS_CHECK(), 0);
  KIGOU_DB_INIT();
  OUDAN_KIGOU_FILE_INIT();
  EXPECT_EQ(OUDAN_KIGOU_FILE_CNT(), 8);
  GET_GRP_PRT(-7, g, p);
  EXPECT_EQ(std::make_pair(g, p), std::make_pair(1, 9));
  EXPECT_TRUE(KNO_HA_MOJIKIGO(-2));
  OUDAN_KIGOU_REC r{};
  bool ok = false;
  OUDAN_KIGOU_FILE_GET(5, r, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(r.no, 0);  // usage 3 left it empty
  OUDAN_KIGOU_FILE_GET(6, r, ok);
  EXPECT_EQ(r.no, 6);
  OUDAN_KIGOU_FILE_GET(0, r, ok);
  EXPECT_FALSE(ok);
  int32_t index = 0, number = 0;
  T code;
  bool found = false;
  OUDAN_KIGOU_FILE_PARTS(4, -8, index, number, code.b, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(code.str(), "SDL");
  OUDAN_KIGOU_FILE_CODENO(0, index, code.b, g, p, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(index, 0);

  struct Case {
    const char* text;
    bool found;
    const char* code;
    double v1, v2;
    const char* remark;
  } cases[] = {
      {"側溝/SD0.3W0.5", true, "SD", 0.3, 0.5, "側溝"},
      {"  SDL1.2 ", true, "SDL", 1.2, 0, ""},
      {"MM1.5", true, "MM", 0, 0, "1.5"},
      {"雨水/ZZ1.0", false, "", 0, 0, ""},
      {"SD0.3W", true, "SD", 0.3, 0, ""},
      {"", false, "", 0, 0, ""},
  };
  for (const Case& c : cases) {
    double v1 = 9, v2 = 9;
    T remark;
    OUDAN_KIGOU_FILE_CODE(T(c.text).b, index, code.b, g, p, v1, v2, remark.b, found);
    EXPECT_EQ(found, c.found) << c.text;
    EXPECT_EQ(code.str(), c.code) << c.text;
    EXPECT_DOUBLE_EQ(v1, c.v1) << c.text;
    EXPECT_DOUBLE_EQ(v2, c.v2) << c.text;
    EXPECT_EQ(remark.str(), c.remark) << c.text;
  }
}

}  // namespace

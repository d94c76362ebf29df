// Entity names: the name form, the numbering of name parts, the mode table
// and senses, and the internal text routines of the field books' lists.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "entity_fixture.h"
#include "entities/mojsrv.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4cmnacs/y4cmnacs.h"
#include "y4conlib/console.h"

using enttest::Name;

namespace {

// Applies a name routine to a fresh buffer and returns what it left there. The routine edits the
// length-prefixed name in place, so an emptied name comes back as "".
std::string part_after(void (*op)(uint8_t*), const std::string& in) {
  Name n(in);
  op(n.p());
  return n.str();
}

// The outputs start at -1, so a value the routine leaves alone would show. The string lists
// position, length and value, although the call passes the value first: "B120 " gives "2,3,120",
// digits from the second character, three of them, worth 120.
std::string fugo(const std::string& in) {
  int32_t v = -1, p = -1, l = -1;
  FUGO_SET(Name(in).p(), &v, &p, &l);
  return std::to_string(p) + "," + std::to_string(l) + "," + std::to_string(v);
}

// Puts T: or F: for the result in front of the name as it stands after one step, so a row checks
// both at once. A refused step must also leave the name as it was, as in "F:A5".
std::string step_towards(const std::string& from, const std::string& to) {
  Name n(from);
  bool r = CNT_NAME(n.p(), Name(to).p());
  return (r ? "T:" : "F:") + n.str();
}

// The number counterpart of step_towards: n is changed through its address, and the result is put
// in front. 3 towards 7 gives "T:4", one step and not the target.
std::string count_no(int32_t n, int32_t target) {
  bool r = CNT_NO(&n, target);
  return (r ? "T:" : "F:") + std::to_string(n);
}

std::string built(int32_t number, const std::string& part) {
  Name n;
  MAKE_ENM_FM_NUMNAM(1, number, Name(part).p(), n.p());
  return n.str();
}

}  // namespace

// The rows fix the name form: a number right-aligned in six characters, then '#' in seventh place.
// 123456 still gets a leading blank, which moves '#' to eighth place, so the name is built but
// CHK_ENM_RULE rejects it. NXT_NAME lets digits grow (A99 to A100). DOW_NAME drops a character
// when the digits get shorter (A10 to A9), while CNT_NAME keeps the length (A100 to A099, A10 to
// "A9 ").
TEST(EntityNameRules, EdgeCases) {
  struct Row { const char* what; std::function<std::string()> run; std::string want; };
  const Row rows[] = {
      {"make 7 P1", [] { return built(7, "P1"); }, "     7#P1"},
      {"make 0", [] { return built(0, ""); }, "     0#"},
      {"make 123456", [] { return built(123456, "X"); }, " 123456#X"},
      {"make -3", [] { return built(-3, "A"); }, "    -3#A"},
      {"make 123456 rejected", [] { return std::to_string(CHK_ENM_RULE(Name(built(123456, "X")).p())); }, "0"},
      {"accept blank number", [] { return std::to_string(CHK_ENM_RULE(Name("      #ABC").p())); }, "1"},
      {"accept any first", [] { return std::to_string(CHK_ENM_RULE(Name("X    7#").p())); }, "1"},
      {"reject '    7 #'", [] { return std::to_string(CHK_ENM_RULE(Name("    7 #").p())); }, "0"},
      {"reject '   1 2#'", [] { return std::to_string(CHK_ENM_RULE(Name("   1 2#").p())); }, "0"},
      {"reject '     7'", [] { return std::to_string(CHK_ENM_RULE(Name("     7").p())); }, "0"},
      {"reject ':'", [] { return std::to_string(CHK_ENM_RULE(Name("     7:A").p())); }, "0"},
      {"name part", [] { Name p; GET_NM_FM_ENAME(Name("     7#  AB  ").p(), p.p()); return p.str(); }, "  AB"},
      {"name part cut", [] { Name p; GET_NM_FM_ENAME(Name("     7#ABCDEFGHIJKLMNOPQRST").p(), p.p()); return p.str(); }, "ABCDEFGHIJKLMNOP"},
      {"name part of a bad name", [] { Name p("x"); GET_NM_FM_ENAME(Name("    7 #A").p(), p.p()); return p.str(); }, ""},
      {"number of a bad name", [] { int32_t n = -1; GET_NO_FM_ENAME(Name("   1 2#").p(), &n); return std::to_string(n); }, "0"},
      {"moji_dec ' 12 '", [] { int32_t v = 0; MOJI_DEC(Name(" 12 ").p(), &v); return std::to_string(v); }, "12"},
      {"moji_dec '1A2'", [] { int32_t v = 0; MOJI_DEC(Name("1A2").p(), &v); return std::to_string(v); }, "102"},
      {"moji_dec '-5'", [] { int32_t v = 0; MOJI_DEC(Name("-5").p(), &v); return std::to_string(v); }, "5"},
      {"next A009", [] { return part_after(NXT_NAME, "A009"); }, "A010"},
      {"next A99", [] { return part_after(NXT_NAME, "A99"); }, "A100"},
      {"next P0", [] { return part_after(NXT_NAME, "P0"); }, "P1"},
      {"next ABC", [] { return part_after(NXT_NAME, "ABC"); }, ""},
      {"next 10 characters", [] { return part_after(NXT_NAME, "ABCDEFGHI9"); }, "ABCDEFGHI9"},
      {"down A10", [] { return part_after(DOW_NAME, "A10"); }, "A9"},
      {"down A010", [] { return part_after(DOW_NAME, "A010"); }, "A09"},
      {"down A100", [] { return part_after(DOW_NAME, "A100"); }, "A99"},
      {"down A1", [] { return part_after(DOW_NAME, "A1"); }, ""},
      {"down A0", [] { return part_after(DOW_NAME, "A0"); }, ""},
      {"cnt_no 5 5", [] { return count_no(5, 5); }, "F:5"},
      {"cnt_no 1 0", [] { return count_no(1, 0); }, "T:1"},
      {"cnt_no 99999 100000", [] { return count_no(99999, 100000); }, "T:99999"},
      {"cnt_no 3 7", [] { return count_no(3, 7); }, "T:4"},
      {"fugo '12 '", [] { return fugo("12 "); }, "1,2,12"},
      {"fugo '1 2'", [] { return fugo("1 2"); }, "3,1,2"},
      {"fugo A009", [] { return fugo("A009"); }, "4,1,9"},
      {"fugo 'B120 '", [] { return fugo("B120 "); }, "2,3,120"},
      {"fugo C12D", [] { return fugo("C12D"); }, "0,2,0"},
      {"fugo double-byte after", [] { return fugo("A12測"); }, "0,2,0"},
      {"fugo 10 characters", [] { return fugo("ABCDEFGHI9"); }, "0,-1,0"},
      {"towards A100 A009", [] { return step_towards("A100", "A009"); }, "T:A099"},
      {"towards A10 A5", [] { return step_towards("A10", "A5"); }, "T:A9 "},
      {"towards A009 A120", [] { return step_towards("A009", "A120"); }, "T:A010"},
      {"towards A9 A12", [] { return step_towards("A9", "A12"); }, "T:A10"},
      {"towards equal", [] { return step_towards("A5", "A5"); }, "F:A5"},
      {"towards no number", [] { return step_towards("AB", "A5"); }, "F:AB"},
      // The number would have to grow left of the first character.
      {"towards 9 120", [] { return step_towards("9", "B120"); }, "F:9"},
      {"series", [] { return std::to_string(CHK_RNZK(Name("A009").p(), Name("A120").p())); }, "1"},
      {"not a series", [] { return std::to_string(CHK_RNZK(Name("A9").p(), Name("B9").p())); }, "0"},
      {"inc name", [] { return std::to_string(CHK_INC_NAME(Name("P 7").p())) + std::to_string(CHK_INC_NAME(Name("P").p())); }, "10"},
  };
  // EXPECT and not ASSERT, so one wrong row does not hide those after it; the row's label tells
  // which one failed.
  for (const Row& r : rows) EXPECT_EQ(r.run(), r.want) << r.what;
}

TEST(EntityNameRules, FigureKindToEntityKind) {
  // Here 0 and 127 map to themselves. The similar CVT_BKD_FM_FKIND answers 5 for both, so the two
  // conversions can't stand in for each other.
  const int32_t table[][2] = {{0, 0},  {1, 1},  {3, 1},  {5, 2},  {10, 3}, {26, 2},  {29, 3},
                              {31, 8}, {35, 6}, {37, 4}, {38, 7}, {41, 5}, {127, 127}};
  for (auto& t : table) EXPECT_EQ(CVT_JKD_FM_FKD(t[0]), t[1]) << t[0];
}

TEST(EntityNameRules, UnknownFigureKindIsAnErrorResultWithAMessage) {
  // The call log is shared by the whole process, so it is emptied first; otherwise a message from
  // an earlier test could satisfy the search below.
  qor::con::reset();
  EXPECT_EQ(CVT_JKD_FM_FKD(2), -1);
  EXPECT_EQ(CVT_JKD_FM_FKD(-5), -1);
  std::string log;
  for (auto& l : qor::con::call_log()) log += l + "\n";
  // The log is searched for the message in the form show_text gives it, not as written in the
  // source. Only the message for kind 2 is looked for, not the one for -5.
  EXPECT_NE(log.find(qor::con::show_text("図形種別が不正です (2)")), std::string::npos) << log;
  Name n("x");
  // The buffer starts as "x", so an empty result proves that the routine cleared it.
  GET_NEW_ENTNM(4, n.p());
  EXPECT_EQ(n.str(), "");
  qor::con::reset();
}

class ModeTable : public enttest::EntityStoreTest {};

TEST_F(ModeTable, SensesDefaultsAndNewNames) {
  // The mode calls below take no database block as argument, so the block has to be handed over
  // before the first of them.
  SET_EDB(edb);
  int32_t sense = -1;
  GET_NAMSNC(4, &sense);
  EXPECT_EQ(sense, 9);  // never set
  PUT_NAMSNC(4, 2);
  GET_NAMSNC(4, &sense);
  EXPECT_EQ(sense, 2);
  // Sense 9 is the unset state seen above. Writing it back undoes the 2, which the checks on kind
  // 101 below rely on.
  PUT_NAMSNC(4, 9);
  int32_t number = 0, code = -1;
  uint8_t name80[81];
  RCL_AP_MODE_TBL(4, &number, &code, name80);
  EXPECT_EQ(code, 0);

  // A kind with a mode takes its sense from the mode, else the drawing's.
  PUT_NAMSNC(5, 1);
  EXPECT_EQ(SENSE_NO_NM_DEF(111), 1);
  EXPECT_EQ(SENSE_NO_NM_DEF(101), 0);  // mode 4 not set, the drawing has 0
  int32_t mode = -1;
  // Kind 999 has no mode, which is answered with mode 0 and not with an error.
  SET_NONM_JSENSE(999, &mode, &sense);
  EXPECT_EQ(mode, 0);

  // The number and name stay when the sense is written, and the other way.
  PUT_NUMNAM(5, 12, Name("K7").p());
  PUT_NAMSNC(5, 3);
  Name part;
  GET_NUMNAM(5, &number, part.p());
  EXPECT_EQ(number, 12);
  // The name part is kept padded with blanks to 16 characters, so K7 comes back with 14 blanks
  // behind it.
  EXPECT_EQ(part.str(), "K7              ");
  GET_NAMSNC(5, &sense);
  EXPECT_EQ(sense, 3);

  // A kind without mode: a new number and its digits as the name part.
  file(1, 1, 0, "    41#X");
  Name n;
  // The highest number filed is 41, so the new one is 42, used both as the number and as the name
  // part.
  GET_NEW_JOBNM(999, 1, n.p());
  EXPECT_EQ(n.str(), "    42#42");

  // A kind with mode: the defaults, moved on past the numbers in use, with
  // the name's number moved by as much.
  file(1, 1, 0, "    12#K7");
  // The default 12 is taken by the record just filed, so it moves one step to 13, and the name
  // moves by the same one step from K7 to K8.
  POP_DEF_NO(nullptr, 5, 1, &number);
  EXPECT_EQ(number, 13);
  GET_NUMNAM(5, &number, part.p());
  EXPECT_EQ(part.str(), "K8              ");
  // Kind 111 stores its defaults under mode 5, so the name is split into 20 and Q3 and read back
  // from there.
  SET_NEW_JOBNM(111, 0, Name("    20#Q3").p());
  GET_NUMNAM(5, &number, part.p());
  EXPECT_EQ(number, 20);
  EXPECT_EQ(part.str(), "Q3              ");
}

TEST(NameServices, LimitsAreKept) {
  // The limits stay set for the whole process. A test that depends on them has to set its own, as
  // the field tests do.
  DEF_NO_NM_LIMIT(5, 16);
  int32_t a = 0, b = 0;
  REP_NO_NM_LIMIT(&a, &b);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 16);
}

TEST(TextServices, ColumnsAndNumbers) {
  using namespace appkit::mojsrv;
  // Works on a full 256-byte copy because both routines edit in place and may lengthen the text
  // with blanks.
  auto cut = [](int32_t n, const std::string& s, bool fom) {
    qor::PStr t(s);
    uint8_t b[256];
    std::memcpy(b, t.raw(), 256);
    fom ? STR_FOM(n, b) : STR_CUT(n, b);
    return std::string(qor::pstr_view(b));
  };
  auto num = [](int32_t v, int32_t w) {
    uint8_t b[256] = {};
    INTSTR(v, w, b);
    return std::string(qor::pstr_view(b));
  };
  auto rel = [](double x, int32_t w, int32_t d) {
    uint8_t b[256] = {};
    RELSTR(x, w, d, b);
    return std::string(qor::pstr_view(b));
  };
  auto strint = [](const std::string& s) { return STRINT(qor::PStr(s).raw()); };
  // A double-byte character takes two columns and is never split: a, b and 測 fill four of the
  // five, 点 would need two more, so a blank fills the last column.
  EXPECT_EQ(cut(5, "ab測点", false), "ab測 ");
  EXPECT_EQ(cut(5, "ab", false), "ab   ");
  EXPECT_EQ(cut(4, "ABCD", true), "ABCD");
  EXPECT_EQ(cut(3, "\xA0\x41Z", false), "\xA0\x41Z");  // 0xA0 leads in this set
  // A minus counts wherever it stands, so "1-2" is -12. In "--7x" the second minus cancels the
  // first and the x is passed over.
  EXPECT_EQ(strint("1-2"), -12);
  EXPECT_EQ(strint("  "), 0);
  EXPECT_EQ(strint("--7x"), 7);
  EXPECT_EQ(num(42, 5), "   42");
  // The width is a minimum: a number that is too long is written whole.
  EXPECT_EQ(num(-123456, 3), "-123456");
  // The result has width plus decimals characters, and the point is counted among the decimals. 5
  // and 3 give eight: "   12" and ".35". Hence the five characters expected for 123456.0 with 3
  // and 2, where the number does not fit.
  EXPECT_EQ(rel(12.345, 5, 3), "   12.35");
  EXPECT_EQ(rel(123456.0, 3, 2).size(), 5u);
  EXPECT_EQ(rel(-0.5, 4, 2), "  -0.5");
  uint8_t a[256] = {};
  // The digits after the point are read as minutes and seconds, not as a decimal fraction:
  // 123.4530 is 123, 45, 30.
  ANG_FORMAT(123.4530, a);
  // The literal is split after each \xB0 because a hex escape takes in all hex digits that follow,
  // so the 4 of "45" would become part of it.
  EXPECT_EQ(std::string(qor::pstr_view(a)), " 123\xB0" "45\xB0" "30");
}

TEST(TextServices, EntityNamesOfPoints) {
  using namespace appkit::edbsrv;
  // A text without a number in front gives 0, the same answer as a real number 0, so callers can't
  // tell the two apart.
  EXPECT_EQ(ENM_TO_NUM(Name("NONAME").p()), 0);
  EXPECT_EQ(ENM_TO_NUM(Name(" 00042#PT").p()), 42);
  Name a("  #ABCDEF");
  // The '#' stands third here and not seventh, so this is not an entity name and nothing is cut.
  // In the second name it stands seventh; the cut keeps the '#' itself.
  CUT_NAME(a.p());
  EXPECT_EQ(a.str(), "  #ABCDEF");
  Name b("    12#ABC");
  CUT_NAME(b.p());
  EXPECT_EQ(b.str(), "    12#");
}

// Entity names: the name form, look-ups by number, renames, and the figure
// number handed over in system memory.
#include <gtest/gtest.h>

#include <string>

#include "entity_fixture.h"
#include "entities/mojsrv.h"
#include "y4appkit/message_board.h"
#include "y4nubexd/y4nubexd.h"

using enttest::Name;

TEST(EntityNames, NumberOfAName) {
  struct Case { const char* name; int32_t number; } cases[] = {
      {"    12#A", 12},    {"     7#", 7},      {"123456#X", 23456}, {"      #A", 0},
      {"   1 2#", 0},      {"  ab12#", 0},      {"12#A", 0},          {"   12#AB", 0},
      {"   12:A", 0},      {"", 0}};
  for (auto c : cases) {
    int32_t n = -1;
    GET_NO_FM_ENAME(Name(c.name).p(), &n);
    EXPECT_EQ(n, c.number) << c.name;
  }
}

TEST(EntityNames, NamePartAndNameBuiltWholeCharacters) {
  Name part;
  GET_NM_FM_ENAME(Name("    12#ABC").p(), part.p());
  EXPECT_EQ(part.str(), "ABC");
  GET_NM_FM_ENAME(Name("   12").p(), part.p());
  EXPECT_EQ(part.str(), "");
  GET_NM_FM_ENAME(Name("     1#ABCDEFGHIJKLMNOPQRST").p(), part.p());
  EXPECT_EQ(part.str(), "ABCDEFGHIJKLMNOP");

  struct Case { int32_t number; std::string part, name; } cases[] = {
      {12, "ABC", "    12#ABC"},
      {123456, "", " 123456#"},
      {5, "ABCDEFGHIJKLMNOPQRS", "     5#ABCDEFGHIJKLMNOP"},
      // A double-byte character that would straddle the 16th character is left out.
      {5, "ABCDEFGHIJKLMNO測点", "     5#ABCDEFGHIJKLMNO"}};
  for (auto& c : cases) {
    Name out;
    MAKE_ENM_FM_NUMNAM(0, c.number, Name(c.part).p(), out.p());
    EXPECT_EQ(out.str(), c.name);
  }
}

class NameLookups : public enttest::EntityStoreTest {};

TEST_F(NameLookups, NumberToNameAndRename) {
  file(1, 1, 4, "    42#POST");
  SET_EDB(edb);
  struct Case { int32_t number; const char* name; } cases[] = {
      {0, ""}, {123, "   123#"}, {42, "    42#POST"}};
  for (auto c : cases) {
    Name n("junk");
    appkit::edbsrv::NUM_TO_ENM(c.number, n.p());
    EXPECT_EQ(n.str(), c.name) << c.number;
  }
  Name n;
  int32_t rc = -1;
  GET_ENM_FM_NO(edb, 1, 42, n.p(), &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(n.str(), "    42#POST");
  GET_ENM_FM_NO(edb, 5, 42, n.p(), &rc);
  EXPECT_EQ(rc, 1);

  // The entity found under the name is written back with the name as given
  // (here its number in another spacing).
  appkit::edbsrv::REN_ENAME(Name("   042#POST").p(), 1);
  appkit::edbsrv::NUM_TO_ENM(42, n.p());
  EXPECT_EQ(n.str(), "   042#POST");
  appkit::edbsrv::REN_ENAME(Name("    43#").p(), 1);  // nobody: nothing happens
  EXPECT_EQ(records(), 1);
}

TEST(EntityNames, PostedFigureNumberIsTakenOnce) {
  qortest::TempWorkspace ws;
  uint8_t slot[5] = {1, 0x2A, 0, 0, 0};
  SYS_MEM_PUT(0xFCD0, slot, 5);
  int32_t fip = 0;
  uint8_t flag = 0;
  GETM_EID(&fip, &flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(fip, 42);
  fip = -1;
  GETM_EID(&fip, &flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(fip, -1);
}

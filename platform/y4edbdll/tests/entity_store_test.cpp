/*
 * Checks the entity store both directly and through the EDB_ calls, which keep their search state
 * in a byte block. A seek sets the position, EDB_RTN answers 0 while a record is found, and
 * EDB_SEEK2 moves on to the next match. Tests on the fixture start with an empty store in a
 * temporary folder and a block tied to that store's folder, so changes made through either side
 * are checked through the other. The crash and full-disk tests write in a forked child and judge
 * the outcome in the parent.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "qortest/tempdir.h"
#include "y4edbdll/y4edbdll.h"

using namespace qor::edb;

namespace {

// Fields not passed in stay zero. jk is narrowed to 16 bits and fk to 8, so test values have to
// fit those.
EREC make_erec(int jk, int fk, int32_t fip, const std::string& name, int32_t oprc = -1) {
  EREC r{};
  r.JK = int16_t(jk);
  r.FK = int8_t(fk);
  r.FIP = fip;
  r.OPRC_ID = oprc;
  pstr_put(r.ENM, sizeof r.ENM, name);
  return r;
}

std::string pname(const uint8_t* p) { return pstr_text(p, 41); }

// The vector owns the 41 bytes the EDB_ calls read, so callers keep it in a named variable for as
// long as they pass its data().
std::vector<uint8_t> pstr(const std::string& s) {
  std::vector<uint8_t> v(41);
  pstr_put(v.data(), 41, s);
  return v;
}

// dir is declared first and so destroyed last: the folder outlives the fixture's hold on the
// store.
struct EdbStore : ::testing::Test {
  qortest::TempDir dir;
  std::shared_ptr<EntityStore> store;
  uint8_t edb[kEdbSize] = {};
  void SetUp() override {
    store = EntityStore::open(dir.path() / "DRAW.QDB");
    ASSERT_TRUE(store);
    start_block(edb, store->dir());
    EDB_BLK_ALC(edb);
  }
  // Appends as the server does after EDB_EOD.
  int32_t append(const EREC& r) {
    // Moving to the end makes op_put add a record and return its new id; on a found record the
    // same op_put replaces it.
    op_eod(edb);
    return op_put(*store, edb, r);
  }
};

}  // namespace

// A separator counts only when nothing but blanks or a number stands before it: "      #A" is a
// full name with number 0, while "X1#A" stays raw. Digits alone, with or without blanks, are a
// number search.
TEST(EdbNames, SplitsNumberAndNameParts) {
  struct Case {
    const char* text;
    NameMode mode;
    int32_t number;
    const char* part;
  } cases[] = {
      {"   12#KAI", kNameFull, 12, "KAI"},
      {"    12#", kNameFull, 12, ""},
      {" 7:P1", kNameFull, 7, "P1"},
      {"      #A", kNameFull, 0, "A"},
      {"12", kNameNumber, 12, ""},
      {" 12 ", kNameNumber, 12, ""},
      {"KAI", kNameRaw, 0, ""},
      {"X1#A", kNameRaw, 0, ""},
  };
  for (const auto& c : cases) {
    NameKey k = parse_name(c.text);
    EXPECT_EQ(k.mode, c.mode) << c.text;
    EXPECT_EQ(k.number, c.number) << c.text;
    EXPECT_EQ(k.part, c.part) << c.text;
  }
}

TEST_F(EdbStore, ReservingANameTwiceGivesOneRecord) {
  // The reservation of a name: look it up, append only when it is free.
  auto reserve = [&](const std::string& name) {
    auto n = pstr(name);
    EDB_NSEEK(edb, 1, n.data());
    int32_t id = 0;
    // Any answer but 0 means the name is free, and only then is a record added.
    if (EDB_RTN(edb, &id) == 0) return id;
    return append(make_erec(0, 1, 0, name));
  };
  int32_t a = reserve("    12#KAI");
  int32_t b = reserve("    12#KAI");
  EXPECT_GT(a, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(store->count(), 1);
  // The same name in another figure kind is another entity.
  auto n = pstr("    12#KAI");
  EDB_NSEEK(edb, 37, n.data());
  EXPECT_NE(EDB_RTN(edb, nullptr), 0);
}

TEST_F(EdbStore, NameSearchesStepThroughMatchesAndEndNotFound) {
  int32_t p1 = append(make_erec(101, 1, 10, "     5#A"));
  append(make_erec(101, 1, 11, "     6#A"));
  int32_t p3 = append(make_erec(101, 1, 12, "     5#B"));
  append(make_erec(104, 37, 1, "     5#A"));

  // By plain number: every name with number part 5 of the kind.
  auto five = pstr("5");
  // A bare "5" compares number parts only, so "5#A" and "5#B" of kind 1 match in the order they
  // were added; the "5#A" of kind 37 does not.
  EDB_NSEEK(edb, 1, five.data());
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, p1);
  EDB_SEEK2(edb);
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, p3);
  EDB_SEEK2(edb);
  EXPECT_NE(EDB_RTN(edb, &id), 0);
  EDB_SEEK2(edb);
  EXPECT_NE(EDB_RTN(edb, &id), 0);

  // Figure kind 0 takes every kind; the name part search ignores numbers.
  auto a = pstr("A");
  // Three names have the part "A": numbers 5 and 6 of kind 1 and number 5 of kind 37. "5#B" is
  // passed over.
  EDB_MSEEK(edb, 0, a.data());
  int n = 0;
  for (int32_t r = EDB_RTN(edb, &id); r == 0; r = EDB_RTN(edb, &id)) {
    ++n;
    EDB_SEEK2(edb);
  }
  EXPECT_EQ(n, 3);

  uint8_t enm[41];
  // The EDB_SRCN_ calls hand back the name itself instead of a position, and an empty name when
  // nothing matches.
  EDB_SRCN_NUM(edb, 1, 6, enm);
  EXPECT_EQ(pname(enm), "     6#A");
  EDB_SRCN_NUM(edb, 1, 7, enm);
  EXPECT_EQ(pname(enm), "");
  auto part = pstr("A");
  EDB_SRCN_NAM(edb, 1, part.data(), enm);
  EXPECT_EQ(pname(enm), "     5#A");
  // Carries on the search EDB_SRCN_NAM began, still within kind 1, so the "5#A" of kind 37 never
  // turns up. Once at the end it stays there.
  EDB_SRCN_NXT(edb, enm);
  EXPECT_EQ(pname(enm), "     6#A");
  EDB_SRCN_NXT(edb, enm);
  EXPECT_EQ(pname(enm), "");
  EDB_SRCN_NXT(edb, enm);
  EXPECT_EQ(pname(enm), "");
}

TEST_F(EdbStore, PositionGetAndPutReplaceInPlace) {
  int32_t e = append(make_erec(101, 1, 10, "     1#"));
  EDB_POS(edb, e);
  EREC r{};
  EDB_GET(edb, &r);
  EXPECT_EQ(r.FIP, 10);
  r.FIP = 20;
  EXPECT_EQ(op_put(*store, edb, r), e);
  // The record now holds 20, and -20 finds it because the sign is ignored. The old figure 10 must
  // no longer lead to it.
  EDB_FSEEK(edb, 1, -20);
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, e);
  EDB_FSEEK(edb, 1, 10);
  EXPECT_NE(EDB_RTN(edb, &id), 0);
  // A put where nothing is positioned writes nothing.
  EXPECT_EQ(op_put(*store, edb, r), 0);
  EXPECT_EQ(store->count(), 1);
  // A position on an unknown id fails and the get leaves the record alone.
  EDB_POS(edb, 999);
  EXPECT_NE(EDB_RTN(edb, nullptr), 0);
  // The sevens are markers: a get that wrote anything to JK would show.
  EREC untouched = make_erec(7, 7, 7, "x");
  EDB_GET(edb, &untouched);
  EXPECT_EQ(untouched.JK, 7);
}

TEST_F(EdbStore, ChildrenAreFoundOnceAndGoWithTheirEntity) {
  int32_t e = append(make_erec(1, 1, 10, "     1#"));
  // The third value is the id of the owning entity, the first the kind of the child.
  GREC g{200, 0, e, -1};
  int32_t c1 = store->add_child(g);
  g.JK = 204;
  int32_t c2 = store->add_child(g);
  ASSERT_GT(c1, 0);
  ASSERT_GT(c2, c1);
  // A child of an entity that does not exist is refused.
  g.EID = 9999;
  EXPECT_EQ(store->add_child(g), 0);

  int32_t lvl0 = 0;
  // The call takes a child's id or an entity's id, even negated, and gives the entity at the top;
  // 0 means there is none.
  EDB_CHK_LVL0(edb, c2, &lvl0);
  EXPECT_EQ(lvl0, e);
  EDB_CHK_LVL0(edb, -e, &lvl0);
  EXPECT_EQ(lvl0, e);

  EDB_CSEEK(edb, e, 204);
  int32_t id = 0;
  ASSERT_EQ(EDB_RTN(edb, &id), 0);
  EXPECT_EQ(id, c2);
  EDB_SEEK2(edb);
  EXPECT_NE(EDB_RTN(edb, &id), 0);

  // Kind 0 takes children of every kind, in the order they were added.
  EDB_CSEEK(edb, e, 0);
  std::vector<int32_t> seen;
  while (EDB_RTN(edb, &id) == 0) {
    seen.push_back(id);
    EDB_SEEK2(edb);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{c1, c2}));

  GREC got{};
  uint8_t flag = 0;
  EDB_GREP(edb, c1, &got, &flag);
  // The lowest bit of the flag is the failure mark: clear here, set once the child is gone.
  EXPECT_EQ(flag & 1, 0);
  EXPECT_EQ(got.JK, 200);
  EXPECT_EQ(got.EID, e);

  // Deleting the entity takes both children with it, and a second deletion has nothing left to
  // report as done.
  ASSERT_TRUE(store->delete_entity(e));
  EDB_GREP(edb, c1, &got, &flag);
  EXPECT_EQ(flag & 1, 1);
  EDB_CHK_LVL0(edb, c2, &lvl0);
  EXPECT_EQ(lvl0, 0);
  EXPECT_FALSE(store->delete_entity(e));
}

TEST_F(EdbStore, AChildOfAKindIsCreatedOnce) {
  int32_t e = append(make_erec(1, 1, 10, "     1#"));
  // Make sure the entity has its child of kind 121, as the writers do.
  auto ensure = [&] {
    // Looking before adding is what keeps the child single: add_child itself accepts the call
    // without a search.
    EDB_CSEEK(edb, e, 121);
    int32_t id = 0;
    if (EDB_RTN(edb, &id) == 0) return id;
    return store->add_child(GREC{121, 0, e, -1});
  };
  int32_t first = ensure();
  EXPECT_GT(first, 0);
  EXPECT_EQ(ensure(), first);
  int n = 0;
  for (EDB_CSEEK(edb, e, 0); EDB_RTN(edb, nullptr) == 0; EDB_SEEK2(edb)) ++n;
  EXPECT_EQ(n, 1);
}

TEST_F(EdbStore, ReadGivesEveryFieldOrTheFailureBit) {
  EREC r = make_erec(121, 1, 33, "    44#TEN", 7);
  r.FACE_INF = -2;
  r.EFLAG = 5;
  int32_t e = append(r);
  int32_t jk = 0, face = 0, oprc = 0, eflag = 0, fk = 0, fip = 0;
  // 0xFE has every bit but the lowest set. A good read must leave it at 0xFE and a failed one make
  // it 0xFF, which proves that the other bits are left alone.
  uint8_t enm[41] = {}, flag = 0xFE;
  EDB_READ(edb, e, &jk, &face, &oprc, &eflag, enm, &fk, &fip, &flag);
  EXPECT_EQ(flag, 0xFE);
  EXPECT_EQ(jk, 121);
  EXPECT_EQ(face, -2);
  EXPECT_EQ(oprc, 7);
  EXPECT_EQ(eflag, 5);
  EXPECT_EQ(fk, 1);
  EXPECT_EQ(fip, 33);
  EXPECT_EQ(pname(enm), "    44#TEN");
  EDB_READ(edb, e + 100, &jk, &face, &oprc, &eflag, enm, &fk, &fip, &flag);
  EXPECT_EQ(flag, 0xFF);
}

TEST_F(EdbStore, NumbersOfAFigureKind) {
  EXPECT_EQ(store->new_number(1), 1);
  append(make_erec(101, 1, 1, "     3#"));
  append(make_erec(101, 1, 2, "     4#A"));
  append(make_erec(104, 37, 1, "    90#"));
  // One above the highest number of the kind: 3 and 4 give 5, the 90 of kind 37 gives 91, and an
  // empty kind starts at 1.
  EXPECT_EQ(store->new_number(1), 5);
  EXPECT_EQ(store->new_number(37), 91);
  // The search starts at the given number and skips taken ones: 3 and 4 are used, so 5. A free
  // start such as 2 is returned itself, and one below 1 is raised to 1.
  EXPECT_EQ(store->next_free_number(1, 3), 5);
  EXPECT_EQ(store->next_free_number(1, 2), 2);
  EXPECT_EQ(store->next_free_number(1, -4), 1);
}

// A figure number and its negative (the marked figure) are found alike; the
// lowest int32, which has no positive counterpart, only as itself.
TEST_F(EdbStore, FigureSearchesIgnoreTheMarkOfTheNumber) {
  int32_t plus = append(make_erec(101, 1, 7, "     1#"));
  int32_t minus = append(make_erec(101, 1, -7, "     2#"));
  int32_t lowest = append(make_erec(101, 1, INT32_MIN, "     3#"));
  EXPECT_EQ(store->next_by_figure(1, 7, 0), plus);
  // The last argument is the id to continue after; 0 starts from the beginning.
  EXPECT_EQ(store->next_by_figure(1, -7, plus), minus);
  EXPECT_EQ(store->next_by_figure(1, INT32_MIN, 0), lowest);
  // INT32_MAX has the negative -2147483647, one above INT32_MIN, so the lowest number must not
  // match here.
  EXPECT_EQ(store->next_by_figure(1, INT32_MAX, 0), 0);
}

TEST_F(EdbStore, StoreReopensWithTheSameContent) {
  int32_t e = append(make_erec(101, 1, 10, "     1#A"));
  int32_t c = store->add_child(GREC{204, 6, e, 3});
  // Taken while the store still exists; the next line gives up the fixture's reference.
  fs::path where = store->dir();
  store.reset();
  EDB_BLK_FRE(edb);
  auto again = EntityStore::open(where);
  ASSERT_TRUE(again);
  EREC r{};
  ASSERT_TRUE(again->entity(e, r));
  EXPECT_EQ(pname(r.ENM), "     1#A");
  GREC g{};
  ASSERT_TRUE(again->child(c, g));
  EXPECT_EQ(g.MEN_INF, 6);
  // Ids are never given twice.
  int32_t next = again->put_entity(0, r);
  // c is a child's id, so this also shows that entities and children draw on one sequence of ids.
  EXPECT_GT(next, c);
}

TEST(EdbStoreCrash, AWriterKilledMidWayLeavesItsLastCommit) {
  qortest::TempDir dir;
  fs::path where = dir.path() / "K.QDB";
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = EntityStore::open(where);
    // The bound is only a stop in case the kill never comes. The figure number repeats the number
    // in the name, 12 with "    12#K", so that the parent can tell a whole record from a mixed
    // one.
    for (int i = 1; s && i < 2000000; ++i) {
      std::string name = "    " + std::to_string(i) + "#K";
      EREC r = make_erec(101, 1, i, name);
      int32_t e = s->put_entity(0, r);
      s->add_child(GREC{200, 0, e, i});
    }
    ::_exit(0);
  }
  ::usleep(150000);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);

  // Opened only after the wait, when the writer is certainly gone.
  auto s = EntityStore::open(where);
  ASSERT_TRUE(s);
  int32_t n = s->count();
  EXPECT_GT(n, 0);
  // Every record that is there is whole, and the store goes on from it.
  for (int32_t id = 1; id <= s->max_id(); ++id) {
    // Children use up ids too, so gaps among the entities are expected and skipped.
    EREC r{};
    if (!s->entity(id, r)) continue;
    EXPECT_EQ(pstr_text(r.ENM, sizeof r.ENM), "    " + std::to_string(r.FIP) + "#K");
  }
  int32_t next = s->put_entity(0, make_erec(101, 1, 0, "     0#AFTER"));
  EXPECT_GT(next, 0);
  EXPECT_EQ(s->count(), n + 1);
}

// On a full disk a change that could not be written is not reported as
// made: no id for an entity that is not stored, no deletion that did not
// happen. The full disk is a small memory file system of a child process.
TEST(EdbStoreFull, ChangesThatCannotBeWrittenAreNotReportedAsMade) {
  qortest::TempDir dir;
  fs::path where = dir.path() / "FULL";
  fs::create_directories(where);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child gets its own mount namespace, made private down the tree, so the 64k file system
    // stays out of the rest of the system and goes away with the child. Where this is not
    // permitted, 77 makes the parent skip the test.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    auto s = EntityStore::open(where / "F.QDB");
    // The child answers through exit codes, since a failed expectation in a forked process would
    // not reach the parent's test result.
    if (!s) ::_exit(3);
    int32_t stored = 0, reported = 0, last = 0;
    // The loop goes on after refused puts, so reported counts exactly the ids handed out, also
    // those given once space has run short.
    for (int i = 1; i < 5000; ++i) {
      int32_t e = s->put_entity(0, make_erec(101, 1, i, "     1#F"));
      if (e > 0) ++reported, last = e;
    }
    stored = s->count();
    if (reported != stored) ::_exit(1);
    // The disk is full: deleting the last entity cannot be written either.
    if (s->delete_entity(last) && s->count() == stored) ::_exit(2);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal becomes -1 and fails the check below.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 77) GTEST_SKIP() << "no private memory file system here";
  EXPECT_EQ(code, 0) << "1: ids for entities not stored; 2: a deletion not made reported as done";
}

TEST(EdbStoreDir, FollowsTheLentDrawing) {
  qortest::TempWorkspace ws;
  ::unsetenv("QOR_LENT_DRAWING");
  EXPECT_EQ(EntityStore::default_dir(), ws.drive('B') / "QORDRAW.QDB");
  ::setenv("QOR_LENT_DRAWING", "B:\\PLAN\\D.DRW", 1);
  // The drive letter and backslashes become a path in the workspace, and ".QDB" is added after the
  // drawing's own extension. The variable belongs to the whole process, so it is cleared again for
  // later tests.
  EXPECT_EQ(EntityStore::default_dir(), ws.drive('B') / "PLAN" / "D.DRW.QDB");
  ::unsetenv("QOR_LENT_DRAWING");
}

/*
 * Drives the FDB_* record calls against a real store in a temporary directory and checks what they
 * answer. The calls work on a block inside a larger buffer that is first given the store's path;
 * numbers and records come back through pointers, and the status of the last call is read with
 * FDB_RTN, 0 meaning done. List records are written with a start call, one call per member and an
 * end call, and read back member by member, so the block holds the position between calls. The
 * process tests fork children that answer by exit code alone, which the parent turns into test
 * results.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "qortest/tempdir.h"
#include "y4edbdll/y4edbdll.h"
#include "qcore/record.h"
#include "y4fdbman/y4fdbman.h"

namespace {

// The record layouts the library passes through.
struct QOR_PACKED Cod {
  double X, Y, H;
  uint16_t flags;
};
struct QOR_PACKED Sln {
  uint8_t kind;
  int32_t p1, p2, p3;
  uint8_t rest[12];
};
struct QOR_PACKED Qln {
  int16_t kind;
  double A;
  int32_t p1;
  double r1, w1;
  int32_t p2;
  double r2, w2;
};
struct Arw {
  uint8_t bytes[16];
};
// Packing leaves no gaps: 3*8+2 = 26, 1+3*4+12 = 25 and 2+8+4+16+4+16 = 50. The library reads
// these bytes through its own record types, so a changed field or lost packing must stop the build
// here.
static_assert(sizeof(Cod) == 26 && sizeof(Sln) == 25 && sizeof(Qln) == 50);

COD_REC* C(Cod* p) { return reinterpret_cast<COD_REC*>(p); }
SLN_REC* S(Sln* p) { return reinterpret_cast<SLN_REC*>(p); }
QLN_REC* Q(Qln* p) { return reinterpret_cast<QLN_REC*>(p); }
ARW_REC* A(Arw* p) { return reinterpret_cast<ARW_REC*>(p); }

struct FdbTest : ::testing::Test {
  qortest::TempDir dir;
  uint8_t edb[qor::edb::kEdbSize] = {};
  uint8_t* fdb = edb + qor::edb::kFdbOffset;
  void SetUp() override {
    // The path must go into the outer block first, because FDB_STT is handed only the inner
    // pointer.
    qor::edb::start_block(edb, dir.path() / "D.QDB");
    FDB_STT(fdb);
    // A fatal failure here makes gtest skip the test body, though TearDown still runs.
    ASSERT_EQ(FDB_RTN(fdb), 0);
  }
  void TearDown() override { FDB_END(fdb); }

  // Returns the new record's number. Numbers start at 1, so a 0 left in n cannot be mistaken for a
  // point.
  int32_t point(double x, double y) {
    Cod c{x, y, 0, 0};
    int32_t n = 0;
    FDB_CODADD(fdb, &n, C(&c));
    return n;
  }
  // Kind 0 is a straight line, 1 an arc and 2 a circle; p3 and the remaining bytes stay zero.
  int32_t line(int32_t a, int32_t b, uint8_t kind = 0) {
    Sln r{};
    r.kind = kind;
    r.p1 = a;
    r.p2 = b;
    int32_t n = 0;
    FDB_SLNADD(fdb, &n, S(&r));
    return n;
  }
  // Members may be negative, which marks a line used in reverse, so the loop ends only at 0 and
  // not at the first value below it.
  std::vector<int32_t> dline(int32_t n) {
    std::vector<int32_t> m;
    FDB_DLNREP_S(fdb, n);
    for (int32_t x = FDB_DLNREP_M(fdb); x != 0; x = FDB_DLNREP_M(fdb)) m.push_back(x);
    return m;
  }
  std::vector<int32_t> surface(int32_t n) {
    std::vector<int32_t> m;
    int32_t kind = 0, count = 0;
    FDB_SFCREP_S(fdb, n, &kind, &count);
    for (int32_t x = FDB_SFCREP_M(fdb); x != 0; x = FDB_SFCREP_M(fdb)) m.push_back(x);
    return m;
  }
};

}  // namespace

TEST_F(FdbTest, PointsReservedPointsAndResults) {
  int32_t p = point(1.5, -2.25);
  EXPECT_EQ(p, 1);
  Cod c{};
  // The sign is ignored in a lookup: -1 reads record 1.
  FDB_CODREP(fdb, -p, C(&c));
  EXPECT_EQ(FDB_RTN(fdb), 0);
  EXPECT_EQ(c.X, 1.5);
  EXPECT_EQ(c.Y, -2.25);

  int32_t r = 0;
  FDB_CODRSV(fdb, &r);
  EXPECT_EQ(r, 2);
  // Filled with nines so that any write by the failing read would show. A number reserved but not
  // yet filled answers 9, and FDB_CODCHG turns it into an ordinary record.
  Cod untouched{9, 9, 9, 9};
  FDB_CODREP(fdb, r, C(&untouched));
  EXPECT_EQ(FDB_RTN(fdb), 9);
  EXPECT_EQ(untouched.X, 9);
  Cod given{3, 4, 5, 0};
  FDB_CODCHG(fdb, r, C(&given));
  FDB_CODREP(fdb, r, C(&c));
  EXPECT_EQ(FDB_RTN(fdb), 0);
  EXPECT_EQ(c.H, 5);

  FDB_CODREP(fdb, 0, C(&c));
  EXPECT_EQ(FDB_RTN(fdb), 255);
  FDB_CODREP(fdb, 77, C(&c));
  EXPECT_NE(FDB_RTN(fdb), 0);
  FDB_CODCHG(fdb, 77, C(&given));  // no record: nothing is created
  FDB_CODREP(fdb, 77, C(&c));
  EXPECT_NE(FDB_RTN(fdb), 0);
  FDB_CODDEL(fdb, p);
  FDB_CODREP(fdb, p, C(&c));
  EXPECT_NE(FDB_RTN(fdb), 0);
  EXPECT_EQ(point(0, 0), 3);  // numbers are not given twice
}

TEST_F(FdbTest, SingleRecordsRoundTrip) {
  Qln q{1, 60.0, 1, 0, 0.5, 2, 150.0, 0.25};
  int32_t qn = 0;
  FDB_QLNADD(fdb, &qn, Q(&q));
  Qln got{};
  FDB_QLNREP(fdb, qn, Q(&got));
  EXPECT_EQ(std::memcmp(&got, &q, sizeof q), 0);
  int32_t found = 0;
  // The record was stored with points 1 and 2; asking for 2 and 1 must find it too.
  FDB_SRCQLN_2CD(fdb, 2, 1, &found);
  EXPECT_EQ(found, qn);

  int32_t t = 0, a = 0, b = 0, c = 0;
  FDB_TRGADD(fdb, &t, 4, 5, -6);
  FDB_TRGREP(fdb, t, &a, &b, &c);
  EXPECT_EQ(std::vector<int32_t>({a, b, c}), std::vector<int32_t>({4, 5, -6}));
  FDB_TRGDEL(fdb, t);
  FDB_TRGREP(fdb, t, &a, &b, &c);
  EXPECT_NE(FDB_RTN(fdb), 0);

  Arw w{};
  for (int i = 0; i < 16; ++i) w.bytes[i] = uint8_t(i * 7);
  int32_t an = 0;
  FDB_ARWADD(fdb, &an, A(&w));
  Arw wr{};
  FDB_ARWREP(fdb, -an, A(&wr));
  EXPECT_EQ(std::memcmp(&w, &wr, 16), 0);
}

TEST_F(FdbTest, LineSearchesWalkAndEndInZero) {
  int32_t p1 = point(0, 0), p2 = point(1, 0), p3 = point(1, 1);
  int32_t a = line(p1, p2), b = line(p3, p1), c = line(p2, p3, 2), d = line(p1, p3, 1);
  std::vector<int32_t> at_p1;
  int32_t l = 0;
  // Each search continues after the number passed in, so starting from 0 and feeding back every
  // hit visits the matches in rising order. Line b is found through its second point.
  for (FDB_SRCSLN_COD(fdb, 0, p1, &l); l != 0; FDB_SRCSLN_COD(fdb, l, p1, &l)) at_p1.push_back(l);
  EXPECT_EQ(at_p1, (std::vector<int32_t>{a, b, d}));  // the circle (kind 2) has no end points
  (void)c;
  int32_t j = 0;
  FDB_SRCSLN_2CD(fdb, p2, p1, &j);
  EXPECT_EQ(j, a);
  FDB_SRCSLN_2CD(fdb, p1, p3, &j);
  EXPECT_EQ(j, b);  // the arc between them is not a straight line
  FDB_SRCSLN_2CD(fdb, p2, p3, &j);
  EXPECT_EQ(j, 0);
  // A changed line moves in the index.
  Sln r{};
  // Reading the record first keeps its other fields, so only the end point differs when it is
  // written back.
  FDB_SLNREP(fdb, a, S(&r));
  r.p2 = p3;
  FDB_SLNCHG(fdb, a, S(&r));
  FDB_SRCSLN_2CD(fdb, p1, p2, &j);
  EXPECT_EQ(j, 0);
}

TEST_F(FdbTest, ListRecordsArePiecesAndSearchesFindTheirUsers) {
  int32_t d = 0;
  FDB_DLNADD_S(fdb, &d);
  FDB_DLNADD_M(fdb, 3);
  FDB_DLNADD_M(fdb, -4);
  FDB_DLNADD_E(fdb);
  EXPECT_EQ(dline(d), (std::vector<int32_t>{3, -4}));
  // The loop in dline has already met the end; reading on keeps giving 0, with status 7 for "no
  // more members".
  EXPECT_EQ(FDB_DLNREP_M(fdb), 0);
  EXPECT_EQ(FDB_RTN(fdb), 7);

  int32_t f = 0, g = 0;
  FDB_SFCADD_S(fdb, &f, 37);
  for (int32_t m : {1, 2, -4}) FDB_SFCADD_M(fdb, m);
  FDB_SFCADD_E(fdb);
  FDB_SFCADD_S(fdb, &g, 31);
  FDB_SFCADD_M(fdb, 4);
  FDB_SFCADD_E(fdb);
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(fdb, f, &kind, &count);
  EXPECT_EQ(kind, 37);
  EXPECT_EQ(count, 3);

  int32_t s = 0;
  FDB_SETADD_S(fdb, &s);
  FDB_SETADD_M(fdb, 10, d);
  FDB_SETADD_M(fdb, 51, 2);
  FDB_SETADD_E(fdb);
  FDB_SETREP_S(fdb, s, &count);
  EXPECT_EQ(count, 2);
  int32_t mk = 0;
  EXPECT_EQ(FDB_SETREP_M(fdb, &mk), d);
  EXPECT_EQ(mk, 10);
  EXPECT_EQ(FDB_SETREP_M(fdb, &mk), 2);
  EXPECT_EQ(FDB_SETREP_M(fdb, &mk), 0);
  EXPECT_EQ(FDB_RTN(fdb), 7);

  int32_t cv = 0;
  FDB_CRVADD_S(fdb, &cv);
  FDB_CRVADD_M(fdb, 5, 4);
  FDB_CRVADD_M(fdb, 26, 1);
  FDB_CRVADD_E(fdb);

  int32_t hit = 0;
  // Searches ignore the sign of a member: d holds -4 and is found by 4, as is surface f below.
  FDB_SRCDLN_SLN(fdb, 0, 4, &hit);
  EXPECT_EQ(hit, d);
  FDB_SRCDLN_SLN(fdb, hit, 4, &hit);
  EXPECT_EQ(hit, 0);
  std::vector<int32_t> faces;
  // Kind 0 matches surfaces of any kind. With 37 the search after f finds nothing, since g has
  // kind 31.
  for (FDB_SRCSFC_SLN(fdb, 0, 0, 4, &hit); hit; FDB_SRCSFC_SLN(fdb, 0, hit, 4, &hit))
    faces.push_back(hit);
  EXPECT_EQ(faces, (std::vector<int32_t>{f, g}));
  FDB_SRCSFC_SLN(fdb, 37, f, 4, &hit);
  EXPECT_EQ(hit, 0);
  FDB_SRCCRV_LN0(fdb, 0, 5, 4, &hit);
  EXPECT_EQ(hit, cv);
  FDB_SRCCRV_LN0(fdb, 0, 26, 4, &hit);
  EXPECT_EQ(hit, 0);
  FDB_SRCSET_PRM(fdb, 0, 10, d, &hit);
  EXPECT_EQ(hit, s);
  FDB_SRCSET_PRM(fdb, s, 10, d, &hit);
  EXPECT_EQ(hit, 0);

  // A change replaces the members; a copy of the block reads on its own.
  FDB_DLNCHG_S(fdb, d);
  FDB_DLNCHG_M(fdb, 9);
  FDB_DLNCHG_E(fdb);
  // The copy is taken after the start call and before the first member, so it carries its own
  // reading position: both blocks give 9, and neither moves the other on.
  uint8_t copy[512];
  FDB_DLNREP_S(fdb, d);
  std::memcpy(copy, fdb, 512);
  EXPECT_EQ(FDB_DLNREP_M(fdb), 9);
  EXPECT_EQ(FDB_DLNREP_M(copy), 9);
  FDB_DLNCHG_S(fdb, 999);
  EXPECT_NE(FDB_RTN(fdb), 0);
  // After a refused start the member and end calls must have no effect, so 999 is still missing
  // afterwards.
  FDB_DLNCHG_M(fdb, 1);
  FDB_DLNCHG_E(fdb);
  FDB_DLNREP_S(fdb, 999);
  EXPECT_NE(FDB_RTN(fdb), 0);
}

TEST_F(FdbTest, DividingAndJoiningLinesRewritesTheirUsers) {
  int32_t a = point(0, 0), m = point(1, 0), b = point(2, 0), c = point(2, 2);
  int32_t ab = line(a, b), bc = line(b, c), ca = line(c, a);
  int32_t am = line(a, m);  // an existing piece is used again
  int32_t f = 0, d = 0;
  FDB_SFCADD_S(fdb, &f, 37);
  for (int32_t x : {ab, bc, ca}) FDB_SFCADD_M(fdb, x);
  FDB_SFCADD_E(fdb);
  FDB_DLNADD_S(fdb, &d);
  FDB_DLNADD_M(fdb, -ab);
  FDB_DLNADD_E(fdb);

  // Splitting ab at m turns the face {ab, bc, ca} into {am, mb, bc, ca}. The list holding -ab runs
  // from b to a, so its pieces come in swapped order with both signs turned: {-mb, -am}.
  FDB_CKNDLN_BUN(fdb, ab, m, 0);
  ASSERT_EQ(FDB_RTN(fdb), 0);
  std::vector<int32_t> face = surface(f);
  ASSERT_EQ(face.size(), 4u);
  EXPECT_EQ(face[0], am);
  int32_t mb = face[1];
  Sln r{};
  FDB_SLNREP(fdb, mb, S(&r));
  EXPECT_EQ(r.p1, m);
  EXPECT_EQ(r.p2, b);
  EXPECT_EQ(dline(d), (std::vector<int32_t>{-mb, -am}));

  // Joining the two pieces again with the old line.
  FDB_CKNDLN_GOU(fdb, am, mb, ab);
  // Each pair of pieces shrinks to one entry in the same place, and the reversed pair becomes -ab
  // again.
  EXPECT_EQ(surface(f), (std::vector<int32_t>{ab, bc, ca}));
  EXPECT_EQ(dline(d), (std::vector<int32_t>{-ab}));
  // The joined line equal to one of the two does nothing.
  FDB_CKNDLN_GOU(fdb, ab, bc, bc);
  EXPECT_NE(FDB_RTN(fdb), 0);
}

TEST_F(FdbTest, UndoTakesBackToTheLastStepMark) {
  int32_t p = point(1, 1);
  FDB_BLOCK_STT(fdb);
  Cod moved{5, 5, 0, 0};
  FDB_CODCHG(fdb, p, C(&moved));
  FDB_BLOCK_STP(fdb);
  int32_t q = point(2, 2);
  FDB_CODDEL(fdb, p);
  // The new point q and the deletion of p both came after the mark, so one undo takes back both.
  FDB_UNDO_STP(fdb);
  Cod c{};
  FDB_CODREP(fdb, p, C(&c));
  EXPECT_EQ(FDB_RTN(fdb), 0);
  EXPECT_EQ(c.X, 5);  // the change before the mark stays
  FDB_CODREP(fdb, q, C(&c));
  EXPECT_NE(FDB_RTN(fdb), 0);
  FDB_UNDO_STP(fdb);  // the step before
  FDB_CODREP(fdb, p, C(&c));
  EXPECT_EQ(c.X, 1);
  FDB_BLOCK_END(fdb);
  FDB_UNDO_STP(fdb);
  EXPECT_NE(FDB_RTN(fdb), 0);
}

TEST_F(FdbTest, StoreReopensWithTheSameContentAndOtherBlocksSeeChanges) {
  int32_t p = point(7, 8);
  int32_t s = 0;
  FDB_SETADD_S(fdb, &s);
  FDB_SETADD_M(fdb, 1, p);
  FDB_SETADD_E(fdb);
  FDB_END(fdb);
  // The outer block still holds the path, so the store can be opened again without start_block.
  FDB_STT(fdb);
  Cod c{};
  FDB_CODREP(fdb, p, C(&c));
  EXPECT_EQ(c.Y, 8);
  int32_t count = 0;
  FDB_SETREP_S(fdb, s, &count);
  EXPECT_EQ(count, 1);

  // A second block on the same drawing store.
  uint8_t other[qor::edb::kEdbSize] = {};
  qor::edb::start_block(other, dir.path() / "D.QDB");
  FDB_STT(other + 512);
  point(1, 2);
  // p + 1 is the next point number, as the set added earlier does not use one up.
  FDB_CODREP(other + 512, p + 1, C(&c));
  EXPECT_EQ(FDB_RTN(other + 512), 0);
  EXPECT_EQ(c.Y, 2);
  FDB_END(other + 512);
}

TEST_F(FdbTest, WritersInTwoProcessesGetDistinctNumbers) {
  constexpr int kEach = 300;
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = ::fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      uint8_t own[qor::edb::kEdbSize] = {};
      // Each child opens the store through a block of its own instead of the one inherited from
      // the parent.
      qor::edb::start_block(own, dir.path() / "D.QDB");
      FDB_STT(own + 512);
      for (int i = 0; i < kEach; ++i) {
        // X records which child wrote the point, so the parent can count them by writer.
        Cod c{double(k), double(i), 0, 0};
        int32_t n = 0;
        FDB_CODADD(own + 512, &n, C(&c));
        if (n <= 0) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(::waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int seen[2] = {};
  // Two children with 300 points each must fill 1 to 600 without a gap. A number given twice would
  // leave one missing or make the counts uneven.
  for (int32_t n = 1; n <= 2 * kEach; ++n) {
    Cod c{};
    FDB_CODREP(fdb, n, C(&c));
    ASSERT_EQ(FDB_RTN(fdb), 0) << n;
    ++seen[int(c.X)];
  }
  EXPECT_EQ(seen[0], kEach);
  EXPECT_EQ(seen[1], kEach);
  EXPECT_EQ(point(9, 9), 2 * kEach + 1);
}

namespace {

// On a full disk a change that could not be written answers "missing", not
// done. The full disk is a small memory file system of a child process.
TEST(FdbStoreFull, ChangesThatCannotBeWrittenAreNotReportedAsDone) {
  qortest::TempDir dir;
  std::filesystem::path where = dir.path() / "FULL";
  std::filesystem::create_directories(where);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The order matters: a mount namespace of its own, then private propagation, so that the small
    // file system is not seen outside the child. Where the system refuses any of these steps, 77
    // makes the parent skip the test.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    uint8_t edb[qor::edb::kEdbSize] = {};
    uint8_t* fdb = edb + qor::edb::kFdbOffset;
    qor::edb::start_block(edb, where / "F.QDB");
    FDB_STT(fdb);
    if (FDB_RTN(fdb) != 0) ::_exit(3);
    Sln r{};
    r.p1 = 1;
    r.p2 = 2;
    int32_t last = 0;
    // The bound only stops an endless loop: 20000 records of 25 bytes are 500000 bytes, far more
    // than the 65536 available.
    for (int i = 0; i < 20000; ++i) {
      int32_t n = 0;
      FDB_SLNADD(fdb, &n, S(&r));
      if (FDB_RTN(fdb) != 0) break;
      // Set only after the status check, so it names a line that was really stored.
      last = n;
    }
    if (last == 0) ::_exit(4);
    // The disk is full: changing or deleting the last line cannot be written.
    r.p2 = 3;
    FDB_SLNCHG(fdb, last, S(&r));
    if (FDB_RTN(fdb) == 0) ::_exit(1);
    FDB_SLNDEL(fdb, last);
    if (FDB_RTN(fdb) == 0) ::_exit(2);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child killed by a signal gives -1, which counts as a failure and not as a skip.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 77) GTEST_SKIP() << "no private memory file system here";
  EXPECT_EQ(code, 0) << "1: a change not written answered done; 2: the same for a deletion";
}

}  // namespace

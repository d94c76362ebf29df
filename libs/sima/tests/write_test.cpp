// The SIMA writers against the real stores: points and names, lots, reuse
// of sides, clothoids, routes and route groups, triangle rows, addition
// distances. Each scenario is compared with a golden dump of the entity
// and figure records and of the observation tables (read back by an
// independent dBASE reader).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "sima/flags.h"
#include "sima/handover.h"
#include "y4appkit/blocks.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"
#include "sima/addition.h"
#include "sima/figures.h"
#include "sima/load_state.h"
#include "sima/points.h"
#include "sima/reader.h"
#include "sima/routes.h"
#include "sima/work_tables.h"
#include "write_fixture.h"
#include "y4appkit/figures.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/records.h"
#include "y4appkit/side_tables.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

namespace {

using simatest::Pt;
using simatest::SimaWrite;

// Looks up an entity by figure kind and number and returns its name text, the number padded to six
// places, "#" and the name. The number may be given without padding. An empty result means no such
// entity. The seek is done on a copy, so the test's own block keeps its position.
std::string enm_of(uint8_t* edb, int32_t fk, const std::string& number) {
  uint8_t b[1536];
  std::memcpy(b, edb, sizeof b);
  qor::PStr key{};
  qor::pstr_set(key.raw(), number);
  EDB_NSEEK(b, fk, key.raw());
  int32_t id = 0;
  if (EDB_RTN(b, &id) != 0) return {};
  EREC r{};
  EDB_GET(b, &r);
  return sima::enm_text(r);
}

// Point i of the current section takes a boundary shape.
void shape_at(int32_t i, const sima::ShapeEntry& shape) {
  // The shape is added first, because the count after the add is its index, which the point then
  // stores. The point read back is a copy, so it must be defined again for the link to take
  // effect.
  sima::work().L.add(shape);
  sima::PointEntry p = sima::work().P.read(i);
  p.boundary = static_cast<int16_t>(sima::work().L.count());
  sima::work().P.define(i, p);
}

// Works like shape_at, but the observation table serves two links: the addition distance of the
// point or the observation of the side that starts there.
void observation_at(int32_t i, const sima::ObsEntry& o, bool addition) {
  sima::work().R.add(o);
  sima::PointEntry p = sima::work().P.read(i);
  (addition ? p.addition : p.side_obs) = static_cast<int16_t>(sima::work().R.count());
  sima::work().P.define(i, p);
}

TEST_F(SimaWrite, PointNumbersAndNames) {
  survey_point("7", "P7", 100.0, 200.0, 5.5, true);
  survey_point("8", "", 110.0, 210.0);
  survey_point("123456", "Q", 1, 2);  // out of range: filed as 99999
  survey_point("-3", "R", 3, 4);      // out of range as well
  survey_point("7", "P7B", 101.0, 201.0);  // addition first: rebuilt
  EXPECT_EQ(enm_of(edb, 1, "7"), "     7#P7B");
  EXPECT_EQ(enm_of(edb, 1, "99999"), " 99999#R");  // both went to 99999
  // every number out of range is listed, not one generic message
  auto msgs = sima::end_of_load_messages();
  ASSERT_EQ(msgs.size(), 1u);
  // The message gives the numbers as they were read, in reading order, not the 99999 they were
  // filed under.
  EXPECT_EQ(msgs[0].back(), "Ｎｏ： 123456 -3");
  expect_golden("points");
}

TEST_F(SimaWrite, SevenAndP7) {
  survey_point("7", "P7", 1, 2);
  EXPECT_EQ(enm_of(edb, 1, "7"), "     7#P7");
}

TEST_F(SimaWrite, PointsByName) {
  // Replaces the run started by SetUp. With 2 as the second argument points are matched by name
  // and numbered from 1, so the numbers passed in are not used: the first KUI1 becomes 1, the
  // second finds it again, and the two unnamed points become 2 and 3.
  sima::start_run(1, 2);
  survey_point("5", "KUI1", 1, 2);
  survey_point("9", "KUI1", 3, 4);  // the name exists: its number stays
  survey_point("9", "", 5, 6);
  survey_point("9", "", 7, 8);  // an empty name is never found
  std::string first = enm_of(edb, 1, "1");
  EXPECT_EQ(first, "     1#KUI1");
  EXPECT_EQ(enm_of(edb, 1, "2"), "     2#");
  EXPECT_EQ(enm_of(edb, 1, "3"), "     3#");
  EXPECT_EQ(enm_of(edb, 1, "9"), "");
}

// Three points give three sides when the lot is closed (kind 1), but two when it is left open
// (kind 2).
TEST_F(SimaWrite, ClosedLotOfKindsOneAndTwo) {
  survey_point("1", "A", 0, 0);
  survey_point("2", "B", 0, 10);
  survey_point("3", "C", 10, 0);
  std::vector<Pt> pts = {{"1", "A"}, {"2", "B"}, {"3", "C"}};
  int32_t closed = lot("1", "L1", 1, pts);
  int32_t open = lot("2", "L2", 2, pts);
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(edb + 512, closed, &kind, &count);
  EXPECT_EQ(count, 3);
  FDB_SFCREP_S(edb + 512, open, &kind, &count);
  EXPECT_EQ(count, 2);
  expect_golden("lot_kinds");
}

TEST_F(SimaWrite, ALotSideStoredTheOtherWayIsReused) {
  survey_point("1", "A", 0, 0);
  survey_point("2", "B", 0, 10);
  survey_point("3", "C", 10, 5);
  survey_point("4", "D", -10, 5);
  sima::ALL_MEM_CLR();
  member_points({{"1", "A"}, {"2", "B"}, {"3", "C"}}, sima::kGroupLotPoint);
  shape_at(1, sima::ShapeEntry{5, 0, 10.0, 0, 0, 0});  // arc 1 -> 2
  sima::MAKE_EDB(edb, 0, "     1", "L1", sima::kGroupLot, sima::kFigLot, 0);
  auto centre_of_first_side = [&] {
    SLN_REC arc{};
    FDB_SLNREP(edb + 512, 1, &arc);
    EXPECT_EQ(arc.kind, 1);
    COD_REC centre{};
    FDB_CODREP(edb + 512, arc.p3 < 0 ? -arc.p3 : arc.p3, &centre);
    return centre;
  };
  // The chord runs from (0, 0) to (0, 10) and the radius is 10, so the centre lies sqrt(100 - 25)
  // = sqrt(75), about 8.66, from the chord's middle at (0, 5).
  COD_REC first = centre_of_first_side();
  // the centre lies inside the lot: the arc bulges away from C
  EXPECT_NEAR(first.x, std::sqrt(75.0), 1e-9);
  EXPECT_NEAR(first.y, 5.0, 1e-9);
  // Only the work tables are emptied; the stored line must remain for the second lot to find it.
  sima::ALL_MEM_CLR();
  member_points({{"2", "B"}, {"1", "A"}, {"4", "D"}}, sima::kGroupLotPoint);
  shape_at(1, sima::ShapeEntry{5, 1, 10.0, 0, 0, 0});  // the same arc, 2 -> 1
  int32_t second = sima::MAKE_EDB(edb, 0, "     2", "L2", sima::kGroupLot, sima::kFigLot, 0);
  // its first side is the first lot's side, taken against its direction
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(edb + 512, second, &kind, &count);
  EXPECT_EQ(FDB_SFCREP_M(edb + 512), -1);
  // read the other way round, the arc keeps its centre
  COD_REC again = centre_of_first_side();
  // Compared exactly: reuse must not move the stored centre even by a rounding step.
  EXPECT_EQ(again.x, first.x);
  EXPECT_EQ(again.y, first.y);
  // a triangle over the arc's chord takes a straight line of its own
  sima::ALL_MEM_CLR();
  int32_t c[3] = {};
  for (int i = 0; i < 3; ++i)
    c[i] = sima::KOSETEN_PUT(edb, "     " + std::to_string(i + 1), "", sima::kGroupLotPoint);
  // Triangles name their corners by the ids KOSETEN_PUT returned, not by point number. The closing
  // 0 means no observation.
  sima::work().S.add(sima::TriangleEntry{{c[0], c[1], c[2]}, 0});
  sima::MAKE_EDB(edb, 0, "     1", "L1", sima::kGroupTriangles, sima::kFigTriangles, 0);
  centre_of_first_side();  // still an arc
  int32_t l1 = 0, l2 = 0, l3 = 0;
  FDB_TRGREP(edb + 512, 1, &l1, &l2, &l3);
  EXPECT_NE(l1, 1);
  expect_golden("reuse");
}

TEST_F(SimaWrite, ALotOf2001PointsIsCut) {
  std::vector<Pt> pts;
  for (int i = 1; i <= 2001; ++i) pts.push_back({std::to_string(i), ""});
  int32_t fid = lot("5", "BIG", 1, pts);
  int32_t kind = 0, count = 0;
  FDB_SFCREP_S(edb + 512, fid, &kind, &count);
  EXPECT_EQ(kind, 37);
  EXPECT_EQ(count, 1999);  // open boundary through the first 2000 points
  uint8_t b[1536];
  std::memcpy(b, edb, sizeof b);
  qor::PStr key{};
  qor::pstr_set(key.raw(), "5");
  EDB_NSEEK(b, 37, key.raw());
  EREC r{};
  EDB_GET(b, &r);
  // The lot was passed as kind 1, which would store 0; the cut turns it into an open lot with
  // attribute 1.
  EXPECT_EQ(r.FACE_INF, 1);
  ASSERT_EQ(sima::report().over2000.size(), 1u);
  EXPECT_EQ(sima::report().over2000[0], "     5#BIG");
  EXPECT_TRUE(sima::end_of_load_messages().empty());  // the list window shows them
}

TEST_F(SimaWrite, ClothoidSigns) {
  for (int i = 1; i <= 5; ++i) survey_point(std::to_string(i), "", i * 10.0, 0);
  sima::ALL_MEM_CLR();
  member_points({{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}}, 361);
  // Each pair is the radius at the start and at the end of a leg, with 0 for the straight end.
  const double radii[4][2] = {{0, 100}, {100, 0}, {100, 200}, {200, 100}};
  // Shape i + 1 belongs to the leg from point i + 1 to the next one, so four shapes serve five
  // points and the last point has none.
  for (int i = 0; i < 4; ++i) shape_at(i + 1, sima::ShapeEntry{26, 0, 0, 50.0, radii[i][0], radii[i][1]});
  int32_t fid = sima::MAKE_EDB(edb, 0, "     1", "CRV", 369, sima::kFigCurve, 0);
  EXPECT_GT(fid, 0);
  // A is positive where the curve tightens along the leg and negative where it opens out. From 0
  // to 100 and from 200 to 100 it tightens; from 100 to 0 and from 100 to 200 it opens.
  const double sign[4] = {1, -1, -1, 1};
  for (int n = 1; n <= 4; ++n) {
    QLN_REC q{};
    FDB_QLNREP(edb + 512, n, &q);
    EXPECT_EQ(q.A, 50.0 * sign[n - 1]) << n;
  }
  // A stored clothoid read the other way round takes the radii swapped.
  sima::ALL_MEM_CLR();
  member_points({{"2", ""}, {"1", ""}}, 361);
  // This is the first leg walked backwards: from point 2 to point 1, with its radii 0 and 100
  // exchanged.
  shape_at(1, sima::ShapeEntry{26, 0, 0, 50.0, 100, 0});
  sima::MAKE_EDB(edb, 0, "     2", "BACK", 369, sima::kFigCurve, 0);
  expect_golden("clothoids");
}

TEST_F(SimaWrite, RoutesOfKindsSixAndSevenJoinNoGroup) {
  for (int i = 1; i <= 3; ++i) survey_point(std::to_string(i), "", i * 10.0, i * 5.0);
  route("1", "R6", 6, 3, {{"1", ""}, {"2", ""}});
  route("2", "R7", 7, 3, {{"2", ""}, {"3", ""}});
  route("3", "R9", 9, 3, {{"1", ""}, {"3", ""}});  // no group code: not read
  sima::SENKRSN_MAKE(edb);
  // Starting at -1 shows that the 0 was really written by the call.
  int32_t count = -1;
  sima::RSN_TBL_CNT(count);
  EXPECT_EQ(count, 0);
  expect_golden("routes_no_group");
}

TEST_F(SimaWrite, TwoKindOneRoutesInOneGroup) {
  for (int i = 1; i <= 4; ++i) survey_point(std::to_string(i), "", i * 10.0, 0);
  route("1", "R1", 1, 5, {{"1", ""}, {"2", ""}});
  int32_t later = route("2", "R2", 1, 5, {{"3", ""}, {"4", ""}});
  route("3", "R3", 2, 5, {{"2", ""}, {"3", ""}});
  sima::SENKRSN_MAKE(edb);
  int32_t count = 0;
  FDB_SETREP_S(edb + 512, 1, &count);
  int32_t kind = 0;
  // The second kind 1 route took the place of the first in group 5, so the set begins with the
  // figure of R2. The set exists only after SENKRSN_MAKE.
  EXPECT_EQ(FDB_SETREP_M(edb + 512, &kind), later);
  EXPECT_EQ(kind, 10);
  EXPECT_EQ(enm_of(edb, 41, "5"), "     5#線形路線");
  // A later run with the same group number rewrites the group's set.
  sima::RSN_TBL_STT();
  route("4", "R4", 1, 5, {{"1", ""}, {"4", ""}});
  sima::SENKRSN_MAKE(edb);
  EXPECT_TRUE(messages.empty());
  expect_golden("route_group");
}

TEST_F(SimaWrite, TriangleRowsOfALotAreRemoved) {
  const double xy[5][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, -5}};
  for (int i = 0; i < 5; ++i) survey_point(std::to_string(i + 1), "", xy[i][0], xy[i][1]);
  std::vector<Pt> pts = {{"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}};
  lot("9", "T", 1, pts);
  // three triangles with their observations (the last: height only)
  sima::ALL_MEM_CLR();
  // Place 0 stays unused so that the point numbers in tri index the ids directly.
  int32_t ids[6] = {};
  for (int i = 1; i <= 5; ++i) {
    std::string n = "     " + std::to_string(i);
    ids[i] = sima::KOSETEN_PUT(edb, n, "", sima::kGroupLotPoint);
  }
  // A fan from point 1: three triangles cover the five corners of the lot.
  const int tri[3][3] = {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}};
  for (int t = 0; t < 3; ++t) {
    sima::ObsEntry o{3, {10.0, 10.0, 14.142, 10.0, 10.0}};
    // kUnset marks a value that was not observed. Only the fourth, the height, is given here, so
    // there are no side lengths to write.
    if (t == 2) o = sima::ObsEntry{3, {sima::kUnset, sima::kUnset, sima::kUnset, 5.0, sima::kUnset}};
    // The observation goes in before its triangle, because the triangle stores the count after the
    // add as its link.
    sima::work().R.add(o);
    sima::work().S.add(sima::TriangleEntry{{ids[tri[t][0]], ids[tri[t][1]], ids[tri[t][2]]},
                                           static_cast<int16_t>(sima::work().R.count())});
  }
  sima::MAKE_EDB(edb, 0, "     9", "T", sima::kGroupTriangles, sima::kFigTriangles, 0);
  std::string before = dump_tables();
  // An empty dump means the dBASE reader is missing, so the row checks are left out. A row begins
  // with the lot number and the triangle number.
  if (!before.empty()) {
    EXPECT_NE(before.find("\n9|1|"), std::string::npos) << before;
    EXPECT_EQ(before.find("\n9|3|"), std::string::npos) << before;  // height only
  }
  sima::SANSYA_DEL(edb, "     9", "T");
  EXPECT_EQ(enm_of(edb, 38, "9"), "");
  expect_golden("triangles_removed");
}

TEST_F(SimaWrite, AdditionDistanceSetsHeightsToZero) {
  for (int i = 1; i <= 3; ++i) survey_point(std::to_string(i), "", i * 10.0, 0);
  // The addition table is keyed by the full name text, here "     2#", so the test takes it from
  // the stored entity.
  std::string second = enm_of(edb, 1, "2");
  {
    // a ground height kept from before
    RDB_TABLE_BLOCK t{};
    RDB_ADDITION_OPEN(&t);
    qor::PStr k{};
    qor::pstr_set(k.raw(), second);
    // The values 1 to 4 occur nowhere in the observations below, so one that survived the rewrite
    // would stand out in the dump.
    RDB_ADDITION_PUT(&t, k.raw(), 1.0, 2.0, 3.0, 4.0);
    RDB_ADDIRION_CLOSE(&t);
  }
  sima::ALL_MEM_CLR();
  member_points({{"1", ""}, {"2", ""}, {"3", ""}}, 351);
  // The addition distances run on along the route: 0, 20, 40. These three take observations 1 to
  // 3; the two side observations after them become 4 and 5.
  observation_at(1, sima::ObsEntry{2, {0.0}}, true);
  observation_at(2, sima::ObsEntry{2, {20.0}}, true);
  observation_at(3, sima::ObsEntry{2, {40.0}}, true);
  observation_at(1, sima::ObsEntry{1, {10.0, sima::kUnset}}, false);
  observation_at(2, sima::ObsEntry{1, {10.0, 90.0}}, false);
  sima::MAKE_EDB(edb, 0, "     1", "R", 353, sima::kFigLine, 0);
  double d = 0;
  EXPECT_TRUE(sima::GET_ADD_RDB(second, d));
  EXPECT_EQ(d, 20.0);
  expect_golden("addition");
}

}  // namespace

namespace {

// ELMSRV with the codes of the requests it is sent written down.
class Recording : public nubex::Server {
 public:
  // Each client gets a session that notes request codes and passes everything on to a real session
  // opened from inner, so inner must be set before the first client connects. The sessions write
  // into the codes of this object and must not outlive it.
  std::unique_ptr<nubex::Session> open(const nubex::ClientInfo& client) override {
    struct Session : nubex::Session {
      std::unique_ptr<nubex::Session> real;
      std::vector<int16_t>* codes = nullptr;
      void message(const uint8_t* data, size_t length, nubex::Reply& reply) override {
        // In a message of 2050 bytes the request code is the 16-bit value behind the 1536-byte
        // block. Messages of other lengths are passed on without being noted.
        if (length == 2050) codes->push_back(qor::ld_i16(data + 1536));
        real->message(data, length, reply);
      }
      void closed() override { real->closed(); }
    };
    auto s = std::make_unique<Session>();
    s->real = inner->open(client);
    s->codes = &codes;
    return s;
  }
  std::shared_ptr<nubex::Server> inner;
  std::vector<int16_t> codes;
};

TEST(SimaBlocks, TheFiftyFirstMiddleCallRestartsTheBlock) {
  qortest::TempWorkspace ws;
  auto server = std::make_shared<Recording>();
  server->inner = elmsrv::make_server(ws.root() / "plan.qdb");
  nubex::register_server("ELMSRV", server);
  uint8_t edb[1536] = {};
  EFADB_LNK(edb);
  // Linking sends requests of its own; they are dropped so that the list starts with the block
  // calls.
  server->codes.clear();
  sima::EDB_DBLOCK_SUBS(edb);
  // Of these 102 calls the 51st and the 102nd each close the block and open a new one (143, 141),
  // and the others send no noted request. With the opening 141 and the closing 143 that makes
  // three pairs, followed by 161 for the figure check.
  for (int i = 0; i < 50 + 51 + 1; ++i) sima::EDB_DBLOCK_SUBM(edb);
  sima::EDB_DBLOCK_SUBE(edb);
  // the figure check request goes out with its kind and number
  sima::FDBCHKER(edb, 38, 7);
  EFADB_UNLNK(edb);
  nubex::unregister_server("ELMSRV");
  nubex::reset_process_state();
  std::vector<int16_t> want = {141, 143, 141, 143, 141, 143, 161};
  // Has to stop the test on failure, because the next line copies seven codes. Later codes, such
  // as those from unlinking, are not compared.
  ASSERT_GE(server->codes.size(), want.size());
  std::vector<int16_t> got(server->codes.begin(), server->codes.begin() + 7);
  EXPECT_EQ(got, want);
}

TEST(SimaHandOver, TheNameIsTakenOnce) {
  qortest::TempWorkspace ws;
  uint8_t block[sima::kHandOverSize] = {};
  // The block holds a flag byte, a length byte and the name from byte 2 on. The length counts
  // bytes, not characters, and one byte limits it to 255.
  block[0] = 1;
  const std::string name = "B:\\DATA\\現場 1.SIM";
  block[1] = static_cast<uint8_t>(name.size());
  std::memcpy(block + 2, name.data(), name.size());
  SYS_MEM_PUT(sima::kHandOverSlot, block, sizeof block);
  std::string got = "kept";
  bool found = false;
  sima::GETM_STR(got, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(got, name);
  got = "kept";
  // The first read used the name up, so this one reports nothing found and leaves the string as it
  // was.
  sima::GETM_STR(got, found);
  EXPECT_FALSE(found);
  EXPECT_EQ(got, "kept");
  nubex::reset_process_state();
}

}  // namespace

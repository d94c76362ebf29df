// The entity model against the entity and figure databases of a temporary
// workspace: records and identifiers, reading, writing and names.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "clients/appkit_clients.h"
#include "elmsrv/elmsrv.h"
#include "entities/entity_internal.h"
#include "oplogsrv/server.h"
#include "entity_fixture.h"
#include "qcore/record.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"

using enttest::Name;

namespace {

// Copies the raw bytes, so a record can be compared as a vector and a block can be held as a
// snapshot while calls go on using the original.
std::vector<uint8_t> bytes_of(const void* p, size_t n) {
  auto* b = static_cast<const uint8_t*>(p);
  return {b, b + n};
}

}  // namespace

// ------------------------------------------------------------- records

TEST(EntityRecords, GoldenBytes) {
  Name n("    12#AB");
  EREC e;
  // Filled with a pattern first: a byte that SET_EREC failed to write would stay 0xCC and show in
  // the comparison.
  std::memset(&e, 0xCC, sizeof e);
  SET_EREC(201, -5, 0x01020304, -1, 0x0A0B, n.p(), &e);
  // Little-endian and without padding: kind 201 in two bytes, the face word 0x0A0B, the figure
  // kind -5 in one byte, the figure number, the operation id -1, the flag, then the name's length
  // 9 and its characters.
  std::vector<uint8_t> want = {0xC9, 0x00, 0x0B, 0x0A, 0xFB, 0x04, 0x03, 0x02, 0x01, 0xFF,
                               0xFF, 0xFF, 0xFF, 0x00, 9,    ' ',  ' ',  ' ',  ' ',  '1',
                               '2',  '#',  'A',  'B'};
  // 2+2+1+4+4+1+41 makes 55 bytes. The unused end of the name field must be zero, or equal names
  // would differ as records.
  want.resize(55, 0);
  EXPECT_EQ(bytes_of(&e, 55), want);

  // ENTITY_GOUSEI: the same record with the flag given and no face word.
  EREC g;
  std::memset(&g, 0xCC, sizeof g);
  ENTITY_GOUSEI(&g, 201, -5, 0x01020304, -1, 7, n.p());
  // Bytes 2 and 3 are the face word, byte 13 the flag; the rest of the expected record is reused
  // as it stands.
  want[2] = want[3] = 0;
  want[13] = 7;
  EXPECT_EQ(bytes_of(&g, 55), want);

  GREC c;
  std::memset(&c, 0xCC, sizeof c);
  SET_GREC(204, 0x11223344, -2, 0x0E, &c);
  // The child record packs into 12 bytes: kind, flag word, entity id, operation id. 0x11223344
  // appears as 44 33 22 11.
  EXPECT_EQ(bytes_of(&c, 12), (std::vector<uint8_t>{0xCC, 0x00, 0x0E, 0x00, 0x44, 0x33, 0x22, 0x11,
                                                    0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(EntityRecords, OverlongNameIsCutToTheField) {
  // A length byte beyond the field's 40 characters: only the field is read.
  uint8_t name[41];
  std::memset(name, 'x', sizeof name);
  // The array holds 41 bytes, so a routine that believed this length would read far past its end.
  name[0] = 255;
  EREC e;
  SET_EREC(1, 1, 1, 1, 1, name, &e);
  EXPECT_EQ(e.ENM[0], 40);
  EXPECT_EQ(e.EFLAG, 0);
}

TEST(EntityRecords, CoarseKindOfEveryFigureKind) {
  struct Case { int32_t fk, bkd; } cases[] = {
      {1, 1}, {3, 1}, {5, 2}, {26, 2}, {10, 3}, {29, 3}, {31, 8}, {35, 6},
      {37, 4}, {38, 7}, {41, 5}, {127, 5}, {0, 5}, {2, 5}, {-1, 5}, {200, 5}};
  // A kind outside the groups falls to 5, the answer for 41 too, so 5 does not prove that the kind
  // is known. CVT_JKD_FM_FKD answers -1 for such a kind instead.
  for (auto c : cases) EXPECT_EQ(CVT_BKD_FM_FKIND(c.fk), c.bkd) << c.fk;
}

// ------------------------------------------------------------- identifiers

class Identifiers : public enttest::EntityStoreTest {};

TEST_F(Identifiers, OwnerOfAFigureWithItsSignAndTheBlockUntouched) {
  int32_t eid = file(5, 5, 7, "     1#L");
  int32_t other = file(1, 1, 3, "     2#P");
  EDB_POS(edb, other);  // the caller's position
  // The whole block is kept, including the position just set on the other entity. A lookup that
  // moved the position would break a caller that is stepping through records.
  std::vector<uint8_t> before = bytes_of(edb, sizeof edb);
  // The answer carries the sign of the figure number: -7 gives -eid. INT32_MIN has no positive
  // counterpart in 32 bits, so it must be answered with 0 and not be negated.
  struct Case { int32_t fk, fip, want; } cases[] = {
      {5, 7, eid}, {5, -7, -eid}, {5, 8, 0}, {1, 7, 0}, {5, 0, 0}, {5, INT32_MIN, 0}};
  for (auto c : cases) EXPECT_EQ(AKD_FA(edb, c.fk, c.fip), c.want) << c.fk << " " << c.fip;
  EXPECT_EQ(bytes_of(edb, sizeof edb), before);
}

TEST_F(Identifiers, FigureAndChildOfAnEntity) {
  int32_t eid = file(1, 1, 42, "     3#P");
  int32_t cid = 0;
  // Files a child of kind 201 under the entity. cid receives the child's id, which differs from
  // the entity's.
  WT_INF_JDB2(edb, 201, eid, &cid, 5);
  ASSERT_GT(cid, 0);
  EXPECT_EQ(GET_JID_FM_EID(edb, 201, eid), cid);
  EXPECT_EQ(GET_JID_FM_EID(edb, 202, eid), 0);
  // Unlike AKD_FA, this lookup drops the sign: -42 gives the positive id.
  EXPECT_EQ(GET_EID_FM_FIP(edb, 1, -42), eid);

  // A child id reaches its entity's figure; an unknown id leaves the kind.
  int32_t fk = -9, fip = -9;
  GET_FIP_FM_EID(edb, cid, &fk, &fip);
  EXPECT_EQ(fk, 1);
  EXPECT_EQ(fip, 42);
  fk = -9;
  GET_FIP_FM_EID(edb, 9999, &fk, &fip);
  EXPECT_EQ(fip, 0);
  EXPECT_EQ(fk, -9);
}

TEST_F(Identifiers, RecordAtThePositionReadAndReplaced) {
  int32_t eid = file(1, 1, 4, "     4#P", 9);
  // GET_INF_SUB and PUT_INF_SUB take no id and work on the record at the block's position, so the
  // position must be set first.
  EDB_POS(edb, eid);
  Name n;
  int32_t jk = 0, fk = 0, fip = 0, oprc = 0;
  GET_INF_SUB(edb, &jk, &fk, &fip, n.p(), &oprc);
  EXPECT_EQ(jk, 1);
  EXPECT_EQ(fk, 1);
  EXPECT_EQ(fip, 4);
  EXPECT_EQ(n.str(), "     4#P");
  EXPECT_EQ(oprc, 9);
  // A face word other than 0 is stored on purpose: the 0 found further down shows that PUT_INF_SUB
  // replaces the whole record, face word included.
  PUT_FACE_INF(edb, eid, 3);
  // Positioned again because PUT_FACE_INF ran in between; the put that follows must land on this
  // entity.
  EDB_POS(edb, eid);
  Name m("     4#Q");
  PUT_INF_SUB(edb, 2, 1, 6, m.p(), 10);
  EREC r = record(eid);
  EXPECT_EQ(r.JK, 2);
  EXPECT_EQ(r.FIP, 6);
  EXPECT_EQ(r.FACE_INF, 0);
  EXPECT_EQ(r.OPRC_ID, 10);
  // Still one record: the put replaced it and did not add another.
  EXPECT_EQ(records(), 1);
}

// ------------------------------------------------------------- reading

class Reading : public enttest::EntityStoreTest {};

TEST_F(Reading, EntityOrChildOfAFigure) {
  int32_t eid = file(1, 1, 11, "    11#A", 4);
  int32_t cid = 0;
  WT_INF_JDB2(edb, 201, eid, &cid, 6);
  // The name is the entity's in each found case, as a child record holds none. The operation id
  // belongs to whichever record answers: 6 from the child, 4 from the entity.
  struct Case { int32_t fk, fip, jk, jid, oprc; const char* name; } cases[] = {
      {1, 11, 100, eid, 4, "    11#A"},   // 100 is not a child kind here
      {1, 11, 101, eid, 4, "    11#A"},   // no child of that kind
      {1, -11, 201, cid, 6, "    11#A"},   // the child answers
      {1, 12, 201, 0, -1, ""},           // nobody owns the figure
      {5, 11, 1, 0, -1, ""}};
  for (auto c : cases) {
    // The outputs start with junk, so a miss must write its own answers: id 0, operation id -1 and
    // an empty name.
    int32_t jid = 77, oprc = 77;
    Name n("junk");
    RDA_INF_FM_FIP(edb, c.fk, c.fip, c.jk, &jid, n.p(), &oprc);
    EXPECT_EQ(jid, c.jid) << c.fip << " " << c.jk;
    EXPECT_EQ(oprc, c.oprc) << c.fip << " " << c.jk;
    EXPECT_EQ(n.str(), c.name);
  }
  // By name: only a name of the entity-name form is looked up.
  int32_t jid = 0, fip = 0, oprc = 0;
  REP_INF_FM_ENM(edb, 201, 1, Name("    11#A").p(), &jid, &fip, &oprc);
  EXPECT_EQ(jid, cid);
  EXPECT_EQ(fip, 11);
  EXPECT_EQ(oprc, 6);
  // "11#A" means the same number, but its '#' is not in seventh place, so it is treated as no name
  // and the entity is not found.
  REP_INF_FM_ENM(edb, 1, 1, Name("11#A").p(), &jid, &fip, &oprc);
  EXPECT_EQ(jid, 0);
  EXPECT_EQ(fip, 0);
  EXPECT_EQ(oprc, -1);
}

TEST_F(Reading, RecordOfAnId) {
  int32_t eid = file(1, 1, 5, "     5#P", 8);
  int32_t cid = 0;
  WT_INF_JDB2(edb, 201, eid, &cid, 8);
  // id goes in and comes out: it stays for a record that is found and becomes 0 for one that is
  // not, so a caller looping over ids needs a copy of its own.
  int32_t id = cid, jk = 0, fk = 0, fip = 0, oprc = 0, rc = -1;
  Name n;
  // Asked with the child's id, the call still gives figure 5 and the entity's name, both taken
  // from the owner.
  RDA_INF_FM_EID(edb, &id, &jk, n.p(), &fk, &fip, &oprc);
  EXPECT_EQ(id, cid);
  EXPECT_EQ(fip, 5);
  EXPECT_EQ(n.str(), "     5#P");
  id = 999;
  RD_INF_FM_EID(edb, &id, &jk, n.p(), &fk, &fip);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(fip, 0);

  GET_INF_EID(edb, cid, &jk, &fk, n.p(), &oprc, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(oprc, 8);
  GET_INF_EID(edb, 999, &jk, &fk, n.p(), &oprc, &rc);
  EXPECT_NE(rc, 0);
  // The figure number may be negative here too; -5 finds the entity of figure 5.
  GET_INF_EID2(edb, 1, -5, &jk, n.p(), &oprc, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(jk, 1);
  // Kind 0 and figure 0 make a reserved entity: the name is taken but no figure is attached. The
  // result 255 sets it apart from both found (0) and missing.
  int32_t reserved = file(0, 1, 0, "     6#");
  GET_INF_EID(edb, reserved, &jk, &fk, n.p(), &oprc, &rc);
  EXPECT_EQ(rc, 255);
}

TEST_F(Reading, NameAndFigureKindScans) {
  // The same name under a line, a reserved point and a point with a figure.
  file(5, 5, 20, "     7#N");
  int32_t rsv = file(0, 1, 0, "     7#N");
  file(1, 1, 21, "     7#N", 3);
  Name n("     7#N");
  int32_t fip = 0, oprc = 0, jk = 0, rc = 0;
  // Starts a scan over records with this name and figure kind. The line filed first has the same
  // name but kind 5, so it is passed over.
  GET_INF_NMFK(edb, n.p(), 1, &fip, &oprc, &jk, &rc);
  EXPECT_EQ(rc, 255);  // the reserved one comes first
  // Takes neither name nor kind: it goes on with the scan that GET_INF_NMFK left in the block, so
  // no other search may come between the two.
  NXT_INF_NMFK(edb, &fip, &oprc, &jk, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(fip, 21);
  EXPECT_EQ(oprc, 3);
  NXT_INF_NMFK(edb, &fip, &oprc, &jk, &rc);
  EXPECT_NE(rc, 0);
  GET_INF_NMFK(edb, n.p(), 5, &fip, &oprc, &jk, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(fip, 20);

  struct Case { int32_t fk; const char* name; int32_t rc; bool reserved; int32_t eid; } cases[] = {
      {1, "     8#N", 1, false, -5},   // free: the id is left alone
      {10, "     7#N", 1, false, -5},
      {5, "     7#N", 0, false, 1},
      {1, "     7#N", 0, true, rsv}};
  for (auto c : cases) {
    int32_t eid = -5, r = -1;
    // Starts as the opposite of the expected answer, so the call has to write the flag in each
    // case, also when nothing is found.
    bool res = !c.reserved;
    SEK_RSV_FM_NMFK(edb, c.fk, Name(c.name).p(), &eid, &res, &r);
    // Only zero or not zero is compared; the exact code of a miss is not part of the rule.
    EXPECT_EQ(r != 0, c.rc != 0) << c.fk << c.name;
    EXPECT_EQ(res, c.reserved) << c.fk << c.name;
    EXPECT_EQ(eid, c.eid) << c.fk << c.name;
  }
}

TEST_F(Reading, FaceWordAndFaceFlags) {
  int32_t eid = file(4, 37, 9, "     9#F");
  int32_t face = 0, rc = 0;
  // The negative value checks that the two-byte face word is widened with its sign: read as
  // unsigned it would come back as 65534.
  PUT_FACE_INF(edb, eid, -2);
  GET_FACE_INF(edb, eid, &face, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(face, -2);
  GET_FACE_INF(edb, 555, &face, &rc);
  EXPECT_EQ(rc, 1);

  // No kind-204 child yet: nothing to read, nothing written.
  int32_t f1 = 9, f2 = 9;
  // With no child to hold the flags the put does nothing; it must not create one. The read then
  // clears both flags and answers 1.
  PUT_MEN_INF(edb, 9, 1, 1);
  GET_MEN_INF(edb, 9, &f1, &f2, &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(f1, 0);
  EXPECT_EQ(f2, 0);

  int32_t cid = 0;
  WT_INF_JDB2(edb, 204, eid, &cid, 1);
  // The pairs run in this order so that flags are both set and cleared, ending with clearing two
  // at once. The put uses figure -9 and the read 9: the sign is dropped.
  for (auto [a, b] : {std::pair{1, 0}, {0, 1}, {1, 1}, {0, 0}}) {
    PUT_MEN_INF(edb, -9, a, b);
    GET_MEN_INF(edb, 9, &f1, &f2, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(f1, a);
    EXPECT_EQ(f2, b);
  }
  // The second flag also reads from bit 3; writing it clear clears both.
  GREC g{};
  uint8_t flag = 0;
  EDB_GREP(edb, cid, &g, &flag);
  // 0x8 is bit 3, the other place of the second flag; 0x100 lies outside both flags and has to
  // survive.
  g.MEN_INF = 0x8 | 0x100;
  uint8_t r = 0;
  // Written straight through the record call, since PUT_MEN_INF alone could not bring about this
  // state.
  appkit::E_GCHG(edb, cid, reinterpret_cast<const uint8_t*>(&g), &r);
  GET_MEN_INF(edb, 9, &f1, &f2, &rc);
  EXPECT_EQ(f2, 1);
  PUT_MEN_INF(edb, 9, 0, 0);
  EDB_GREP(edb, cid, &g, &flag);
  // Clearing the flags took bit 3 away but left 0x100, so the put changes its own bits and not the
  // whole word.
  EXPECT_EQ(g.MEN_INF, 0x100);
}

// ------------------------------------------------------------- writing

class Writing : public enttest::EntityStoreTest {
 protected:
  int32_t point(double x, double y) {
    // The figure calls get the block from byte 512 on, while entity calls get its start. Mixing
    // the two up would make a call work on the wrong part.
    double cod[4] = {x, y, 0, 0};
    int32_t n = 0;
    FDB_CODADD(edb + 512, &n, reinterpret_cast<const COD_REC*>(cod));
    return n;
  }
  int32_t line(uint8_t kind, int32_t p1, int32_t p2) {
    // A 25-byte record with the kind in byte 0 and the end points' numbers from bytes 1 and 5.
    // Those are not aligned, hence st_i32 and not a plain store.
    uint8_t rec[25] = {};
    rec[0] = kind;
    qor::st_i32(rec + 1, p1);
    qor::st_i32(rec + 5, p2);
    int32_t n = 0;
    FDB_SLNADD(edb + 512, &n, reinterpret_cast<const SLN_REC*>(rec));
    return n;
  }
  // Reads the line back from the database, so the test sees what was stored and not what was
  // passed in.
  std::pair<int32_t, int32_t> ends(int32_t n) {
    uint8_t rec[25] = {};
    FDB_SLNREP(edb + 512, n, reinterpret_cast<SLN_REC*>(rec));
    return {qor::ld_i32(rec + 1), qor::ld_i32(rec + 5)};
  }
};

TEST_F(Writing, NewEntityAndItsChildCreatedOnce) {
  int32_t jid = 0;
  // An id of 0 asks for a new entity; the id of the record filed comes back in the same variable.
  WT_INF_EDB2(edb, &jid, 1, Name("     1#A").p(), 1, 3, 12);
  ASSERT_GT(jid, 0);
  EXPECT_EQ(record(jid).OPRC_ID, 12);
  int32_t eid = jid;

  // Kind 201: the child is made on the first call and found on the next.
  int32_t child = eid;
  // The variable goes in with the entity's id and comes out with the child's. A caller that still
  // needs the entity has to keep a copy, as eid does here.
  WT_INF_EDB2(edb, &child, 201, Name("     1#A").p(), 1, 3, 12);
  ASSERT_GT(child, 0);
  EXPECT_NE(child, eid);
  int32_t again = eid;
  WT_INF_EDB2(edb, &again, 201, Name("     1#A").p(), 1, 3, 12);
  EXPECT_EQ(again, child);
  // Children are not counted here: two calls for kind 201 leave one entity record.
  EXPECT_EQ(records(), 1);
  int32_t lvl0 = 0;
  // Goes from the child back to the entity that owns it, which proves the link as well as the id.
  EDB_CHK_LVL0(edb, child, &lvl0);
  EXPECT_EQ(lvl0, eid);
}

TEST_F(Writing, MovedPointTakesItsStraightLinesAlong) {
  int32_t p_old = point(0, 0), p_new = point(5, 5), a = point(1, 0), b = point(0, 1);
  // Three lines meet the old point: kind 0 at its start, kind 3 at its end, kind 1 at its start.
  // The first two show that either end is followed.
  int32_t l0 = line(0, p_old, a), l3 = line(3, b, p_old), l1 = line(1, p_old, b);
  int32_t eid = 0;
  WT_INF_EDB2(edb, &eid, 7, Name("     2#P").p(), 1, p_old, 30);
  PUT_FACE_INF(edb, eid, 5);

  int32_t jid = eid;
  // The same entity is written with another point. Lines of kinds 0 and 3 that ended at p_old now
  // end at p_new. Without that step they would stay tied to a point the entity has left.
  WT_INF_EDB2(edb, &jid, 2, Name("     2#Q").p(), 1, p_new, 99);
  EXPECT_EQ(jid, eid);
  EXPECT_EQ(ends(l0), std::pair(p_new, a));
  EXPECT_EQ(ends(l3), std::pair(b, p_new));
  EXPECT_EQ(ends(l1), std::pair(p_old, b));  // an arc stays
  EREC r = record(eid);
  EXPECT_EQ(r.FIP, p_new);
  // The write asked for operation id 99 and kind 2, but the stored 30 and 7 win. Only the figure
  // and the name are taken over, and the face word stays as well.
  EXPECT_EQ(r.OPRC_ID, 30);  // kept: above 0
  EXPECT_EQ(r.FACE_INF, 5);
  EXPECT_EQ(r.JK, 7);  // kept: from 1 to 99
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r.ENM + 1), r.ENM[0]), "     2#Q");
}

TEST_F(Writing, ChildKeepsAnOperationIdOnceItHasOne) {
  int32_t eid = file(1, 1, 1, "     3#P");
  // The child is added directly with operation id -1, a state that WT_INF_JDB2 then finds and does
  // not file a second time.
  GREC g{201, 0, eid, -1};
  int32_t cid = 0;
  uint8_t r = 0;
  appkit::E_GADD(edb, &cid, reinterpret_cast<const uint8_t*>(&g), &r);
  int32_t jid = 0;
  // The child has no operation id yet, so 40 is filled in. The next call brings 41 and finds 40
  // there, which stays: the first id wins.
  WT_INF_JDB2(edb, 201, eid, &jid, 40);
  EXPECT_EQ(jid, cid);
  uint8_t flag = 0;
  EDB_GREP(edb, cid, &g, &flag);
  EXPECT_EQ(g.OPRC_ID, 40);
  WT_INF_JDB2(edb, 201, eid, &jid, 41);
  EDB_GREP(edb, cid, &g, &flag);
  EXPECT_EQ(g.OPRC_ID, 40);
  // Kinds below 100 answer with the entity and write nothing.
  WT_INF_JDB2(edb, 99, eid, &jid, 41);
  EXPECT_EQ(jid, eid);
}

TEST_F(Writing, FilingByFigureOrNameKeepsAnExistingEntity) {
  int32_t eid = file(1, 1, 8, "     4#OLD");
  int32_t jid = 0;
  // Figure 8 has an entity, found in spite of the minus sign, so its id is returned and no second
  // record is filed.
  WT_INF_EDB_IP(edb, 1, -8, 1, Name("     4#NEW").p(), &jid);
  EXPECT_EQ(jid, eid);
  WT_INF_EDB_NM(edb, 201, Name("     4#OLD").p(), 1, 8, &jid);
  EXPECT_GT(jid, eid);  // the child of the same entity
  EXPECT_EQ(record(eid).ENM[0], 10);  // "     4#OLD" kept
  EXPECT_EQ(records(), 1);
  // No entity has figure 9, so this time one is filed and the count goes to 2.
  WT_INF_EDB_IP(edb, 1, 9, 1, Name("     5#N").p(), &jid);
  EXPECT_EQ(records(), 2);
  EXPECT_EQ(record(jid).FIP, 9);
}

TEST_F(Writing, ReservedNameFiledAndRenamed) {
  Name n("    15#K");
  int32_t first = 0, second = 0;
  RSV_EID_FM_ENAME(edb, 1, n.p(), &first);
  // Reserving the same name again returns the id already given and files nothing, so a caller may
  // repeat a reservation.
  RSV_EID_FM_ENAME(edb, 1, n.p(), &second);
  EXPECT_GT(first, 0);
  EXPECT_EQ(second, first);
  EXPECT_EQ(records(), 1);
  EREC r = record(first);
  // Kind 0, figure 0 and operation id -1 are what a reservation looks like in the store. The
  // searches turn it into the result 255.
  EXPECT_EQ(r.JK, 0);
  EXPECT_EQ(r.FIP, 0);
  EXPECT_EQ(r.OPRC_ID, -1);
  int32_t fip = 0, oprc = 0, jk = 0, rc = 0;
  GET_INF_NMFK(edb, n.p(), 1, &fip, &oprc, &jk, &rc);
  EXPECT_EQ(rc, 255);

  // Gives the reserved record a kind and figure 30 under the same id. From then on the search for
  // the name answers 0 and not 255.
  CHG_EDB_INFORMATION(edb, first, 1, 1, 30, 4, 0, n.p());
  GET_INF_NMFK(edb, n.p(), 1, &fip, &oprc, &jk, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(fip, 30);

  // The number stays; the name part is cut to the 16 characters it keeps.
  Name old_part("K"), new_part("ABCDEFGHIJKLMNOPQRSTU");
  // The entity is found by figure kind, number and old name part together. Only the name is
  // replaced: figure 30 and operation id 4 are still there afterwards.
  RENAME_EDB(edb, 0, 1, 15, old_part.p(), new_part.p());
  r = record(first);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r.ENM + 1), r.ENM[0]), "    15#ABCDEFGHIJKLMNOP");
  EXPECT_EQ(r.FIP, 30);
  EXPECT_EQ(r.OPRC_ID, 4);
  // A rename of a name that is not there changes nothing.
  RENAME_EDB(edb, 0, 1, 16, old_part.p(), new_part.p());
  EXPECT_EQ(records(), 1);
}

TEST_F(Writing, ChangesKeepTheFigure) {
  int32_t eid = file(1, 1, 50, "    20#A", 1);
  // The change takes no figure number, so figure 50 has to be carried over from the stored record.
  // The two changes further down reach the same entity by name and by figure.
  CHG_INF_EID(edb, eid, Name("    20#B").p(), 2, 1, 6);
  EREC r = record(eid);
  EXPECT_EQ(r.FIP, 50);
  EXPECT_EQ(r.JK, 2);
  EXPECT_EQ(r.OPRC_ID, 6);
  // Finds the entity by the name it got one step earlier, so the order of these changes matters.
  CHG_INF_ENM(edb, Name("    20#B").p(), 3, 1, 7);
  EXPECT_EQ(record(eid).JK, 3);
  CHG_INF_EID2(edb, 1, -50, Name("    20#C").p(), 4, 8);
  r = record(eid);
  EXPECT_EQ(r.JK, 4);
  EXPECT_EQ(r.FIP, 50);
  EXPECT_EQ(r.OPRC_ID, 8);
  EXPECT_EQ(records(), 1);

  int32_t cid = 0;
  WT_INF_JDB2(edb, 201, eid, &cid, 1);
  // Changes the child's kind in place: the same id then reads as 202.
  CG_INF_JKD(edb, &cid, 202);
  GREC g{};
  uint8_t flag = 0;
  EDB_GREP(edb, cid, &g, &flag);
  EXPECT_EQ(g.JK, 202);
}

// ------------------------------------------------------------- a refused put

namespace {

// The entity-database server, except that it refuses information-record
// puts: the block comes back as it was sent. It counts the child adds.
class RefusingSession : public nubex::RequestSession {
 public:
  RefusingSession(std::shared_ptr<elmsrv::Handler> h, std::shared_ptr<int> adds)
      : h_(std::move(h)), adds_(std::move(adds)) {}
  // Each request passes through here. A refused put is answered with the request itself, so the
  // caller gets a well-formed reply with nothing filled in; the real handler sees all the others.
  void handle(std::vector<nubex::Bytes>& req, nubex::Reply& reply) override {
    std::vector<uint8_t> out;
    // The request code is a 16-bit number right behind the 1536-byte block, so at least 1538 bytes
    // are needed to read it. A shorter request counts as code 0 and goes on to the handler.
    int16_t code = req[0].size() >= 1538 ? qor::ld_i16(req[0].data() + 1536) : 0;
    // Child adds are counted and still carried out, so a wrongly sent one would show in the
    // counter and in the store.
    if (code == 42) ++*adds_;
    if (code == 32) out = req[0];
    else h_->handle(req[0].data(), req[0].size(), out);
    reply.send(out);
  }

 private:
  std::shared_ptr<elmsrv::Handler> h_;
  std::shared_ptr<int> adds_;
};

}  // namespace

class RefusedPut : public enttest::EntityStoreTest {
 protected:
  // Puts the refusing server in place of the usual one under the same name. All sessions share one
  // handler and one counter, and the captured shared pointers keep both alive for as long as a
  // session needs them.
  void register_server() override {
    auto h = std::make_shared<elmsrv::Handler>(store_dir());
    nubex::register_server("ELMSRV", nubex::make_server([h, a = adds](const nubex::ClientInfo&) {
                             return std::make_unique<RefusingSession>(h, a);
                           }));
  }
  // Set by the member's initializer, so the counter exists before register_server captures it.
  std::shared_ptr<int> adds = std::make_shared<int>(0);
};

TEST_F(RefusedPut, FilesNoChildForAStaleId) {
  int32_t jid = 0;
  // Kind 201 needs an entity first and a child second. The entity put is refused, so the work has
  // to stop there with id 0.
  WT_INF_EDB2(edb, &jid, 201, Name("     1#A").p(), 1, 3, 5);
  EXPECT_EQ(jid, 0);
  EXPECT_EQ(*adds, 0);  // no child asked for an entity that was not filed
  // Opens the store itself and not through the server: a highest id of 0 shows that nothing was
  // written.
  EXPECT_EQ(qor::edb::EntityStore::open(store_dir())->max_id(), 0);
  // Starts at 7, so the 0 expected below has to come from the call. A stale id left here would
  // look like success.
  int32_t eid = 7;
  PUT_EDB_INFORMATION(edb, 1, 1, 1, 1, 0, Name("     1#A").p(), &eid);
  EXPECT_EQ(eid, 0);
}

// ------------------------------------------------------------- damaged input

TEST_F(Reading, DamagedBlockAndOverlongNamesFindNothing) {
  file(1, 1, 3, "    30#A");
  // A block never linked, full of rubbish; names whose length byte claims
  // more than their 41 bytes.
  alignas(8) uint8_t bad[1536];
  std::memset(bad, 0xA5, sizeof bad);
  uint8_t name[41];
  // The '9' characters leave no '#' in seventh place, so this is not of the entity-name form
  // either.
  std::memset(name, '9', sizeof name);
  name[0] = 255;
  uint8_t out[41];
  // The outputs start at 5 and the results at 0, so both "nothing found" and "failed" must be
  // written by the calls and can't be left over.
  int32_t jid = 5, fip = 5, oprc = 5, jk = 5, fk = 5, rc = 0, eid = 5;
  bool reserved = true;

  EXPECT_EQ(AKD_FA(bad, 1, 3), 0);
  EXPECT_EQ(GET_EID_FM_FIP(bad, 1, 3), 0);
  EXPECT_EQ(GET_JID_FM_EID(bad, 201, 1), 0);
  GET_FIP_FM_EID(bad, 1, &fk, &fip);
  EXPECT_EQ(fip, 0);
  RDA_INF_FM_FIP(bad, 1, 3, 201, &jid, out, &oprc);
  EXPECT_EQ(jid, 0);
  REP_INF_FM_ENM(bad, 1, 1, name, &jid, &fip, &oprc);
  EXPECT_EQ(jid, 0);
  eid = 1;
  RDA_INF_FM_EID(bad, &eid, &jk, out, &fk, &fip, &oprc);
  EXPECT_EQ(eid, 0);
  GET_INF_EID(bad, 1, &jk, &fk, out, &oprc, &rc);
  EXPECT_NE(rc, 0);
  GET_INF_EID2(bad, 1, 3, &jk, out, &oprc, &rc);
  EXPECT_NE(rc, 0);
  GET_INF_NMFK(bad, name, 1, &fip, &oprc, &jk, &rc);
  EXPECT_NE(rc, 0);
  NXT_INF_NMFK(bad, &fip, &oprc, &jk, &rc);
  EXPECT_NE(rc, 0);
  SEK_RSV_FM_NMFK(bad, 1, name, &eid, &reserved, &rc);
  EXPECT_NE(rc, 0);
  // The flag went in as true: also on failure it has to be set to false, or a caller would take
  // the name for a reserved one.
  EXPECT_FALSE(reserved);
  GET_FACE_INF(bad, 1, &fk, &rc);
  EXPECT_EQ(rc, 1);
  GET_MEN_INF(bad, 3, &fk, &fip, &rc);
  EXPECT_EQ(rc, 1);
  // A put over a link that is no link takes nothing and files no child.
  jid = 0;
  WT_INF_EDB2(bad, &jid, 201, name, 1, 3, 1);
  EXPECT_EQ(jid, 0);

  // The linked block with the overlong names: no match, and the stored
  // name stays within its field.
  SEK_RSV_FM_NMFK(edb, 1, name, &eid, &reserved, &rc);
  EXPECT_NE(rc, 0);
  // Reserving files the name although its form is wrong, because the form is not tested here; the
  // length is cut from 255 to the 40 characters of the field.
  RSV_EID_FM_ENAME(edb, 1, name, &eid);
  ASSERT_GT(eid, 0);
  EXPECT_EQ(record(eid).ENM[0], 40);
  Name part;
  // The two halves of a name that breaks the form are an empty part and number 0, the answers
  // expected for "    7 #A" and "   1 2#" too.
  GET_NM_FM_ENAME(name, part.p());
  EXPECT_EQ(part.b[0], 0);
  int32_t number = 7;
  GET_NO_FM_ENAME(name, &number);
  EXPECT_EQ(number, 0);
}

// ------------------------------------------------------------- operation records

class OperationRecords : public enttest::EntityStoreTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since it prepares the workspace and the entity block that
    // SET_EDB hands over. The log server is registered before SET_OCB passes on its block.
    EntityStoreTest::SetUp();
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    SET_OCB(ocb);
    SET_EDB(edb);
  }
  void TearDown() override {
    // Undone in reverse order: the operation block is given up while its server is still
    // registered, and the workspace goes last.
    DEL_OCB(ocb);
    nubex::unregister_server("OPLOGSRV");
    EntityStoreTest::TearDown();
  }
  // An operation record of element kind `kind` for entity `eid`.
  static std::vector<uint8_t> operec(uint8_t kind, int32_t eid, int32_t value) {
    // 42 bytes with the kind in byte 0, the entity id from byte 3 and the value from byte 7. The
    // rest stays zero.
    std::vector<uint8_t> r(42, 0);
    r[0] = kind;
    qor::st_i32(r.data() + 3, eid);
    qor::st_i32(r.data() + 7, value);
    return r;
  }
  // The first call starts the walk and each further one gives the next id. Four steps are taken
  // for the three records written, so a surplus entry would show; ids of 0 are left out.
  std::vector<int32_t> undo_list() {
    std::vector<int32_t> ids;
    appkit::REPS_UNDO_OPRC();
    for (int i = 0; i < 4; ++i) {
      int32_t id = 0;
      appkit::REPM_UNDO_OPRC(&id);
      if (id > 0) ids.push_back(id);
    }
    return ids;
  }
  uint8_t ocb[64] = {};
};

TEST_F(OperationRecords, NewRecordGoesOnTheUndoListUnderItsServerId) {
  // The three entities differ in operation id and, below, in the kind of their record: -1 with
  // kind 1, 0 with kind 0, and -1 with kind 2.
  int32_t without = file(1, 1, 1, "     1#A", -1);
  int32_t with0 = file(1, 1, 2, "     2#B", 0);
  int32_t other = file(1, 1, 3, "     3#C", -1);
  // Empties the undo list, so the three ids counted later can only come from this test.
  appkit::CLR_UNDO_OPRC();
  int32_t rc = 9;
  appkit::WRITE_OPEREC(-1, operec(1, without, 11).data(), &rc);
  EXPECT_EQ(rc, 0);
  appkit::WRITE_OPEREC(-1, operec(0, with0, 12).data(), &rc);
  appkit::WRITE_OPEREC(-1, operec(2, other, 13).data(), &rc);
  std::vector<int32_t> ids = undo_list();
  ASSERT_EQ(ids.size(), 3u);
  uint8_t back[42] = {};
  // The third id in the list leads to the record written last, value 13, so the list runs from
  // oldest to newest and its ids are those the server knows.
  appkit::GET_OPRC_ID(appkit::kept_ocb(), ids[2], back);
  EXPECT_EQ(qor::ld_i32(back + 7), 13);
  // Only the element without an operation id was given one.
  EXPECT_GT(record(without).OPRC_ID, 0);
  EXPECT_EQ(record(with0).OPRC_ID, 0);
  EXPECT_EQ(record(other).OPRC_ID, -1);
}

TEST_F(OperationRecords, ChildsRecordWrittenAndReadByName) {
  int32_t eid = file(1, 1, 4, "     4#D", -1);
  int32_t first = 0;
  // The record must exist before the child is filed, because the child stores its id.
  appkit::ADD_OPRC_ID(appkit::kept_ocb(), operec(2, 0, 1).data(), &first);
  int32_t cid = 0;
  WT_INF_JDB2(edb, 201, eid, &cid, first);
  Name n("     4#D");
  // Goes from the name to the child, from there to its operation id, and overwrites that record:
  // value 1 becomes 77 and the child itself stays as it is.
  WT_EDB_OPRC(edb, 201, 1, n.p(), operec(2, 0, 77).data());
  int32_t value = 0;
  RD_EDB_OPRC(edb, 201, 1, n.p(), &value);
  EXPECT_EQ(value, 77);
  // A child without an operation record leaves the value as it was.
  WT_INF_JDB2(edb, 202, eid, &cid, -1);
  value = 5;
  RD_EDB_OPRC(edb, 202, 1, n.p(), &value);
  EXPECT_EQ(value, 5);
}

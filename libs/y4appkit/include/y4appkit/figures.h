// Figures of the survey entities: the records of the figure database and
// the exports that write, read, delete and search them (on the figure-
// database block at offset 512 of the caller's 1536-byte EDB), the figure
// families filed through the entity database, and the entity deletes, line
// edits and figure searches.
//
// Conventions of these exports:
//   - The EDB block comes first, by address; record arguments "by value" are
//     copied on entry, so the caller's record is never written.
//   - Readers of the figure database report failure only by setting the
//     record number to 0 (RD_FDB_PNT: negated for a reserved point without
//     coordinates); a number of 0 reads nothing.
//   - Piece-wise writers and readers keep one open record per family and
//     process (start, middle calls, end); a new start replaces the old state.
//   - The entity-database families answer 0 done, 3 wrong kind or no more
//     members, 6 empty set or curve, 7 end of a set or curve, 255 figure
//     number 0, else the figure database's result.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qcore/record.h"
#include "y4appkit/records.h"  // COD_REC

extern "C" {

// Line record (25 bytes), the same in the figure database and at the
// interface. Kinds: 0 straight line between two points, 1 arc (p3: signed
// centre point), 2 circle (p1: centre point; the radius is an 8-byte real
// at offset 5, over p2 and p3), 3 a further two-point kind, 4 reference to a
// D-line (p1).
struct QOR_PACKED SLN_REC {
  uint8_t kind;
  int32_t p1;
  int32_t p2;
  int32_t p3;
  uint8_t rest[12];  // further data of the line, passed through
};
QOR_RECORD(SLN_REC, 25);
QOR_OFFSET(SLN_REC, p1, 1);
QOR_OFFSET(SLN_REC, p2, 5);
QOR_OFFSET(SLN_REC, p3, 9);
QOR_OFFSET(SLN_REC, rest, 13);

// Clothoid line (Q-line) record of the library, 66 bytes; the figure
// database stores and returns its first 50 bytes.
struct QOR_PACKED QLN_REC {
  int16_t kind;  // written as 1
  double A;      // clothoid parameter
  int32_t p1;    // start point
  double r1;     // radius at the start
  double w1;     // width at the start
  int32_t p2;    // end point
  double r2;     // radius at the end
  double w2;     // width at the end
  uint8_t rest[16];
};
QOR_RECORD(QLN_REC, 66);
QOR_OFFSET(QLN_REC, A, 2);
QOR_OFFSET(QLN_REC, p1, 10);
QOR_OFFSET(QLN_REC, r1, 14);
QOR_OFFSET(QLN_REC, w1, 22);
QOR_OFFSET(QLN_REC, p2, 30);
QOR_OFFSET(QLN_REC, r2, 34);
QOR_OFFSET(QLN_REC, w2, 42);
QOR_OFFSET(QLN_REC, rest, 50);  // the figure database's part ends here

// The Q-line record of the entity-database family (GET_/CHG_/PUT_EDB_QLN),
// 80 bytes: the fields of QLN_REC without its kind word; bytes 48 to 79 are
// not used.
struct QOR_PACKED QLN_APLREC {
  double A;
  int32_t p1;
  double r1;
  double w1;
  int32_t p2;
  double r2;
  double w2;
  uint8_t rest[32];
};
QOR_RECORD(QLN_APLREC, 80);
QOR_OFFSET(QLN_APLREC, p1, 8);
QOR_OFFSET(QLN_APLREC, r1, 12);
QOR_OFFSET(QLN_APLREC, w1, 20);
QOR_OFFSET(QLN_APLREC, p2, 28);
QOR_OFFSET(QLN_APLREC, r2, 32);
QOR_OFFSET(QLN_APLREC, w2, 40);
QOR_OFFSET(QLN_APLREC, rest, 48);

// Arrow record, carried whole.
struct QOR_PACKED ARW_REC {
  uint8_t bytes[16];
};
QOR_RECORD(ARW_REC, 16);

// ------------------------------------------------------------ figure database
// Writers: a number of 0 adds a record and returns its number; another
// number changes that record (WT_FDB_PNT adds for 0 or below).

void WT_FDB_PNT(void* edb, int32_t* number, const COD_REC* rec);
// A kind-0 line between two points already joined by one is not stored
// twice; changing a line to what it already is writes nothing, and a stored
// kind-0 line is never turned into kind 3.
void WT_FDB_SLN(void* edb, int32_t* number, const SLN_REC* rec);
void WTS_FDB_RLNL(void* edb, int32_t* number);
void WTM_FDB_RLNL(void* edb, int32_t line);
void WTE_FDB_RLNL(void* edb);
// A D-line from its points: each point after the first adds the kind-0 line
// from the point before (an existing one is reused).
void WTS_FDB_RLNP(void* edb, int32_t* number);
void WTM_FDB_RLNP(void* edb, int32_t point);
void WTE_FDB_RLNP(void* edb);
void WTS_FDB_MENL(void* edb, int32_t* number);
void WTM_FDB_MENL(void* edb, int32_t line);
void WTE_FDB_MENL(void* edb);
// A face from its points; the end call closes the ring back to the first
// point when more than two points were given.
void WTS_FDB_MENP(void* edb, int32_t* number);
void WTM_FDB_MENP(void* edb, int32_t point);
void WTE_FDB_MENP(void* edb);
void WTS_FDB_SMN(void* edb, int32_t* number);
void WTM_FDB_SMN(void* edb, int32_t triangle);
void WTE_FDB_SMN(void* edb);
void WTS_FDB_CNT(void* edb, int32_t* number);
void WTM_FDB_CNT(void* edb, int32_t member);
void WTE_FDB_CNT(void* edb);
void WTS_FDB_GRP(void* edb, int32_t* number);
void WTM_FDB_GRP(void* edb, int32_t member_kind, int32_t member);
void WTE_FDB_GRP(void* edb);
void WTS_FDB_CRV(void* edb, int32_t* number);
void WTM_FDB_CRV(void* edb, int32_t line_kind, int32_t line);
void WTE_FDB_CRV(void* edb);
// A triangle from its points: lines P2-P3, P3-P1, P1-P2 (existing ones
// reused) become its lines 1, 2 and 3.
void WT_FDB_TRGP(void* edb, int32_t* number, int32_t p1, int32_t p2, int32_t p3);
void WT_FDB_TRGL(void* edb, int32_t* number, int32_t l1, int32_t l2, int32_t l3);
void WT_FDB_CLN(void* edb, int32_t* number, double a, int32_t p1, double r1, double w1,
                int32_t p2, double r2, double w2);
void WT_FDB_ARW(void* edb, int32_t* number, const ARW_REC* rec);

// Readers. A negative line number reads the line from its end to its start.
void RD_FDB_PNT(void* edb, int32_t* number, COD_REC* rec);
void RD_FDB_SLN(void* edb, int32_t* number, SLN_REC* rec);
void RDS_FDB_RLNL(void* edb, int32_t* number);
void RDE_FDB_RLNL(void* edb, int32_t* line);
void RDS_FDB_RLNP(void* edb, int32_t* number);
void RDE_FDB_RLNP(void* edb, int32_t* point);
void RDS_FDB_MENL(void* edb, int32_t* number);  // faces (37) of at least 3 lines
void RDE_FDB_MENL(void* edb, int32_t* line);
void RDS_FDB_MENP(void* edb, int32_t* number);
void RDE_FDB_MENP(void* edb, int32_t* point);
void RDS_FDB_SMN(void* edb, int32_t* number);  // triangle surfaces (38)
void RDE_FDB_SMN(void* edb, int32_t* triangle);
void RDS_FDB_CNT(void* edb, int32_t* number);  // contour surfaces (31)
void RDE_FDB_CNT(void* edb, int32_t* member);
void RDS_FDB_GRP(void* edb, int32_t* number);
void RDE_FDB_GRP(void* edb, int32_t* member_kind, int32_t* member);
void RDS_FDB_CRV(void* edb, int32_t* number);
void RDE_FDB_CRV(void* edb, int32_t* line_kind, int32_t* line);
void RD_FDB_TRGL(void* edb, int32_t* number, int32_t* l1, int32_t* l2, int32_t* l3);
void RD_FDB_TRGP(void* edb, int32_t* number, int32_t* p1, int32_t* p2, int32_t* p3);
void RD_FDB_CLN(void* edb, int32_t* number, double* a, int32_t* p1, double* r1, double* w1,
                int32_t* p2, double* r2, double* w2);
void RD_FDB_ARW(void* edb, int32_t* number, ARW_REC* rec);

// A point number without coordinates yet.
void DM_FDB_PNT(void* edb, int32_t* number);
// Deletes one record by figure kind (a set, 41, and kinds without a record
// of their own delete nothing).
void ERASE_FDB(void* edb, int32_t figure_kind, int32_t number);

// Searches: a start call, then next calls until one answers 0.
int32_t SRC_SAME_SLN(void* edb, const SLN_REC* rec);
void SRC_LIP_FM_2P(void* edb, int32_t p1, int32_t p2, int32_t* line);
void SRCS_LIP_FM_1P(void* edb, int32_t point, int32_t excluded1, int32_t excluded2);
void SRCE_LIP_FM_1P(void* edb, int32_t* line);
void SRCS_FIP_FM_1L(void* edb, int32_t surface_kind, int32_t line, int32_t excluded);
void SRCE_FIP_FM_1L(void* edb, int32_t* surface);
void SRCS_DIP_FM_1L(void* edb, int32_t line);
void SRCE_DIP_FM_1L(void* edb, int32_t* dline);
void SRCS_CIP_FM_1L(void* edb, int32_t line_kind, int32_t line);  // kinds 5 and 26
void SRCE_CIP_FM_1L(void* edb, int32_t* curve);

// ------------------------------------------- figures through the entity database
// Piece families: GETS/GETE read, CHGS/CHGM/CHGE change, PUTS/PUTM/PUTE
// create a figure and file its entity under a name that is free or only
// reserved (a reserved record becomes the figure's entity and keeps its
// id). A create for a taken name adds and files nothing and answers number
// 0. Names are length-prefixed texts of up to 40 characters.
// Sets (GRP) and curves (CRV) have members of two values, the others one.

void GETS_EDB_GRP(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_GRP(void* edb, int32_t* value1, int32_t* value2, int32_t* rc);
void CHGS_EDB_GRP(void* edb, int32_t number);
void CHGM_EDB_GRP(void* edb, int32_t value1, int32_t value2);
void CHGE_EDB_GRP(void* edb);
void PUTS_EDB_GRP(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_GRP(void* edb, int32_t value1, int32_t value2);
void PUTE_EDB_GRP(void* edb, int32_t* number);

void GETS_EDB_CRV(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_CRV(void* edb, int32_t* value1, int32_t* value2, int32_t* rc);
void CHGS_EDB_CRV(void* edb, int32_t number);
void CHGM_EDB_CRV(void* edb, int32_t value1, int32_t value2);
void CHGE_EDB_CRV(void* edb);
void PUTS_EDB_CRV(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_CRV(void* edb, int32_t value1, int32_t value2);
void PUTE_EDB_CRV(void* edb, int32_t* number);

void GETS_EDB_CONTA(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_CONTA(void* edb, int32_t* member, int32_t* rc);
void CHGS_EDB_CONTA(void* edb, int32_t number);
void CHGM_EDB_CONTA(void* edb, int32_t member);
void CHGE_EDB_CONTA(void* edb);
void PUTS_EDB_CONTA(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_CONTA(void* edb, int32_t member);
void PUTE_EDB_CONTA(void* edb, int32_t* number);

void GETS_EDB_LMEN(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_LMEN(void* edb, int32_t* member, int32_t* rc);
void CHGS_EDB_LMEN(void* edb, int32_t number);
void CHGM_EDB_LMEN(void* edb, int32_t member);
void CHGE_EDB_LMEN(void* edb);
void PUTS_EDB_LMEN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_LMEN(void* edb, int32_t member);
void PUTE_EDB_LMEN(void* edb, int32_t* number);

void GETS_EDB_SMEN(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_SMEN(void* edb, int32_t* member, int32_t* rc);
void CHGS_EDB_SMEN(void* edb, int32_t number);
void CHGM_EDB_SMEN(void* edb, int32_t member);
void CHGE_EDB_SMEN(void* edb);
void PUTS_EDB_SMEN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_SMEN(void* edb, int32_t member);
void PUTE_EDB_SMEN(void* edb, int32_t* number);

void GETS_EDB_RLN(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_RLN(void* edb, int32_t* member, int32_t* rc);
void CHGS_EDB_RLN(void* edb, int32_t number);
void CHGM_EDB_RLN(void* edb, int32_t member);
void CHGE_EDB_RLN(void* edb);
void PUTS_EDB_RLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id);
void PUTM_EDB_RLN(void* edb, int32_t member);
void PUTE_EDB_RLN(void* edb, int32_t* number);
// The D-line read under the straight-line family's name.
void GETS_EDB_SLN(void* edb, int32_t number, int32_t* rc);
void GETE_EDB_SLN(void* edb, int32_t* member, int32_t* rc);

// Single records: triangles, points, lines and Q-lines.
void GET_EDB_SAN(void* edb, int32_t number, int32_t* m1, int32_t* m2, int32_t* m3, int32_t* rc);
void CHG_EDB_SAN(void* edb, int32_t number, int32_t m1, int32_t m2, int32_t m3);
void PUT_EDB_SAN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, int32_t m1,
                 int32_t m2, int32_t m3, int32_t* number);
void GET_EDB_PNT(void* edb, int32_t number, COD_REC* rec, int32_t* rc);
void CHG_EDB_PNT(void* edb, int32_t number, const COD_REC* rec);
void PUT_EDB_PNT(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, const COD_REC* rec,
                 int32_t* number);
// A negative number reads a line of kind 0 or 1 from its end to its start.
void GET_EDB_SLN(void* edb, int32_t number, SLN_REC* rec, int32_t* rc);
void CHG_EDB_SLN(void* edb, int32_t number, const SLN_REC* rec);
// Two points already joined by a kind-0 line give that line; nothing is
// added or filed.
void PUT_EDB_SLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id, const SLN_REC* rec,
                 int32_t* number);
void GET_EDB_QLN(void* edb, int32_t number, QLN_APLREC* rec, int32_t* rc);
void CHG_EDB_QLN(void* edb, int32_t number, const QLN_APLREC* rec);
void PUT_EDB_QLN(void* edb, int32_t jk, const uint8_t* enm, int32_t oprc_id,
                 const QLN_APLREC* rec, int32_t* number);

// Line records between the interface and the figure database: the kind
// byte and the fields of that kind (kinds 0 and 3 two points, 1 two points
// and the centre, 2 the centre and the radius, 4 the D-line); the other
// bytes of the output stay as they were.
void APLLIN_TO_FDBLIN(void* edb, const SLN_REC* rec, SLN_REC* out);
void FDBLIN_TO_APLLIN(void* edb, const SLN_REC* rec, SLN_REC* out);
// The kind-0 line joining the two points of a kind-0 record.
bool GET2LINE_FDB(void* edb, const SLN_REC* rec, int32_t* number);
// Re-mark request for an entity when a drawing is kept and the view frame
// is negative (a change); ZDB_AGGAIN asks for its refresh in the current
// view frame. The DBCB is not used.
void EDB_TO_ZDB(void* edb, const void* dbcb, int32_t view_frame, int32_t eid);
void ZDB_AGGAIN(void* edb, const void* dbcb, int32_t eid);

// ------------------------------------------- entity deletes, line edits, searches

// JK of 100 and above: deletes the entity's child of that kind, and the
// entity too when JID was a child id and no child remains. JK below 100:
// deletes every child and the entity. Figures stay.
void ERASE_EDB(void* edb, int32_t jk, int32_t jid);
// Deletes an entity's figure (a set keeps its record) and the entity; the
// figure number takes the sign of JID. Nothing for an id that reaches no
// entity (0 included).
void DEL_EDB(void* edb, int32_t jid);
// Deletes the entity of a figure, if any, then the figure.
void DEL_EDB2(void* edb, int32_t fk, int32_t fip);
// Divides a straight line in the figure database (the values go to the
// figure database unchanged), then deletes the old line with its entity.
void CUT_EDB_SLN(void* edb, int32_t line, int32_t value2, int32_t value3);
// Joins straight lines in the figure database; nothing when the third
// value equals the first or the second in magnitude.
void GRP_EDB_SLN(void* edb, int32_t value1, int32_t value2, int32_t value3);
void SRC_EDB_LTO2P(void* edb, int32_t p1, int32_t p2, int32_t* line);
void SRCS_P_SLN(void* edb, int32_t point, int32_t excluded1, int32_t excluded2);
void SRCE_P_SLN(void* edb, int32_t* line);
void SRCS_EDB_LTOMEN(void* edb, int32_t search_value, int32_t line, int32_t excluded_face);
void SRCE_EDB_LTOMEN(void* edb, int32_t* face);
void SRCS_EDB_LTODLN(void* edb, int32_t line);
void SRCE_EDB_LTODLN(void* edb, int32_t* dline);
void SRCS_EDB_LTOCRV(void* edb, int32_t line_kind, int32_t line);  // kinds 5 and 26
void SRCE_EDB_LTOCRV(void* edb, int32_t* curve);
// The drawing element that shows an entity in a view frame (its figure
// linked, its header's view frame equal), or -1; the entity's figure is
// looked up on the library's kept EDB. The DBCB is the caller's 284-byte
// drawing-database block.
void GET_PFME_OF_VFNO(void* dbcb, int32_t eid, int32_t view_frame, int32_t* element);
void GET_PFME_OF_CVF(void* dbcb, int32_t eid, int32_t* element);

}  // extern "C"

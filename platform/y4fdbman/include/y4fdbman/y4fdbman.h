// Figure-database library: the geometry of the survey entities of a drawing
// (points, lines, clothoids, triangles, arrows, D-lines, surfaces, sets and
// curves). Every call takes the 512-byte figure-database control block, the
// part at offset 512 of the entity-database block. FDB_STT starts it on the
// drawing's store that the entity-database server's start request named in
// the block (or the workspace's default store), FDB_END ends it.
//
// Records are numbered from 1 per record kind; 0 means no record. FDB_RTN
// gives the result of the last call on the block: 0 done, 1 no such record
// (or nothing to do), 7 no more members, 9 a reserved point that has no
// coordinates yet, 255 record number 0. Searches answer 0 at their end.
//
// Every change is committed to the store when its call returns (a list
// record at its end call); a task that dies leaves the last committed state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Records passed through the calls, as byte layouts (the record types are
// the library user's; Y4APPKIT declares them):
//   COD_REC (26 bytes): X, Y, height (8-byte reals), 16-bit flag word.
//   SLN_REC (25 bytes): kind byte (0 straight line, 1 arc, 2 circle, 3 a
//     further two-point kind, 4 reference to a D-line), start point at 1
//     (kind 2: centre; kind 4: D-line), end point at 5 (kind 2: the radius as
//     an 8-byte real at 5), kind 1 signed centre point at 9, 12 further bytes.
//   QLN_REC (50 bytes): 16-bit kind, A, start point (32-bit) at 10, start
//     radius and width, end point (32-bit) at 30, end radius and width.
//   ARW_REC (16 bytes): carried whole.
struct COD_REC;
struct SLN_REC;
struct QLN_REC;
struct ARW_REC;

namespace qor::fdb {
constexpr size_t kCodRecSize = 26, kSlnRecSize = 25, kQlnRecSize = 50, kArwRecSize = 16;
// Numbers of every line record (SLN_REC, any kind) of the block's store,
// ascending; the walk of a figure pick over the lines.
std::vector<int32_t> line_numbers(uint8_t* fdb);
// Numbers of every point record (reserved ones included), ascending.
std::vector<int32_t> point_numbers(uint8_t* fdb);
}

extern "C" {

void FDB_STT(uint8_t* fdb);
void FDB_END(uint8_t* fdb);
int32_t FDB_RTN(uint8_t* fdb);

// Points. CODRSV reserves a number without coordinates (read: result 9);
// CODCHG gives a reserved number its coordinates.
void FDB_CODADD(uint8_t* fdb, int32_t* n, const COD_REC* rec);
void FDB_CODCHG(uint8_t* fdb, int32_t n, const COD_REC* rec);
void FDB_CODREP(uint8_t* fdb, int32_t n, COD_REC* rec);
void FDB_CODDEL(uint8_t* fdb, int32_t n);
void FDB_CODRSV(uint8_t* fdb, int32_t* n);

// Lines, clothoids, triangles (three line numbers) and arrows.
void FDB_SLNADD(uint8_t* fdb, int32_t* n, const SLN_REC* rec);
void FDB_SLNCHG(uint8_t* fdb, int32_t n, const SLN_REC* rec);
void FDB_SLNREP(uint8_t* fdb, int32_t n, SLN_REC* rec);
void FDB_SLNDEL(uint8_t* fdb, int32_t n);
void FDB_ARCRDEF(uint8_t* fdb, int32_t n, double radius);
void FDB_QLNADD(uint8_t* fdb, int32_t* n, const QLN_REC* rec);
void FDB_QLNCHG(uint8_t* fdb, int32_t n, const QLN_REC* rec);
void FDB_QLNREP(uint8_t* fdb, int32_t n, QLN_REC* rec);
void FDB_QLNDEL(uint8_t* fdb, int32_t n);
void FDB_TRGADD(uint8_t* fdb, int32_t* n, int32_t l1, int32_t l2, int32_t l3);
void FDB_TRGCHG(uint8_t* fdb, int32_t n, int32_t l1, int32_t l2, int32_t l3);
void FDB_TRGREP(uint8_t* fdb, int32_t n, int32_t* l1, int32_t* l2, int32_t* l3);
void FDB_TRGDEL(uint8_t* fdb, int32_t n);
void FDB_ARWADD(uint8_t* fdb, int32_t* n, const ARW_REC* rec);
void FDB_ARWCHG(uint8_t* fdb, int32_t n, const ARW_REC* rec);
void FDB_ARWREP(uint8_t* fdb, int32_t n, ARW_REC* rec);
void FDB_ARWDEL(uint8_t* fdb, int32_t n);

// List records, written in pieces: start (a new number for an add), one
// middle call per member, end. Reads: start, then one call per member (0
// and result 7 after the last).
void FDB_DLNADD_S(uint8_t* fdb, int32_t* n);
void FDB_DLNADD_M(uint8_t* fdb, int32_t line);
void FDB_DLNADD_E(uint8_t* fdb);
void FDB_DLNCHG_S(uint8_t* fdb, int32_t n);
void FDB_DLNCHG_M(uint8_t* fdb, int32_t line);
void FDB_DLNCHG_E(uint8_t* fdb);
void FDB_DLNREP_S(uint8_t* fdb, int32_t n);
int32_t FDB_DLNREP_M(uint8_t* fdb);
void FDB_DLNDEL(uint8_t* fdb, int32_t n);

void FDB_SFCADD_S(uint8_t* fdb, int32_t* n, int32_t kind);
void FDB_SFCADD_M(uint8_t* fdb, int32_t member);
void FDB_SFCADD_E(uint8_t* fdb);
void FDB_SFCCHG_S(uint8_t* fdb, int32_t n);
void FDB_SFCCHG_M(uint8_t* fdb, int32_t member);
void FDB_SFCCHG_E(uint8_t* fdb);
void FDB_SFCREP_S(uint8_t* fdb, int32_t n, int32_t* kind, int32_t* count);
int32_t FDB_SFCREP_M(uint8_t* fdb);
void FDB_SFCDEL(uint8_t* fdb, int32_t n);

// Sets and curves hold pairs (figure or line kind, record number).
void FDB_SETADD_S(uint8_t* fdb, int32_t* n);
void FDB_SETADD_M(uint8_t* fdb, int32_t kind, int32_t number);
void FDB_SETADD_E(uint8_t* fdb);
void FDB_SETCHG_S(uint8_t* fdb, int32_t n);
void FDB_SETCHG_M(uint8_t* fdb, int32_t kind, int32_t number);
void FDB_SETCHG_E(uint8_t* fdb);
void FDB_SETREP_S(uint8_t* fdb, int32_t n, int32_t* count);
int32_t FDB_SETREP_M(uint8_t* fdb, int32_t* kind);
void FDB_SETDEL(uint8_t* fdb, int32_t n);

void FDB_CRVADD_S(uint8_t* fdb, int32_t* n);
void FDB_CRVADD_M(uint8_t* fdb, int32_t kind, int32_t number);
void FDB_CRVADD_E(uint8_t* fdb);
void FDB_CRVCHG_S(uint8_t* fdb, int32_t n);
void FDB_CRVCHG_M(uint8_t* fdb, int32_t kind, int32_t number);
void FDB_CRVCHG_E(uint8_t* fdb);
void FDB_CRVREP_S(uint8_t* fdb, int32_t n, int32_t* count);
int32_t FDB_CRVREP_M(uint8_t* fdb, int32_t* kind);
void FDB_CRVDEL(uint8_t* fdb, int32_t n);

// Searches: the next record after `after` (ascending numbers), 0 at the end.
// Lines at a point: lines of kinds 0, 1 and 3 that start or end there.
void FDB_SRCSLN_COD(uint8_t* fdb, int32_t after, int32_t point, int32_t* line);
// The straight line (kind 0) joining two points in either direction.
void FDB_SRCSLN_2CD(uint8_t* fdb, int32_t p1, int32_t p2, int32_t* line);
// The clothoid joining two points in either direction.
void FDB_SRCQLN_2CD(uint8_t* fdb, int32_t p1, int32_t p2, int32_t* n);
// D-lines, surfaces (of a kind; 0 any) and curves that use a line (either
// direction), and sets that hold a member.
void FDB_SRCDLN_SLN(uint8_t* fdb, int32_t after, int32_t line, int32_t* dln);
void FDB_SRCSFC_SLN(uint8_t* fdb, int32_t kind, int32_t after, int32_t line, int32_t* sfc);
void FDB_SRCCRV_LN0(uint8_t* fdb, int32_t after, int32_t line_kind, int32_t line,
                    int32_t* crv);
void FDB_SRCSET_PRM(uint8_t* fdb, int32_t after, int32_t kind, int32_t number, int32_t* set);

// Line edits. CKNDLN_BUN divides straight line `line` at point `p1` (and
// further at `p2` when not 0): the new lines take its place, in order and
// direction, in every D-line, surface and curve that used it; the old line
// stays for the caller to delete. CKNDLN_GOU puts line `joined` in place of
// the straight lines `l1` and `l2` wherever they stand next to each other in
// a D-line, surface or curve.
void FDB_CKNDLN_BUN(uint8_t* fdb, int32_t line, int32_t p1, int32_t p2);
void FDB_CKNDLN_GOU(uint8_t* fdb, int32_t l1, int32_t l2, int32_t joined);

// Undo blocks: changes between FDB_BLOCK_STT and FDB_BLOCK_END are kept in
// steps (FDB_BLOCK_STP marks a step); FDB_UNDO_STP takes the changes since
// the last mark back.
void FDB_BLOCK_STT(uint8_t* fdb);
void FDB_BLOCK_STP(uint8_t* fdb);
void FDB_BLOCK_END(uint8_t* fdb);
void FDB_UNDO_STP(uint8_t* fdb);

}  // extern "C"

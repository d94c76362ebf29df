// The road-database figures of a ground line: a station point for the
// section's added distance, a face per ground line, a point figure per
// point, a part figure with its own face per symbol and the figure line
// listing the point figures, through one-request stubs on the road-
// database request block.
#include <cstring>
#include <vector>

#include "convert.h"
#include "qcore/record.h"
#include "roadcmn/road_sr.h"

namespace xslevcnv {

namespace {

// Byte offsets into the request block. The route path fills bytes 2 to 257, so payloads begin at
// 258. The fields overlap because each request uses its own layout: a 33-byte face record at 262
// ends just before the status at 295, and the 62-byte station record at 260 ends just before 322.
constexpr int kMain = 258, kStationRec = 260, kRec = 262, kCount = 263, kReplyId = 265, kMember = 269,
              kKind2 = 282, kStart2 = 283, kFaceId = 287, kStatus = 295, kAdded = 322;
constexpr uint8_t kPointFigure = 1, kLineFigure = 3, kPartFigure = 9;

// Shared state: the line number used to search for and write the face. It holds until the next
// OLINE_KIND_CHG_AP, so the caller sets it before each ROAD_OUDAN_EDB_MAKE that stores another
// line.
int32_t g_line = 1;  // OLINE_KIND_CHG_AP

uint8_t* blk() { return road::APURDCMN.block.b; }

// One request with the route path copied in before and back out after.
void send(char* path, int16_t code) {
  // The path buffer must hold a full 256 bytes, as both copies are of fixed length. All stubs
  // share one block, so a stub fills its fields before this call and reads its reply before the
  // next request.
  std::memcpy(blk() + 2, path, 256);
  road::ROAD_SR_IO(code, road::APURDCMN.block);
  std::memcpy(path, blk() + 2, 256);
}

void kind_id(uint8_t kind, int32_t id) {
  blk()[kMain] = kind;
  qor::st_i32(blk() + kMain + 1, id);
}

int16_t JDB_SPOINT_SRC(char* path, double added) {
  qor::st_f64(blk() + kAdded, added);
  send(path, 208);
  return qor::ld_i16(blk() + kMain);
}

int16_t JDB_SPOINT_DEF(char* path, double added) {
  uint8_t* r = blk() + kStationRec;
  std::memset(r, 0, 62);
  qor::st_f64(r, added);
  send(path, 209);
  return qor::ld_i16(blk() + kMain);
}

void JDB_FACE_LNK(char* path, int16_t station) {
  qor::st_i16(blk() + kMain, station);
  send(path, 211);
}

// rec33 is overwritten whatever the status, so a caller has to test the result before using the
// record; non-zero is taken as no usable face.
uint8_t JDB_FACE_REP(char* path, int32_t face, uint8_t* rec33) {
  qor::st_i32(blk() + kMain, face);
  send(path, 212);
  std::memcpy(rec33, blk() + kRec, 33);
  return blk()[kStatus];
}

uint8_t JDB_FACE_CHG(char* path, int32_t face, const uint8_t* rec33) {
  qor::st_i32(blk() + kMain, face);
  std::memcpy(blk() + kRec, rec33, 33);
  send(path, 213);
  return blk()[kStatus];
}

int32_t JDB_FACE_ADD(char* path, const uint8_t* rec33) {
  std::memcpy(blk() + kRec, rec33, 33);
  send(path, 214);
  return qor::ld_i32(blk() + kMain);
}

// The slot at 258 carries the start number in and the found face out; a result of 0 or less counts
// as none.
int32_t JDB_FACE_SRC(char* path, int32_t start, int16_t line, int16_t sub) {
  qor::st_i32(blk() + kMain, start);
  qor::st_i16(blk() + kRec, line);
  qor::st_i16(blk() + kRec + 2, sub);
  send(path, 215);
  return qor::ld_i32(blk() + kMain);
}

// A positive id selects the change request and comes back unchanged. Any other id selects the add
// request, and the new id is read from the slot that held the old one.
int32_t fig_put(char* path, int16_t chg, int16_t add, int32_t id, const uint8_t* rec, size_t n) {
  qor::st_i32(blk() + kMain, id);
  std::memcpy(blk() + kRec, rec, n);
  send(path, id > 0 ? chg : add);
  return id > 0 ? id : qor::ld_i32(blk() + kMain);
}

// FIG_PNT_CHG / FIG_PNT_ADD
int32_t FIG_PNT_PUT(char* path, int32_t id, double distance, double height) {
  uint8_t rec[17] = {};
  qor::st_f64(rec, distance);
  qor::st_f64(rec + 8, height);
  return fig_put(path, 217, 218, id, rec, sizeof rec);
}

// FIG_PRT_CHG / FIG_PRT_ADD
int32_t FIG_PRT_PUT(char* path, int32_t id, int32_t point, const OUDAN_PNT& p) {
  // Bytes 4 to 7 stay zero. A byte set to 1 stands before each of the two values, which puts the
  // doubles at the odd offsets 13 and 22.
  uint8_t rec[30] = {};
  qor::st_i32(rec, point);
  qor::st_i16(rec + 8, p.group);
  qor::st_i16(rec + 10, p.part);
  rec[12] = 1;
  qor::st_f64(rec + 13, p.value1);
  rec[21] = 1;
  qor::st_f64(rec + 22, p.value2);
  return fig_put(path, 223, 224, id, rec, sizeof rec);
}

// Has to come before FIG_UNL_REPM, which passes neither line nor index; the returned count says
// how many times to call it.
int16_t FIG_UNL_REPS(char* path, int32_t line) {
  kind_id(kLineFigure, line);
  send(path, 225);
  return qor::ld_i16(blk() + kCount);
}

int32_t FIG_UNL_REPM(char* path) {
  send(path, 226);
  return qor::ld_i32(blk() + kMember);
}

void member(char* path, int16_t code, int32_t point) {
  // Clears the whole 13-byte member entry so that nothing from an earlier request is sent along
  // with the point id.
  std::memset(blk() + kMember, 0, 13);
  qor::st_i32(blk() + kMember, point);
  send(path, code);
}

void FIG_UNL_DEL(char* path, uint8_t kind, int32_t id) {
  kind_id(kind, id);
  send(path, 233);
}

int32_t FIG_SRC_INP(char* path, uint8_t kind, int32_t id, uint8_t searched, int32_t start) {
  kind_id(kind, id);
  blk()[kKind2] = searched;
  qor::st_i32(blk() + kStart2, start);
  send(path, 235);
  return qor::ld_i32(blk() + kReplyId);
}

int32_t JDB_FACE_FIG(char* path, uint8_t kind, int32_t id, int32_t start) {
  kind_id(kind, id);
  qor::st_i32(blk() + kFaceId, start);
  send(path, 243);
  return qor::ld_i32(blk() + kFaceId);
}

// name_len may be at most 23: the name starts at byte 5 and the figure kind sits at byte 28.
void face_record(uint8_t* rec, int16_t line, const uint8_t* name, size_t name_len, uint8_t kind, int32_t id) {
  std::memset(rec, 0, 33);
  qor::st_i16(rec, line);
  rec[4] = uint8_t(name_len);
  std::memcpy(rec + 5, name, name_len);
  rec[28] = kind;
  qor::st_i32(rec + 29, id);
}

}  // namespace

void OLINE_KIND_CHG_AP(int32_t line) { g_line = line; }

// Works on the line chosen with SELECT_LINE and expects the matching OLINE_KIND_CHG_AP. Figure ids
// are reused by position: with old members 1 2 3 4 and three points now, figures 1 to 3 are
// rewritten and 4 is deleted.
void ROAD_OUDAN_EDB_MAKE(char* path, double added) {
  // Station and its faces.
  int16_t station = JDB_SPOINT_SRC(path, added);
  if (station <= 0) station = JDB_SPOINT_DEF(path, added);
  // The face requests below carry no station number, so the station has to be linked before the
  // first of them.
  JDB_FACE_LNK(path, station);
  // The face of the line.
  int32_t face = JDB_FACE_SRC(path, 1, int16_t(g_line), 0);
  uint8_t frec[33] = {};
  if (face > 0 && JDB_FACE_REP(path, face, frec) != 0) face = 0;
  const bool existing = face > 0;
  // Only a face that refers to a figure of the line kind yields an id; 0 makes the later steps
  // create a new line figure.
  int32_t line_id = existing && frec[28] == kLineFigure ? qor::ld_i32(frec + 29) : 0;
  uint8_t name[24] = {};
  // Saves the length byte and 23 characters, because face_record clears the record and the face
  // must keep its name.
  if (existing) std::memcpy(name, frec + 4, 24);
  if (name[0] > 23) name[0] = 23;
  // Old figures: the points kept by position, the surplus deleted.
  const int32_t n = CNT_OUDAN_PNT();
  if (line_id > 0) {
    const int16_t m = FIG_UNL_REPS(path, line_id);
    // The ids are all collected before any deletion, since the member reads follow on from
    // FIG_UNL_REPS.
    std::vector<int32_t> old;
    for (int16_t i = 1; i <= m; ++i) old.push_back(FIG_UNL_REPM(path));
    for (int32_t i = 1; i <= int32_t(old.size()); ++i) {
      if (i <= n) {
        OUDAN_PNT p{};
        GET_OUDAN_PNT(i, p);
        p.figure = old[size_t(i - 1)];
        PUT_OUDAN_PNT(i, p);
      } else {
        FIG_UNL_DEL(path, kPointFigure, old[size_t(i - 1)]);
      }
    }
  }
  // Points, then their symbols.
  for (int32_t i = 1; i <= n; ++i) {
    OUDAN_PNT p{};
    GET_OUDAN_PNT(i, p);
    // The id goes back into the point table because the member loop further down reads it from
    // there.
    p.figure = FIG_PNT_PUT(path, p.figure, p.distance, p.height);
    PUT_OUDAN_PNT(i, p);
    const int32_t part = FIG_SRC_INP(path, kPointFigure, p.figure, kPartFigure, 1);
    // The part's face is looked up before the part is changed, so that an existing face is updated
    // instead of a second one being added.
    const int32_t part_face = part > 0 ? JDB_FACE_FIG(path, kPartFigure, part, 1) : 0;
    if (p.group != 0 && p.part != 0) {
      const int32_t id = FIG_PRT_PUT(path, part, p.figure, p);
      const size_t len = p.character[0] > 2 ? 2 : p.character[0];
      uint8_t rec[33];
      face_record(rec, 3, p.character + 1, len, kPartFigure, id);
      if (part_face > 0) JDB_FACE_CHG(path, part_face, rec);
      else JDB_FACE_ADD(path, rec);
    } else if (part > 0) {
      FIG_UNL_DEL(path, kPartFigure, part);
    }
  }
  // The figure line: rewritten in place when the face had one.
  const bool new_line = line_id <= 0;
  // Two parallel sequences of begin, member and end: 227, 228, 229 rewrite a known line, while
  // 230, 231, 232 build a new one whose id comes back in the reply.
  if (!new_line) {
    kind_id(kLineFigure, line_id);
    qor::st_i32(blk() + kReplyId, 0);
    send(path, 227);
  } else {
    blk()[kMain] = kLineFigure;
    qor::st_i32(blk() + kReplyId, 0);
    send(path, 230);
    line_id = qor::ld_i32(blk() + kMain + 1);
  }
  for (int32_t i = 1; i <= n; ++i) {
    OUDAN_PNT p{};
    GET_OUDAN_PNT(i, p);
    member(path, new_line ? 231 : 228, p.figure);
  }
  send(path, new_line ? 232 : 229);
  // The face of the line.
  uint8_t rec[33];
  // Written last because the face record needs the final line id.
  face_record(rec, int16_t(g_line), name + 1, name[0], kLineFigure, line_id);
  if (existing) JDB_FACE_CHG(path, face, rec);
  else JDB_FACE_ADD(path, rec);
  JDB_FACE_LNK(path, -1);
}

}  // namespace xslevcnv

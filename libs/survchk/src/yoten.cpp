// Known points from the operation records of the work package (modules
// REP_OPRC, PNO_REP, REPOPINF and the collection).
#include "survchk/yoten.h"

#include <cstdio>
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "survcalc/names.h"
#include "y4apopac/y4apopac.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/records.h"
#include "y4appkit/sheet_db.h"

namespace survchk {

namespace {

// Collects the point names, and on request the heights, from the known-point sheets that the
// operation records refer to. YOTEN_SYORI gathers record ids from the current work index, falls
// back to a walk over all work indexes when that gives none, then reads the sheets behind them.
// Record reads and the walk keep their state in the file-wide rep and pno, so REP_OPRC or PNO_REP
// must come first and two walks cannot run at once.
constexpr int16_t kNextRecordRequest = 131;
constexpr size_t kOffId = 64, kOffRecord = 68, kOffKind = 111, kOffLast = 113;
constexpr size_t kOffProgram = 1, kOffName = 21;

// Request state shared by all OPRC_NEXT calls: kind is sent as REP_OPRC set it, last is the latest
// positive id received.
struct RepOprc {
  int16_t kind = 0;
  int32_t last = 0;
} rep;

// Place of the walk: index and position count from 1, position 0 stands before the first entry,
// and wanted -1 means that no walk is active.
struct PnoRep {
  int32_t index = 0, position = 0, wanted = -1, indexes = 0, entries = 0;
} pno;

int32_t program_of(const OPEREC& r) {
  return qor::ld_i16(reinterpret_cast<const uint8_t*>(&r) + kOffProgram);
}

// The length byte is cut to capacity, which does not count that byte itself: with capacity 40, a
// length byte of 200 gives 40 bytes.
std::string text_of(const uint8_t* p, size_t capacity) {
  size_t n = p[0] < capacity ? p[0] : capacity;
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}

}  // namespace

void REP_OPRC(OCB*, int16_t kind) {
  rep.kind = kind;
  rep.last = 0;
}

void OPRC_NEXT(OCB* ocb, int32_t* id, OPEREC* record) {
  uint8_t body[1024] = {};
  std::memcpy(body, ocb, sizeof(OCB));
  qor::st_i32(body + kOffId, *id);
  qor::st_i16(body + kOffKind, rep.kind);
  qor::st_i32(body + kOffLast, rep.last);
  OPRC_SEND_RECV(kNextRecordRequest, body);
  const int32_t got = qor::ld_i32(body + kOffId);
  // An id of zero or below leaves last at the previous record, though the caller still receives it
  // in *id.
  if (got > 0) rep.last = got;
  std::memcpy(ocb, body, sizeof(OCB));
  *id = got;
  std::memcpy(record, body + kOffRecord, sizeof(OPEREC));
}

void OPRC_END(OCB*) {}

void PNO_REP(OCB* ocb, int32_t program_number) {
  REP_OPRC(ocb, 0);
  pno.index = 1;
  pno.position = 0;
  pno.wanted = program_number;
  pno.indexes = OP_GET_INDEX_MAX();
  pno.entries = OP_GET_IDXDAT_MAX(1);
}

// Each pass looks at one entry or moves to the next index, so empty indexes are stepped over. With
// entry counts 0 and 2, the first pass goes to index 2, position 0, and the second reads its entry
// 1. After the last entry wanted becomes -1, and later calls return false until PNO_REP runs
// again.
bool PNO_NEXT(OCB* ocb, int32_t* work_number) {
  *work_number = -1;
  while (pno.wanted != -1 && *work_number == -1) {
    if (pno.position < pno.entries) {
      ++pno.position;
      int32_t id = OP_GET_OPID(pno.index, pno.position);
      OPEREC r{};
      OPRC_NEXT(ocb, &id, &r);
      if (r.kind != 4 && r.kind != 5 && program_of(r) == pno.wanted)
        *work_number = OP_GET_WKNO(pno.index, pno.position);
    } else if (pno.index < pno.indexes) {
      ++pno.index;
      pno.position = 0;
      pno.entries = OP_GET_IDXDAT_MAX(pno.index);
    } else {
      pno.wanted = -1;
    }
  }
  return *work_number != -1;
}

void PNO_END(OCB* ocb) { OPRC_END(ocb); }

void OPINF_OPEN(OCB* ocb) {
  REP_OPRC(ocb, 0);
  CMD_DATA_FILE_OPEN();
}

OpInfo OPINF_GET(OCB* ocb, int32_t work_number) {
  OpInfo info;
  int32_t index = 0, position = 0;
  if (!OP_SCH_WKNO(work_number, &index, &position)) return info;
  info.id = OP_GET_OPID(index, position);
  // A copy, because OPRC_NEXT overwrites its id argument with the answer, while info.id must stay
  // the id found in the index.
  int32_t id = info.id;
  OPEREC r{};
  OPRC_NEXT(ocb, &id, &r);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&r);
  if (r.kind == 0 || r.kind == 1) {
    info.program_number = program_of(r);
    info.element_id = r.element;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", int(info.program_number));
    uint8_t name[81] = {};
    bool found = false;
    GET_NAME_TO_CMD(qor::PStr(digits).raw(), name, &found);
    if (found) info.name = std::string(qor::pstr_view(name));
  } else if (r.kind == 2 || r.kind == 3) {
    info.program_number = program_of(r);
    // Kinds 2 and 3 hold the name in the record itself; the extra 1 taken off the capacity is the
    // length byte.
    info.name = text_of(raw + kOffName, sizeof(OPEREC) - kOffName - 1);
  }
  return info;
}

void OPINF_CLOSE(OCB* ocb) {
  OPRC_END(ocb);
  CMD_DATA_FILE_CLOSE();
}

// The coordinates are zeroed before the lookups, so a false answer leaves zeros. point_height
// relies on this and gives 0 for a point that is not found.
bool point_xyz(const std::string& name, double* x, double* y, double* z) {
  *x = *y = *z = 0;
  uint8_t edb[1536];
  GET_EBD(edb);
  int32_t jid = 0, fk = 0, fip = 0;
  RD_INF_FM_ENM(edb, 1, qor::PStr(name).raw(), &jid, &fk, &fip);
  if (jid == 0 || fip == 0) return false;
  COD_REC rec{};
  int32_t n = fip;
  RD_FDB_PNT(edb, &n, &rec);
  if (n == 0) return false;
  *x = rec.x;
  *y = rec.y;
  *z = rec.height;
  return true;
}

double point_height(const std::string& name) {
  double x = 0, y = 0, z = 0;
  point_xyz(name, &x, &y, &z);
  return z;
}

namespace {

// Reads the names of the listed known-point sheets.
void YOTEN_TORIKOMI(const std::vector<int32_t>& ids, bool heights, KnownPoints* known) {
  known->names.clear();
  known->heights.clear();
  for (int32_t id : ids) {
    int32_t sheet_no = 0, st = 0;
    READ_OPEREC(id, &sheet_no, &st);
    SHEET_REC sheet{};
    READ_SHEET(qor::PStr("08801_00").raw(), sheet_no, &sheet, &st);
    if (st != 0) continue;
    int16_t count = 0;
    bool found = false;
    GET_SDBM_DATA(&sheet, 1, 1, &count, 2, &found, &st);
    // With a count of 32767, ++r wraps to a negative value that r <= count would still accept; r >
    // 0 ends the loop there.
    for (int16_t r = 1; r <= count && r > 0; ++r) {
      uint8_t buf[41] = {};
      GET_SDBM_DATA(&sheet, 2, r, buf, 41, &found, &st);
      uint8_t name[41] = {};
      qor::pstr_set(name, text_of(buf, 40), 40);
      ENM_CHG(1, name);
      if (int32_t(known->names.size()) >= kKnownNames) continue;
      std::string n(qor::pstr_view(name));
      known->names.push_back(n);
      // Added right after its name, so that heights[i] belongs to names[i].
      if (heights) known->heights.push_back(point_height(n));
    }
    WRITE_SHEET(&sheet, &st);
  }
}

void too_many_sheets() {
  char text[81];
  std::snprintf(text, sizeof text, "与点入力シートが%d枚を超えています", int(kKnownSheets));
  APERROR(1, qor::PStr(text).raw());
}

}  // namespace

int32_t YOTEN_SYORI(OCB* ocb, bool heights, KnownPoints* known) {
  known->names.clear();
  known->heights.clear();
  std::vector<int32_t> ids;
  bool overflow = false;
  auto keep = [&](int32_t id) {
    if (int32_t(ids.size()) < kKnownSheets) ids.push_back(id);
    else overflow = true;
  };
  uint8_t* raw = ocb->raw;
  AP_OPRC_INIT(raw);
  const int32_t index = OP_GET_CUR_INDEX();
  const int32_t entries = OP_GET_IDXDAT_MAX(index);
  for (int32_t p = 1; p <= entries; ++p) {
    int32_t id = 0, work = 0, flag = 0;
    OP_GET_OPRC_INF(index, p, &id, &work, &flag);
    OPINF_OPEN(ocb);
    OpInfo info = OPINF_GET(ocb, work);
    OPINF_CLOSE(ocb);
    if (info.program_number == kKnownProgram) keep(info.id);
  }
  if (ids.empty() && !overflow) {
    PNO_REP(ocb, kKnownProgram);
    int32_t work = -1;
    while (PNO_NEXT(ocb, &work)) {
      // This resets rep through REP_OPRC, but the outer walk goes on correctly because its place
      // is kept in pno.
      OPINF_OPEN(ocb);
      OpInfo info = OPINF_GET(ocb, work);
      OPINF_CLOSE(ocb);
      keep(info.id);
    }
    PNO_END(ocb);
  }
  AP_OPRC_FINISH(raw);
  // Too many sheets fail the whole call: none is read and known stays empty. Finding no sheet at
  // all still returns 0.
  if (overflow) {
    too_many_sheets();
    return 1;
  }
  if (!ids.empty()) YOTEN_TORIKOMI(ids, heights, known);
  return 0;
}

// Compares whole strings with the names as ENM_CHG left them, so the caller must pass the name in
// that same form.
bool YOTEN_CHECKG(const KnownPoints& known, const std::string& name) {
  for (const std::string& n : known.names)
    if (n == name) return true;
  return false;
}

}  // namespace survchk

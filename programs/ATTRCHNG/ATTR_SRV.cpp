// Attribute reading and application: the values a kind screen starts from,
// and the rewrite of the selected elements, one undo step per apply.
#include "attr_srv.h"

#include <cmath>
#include <cstring>

#include "cmdtmpl/db_srv.h"
#include "qcore/record.h"
#include "display.h"
#include "target.h"
#include "values.h"
#include "y4cad_de/atrsel.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace attrchng {
namespace {

// Offsets in the expanded element record.
constexpr int kPen = 6;
constexpr int kLineKind = 8;
constexpr int kSegCount = 10;
constexpr int kSegs = 11;
constexpr int kLineName = 51;
constexpr int kFaceInk = 307;
constexpr int kFacePattern = 309;
constexpr int kArrowKind = 307;   // first arrow: kind, position, size
constexpr int kArrowPos = 309;
constexpr int kArrowSize = 311;
constexpr int kArrow2Kind = 319;  // second arrow of the dimension kinds
constexpr int kArrow2Pos = 321;
constexpr int kArrow2Size = 323;
constexpr int kMarkKind = 8;
constexpr int kMarkSize = 10;
constexpr int kMarkX = 18;
constexpr int kMarkY = 26;
constexpr int kSymbSize = 8;
constexpr int kSymbNo = 16;

// The stored string: kind, layer, view field, attribute number, then its
// data (kind 7: start, end, direction; kind 8: point, direction).
constexpr int kStoredAttr = 6;
constexpr int kStoredData = 8;
constexpr int kStringData = 40;
constexpr int kCentredData = 24;

constexpr double kItalicSlant = 0.2617993877991494;  // 15 degrees
constexpr double kHalfPi = 1.5707963267948966;

const char* const kChildTask = "A:ATTRWORK.EXE";

bool one_of(int32_t k, std::initializer_list<int32_t> kinds) {
  for (int32_t v : kinds)
    if (v == k) return true;
  return false;
}

uint8_t* bytes(DBCAL_ELEMENT& rec) { return reinterpret_cast<uint8_t*>(&rec); }

// The element's expanded record; false when the drawing does not reach it.
bool read_element(uint8_t* dbcb, int32_t pid, DBCAL_ELEMENT* rec) {
  if (pid < 0 || DB_SEEK(dbcb, pid) != 0) return false;
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return false;
  return DB_READ_EX2(dbcb, rec) == 0;
}

void write_element(uint8_t* dbcb, int32_t pid, const DBCAL_ELEMENT& rec) {
  DB_SEEK(dbcb, pid);
  DB_WRITE_EX2(dbcb, &rec);
}

// The mark request of the helper task (34 bytes).
struct QOR_PACKED MarkRequest {
  int16_t mark;
  double size;
  double old_size;
  double x;
  double y;
};
QOR_RECORD(MarkRequest, 34);

double scaled_old_size(int16_t mark, double size) {
  if (mark == 8 || mark == 9) return size * 4.0 / 3.0;
  if (mark >= 10 && mark <= 12) return size * std::sqrt(2.0);
  return size;
}

// The helper task of the mark change, open during one apply.
class MarkTask {
 public:
  bool open() {
    open_ = TSKOPEN(&tcb_, kChildTask, "") == 0;
    return open_;
  }
  // One request; the answered control block replaces the caller's only
  // when it names the same drawing.
  void request(uint8_t* dbcb, const MarkRequest& req) {
    if (!open_) return;
    const uint8_t flag = 1;
    int32_t filter[2] = {-1, 0};
    ATRSEL_GET_PENSET(&filter[0]);
    ATRSEL_GET_PKDSET(&filter[1]);
    P_SEND(&tcb_, &flag, 1);
    P_SEND(&tcb_, dbcb, kDbcalDbcbSize);
    P_SEND(&tcb_, filter, sizeof filter);
    P_SEND(&tcb_, &req, sizeof req);
    uint8_t answer[kDbcalDbcbSize] = {};
    if (P_RECV(&tcb_, answer, kDbcalDbcbSize) == 0 && same_drawing(dbcb, answer))
      std::memcpy(dbcb, answer, kDbcalDbcbSize);
  }
  void close() {
    if (!open_) return;
    const uint8_t flag = 0;
    P_SEND(&tcb_, &flag, 1);
    TSKCLS(&tcb_);
    open_ = false;
  }

 private:
  TCB tcb_{};
  bool open_ = false;
};

// Pending values of the apply in progress.
struct Pending {
  int32_t mode = 0;
  Items items;
  // line
  int32_t line_kind = 0, line_count = 0;
  float spacing[10] = {};
  const char* line_name = "";
  // special line
  int32_t special = 0;
  // string
  StringValues str;
  // mark, symbol, arrow
  int32_t number = 0, position = 1;
  double size = 0.0;
  bool child = false;
  // fill
  int32_t pattern = 0, colour = 0;
};

void change_line(DBCAL_ELEMENT& rec, const Pending& p) {
  uint8_t* r = bytes(rec);
  qor::st_i16(r + kLineKind, int16_t(p.line_kind));
  r[kSegCount] = uint8_t(p.line_count);
  std::memcpy(r + kSegs, p.spacing, sizeof p.spacing);
  std::memset(r + kLineName, 0, 256);
  std::memcpy(r + kLineName, p.line_name, strnlen(p.line_name, 255));
}

void change_arrow(DBCAL_ELEMENT& rec, int16_t kind, const Pending& p) {
  uint8_t* r = bytes(rec);
  const Items& it = p.items;
  auto set_end = [&](int at_kind, int at_pos, int at_size, bool only_when_arrow) {
    if (it.on[1] && (!only_when_arrow || qor::ld_i16(r + at_kind) != 0))
      qor::st_i16(r + at_kind, int16_t(p.number));
    if (it.on[2]) qor::st_f64(r + at_size, p.size);
    if (it.on[3]) qor::st_i16(r + at_pos, int16_t(p.position));
  };
  if (kind == 10) {
    if (it.on[1]) qor::st_i16(r + kArrowKind, int16_t(p.number));
    if (it.on[2]) qor::st_f64(r + kArrowSize, p.size);
    if (it.on[3]) qor::st_i16(r + kArrowPos, 1);
    return;
  }
  if (!it.arrow_ends) {
    set_end(kArrowKind, kArrowPos, kArrowSize, true);
    set_end(kArrow2Kind, kArrow2Pos, kArrow2Size, true);
    return;
  }
  if (it.on[4]) set_end(kArrowKind, kArrowPos, kArrowSize, false);
  if (it.on[5]) set_end(kArrow2Kind, kArrow2Pos, kArrow2Size, false);
}

// The string change on the stored record: its attribute entry replaced
// and, when the method or the spacing changes, its base line refitted.
void change_string(uint8_t* dbcb, int32_t pid, const Pending& p) {
  const Items& it = p.items;
  StoredString s;
  if (!stored_string_read(dbcb, pid, &s)) return;
  uint8_t text[82] = {};
  if (s.kind == 7) DB_STR_READ(dbcb, text);
  if (it.on[1]) s.font = int16_t(p.str.font);
  if (it.on[5]) s.size = p.str.size;
  if (s.kind == 7) {
    if (it.on[4] && (s.slant > 1e-5) != p.str.italic) s.slant = p.str.italic ? kItalicSlant : 0.0;
    if (it.on[6]) s.ratio = p.str.ratio;
    const int32_t alignment = it.on[2] ? p.str.alignment : alignment_of(s.base);
    if (it.on[7]) s.spacing = p.str.spacing;
    if (it.on[3]) s.dir() = p.str.direction == 1 ? kHalfPi : 0.0;
    if (it.on[2] || it.on[7]) {
      double* d = s.data;
      STRING_EXTENT(dbcb, text, &d[0], &d[1], &d[2], &d[3], s.spacing, s.font, s.dir(), s.size, s.ratio,
                    alignment);
      s.base = base_point_for(s.base, alignment);
    }
  }
  stored_string_write(dbcb, pid, s);
}

void apply_loop(uint8_t* dbcb, std::span<const int32_t> targets, const Pending& p) {
  const bool gated = p.mode != kApplyLine && p.mode != kApplySpecial;
  if (targets.empty() || (gated && !p.items.any())) return;
  MarkTask task;
  const bool child = p.mode == kApplyMark && p.child;
  if (child) task.open();
  DATA_BASE_BREAK_POINT(dbcb);
  for (int32_t pid : targets) {
    uint8_t saved[kDbcalDbcbSize];
    std::memcpy(saved, dbcb, sizeof saved);
    DBCAL_ELEMENT rec{};
    if (!read_element(dbcb, pid, &rec) || !apply_touches(p.mode, rec.kind)) {
      std::memcpy(dbcb, saved, sizeof saved);
      continue;
    }
    uint8_t* r = bytes(rec);
    const Items& it = p.items;
    switch (p.mode) {
      case kApplyLine: change_line(rec, p); break;
      case kApplyString: change_string(dbcb, pid, p); break;
      case kApplyMark: {
        const int16_t old_mark = qor::ld_i16(r + kMarkKind);
        const double old_size = qor::ld_f64(r + kMarkSize);
        if (it.on[1]) qor::st_f64(r + kMarkSize, p.size);
        if (it.on[2]) qor::st_i16(r + kMarkKind, int16_t(p.number));
        if (child) {
          MarkRequest req{qor::ld_i16(r + kMarkKind), qor::ld_f64(r + kMarkSize),
                          scaled_old_size(old_mark, old_size), qor::ld_f64(r + kMarkX), qor::ld_f64(r + kMarkY)};
          task.request(dbcb, req);
        }
        break;
      }
      case kApplySymbol:
        if (it.on[1]) qor::st_i16(r + kSymbNo, int16_t(p.number));
        if (it.on[2]) qor::st_f64(r + kSymbSize, p.size);
        break;
      case kApplyArrow: change_arrow(rec, rec.kind, p); break;
      case kApplyFill:
        if (it.on[1]) qor::st_i16(r + kFacePattern, int16_t(p.pattern));
        if (it.on[2]) {
          qor::st_i16(r + kFaceInk, int16_t(p.colour));
          if (rec.kind == 16) qor::st_i16(r + kPen, int16_t(p.colour));
        }
        break;
      case kApplySpecial: qor::st_i16(r + kLineKind, int16_t(-std::abs(p.special))); break;
    }
    if (p.mode != kApplyString) write_element(dbcb, pid, rec);
    std::memcpy(dbcb + kDbcalDbIdOffset + 2, saved + kDbcalDbIdOffset + 2, kDbcalDbcbSize - kDbcalDbIdOffset - 2);
  }
  if (child) task.close();
}

}  // namespace

bool stored_string_read(uint8_t* dbcb, int32_t pid, StoredString* s) {
  if (pid < 0 || DB_SEEK(dbcb, pid) != 0) return false;
  uint8_t buf[kStoredData + kStringData] = {};
  if (DB_GET(dbcb, buf, kStoredData) != 0) return false;
  s->kind = qor::ld_i16(buf);
  if (s->kind != 7 && s->kind != 8) return false;
  const int len = s->kind == 7 ? kStringData : kCentredData;
  DB_GET(dbcb, buf + kStoredData, int16_t(len));
  std::memcpy(s->head, buf, kStoredData);
  for (int i = 0; i < len / 8; ++i) s->data[i] = qor::ld_f64(buf + kStoredData + 8 * i);
  GET_ATT_SYMB_DETAIL(dbcb, qor::ld_i16(buf + kStoredAttr), &s->pen, &s->font, &s->size, &s->ratio, &s->slant,
                      &s->base, &s->spacing);
  return true;
}

void stored_string_write(uint8_t* dbcb, int32_t pid, const StoredString& s) {
  const int len = s.kind == 7 ? kStringData : kCentredData;
  uint8_t buf[kStoredData + kStringData] = {};
  std::memcpy(buf, s.head, kStoredData);
  for (int i = 0; i < len / 8; ++i) qor::st_f64(buf + kStoredData + 8 * i, s.data[i]);
  qor::st_i16(buf + kStoredAttr, ATT_SYMB_DETAIL(dbcb, s.pen, s.font, s.size, s.ratio, s.slant, s.base, s.spacing));
  DB_SEEK(dbcb, pid);
  DB_PUT(dbcb, buf, int16_t(kStoredData + len));
}

std::vector<int32_t> picked_targets() {
  std::vector<int32_t> ids;
  const int32_t n = PRMID_BUFF_CNT();
  for (int32_t i = 1; i <= n; ++i) ids.push_back(PRMID_BUFF_GET(i));
  return ids;
}

Items checked_items() {
  Items it;
  for (int i = 1; i <= 7; ++i) it.on[i] = CHECK_GET(i);
  return it;
}

bool Items::any() const {
  for (int i = 1; i <= 7; ++i)
    if (on[i]) return true;
  return false;
}

bool apply_touches(int32_t mode, int32_t k) {
  switch (mode) {
    case kApplyLine: return one_of(k, {2, 3, 4, 5, 6, 10, 11, 12, 15, 17, 18, 26, 27, 30, 31});
    case kApplyString: return k == 7 || k == 8;
    case kApplyMark: return k == 9;
    case kApplySymbol: return k == 19;
    case kApplyArrow: return one_of(k, {10, 11, 12, 31});
    case kApplyFill: return k == 16 || k == 29;
    case kApplySpecial: return k == 2;
    default: return false;
  }
}

void expand_line_pattern(int32_t kind, const float given[10], int32_t given_count, float out[10],
                         int32_t* count) {
  float g[10];
  for (int i = 0; i < 10; ++i) g[i] = given[i] < 0.0f ? 0.0f : given[i];
  static const int kOrder[6][8] = {{}, {0, 1}, {0, 1}, {0, 1, 2, 1}, {0, 1, 2, 1, 2, 1}, {0, 1, 2, 1, 2, 1, 2, 1}};
  static const int kCount[6] = {0, 2, 2, 4, 6, 8};
  for (int i = 0; i < 10; ++i) out[i] = 0.0f;
  if (kind >= 0 && kind <= 5) {
    *count = kCount[kind];
    for (int i = 0; i < *count; ++i) out[i] = g[kOrder[kind][i]];
    return;
  }
  *count = given_count < 0 ? 0 : given_count > 10 ? 10 : given_count;
  for (int i = 0; i < *count; ++i) out[i] = g[i];
}

bool same_drawing(const uint8_t* own, const uint8_t* answered) {
  return qor::ld_i16(own + kDbcalDbIdOffset) == qor::ld_i16(answered + kDbcalDbIdOffset);
}

uint8_t base_point_for(uint8_t base, int32_t alignment) {
  const int row = base > 8 ? 0 : base / 3;
  const int column = alignment == 1 ? 2 : alignment == 2 ? 1 : 0;
  return uint8_t(row * 3 + column);
}

int32_t alignment_of(uint8_t base) {
  switch (base % 3) {
    case 1: return 2;
    case 2: return 1;
    default: return 0;
  }
}

bool read_line(uint8_t* dbcb, int32_t pid, LineValues* out) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, pid, &rec) || !apply_touches(kApplyLine, rec.kind)) return false;
  const uint8_t* r = bytes(rec);
  out->kind = qor::ld_i16(r + kLineKind);
  out->count = r[kSegCount];
  std::memcpy(out->spacing, r + kSegs, sizeof out->spacing);
  std::memcpy(out->name, r + kLineName, 256);
  out->name[256] = 0;
  return true;
}

bool read_fill(uint8_t* dbcb, int32_t pid, FillValues* out) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, pid, &rec)) return false;
  const uint8_t* r = bytes(rec);
  const int16_t pattern = qor::ld_i16(r + kFacePattern);
  if (rec.kind == 16) {
    *out = {pattern, qor::ld_i16(r + kPen)};
    return true;
  }
  if (rec.kind == 29 && pattern != 300) {
    *out = {pattern, qor::ld_i16(r + kFaceInk)};
    return true;
  }
  return false;
}

bool read_arrow(uint8_t* dbcb, int32_t pid, ArrowValues* out) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, pid, &rec) || !apply_touches(kApplyArrow, rec.kind)) return false;
  const uint8_t* r = bytes(rec);
  out->kind = qor::ld_i16(r + kArrowKind);
  out->size = qor::ld_f64(r + kArrowSize);
  out->position = rec.kind == 10 ? 1 : qor::ld_i16(r + kArrowPos);
  return true;
}

bool read_mark(uint8_t* dbcb, int32_t pid, int32_t* mark, double* size) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, pid, &rec) || rec.kind != 9) return false;
  *mark = qor::ld_i16(bytes(rec) + kMarkKind);
  *size = qor::ld_f64(bytes(rec) + kMarkSize);
  return true;
}

bool read_symbol(uint8_t* dbcb, int32_t pid, int32_t* symno, double* size) {
  DBCAL_ELEMENT rec{};
  if (!read_element(dbcb, pid, &rec) || rec.kind != 19) return false;
  *symno = qor::ld_i16(bytes(rec) + kSymbNo);
  *size = qor::ld_f64(bytes(rec) + kSymbSize);
  return true;
}

void apply_line(uint8_t* dbcb, std::span<const int32_t> targets, const char* name, const float spacing[10],
                int32_t count, int32_t kind) {
  Pending p;
  p.mode = kApplyLine;
  p.line_kind = kind;
  p.line_name = name ? name : "";
  expand_line_pattern(kind, spacing, count, p.spacing, &p.line_count);
  apply_loop(dbcb, targets, p);
}

void apply_special(uint8_t* dbcb, std::span<const int32_t> targets, int32_t number) {
  Pending p;
  p.mode = kApplySpecial;
  p.special = number;
  apply_loop(dbcb, targets, p);
}

void apply_string(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, const StringValues& v) {
  Pending p;
  p.mode = kApplyString;
  p.items = items;
  p.str = v;
  apply_loop(dbcb, targets, p);
}

void apply_mark(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t mark, double size,
                bool child_task) {
  Pending p;
  p.mode = kApplyMark;
  p.items = items;
  p.number = mark;
  p.size = size;
  p.child = child_task;
  apply_loop(dbcb, targets, p);
}

void apply_symbol(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t symno,
                  double size) {
  Pending p;
  p.mode = kApplySymbol;
  p.items = items;
  p.number = symno;
  p.size = size;
  apply_loop(dbcb, targets, p);
}

void apply_arrow(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t kind,
                 int32_t position, double size) {
  Pending p;
  p.mode = kApplyArrow;
  p.items = items;
  p.number = kind;
  p.position = position;
  p.size = size;
  apply_loop(dbcb, targets, p);
}

void apply_fill(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t pattern,
                int32_t colour) {
  Pending p;
  p.mode = kApplyFill;
  p.items = items;
  p.pattern = pattern;
  p.colour = colour;
  apply_loop(dbcb, targets, p);
}

}  // namespace attrchng

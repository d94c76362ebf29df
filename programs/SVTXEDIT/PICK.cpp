// Picking an annotation text in the drawing (the word editor) and a survey
// point (the coordinate-value editor): the text found at the cursor, what
// links it (a link record, or a set that holds it), the texts that travel
// with it and the leader it has.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "lnkdb.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "svtxedit.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The table of the word texts' link records.
constexpr int32_t kWordTable = 1;

// The next-candidate walk: the pick position and the element found last.
struct Walk {
  double x = 0, y = 0, r = 0;
  int32_t last = -1;
} walk;

bool wanted(int16_t kind, int32_t set_class) {
  if (set_class == 2) return kind == 5 || kind == 41 || kind == 127;
  return kind == 1 || kind == 5 || kind == 35 || kind == 37 || kind == 127;
}

// The first link record of the word table that names `pid` with a wanted
// link kind; record -1 when none.
int32_t link_of(int32_t pid, int32_t set_class, LNK_REC* rec) {
  int32_t table = 0, key_id = 0, record = -1;
  int16_t key_kind = 0;
  PID_SEK_LNKDB(DBCB, pid, &table, &key_kind, &key_id, &record);
  for (int guard = 0; record > 0 && guard < 100000; ++guard) {
    if (table == kWordTable && wanted(key_kind, set_class)) {
      GET_LNKDB(DBCB, table, record, rec);
      if (RTN_LNKDB(DBCB) == 0) return record;
    }
    PID_NXT_LNKDB(DBCB, pid, &table, &key_kind, &key_id, &record);
  }
  return -1;
}


int16_t kind_of(int32_t id) {
  const std::string b = svtx::element_bytes(id);
  return b.size() >= 2 ? qor::ld_i16(b.data()) : 0;
}

// The text of a movable element (7 string, 8 centred string, 9 mark, 19
// user symbol) into a pick entry; false for any other kind.
bool text_entry(int32_t id, PICK_ENTRY* e) {
  const int16_t kind = kind_of(id);
  if (kind != 7 && kind != 8 && kind != 9 && kind != 19) return false;
  *e = PICK_ENTRY{};
  e->id = id;
  e->kind = kind;
  std::string text;
  if (kind == 19) {
    text = "境界標";
  } else if (kind == 7 || kind == 8) {
    DB_SEEK(DBCB, id);
    DBCAL_ELEMENT rec{};
    uint8_t t[82] = {};
    if (DB_READ_EX2(DBCB, &rec) == 0) DB_STR_READ(DBCB, t);
    text = std::string(qor::pstr_view(t));
  }
  qor::pstr_set(e->text, text.substr(0, qor::safe_cut(text, 28)), 28);
  return true;
}

// The member ids of a set element (after its 58 parameter bytes).
std::vector<int32_t> members_of(int32_t set) {
  const std::string b = svtx::element_bytes(set);
  std::vector<int32_t> m;
  for (size_t at = 60; at + 4 <= b.size(); at += 4) m.push_back(qor::ld_i32(b.data() + at));
  return m;
}

// The texts of element `id` into the pick list: a set gives its member
// texts (each set once, so a set that holds itself ends), another element
// itself when it is movable.
void add_texts(int32_t id, PICK_LIST* picks, std::vector<int32_t>* seen = nullptr) {
  id = id < 0 ? -id : id;
  // SYUGO_GET_SP.
  if (kind_of(id) == 13) {
    std::vector<int32_t> own;
    if (seen == nullptr) seen = &own;
    if (std::find(seen->begin(), seen->end(), id) != seen->end()) return;
    seen->push_back(id);
    for (int32_t m : members_of(id))
      if (m != -1 && m != 0) add_texts(m < 0 ? -m : m, picks, seen);  // -1: an empty slot
    return;
  }
  if (picks->count >= 10) return;
  for (int i = 0; i < picks->count; ++i)
    if (picks->entry[i].id == id) return;
  if (text_entry(id, &picks->entry[picks->count])) ++picks->count;
}

// The number a lot text stands for; 0 when it is none.
int32_t number_of(const PICK_LIST& picks) {
  for (int i = 0; i < picks.count; ++i) {
    const std::string_view t = qor::pstr_view(picks.entry[i].text);
    int32_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return v;
  }
  return 0;
}

// The four texts of a triangle's link record (kind 35: the parcel entity
// and the triangle number in its content, the texts number, base, "×" and
// height, then the leader): the values computed anew and formatted by the
// area conditions, the label by their style. A value that cannot be
// computed keeps its text as it stands in the drawing.
void triangle_texts(const LNK_REC& rec, PICK_LIST* picks, DRAG_POINTS* start) {
  const int32_t entity = qor::ld_i32(rec.content);
  const int16_t number = qor::ld_i16(rec.content + 4);
  uint8_t label[81] = {}, base[81] = {}, height[81] = {};
  SET_SAN_NO(number, SAN_K_FLG(), label);
  double b = 0, h = 0, centre[2] = {};
  const bool computed = svtx::READ2SAN_RORC(entity, number, &b, &h, &centre) == 0;
  *start = DRAG_POINTS{};
  if (computed) {
    start->count = 1;
    start->xy[0][0] = centre[0];
    start->xy[0][1] = centre[1];
  }
  if (computed) svtx::CHG_STR_FOR_SAN(b, h, base, height);
  const uint8_t* made[4] = {label, base, nullptr, height};
  *picks = PICK_LIST{};
  for (int k = 0; k < 4; ++k) {
    PICK_ENTRY& e = picks->entry[picks->count];
    if (!text_entry(rec.pid[k] < 0 ? -rec.pid[k] : rec.pid[k], &e)) {
      // A text gone is written anew.
      e = PICK_ENTRY{};
      e.id = 0;
      e.kind = 7;
    }
    if (k == 2) qor::pstr_set(e.text, "×", 28);
    else if (k == 0 || computed) qor::pstr_set(e.text, qor::pstr_view(made[k]).substr(0, 28), 28);
    ++picks->count;
  }
}

// The element a text names, where its leader starts: the record's third id
// (after the text and its leader) for a point name (1), a network name
// (41) and kind 127; the fifth (after the two texts of the pair and their
// leaders) for a pair (5); for a lot set (37) the record's third id, or,
// for a set without a record or whose record names nothing there, the
// set's second member (between its text and its leader). -1 for a kind
// with no such element.
int32_t named_by(const LNK_REC& rec, const svtx::Picked& p) {
  switch (p.link_kind) {
    case 1:
    case 41:
    case 127:
      return rec.pid[2];
    case 5:
      return rec.pid[4];
    case 37: {
      if (p.record > 0 && EXIST_PID(rec.pid[2])) return rec.pid[2];
      if (kind_of(p.key) != 13) return -1;
      const std::vector<int32_t> m = members_of(p.key);
      return m.size() >= 2 ? m[1] : -1;
    }
    default:
      return -1;
  }
}

// Element `n` found at the cursor taken when it is linked or in a linked
// set (or a class-3 set without a link record) and its texts can move.
bool take(int32_t n, bool triangles_only, svtx::Picked* out) {
  svtx::Picked p;
  LNK_REC rec{};
  p.record = link_of(n, 1, &rec);
  if (triangles_only && (p.record <= 0 || rec.key_kind != 35)) return false;
  if (p.record > 0 && rec.key_kind == 35) {
    p.link_kind = 35;
    p.key = rec.key_id < 0 ? -rec.key_id : rec.key_id;
    p.leader = rec.pid[4];
    DRAG_POINTS start{};
    triangle_texts(rec, &p.picks, &start);
    if (p.leader > 0 && EXIST_PID(p.leader)) GET_HIKIDASHI_REC(&p.points, p.leader);
    else p.leader = -1, p.points = start;
    *out = p;
    return true;
  }
  int32_t text = -1;
  if (p.record > 0) {
    p.link_kind = rec.key_kind;
    p.key = rec.key_id < 0 ? -rec.key_id : rec.key_id;
    text = p.link_kind == 37 ? p.key : rec.pid[0];
    if (p.link_kind == 1 && !EXIST_PID(text)) text = n;
    p.leader = rec.pid[1];
    // A pair: the text picked (or whose leader was picked) of the two.
    if (p.link_kind == 5 && (n == rec.pid[2] || n == rec.pid[3])) {
      text = rec.pid[2];
      p.leader = rec.pid[3];
    }
  } else {
    int32_t set = n;
    PIC_SET(DBCB, &set);
    for (int guard = 0; set > 0 && guard < 1000; ++guard) {
      const std::string b = svtx::element_bytes(set);
      int32_t set_class = 0;
      if (b.size() >= 20) CHK_SET_NAME(&set_class, qor::PStr(b.substr(4, 16)).raw());
      if (set_class != 0) {
        p.record = link_of(set, set_class, &rec);
        if (p.record > 0) {
          p.link_kind = rec.key_kind;
          p.key = set;
          text = set;
          p.leader = rec.pid[1];
          break;
        }
        if (set_class == 3) {
          PICK_LIST probe{};
          add_texts(set, &probe);
          const int32_t number = number_of(probe);
          if (number >= 1 && number <= 99999) {
            p.record = -9999;
            p.link_kind = 37;
            p.key = set;
            text = set;
            const std::vector<int32_t> m = members_of(set);
            p.leader = m.size() >= 3 ? m[2] : -1;
            break;
          }
        }
      }
      PIC_SNEXT(DBCB, &set);
    }
    if (p.record == -1) return false;
  }
  add_texts(text, &p.picks);
  if (p.picks.count == 0) return false;
  if (p.leader > 0 && EXIST_PID(p.leader)) {
    GET_HIKIDASHI_REC(&p.points, p.leader);
  } else {
    p.leader = -1;
    // A new leader starts at the centre of what the text names.
    double x = 0, y = 0;
    if (svtx::GET_SENTER_COORD(named_by(rec, p), &x, &y)) {
      p.points.count = 1;
      p.points.xy[0][0] = x;
      p.points.xy[0][1] = y;
    }
  }
  *out = p;
  return true;
}

}  // namespace

namespace svtx {

bool GET_SENTER_COORD(int32_t id, double* x, double* y) {
  if (!EXIST_PID(id)) return false;
  const std::string b = svtx::element_bytes(id < 0 ? -id : id);
  // Kind, layer, view and attribute, then the element's points.
  auto at = [&](size_t o) { return qor::ld_f64(b.data() + o); };
  const int16_t kind = b.size() >= 2 ? qor::ld_i16(b.data()) : 0;
  if ((kind == 1 || kind == 7 || kind == 8 || kind == 9) && b.size() >= 24) {
    *x = at(8);
    *y = at(16);
    return true;
  }
  if (kind == 2 && b.size() >= 40) {
    *x = (at(8) + at(24)) / 2;
    *y = (at(16) + at(32)) / 2;
    return true;
  }
  return false;
}

bool PICK_STRING(double x, double y, double radius, bool next, Picked* picked, bool triangles_only) {
  int32_t n = -1;
  if (next && walk.last > 0) {
    PIC_PRM(DBCB, walk.x, walk.y, walk.r, &n);
    // Back to the element found last, then on from it.
    while (n > 0 && n != walk.last) PIC_NEXT(DBCB, &n);
    if (n > 0) PIC_NEXT(DBCB, &n);
    if (n <= 0) PIC_PRM(DBCB, walk.x, walk.y, walk.r, &n);
  } else {
    walk = Walk{x, y, radius, -1};
    PIC_PRM(DBCB, x, y, radius, &n);
  }
  const int32_t first = n;
  for (int guard = 0; n > 0 && guard < 100000; ++guard) {
    if (take(n, triangles_only, picked)) {
      walk.last = n;
      return true;
    }
    // The set lookups may have moved the walk: back to n, then on.
    const int32_t at = n;
    PIC_PRM(DBCB, walk.x, walk.y, walk.r, &n);
    while (n > 0 && n != at) PIC_NEXT(DBCB, &n);
    if (n > 0) PIC_NEXT(DBCB, &n);
    if (n == first) break;
  }
  return false;
}

}  // namespace svtx

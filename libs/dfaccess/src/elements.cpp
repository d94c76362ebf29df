// Element records by kind: the expanded, older and compact record forms,
// parameter sets and the extended data of dimensions.
#include <cmath>

#include "drawfile/dim_point.h"
#include "drawfile/element_forms.h"
#include "internal.h"
#include "qcore/record.h"

namespace dfa {
namespace {

// The record forms of the format module answered with this library's
// cursor, name and attribute calls.
class FileElementCalls final : public df::ElementCalls {
 public:
  explicit FileElementCalls(dfa_dbcb* cb) : cb_(cb) {}

  // db_get, with the page the cursor stands on looked up once: a read that
  // stays inside that page short of its end is copied straight from it.
  // Nothing a record read calls moves pages, so the view holds for the
  // life of this object.
  void get(void* buf, int16_t count) override {
    dfa_dbcb* cb = cb_;
    if (cb->rtn1 == 0 && count >= 0 && buf && cb->pos >= 1 && cb->l_dno >= 1) {
      if (!page_ || page_no_ != cb->r_pno) {
        page_no_ = cb->r_pno;
        page_ = g.map.held(df::kAreaElem, page_no_);
      }
      int32_t n = count;
      uint8_t rtn = 0;
      if (int32_t(cb->pos) + n - 1 > cb->leng) {
        n = std::max<int32_t>(0, int32_t(cb->leng) - cb->pos + 1);
        rtn = 2;
      }
      if (page_ && cb->l_dno - 1 + n < int32_t(df::kPageSize)) {
        std::memcpy(buf, page_ + (cb->l_dno - 1), size_t(n));
        cb->l_dno = uint16_t(cb->l_dno + n);
        cb->pos = uint16_t(cb->pos + n);
        cb->rtn1 = rtn;
        cb->state = DFA_GET_PUT;
        return;
      }
    }
    cur_get(cb, buf, count);
  }
  // The record of the current element from its stored fixed part when all
  // of it lies inside the page the cursor stands on, short of its end, and
  // inside the element (drawfile::read_expanded_at, with the records kept
  // in `memo`): the cursor is left where reading it field by field through
  // `get` would leave it. False (cursor and record untouched) when any part
  // of it would take `get`'s long way.
  bool read_fixed(uint8_t* rec, df::ExpandedMemo& memo) {
    dfa_dbcb* cb = cb_;
    if (cb->rtn1 != 0 || cb->pos < 1 || cb->l_dno < 1) return false;
    const int32_t room = std::min<int32_t>(int32_t(cb->leng) - cb->pos + 1, int32_t(df::kPageSize) - cb->l_dno);
    if (room < 2) return false;
    page_no_ = cb->r_pno;
    page_ = elem_page(page_no_);
    if (!page_) return false;
    const size_t n = df::read_expanded_at(*this, page_ + (cb->l_dno - 1), size_t(room), rec, memo, g.store);
    if (n == 0) return false;
    cb->l_dno = uint16_t(cb->l_dno + n);
    cb->pos = uint16_t(cb->pos + n);
    cb->state = DFA_GET_PUT;
    return true;
  }
  void put(const void* data, int16_t count) override { db_put(cb_, data, count); }
  uint64_t answers_generation() override { return att_answers_generation(); }
  void name_text(int16_t number, char* buf) override {
    std::string name;
    name_get(number, name);
    set_zstr(buf, name, 257);
  }
  int16_t name_number(const char* text) override { return name_put(zstr(text, 256)); }

  int16_t att_pnt(int16_t pen) override { return ::att_pnt(cb_, pen); }
  int16_t att_line(int16_t pen, int16_t kind, double a, double b, double c) override {
    return ::att_line(cb_, pen, kind, a, b, c);
  }
  int16_t att_line_detail(int16_t pen, int16_t kind, uint8_t nseg, const float* segs10, const char* name) override {
    return ::att_line_detail(cb_, pen, kind, nseg, segs10, name);
  }
  int16_t att_face(int16_t v1, int16_t v2) override { return ::att_face(cb_, v1, v2); }
  int16_t att_symb(int16_t pen, int16_t font, double size) override { return ::att_symb(cb_, pen, font, size); }
  int16_t att_symb_detail(int16_t pen, int16_t font, double size, double ratio, double slant, uint8_t base,
                          double spacing) override {
    return ::att_symb_detail(cb_, pen, font, size, ratio, slant, base, spacing);
  }
  int16_t att_mark(int16_t pen, int16_t mark, double size) override { return ::att_mark(cb_, pen, mark, size); }
  int16_t att_arrow(int16_t kind, int16_t code, double size) override { return ::att_arrow(cb_, kind, code, size); }
  int16_t att_arrow_ex(int16_t skind, int16_t spos, double ssize, int16_t ekind, int16_t epos,
                       double esize) override {
    return ::att_arrow_ex(cb_, skind, spos, ssize, ekind, epos, esize);
  }

  void get_att_pnt(int16_t no, int16_t* pen) override { ::get_att_pnt(cb_, no, pen); }
  void get_att_line(int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c) override {
    ::get_att_line(cb_, no, pen, kind, a, b, c);
  }
  void get_att_line_detail(int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs10,
                           char* name) override {
    ::get_att_line_detail(cb_, no, pen, kind, nseg, segs10, name);
  }
  void get_att_face(int16_t no, int16_t* v1, int16_t* v2) override { ::get_att_face(cb_, no, v1, v2); }
  void get_att_symb(int16_t no, int16_t* pen, int16_t* font, double* size) override {
    ::get_att_symb(cb_, no, pen, font, size);
  }
  void get_att_symb_detail(int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio, double* slant,
                           uint8_t* base, double* spacing) override {
    ::get_att_symb_detail(cb_, no, pen, font, size, ratio, slant, base, spacing);
  }
  void get_att_mark(int16_t no, int16_t* pen, int16_t* mark, double* size) override {
    ::get_att_mark(cb_, no, pen, mark, size);
  }
  void get_att_arrow(int16_t no, int16_t* kind, int16_t* code, double* size) override {
    ::get_att_arrow(cb_, no, kind, code, size);
  }
  void get_att_arrow_ex(int16_t no, int16_t* skind, int16_t* spos, double* ssize, int16_t* ekind, int16_t* epos,
                        double* esize) override {
    ::get_att_arrow_ex(cb_, no, skind, spos, ssize, ekind, epos, esize);
  }

 private:
  dfa_dbcb* cb_;
  const uint8_t* page_ = nullptr;
  uint16_t page_no_ = 0;
};

// Zeroes a record through the C library's memset: inlined with the size
// known, the compiler's string-store form costs more than the whole
// field-by-field read of a small element.
[[gnu::noipa]] void zero_record(void* rec, size_t size) { std::memset(rec, 0, size); }

// The record zeroed; the kind of the current element.
int16_t start_read(FileElementCalls& calls, void* rec, size_t size) {
  zero_record(rec, size);
  int16_t kind = 0;
  calls.get(&kind, 2);
  return kind;
}

}  // namespace

// Geometry (x1, y1, x2, y2) of a line or dimension element for the
// dimension extended data; false for other elements.
static bool dim_geometry(int32_t number, double g4[4]) {
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count()) return false;
  std::vector<uint8_t> d;
  if (!elem_data(id, d)) return false;
  if (d.size() < 2) return false;
  int16_t k = qor::ld_i16(d.data());
  size_t at;
  // The head after the kind: layer, view field and the attribute numbers.
  if (k == 2 || k == 52) at = 2 + 6;
  else if (k == 11 || k == 61) at = 2 + 8;
  else return false;
  if (d.size() < at + 32) return false;
  for (int i = 0; i < 4; ++i) g4[i] = qor::ld_f64(d.data() + at + 8 * i);
  return true;
}

void dim_convert_old() {
  auto& ki = g.ex_kind[df::kExAny];
  std::vector<int32_t> ids = ki.ids;
  dfa_dbcb tmp{};
  for (int32_t id : ids) {
    if (id <= 0 || id >= int32_t(g.ex_items.size()) || g.ex_items[size_t(id)].deleted) continue;
    std::vector<uint8_t> rec;
    if (!ex_read(id, rec) || rec.size() != 25 || std::memcmp(rec.data(), "prmN", 4) != 0) continue;
    int32_t el = qor::ld_i32(rec.data() + 4);
    if (el <= 0) continue;
    db_put_dim_exdata(&tmp, el, rec.data() + 8);
    ex_delete(id);
  }
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t db_read_ex2(dfa_dbcb* cb, db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  FileElementCalls calls(cb);
  // Records of the elements read before, kept while no page changed.
  static df::ExpandedMemo memo;
  if (calls.read_fixed(reinterpret_cast<uint8_t*>(rec), memo)) return 0;
  df::read_expanded(calls, start_read(calls, rec, sizeof *rec), reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t db_write_ex2(dfa_dbcb* cb, const db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  const auto* r = reinterpret_cast<const uint8_t*>(rec);
  // Attribute numbers of the records written before, while the answers hold.
  static df::ExpandedWriteMemo memo;
  // A record of kept numbers appended inside a page: its stored bytes are
  // composed where db_put would copy them to (a place with room for the
  // longest; a record near the page's end takes db_put's way).
  if (uint8_t* to = cur_append_room(cb, int32_t(df::kMaxStoredFixed))) {
    if (const size_t n = df::store_kept(r, memo, att_answers_generation(), to)) {
      cur_appended(cb, int32_t(n));
      return 0;
    }
  }
  FileElementCalls calls(cb);
  df::write_expanded_kept(calls, r, memo);
  return 0;
}

int16_t db_read_ex(dfa_dbcb* cb, db_element_ex* rec) {
  int16_t rc = db_read_ex2(cb, rec);
  if (rc != 0) return rc;
  df::to_older(reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t db_write_ex(dfa_dbcb* cb, const db_element_ex* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  FileElementCalls calls(cb);
  df::write_older(calls, reinterpret_cast<const uint8_t*>(rec));
  return 0;
}

// The compact record: attribute values in their short form.
int16_t db_read(dfa_dbcb* cb, db_element_compact* rec, int16_t) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  FileElementCalls calls(cb);
  df::read_compact(calls, start_read(calls, rec, sizeof *rec), reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t db_write(dfa_dbcb* cb, const db_element_compact* rec) {
  DFA_NEED_OPEN(-1);
  if (!rec) return -1;
  FileElementCalls calls(cb);
  df::write_compact(calls, reinterpret_cast<const uint8_t*>(rec));
  return 0;
}

int16_t db_prmset_make(dfa_dbcb* cb, int16_t value, const uint8_t* name, int32_t v, int32_t first,
                       int32_t last, uint8_t collect) {
  DFA_NEED_OPEN(-1);
  uint8_t head[60] = {};
  qor::st_i16(head, 13);
  qor::st_i16(head + 2, value);
  std::memset(head + 4, ' ', 16);
  std::string nm = pstr(name, 16);
  std::memcpy(head + 4, nm.data(), safe_len(nm, 16));
  qor::st_i32(head + 20, v);
  qor::st_i32(head + 24, first);
  qor::st_i32(head + 28, last);
  head[32] = collect;
  // An element holds at most 65535 bytes: (65535 - 60) / 4 numbers.
  const int64_t max_numbers = (65535 - 60) / 4;
  std::vector<int32_t> nums;
  if (!collect) {
    for (int64_t n = first; n <= last && int64_t(nums.size()) < max_numbers; ++n) nums.push_back(int32_t(n));
  } else {
    int32_t maxno = df::elem_external(g.elem.count());
    for (int64_t n = std::max<int64_t>(first, 1); n <= last && n <= maxno && nums.size() < 2048; ++n) {
      int32_t id = df::elem_internal(int32_t(n));
      df::PrmEntry e = prm_get(id);
      if (e.page == 0 || e.deleted || e.len < 2) continue;
      int16_t k;
      df::AreaPos p{e.page, e.off};
      elem_read(p, &k, 2);
      if (k == 13) nums.push_back(int32_t(n));
    }
    if (nums.empty()) return 0;
  }
  db_eof(cb);
  db_put(cb, head, 60);
  if (!nums.empty()) db_put(cb, nums.data(), int16_t(nums.size() * 4));
  cut_skp(cb);
  return 0;
}

namespace {
bool read_set(int32_t number, std::vector<int32_t>& members) {
  int32_t id = df::elem_internal(number);
  if (id <= 0 || id > g.elem.count()) return false;
  std::vector<uint8_t> d;
  if (!elem_data(id, d) || d.size() < 60 || qor::ld_i16(d.data()) != 13) return false;
  members.clear();
  for (size_t at = 60; at + 4 <= d.size() && members.size() < 2048; at += 4)
    members.push_back(qor::ld_i32(d.data() + at));
  return true;
}
bool is_set(int32_t number) {
  std::vector<int32_t> m;
  return read_set(number, m);
}
}  // namespace

int16_t db_prmset_del(dfa_dbcb* cb, int32_t number) {
  DFA_NEED_OPEN(-1);
  dfa_dbcb copy = *cb;
  std::vector<int32_t> members;
  if (!read_set(number, members)) return 0;
  db_iddel(&copy, number);
  std::vector<int32_t> queue;
  for (int32_t m : members) {
    if (is_set(m)) {
      if (queue.size() < 2048) queue.push_back(m);
    } else {
      db_iddel(&copy, m);
    }
  }
  for (int32_t s : queue) {
    std::vector<int32_t> sub;
    if (!read_set(s, sub)) continue;
    db_iddel(&copy, s);
    for (int32_t m : sub) db_iddel(&copy, m);
  }
  *cb = copy;
  return 0;
}

int16_t db_put_dim_exdata(dfa_dbcb* cb, int32_t number, const void* in17) {
  DFA_NEED_OPEN(-1);
  if (!in17) return -1;
  uint8_t item[33] = {};
  std::memcpy(item, in17, 17);
  uint8_t mode = item[0];
  double g4[4];
  if ((mode == 1 || mode == 2) && dim_geometry(number, g4)) {
    double dist, ang;
    df::dim_point_measure(g4, qor::ld_f64(item + 1), qor::ld_f64(item + 9), dist, ang);
    qor::st_f64(item + 17, dist);
    qor::st_f64(item + 25, ang);
  }
  return db_put_prim_exdata(cb, number, -2, item, 33) == 33 ? 0 : -1;
}

int16_t db_get_dim_exdata(dfa_dbcb* cb, int32_t number, void* out17) {
  DFA_NEED_OPEN(-1);
  if (!out17) return -1;
  uint8_t item[33];
  if (db_get_prim_exdata(cb, number, -2, item, 33) != 33) return -1;
  uint8_t mode = item[0];
  double g4[4];
  if ((mode == 1 || mode == 2) && dim_geometry(number, g4)) {
    double sd = qor::ld_f64(item + 17), sa = qor::ld_f64(item + 25);
    double dist, ang;
    df::dim_point_measure(g4, qor::ld_f64(item + 1), qor::ld_f64(item + 9), dist, ang);
    if (std::fabs(dist - sd) > 1e-7 || std::fabs(ang - sa) > 1e-12) {
      double x, y;
      df::dim_point_place(g4, sd, sa, x, y);
      qor::st_f64(item + 1, x);
      qor::st_f64(item + 9, y);
    }
  }
  std::memcpy(out17, item, 17);
  return 0;
}

}  // extern "C"

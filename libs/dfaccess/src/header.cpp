// Drawing header, image block, source-file name, mode information, print
// conditions, view fields and drawing names.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "internal.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace dfa {

// Loads the header and image blocks into g, where the setters change them until hdr_close writes
// them back.
void hdr_open() {
  uint8_t b[382];
  g.store.read(0, df::kHeaderOff, sizeof b, b);
  g.hdr = qor::ld_rec<df::HeaderBlock>(b);
  uint8_t ib[300];
  g.store.read(0, df::kImageOff, sizeof ib, ib);
  // A block without the mark has its 17 bytes at 266 moved up to 279 and the gap cleared. The two
  // ranges overlap, hence memmove. The result is stored at once with the mark, so the shift is not
  // repeated at the next open.
  if (qor::ld_i32(ib + 296) != df::kImageMark) {
    std::memmove(ib + 279, ib + 266, 17);
    std::memset(ib + 266, 0, 13);
    qor::st_i32(ib + 296, df::kImageMark);
    g.store.write(0, df::kImageOff, sizeof ib, ib);
    g.img_changed = true;
  }
  g.img = qor::ld_rec<df::ImageBlock>(ib);
}

// Writes both blocks when either has changed, after renewing the edit date. The setters only raise
// the flags, so without this call their changes stay in memory.
void hdr_close() {
  if (g.hdr_changed || g.img_changed) {
    std::time_t t = std::time(nullptr);
    std::tm lt{};
    localtime_r(&t, &lt);
    g.hdr.edit = df::Ymd{int16_t(lt.tm_year + 1900), int16_t(lt.tm_mon + 1), int16_t(lt.tm_mday)};
    // A creation year outside 1980 to 2079 counts as missing and takes today's date.
    if (g.hdr.make.year < 1980 || g.hdr.make.year > 2079) g.hdr.make = g.hdr.edit;
    g.store.write(0, df::kHeaderOff, sizeof g.hdr, &g.hdr);
    g.store.write(0, df::kImageOff, sizeof g.img, &g.img);
  }
  // The stamp is handled apart from the change flags: a drawing that carries it gets the current
  // value even if nothing else changed.
  if (g.stamp.len == 4 && std::memcmp(g.stamp.text, "STEP", 4) == 0) {
    g.stamp.value = df::kStampCurrent;
    g.store.write(0, df::kStampOff, sizeof g.stamp, &g.stamp);
  }
}

// Replaces unusable values in the mode information with defaults. mode_changed is raised only
// where a value is really replaced, so a block that is already in order stays unmarked.
void mode_check() {
  uint8_t* m = g.mode;
  auto set16 = [&](int off, int16_t v) {
    if (qor::ld_i16(m + off) != v) {
      qor::st_i16(m + off, v);
      g.mode_changed = true;
    }
  };
  int16_t pm = qor::ld_i16(m + 1536);
  if (pm != 10 && pm != 16 && pm != 32 && pm != 256) set16(1536, 10);
  if (m[1538] != 18) {
    m[1538] = 18;
    g.mode_changed = true;
  }
  // Two parallel tables indexed by arrow kind 0 to 17: 2-byte lengths from 1540 and 8-byte angles
  // from 1580. arrow_atr_get reads its angles from the second one.
  for (int k = 0; k <= 17; ++k) {
    int16_t len;
    double ang;
    if (k == 0) { len = 300; ang = M_PI / 12; }
    else if (k == 1 || (k >= 6 && k <= 9)) { len = 300; ang = 0.261799; }
    else if (k == 2 || k == 11 || k == 12 || k == 13 || k == 15) { len = 250; ang = 0.463648; }
    else if (k == 3 || k == 4 || k == 5 || k == 10 || k == 14) { len = 750; ang = 0.165149; }
    else { len = 353; ang = 0.785398; }
    if (qor::ld_i16(m + 1540 + 2 * k) == 0) set16(1540 + 2 * k, len);
    double have = qor::ld_f64(m + 1580 + 8 * k);
    // Written as a negated comparison so that NaN is replaced too, along with zero, negative and
    // tiny angles.
    if (!(have >= 0.00001)) {
      qor::st_f64(m + 1580 + 8 * k, ang);
      g.mode_changed = true;
    }
  }
  if (qor::ld_i16(m + 1281) <= 0) set16(1281, 100);
  int16_t a = qor::ld_i16(m + 592), b = qor::ld_i16(m + 594), c = qor::ld_i16(m + 596);
  // The three values are treated as one set: a single zero resets them all.
  if (a == 0 || b == 0 || c == 0) {
    set16(592, 70);
    set16(594, 15);
    set16(596, 20);
  }
  // A count byte followed by that many 2-byte values. Only the counted values are checked, but one
  // bad value or a count outside 1 to 10 replaces the whole list, so old and default entries are
  // not mixed.
  uint8_t cnt = m[1285];
  bool bad = cnt < 1 || cnt > 10;
  for (int i = 0; !bad && i < cnt; ++i)
    if (qor::ld_i16(m + 1286 + 2 * i) <= 0) bad = true;
  if (bad) {
    m[1285] = 10;
    const int16_t v[10] = {60, 15, 60, 15, 3, 15, 3, 15, 3, 15};
    for (int i = 0; i < 10; ++i) qor::st_i16(m + 1286 + 2 * i, v[i]);
    g.mode_changed = true;
  }
}

// -------------------------------------------------- view fields

namespace {

// Returns an all-zero entry for numbers out of range and for multiples of 256, which hold no view
// field. Its presence is 0, so callers treat such a number as absent without a check of their own.
df::VFieldDirEntry vf_entry(int32_t n) {
  df::VFieldDirEntry e{};
  if (n <= 0 || n > g.vfield.count() || n % 256 == 0) return e;
  g.vfield.read(n, &e);
  return e;
}

// Page and byte position both count from 1, and a record takes 90 bytes: number 1 sits at page 1,
// position 1, and number 2 starts at position 91. Multiples of 256 are not squeezed out and still
// use up a slot.
df::AreaPos vf_pos(int32_t n) {
  return df::AreaPos{uint16_t((n - 1) / df::kVFieldsPerPage + 1),
                     uint16_t(((n - 1) % df::kVFieldsPerPage) * 90 + 1)};
}

df::VFieldRecord vf_record(int32_t n) {
  df::VFieldRecord r{};
  df::AreaPos p = vf_pos(n);
  g.map.read(df::kAreaViewField, p, &r, sizeof r);
  return r;
}

// Directory entry and record repeat the number, so they are written together to stay in step.
void vf_write(int32_t n, const df::VFieldDirEntry& e, const df::VFieldRecord& r) {
  g.vfield.write(n, &e);
  df::AreaPos p = vf_pos(n);
  g.map.write(df::kAreaViewField, p, &r, sizeof r, &g.vfield.desc());
}

// Make the directory reach number n; the numbers in between get the default block.
bool vf_extend(int32_t n) {
  while (g.vfield.count() < n) {
    // A full drawing takes no view field it cannot keep: each entry and
    // its record find their pages before the entry is made.
    const int32_t link = g.vfield.new_id_pages();
    if (link < 0 || !g.map.room(df::kAreaViewField, vf_pos(df::next_dir_id(g.vfield.count(), 256)),
                                sizeof(df::VFieldRecord), uint32_t(link)))
      return false;
    // The loop stops as soon as n itself exists and leaves its entry and record to the caller.
    // With a count of 2 and n = 5, numbers 3 and 4 get defaults here and 5 is filled in by
    // def_vfield2.
    int32_t id = g.vfield.new_id();
    if (id > 0x7FFF) return false;
    if (id == n) break;
    df::VFieldRecord r{};
    // A negative number marks a field that exists but was not defined: vf_block refuses it and
    // sch_vfield passes over it.
    r.number = int16_t(-id);
    std::memset(r.name, ' ', 16);
    qor::st_f64(r.block + 16, 1.0);
    qor::st_f64(r.block + 24, 1.0);
    qor::st_f32(r.block + 64, 1.0f);
    qor::st_f32(r.block + 68, 1.0f);
    vf_write(id, df::VFieldDirEntry{int16_t(-id), 0, 0, 1, 0}, r);
  }
  return g.vfield.count() >= n;
}

// Fetches origin and angle for the coordinate transforms. False means the number is absent,
// deleted or negative, and the transforms then pass the point through unchanged.
bool vf_block(int16_t n, double& ox, double& oy, double& a) {
  df::VFieldDirEntry e = vf_entry(n);
  if (e.number <= 0 || e.presence == 0) return false;
  df::VFieldRecord r = vf_record(n);
  ox = qor::ld_f64(r.block);
  oy = qor::ld_f64(r.block + 8);
  a = qor::ld_f64(r.block + 32);
  return true;
}

// Returns the first of the eight print-condition pages, creating them on first use, or 0 if a page
// cannot be had. The area descriptor is set after the last page is written, so a failure halfway
// leaves the old one in place.
int32_t prt_first() {
  df::AreaDesc& d = g.at.print;
  if (d.first > 0 && d.run == 8 && d.count == 4096) return d.first;
  uint8_t zeros[2048];
  // The pages are filled with the character '0', not with zero bytes.
  std::memset(zeros, '0', sizeof zeros);
  uint32_t first = 0;
  for (int i = 0; i < 8; ++i) {
    uint32_t p = g.map.new_table_page();
    if (p == 0) return 0;
    if (i == 0) first = p;
    g.store.write(p, 0, 2048, zeros);
  }
  d = df::AreaDesc{uint16_t(first), 8, 4096, 0, 0};
  return int32_t(first);
}

// A rectangle of four reals kept in the header (paper frame, paper size).
void put_rect(void* dst, double x1, double y1, double x2, double y2) {
  double v[4] = {x1, y1, x2, y2};
  std::memcpy(dst, v, sizeof v);
  g.hdr_changed = true;
}
void get_rect(const void* src, double* x1, double* y1, double* x2, double* y2) {
  double v[4];
  std::memcpy(v, src, sizeof v);
  if (x1) *x1 = v[0];
  if (y1) *y1 = v[1];
  if (x2) *x2 = v[2];
  if (y2) *y2 = v[3];
}

// Writes a blank-padded field without a terminator, cutting longer names. The width comes from the
// caller; the message field uses 60.
void put_fixed16(char* dst, const uint8_t* name, size_t width) {
  std::memset(dst, ' ', width);
  std::string s = pstr(name, width);
  std::memcpy(dst, s.data(), safe_len(s, width));
}

void get_fixed_p(const char* src, size_t width, uint8_t* out) {
  if (out) set_pstr(out, fixed_text(src, width), width);
}

// The record holds the index and a name number, with -1 for an empty text. An existing record for
// the index is rewritten, so there is no second one for later lookups to trip over.
void store_gname(int16_t index, std::string_view text) {
  int16_t no = text.empty() ? int16_t(-1) : name_put(text);
  uint8_t r[4];
  qor::st_i16(r, index);
  qor::st_i16(r + 2, no);
  if (int32_t id = ex_find(df::kExLayGrp, index)) ex_rewrite(id, r, 4);
  else ex_append(df::kExLayGrp, r, 4, index);
}

bool load_gname(int16_t index, std::string& out) {
  out.clear();
  int32_t id = ex_find(df::kExLayGrp, index);
  std::vector<uint8_t> rec;
  if (!id || !ex_read(id, rec) || rec.size() < 4) return false;
  int16_t no = qor::ld_i16(rec.data() + 2);
  // The -1 stored for an empty text ends up here, so an emptied name reads back as not found.
  if (no <= 0) return false;
  return name_get(no, out);
}

}  // namespace

void vfield_open() {}

// Copies the eleven header names into extension records, which is where load_gname looks; it does
// not read the header.
void gnames_to_ex() {
  for (int16_t i = 0; i <= 10; ++i) store_gname(i, fixed_text(g.hdr.gname[i], 16));
}

}  // namespace dfa

using namespace dfa;

extern "C" {

void set_version(dfa_dbcb*, int16_t v) {
  DFA_NEED_OPEN();
  g.hdr.version = v;
  g.hdr_changed = true;
}
// Unlike most getters here, this one gives 0 when no drawing is open; the others leave their
// outputs untouched.
void get_version(dfa_dbcb*, int16_t* v) {
  if (v) *v = g.open ? g.hdr.version : 0;
}
void set_sysnam(dfa_dbcb*, const uint8_t* name, int16_t number) {
  DFA_NEED_OPEN();
  put_fixed16(g.hdr.sysname, name, 16);
  g.hdr.sysno = number;
  g.hdr_changed = true;
}
void get_sysnam(dfa_dbcb*, uint8_t* name, int16_t* number) {
  DFA_NEED_OPEN();
  get_fixed_p(g.hdr.sysname, 16, name);
  if (number) *number = g.hdr.sysno;
}
void set_pname(dfa_dbcb*, const uint8_t* name, int16_t number) {
  DFA_NEED_OPEN();
  put_fixed16(g.hdr.pname, name, 16);
  g.hdr.pno = number;
  g.hdr_changed = true;
}
void get_pname(dfa_dbcb*, uint8_t* name, int16_t* number) {
  DFA_NEED_OPEN();
  get_fixed_p(g.hdr.pname, 16, name);
  if (number) *number = g.hdr.pno;
}
void set_selnam(dfa_dbcb*, const uint8_t* name) {
  DFA_NEED_OPEN();
  put_fixed16(g.hdr.selname, name, 16);
  g.hdr_changed = true;
}
void get_selnam(dfa_dbcb*, uint8_t* name) {
  DFA_NEED_OPEN();
  get_fixed_p(g.hdr.selname, 16, name);
}
void set_pframe(dfa_dbcb*, double x1, double y1, double x2, double y2) {
  DFA_NEED_OPEN();
  put_rect(g.hdr.pframe, x1, y1, x2, y2);
}
void get_pframe(dfa_dbcb*, double* x1, double* y1, double* x2, double* y2) {
  DFA_NEED_OPEN();
  get_rect(g.hdr.pframe, x1, y1, x2, y2);
}
void set_psize(dfa_dbcb*, double x1, double y1, double x2, double y2) {
  DFA_NEED_OPEN();
  put_rect(g.hdr.psize, x1, y1, x2, y2);
}
void get_psize(dfa_dbcb*, double* x1, double* y1, double* x2, double* y2) {
  DFA_NEED_OPEN();
  get_rect(g.hdr.psize, x1, y1, x2, y2);
}
void set_pmsg(dfa_dbcb*, const uint8_t* text) {
  DFA_NEED_OPEN();
  put_fixed16(g.hdr.msg, text, 60);
  g.hdr_changed = true;
}
void get_pmsg(dfa_dbcb*, uint8_t* text) {
  DFA_NEED_OPEN();
  get_fixed_p(g.hdr.msg, 60, text);
}
// The year is reduced to two digits: 1998 gives 98 and 2005 gives 5.
void get_make_ymd(dfa_dbcb*, int16_t* y, int16_t* m, int16_t* d) {
  DFA_NEED_OPEN();
  if (y) *y = int16_t(g.hdr.make.year % 100);
  if (m) *m = g.hdr.make.month;
  if (d) *d = g.hdr.make.day;
}
// hdr_close renews this date, so setters called in the current session do not show in it yet.
void get_edit_ymd(dfa_dbcb*, int16_t* y, int16_t* m, int16_t* d) {
  DFA_NEED_OPEN();
  if (y) *y = int16_t(g.hdr.edit.year % 100);
  if (m) *m = g.hdr.edit.month;
  if (d) *d = g.hdr.edit.day;
}

// The extension record takes the long text for any index. Indexes 0 to 10 also keep a 16-byte copy
// in the header, which may be cut short.
void set_gname_ex(dfa_dbcb*, int16_t index, const char* text) {
  DFA_NEED_OPEN();
  std::string t = zstr(text, 257);
  store_gname(index, t);
  if (index >= 0 && index <= 10) {
    qor::put_fixed(g.hdr.gname[index], 16, t);
    g.hdr_changed = true;
  }
}
uint8_t get_gname_ex(dfa_dbcb*, int16_t index, char* buf) {
  std::string s;
  bool ok = g.open && load_gname(index, s);
  if (buf) set_zstr(buf, ok ? s : std::string(), 258);
  return ok ? 1 : 0;
}
void set_gname(dfa_dbcb* cb, int16_t index, const uint8_t* name) {
  std::string s = pstr(name);
  set_gname_ex(cb, index, s.c_str());
}
// get_gname_ex fills buf even when it fails, so the name comes out empty rather than undefined.
void get_gname(dfa_dbcb* cb, int16_t index, uint8_t* name) {
  char buf[258];
  get_gname_ex(cb, index, buf);
  if (name) set_pstr(name, buf, 16);
}
// Stores the number as a prefix in the name itself: number 3 with text Wall becomes $KEI=3$Wall.
// The prefix takes 7 of the 16 bytes in the header copy.
void set_gname_detail(dfa_dbcb* cb, int16_t index, const char* text, int16_t number) {
  char buf[300];
  std::snprintf(buf, sizeof buf, "$KEI=%d$%s", number, zstr(text, 257).c_str());
  set_gname_ex(cb, index, buf);
}
uint8_t get_gname_detail(dfa_dbcb* cb, int16_t index, char* buf, int16_t* number) {
  char t[258];
  uint8_t ok = get_gname_ex(cb, index, t);
  std::string s = t;
  int16_t no = -1;
  // Only a prefix with a single digit is split off: $KEI=3$Wall gives 3 and Wall. Any other text
  // is returned whole with number -1. The length test comes first because positions 5 and 6 are
  // read.
  if (s.size() >= 7 && s.compare(0, 5, "$KEI=") == 0 && s[5] >= '0' && s[5] <= '9' && s[6] == '$') {
    no = int16_t(s[5] - '0');
    s = s.substr(7);
  }
  if (buf) set_zstr(buf, s, 258);
  if (number) *number = no;
  return ok;
}

void db_backimg_put(dfa_dbcb*, const char* name, int32_t v1, int32_t v2, const uint8_t* flags4) {
  DFA_NEED_OPEN();
  std::string n = zstr(name, 256);
  // An empty name just switches the image off; the stored name, positions and flags stay in the
  // block.
  if (n.empty()) {
    g.img.present = 0;
    g.img_changed = true;
    return;
  }
  uint8_t* b = reinterpret_cast<uint8_t*>(&g.img);
  g.img.present = 1;
  set_zstr(g.img.name, n, 257);
  g.img.pos1 = v1;
  g.img.pos2 = v2;
  // Without flags the ones already stored are kept.
  if (flags4) std::memcpy(g.img.flags, flags4, 4);
  // The order of these steps matters. Clearing 287 to 295 first lets zeros travel along with the
  // move by 7 bytes, so the old bytes 280 to 286 land at 287 to 293 and 294 and 295 become 0.
  // Bytes 272 to 286 are then cleared, and the 1 at 283 has to be written after that.
  std::memset(b + 287, 0, 9);
  std::memmove(b + 279, b + 272, 17);
  std::memset(b + 272, 0, 15);
  qor::st_i32(b + 283, 1);
  g.img.mark = df::kImageMark;
  g.img_changed = true;
}
// Without an open drawing or an image the outputs become an empty name and zeros, so no old data
// is left in them.
uint8_t db_backimg_get(dfa_dbcb*, char* name, int32_t* v1, int32_t* v2, uint8_t* flags4) {
  bool ok = g.open && g.img.present;
  if (name) set_zstr(name, ok ? zstr(g.img.name, 257) : std::string(), 258);
  if (v1) *v1 = ok ? g.img.pos1 : 0;
  if (v2) *v2 = ok ? g.img.pos2 : 0;
  if (flags4) {
    if (ok) std::memcpy(flags4, g.img.flags, 4);
    else std::memset(flags4, 0, 4);
  }
  return ok ? 1 : 0;
}
int16_t db_pastimg_count_get(dfa_dbcb*) { return g.open ? g.img.pasted : 0; }
void db_pastimg_count_put(dfa_dbcb*, int16_t count) {
  DFA_NEED_OPEN();
  g.img.pasted = std::clamp<int16_t>(count, 0, 10);
  g.img_changed = true;
}
// The count stops at 10 and is returned as it stands after the call. The block is marked changed
// even at the limit, so hdr_close writes it and renews the edit date.
int16_t db_pastimg_count_up(dfa_dbcb*) {
  DFA_NEED_OPEN(0);
  if (g.img.pasted < 10) ++g.img.pasted;
  g.img_changed = true;
  return g.img.pasted;
}
int16_t db_pastimg_count_down(dfa_dbcb*) {
  DFA_NEED_OPEN(0);
  if (g.img.pasted > 0) --g.img.pasted;
  g.img_changed = true;
  return g.img.pasted;
}
// Goes straight to the store and raises no change flag, so this call alone does not make hdr_close
// renew the edit date.
void db_orgfnm_def(dfa_dbcb*, const uint8_t* name) {
  DFA_NEED_OPEN();
  df::OrgFileRecord r{};
  r.mark = df::kOrgNameMark;
  std::string s = pstr(name, 80);
  r.len = uint8_t(safe_len(s, 80));
  std::memcpy(r.name, s.data(), r.len);
  g.store.write(0, df::kOrgNameOff, sizeof r, &r);
}
void db_orgfnm_rep(dfa_dbcb*, uint8_t* name) {
  if (!name) return;
  // Emptied before the open check, so the caller gets an empty name when no drawing is open or the
  // record lacks its mark.
  name[0] = 0;
  DFA_NEED_OPEN();
  df::OrgFileRecord r{};
  g.store.read(0, df::kOrgNameOff, sizeof r, &r);
  if (r.mark != df::kOrgNameMark) return;
  // The stored length is capped at the 80 bytes the name field is read for.
  set_pstr(name, std::string_view(r.name, std::min<size_t>(r.len, 80)), 80);
}

int16_t get_mode_inf(dfa_dbcb*, int16_t offset, void* buf, int16_t length) {
  DFA_NEED_OPEN(-1);
  // offset + length is computed as int, so two large 16-bit values cannot wrap around and pass the
  // test.
  if (!buf || offset < 0 || length < 0 || offset + length > 2048) return -1;
  std::memcpy(buf, g.mode + offset, size_t(length));
  return 0;
}
// Copies the bytes as they are; mode_check is not run on them here.
int16_t put_mode_inf(dfa_dbcb*, int16_t offset, const void* data, int16_t length) {
  DFA_NEED_OPEN(-1);
  if (!data || offset < 0 || length < 0 || offset + length > 2048) return -1;
  std::memcpy(g.mode + offset, data, size_t(length));
  g.mode_changed = true;
  return 0;
}

// Only looks at the descriptor and creates nothing. end_page serves as the on/off flag that
// prtjkn_chkdef and prtjkn_chkclr set.
uint8_t prtjkn_chkrep(dfa_dbcb*) {
  DFA_NEED_OPEN(0);
  const df::AreaDesc& d = g.at.print;
  return d.first > 0 && d.run == 8 && d.count == 4096 && d.end_page == 1 ? 1 : 0;
}
void prtjkn_chkdef(dfa_dbcb*) {
  DFA_NEED_OPEN();
  if (prt_first()) g.at.print.end_page = 1;
}
// Even clearing the flag creates the pages if the drawing has none yet.
void prtjkn_chkclr(dfa_dbcb*) {
  DFA_NEED_OPEN();
  if (prt_first()) g.at.print.end_page = 0;
}
int16_t prtjkn_infdef(dfa_dbcb*, int16_t page, int16_t offset, const void* data, int16_t length) {
  DFA_NEED_OPEN(-1);
  if (page < 1 || page > 8 || offset < 0 || length < 0 || offset + length > 2048 || !data) return -1;
  int32_t first = prt_first();
  if (!first) return -1;
  // Page n is addressed as first + n - 1, which relies on the eight pages having consecutive
  // numbers. The range check keeps the write inside one page.
  return g.store.write(uint32_t(first + page - 1), size_t(offset), size_t(length), data) ? 0 : -1;
}
// Reading from a drawing without the area creates it first, and the caller then receives '0'
// characters.
int16_t prtjkn_infrep(dfa_dbcb*, int16_t page, int16_t offset, void* buf, int16_t length) {
  DFA_NEED_OPEN(-1);
  if (page < 1 || page > 8 || offset < 0 || length < 0 || offset + length > 2048 || !buf) return -1;
  int32_t first = prt_first();
  if (!first) return -1;
  return g.store.read(uint32_t(first + page - 1), size_t(offset), size_t(length), buf) ? 0 : -1;
}

// Defines or redefines a view field. vf_extend has to come first, because vf_write needs the
// directory to reach the number. Without block72 the block is all zeros, not the default given to
// skipped numbers.
void def_vfield2(dfa_dbcb*, int32_t star, const dfa_vfield_name* field, const void* block72) {
  DFA_NEED_OPEN();
  if (!field) return;
  int16_t n = field->number;
  if (n < 1 || n % 256 == 0) return;
  if (!vf_extend(n)) return;
  df::VFieldRecord r{};
  r.number = n;
  put_fixed16(r.name, field->name, 16);
  // The star mark takes the place of the 16th character of the name.
  if (star == 1) r.name[15] = '*';
  if (block72) std::memcpy(r.block, block72, 72);
  // The first and fourth characters of the name are repeated in the directory entry, so sch_vfield
  // can rule out most fields without reading their records.
  vf_write(n, df::VFieldDirEntry{n, r.name[0], r.name[3], 1, 0}, r);
}
void def_vfield(dfa_dbcb* cb, int16_t number, const uint8_t* name, const void* block72) {
  dfa_vfield_name f{};
  f.number = number;
  // At most 16 characters and the length byte are copied, and the length is then capped to match:
  // a name of length 20 becomes its first 16 characters.
  if (name) std::memcpy(f.name, name, std::min<size_t>(name[0], 16) + 1);
  if (f.name[0] > 16) f.name[0] = 16;
  def_vfield2(cb, 0, &f, block72);
}
void rep_vfield2(dfa_dbcb*, int16_t number, uint8_t* star, dfa_vfield_rec* out) {
  if (star) *star = 0;
  if (!out) return;
  std::memset(out, 0, sizeof *out);
  DFA_NEED_OPEN();
  df::VFieldDirEntry e = vf_entry(number);
  // Number 0 means deleted. Negative numbers pass, so skipped fields and those changed by
  // def_cfield can still be read.
  if (e.number == 0 || e.presence == 0) return;
  df::VFieldRecord r = vf_record(number);
  out->number = r.number;
  std::string nm(r.name, 16);
  bool st = nm[15] == '*';
  // The star is taken out of the name only when the caller can receive it separately; with a null
  // star, as from rep_vfield, it stays in the name.
  if (st && star) {
    *star = 1;
    nm[15] = ' ';
  }
  set_pstr(out->name, fixed_text(nm.data(), 16), 16);
  std::memcpy(out->block, r.block, 72);
}
void rep_vfield(dfa_dbcb* cb, int16_t number, dfa_vfield_rec* out) { rep_vfield2(cb, number, nullptr, out); }
// Finds a field by its full blank-padded name and gives 0 when there is none. A starred field
// matches only if the wanted name carries the star as its 16th character.
void sch_vfield(dfa_dbcb*, const uint8_t* name, int16_t* number) {
  if (number) *number = 0;
  DFA_NEED_OPEN();
  char want[16];
  put_fixed16(want, name, 16);
  int32_t c = std::min(g.vfield.count(), g.vfield.reachable_limit());
  for (int32_t id = 1; id <= c; ++id) {
    if (id % 256 == 0) continue;
    df::VFieldDirEntry e = vf_entry(id);
    // An entry without presence ends the search, while deleted and negative ones are just passed
    // over.
    if (e.presence == 0) return;
    if (e.number <= 0 || e.key1 != want[0] || e.key4 != want[3]) continue;
    df::VFieldRecord r = vf_record(id);
    if (std::memcmp(r.name, want, 16) == 0) {
      if (number) *number = int16_t(id);
      return;
    }
  }
}
// Sets the number to 0 but keeps presence, so searches run on past the gap and get_vfno can offer
// the number again. Deleting the last field also lowers the count by one; earlier gaps stay
// counted.
int16_t del_vfield(dfa_dbcb*, int16_t number) {
  DFA_NEED_OPEN(-1);
  df::VFieldDirEntry e = vf_entry(number);
  if (e.presence == 0) return -1;
  e.number = 0;
  g.vfield.write(number, &e);
  if (number == g.vfield.count()) g.vfield.set_count(number - 1);
  return 0;
}
void def_cfield(dfa_dbcb*, int16_t number) {
  DFA_NEED_OPEN();
  df::VFieldDirEntry e = vf_entry(number);
  if (e.presence == 0 || e.number == 0) return;
  df::VFieldRecord r = vf_record(number);
  // Going through abs keeps the number negative when the call is repeated. From then on the
  // transforms and sch_vfield ignore the field.
  e.number = int16_t(-std::abs(e.number));
  r.number = int16_t(-std::abs(r.number));
  vf_write(number, e, r);
}
// Offers the lowest deleted number, or else the one after the current count. Nothing is reserved,
// so a second call before a definition gives the same number.
void get_vfno(dfa_dbcb*, int16_t* number) {
  DFA_NEED_OPEN();
  int32_t c = std::min(g.vfield.count(), g.vfield.reachable_limit());
  for (int32_t id = 1; id <= c; ++id) {
    if (id % 256 == 0) continue;
    df::VFieldDirEntry e = vf_entry(id);
    if (e.presence == 0) break;
    if (e.number == 0) {
      if (number) *number = int16_t(id);
      return;
    }
  }
  int32_t n = df::next_dir_id(g.vfield.count(), 256);
  if (number) *number = int16_t(n);
}
// This is the directory count, so deleted and negative fields are included.
void max_vfno(dfa_dbcb*, int16_t* number) {
  if (number) *number = g.open ? int16_t(g.vfield.count()) : 0;
}
// Moves the point to the field's origin and turns it by -a. With origin (10, 0) and a = pi/2, the
// point (10, 5) becomes (5, 0).
void trnav(dfa_dbcb*, int16_t number, double x, double y, double* X, double* Y) {
  double ox, oy, a;
  if (!g.open || !vf_block(number, ox, oy, a)) {
    if (X) *X = x;
    if (Y) *Y = y;
    return;
  }
  double dx = x - ox, dy = y - oy;
  if (X) *X = dy * std::sin(a) + dx * std::cos(a);
  if (Y) *Y = dy * std::cos(a) - dx * std::sin(a);
}
// The inverse of trnav, turning by a and then adding the origin: (5, 0) in that same field gives
// back (10, 5).
void trnva(dfa_dbcb*, int16_t number, double x, double y, double* X, double* Y) {
  double ox, oy, a;
  if (!g.open || !vf_block(number, ox, oy, a)) {
    if (X) *X = x;
    if (Y) *Y = y;
    return;
  }
  if (X) *X = x * std::cos(a) - y * std::sin(a) + ox;
  if (Y) *Y = y * std::cos(a) + x * std::sin(a) + oy;
}
void trnep(dfa_dbcb* cb, int16_t l, double x, double y, double* X, double* Y) { trnwp(cb, l, x, y, X, Y); }
void trnep2(dfa_dbcb* cb, int16_t l, double x, double y, double* X, double* Y) { trnwp(cb, l, x, y, X, Y); }
void trnpe(dfa_dbcb* cb, int16_t l, double x, double y, double* X, double* Y) { trnpw(cb, l, x, y, X, Y); }
void trnpe2(dfa_dbcb* cb, int16_t l, double x, double y, double* X, double* Y) { trnpw(cb, l, x, y, X, Y); }

void sch_set(dfa_dbcb*, int32_t* number) {
  DFA_NEED_OPEN();
  int32_t from = number ? df::elem_internal(*number) : 0;
  int32_t c = std::min(g.elem.count(), g.elem.reachable_limit());
  for (int32_t id = std::max(from, 0) + 1; id <= c; ++id) {
    if (id % 128 == 0) continue;
    if (!g.elem.reachable(id)) {
      // Jumps to the end of the unreachable block of 128, and the loop increment then enters the
      // next one: 130 goes to 256 and continues at 257.
      id = ((id - 1) / 128 + 1) * 128;
      continue;
    }
    prm_get(id);
  }
  if (number) *number = -1;
}

}  // extern "C"

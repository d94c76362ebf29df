// Attribute tables: one shared record per distinct set of point, line,
// face, symbol, mark or arrow values.
#include <cmath>
#include <cstddef>

#include "internal.h"
#include "qcore/record.h"

namespace dfa {
namespace {

// Turns attribute values into small numbers that are shared: equal point, line, face, symbol, mark
// or arrow values get the number of one stored record. The att_ functions build a normalised
// record and pass it to find_or_add, which asks the cache, then scans the directory, and appends a
// record only when nothing matches. The get_att_ functions go the other way through read_attr,
// which brings older record lengths to the current layout and falls back to default values when
// there is no record. Both directions share the one cache, which must be compared with the store's
// count of watched writes before it is used. The lengths here are indexed by kind, 1 to 6.
constexpr uint8_t kLen[7] = {0, 8, 59, 12, 35, 28, 40};

// Rounds to whole hundredths and limits the result to 0..65535, so 700.0 is stored as 65535. The
// extra 0.000001 lifts products that binary rounding leaves just under a half: 1.005 * 100 is
// slightly below 100.5 and still gives 101.
uint16_t hundredths(double v) {
  double h = v * 100.0 + 0.500001;
  if (h < 0) h = 0;
  if (h > 65535) h = 65535;
  return uint16_t(h);
}
bool req(double a, double b) { return std::fabs(a - b) <= 0.00001; }

// Attribute records of the open drawing in their current layout, kept by
// number as they are read, and the answers of find-or-add by the exact
// values asked. Both are dropped when a page they were built from is
// written (an attribute added, or a damaged file whose tables overlap), so
// that every answer stays the one the pages give.
struct Known {
  // The cache's stamp is never 0, so an entry that was only made by growing the vector is never
  // taken as valid and its unset bytes are not read.
  uint32_t stamp = 0;  // valid when equal to the cache's stamp
  uint8_t kind = 0;
  uint8_t rec[64];
};
// The bytes of an attribute record (the longest is 59 bytes), held
// without an allocation: the key of the find-or-add answers.
struct AttrBytes {
  // 0 marks an empty key. The keys made by bytes_of have at least one byte, so a cleared last
  // answer cannot equal one of them.
  uint8_t n = 0;
  uint8_t b[64] = {};
  const uint8_t* data() const { return b; }
  size_t size() const { return n; }
  // This is stricter than the eq_ functions: sizes that differ by 0.000001 are two keys, though
  // both may lead to the same attribute number.
  bool operator==(const AttrBytes& o) const { return n == o.n && std::memcmp(b, o.b, n) == 0; }
};
struct AttrBytesHash {
  size_t operator()(const AttrBytes& k) const {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(k.b), k.n));
  }
};

// One instance serves the open drawing. by_no is indexed by attribute number, while found, last
// and last_no are indexed by kind.
struct AttrCache {
  std::vector<Known> by_no;
  uint32_t stamp = 1;
  uint64_t writes = 0;  // the store's watched writes the entries were built at
  std::unordered_map<AttrBytes, int16_t, AttrBytesHash> found[7];
  AttrBytes last[7];  // the last answer of each kind, asked again in a run of like elements
  int16_t last_no[7] = {};
  uint64_t generation = 1;  // counts the clears (att_answers_generation)
} cache;

// Raising the stamp makes all entries of by_no invalid at once without touching them. Only when
// the 32-bit stamp wraps to 0 must they be reset by hand, or entries from long ago could match
// again. last_no may keep old numbers, because it is read only after the key in last has matched.
void cache_clear() {
  ++cache.generation;
  if (++cache.stamp == 0) {
    for (auto& k : cache.by_no) k.stamp = 0;
    cache.stamp = 1;
  }
  for (auto& f : cache.found) f.clear();
  for (auto& l : cache.last) l.n = 0;
}

// Has to run before any cached record or answer is used. Clearing is lazy: a write to a watched
// page only changes the store's count, and the next check notices it.
void cache_check() {
  if (cache.writes != g.store.watched_writes()) {
    cache_clear();
    cache.writes = g.store.watched_writes();
  }
}

// The pages a run of bytes of the attribute area lies on are watched.
void watch_run(df::AreaPos p, size_t n) {
  for (;;) {
    // A physical page of 0 means there is none to watch.
    if (uint32_t ph = g.map.physical(df::kAreaAttr, p.page, false)) g.store.watch(ph);
    // Offsets count from 1, so a record starting at offset kPageSize has one byte on that page and
    // the rest on the next.
    size_t left = df::kPageSize + 1 - p.off;
    // Page 0xFFFF is the last number; going on would wrap the 16-bit page to 0.
    if (n <= left || p.page == 0xFFFF) break;
    n -= left;
    ++p.page;
    p.off = 1;
  }
}

// Convert a record of an older length into the current layout.
bool to_current(int kind, const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
  out.assign(kLen[kind], 0);
  size_t n = in.size();
  // Fields that lie past the end of a short record read as zero, so no conversion reads outside
  // the input.
  auto i16 = [&](size_t o) { return o + 2 <= n ? qor::ld_i16(in.data() + o) : int16_t(0); };
  auto f64 = [&](size_t o) { return o + 8 <= n ? qor::ld_f64(in.data() + o) : 0.0; };
  // Length alone tells the layouts apart; a record of the current length is taken as it stands.
  if (n == kLen[kind]) {
    out = in;
    return true;
  }
  switch (kind) {
    // Any other length is accepted for a point, since only the first two bytes matter and missing
    // ones read as 0.
    case df::kAttPoint: {
      df::AttPoint r{i16(0), df::kAttrStamp, i16(0)};
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
    case df::kAttLine: {
      if (n != 28) return false;
      df::AttLine r{};
      r.old_pen = r.pen = i16(0);
      r.old_kind = r.kind = i16(2);
      for (int i = 0; i < 3; ++i) r.old_vals[i] = f64(4 + 8 * size_t(i));
      r.stamp = df::kAttrStamp;
      // The dash values of this form are kept in thousandths.
      double a = r.old_vals[0] * 0.001, b = r.old_vals[1] * 0.001, c = r.old_vals[2] * 0.001;
      // The three old values unfold into one long dash a and a repeated c, with b between them.
      // Kind 3 uses the first four: a, b, c, b.
      double v[8] = {a, b, c, b, c, b, c, b};
      int cnt = r.kind == 2 ? 2 : r.kind == 3 ? 4 : r.kind == 4 ? 6 : r.kind == 5 ? 8 : 0;
      // Only the current kind is corrected; old_kind keeps the value that was read.
      if (r.kind < 0 || r.kind > 6) r.kind = 0;
      r.nseg = uint8_t(cnt);
      // The floor of 0.01 keeps a segment from becoming 0. An old value of 1500 becomes 1.5 and is
      // stored as 150.
      for (int i = 0; i < cnt; ++i) r.segs[i] = hundredths(std::max(v[i], 0.01));
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
    case df::kAttFace: {
      if (n != 4) return false;
      df::AttFace r{i16(0), i16(2), df::kAttrStamp, i16(0), i16(2)};
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
    case df::kAttSymb: {
      // Both lengths begin with the same 12 bytes, and only those are used.
      if (n != 12 && n != 23) return false;
      df::AttSymb r{};
      r.old_pen = r.pen = i16(0);
      r.old_font = r.font = i16(2);
      r.old_size = r.size = f64(4);
      r.stamp = df::kAttrStamp;
      // The ratio is kept in hundredths, so 100 stands for 1.0; slant, base and spacing stay 0.
      r.ratio = 100;
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
    case df::kAttMark: {
      if (n != 12) return false;
      df::AttMark r{};
      r.old_pen = r.pen = i16(0);
      r.old_mark = r.mark = i16(2);
      r.old_size = r.size = f64(4);
      r.stamp = df::kAttrStamp;
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
    case df::kAttArrow: {
      if (n != 12 && n != 28) return false;
      df::AttArrow r{};
      r.old_kind = i16(0);
      r.old_pos = i16(2);
      r.old_size = f64(4);
      r.stamp = df::kArrowStamp;
      r.s_kind = r.e_kind = 0;
      // These values stay for an end that the old record does not describe: kind 0, position 1,
      // size 5.3.
      r.s_pos = r.e_pos = 1;
      r.s_size = r.e_size = 5.3;
      if (n == 28) {
        r.s_kind = i16(16);
        r.s_pos = i16(18);
        r.s_size = f64(20);
      } else {
        // The old position code names the ends: 1 for the s fields, 2 for the e fields, 3 for
        // both. Kind 4 with code 2 and size 3.0 gives e_kind 4 and e_size 3.0, while s_kind stays
        // 0.
        if (r.old_pos == 1 || r.old_pos == 3) { r.s_kind = r.old_kind; r.s_size = r.old_size; }
        if (r.old_pos == 2 || r.old_pos == 3) { r.e_kind = r.old_kind; r.e_size = r.old_size; }
      }
      std::memcpy(out.data(), &r, sizeof r);
      return true;
    }
  }
  return false;
}

// The record of attribute `no` of a kind in the current layout; nullptr
// when there is none.
const uint8_t* read_attr(int kind, int16_t no) {
  // Numbers that are multiples of 256 never hold an attribute; the scans in find_or_add and
  // att_convert_all skip them too.
  if (no <= 0 || uint16_t(no) % 256 == 0) return nullptr;
  cache_check();
  if (size_t(no) < cache.by_no.size()) {
    const Known& k = cache.by_no[size_t(no)];
    // A number cached under another kind is answered without touching the pages, because a number
    // has only one kind. The returned pointer leads into by_no, so use it before the next
    // read_attr, which may resize the vector or overwrite the entry.
    if (k.stamp == cache.stamp) return k.kind == kind ? k.rec : nullptr;
  }
  df::AttrDirEntry e{};
  if (no > g.attr.count() || !g.attr.read(no, &e)) return nullptr;
  // The entry must name itself, have the kind asked for and point to a possible place. Failures
  // are not cached and are looked up again next time.
  if (e.number != uint16_t(no) || e.kind != kind || e.page == 0 || e.off < 1 || e.off > 2048) return nullptr;
  std::vector<uint8_t> raw(e.len), rec;
  df::AreaPos p{e.page, e.off};
  g.map.read(df::kAreaAttr, p, raw.data(), raw.size());
  if (!to_current(kind, raw, rec)) return nullptr;
  uint32_t dp;
  size_t doff;
  // Both the directory page and the pages with the record's bytes are watched, since a change to
  // either could make the cached copy wrong.
  if (g.attr.locate(no, dp, doff)) g.store.watch(dp);
  watch_run(df::AreaPos{e.page, e.off}, raw.size());
  if (cache.by_no.size() <= size_t(no)) cache.by_no.resize(size_t(no) + 1);
  Known& k = cache.by_no[size_t(no)];
  k.stamp = cache.stamp;
  k.kind = uint8_t(kind);
  std::memset(k.rec, 0, sizeof k.rec);
  // The converted record has the length kLen gives, at most 59 bytes, so it fits in rec.
  std::memcpy(k.rec, rec.data(), rec.size());
  return k.rec;
}

// Stores a record at the end of the attribute area and returns its new number, or 0 when it cannot
// be stored. Room for the bytes, and for the directory pages a new id would need, is checked
// before the id is taken.
int16_t append_attr(int kind, const AttrBytes& rec) {
  // A full drawing takes no attribute it cannot keep.
  df::AreaDesc& d = g.attr.desc();
  const int32_t link = g.attr.new_id_pages();
  if (link < 0 ||
      (d.end_page != 0 && !g.map.room(df::kAreaAttr, df::AreaPos{d.end_page, d.end_off}, rec.size(), uint32_t(link))))
    return 0;
  int32_t id = g.attr.new_id();
  // Attribute numbers travel as int16_t, so 32767 is the highest that can be given out.
  if (id > 0x7FFF) return 0;
  // The area's end is copied into the entry before the bytes are written there, so that it names
  // the first byte of the record.
  df::AttrDirEntry e{uint16_t(id), uint8_t(kind), uint8_t(rec.size()), d.end_page, d.end_off};
  df::AreaPos p{d.end_page, d.end_off};
  g.map.write(df::kAreaAttr, p, rec.data(), rec.size(), &d);
  g.attr.write(id, &e);
  return int16_t(id);
}

using Equal = bool (*)(const uint8_t* a, const uint8_t* b);

// The first entry of the kind whose values equal `rec`'s, else a new one.
// Entries are only ever added at the end, so the first match for given
// values stays the first while the pages read do not change.
void remember(int kind, const AttrBytes& key, int16_t no) {
  // found and last are set together, so that a repeated request gets the same number from either.
  cache.found[kind][key] = no;
  cache.last[kind] = key;
  cache.last_no[kind] = no;
}

// Tries the last answer of the kind, then the map, then a scan from number 1, and appends only
// after all three miss. The scan reads through read_attr, so records in older layouts are compared
// in their current form. Returns 0 when the record could not be added.
int16_t find_or_add(int kind, const AttrBytes& rec, Equal eq) {
  cache_check();
  const AttrBytes& key = rec;
  if (key.n != 0 && cache.last[kind] == key) return cache.last_no[kind];
  auto& found = cache.found[kind];
  if (auto it = found.find(key); it != found.end()) {
    cache.last[kind] = key;
    cache.last_no[kind] = it->second;
    return it->second;
  }
  // The count may be larger than what the directory can reach, so the scan stops at the smaller of
  // the two.
  int32_t c = std::min(g.attr.count(), g.attr.reachable_limit());
  for (int32_t id = 1; id <= c && id <= 0x7FFF; ++id) {
    if (id % 256 == 0) continue;
    df::AttrDirEntry e{};
    if (!g.attr.read(id, &e)) {
      // An unreadable entry means its whole directory page is skipped. From id 300 this gives 512,
      // and the loop's increment goes on at 513.
      id = ((id - 1) / 256 + 1) * 256;
      continue;
    }
    if (e.kind != kind || e.number != uint16_t(id) || e.page == 0) continue;
    const uint8_t* have = read_attr(kind, int16_t(id));
    if (!have) continue;
    if (eq(have, rec.data())) {
      // A watched write during the scan must clear the cache now; otherwise the next check would
      // throw away the answer about to be stored.
      cache_check();
      remember(kind, key, int16_t(id));
      return int16_t(id);
    }
  }
  int16_t no = append_attr(kind, rec);
  // The append may have written to watched pages. Checking first drops the answers from before it
  // and lets the new one survive the next call. A failed append is not remembered, so a later
  // request tries again.
  cache_check();
  if (no != 0) remember(kind, key, no);
  return no;
}

// The whole record becomes the key, including fields that were not set. Builders that fill a
// record field by field therefore start from r{}, or equal requests would give different keys.
template <class T>
AttrBytes bytes_of(const T& r) {
  static_assert(sizeof r <= sizeof AttrBytes::b);
  AttrBytes v;
  v.n = uint8_t(sizeof r);
  std::memcpy(v.b, &r, sizeof r);
  return v;
}
template <class T>
T rec_of(const uint8_t* v) {
  return qor::ld_rec<T>(v);
}

// Like the other eq_ functions, takes the stored record first and the wanted one second. The old_
// fields and the stamp are left out, so a converted record can match a new request.
bool eq_point(const uint8_t* a, const uint8_t* b) {
  return qor::ld_rec<df::AttPoint>(a).pen == qor::ld_rec<df::AttPoint>(b).pen;
}
bool eq_line(const uint8_t* a, const uint8_t* b) {
  auto x = qor::ld_rec<df::AttLine>(a), y = qor::ld_rec<df::AttLine>(b);
  if (x.pen != y.pen || x.kind != y.kind) return false;
  // The name counts only when the request has one. A request without a name therefore matches a
  // line that has one, and the order of the two arguments matters.
  if (y.name_no > 0 && x.name_no != y.name_no) return false;
  if (y.kind >= 2 && y.kind <= 6) {
    if (x.nseg != y.nseg) return false;
    for (int i = 0; i < y.nseg && i < 10; ++i)
      if (x.segs[i] != y.segs[i]) return false;
  }
  return true;
}
bool eq_face(const uint8_t* a, const uint8_t* b) {
  auto x = qor::ld_rec<df::AttFace>(a), y = qor::ld_rec<df::AttFace>(b);
  return x.v1 == y.v1 && x.v2 == y.v2;
}
bool eq_symb(const uint8_t* a, const uint8_t* b) {
  auto x = qor::ld_rec<df::AttSymb>(a), y = qor::ld_rec<df::AttSymb>(b);
  // Ratio, slant and spacing are whole hundredths and compare exactly; only size is a double and
  // needs the tolerance.
  return x.pen == y.pen && x.font == y.font && req(x.size, y.size) && x.ratio == y.ratio &&
         x.slant == y.slant && x.base == y.base && x.spacing == y.spacing;
}
bool eq_mark(const uint8_t* a, const uint8_t* b) {
  auto x = qor::ld_rec<df::AttMark>(a), y = qor::ld_rec<df::AttMark>(b);
  return x.pen == y.pen && x.mark == y.mark && req(x.size, y.size);
}
bool eq_arrow(const uint8_t* a, const uint8_t* b) {
  auto x = qor::ld_rec<df::AttArrow>(a), y = qor::ld_rec<df::AttArrow>(b);
  return x.s_kind == y.s_kind && x.s_pos == y.s_pos && req(x.s_size, y.s_size) && x.e_kind == y.e_kind &&
         x.e_pos == y.e_pos && req(x.e_size, y.e_size);
}

// Brings line values into one normal form, so that requests meaning the same pattern find the same
// record. When segs is not null it must hold ten floats, because all ten are read whatever nseg
// says.
df::AttLine make_line(int16_t pen, int16_t kind, int nseg, const float* segs, int16_t name_no) {
  double v[10] = {};
  for (int i = 0; i < 10; ++i) v[i] = segs ? segs[i] : 0.0;
  if (kind > 6) kind = 0;
  if (kind == 0 || kind == 1) nseg = 0;
  if (kind >= 2 && kind <= 5) {
    // Kinds 2, 3, 4 and 5 have 2, 4, 6 and 8 segments.
    int want = 2 * (kind - 1);
    // Kinds 3 to 5 may also be given by just the three values a, b and c. With any other count the
    // values are replaced by defaults.
    bool keep = nseg == want || (kind >= 3 && nseg == 3);
    if (!keep) {
      if (kind == 2) { v[0] = 2.0; v[1] = 1.0; }
      else { v[0] = 7.0; v[1] = 1.5; v[2] = 2.0; }
    }
    if (kind >= 3) {
      double a = v[0], b = v[1], c = v[2];
      // The pattern is rebuilt from the first three values even when all were given: 7, 1.5, 2, 9
      // for kind 3 becomes 7, 1.5, 2, 1.5.
      double pat[8] = {a, b, c, b, c, b, c, b};
      for (int i = 0; i < 8; ++i) v[i] = pat[i];
    }
    nseg = want;
  } else if (kind == 6) {
    // Segments come in pairs, so an odd last one is dropped: 5 becomes 4, and 1 becomes 0, which
    // turns the line into kind 0.
    if (nseg % 2) --nseg;
    if (nseg <= 0 || nseg > 10) { kind = 0; nseg = 0; }
  }
  if (nseg < 0) nseg = 0;
  df::AttLine r{};
  r.old_pen = r.pen = pen;
  r.kind = kind;
  // Kinds 5 and 6 go into the old field as kind 2, and accordingly only two old values are filled
  // below.
  r.old_kind = (kind == 2 || kind == 5 || kind == 6) ? 2 : kind;
  r.stamp = df::kAttrStamp;
  r.nseg = uint8_t(nseg);
  for (int i = 0; i < nseg; ++i) r.segs[i] = hundredths(v[i] < 0.01 ? 0.01 : v[i]);
  if (kind == 3 || kind == 4) {
    // Taken from the rounded segments, so that the old and current fields of a record agree.
    for (int i = 0; i < 3; ++i) r.old_vals[i] = r.segs[i] * 0.01;
  } else if (kind == 2 || kind == 5 || kind == 6) {
    r.old_vals[0] = r.segs[0] * 0.01;
    r.old_vals[1] = r.segs[1] * 0.01;
  }
  r.name_no = name_no;
  return r;
}

df::AttArrow make_arrow(int16_t sk, int16_t sp, double ss, int16_t ek, int16_t ep, double es) {
  // Brings an end to its normal form: position 0 means no arrow there, and kinds outside 0..17 or
  // positions outside 1..2 fall back to 0 and 1. An end without an arrow thus has the same kind
  // and position however it was asked for.
  auto fix = [](int16_t& k, int16_t& p) {
    if (p == 0) { k = 0; p = 1; }
    if (k < 0 || k > 17) k = 0;
    if (p < 1 || p > 2) p = 1;
  };
  fix(sk, sp);
  fix(ek, ep);
  df::AttArrow r{};
  // The old fields have room for one kind and size, and the s end goes first. With sk 0, ek 5 and
  // es 2.0 they become kind 5, position 2, size 2.0.
  r.old_kind = sk != 0 ? sk : ek;
  r.old_pos = int16_t((sk ? 1 : 0) + (ek ? 2 : 0));
  r.old_size = sk != 0 ? ss : es;
  r.stamp = df::kArrowStamp;
  r.s_kind = sk; r.s_pos = sp; r.s_size = ss;
  r.e_kind = ek; r.e_pos = ep; r.e_size = es;
  return r;
}

// The size of the code picks the ends (1 for s, 2 for e, 3 for both) and its sign the position, 1
// for positive and 2 for negative. Code -3 with kind 4 sets both ends to kind 4 at position 2; a
// code outside -3..3, or 0, leaves both without an arrow.
void code_to_ends(int16_t kind, int16_t code, int16_t& sk, int16_t& sp, int16_t& ek, int16_t& ep) {
  sk = 0; sp = 1; ek = 0; ep = 1;
  if (code == 1 || code == 3) { sk = kind; sp = 1; }
  if (code == 2 || code == 3) { ek = kind; ep = 1; }
  if (code == -1 || code == -3) { sk = kind; sp = 2; }
  if (code == -2 || code == -3) { ek = kind; ep = 2; }
}

}  // namespace

// The check comes first so that a watched write not yet noticed is counted. While the returned
// value stays the same, the cache has not been cleared.
uint64_t att_answers_generation() {
  cache_check();
  return cache.generation;
}

void att_reset_caches() {
  cache_clear();
  // Taking over the present count keeps the next cache_check from clearing a second time.
  cache.writes = g.store.watched_writes();
}

// Rewrites records of older lengths in the current layout at the end of the attribute area and
// points their directory entries there. Each attribute keeps its number, so references to it stay
// good. Records that to_current cannot convert are left as they are.
void att_convert_all(int) {
  int32_t c = std::min(g.attr.count(), g.attr.reachable_limit());
  for (int32_t id = 1; id <= c && id <= 0x7FFF; ++id) {
    if (id % 256 == 0) continue;
    df::AttrDirEntry e{};
    if (!g.attr.read(id, &e)) {
      id = ((id - 1) / 256 + 1) * 256;
      continue;
    }
    if (e.page == 0 || e.kind < 1 || e.kind > 6 || e.len == kLen[e.kind] || e.off < 1 || e.off > 2048) continue;
    std::vector<uint8_t> raw(e.len), rec;
    df::AreaPos p{e.page, e.off};
    g.map.read(df::kAreaAttr, p, raw.data(), raw.size());
    if (!to_current(e.kind, raw, rec)) continue;
    df::AreaDesc& d = g.attr.desc();
    // The new place is taken from the area's end before the write below puts the bytes there.
    e.page = d.end_page;
    e.off = d.end_off;
    e.len = uint8_t(rec.size());
    df::AreaPos w{d.end_page, d.end_off};
    g.map.write(df::kAreaAttr, w, rec.data(), rec.size(), &d);
    g.attr.write(id, &e);
  }
  att_reset_caches();
}

}  // namespace dfa

using namespace dfa;

extern "C" {

int16_t att_pnt(dfa_dbcb*, int16_t pen) {
  DFA_NEED_OPEN(0);
  df::AttPoint r{pen, df::kAttrStamp, pen};
  return find_or_add(df::kAttPoint, bytes_of(r), eq_point);
}

int16_t att_line_detail(dfa_dbcb*, int16_t pen, int16_t kind, uint8_t nseg, const float* segs, const char* name) {
  DFA_NEED_OPEN(0);
  // The name is turned into a number first, since the record holds only name_no.
  int16_t nm = name_put(zstr(name, 256));
  return find_or_add(df::kAttLine, bytes_of(make_line(pen, kind, nseg, segs, nm)), eq_line);
}

int16_t att_line_ex(dfa_dbcb*, int16_t pen, int16_t kind, uint8_t nseg, const float* segs) {
  DFA_NEED_OPEN(0);
  return find_or_add(df::kAttLine, bytes_of(make_line(pen, kind, nseg, segs, 0)), eq_line);
}

// Takes the older form of three dash values and unfolds it into the segment list make_line
// expects. Other kinds pass no segments, so kind 6 ends up as kind 0 here.
int16_t att_line(dfa_dbcb*, int16_t pen, int16_t kind, double a, double b, double c) {
  DFA_NEED_OPEN(0);
  float s[10] = {};
  int n = 0;
  float fa = float(a), fb = float(b), fc = float(c);
  switch (kind) {
    case 2: s[0] = fa; s[1] = fb; n = 2; break;
    case 3: { float p[] = {fa, fb, fc, fb}; std::memcpy(s, p, sizeof p); n = 4; break; }
    case 4: { float p[] = {fa, fb, fc, fb, fc, fb}; std::memcpy(s, p, sizeof p); n = 6; break; }
    case 5: { float p[] = {fa, fb, fc, fb, fc, fb, fc, fb}; std::memcpy(s, p, sizeof p); n = 8; break; }
    default: break;
  }
  return find_or_add(df::kAttLine, bytes_of(make_line(pen, kind, n, s, 0)), eq_line);
}

int16_t att_face(dfa_dbcb*, int16_t v1, int16_t v2) {
  DFA_NEED_OPEN(0);
  df::AttFace r{v1, v2, df::kAttrStamp, v1, v2};
  return find_or_add(df::kAttFace, bytes_of(r), eq_face);
}

int16_t att_symb_detail(dfa_dbcb*, int16_t pen, int16_t font, double size, double ratio, double slant,
                        uint8_t base, double spacing) {
  DFA_NEED_OPEN(0);
  df::AttSymb r{};
  r.old_pen = r.pen = pen;
  r.old_font = r.font = font;
  r.old_size = r.size = size;
  r.stamp = df::kAttrStamp;
  r.ratio = hundredths(ratio);
  // The signed hundredths are kept in an unsigned field; get_att_symb_detail casts them back.
  r.slant = uint16_t(int16_t(std::trunc(slant * 100.0 + 0.500001)));
  r.base = base;
  r.spacing = hundredths(spacing);
  return find_or_add(df::kAttSymb, bytes_of(r), eq_symb);
}

int16_t att_symb_ex(dfa_dbcb* cb, int16_t pen, int16_t font, double size, double ratio, uint8_t italic) {
  // Italic is just a slant of 0.26, and get_att_symb_ex reports any slant other than zero as
  // italic.
  return att_symb_detail(cb, pen, font, size, ratio, italic ? 0.26 : 0.0, 0, 0.0);
}

int16_t att_symb(dfa_dbcb* cb, int16_t pen, int16_t font, double size) {
  return att_symb_ex(cb, pen, font, size, 1.0, 0);
}

int16_t att_mark(dfa_dbcb*, int16_t pen, int16_t mark, double size) {
  DFA_NEED_OPEN(0);
  df::AttMark r{};
  r.old_pen = r.pen = pen;
  r.old_mark = r.mark = mark;
  r.old_size = r.size = size;
  r.stamp = df::kAttrStamp;
  return find_or_add(df::kAttMark, bytes_of(r), eq_mark);
}

int16_t att_arrow_ex(dfa_dbcb*, int16_t sk, int16_t sp, double ss, int16_t ek, int16_t ep, double es) {
  DFA_NEED_OPEN(0);
  return find_or_add(df::kAttArrow, bytes_of(make_arrow(sk, sp, ss, ek, ep, es)), eq_arrow);
}

int16_t att_arrow(dfa_dbcb* cb, int16_t kind, int16_t code, double size) {
  int16_t sk, sp, ek, ep;
  code_to_ends(kind, code, sk, sp, ek, ep);
  return att_arrow_ex(cb, sk, sp, size, ek, ep, size);
}

// Like the other get_att_ functions, returns 0 whether or not the record exists. A missing one, or
// a closed drawing, shows only as default values, and null output pointers are skipped.
int16_t get_att_pnt(dfa_dbcb*, int16_t no, int16_t* pen) {
  const uint8_t* rec = g.open ? read_attr(df::kAttPoint, no) : nullptr;
  bool ok = rec != nullptr;
  if (pen) *pen = ok ? rec_of<df::AttPoint>(rec).pen : 1;
  return 0;
}

int16_t get_att_line_detail(dfa_dbcb*, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs,
                            char* name) {
  const uint8_t* rec = g.open ? read_attr(df::kAttLine, no) : nullptr;
  bool ok = rec != nullptr;
  // The fields are read where they lie: this runs for every line read back,
  // and a copy of the whole packed record costs more than the rest.
  using L = df::AttLine;
  // Limited to 10, the number of segments the output array takes, whatever the record says.
  const int n = ok ? std::min<int>(rec[offsetof(L, nseg)], 10) : 0;
  const int16_t name_no = ok ? qor::ld_i16(rec + offsetof(L, name_no)) : 0;
  if (pen) *pen = ok ? qor::ld_i16(rec + offsetof(L, pen)) : 1;
  if (kind) *kind = ok ? qor::ld_i16(rec + offsetof(L, kind)) : 0;
  if (nseg) *nseg = uint8_t(n);
  if (segs) {
    // All ten places are written, so the caller's array must hold ten floats even for a line with
    // fewer segments.
    for (int i = 0; i < 10; ++i) segs[i] = 0.0f;
    for (int i = 0; i < n; ++i) {
      const uint16_t v = qor::ld_u16(rec + offsetof(L, segs) + 2 * size_t(i));
      // A stored 0 is given back as 0.01, the smallest segment the builders store.
      segs[i] = float((v == 0 ? 1 : v) * 0.01);
    }
  }
  if (name) {
    std::string s;
    if (name_no > 0) {
      name_get(name_no, s);
      set_zstr(name, s, 258);
    } else {
      name[0] = 0;
    }
  }
  return 0;
}

int16_t get_att_line_ex(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs) {
  return get_att_line_detail(cb, no, pen, kind, nseg, segs, nullptr);
}

int16_t get_att_line(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c) {
  int16_t k;
  uint8_t n;
  float s[10];
  // k, n and s need no starting values, because the call fills them even when there is no such
  // attribute.
  get_att_line_detail(cb, no, pen, &k, &n, s, nullptr);
  // Kind 6 is reported as kind 0, while its first three segment values still go out through a, b
  // and c.
  if (kind) *kind = k >= 6 ? 0 : k;
  double va = 0, vb = 0, vc = 0;
  if (k >= 2) { va = s[0]; vb = s[1]; }
  if (k >= 3) vc = s[2];
  // Values go back in the older form: the first dash values of the pattern.
  if (a) *a = va;
  if (b) *b = vb;
  if (c) *c = vc;
  return 0;
}

int16_t get_att_face(dfa_dbcb*, int16_t no, int16_t* v1, int16_t* v2) {
  const uint8_t* rec = g.open ? read_attr(df::kAttFace, no) : nullptr;
  bool ok = rec != nullptr;
  df::AttFace r = ok ? rec_of<df::AttFace>(rec) : df::AttFace{0, 1, 0, 0, 1};
  if (v1) *v1 = r.v1;
  if (v2) *v2 = r.v2;
  return 0;
}

int16_t get_att_symb_detail(dfa_dbcb*, int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio,
                            double* slant, uint8_t* base, double* spacing) {
  const uint8_t* rec = g.open ? read_attr(df::kAttSymb, no) : nullptr;
  bool ok = rec != nullptr;
  if (!ok) {
    if (pen) *pen = 1;
    if (font) *font = 100;
    if (size) *size = 5.3;
    if (ratio) *ratio = 1.0;
    if (slant) *slant = 0;
    if (base) *base = 0;
    if (spacing) *spacing = 0;
    return 0;
  }
  auto r = rec_of<df::AttSymb>(rec);
  if (pen) *pen = r.pen;
  if (font) *font = r.font;
  if (size) *size = r.size;
  if (ratio) *ratio = r.ratio * 0.01;
  // The cast brings back the sign: a stored 65510 is -26 and reads as -0.26.
  if (slant) *slant = int16_t(r.slant) * 0.01;
  if (base) *base = r.base > 8 ? 0 : r.base;
  if (spacing) *spacing = r.spacing * 0.01;
  return 0;
}

int16_t get_att_symb_ex(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio,
                        uint8_t* italic) {
  double slant;
  get_att_symb_detail(cb, no, pen, font, size, ratio, &slant, nullptr, nullptr);
  if (italic) *italic = slant != 0.0 ? 1 : 0;
  return 0;
}

int16_t get_att_symb(dfa_dbcb* cb, int16_t no, int16_t* pen, int16_t* font, double* size) {
  return get_att_symb_detail(cb, no, pen, font, size, nullptr, nullptr, nullptr, nullptr);
}

int16_t get_att_mark(dfa_dbcb*, int16_t no, int16_t* pen, int16_t* mark, double* size) {
  const uint8_t* rec = g.open ? read_attr(df::kAttMark, no) : nullptr;
  bool ok = rec != nullptr;
  df::AttMark r{};
  if (ok) r = rec_of<df::AttMark>(rec);
  else { r.pen = 1; r.mark = 1; r.size = 5.3; }
  if (pen) *pen = r.pen;
  if (mark) *mark = r.mark;
  if (size) *size = r.size;
  return 0;
}

int16_t get_att_arrow_ex(dfa_dbcb*, int16_t no, int16_t* sk, int16_t* sp, double* ss, int16_t* ek, int16_t* ep,
                         double* es) {
  const uint8_t* rec = g.open ? read_attr(df::kAttArrow, no) : nullptr;
  bool ok = rec != nullptr;
  df::AttArrow r{};
  r.s_pos = r.e_pos = 1;
  r.s_size = r.e_size = 5.3;
  if (ok) r = rec_of<df::AttArrow>(rec);
  int16_t k1 = r.s_kind, p1 = r.s_pos, k2 = r.e_kind, p2 = r.e_pos;
  double s1 = r.s_size, s2 = r.e_size;
  auto fix = [](int16_t& k, int16_t& p, double& s) {
    if (k < 0 || k > 17) k = 0;
    if (p < 1 || p > 2) p = 1;
    // Written as a negated comparison so that a NaN size is replaced as well as one that is zero
    // or negative.
    if (!(s >= 0.00001)) s = 1.2;
  };
  fix(k1, p1, s1);
  fix(k2, p2, s2);
  if (sk) *sk = k1;
  if (sp) *sp = p1;
  if (ss) *ss = s1;
  if (ek) *ek = k2;
  if (ep) *ep = p2;
  if (es) *es = s2;
  return 0;
}

// Folds the two ends into the single form, with the s end first: kinds 4 and 5 give code 3 and
// kind 4, with the size of the s end. The code is never negative here, as the positions are not
// passed on.
int16_t get_att_arrow(dfa_dbcb* cb, int16_t no, int16_t* kind, int16_t* code, double* size) {
  int16_t sk, sp, ek, ep;
  double ss, es;
  get_att_arrow_ex(cb, no, &sk, &sp, &ss, &ek, &ep, &es);
  if (code) *code = int16_t((sk ? 1 : 0) + (ek ? 2 : 0));
  if (kind) *kind = sk ? sk : ek;
  if (size) *size = sk ? ss : es;
  return 0;
}

}  // extern "C"

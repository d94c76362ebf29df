// Element dumps of compacted drawings: each element in its stored form with
// its references spelled out as the referred elements, so that drawings
// with other numbering compare equal; and stored records of the composite
// elements the compaction tests build.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drawfix/composite.h"
#include "drawfix/drawfix.h"
#include "drawfix/stored.h"
#include "qcore/record.h"

namespace dbsqtest {

using Bytes = std::vector<uint8_t>;

// An element in its stored form, its references (insert, block and set
// members, fill-2 border and holes) spelled out as the referred elements,
// nested up to `depth`.
inline std::string canon(const drawfix::Elements& all, int32_t n, int depth = 4) {
  auto it = all.find(n < 0 ? -n : n);
  if (it == all.end()) return "[-]";
  const Bytes& b = it->second;
  if (depth == 0) return "[..]";
  const int16_t kind = b.size() >= 2 ? qor::ld_i16(b.data()) : 0;
  int k = kind < 0 ? -kind : kind;
  if (k > 50 && k <= 81) k -= 50;
  std::vector<size_t> refs;
  size_t list = b.size();
  if (k == 25) refs.push_back(11);
  if (k == 29) refs.push_back(26);
  if (k == 28) list = 40;
  if (k == 13) list = 60;
  if (k == 29) list = 80;
  for (size_t at = list; at + 4 <= b.size(); at += 4) refs.push_back(at);
  std::string out;
  size_t from = 0;
  for (size_t at : refs) {
    if (at + 4 > b.size()) continue;
    out.append(reinterpret_cast<const char*>(b.data()) + from, at - from);
    int32_t ref = qor::ld_i32(b.data() + at);
    out += (ref < 0 ? "-" : "+") + std::string("[") + canon(all, ref, depth - 1) + "]";
    from = at + 4;
  }
  out.append(reinterpret_cast<const char*>(b.data()) + from, b.size() - from);
  return out;
}

inline std::vector<std::string> canon_all(const drawfix::Elements& all, const std::vector<int32_t>& only = {}) {
  std::vector<std::string> out;
  for (const auto& [n, b] : all)
    if (only.empty() || std::find(only.begin(), only.end(), n) != only.end()) out.push_back(canon(all, n));
  std::sort(out.begin(), out.end());
  return out;
}

inline int16_t kind_of(const Bytes& b) { return b.size() >= 2 ? qor::ld_i16(b.data()) : 0; }

// The stored record of a block with its member count filled in.
inline drawfix::Stored counted_block(const std::vector<int32_t>& members) {
  drawfix::Stored s = drawfix::block_rec(0, 0, 0, 0, members);
  qor::st_i32(s.bytes.data() + 4, int32_t(members.size()));
  return s;
}

// A set (kind 13) named `name` listing `members`.
inline drawfix::Stored set_rec(const std::string& name, const std::vector<int32_t>& members) {
  drawfix::Stored s;
  s.i16(13).i16(0);
  char text[16];
  std::memset(text, ' ', sizeof text);
  std::memcpy(text, name.data(), std::min<size_t>(name.size(), 16));
  s.bytes.insert(s.bytes.end(), text, text + 16);
  s.zeros(40);
  for (int32_t m : members) s.i32(m);
  return s;
}

// Items of a fill's boundary: a 16-bit kind and six reals.
inline Bytes item(int16_t kind, std::vector<double> reals) {
  Bytes b(50, 0);
  qor::st_i16(b.data(), kind);
  for (size_t i = 0; i < reals.size(); ++i) qor::st_f64(b.data() + 2 + 8 * i, reals[i]);
  return b;
}
inline Bytes cat(std::vector<Bytes> parts) {
  Bytes out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
inline Bytes points(std::vector<std::pair<double, double>> pts) {
  Bytes b(16 * pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    qor::st_f64(b.data() + 16 * i, pts[i].first);
    qor::st_f64(b.data() + 16 * i + 8, pts[i].second);
  }
  return b;
}
inline db_element_ex of_kind(int16_t kind, int16_t layer = 1) {
  db_element_ex r = drawfix::polyline_rec();
  r.kind = kind;
  r.layno = layer;
  return r;
}
inline int32_t add(drawfix::Builder& b, const db_element_ex& r, const Bytes& data) {
  return b.add(r, data.data(), data.size());
}
inline int32_t add_raw(drawfix::Builder& b, const drawfix::Stored& s) {
  return b.raw(s.bytes.data(), s.bytes.size());
}

// Deleted and damaged elements, nested sets, a block with its insert, a
// fill, a polyline and a text, on layer 1: answers the numbers of the live
// sound elements.
inline std::vector<int32_t> composite_fixture(drawfix::Builder& b) {
  std::vector<int32_t> gone;
  for (int i = 0; i < 4; ++i) gone.push_back(b.line(i, 0, i, 9));
  int32_t a = b.line(0, 0, 9, 9), c = b.line(9, 0, 0, 9);
  const uint8_t damaged[6] = {2, 0, 1, 0, 0, 0};
  b.raw(damaged, sizeof damaged);
  int32_t s2 = add_raw(b, set_rec("INNER", {c}));
  int32_t s1 = add_raw(b, set_rec("OUTER", {a, s2}));
  int32_t m1 = add_raw(b, drawfix::member_line(b, 0, 0, 3, 0));
  int32_t m2 = add_raw(b, drawfix::member_arc(b, 0, 0, 1, 1, 2, 0));
  int32_t blk = add_raw(b, counted_block({m1, m2}));
  int32_t ins = drawfix::add_insert(b, blk, 10, 10, 0, 1, 1);
  int32_t fill = add(b, of_kind(16), cat({item(4, {0, 0, 10}), item(2, {0, 0, 5, 0}), item(2, {5, 0, 0, 5}),
                                          item(2, {0, 5, 0, 0})}));
  int32_t poly = b.polyline({{0, 0}, {5, 5}, {9, 0}});
  int32_t text = b.text(1, 1, "測点ＡＢ");
  for (int32_t n : gone) db_iddel(&b.cb(), n);
  return {a, c, s2, s1, m1, m2, blk, ins, fill, poly, text};
}

}  // namespace dbsqtest

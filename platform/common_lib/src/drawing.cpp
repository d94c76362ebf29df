// The library's picture of one SXF file.
#include "drawing.h"

#include <qcore/text.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace sxf::lib {

// Writes the array headers into the structure at the offsets the feature carries; a negative
// offset means the structure has no such array. The headers point into this object's own vectors,
// so they hold only while `a`, `b` and `holes` are neither resized nor destroyed. An empty vector
// gives a null pointer with size 0.
void* Feature::bind() {
  auto put = [&](int off, auto& vec) {
    if (off < 0) return;
    using T = typename std::decay_t<decltype(vec)>::value_type;
    SxfArray<T> arr{};
    arr.data = vec.empty() ? nullptr : vec.data();
    arr.size = static_cast<int32_t>(vec.size());
    arr.capacity = static_cast<int32_t>(vec.capacity());
    arr.reserved = 0;
    std::memcpy(bytes.data() + off, &arr, sizeof arr);
  };
  put(off_a, a);
  put(off_b, b);
  put(off_holes, holes);
  return bytes.data();
}

bool put_text(char* field, std::string_view text) {
  // One byte is kept back for the terminator, and the cut may fall earlier so that a character
  // stays whole. A plain ASCII text of 300 bytes keeps its first 256 in the 257-byte field, and
  // the answer is false.
  size_t n = qor::safe_cut(text, kTextBytes - 1);
  // The whole field is zeroed, which ends the text and leaves no stray bytes behind it in the
  // record.
  std::memset(field, 0, kTextBytes);
  std::memcpy(field, text.data(), n);
  return n == text.size();
}

void Builder::skip(uint32_t src, std::string_view entity, std::string_view why) {
  std::string line = "#" + std::to_string(src) + " ";
  // At most 80 bytes of the entity go into the line, so a long entity text cannot swamp the log.
  line.append(entity.substr(0, 80));
  line += ": ";
  line += why;
  d_.log.push_back(std::move(line));
}

void Builder::broken(uint32_t src, std::string_view entity, std::string_view why) {
  skip(src, entity, why);
  // The flag is never taken back: reading goes on, but `finish` will answer -10003.
  broken_ = true;
}

int Builder::add_table(int table, const void* rec, size_t size, int first_code) {
  auto& t = d_.tables[table];
  const auto* p = static_cast<const uint8_t*>(rec);
  t.emplace_back(p, p + size);
  // The code follows from the place in the table. The first user colour makes the size 1, so 17 +
  // 1 - 1 = 17, and the next one gets 18. `SXFread_table` works out the same codes from its
  // cursor, so both must change together.
  return first_code + static_cast<int>(t.size()) - 1;
}

void Builder::unreadable(int table, uint32_t src, std::string_view entity, std::string_view why) {
  skip(src, entity, why);
  // The empty entry takes up a place: if record 1 is unreadable, the next one still gets code 2.
  d_.tables[table].emplace_back();
}

int Builder::layer(std::string_view name, int display, uint32_t src) {
  LayerRecord r{};
  put_text(r.name, name);
  r.display = static_cast<int16_t>(display ? 1 : 0);
  return add_table(kLayers, &r, sizeof r, 1);
}

int Builder::predefined_colour(std::string_view name, uint32_t src) {
  PredefinedColourRecord r{};
  put_text(r.name, name);
  return add_table(kPredefinedColours, &r, sizeof r, 1);
}

int Builder::user_colour(int red, int green, int blue, uint32_t src) {
  UserColourRecord r{red, green, blue};
  return add_table(kUserColours, &r, sizeof r, 17);
}

int Builder::predefined_line_kind(std::string_view name, uint32_t src) {
  PredefinedLineKindRecord r{};
  put_text(r.name, name);
  return add_table(kPredefinedLineKinds, &r, sizeof r, 1);
}

int Builder::user_line_kind(std::string_view name, const std::vector<double>& pitches, uint32_t src) {
  // Zero-initialised, so pitches the file does not give stay 0.
  UserLineKindRecord r{};
  put_text(r.name, name);
  r.segments = static_cast<int32_t>(pitches.size());
  for (size_t i = 0; i < pitches.size() && i < kMaxPitches; ++i) r.pitch[i] = pitches[i];
  return add_table(kUserLineKinds, &r, sizeof r, 17);
}

int Builder::line_width(double width, uint32_t src) {
  LineWidthRecord r{width};
  return add_table(kLineWidths, &r, sizeof r, 1);
}

int Builder::font(std::string_view name, uint32_t src) {
  TextFontRecord r{};
  put_text(r.name, name);
  return add_table(kTextFonts, &r, sizeof r, 1);
}

void Builder::feature(Feature f) {
  if (!on_read_) {
    pending_.push_back(std::move(f));
    return;
  }
  // The name must be taken before `f.name` is moved into the fill below; `finish` needs it when no
  // assembly ever takes these features.
  if (pending_members_.empty()) first_pending_name_ = f.name;
  pending_members_.push_back(f.source);
  // Only hatchings carry an outline offset. Their references are kept because the curves they name
  // can be checked only when all curves are known.
  if (f.off_outline >= 0) {
    Fill fill;
    fill.refs.name = std::move(f.name);
    fill.refs.source = f.source;
    fill.refs.off_outline = f.off_outline;
    fill.refs.outline_ref = f.outline_ref;
    fill.refs.hole_refs = std::move(f.hole_refs);
    fills_.push_back(std::move(fill));
  }
}

Assembly& Builder::close(int kind, const void* rec, size_t size, uint32_t src) {
  Assembly a;
  a.kind = kind;
  // Counted before the new assembly is added, so numbers run from 1 within each kind.
  a.number = static_cast<int>(d_.assemblies[kind].size()) + 1;
  const auto* p = static_cast<const uint8_t*>(rec);
  a.record.assign(p, p + size);
  a.features = std::move(pending_);
  pending_.clear();
  if (on_read_) {
    a.mapped_on_read = true;
    a.members = std::move(pending_members_);
    pending_members_.clear();
    // Fills from `fills_closed_` on were gathered since the last close and belong to this
    // assembly. They note its index from 0, which is one less than its `number`.
    for (; fills_closed_ < fills_.size(); ++fills_closed_) {
      fills_[fills_closed_].kind = kind;
      fills_[fills_closed_].assembly = d_.assemblies[kind].size();
    }
  }
  d_.assemblies[kind].push_back(std::move(a));
  // The reference holds only until the next assembly of this kind is added, since the vector may
  // move its entries.
  return d_.assemblies[kind].back();
}

void Builder::curve(const CurveRecord& rec, uint32_t src, uint32_t owner) {
  // One entry per closed curve, in the same order, so that entry `i` is the curve numbered `i +
  // 1`. `finish` relies on this pairing.
  curve_sources_.push_back(src);
  close(kCompositeCurve, &rec, sizeof rec, src).owner = owner;
}

void Builder::figure(const FigureRecord& rec, uint32_t src) { close(kCompositeFigure, &rec, sizeof rec, src); }

void Builder::sheet(const SheetRecord& rec, uint32_t src) { close(kSheet, &rec, sizeof rec, src); }

namespace {

// The number of the curve instance `ref`; for an instance that is no curve
// the negative of the instance number, which no curve has (curves are
// numbered from 1) and which still names what the file gave.
int32_t curve_number(const Drawing& d, uint32_t ref) {
  const auto& sorted = d.curve_numbers;
  // Curve numbers start at 1, so the pair with 0 sorts before every entry of the same instance,
  // and the search lands on the first of them.
  auto it = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(ref, int32_t{0}));
  if (it != sorted.end() && it->first == ref) return it->second;
  // Instance 57 that is no curve gives -57. Zero is left for a reference of 0 or one too large to
  // be negated in 32 bits.
  return ref > 0 && ref <= uint32_t(INT32_MAX) ? -static_cast<int32_t>(ref) : 0;
}

// Puts the curve numbers of the curves a hatching names into it; false
// when one of them is missing. A fill whose curve is missing is kept with
// a number no curve has (above): the reader of the fill finds it missing
// and can say which instance the file named.
bool resolve_curves(const Drawing& d, Feature& f) {
  int32_t outline = curve_number(d, f.outline_ref);
  bool ok = outline > 0;
  // Cleared first, so that resolving the same feature again does not add its holes twice.
  f.holes.clear();
  for (uint32_t h : f.hole_refs) {
    int32_t n = curve_number(d, h);
    if (n <= 0) ok = false;
    f.holes.push_back(n);
  }
  // A fill kept only for the end checks has no structure, so there is nothing to write the outline
  // number into.
  if (!f.bytes.empty()) std::memcpy(f.bytes.data() + f.off_outline, &outline, 4);
  return ok;
}

}  // namespace

void Builder::check_curves(Feature& f) {
  // One line per hatching, however many of its curves are missing; the file is not marked as
  // broken for it.
  if (!resolve_curves(d_, f)) skip(f.source, f.name, "参照する複合曲線がありません");
}

int Builder::finish() {
  // Features gathered after the last assembly have none to belong to. One line names the first of
  // them and all are dropped.
  if (!pending_.empty() || !pending_members_.empty()) {
    if (!pending_.empty()) skip(pending_.front().source, pending_.front().name, "どの組にも属さないフィーチャです");
    else skip(pending_members_.front(), first_pending_name_, "どの組にも属さないフィーチャです");
    pending_.clear();
    pending_members_.clear();
  }
  // Fills of those dropped features go too, as they never got an assembly.
  fills_.resize(fills_closed_);
  // Curve numbers by instance number.
  auto& sorted = d_.curve_numbers;
  sorted.clear();
  for (size_t i = 0; i < curve_sources_.size(); ++i)
    sorted.emplace_back(curve_sources_[i], static_cast<int32_t>(i + 1));
  // Sorted by instance number for the binary search in `curve_number`; this must be done before
  // any hatching is checked.
  std::sort(sorted.begin(), sorted.end());
  // Brings the fills into the order of the loops below, so one pass with `next_fill` meets each of
  // them. Being stable, the sort keeps file order within an assembly, and the log lines come out
  // in the same order as with held features.
  std::stable_sort(fills_.begin(), fills_.end(), [](const Fill& a, const Fill& b) {
    return a.kind != b.kind ? a.kind < b.kind : a.assembly < b.assembly;
  });
  size_t next_fill = 0;
  for (int kind = 1; kind <= 3; ++kind) {
    for (size_t n = 0; n < d_.assemblies[kind].size(); ++n) {
      for (auto& f : d_.assemblies[kind][n].features)
        if (f.off_outline >= 0) check_curves(f);
      for (; next_fill < fills_.size() && fills_[next_fill].kind == kind && fills_[next_fill].assembly == n; ++next_fill)
        check_curves(fills_[next_fill].refs);
    }
  }
  fills_.clear();
  if (d_.assemblies[kSheet].empty()) broken(0, "drawing_sheet", "用紙がありません");
  return broken_ ? -10003 : 0;
}

bool next_feature(Drawing& d, Assembly& a, size_t& cursor, Feature& out) {
  if (!a.mapped_on_read) {
    if (cursor >= a.features.size()) return false;
    // A held feature is moved out, so it can be read only once.
    out = std::move(a.features[cursor++]);
    return true;
  }
  while (cursor < a.members.size()) {
    // The cursor moves on even when the member cannot be mapped, so that member is passed over and
    // the next one is tried.
    if (d.source && d.source->feature(a, cursor++, out)) {
      // The result is not needed here, because `finish` has already logged missing curves.
      if (out.off_outline >= 0) resolve_curves(d, out);
      return true;
    }
  }
  return false;
}

void hold_features(Drawing& d) {
  for (auto& list : d.assemblies)
    for (auto& a : list) {
      if (!a.mapped_on_read) continue;
      std::vector<Feature> held;
      size_t cursor = 0;
      Feature f;
      while (next_feature(d, a, cursor, f)) held.push_back(std::move(f));
      a.features = std::move(held);
      // Switched only after the loop, because `next_feature` takes the features from `members` as
      // long as the flag is set.
      a.mapped_on_read = false;
      a.members.clear();
    }
}

}  // namespace sxf::lib

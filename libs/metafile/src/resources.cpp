// Colour tables, paint patterns and the object caches.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "metafile/resources.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace metafile {

// Turns raw table files into colour tables and paint patterns, and hands out pens, brushes, fonts
// and palettes made through an EmfWriter. Parsed tables enter the class through reset, which also
// takes the writer; until then the select calls do nothing. A select call builds a key from the
// requested properties, looks it up in a small cache, creates the object on a miss, and writes a
// selection only when the object differs from the current one. release must run while the writer
// still exists, because it deletes through it.
ColorTable parse_gpalet(std::string_view b) {
  ColorTable t;
  // The size is fixed at 772 bytes, a 4-byte count and 256 triples, even when fewer entries are in
  // use. Other lengths give an empty table.
  if (b.size() != 4 + 256 * 3) return t;
  const uint32_t n = qor::ld_u32(b.data());
  if (n > 256) return t;
  t.count = int32_t(n);
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t* e = reinterpret_cast<const uint8_t*>(b.data()) + 4 + 3 * k;
    t.rgb[k] = rgb(e[0], e[1], e[2]);
  }
  return t;
}

namespace {

// A plain integer conversion of a fixed column range: blanks, a sign,
// decimal digits; anything else ends the number.
int32_t column_int(std::string_view line, size_t from, size_t len) {
  // substr throws if from lies past the end, so the caller has to check the line length first.
  // With fields of three columns v stays at or below 999 and cannot overflow.
  std::string_view s = line.substr(from, len);
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  bool neg = false;
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) neg = s[k] == '-', ++k;
  int32_t v = 0;
  for (; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k) v = v * 10 + (s[k] - '0');
  return neg ? -v : v;
}

}  // namespace

ColorTable parse_hpcpaint(std::string_view text) {
  ColorTable t;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The last field covers columns 12 to 14, so a shorter line cannot hold all four numbers.
    if (line.size() < 15) continue;
    const int32_t n = column_int(line, 0, 3);
    if (n < 0 || n > 255) continue;
    t.rgb[n] = rgb(uint32_t(column_int(line, 4, 3)), uint32_t(column_int(line, 8, 3)), uint32_t(column_int(line, 12, 3)));
    t.count = n + 1;
  }
  return t;
}

std::vector<Pattern> parse_patterns(std::string_view b) {
  std::vector<Pattern> out;
  // Records are 25 bytes long. A partial record at the end is ignored, and so is anything after
  // the 200th.
  for (size_t at = 0; at + 25 <= b.size() && out.size() < 200; at += 25) {
    Pattern p;
    p.kind = uint8_t(b[at]);
    p.angle = qor::ld_f64(b.data() + at + 1);
    // The number overlaps the first bytes of the angle; kind tells which of the two readings has a
    // meaning.
    p.bitmap = qor::ld_i16(b.data() + at + 1);
    out.push_back(p);
  }
  return out;
}

std::string read_suite_file(const std::string& name) {
  const qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return {};
  std::ifstream in(hp.path, std::ios::binary);
  // the tables are small: nothing past 64 KiB is read
  std::string bytes(65536, '\0');
  in.read(bytes.data(), std::streamsize(bytes.size()));
  // Cuts the buffer to what was really read. A failed open leaves gcount at 0, so the result is
  // empty, as for a missing file.
  bytes.resize(size_t(in.gcount()));
  return bytes;
}

int32_t hatch_sector(double angle) {
  // Adding half a sector makes the division below round to the nearest multiple of 45. An angle of
  // 1.5708 gives about 90 + 22.5 = 112, and 112 / 45 is sector 2.
  const double deg = angle * 100 / 1.7444 + 22.5;
  // Checked before the cast, since converting a non-finite or out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(deg) || std::abs(deg) > 1e6) return 0;
  int32_t d = int32_t(deg);  // truncation
  // Takes off one turn at most. Exactly 360 stays and gives sector 8, which hatch_style treats
  // like sector 0.
  if (d > 360) d -= 360;
  const int32_t s = d / 45;
  return s < 0 || s > 8 ? 0 : s;
}

uint32_t hatch_style(uint8_t kind, double angle) {
  const int32_t s = hatch_sector(angle);
  if (kind == 3) return s % 2 == 0 ? gdi::HS_CROSS : gdi::HS_DIAGCROSS;
  // A hatch line looks the same after half a turn, so sectors 1 and 5 share a style.
  switch (s % 4) {
    case 1: return gdi::HS_FDIAGONAL;
    case 2: return gdi::HS_VERTICAL;
    case 3: return gdi::HS_BDIAGONAL;
    default: return gdi::HS_HORIZONTAL;
  }
}

void halftone_rows(int32_t b, uint16_t rows[8]) {
  // Each level sets two more bits per four rows than the one before, from none at level 0 to all
  // 32 at level 16.
  static const uint8_t kLevels[17][4] = {
      {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x44, 0x00}, {0x11, 0x00, 0x44, 0x00}, {0x11, 0x00, 0x55, 0x00},
      {0x55, 0x00, 0x55, 0x00}, {0x55, 0x00, 0x55, 0x22}, {0x55, 0x88, 0x55, 0x22}, {0x55, 0xAA, 0x55, 0x22},
      {0x55, 0xAA, 0x55, 0xAA}, {0x55, 0xBB, 0x55, 0xAA}, {0x55, 0xBB, 0x55, 0xEE}, {0x55, 0xFF, 0x55, 0xEE},
      {0x55, 0xFF, 0x55, 0xFF}, {0xDD, 0xFF, 0x55, 0xFF}, {0xDD, 0xFF, 0x77, 0xFF}, {0xDD, 0xFF, 0xFF, 0xFF},
      {0xFF, 0xFF, 0xFF, 0xFF}};
  // 50 gives level 8 and 100 gives level 16. A small nonzero value such as 3 would truncate to 0
  // and is raised to level 1; results outside the table fall back to level 0.
  int32_t level = int32_t(b * 0.16);
  if (level == 0 && b != 0) level = 1;
  if (level < 0 || level > 16) level = 0;
  for (int r = 0; r < 8; ++r) rows[r] = kLevels[level][r % 4];
}

int32_t color_entry(int64_t k, int32_t n, int32_t entries) {
  if (k < 0 || k > n) {
    if (n <= 0) return entries;
    // With n = 10, 23 becomes 3 and -4 becomes 4, while 20 leaves no remainder and becomes
    // entries.
    k = (k < 0 ? -k : k) % n;
    if (k == 0) k = entries;
  }
  return int32_t(k);
}

// ------------------------------------------------------------ resources

void Resources::reset(EmfWriter* w, const ColorTable& pen, const ColorTable& paint, std::vector<Pattern> patterns) {
  w_ = w;
  pen_ = pen, paint_ = paint;
  patterns_ = std::move(patterns);
  pal_[0] = pal_[1] = 0;
  last_pal_ = -1;
  pen_cache_.clear(), brush_cache_.clear(), font_cache_.clear();
  cur_pen_ = cur_brush_ = cur_font_ = 0;
}

void Resources::release() {
  if (w_) {
    for (auto* c : {&pen_cache_, &brush_cache_, &font_cache_})
      for (const Entry& e : *c) w_->delete_object(e.index);
    for (uint32_t p : pal_)
      if (p) w_->delete_object(p);
  }
  reset(nullptr, {}, {}, {});
}

Pattern Resources::pattern(int64_t number) const {
  // The sign is ignored and numbering starts at 1. Zero or a number past the table gives a default
  // Pattern.
  const int64_t i = number < 0 ? -number : number;
  return i >= 1 && i <= int64_t(patterns_.size()) ? patterns_[size_t(i - 1)] : Pattern{};
}

std::vector<uint32_t> Resources::palette_entries(bool pen) const {
  std::vector<uint32_t> e;
  const ColorTable& t = pen ? pen_ : paint_;
  const int32_t n = std::clamp(t.count, 0, 256);
  e.reserve(size_t(n) + 1);
  // The pen palette has an extra black entry in front, so pen colour k sits at table position k -
  // 1, as entry_rgb expects.
  if (pen) e.push_back(0);
  for (int32_t k = 0; k < n; ++k) e.push_back(t.rgb[k]);
  return e;
}

uint32_t Resources::entry_rgb(bool pen, int32_t k) const {
  const ColorTable& t = pen ? pen_ : paint_;
  if (pen) return k >= 1 && k <= t.count ? t.rgb[k - 1] : 0;
  return k >= 0 && k < t.count ? t.rgb[k] : 0;
}

uint32_t Resources::lookup(bool pen, int64_t k) const {
  const ColorTable& t = pen ? pen_ : paint_;
  // The value passed as entries is one past the last valid index for either table, so a number
  // that wraps to it comes out as 0, black.
  return entry_rgb(pen, color_entry(k, t.count, pen ? t.count + 1 : t.count));
}

void Resources::select_palette(bool pen) {
  // Repeated calls for the palette already selected write nothing. Each palette is created on
  // first use and kept until release.
  if (!w_ || last_pal_ == int(pen)) return;
  uint32_t& p = pal_[pen ? 1 : 0];
  if (!p) p = w_->create_palette(palette_entries(pen), gdi::PC_RESERVED);
  w_->select_palette(p);
  w_->realize_palette();
  last_pal_ = int(pen);
}

void Resources::drop(std::vector<Entry>& cache, uint32_t& current) {
  // A full cache starts over: its objects go, and the next use makes them anew.
  for (const Entry& e : cache) w_->delete_object(e.index);
  cache.clear();
  // Without this, a new object given the same index as a deleted one would look already selected.
  current = 0;
}

// On a miss it returns 0 with made set, and the caller must create the object and append it under
// the same key. Room is made here, before that creation.
uint32_t Resources::cached(std::vector<Entry>& cache, const std::string& key, uint32_t& current, bool& made) {
  made = false;
  for (const Entry& e : cache)
    if (e.key == key) return e.index;
  if (cache.size() >= kCacheSize) drop(cache, current);
  made = true;
  return 0;
}

namespace {

std::string key_of(std::initializer_list<int64_t> v) {
  std::string k;
  // Every value takes eight bytes, so lists of equal length give equal keys only when all their
  // values agree.
  for (int64_t x : v) k.append(reinterpret_cast<const char*>(&x), sizeof x);
  return k;
}

}  // namespace

void Resources::select_pen(uint32_t style, int32_t width, uint32_t color, const std::vector<uint32_t>& user) {
  if (!w_) return;
  std::string key = key_of({style, width, color});
  for (uint32_t u : user) key += key_of({u});
  bool made;
  uint32_t ix = cached(pen_cache_, key, cur_pen_, made);
  if (made) {
    if (style & gdi::PS_GEOMETRIC || !user.empty()) ix = w_->ext_create_pen(style, width, color, user);
    else ix = w_->create_pen(style, width, color);
    pen_cache_.push_back({key, ix});
  }
  if (ix != cur_pen_) w_->select_object(ix), cur_pen_ = ix;
}

// Returns what kind of brush was chosen. Pattern kind 1 means a bitmap, except number 100, which
// is painted solid; kinds 2 and 3 mean hatching.
BrushKind Resources::select_paint_brush(int64_t number, uint32_t color, PatternSource source) {
  if (!w_) return BrushKind::Solid;
  const Pattern p = pattern(number);
  uint32_t style = gdi::BS_SOLID, hatch = 0;
  BrushKind kind = BrushKind::Solid;
  uint16_t rows[8] = {};
  if (p.kind == 1 && p.bitmap != 100) {
    style = gdi::BS_PATTERN, kind = BrushKind::Bitmap, hatch = uint16_t(p.bitmap);
    // The source may supply the rows; if there is none or it declines, all eight are computed from
    // the number.
    if (!source || !source(p.bitmap, rows)) halftone_rows(p.bitmap, rows);
  } else if (p.kind == 2 || p.kind == 3) {
    style = gdi::BS_HATCHED, kind = BrushKind::Hatched, hatch = hatch_style(p.kind, p.angle);
  }
  // A mono brush is created without a colour, so colour is left out of its key and one brush
  // serves them all. The rows join the key because the source decides them.
  std::string key = key_of({style, style == gdi::BS_PATTERN ? 0 : color, hatch});
  if (style == gdi::BS_PATTERN) key.append(reinterpret_cast<const char*>(rows), sizeof rows);
  bool made;
  uint32_t ix = cached(brush_cache_, key, cur_brush_, made);
  if (made) {
    ix = style == gdi::BS_PATTERN ? w_->create_mono_brush(rows) : w_->create_brush(style, color, hatch);
    brush_cache_.push_back({key, ix});
  }
  if (ix != cur_brush_) w_->select_object(ix), cur_brush_ = ix;
  return kind;
}

void Resources::select_hollow_brush() {
  if (!w_) return;
  // Shares the brush cache; the BS_NULL style keeps this key apart from those of the painted
  // brushes.
  const std::string key = key_of({gdi::BS_NULL, 0, 0});
  bool made;
  uint32_t ix = cached(brush_cache_, key, cur_brush_, made);
  if (made) ix = w_->create_brush(gdi::BS_NULL, 0, 0), brush_cache_.push_back({key, ix});
  if (ix != cur_brush_) w_->select_object(ix), cur_brush_ = ix;
}

void Resources::select_font(const Font& f) {
  if (!w_) return;
  std::string key = key_of({f.height, f.width, f.escapement, f.italic});
  // The face has variable length and goes last, so it needs no separator.
  key.append(reinterpret_cast<const char*>(f.face.data()), 2 * f.face.size());
  bool made;
  uint32_t ix = cached(font_cache_, key, cur_font_, made);
  if (made) ix = w_->create_font(f), font_cache_.push_back({key, ix});
  if (ix != cur_font_) w_->select_object(ix), cur_font_ = ix;
}

}  // namespace metafile

// The font service (FNT_SRVC): font entries from the drawing's font table
// (extended kind 9, long names in the name table), the font list, adding a
// font, and the text-measuring commands 1301, 1303-1316 answered by the
// string metrics source.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine_tables.h"
#include "qcore/text.h"

namespace dbeng {

using drawfile::kExFont;

namespace {

// Longest name kept in a font entry, in bytes; fnt_entry_from cuts longer names from the name
// table at a point that does not split a multi-byte character.
constexpr int kFontNameMax = 54;
constexpr int kShortNameMax = 18;
// A new record stores at most 16 bytes of short name, because the second copy of the name number
// begins at byte 21 (5 + 16). Reading accepts 18, which ends exactly at the record's 23 bytes.
constexpr int kShortNameStored = 16;
constexpr int kListMax = 100;

// The type follows from the number alone and is not stored in the record. 98 counts as type 1
// although 99 is type 0.
uint8_t font_type(int16_t n) { return (n == 0 || n == 1 || n == 2 || n == 99) ? 0 : 1; }

// A text of the command block: a length byte and up to 80 characters.
std::string_view block_text(const uint8_t* p) { return {reinterpret_cast<const char*>(p + 1), p[0] > 80 ? 80u : p[0]}; }

// Numbers 98 and 99 come up only under selection 2; selections 0 and 1 both leave them out. An
// unknown selection takes nothing.
bool listed(int16_t selection, int16_t n) {
  switch (selection) {
    case 0: return n == 0 || n == 1 || n == 2;
    case 1: return n != 0 && n != 1 && n != 2 && n != 98 && n != 99;
    case 2: return true;
    default: return false;
  }
}

}  // namespace

// Created on first use and owned here. The reference ends when set_string_metrics replaces the
// source, so it must not be kept across that call.
StringMetrics& EngineTables::metrics() {
  if (!metrics_) metrics_ = make_default_metrics();
  return *metrics_;
}

// Takes ownership. Passing null brings the default source back at the next metrics() call.
void EngineTables::set_string_metrics(std::unique_ptr<StringMetrics> m) { metrics_ = std::move(m); }

void EngineTables::fnt_cache_reset() { fnt_cache_.font = -1; }

// The entry of a font number from its font record and the record of its
// name; false when either is missing (the cache then stays as it was).
bool EngineTables::fnt_load(int16_t font, FontEntry& e) {
  // The font number reaches exd_get only through the first two bytes of the record, so it has to
  // be stored before the call; position -2 goes in place of a list position.
  uint8_t rec[23] = {};
  qor::st_i16(rec, font);
  int16_t pos = -2, len = 0;
  if (exd_get(kExFont, pos, rec, sizeof rec, len) != 1) return false;
  return fnt_entry_from(rec, e);
}

// Record layout: number at 0, name number at 2, short-name length at 4, its characters from 5. The
// name is fetched first, so on failure neither e nor the cache has been touched.
bool EngineTables::fnt_entry_from(const uint8_t rec[23], FontEntry& e) {
  std::string name;
  if (!exd_name_get(qor::ld_i16(rec + 2), name)) return false;
  name.resize(qor::safe_cut(name, kFontNameMax, qor::LeadSet::Ext));
  e = FontEntry{};
  e.font = qor::ld_i16(rec);
  e.type = font_type(e.font);
  // The length byte comes from the drawing and may be too large; the limit of 18 keeps the copy
  // inside both the record and the entry.
  size_t sl = rec[4] > kShortNameMax ? kShortNameMax : rec[4];
  e.short_name[0] = uint8_t(sl);
  std::memcpy(e.short_name + 1, rec + 5, sl);
  e.name[0] = uint8_t(name.size());
  std::memcpy(e.name + 1, name.data(), name.size());
  fnt_cache_ = e;
  return true;
}

// The entry of a font number, read from the drawing every time: a record
// changed through the extended-data calls is never answered from an older
// copy.
bool EngineTables::fnt_info_get(int16_t font, FontEntry& e) {
  // On failure the entry still carries the number asked for and a stand-by short name, so callers
  // must look at the result to tell it from a real font.
  if (fnt_load(font, e)) return true;
  e = FontEntry{};
  e.font = font;
  qor::pstr_set(e.short_name, "標準体", kShortNameMax);
  return false;
}

// The font records at positions 1 .. the live count (at most 100) whose
// number the selection takes.
std::vector<std::vector<uint8_t>> EngineTables::fnt_records(int16_t selection) {
  std::vector<std::vector<uint8_t>> out;
  int16_t count = 0, len = 0;
  // Position 0 without a buffer asks for the count, which comes back through the position
  // argument. It starts at 0, so if nothing is set the list is empty.
  exd_get(kExFont, count, nullptr, 0, len);
  if (count > kListMax) count = kListMax;
  for (int16_t p = 1; p <= count; ++p) {
    std::vector<uint8_t> rec(23, 0);
    // exd_get can change the position it is given, so it gets a copy and the loop counter stays
    // intact.
    int16_t pos = p;
    if (exd_get(kExFont, pos, rec.data(), 23, len) != 1) continue;
    if (listed(selection, qor::ld_i16(rec.data()))) out.push_back(std::move(rec));
  }
  return out;
}

// Returns the number of a listed font above 101 whose type and both names match; otherwise adds a
// record and returns its new number. 0 means no number was free or the record could not be stored.
int16_t EngineTables::fnt_define(uint8_t type, std::string_view short_name, std::string_view name) {
  for (const auto& rec : fnt_records(2)) {
    FontEntry e{};
    if (!fnt_entry_from(rec.data(), e) || e.font <= 101) continue;
    if (e.type == type && qor::pstr_view(e.short_name) == short_name && qor::pstr_view(e.name) == name)
      return e.font;
  }
  // Takes the lowest unused number from 201 up: with 201 and 202 taken it gives 203. The loop also
  // stops at INT16_MAX, so the check after it tells a free last number from a full range.
  int16_t n = 201;
  while (n < INT16_MAX && exd_find(kExFont, n) != 0) ++n;
  if (exd_find(kExFont, n) != 0) return 0;
  // The record refers to the long name by number only, written at byte 2 and again at byte 21.
  int16_t name_no = exd_name_number(name.substr(0, qor::safe_cut(name, 256)));
  std::string_view sn = short_name.substr(0, qor::safe_cut(short_name, kShortNameStored));
  uint8_t rec[23] = {};
  qor::st_i16(rec, n);
  qor::st_i16(rec + 2, name_no);
  rec[4] = uint8_t(sn.size());
  std::memcpy(rec + 5, sn.data(), sn.size());
  qor::st_i16(rec + 21, name_no);
  int16_t pos = -2, w = 0;
  if (exd_put(kExFont, pos, rec, sizeof rec, w) != 1) return 0;
  drawing_changed_ = true;
  return n;
}

// Answers 0 when the font cannot be loaded and measures at most 80 bytes of text. The correction
// has to come before the measuring, as it works on the same parameters.
double EngineTables::fnt_string_length(int16_t font, double dir, double size, double ratio, std::string_view text) {
  FontEntry e{};
  if (!fnt_load(font, e)) return 0;
  TextParams p{dir, size, ratio};
  StringMetrics& m = metrics();
  m.atmark_correct(e, p);
  return m.length(e, p, text.substr(0, std::min<size_t>(text.size(), 80)));
}

bool EngineTables::fnt_halfwidth_ok(int16_t font) {
  FontEntry e{};
  return fnt_load(font, e) && metrics().halfwidth_ok(e);
}

// Arguments and answers share the block b, at fixed offsets. With a font that cannot be loaded,
// 1305 and 1306 answer 0, while 1307 to 1313 leave their answer bytes as they were.
void EngineTables::font_command(int16_t code, uint8_t* b) {
  auto i16 = [&](int off) { return qor::ld_i16(b + off); };
  auto f64 = [&](int off) { return qor::ld_f64(b + off); };
  auto put = [&](int off, double v) { qor::st_f64(b + off, v); };
  auto params = [&](int off) { return TextParams{f64(off), f64(off + 8), f64(off + 16)}; };
  // The scaled forms: direction, height, ratio and a scale of the height.
  auto scaled = [&](int off) { return TextParams{f64(off), f64(off + 8) * f64(off + 24), f64(off + 16)}; };
  auto points = [&](int off, double p[4]) {
    for (int i = 0; i < 4; ++i) p[i] = f64(off + 8 * i);
  };
  StringMetrics& m = metrics();
  FontEntry e{};
  switch (code) {
    case 1301: {
      int16_t status = fnt_info_get(i16(286), e) ? 0 : -1;
      b[288] = e.type;
      // A text of 80 takes 81 bytes with its length: 289 + 81 = 370 for the name, 370 + 81 = 451
      // for the status.
      qor::pstr_set(b + 289, qor::pstr_view(e.short_name), 80);
      qor::pstr_set(b + 370, qor::pstr_view(e.name), 80);
      qor::st_i16(b + 451, status);
      break;
    }
    case 1303: b[288] = fnt_halfwidth_ok(i16(286)) ? 1 : 0; break;
    case 1304: b[290] = fnt_load(i16(288), e) && m.use_ok(i16(286), e) ? 1 : 0; break;
    case 1305: put(393, fnt_string_length(i16(286), f64(288), f64(296), f64(304), block_text(b + 312))); break;
    case 1306: put(401, fnt_load(i16(286), e) ? m.length(e, scaled(288), block_text(b + 320)) : 0.0); break;
    case 1307: case 1308: {
      if (!fnt_load(i16(288), e)) break;
      // The scale is one more 8-byte value, so the text moves from 314 to 322 and the answers, 81
      // bytes after it, from 395 to 403.
      bool sc = code == 1308;
      TextParams p = sc ? scaled(290) : params(290);
      if (!sc) m.atmark_correct(e, p);
      double out[4];
      m.se_point(i16(286), e, p, block_text(b + (sc ? 322 : 314)), out);
      for (int i = 0; i < 4; ++i) put((sc ? 403 : 395) + 8 * i, out[i]);
      break;
    }
    case 1309: {
      if (!fnt_load(i16(318), e)) break;
      double in[4], out[6];
      points(286, in);
      m.centred_info(in, e, block_text(b + 320), out);
      for (int i = 0; i < 6; ++i) put(401 + 8 * i, out[i]);
      break;
    }
    case 1310: case 1311: case 1312: case 1313: {
      if (!fnt_load(i16(286), e)) break;
      bool sc = code == 1311 || code == 1313;
      TextParams p = sc ? scaled(288) : params(288);
      if (!sc) m.atmark_correct(e, p);
      std::string_view text = block_text(b + (sc ? 320 : 312));
      double pts[4];
      points(sc ? 401 : 393, pts);
      int res = sc ? 433 : 425;
      if (code == 1310 || code == 1311) {
        double out[3];
        m.pitch(e, p, text, pts, out);
        for (int i = 0; i < 3; ++i) put(res + 8 * i, out[i]);
      } else {
        put(res, m.arrange_init(e, p, text, pts));
      }
      break;
    }
    case 1314: {
      auto recs = fnt_records(i16(286));
      // The count, then two bytes a number; the limit of 100 records ends the list before byte
      // 490.
      qor::st_i16(b + 288, int16_t(recs.size()));
      for (size_t i = 0; i < recs.size(); ++i) qor::st_i16(b + 290 + 2 * i, qor::ld_i16(recs[i].data()));
      break;
    }
    case 1315: qor::st_i16(b + 286, fnt_define(b[288], block_text(b + 289), block_text(b + 370))); break;
    case 1316: {
      std::string rest, piece;
      double adv = f64(448), gap = f64(456), x = f64(464), y = f64(472);
      // No font or text is passed, so the pieces depend on an earlier 1312 or 1313 on the same
      // metrics object. The four numbers go in and come back updated for the next call.
      bool ok = m.arrange_next(rest, piece, adv, gap, x, y);
      qor::pstr_set(b + 286, rest, 80);
      qor::pstr_set(b + 367, piece, 80);
      put(448, adv);
      put(456, gap);
      put(464, x);
      put(472, y);
      b[480] = ok ? 1 : 0;
      break;
    }
    default: break;
  }
}

}  // namespace dbeng

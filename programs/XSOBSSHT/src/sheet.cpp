// The sheet content: title block, the two halves of the field book, the
// field routines over the sheet output library.
#include "sheet.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "qcore/text.h"
#include "roadcmn/symbols.h"
#include "xsfbook/calc.h"
#include "y4_jokan/y4_jokan.h"

namespace xsobssht {

namespace {

// The row block's number. PRINT_SECTION starts the block, print_row fills it and the line feed
// between the halves names it, so all three must agree.
constexpr int32_t kRowBlock = 1001;
constexpr int kMaxBlocks = 300;

// Trusts the length byte, so p must hold at least p[0] + 1 bytes. make_title() cuts the title
// texts for this reason.
std::string text_of(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The kinds that set the reference height for the points after them. Each one opens a Block in
// out_half().
bool setup_kind(uint8_t k) {
  return k == xsfbook::kLevelSetup || k == xsfbook::kSetup || k == xsfbook::kBacksight1 ||
         k == xsfbook::kBacksight2 || k == xsfbook::kRemote;
}

// kRemote lies inside this range of codes but acts as a set-up, so it is taken out. A row is thus
// never both a set-up and a point.
bool point_kind(uint8_t k) { return k >= xsfbook::kTacheometer && k <= xsfbook::kHeightDiff && k != xsfbook::kRemote; }

// The stored distance of a point row (the cross distance of a known point).
double stored_distance(const uint8_t* row) {
  // A known point keeps its distance at a fixed offset; the other kinds ask result_offset(), where
  // a negative offset means no result and gives 0.
  if (row[0] == xsfbook::kKnownPoint) return qor::ld_f32(row + 16);
  const int at = xsfbook::result_offset(row[0]);
  return at < 0 ? 0.0 : qor::ld_f32(row + at);
}

// One set-up row, with `start` as its row number counted from 1, and the number of points on each
// side up to the next set-up.
struct Block {
  int16_t start = 0, left = 0, right = 0;
};

// Plot flag and second-line flag offsets of the point kinds (-1: none).
int plot_at(uint8_t k) {
  switch (k) {
    case 6: case 10: return 52;
    case 7: return 32;
    case 8: case 9: return 36;
    case 11: case 14: return 31;
    default: return -1;
  }
}
int second_at(uint8_t k) {
  switch (k) {
    case 7: return 42;
    case 8: case 9: return 46;
    case 11: case 14: return 41;
    default: return -1;
  }
}

const char* kind_name(uint8_t k) {
  switch (k) {
    case 6: case 10: return "  ﾀｷｵ";
    case 7: return "  ﾎﾟｰﾙ";
    case 8: case 9: return "  ﾚﾍﾞﾙ";
    case 11: return "  REM";
    case 14: return "  比高";
    default: return "";
  }
}

std::string remarks(const uint8_t* row, int32_t row_no, bool symbol_remarks) {
  const uint8_t k = row[0];
  std::string out;
  const int second = second_at(k);
  // The auxiliary tacheometer kind is itself the mark. The other kinds carry a flag byte in the
  // row, and kinds without one have -1 here.
  if (k == xsfbook::kTacheometerAux || (second >= 0 && row[second] != 0)) out += "補";
  const int plot = plot_at(k);
  // Every flag value except 1 gives the asterisk; kinds without the flag never get it.
  if (plot >= 0 && row[plot] != 1) out += "*";
  if (symbol_remarks) {
    const bool form = sheet_run().memo_form != 0;
    uint8_t memo[81] = {};
    road::FKIGO_MEMO_GET(form, row_no, memo);
    // When the preferred form of the memo is empty, the other form is tried.
    if (form && memo[0] == 0) road::FKIGO_MEMO_GET(false, row_no, memo);
    out += text_of(memo);
  } else {
    out += kind_name(k);
  }
  return out;
}

// One printed row: the computation and its fields.
void print_row(uint8_t* row, int32_t row_no, bool left, bool symbol_remarks, road::ODAN_HEAD& header) {
  xsfbook::FieldBook& fb = xsfbook::field_book();
  const xsfbook::Pairs& pr = fb.pairs;
  // The previous kind and the row count are taken before LINE_PRN_OUT, because the computation
  // works on the same field book and moves both on.
  const uint8_t previous = fb.ref.kind;
  const int before = fb.rows_done;
  fb.LINE_PRN_OUT(row, header);
  // Points on the left have negative distances, and the sheet shows them without a sign: -12.5 in
  // the left half prints as 12.5.
  const double sign = left ? -1.0 : 1.0;
  const uint8_t k = row[0];
  PRN_REC_BLOCK_FIELD_STT(kRowBlock);
  // The first row of a half carries the side, and the rows after it are numbered 1, 2 and so on.
  MAKE_OUT_FIELD_STRG(before == 0 ? std::string(left ? "左" : "右") : std::to_string(before), 20);
  const auto f32 = [&](int at) { return double(qor::ld_f32(row + at)); };
  const auto ref_stake = [&] {
    // The stake height of the reference is left out when the row before was a known point.
    if (previous != xsfbook::kKnownPoint) MAKE_OUT_FIELD_LREA(fb.ref.stake, pr.k, 29);
  };
  const auto stake = [&](int at) {
    // Zero means that no stake height was entered, so the field stays empty.
    if (f32(at) != 0) MAKE_OUT_FIELD_LREA(f32(at), pr.k, 29);
  };
  // May be negative for set-up rows. Only the cases of measured points use it; the others read
  // fixed offsets or fb.ref.
  const int res = xsfbook::result_offset(k);
  switch (k) {
    case xsfbook::kLevelSetup:
    case xsfbook::kRemote:
      MAKE_OUT_FIELD_LREA(sign * fb.ref.distance, pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(12), pr.r, 22);
      MAKE_OUT_FIELD_LREA(fb.ref.instrument, pr.e, 23);
      MAKE_OUT_FIELD_LREA(fb.ref.ground, pr.g, 25);
      // Fields 26 and 28 depend on the same choice: with symbol remarks on, this zero is not
      // printed.
      if (!symbol_remarks) MAKE_OUT_FIELD_LREA(0.0, pr.d, 26);
      ref_stake();
      break;
    case xsfbook::kSetup:
      MAKE_OUT_FIELD_LREA(sign * fb.ref.distance, pr.d, 21);
      MAKE_OUT_FIELD_LREA(fb.ref.instrument, pr.e, 23);
      MAKE_OUT_FIELD_LREA(fb.ref.ground, pr.g, 25);
      MAKE_OUT_FIELD_LREA(f32(12), pr.r, 27);
      ref_stake();
      break;
    case xsfbook::kBacksight1:
      MAKE_OUT_FIELD_LREA(sign * fb.ref.distance, pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(12), pr.r, 22);
      MAKE_OUT_FIELD_LREA(fb.ref.instrument, pr.e, 23);
      MAKE_OUT_FIELD_LREA(fb.ref.ground, pr.g, 25);
      if (!symbol_remarks) MAKE_OUT_FIELD_LREA(0.0, pr.d, 26);
      MAKE_OUT_FIELD_LREA(fb.last_v, pr.r, 27);
      ref_stake();
      break;
    // Has no distance in field 21, unlike the other set-ups.
    case xsfbook::kBacksight2:
      MAKE_OUT_FIELD_LREA(fb.ref.instrument, pr.e, 23);
      MAKE_OUT_FIELD_LREA(f32(5), pr.r, 24);
      MAKE_OUT_FIELD_LREA(fb.ref.ground, pr.g, 25);
      MAKE_OUT_FIELD_LREA(fb.last_v, pr.r, 27);
      break;
    case xsfbook::kTacheometer:
    case xsfbook::kTacheometerAux:
      MAKE_OUT_FIELD_LREA(sign * f32(res), pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(24), pr.r, 24);
      MAKE_OUT_FIELD_LREA(f32(res + 4), pr.g, 25);
      if (!symbol_remarks) MAKE_OUT_FIELD_LREA(fb.last_hd, pr.d, 26);
      MAKE_OUT_FIELD_LREA(fb.last_v, pr.r, 27);
      stake(28);
      break;
    case xsfbook::kPole:
      MAKE_OUT_FIELD_LREA(sign * f32(res), pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(res + 4), pr.g, 25);
      MAKE_OUT_FIELD_LREA(f32(28), pr.d, 26);
      MAKE_OUT_FIELD_LREA(f32(24), pr.r, 27);
      break;
    case xsfbook::kLevel:
    case xsfbook::kLevelAfterSetup:
      MAKE_OUT_FIELD_LREA(sign * f32(res), pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(24), pr.r, 24);
      MAKE_OUT_FIELD_LREA(f32(res + 4), pr.g, 25);
      stake(28);
      break;
    case xsfbook::kRem:
    case xsfbook::kHeightDiff:
      MAKE_OUT_FIELD_LREA(sign * f32(res), pr.d, 21);
      MAKE_OUT_FIELD_LREA(f32(42), pr.r, 24);
      MAKE_OUT_FIELD_LREA(f32(res + 4), pr.g, 25);
      MAKE_OUT_FIELD_LREA(f32(27), pr.d, 26);
      MAKE_OUT_FIELD_LREA(f32(23), pr.r, 27);
      stake(46);
      break;
    case xsfbook::kKnownPoint:
      MAKE_OUT_FIELD_LREA(sign * fb.ref.distance, pr.d, 21);
      MAKE_OUT_FIELD_LREA(fb.ref.ground, pr.g, 25);
      MAKE_OUT_FIELD_LREA(f32(12), pr.r, 27);
      stake(20);
      break;
    default:
      break;
  }
  if (point_kind(k) && k != xsfbook::kKnownPoint) MAKE_OUT_FIELD_STRG(remarks(row, row_no, symbol_remarks), 28);
  PRN_REC_BLOCK_FIELD_END();
}

// Works in two passes, since a set-up row comes before its points and is printed only if some of
// them lie on this side. The first pass counts them, the second computes, prints and writes back.
void out_half(bool left, bool symbol_remarks, road::ODAN_HEAD& header, int32_t& printed) {
  xsfbook::FieldBook& fb = xsfbook::field_book();
  fb.begin_section(header);
  printed = 0;
  // First pass: the set-up blocks and the sides of their points.
  std::vector<Block> blocks;
  uint8_t row[road::kFxRow] = {};
  uint8_t next[road::kFxRow] = {};
  int32_t st = 0;
  int16_t n = 0;
  road::JOF_OOKL_TOP(row, st);
  while (st == 0) {
    road::JOF_OOKL_GET(row, st);
    if (st != 0) break;
    ++n;
    if (setup_kind(row[0])) {
      // Points before the first set-up belong to no block and are not counted. A set-up past the
      // limit gets no block, so mine() rejects it.
      if (int(blocks.size()) < kMaxBlocks) blocks.push_back({n, 0, 0});
    } else if (point_kind(row[0]) && !blocks.empty()) {
      (stored_distance(row) < 0 ? blocks.back().left : blocks.back().right)++;
    }
  }
  // Second pass: the half's rows computed, printed and written back.
  const auto mine = [&](const uint8_t* r, int32_t row_no) {
    // A set-up with points on both sides is printed in both halves: with left 3 and right 0 it
    // appears in the left half alone.
    if (setup_kind(r[0])) {
      for (const Block& b : blocks)
        if (b.start == row_no) return (left ? b.left : b.right) > 0;
      return false;
    }
    if (!point_kind(r[0])) return false;
    const double d = stored_distance(r);
    // A distance of exactly 0 belongs to neither half.
    return left ? d < 0 : d > 0;
  };
  int32_t row_no = 0;
  road::JOF_OOKL_TOP(row, st);
  while (st == 0) {
    // GET2 reads the row without moving on. The PUT at the end of the loop writes to the same
    // place and then moves on.
    road::JOF_OOKL_GET2(row, st);
    if (st != 0) break;
    ++row_no;
    const uint8_t kind = row[0];
    const bool pair = kind == xsfbook::kBacksight2;
    // A pair takes two rows in one turn: GET reads the first and moves on, GET2 reads the second
    // in place. If the second is missing, the pass ends.
    if (pair) {
      road::JOF_OOKL_GET(row, st);
      if (st == 0) road::JOF_OOKL_GET2(next, st);
      if (st != 0) break;
    }
    bool print = mine(row, row_no);
    // A known point cannot be the first row of a half; some row must have been computed before it.
    if (print && kind == xsfbook::kKnownPoint && fb.rows_done == 0) print = false;
    if (print) {
      // The reference must be chosen first, because print_row() computes and shows the row from
      // it.
      if (setup_kind(kind)) fb.choose_reference(row, next);
      print_row(row, row_no, left, symbol_remarks, header);
      ++printed;
    }
    if (pair) {
      // The second row of the pair has its own number, which the memo lookup in remarks() relies
      // on.
      ++row_no;
      // Without an observation elevation the newest table entry is dropped before the second row
      // is computed. The empty test matters because pop_back on an empty vector is undefined.
      if (!xsfbook::obs_elevation_set(header.obs_elevation) && !fb.table.empty()) fb.table.pop_back();
      print_row(next, row_no, left, symbol_remarks, header);
      ++printed;
    }
    // Must run for rows that were not printed too, since it is also the step to the next row.
    road::JOF_OOKL_PUT(pair ? next : row, st);
  }
}

}  // namespace

// One object for the whole task, created at the first call. MAIN fills it before the first sheet,
// as the titles and remarks read it.
SheetRun& sheet_run() {
  static SheetRun r;
  return r;
}

TITLE_REC make_title(const uint8_t* s) {
  TITLE_REC t{};
  std::memset(t.empty, ' ', sizeof t.empty);
  // Blanks in the body but a length of 0, so it counts as an empty text.
  t.empty[0] = 0;
  // The eight texts lie back to back in the settings, each a length byte and its characters: 0 + 9
  // = 9, 9 + 3 = 12, up to 57 + 5 = 62. A changed field size shifts all that follow.
  std::memcpy(t.text10, s + 41, sizeof t.text10);
  std::memcpy(t.year, s + 0, sizeof t.year);
  std::memcpy(t.month, s + 9, sizeof t.month);
  std::memcpy(t.day, s + 12, sizeof t.day);
  std::memcpy(t.text4a, s + 52, sizeof t.text4a);
  std::memcpy(t.text4b, s + 57, sizeof t.text4b);
  std::memcpy(t.text12a, s + 15, sizeof t.text12a);
  std::memcpy(t.text12b, s + 28, sizeof t.text12b);
  // A length past its field is cut to the field.
  const auto clamp = [](uint8_t* p, size_t size) {
    if (p[0] > size - 1) p[0] = uint8_t(size - 1);
    // The first cut may fall inside a double-byte character, so the length is shortened again to a
    // whole one. A year length of 20 becomes 8 first, as its field has 9 bytes.
    p[0] = uint8_t(qor::safe_cut(std::string_view(reinterpret_cast<char*>(p + 1), p[0]), p[0]));
  };
  clamp(t.text10, sizeof t.text10);
  clamp(t.year, sizeof t.year);
  clamp(t.month, sizeof t.month);
  clamp(t.day, sizeof t.day);
  clamp(t.text4a, sizeof t.text4a);
  clamp(t.text4b, sizeof t.text4b);
  clamp(t.text12a, sizeof t.text12a);
  clamp(t.text12b, sizeof t.text12b);
  return t;
}

std::string ROSEN_NAME_READ() {
  int32_t number = 0;
  uint8_t name[256] = {};
  JSK_KUKAN_DB_DEFNO_GET(&number, name);
  // The buffer of 256 holds the longest text a length byte can state, 255 characters.
  std::string out = number == 0 ? std::string("水準路線1") : text_of(name);
  out.resize(qor::safe_cut(out, 16));
  out.resize(16, ' ');
  return out;
}

std::string number_text(double v, xsfbook::Rounding p) {
  // Rounded by the pair's own rule first, so that printf only lays out the digits and does not
  // decide the rounding.
  const double r = xsfbook::round_with(p, v);
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", int(p.decimals > 9 ? 9 : p.decimals), r);
  std::string s = b;
  // No "-0.000" for a value that rounds to nothing.
  if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

void MAKE_OUT_FIELD_LREA(double v, xsfbook::Rounding p, int32_t field) {
  // Goes into the current record, so it belongs between PRN_REC_BLOCK_FIELD_STT and
  // PRN_REC_BLOCK_FIELD_END.
  PRN_REC_FIELD(field, qor::PStr(number_text(v, p)).raw());
}
void MAKE_OUT_FIELD_SREA(float v, xsfbook::Rounding p, int32_t field) { MAKE_OUT_FIELD_LREA(v, p, field); }
void MAKE_OUT_FIELD_STRG(const std::string& text, int32_t field) {
  const qor::PStr t(text);
  if (!ST_OF_NULL(t.raw())) PRN_REC_FIELD(field, t.raw());
}
void MAKE_ONE_FIELD_LREA(double v, xsfbook::Rounding p, int32_t field) {
  // The ONE routines fill a single field of the sheet outside the row records, as the title block
  // needs.
  PRN_ONE_FIELD(field, qor::PStr(number_text(v, p)).raw());
}
void MAKE_ONE_FIELD_SREA(float v, xsfbook::Rounding p, int32_t field) { MAKE_ONE_FIELD_LREA(v, p, field); }
void MAKE_ONE_FIELD_STRG(const std::string& text, int32_t field) {
  const qor::PStr t(text);
  if (!ST_OF_NULL(t.raw())) PRN_ONE_FIELD(field, t.raw());
}
void MAKE_ONE_FIELD_LREA_PAGE(double v, xsfbook::Rounding p, int32_t field) {
  PRN_ONE_FIELD_PAGE(field, qor::PStr(number_text(v, p)).raw());
}
void MAKE_ONE_FIELD_DRFT(const SHEET_PICTURE& picture, int32_t field) {
  // A picture without a name or with no area is dropped, so the field stays empty.
  if (ST_OF_NULL(picture.name) || picture.width <= 0 || picture.height <= 0) return;
  PRN_ONE_FIELD_DRFT(field, &picture);
}

void TITLE_PRC(const TITLE_REC& t, const road::ODAN_HEAD& header) {
  const xsfbook::Pairs& pr = xsfbook::field_book().pairs;
  MAKE_ONE_FIELD_STRG(sheet_run().route, 2);
  MAKE_ONE_FIELD_STRG(text_of(t.year) + "年 " + text_of(t.month) + "月 " + text_of(t.day) + "日", 3);
  MAKE_ONE_FIELD_STRG(text_of(t.text10), 4);
  MAKE_ONE_FIELD_STRG(text_of(header.station), 5);
  MAKE_ONE_FIELD_STRG(text_of(t.text4a), 6);
  MAKE_ONE_FIELD_STRG(text_of(t.text4b), 7);
  MAKE_ONE_FIELD_STRG(text_of(t.text12a), 8);
  // The elevation may come from the longitudinal records, as MAIN fills the header before the
  // sheet is printed.
  MAKE_ONE_FIELD_LREA(header.obs_elevation, pr.e, 9);
  MAKE_ONE_FIELD_LREA(header.obs_distance, pr.d, 10);
  MAKE_ONE_FIELD_STRG(text_of(t.text12b), 11);
}

void FX_OUDAN_OUT_LEFT(bool symbol_remarks, road::ODAN_HEAD& header, int32_t& printed) {
  out_half(true, symbol_remarks, header, printed);
}

void FX_OUDAN_OUT_RIGHT(bool symbol_remarks, road::ODAN_HEAD& header, int32_t& printed) {
  out_half(false, symbol_remarks, header, printed);
}

void PRINT_SECTION(const TITLE_REC& title, bool symbol_remarks, road::ODAN_HEAD& header) {
  TITLE_PRC(title, header);
  PRN_REC_FIELD_STT_MODE(kRowBlock);
  int32_t left = 0, right = 0;
  FX_OUDAN_OUT_LEFT(symbol_remarks, header, left);
  // The blank line separates the halves, so it is left out when the left half printed nothing.
  if (left > 0) PRN_REC_FIELD_LF(1, kRowBlock);
  FX_OUDAN_OUT_RIGHT(symbol_remarks, header, right);
  PRN_REC_FIELD_END();
  // Runs after both halves, when the table is complete, and before MAIN closes the section or
  // starts the sketch.
  xsfbook::HEAD_DATA_PUT(header, xsfbook::field_book().table);
}

}  // namespace xsobssht

// CHKMAIN: the check side's start and end, and the check engine: every
// element of the drawing against the items of the check mask.
#include "chkmain.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "buffsrv.h"
#include "dbsrv.h"
#include "dbsrv_prm.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "stdwin.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using stdcheck::base_kind;
using stdcheck::kDotHatch, stdcheck::kHatchEntries, stdcheck::kHatchEntry, stdcheck::kHatchPattern,
    stdcheck::kHatchSize, stdcheck::kHatchTag, stdcheck::kLineHatch;

constexpr int kLayers = 999;
constexpr int kMaxWidthNumber = 999;  // the seen set holds 0-999
// The tolerances are compared with a strict less-than: a width of 1.409 still counts as 1.4, while
// 1.41 does not.
constexpr double kSizeTolerance = 0.009999;
constexpr double kRatioTolerance = 0.0100001;
constexpr double kPaperTolerance = 0.00001;
constexpr int16_t kCircledString = 8, kParts = 25;
constexpr int16_t kPaperA0 = 10, kPaperA1 = 11, kPaperA5 = 15;

bool g_started = false;

// One row per layer number, rebuilt for every check.
struct LayerRow {
  std::string name;
  bool exists = false;
  // The members below are filled only when this is true; otherwise they keep their zero defaults.
  bool standard = false;
  uint8_t rgb[3] = {};
  uint8_t colour_name[81] = {};
  int16_t line_kind = 0;
  bool free_colour = false;
};

// What a pen gives the tests: its colour and its width. A check does not
// change the drawing, so each pen is read once per check.
struct PenInfo {
  bool colour_read = false, width_read = false;
  // Stays -1 when the pen yields no colour, and check_pen_colour then skips the pen.
  int16_t colour = -1;
  uint8_t rgb[4] = {};
  int16_t width_no = -1;
  double width = 0.0;
};

// The working data of one check, passed through all the tests and dropped at its end, so nothing
// read from the drawing outlives the run.
struct Check {
  uint8_t* dbcb;
  STANDARD_SELECTION selection;
  int32_t mask;
  std::vector<LayerRow> rows;  // index = layer number
  int32_t current = 0;         // the layer the colour and line-kind tests compare with
  int16_t paper_kind = 0;
  std::unordered_map<int16_t, PenInfo> pens;

  bool on(int32_t item) const { return (mask & item) != 0; }
  // Gives null for numbers outside 1 to 999. Row 0 exists only so that the layer number can be the
  // index.
  LayerRow* row(int32_t layer) { return layer >= 1 && layer <= kLayers ? &rows[size_t(layer)] : nullptr; }

  const PenInfo& pen_colour(int16_t pen) {
    PenInfo& p = pens[pen];
    // Colour and width have separate marks, so a check of one item does not read the other. The
    // returned reference stays valid when further pens are added, since unordered_map does not
    // move its elements.
    if (!p.colour_read) {
      uint8_t name[256] = {};
      DB_REP_COLORINFO(dbcb, pen, &p.colour, p.rgb, name);
      p.colour_read = true;
    }
    return p;
  }
  const PenInfo& pen_width(int16_t pen) {
    PenInfo& p = pens[pen];
    if (!p.width_read) {
      DB_REP_LINEWIDTHINFO(dbcb, pen, &p.width_no, &p.width);
      p.width_read = true;
    }
    return p;
  }
};

bool same(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

// The drawing's layers of the standard at the last check, and at the last
// check of the colour, paint-colour or line-kind items (-1: none ran).
int32_t g_standard_layers = 0;
int32_t g_judged_layers = -1;

void build_layer_table(Check& c) {
  // One row more than there are layers, and every row back to its defaults, so a missing layer
  // counts as not standard.
  c.rows.assign(kLayers + 1, LayerRow{});
  g_standard_layers = 0;
  for (int16_t l = 1; l <= kLayers; ++l) {
    LayerRow& r = c.rows[size_t(l)];
    r.exists = DB_EXIST_LAYER(c.dbcb, l);
    if (!r.exists) continue;
    uint8_t name[256] = {};
    DB_REP_LAYERNAME(c.dbcb, l, name);
    r.name = qor::to_cstr(name);
    STANDARD_LAYER_ENTRY entry{};
    r.standard = IS_CALS_LAYER(&c.selection, name, &entry);
    if (!r.standard) continue;
    ++g_standard_layers;
    r.rgb[0] = uint8_t(entry.red);
    r.rgb[1] = uint8_t(entry.green);
    r.rgb[2] = uint8_t(entry.blue);
    std::memcpy(r.colour_name, entry.colour_name, sizeof r.colour_name);
    r.line_kind = entry.line_kind;
    // Such a layer is left out of both colour tests, but its line kind is still compared.
    r.free_colour = IS_FREECOLOR_NAME(r.colour_name);
  }
}

// ------------------------------------------------------------ findings

CHECK_RESULT finding(int16_t kind) {
  CHECK_RESULT r{};
  r.kind = kind;
  return r;
}

// A colour or paint-colour finding: the destination is a drawing colour of
// the standard RGB when there is one. The search runs once per new finding.
void add_colour(Check& c, int16_t kind, int16_t number, const uint8_t* rgb) {
  CHECK_RESULT r = finding(kind);
  r.num = {int16_t(c.current), number, number};
  // The search gets a copy, so the finding to be added stays as built. A finding that is already
  // known returns here, before the slower colour search.
  CHECK_RESULT probe = r;
  if (SEK_DATA(&probe)) return;
  uint8_t want[4] = {rgb[0], rgb[1], rgb[2], 0};
  int16_t found = -1;
  bool ok = kind == kResultColor ? DB_SEK_COLOR(c.dbcb, want, &found) : DB_SEK_PAINTCOLOR(c.dbcb, want, false, &found);
  // Without a matching colour the finding is still added, but with its own number as destination
  // and no repair mark.
  if (ok) {
    r.repair = 1;
    r.num.dst = found;
  }
  ADD_DATA(&r);
}

void add_line_kind(Check& c, int16_t kind, int16_t standard) {
  CHECK_RESULT r = finding(kResultLineKind);
  // The destination is the layer's standard line kind, known without a search, so the finding can
  // be marked for repair at once.
  r.repair = 1;
  r.num = {int16_t(c.current), kind, standard};
  ADD_DATA(&r);
}

bool rgb_differs(const uint8_t* a, const uint8_t* b) { return a[0] != b[0] || a[1] != b[1] || a[2] != b[2]; }

// ------------------------------------------------------------ item tests

// The layer test: the element's layer must be a standard layer.
bool check_layer(Check& c, const DBCAL_ELEMENT& e) {
  // Kinds that carry no layer pass the test, and c.current keeps its former value.
  if (!DB_INC_LAYER(c.dbcb, e.kind)) return true;
  c.current = e.layno;
  LayerRow* row = c.row(e.layno);
  if (row && row->standard) return true;
  // The finding depends on the layer item being checked, but the verdict does not: elements on a
  // non-standard layer skip the colour and line-kind tests even when the layer item is off.
  if (row && c.on(kCheckLayer)) {
    CHECK_RESULT r = finding(kResultLayer);
    r.lay.src_layer = r.lay.dst_layer = e.layno;
    // Source and destination start out equal and unmarked, because no standard layer can be
    // derived from the wrong name.
    qor::pstr_set(r.lay.src_name, row->name);
    qor::pstr_set(r.lay.dst_name, row->name);
    ADD_DATA(&r);
  }
  return false;
}

// The colour of a pen against the current layer's standard colour.
void check_pen_colour(Check& c, int16_t pen) {
  LayerRow* row = c.row(c.current);
  if (!row || row->free_colour) return;
  const PenInfo& p = c.pen_colour(pen);
  if (p.colour < 0) return;  // a pen without a colour is not judged
  // Compares the RGB values and not the colour numbers, so any pen with the standard's RGB passes.
  if (rgb_differs(p.rgb, row->rgb)) add_colour(c, kResultColor, p.colour, row->rgb);
}

void check_color(Check& c, const DBCAL_ELEMENT& e) {
  if (!c.on(kCheckColor) || !DB_INC_COLOR(c.dbcb, e.kind)) return;
  c.current = e.layno;
  check_pen_colour(c, stdcheck::prm_pen(&e));
}

void check_pcolor(Check& c, const DBCAL_ELEMENT& e) {
  if (!c.on(kCheckPaintColor) || !DB_INC_PAINTCOLOR(c.dbcb, e.kind)) return;
  c.current = e.layno;
  LayerRow* row = c.row(c.current);
  if (!row || row->free_colour) return;
  int16_t ink = stdcheck::prm_ink(&e);
  uint8_t rgbf[4] = {}, name[256] = {};
  DB_REP_PAINTCOLORINFO(c.dbcb, ink, rgbf, name);
  if (rgb_differs(rgbf, row->rgb)) add_colour(c, kResultPaintColor, ink, row->rgb);
}

void check_linekind(Check& c, const DBCAL_ELEMENT& e) {
  if (!c.on(kCheckLineKind) || !DB_INC_LINEKIND(c.dbcb, e.kind)) return;
  c.current = e.layno;
  LayerRow* row = c.row(c.current);
  if (!row) return;
  int16_t kind = stdcheck::prm_lno(&e);
  if (kind != row->line_kind) add_line_kind(c, kind, row->line_kind);
}

// The paper's frame line: a line or polyline on the standard layer TTL,
// 1.4 mm wide, or 1.0 mm on a paper smaller than A1.
bool is_paperarea_line(Check& c, const DBCAL_ELEMENT& e, double width) {
  c.current = e.layno;
  int k = base_kind(e.kind);
  if (k != 2 && k != 6) return false;
  LayerRow* row = c.row(e.layno);
  // The first two characters are the prefix, so "D-TTL" is compared as "TTL". The length test must
  // come first, since substr(2) throws on a shorter name.
  if (!row || !row->standard || row->name.size() < 2 || row->name.substr(2) != "TTL") return false;
  if (same(width, 1.4, kSizeTolerance)) return true;
  // A0 and A1 accept only 1.4 mm. On the other paper kinds 1.0 mm passes as well.
  return c.paper_kind != kPaperA0 && c.paper_kind != kPaperA1 && same(width, 1.0, kSizeTolerance);
}

// Standard widths are collected for the ratio rule; any other width gives
// one finding per width number. A pen whose width cannot be read (number
// outside 0-999) is left out.
void check_linewidth(Check& c, const DBCAL_ELEMENT& e) {
  if (!c.on(kCheckLineWidth) || !DB_INC_LINEWIDTH(c.dbcb, e.kind) || !DB_INC_LINEWIDTH_REALY(c.dbcb, &e)) return;
  const PenInfo& p = c.pen_width(stdcheck::prm_pen(&e));
  const int16_t number = p.width_no;
  const double width = p.width;
  if (number < 0 || number > kMaxWidthNumber) return;
  // A width number that already has a finding is done; later elements with it add nothing.
  if (stdcheck::width_flagged(number)) return;
  if (IS_CALS_LINEWIDTH(width)) {
    // The frame line's width is left out, as it would otherwise count as a further width and upset
    // the 1:2:4 rule.
    if (!is_paperarea_line(c, e, width)) ADD_WIDTH(number, width);
    return;
  }
  CHECK_RESULT r = finding(kResultLineWidth);
  r.wid = {number, number};
  ADD_DATA(&r);
  stdcheck::flag_width(number);
}

void check_charsize(Check& c, const DBCAL_ELEMENT& e) {
  if (!c.on(kCheckCharSize) || !DB_INC_CHARSIZE(c.dbcb, e.kind)) return;
  // Text of a kind that has a size but for which this particular element gives none is only noted
  // in a flag; its size is not judged.
  if (!DB_INC_CHARSIZE_REALY(c.dbcb, &e)) {
    stdcheck::buffer_flags().added_font = true;
    return;
  }
  double size = stdcheck::prm_size(&e);
  if (IS_CALS_CHARSIZE(size)) return;
  CHECK_RESULT r = finding(kResultCharSize);
  r.siz = {size, size};
  ADD_DATA(&r);
}

// The tests against the standard layer's colour and line kind, run only
// for elements on a standard layer.
void check_layer_items(Check& c, const DBCAL_ELEMENT& e) {
  check_color(c, e);
  check_pcolor(c, e);
  check_linekind(c, e);
}

void check_element(Check& c, const DBCAL_ELEMENT& e) {
  if (!DB_PRM_VALID_FOR_CHECK(c.dbcb, &e)) return;
  // The layer comes first because its verdict decides on the colour and line-kind tests. Width and
  // character height do not depend on the layer and are tested either way.
  if (check_layer(c, e)) check_layer_items(c, e);
  check_linewidth(c, e);
  check_charsize(c, e);
}

// ------------------------------------------------------------ fill 2

void check_block(Check& c, int32_t id, bool standard) {
  for (int32_t member : stdcheck::block_members(c.dbcb, id)) {
    // Seeking and reading the members goes through a copy of the control block, so the position of
    // the walk in c.dbcb is not moved.
    stdcheck::DbcbCopy copy(c.dbcb);
    if (!stdcheck::seek_element(copy.b, member)) continue;
    DBCAL_ELEMENT m{};
    if (DB_READ_EX2(copy.b, &m) != 0) continue;
    // The verdict comes from the fill's layer; the members' own layers are not tested for being
    // standard.
    if (standard) check_layer_items(c, m);
    check_linewidth(c, m);
    check_charsize(c, m);
  }
}

void hatch_colour(Check& c, int16_t pen) {
  if (c.on(kCheckColor)) check_pen_colour(c, pen);
}

void hatch_width(Check& c, const DBCAL_ELEMENT& fill, int16_t pen) {
  if (!c.on(kCheckLineWidth) || !DB_INC_LINEWIDTH_REALY(c.dbcb, &fill)) return;
  const PenInfo& p = c.pen_width(pen);
  // Hatch pens go into the ratio rule without the standard-width test, so a hatch width alone
  // never gives a finding here.
  if (p.width_no >= 0 && p.width_no <= kMaxWidthNumber && !stdcheck::width_flagged(p.width_no))
    ADD_WIDTH(p.width_no, p.width);
}

void check_hatch(Check& c, const DBCAL_ELEMENT& fill, int32_t id, bool standard) {
  uint8_t hatch[kHatchSize] = {};
  // Six bytes are the least that either branch needs: the dot hatch reads a 16-bit value at offset
  // 4, which ends at byte 5.
  if (DB_GET_PRIM_EXDATA(c.dbcb, id, kHatchTag, hatch, kHatchSize) < 6) return;
  int16_t kind = qor::ld_i16(hatch + 2);
  if (kind == kLineHatch) {
    // The stored count is limited to the number of entries the record can hold.
    int n = std::min<int>(hatch[4], kHatchEntries);
    for (int i = 0; i < n; ++i) {
      int16_t att = qor::ld_i16(hatch + 5 + i * kHatchEntry);
      int16_t pen = 1, lkind = 0;
      uint8_t nseg = 0;
      float segs[10] = {};
      // An attribute that cannot be read is skipped; the remaining lines of the hatch are still
      // tested.
      if (GET_ATT_LINE_EX(c.dbcb, att, &pen, &lkind, &nseg, segs) != 0) continue;
      // Colour and line kind need a standard layer to compare with; the width below is collected
      // in any case.
      if (standard) {
        hatch_colour(c, pen);
        LayerRow* row = c.row(c.current);
        if (c.on(kCheckLineKind) && row && lkind != row->line_kind) add_line_kind(c, lkind, row->line_kind);
      }
      hatch_width(c, fill, pen);
    }
  } else if (kind == kDotHatch && standard) {
    int16_t pen = 1;
    GET_ATT_PNT(c.dbcb, qor::ld_i16(hatch + 4), &pen);
    hatch_colour(c, pen);
  }
}

void check_fill2(Check& c, const DBCAL_ELEMENT& e, int32_t id) {
  // The boundary blocks are read on while the walk's cursor stands behind
  // the fixed part.
  const std::vector<int32_t> blocks = stdcheck::fill2_blocks(&e, stdcheck::rest_of(c.dbcb));
  // One verdict for the whole fill: it also governs the boundary blocks and the hatch.
  bool standard = check_layer(c, e);
  if (standard) check_layer_items(c, e);
  check_linewidth(c, e);
  for (int32_t block : blocks) check_block(c, block, standard);
  if (stdcheck::prm_pattern(&e) == kHatchPattern) check_hatch(c, e, id, standard);
}

// ------------------------------------------------------------ width ratio

// Two widths stand 1:2 or 1:4, three widths 1:2:4; more never pass.
void check_width(Check&) {
  int32_t n = stdcheck::used_width_count();
  // No width or a single one has no ratio to break.
  if (n <= 1) return;
  // The comparisons below take w1 as the thinnest, so the widths must be in ascending order.
  SORT_WIDTH();
  bool bad = false;
  if (n > 3) {
    bad = true;
  } else if (n == 3) {
    double w1 = stdcheck::used_width(1).width, w2 = stdcheck::used_width(2).width,
           w3 = stdcheck::used_width(3).width;
    // 0.13, 0.25 and 0.5 pass: 0.25 misses 2 x 0.13 = 0.26 by 0.01, just inside the ratio
    // tolerance, and 0.5 is exactly twice 0.25.
    bad = !same(w2, 2 * w1, kRatioTolerance) || !same(w3, 2 * w2, kRatioTolerance);
  } else {
    const double t = kRatioTolerance;
    double w1 = stdcheck::used_width(1).width, w2 = stdcheck::used_width(2).width;
    // If 1:2 fails, 1:4 is tried as two doublings, each with its own tolerance. For w1 = 0.13 the
    // range is about 0.49 to 0.55, so 0.5 passes.
    if (!same(w2, 2 * w1, t)) bad = w2 < (2 * w1 - t) * 2 - t || w2 > (2 * w1 + t) * 2 + t;
  }
  if (!bad) return;
  // A broken ratio cannot be blamed on one width, so each width in use becomes a finding. The
  // index is 1-based.
  for (int32_t i = 1; i <= n; ++i) {
    CHECK_RESULT r = finding(kResultLineWidth);
    r.wid = {stdcheck::used_width(i).number, stdcheck::used_width(i).number};
    ADD_DATA(&r);
  }
}

// ------------------------------------------------------------ paper and range

void check_paper(Check& c, bool landscape, double height, double width) {
  // The paper kinds 10 to 15 are accepted. Any other gets A1 as proposal, already set to apply and
  // in the same orientation: a landscape sheet becomes 594 high and 841 wide.
  if (c.paper_kind >= kPaperA0 && c.paper_kind <= kPaperA5) return;
  stdcheck::buffer_flags().paper_error = true;
  PAPER_INFO p{};
  p.apply = 1;
  p.kind = c.paper_kind;
  p.height = height;
  p.width = width;
  p.new_kind = kPaperA1;
  p.new_height = landscape ? 594 : 841;
  p.new_width = landscape ? 841 : 594;
  RESULT_BUFF_PAPERINFO_PUT(&p);
}

void check_area(Check& c, double height, double width) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  DB_REP_MINMAX(c.dbcb, &x0, &y0, &x1, &y1);
  // Elements may touch the paper's edge: on a sheet 841 wide, x = 841 passes, while 841.00001 or
  // more sets the error.
  if (x0 <= -kPaperTolerance || y0 <= -kPaperTolerance || x1 >= width + kPaperTolerance ||
      y1 >= height + kPaperTolerance)
    stdcheck::buffer_flags().area_error = true;
}

// ------------------------------------------------------------ the walk

void walk(Check& c) {
  stdcheck::walk_elements(c.dbcb, [&](int32_t id) {
    DBCAL_ELEMENT e{};
    if (DB_READ_EX2(c.dbcb, &e) != 0) return;
    // Parts and circled strings are only noted as present, without any item test. The second fill
    // kind has its own path because its boundary blocks and hatch are tested as well.
    switch (e.kind) {
      case kParts: stdcheck::buffer_flags().parts = true; break;
      case kCircledString: stdcheck::buffer_flags().circled = true; break;
      case stdcheck::kKindFill2: check_fill2(c, e, id); break;
      default: check_element(c, e); break;
    }
  });
}

int16_t result_bits(int32_t) {
  int16_t bits = 0;
  // Reads the whole buffer, so findings still held for items outside the present mask count too.
  for (int16_t k = kResultLayer; k <= kResultCharSize; ++k)
    if (RESULT_BUFF_CNT(k) > 0) bits = int16_t(bits | ERRTYP_TO_ERRKND(k));
  const auto& f = stdcheck::buffer_flags();
  if (f.added_font) bits |= kFoundAddedFont;
  if (f.parts) bits |= kFoundParts;
  if (f.circled) bits |= kFoundCircled;
  if (f.paper_error) bits |= kCheckPaper;
  if (f.area_error) bits |= kCheckArea;
  return bits;
}

}  // namespace

extern "C" {

void CHECKMAININIT(void) {
  SCAD_INIT();
  RESULT_BUFF_INIT();
  DISP_ERROR_INI();
  CHECKDIALOGINIT();
  LIST_MAIN_INIT();
  g_started = true;
}

void CHECKMAINFINI(void) {
  // Only a started module is ended, and only once. The calls below run in the reverse order of
  // CHECKMAININIT.
  if (!g_started) return;
  g_started = false;
  LIST_MAIN_FINI();
  CHECKDIALOGFINI();
  DISP_ERROR_FIN();
  RESULT_BUFF_FINI();
  SCAD_FINI();
}

void CHECKMAIN(void) { CHECKDIALOGWAKE(); }

bool IS_FREECOLOR_NAME(const uint8_t* name) {
  std::string_view n = qor::pstr_view(name);
  return n == "任意" || n == "－";
}

bool IS_CALS_LAYER(const STANDARD_SELECTION* selection, const uint8_t* name, STANDARD_LAYER_ENTRY* entry) {
  std::string_view n = qor::pstr_view(name);
  // A layer name needs one of the letters S, D, C or M, a hyphen and at least one more character.
  // For "D-TTL" the part looked up in the standard is "TTL".
  if (n.size() <= 2 || n[1] != '-') return false;
  if (n[0] != 'S' && n[0] != 'D' && n[0] != 'C' && n[0] != 'M') return false;
  std::string_view bare = n.substr(2);
  SCAD_NAME_REP_STT(qor::to_cstr(selection->kind_key1).c_str(), qor::to_cstr(selection->kind_key2).c_str(),
                    qor::to_cstr(selection->drawing_kind).c_str());
  STANDARD_LAYER_ENTRY e{};
  bool found = false;
  while (!found && SCAD_NAME_REP_MDL(&e)) found = qor::pstr_view(e.name) == bare;
  // The name search opened above is closed on both outcomes, before the result is used.
  SCAD_NAME_REP_END();
  // The entry is written only on a match, and callers that need just the verdict may pass null.
  if (found && entry) *entry = e;
  return found;
}

int16_t RESULT_BUFF_CHECK(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t mask) {
  RESULT_BUFF_CLEAR(mask);
  Check c{dbcb, selection, mask, {}, 0, 0, {}};
  build_layer_table(c);
  // A check without any of these three items leaves the earlier count in place.
  if ((mask & (kCheckColor | kCheckPaintColor | kCheckLineKind)) != 0) g_judged_layers = g_standard_layers;
  bool landscape = false;
  double height = 0, width = 0;
  // Read whatever the mask, because the width test needs the paper kind to recognise the frame
  // line.
  DB_REP_PSIZE(dbcb, &c.paper_kind, &landscape, &height, &width);
  if (c.on(kCheckPaper)) check_paper(c, landscape, height, width);
  if (c.on(kCheckArea)) check_area(c, height, width);
  walk(c);
  // The ratio can be judged only after the walk has collected all widths. Sorting follows because
  // this step may still add findings.
  check_width(c);
  RESULT_BUFF_SORT();
  return result_bits(mask);
}

int32_t RESULT_BUFF_STANDARD_LAYERS(void) { return g_judged_layers; }
void RESULT_BUFF_STANDARD_LAYERS_CLEAR(void) { g_judged_layers = -1; }

}  // extern "C"

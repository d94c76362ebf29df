// The repair of the drafting-standard check: one undo step that applies
// the buffer's marked findings to the drawing.
#include "buffrep.h"

#include <cstring>
#include <string>
#include <vector>

#include "buffsrv.h"
#include "dbsrv.h"
#include "dbsrv_chg.h"
#include "dbsrv_prm.h"
#include "qcore/text.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// Carries out the findings whose repair bit 1 is set, in a fixed order: paper size, drawing
// origin, elements, then layers. The layer table is built first from the untouched drawing, and
// the elements look up their new layer in it. Layers come last because a source layer may go only
// when the rewritten elements have left it. All steps share one break point flag, so the repair
// asks for an undo mark at most once.
constexpr int kLayers = 999;

struct RepairRow {
  bool in_use = false;
  bool exists = false;
  bool standard = false;
  bool repair = false;
  // Starts as the layer's own number, so a row without a marked finding points to itself.
  int16_t destination = 0;
  uint8_t dst_name[256] = {};
};

struct Repair {
  uint8_t* dbcb;
  STANDARD_SELECTION selection;
  int32_t mask;
  std::vector<RepairRow> rows;
  bool break_point = false;

  bool on(int32_t item) const { return (mask & item) != 0; }
  // The flag makes later calls do nothing. DB_CHANGE_ATTR is handed the address of the same flag,
  // which ties the element rewrites to this one mark.
  void set_break_point() {
    if (break_point) return;
    DB_BREAK_POINT(dbcb);
    break_point = true;
  }
};

void build_layer_table(Repair& r) {
  // One row more than there are layers, so that the layer number is the index and row 0 stays
  // unused.
  r.rows.assign(kLayers + 1, RepairRow{});
  for (int16_t l = 1; l <= kLayers; ++l) {
    RepairRow& row = r.rows[size_t(l)];
    row.destination = l;
    row.exists = DB_EXIST_LAYER(r.dbcb, l);
    if (row.exists) {
      DB_REP_LAYERNAME(r.dbcb, l, row.dst_name);
      row.standard = IS_CALS_LAYER(&r.selection, row.dst_name, nullptr);
    }
    CHECK_RESULT f{};
    if (RESULT_BUFF_SEKBYSRCLAYERNO(l, &f) && (f.repair & 1)) {
      row.repair = true;
      row.destination = f.lay.dst_layer;
      std::memcpy(row.dst_name, f.lay.dst_name, sizeof row.dst_name);
    }
  }
}

// A value of -1 stands for an attribute without a repair, which is passed on to DB_CHANGE_ATTR as
// it is.
struct Dest {
  int32_t layer = -1, colour = -1, paint = -1, width = -1, line_kind = -1;
  double height = -1.0;
};

Dest dest_values(Repair& r, const DBCAL_ELEMENT& e) {
  Dest d;
  CHECK_RESULT f{};
  if (DB_INC_LAYER(r.dbcb, e.kind)) {
    // Findings are keyed by the layer the element is on now, so the colour, paint and line kind
    // searches use this number even when the element is about to move. Width and text size
    // findings carry no layer and are searched outside this block.
    int16_t l = e.layno;
    if (r.on(kCheckLayer) && l >= 1 && l <= kLayers && r.rows[size_t(l)].repair) d.layer = r.rows[size_t(l)].destination;
    if (r.on(kCheckColor) && DB_INC_PEN(r.dbcb, e.kind)) {
      int16_t c = -1;
      uint8_t rgbf[4] = {}, name[256] = {};
      DB_REP_COLORINFO(r.dbcb, stdcheck::prm_pen(&e), &c, rgbf, name);
      if (c >= 0 && RESULT_BUFF_SEKBYSRCCOLORNO(l, c, &f) && (f.repair & 1)) d.colour = f.num.dst;
    }
    if (r.on(kCheckPaintColor) && DB_INC_PAINTCOLOR(r.dbcb, e.kind) &&
        RESULT_BUFF_SEKBYSRCPCOLORNO(l, stdcheck::prm_ink(&e), &f) && (f.repair & 1))
      d.paint = f.num.dst;
    if (r.on(kCheckLineKind) && DB_INC_LINEKIND(r.dbcb, e.kind) &&
        RESULT_BUFF_SEKBYSRCLINEKINDNO(l, stdcheck::prm_lno(&e), &f) && (f.repair & 1))
      d.line_kind = f.num.dst;
  }
  if (r.on(kCheckLineWidth) && DB_INC_LINEWIDTH(r.dbcb, e.kind)) {
    int16_t w = -1;
    double mm = 0;
    DB_REP_LINEWIDTHINFO(r.dbcb, stdcheck::prm_pen(&e), &w, &mm);
    if (w >= 0 && RESULT_BUFF_SEKBYSRCLINEWIDTHNO(w, &f) && (f.repair & 1)) d.width = f.wid.dst;
  }
  if (r.on(kCheckCharSize) && DB_INC_CHARSIZE(r.dbcb, e.kind) &&
      RESULT_BUFF_SEKBYSRCCHARSIZE(stdcheck::prm_size(&e), &f) && (f.repair & 1))
    d.height = f.siz.dst;
  return d;
}

void repair_elements(Repair& r) {
  stdcheck::walk_elements(r.dbcb, [&](int32_t id) {
    // The rewrite gets its own copy of dbcb, so the one the walk goes on with is not handed to it.
    stdcheck::DbcbCopy at(r.dbcb);
    DBCAL_ELEMENT e{};
    if (DB_READ_EX2(r.dbcb, &e) != 0 || !DB_PRM_VALID_FOR_CHECK(r.dbcb, &e)) return;
    Dest d = dest_values(r, e);
    bool changed = false;
    DB_CHANGE_ATTR(at.b, id, d.layer, d.colour, d.paint, d.width, d.line_kind, d.height, &r.break_point, &changed);
  });
}

// Layers follow the destination names: a new destination layer is made
// from its source, a source left without elements goes, and the
// destination takes the finding's name.
void fini_layer_table(Repair& r) {
  // A second walk after the rewrite: in_use has to tell which layers still hold elements once they
  // have moved.
  stdcheck::walk_elements(r.dbcb, [&](int32_t) {
    DBCAL_ELEMENT e{};
    if (DB_READ_EX2(r.dbcb, &e) != 0) return;
    if (DB_INC_LAYER(r.dbcb, e.kind) && e.layno >= 1 && e.layno <= kLayers) r.rows[size_t(e.layno)].in_use = true;
  });
  int16_t current = DB_CUR_LAYER(r.dbcb);
  for (int16_t i = 1; i <= RESULT_BUFF_CNT(kResultLayer); ++i) {
    CHECK_RESULT f{};
    RESULT_BUFF_GET(kResultLayer, i, &f);
    if (!(f.repair & 1)) continue;
    int16_t s = f.lay.src_layer, d = f.lay.dst_layer;
    // For a finding 5 to 12, layer 12 is copied from 5 if it is missing, 5 is deleted when no
    // element is left on it, and 12 takes the finding's name. Equal numbers mean a rename only.
    if (s != d) {
      if (!DB_EXIST_LAYER(r.dbcb, d)) {
        r.set_break_point();
        DB_COPY_LAYER(r.dbcb, s, d);
      }
      bool used = s >= 1 && s <= kLayers && r.rows[size_t(s)].in_use;
      if (!used) {
        // Layer 1 is kept and gets a name of 16 blanks, so it remains available as the current
        // layer when the current one is deleted below.
        if (s == 1) {
          uint8_t blank[256] = {};
          qor::pstr_set(blank, std::string(16, ' '));
          DB_RENAME_LAYER(r.dbcb, 1, blank);
        } else {
          if (s == current) DB_PUT_CUR_LAYER(r.dbcb, 1);
          DB_DELETE_LAYER(r.dbcb, s);
        }
      }
    }
    r.set_break_point();
    DB_RENAME_LAYER(r.dbcb, d, f.lay.dst_name);
  }
}

}  // namespace

extern "C" {

void RESULT_BUFF_REPAIR(uint8_t* dbcb, STANDARD_SELECTION selection, int32_t mask) {
  Repair r{dbcb, selection, mask, {}, false};
  build_layer_table(r);
  PAPER_INFO paper{};
  RESULT_BUFF_PAPERINFO(&paper);
  // Three conditions must meet: the item is in the mask, the check found an error, and the finding
  // was marked to be applied.
  if (r.on(kCheckPaper) && RESULT_BUFF_PAPERERROR() == 1 && paper.apply == 1) {
    r.set_break_point();
    DB_PUT_PSIZE(dbcb, paper.new_height, paper.new_width);
  }
  AREA_INFO area{};
  RESULT_BUFF_AREAINFO(&area);
  if (r.on(kCheckArea) && RESULT_BUFF_AREAERROR() == 1 && area.apply == 1) {
    r.set_break_point();
    // The stored offset is undone by moving the opposite way: an area at (30, 20) gives a move of
    // (-30, -20).
    DB_MOVE_GENTEN(dbcb, -area.x, -area.y);
  }
  repair_elements(r);
  fini_layer_table(r);
}

}  // extern "C"

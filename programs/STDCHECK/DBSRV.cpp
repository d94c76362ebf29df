// DBSRV: undo block, paper, extents and layers of the drafting-standard
// check over the drawing-database interface.
#include "dbsrv.h"

#include <cmath>
#include <string>

#include "dbsrv_prm.h"
#include "qcore/text.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

// True once the command has opened its undo block.
bool g_block_started = false;

// Sides are kept as short and long, not as width and height, so one row serves both orientations.
// short_side must stay the smaller value, because REP_PKIND sorts its input the same way before
// comparing.
struct PaperSize {
  int16_t kind;
  double short_side, long_side;
};
// Kinds 10 to 15 and 20 to 25 are also the index ranges of DB_REP_PNAME, so a row with a kind
// outside them would be displayed under the free-size name.
constexpr PaperSize kPaperSizes[12] = {
    {10, 841, 1189}, {11, 594, 841}, {12, 420, 594}, {13, 297, 420}, {14, 210, 297}, {15, 148, 210},
    {20, 1030, 1456}, {21, 728, 1030}, {22, 515, 728}, {23, 364, 515}, {24, 257, 364}, {25, 182, 257},
};
constexpr double kPaperTolerance = 0.00001;

// status starts at -1, so a REP_LAYER_EX call that leaves it untouched reads as "no such layer"
// and not as success.
struct LayerDef {
  char name[258] = {};
  int16_t colour = 0, v1 = 0, v2 = 0, status = -1;
  uint8_t block[72] = {};
  uint8_t flag = 0;
};
bool read_layer(uint8_t* dbcb, int16_t layer, LayerDef& d) {
  REP_LAYER_EX(dbcb, layer, d.name, &d.colour, &d.v1, &d.v2, d.block, &d.flag, &d.status);
  d.name[257] = 0;
  return d.status == 0;
}
// The name comes separately from the definition, which lets DB_COPY_LAYER keep the source's name
// and DB_RENAME_LAYER replace it while the other attributes are written back as read.
void define_layer(uint8_t* dbcb, int16_t layer, const LayerDef& d, const char* name) {
  DEF_LAYER_EX(dbcb, layer, name, d.flag, d.v1, d.v2, d.block, d.colour);
}

}  // namespace

namespace stdcheck {

// Opens nothing in the database. The undo block starts with the first DB_BREAK_POINT, so a run
// that changes nothing leaves no block behind.
void DATA_BASE_INIT(uint8_t*) { g_block_started = false; }

// The flag stays set here; DATA_BASE_INIT has to run before the next command, or its first
// DB_BREAK_POINT would take the closed block for an open one.
void DATA_BASE_FINISH(uint8_t* dbcb) {
  if (g_block_started) DB_BLOCK_END(dbcb);
}

}  // namespace stdcheck

extern "C" {

// ------------------------------------------------------------ undo block

void DB_BREAK_POINT(uint8_t* dbcb) {
  // The first call opens the block and serves as the first step; later calls mark further steps
  // inside that block.
  if (g_block_started) {
    DEF_BREAK_POINT(dbcb);
  } else {
    DB_BLOCK_START(dbcb);
    g_block_started = true;
  }
}

void DB_STEP_UNDO(uint8_t* dbcb, bool* done) {
  *done = false;
  // With no block opened by this command there is no step of its own to take back, so done stays
  // false.
  if (!g_block_started) return;
  DB_STEP_RECOVER(dbcb);
  *done = true;
}

// ------------------------------------------------------------ paper

int16_t REP_PKIND(double height, double width) {
  // A square sheet counts as landscape, as it does in DB_REP_PSIZE.
  const bool landscape = width >= height;
  const double long_side = landscape ? width : height, short_side = landscape ? height : width;
  for (const PaperSize& p : kPaperSizes) {
    // Both sides must agree within the tolerance. Height 297 and width 420 give long 420 and short
    // 297, which is kind 13; height 420 and width 297 give the same kind.
    if (std::fabs(p.long_side - long_side) < kPaperTolerance &&
        std::fabs(p.short_side - short_side) < kPaperTolerance)
      return p.kind;
  }
  // 0 stands for a size outside the table. REP_PSIDES finds no sides for it and DB_REP_PNAME gives
  // it the free-size name.
  return 0;
}

// The two outputs are left untouched when the kind is unknown, so the caller has to test the
// result before using them.
bool REP_PSIDES(int16_t kind, double* short_side, double* long_side) {
  for (const PaperSize& p : kPaperSizes) {
    if (p.kind == kind) {
      *short_side = p.short_side;
      *long_side = p.long_side;
      return true;
    }
  }
  return false;
}

void DB_REP_PSIZE(uint8_t* dbcb, int16_t* kind, bool* landscape, double* height, double* width) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The corners may come in either order, since the sides are taken as absolute differences.
  GET_PSIZE(dbcb, &x1, &y1, &x2, &y2);
  *height = std::fabs(y2 - y1);
  *width = std::fabs(x2 - x1);
  *landscape = *width >= *height;
  *kind = REP_PKIND(*height, *width);
}

void DB_REP_PNAME(int16_t kind, uint8_t* name) {
  static const char* const kA[6] = {"Ａ０", "Ａ１", "Ａ２", "Ａ３", "Ａ４", "Ａ５"};
  static const char* const kB[6] = {"Ｂ０", "Ｂ１", "Ｂ２", "Ｂ３", "Ｂ４", "Ｂ５"};
  // The kind is turned into an index by subtracting its range start: 13 gives kA[3], 22 gives
  // kB[2].
  if (kind >= 10 && kind <= 15) qor::pstr_set(name, kA[kind - 10], 80);
  else if (kind >= 20 && kind <= 25) qor::pstr_set(name, kB[kind - 20], 80);
  else qor::pstr_set(name, "ﾌﾘｰ ", 80);
}

void DB_REP_MINMAX(uint8_t* dbcb, double* xmin, double* ymin, double* xmax, double* ymax) {
  *xmin = *ymin = *xmax = *ymax = 0.0;
  int32_t append = 0;
  // The position at the end of the data serves as the exclusive upper limit of the ids scanned
  // below.
  DB_EOF(dbcb);
  DB_RTN(dbcb, &append);
  bool found = false;
  for (int32_t id = 1; id < append; ++id) {
    if (DB_SEEK(dbcb, id) != 0) continue;
    // The validity test needs only the kind and the layer, the first four
    // bytes of every element; the library reads the geometry itself.
    uint8_t head[4] = {};
    if (DB_GET(dbcb, head, 4) == 3) continue;
    // Just kind and layno are filled in, which is enough for DB_PRM_VALID_FOR_CHECK. A test that
    // read further attributes would see zeros here.
    DBCAL_ELEMENT rec{};
    rec.kind = qor::ld_i16(head);
    rec.layno = qor::ld_i16(head + 2);
    if (!DB_PRM_VALID_FOR_CHECK(dbcb, &rec)) continue;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!CADUTLMINMAXPOINT(dbcb, id, &x1, &y1, &x2, &y2)) continue;
    // The first box is copied, not merged with the initial zeros. Otherwise a drawing spanning 100
    // to 200 would report a minimum of 0.
    if (!found) {
      *xmin = x1, *ymin = y1, *xmax = x2, *ymax = y2;
      found = true;
    } else {
      *xmin = std::fmin(*xmin, x1);
      *ymin = std::fmin(*ymin, y1);
      *xmax = std::fmax(*xmax, x2);
      *ymax = std::fmax(*ymax, y2);
    }
  }
  // The scan moves the position in the caller's own dbcb, and it is not put back where it was
  // before the call.
  DB_HEAD(dbcb);
}

// ------------------------------------------------------------ layers

bool DB_EXIST_LAYER(uint8_t* dbcb, int16_t layer) {
  LayerDef d;
  return read_layer(dbcb, layer, d);
}

void DB_REP_LAYERNAME(uint8_t* dbcb, int16_t layer, uint8_t* name) {
  LayerDef d;
  // A missing layer gives an empty name, the same result as an existing layer without a name;
  // DB_EXIST_LAYER tells the two apart.
  qor::pstr_set(name, read_layer(dbcb, layer, d) ? std::string_view(d.name) : std::string_view());
}

void DB_COPY_LAYER(uint8_t* dbcb, int16_t source, int16_t destination) {
  LayerDef d;
  // A missing source leaves the destination's definition as it was. Just the definition is copied,
  // not the elements on the layer.
  if (read_layer(dbcb, source, d)) define_layer(dbcb, destination, d, d.name);
}

void DB_RENAME_LAYER(uint8_t* dbcb, int16_t layer, const uint8_t* name) {
  LayerDef d;
  if (read_layer(dbcb, layer, d)) define_layer(dbcb, layer, d, qor::to_cstr(name).c_str());
}

void DB_DELETE_LAYER(uint8_t* dbcb, int16_t layer) {
  LayerDef d;
  if (read_layer(dbcb, layer, d)) DEL_LAYER(dbcb, layer);
}

int16_t DB_CUR_LAYER(uint8_t* dbcb) {
  int32_t layer = 0;
  GET_MODE_LAYER(dbcb, &layer);
  return static_cast<int16_t>(layer);
}

void DB_PUT_CUR_LAYER(uint8_t* dbcb, int16_t layer) {
  uint8_t v[2];
  qor::st_i16(v, layer);
  PUT_MODE_INF(dbcb, 512, v, 2);
  if (!SYSTEMISVARNOK()) PUT_MODE_INF(dbcb, 514, v, 2);
}

bool DB_CHK_NEWDRAFT(uint8_t* dbcb) {
  stdcheck::DbcbCopy c(dbcb);
  int16_t max = 0;
  MAX_LAYER(c.b, &max);
  // A new draft has layer 1 as its highest layer, with a blank name, and no undeleted element on a
  // layer above 0. Elements on layer 0, such as the paper frame, do not count.
  if (max != 1) return false;
  LayerDef d;
  if (!read_layer(c.b, 1, d)) return false;
  if (!qor::trim_right(d.name).empty()) return false;
  DB_HEAD(c.b);
  int32_t id = 0;
  while (DB_RTN(c.b, &id) == 0) {
    int16_t length = 0, kind = 0, layer = 0, vfno = 0;
    // deleted starts as 1, so an element whose status is not filled in is not taken for a live
    // one.
    uint8_t deleted = 1, written = 0;
    REP_PRM_STATUS(c.b, id, &length, &deleted, &written, &kind, &layer, &vfno);
    if (layer > 0 && deleted == 0) return false;
    if (DB_SKP(c.b) == 3) break;
  }
  return true;
}

}  // extern "C"

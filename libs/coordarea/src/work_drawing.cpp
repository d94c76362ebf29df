// The work drawing of a parcel figure over the drawing-database interface.
#include "coordarea/work_drawing.h"

#include <cstring>

#include "flsvcli/flsvcli.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/blocks.h"
#include "y4appkit/survey.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace coordarea {

namespace {

constexpr int16_t kView = 2;

// The one control block that the drawing calls of this module share, so there is one work drawing
// at a time.
uint8_t g_dbcb[kDbcalDbcbSize] = {};
std::string g_file;        // the work drawing's suite path, "" when none
bool g_open = false;
// Once a write fails this stays false until the next WT_DB_OPEN, so the caller can put many
// primitives and ask once at the end.
bool g_writes_ok = true;
int16_t g_figure = kView;  // the view-field number of every primitive

qor::PStr pstr(const char* s) { return qor::PStr(std::string(s)); }

// A 16-character name, blank padded.
qor::PStr name16(const char* s) {
  std::string n(s);
  // Longer names are cut to 16 characters as well.
  n.resize(16, ' ');
  return qor::PStr(n);
}

void put_i16(std::string& b, int16_t v) {
  char c[2];
  qor::st_i16(reinterpret_cast<uint8_t*>(c), v);
  b.append(c, 2);
}
void put_f64(std::string& b, double v) {
  char c[8];
  qor::st_f64(reinterpret_cast<uint8_t*>(c), v);
  b.append(c, 8);
}

// The 8 bytes that begin a primitive. The view-field number is taken from g_figure at this moment,
// so CUR_ZUBAN_GET has to run before the primitives that need its number.
std::string head(int16_t kind, int16_t layer, int16_t attribute) {
  std::string b;
  put_i16(b, kind);
  put_i16(b, layer);
  put_i16(b, g_figure);
  put_i16(b, attribute);
  return b;
}

void append(const std::string& fixed, const std::string& text = {}) {
  if (!g_open) {
    g_writes_ok = false;
    return;
  }
  // New records go behind the existing ones, whatever position an earlier call left.
  DB_EOF(g_dbcb);
  uint8_t r = DB_PUT(g_dbcb, fixed.data(), int16_t(fixed.size()));
  // Results 0 and 2 both count as written.
  if (r != 0 && r != 2) g_writes_ok = false;
  if (!text.empty()) {
    r = DB_PUT(g_dbcb, text.data(), int16_t(text.size()));
    if (r != 0 && r != 2) g_writes_ok = false;
  }
  DB_SKP(g_dbcb);
}

void remove_file() {
  if (g_file.empty()) return;
  const qor::PStr f(g_file);
  FILEDEL(f.raw());
  g_file.clear();
}

}  // namespace

// Copies the form's template to the work file, opens the copy and sets frame, size and names. The
// FLSVCSTT here is matched by the FLSVCEND in WT_DB_DEL, not in WT_DB_CLOSE, so the caller ends
// with WT_DB_DEL even after a close.
bool WT_DB_OPEN(double w, double h, const WorkDrawingNames& names) {
  // An earlier work drawing is closed and deleted before its path in g_file is overwritten.
  WT_DB_DEL();
  g_writes_ok = true;
  g_figure = kView;
  uint8_t work[256] = {};
  GET_WFNM(work);
  if (work[0] == 0) return false;
  FLSVCSTT();
  int32_t form = -1;
  uint8_t templ[81] = {};
  if (ZSRHFAPN(pstr("00490_00").raw(), &form) != 0 || form <= 0) return false;
  ZGETFDRF(form, templ);
  if (templ[0] == 0) return false;
  int32_t copied = -1;
  FILECOPY(templ, work, &copied);
  // The path is noted before the copy's result is tested, so that remove_file can also clear away
  // a partial copy.
  g_file = std::string(qor::pstr_view(work));
  if (copied != 0) {
    remove_file();
    return false;
  }
  std::memset(g_dbcb, 0, sizeof g_dbcb);
  if (DB_OPEN_LONG(g_dbcb, g_file.c_str()) != 0) {
    remove_file();
    return false;
  }
  g_open = true;
  SET_PFRAME(g_dbcb, 0.0, 0.0, w, h);
  SET_PSIZE(g_dbcb, 0.0, 0.0, w, h);
  SET_SYSNAM(g_dbcb, name16(names.system).raw(), 11);
  SET_PNAME(g_dbcb, name16("").raw(), 0);
  SET_SELNAM(g_dbcb, pstr(names.selection).raw());
  SET_GNAME(g_dbcb, 0, pstr("手入力データ").raw());
  SET_DBCB(g_dbcb);
  FASTMTRX();
  return true;
}

uint8_t* WT_DB_DBCB() { return g_dbcb; }

namespace {

// View field `kind` with the ground point (gy, gx) at paper (px, py).
void define_view(int16_t kind, double gy, double gx, double px, double py, double w, double h,
                 int32_t scale) {
  DBCAL_VFIELD vf{};
  vf.number = kind;
  qor::pstr_set(vf.name, "00000座標面計", 16);
  // Paper units per ground unit: at scale 500 this is 2, so 10 on the ground becomes 20 on paper.
  const double f = 1000.0 / scale;
  // The ground point stands with y before x. DEFO_LAYER_SET reads these seven values back by
  // position, so both places must keep the same order.
  const double t[7] = {gy, gx, f, f, 0.0, px, py};
  std::memcpy(vf.block, t, sizeof t);
  const float window[4] = {0.0f, 0.0f, float(w), float(h)};
  std::memcpy(vf.block + sizeof t, window, sizeof window);
  DEF_VFIELD2(g_dbcb, 1, &vf);
  const uint8_t mode = uint8_t(kind);
  PUT_MODE_INF(g_dbcb, 0x202, &mode, 1);
}

}  // namespace

// Puts the given ground point in the middle of the paper, where VIEW_ORIGIN_SET puts it at paper
// (0, 0).
void DEFO_VFNO_SET(int16_t kind, double centre_y, double centre_x, double w, double h,
                   int32_t scale) {
  define_view(kind, centre_y, centre_x, w / 2, h / 2, w, h, scale);
}

void VIEW_ORIGIN_SET(double origin_y, double origin_x, double w, double h, int32_t scale) {
  define_view(kView, origin_y, origin_x, 0.0, 0.0, w, h, scale);
}

// Gives the layer the transformation that view field 2 has at this call, so the view must be
// defined first.
void DEFO_LAYER_SET(int16_t layer, const char* name) {
  DBCAL_VFIELD vf{};
  uint8_t star = 0;
  REP_VFIELD2(g_dbcb, kView, &star, &vf);
  double t[7];
  std::memcpy(t, vf.block, sizeof t);
  // The layer block has two more values than the view's, both 1.0, between the fifth and the
  // sixth.
  const double block[9] = {t[0], t[1], t[2], t[3], t[4], 1.0, 1.0, t[5], t[6]};
  DEF_LAYER(g_dbcb, layer, pstr(name).raw(), 1, 0, block);
}

void CUR_ZUBAN_GET(int16_t* number) {
  DB_ZUBAN_GET(g_dbcb, number);
  // A number of zero or less is replaced by view 2, for the caller and for later primitives alike.
  if (*number <= 0) *number = kView;
  g_figure = *number;
}

void ZHY_HENKAN(double x_north, double y_east, double* x, double* y) {
  TRNEP2(g_dbcb, kView, y_east, x_north, x, y);
}

int16_t LIN_ATR_GET(int16_t pen, int16_t kind) { return ATT_LINE(g_dbcb, pen, kind, 0, 0, 0); }
int16_t MRK_ATR_GET(int16_t pen, int16_t mark, double size) {
  return ATT_MARK(g_dbcb, pen, mark, size);
}
int16_t MOJ_ATR_GET(int16_t pen, int16_t font, double size) {
  return ATT_SYMB(g_dbcb, pen, font, size);
}

void DB_LINE_PUT2(int16_t layer, int16_t attribute, double x1, double y1, double x2, double y2) {
  std::string b = head(2, layer, attribute);
  for (double v : {x1, y1, x2, y2}) put_f64(b, v);
  append(b);
}

void DB_MOJ_PUT2(int16_t layer, int16_t attribute, double x1, double y1, double x2, double y2,
                 const std::string& text) {
  // An empty text writes no record and does not count as a failed write.
  if (text.empty()) return;
  std::string b = head(7, layer, attribute);
  for (double v : {x1, y1, x2, y2, 0.0}) put_f64(b, v);
  put_i16(b, int16_t(text.size()));
  append(b, text);
}

void DB_MRK_PUT2(int16_t layer, int16_t attribute, double x, double y) {
  std::string b = head(9, layer, attribute);
  put_f64(b, x);
  put_f64(b, y);
  append(b);
}

bool WT_DB_WRITES_OK() { return g_writes_ok; }

// Hands out the path even when it returns false. The file and g_file remain, so the drawing can be
// used until WT_DB_DEL removes it.
bool WT_DB_CLOSE(std::string* file) {
  *file = g_file;
  if (!g_open) return false;
  // Cleared before the close, so that WT_DB_DEL does not close a second time if this one fails.
  g_open = false;
  return DB_CLOSE(g_dbcb) == 0;
}

// Closes before deleting, and may be called with no drawing open: remove_file does nothing on an
// empty path.
void WT_DB_DEL() {
  if (g_open) {
    g_open = false;
    DB_CLOSE(g_dbcb);
  }
  FLSVCEND();
  remove_file();
}

}  // namespace coordarea

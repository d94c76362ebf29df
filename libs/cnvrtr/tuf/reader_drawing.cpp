// TUF reader: the records of the drawing as a whole ("VER", "ZUMEN",
// "ZUMENKIND", "LAY", "SOU") and the regrouping of the layers by their
// transforms at the end of a run.
#include <cmath>
#include <string>
#include <vector>

#include "core/cal_srv.h"
#include "core/entry.h"
#include "core/newdraft.h"
#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/layers.h"
#include "tuf/reader.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

// x0, y0, SXF, SYF, A, SXR, SYR, dx, dy
using Transform = double[9];
constexpr double kDefault[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
constexpr size_t kGroupMax = 16;
constexpr size_t kNameMax = 16;
const char* const kDataFolder = "B:";  // alias of the data folder

std::string without_blanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

void drop_first_comma(std::string& st) {
  const size_t comma = st.find(',');
  if (comma != std::string::npos) st.erase(comma, 1);
}

void ZUMEN_JOHO_PUT(uint8_t* dbcb, std::string& st) {
  if (CURRENTDRAFTOK()) return;
  st = without_blanks(st);
  STRING_KEY_DEL(st, tuf::ZUMEN);
  drop_first_comma(st);
  // The name is the field before the next comma (an empty one: blanks).
  std::string name;
  NAME_RTN(st, name);
  SET_GNAME_EX(dbcb, 0, name.c_str());
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!LONGREAL_VALUE_RTN(st, x1) || !LONGREAL_VALUE_RTN(st, y1) || !LONGREAL_VALUE_RTN(st, x2) ||
      !LONGREAL_VALUE_RTN(st, y2))
    return;
  SET_PFRAME(dbcb, x1, y1, x2, y2);
  SET_PSIZE(dbcb, x1, y1, x2, y2);
  ZUWAKUPOLYLINEPUT(dbcb, y2 - y1, x2 - x1);
  // The frame goes to the head of the drawing; what follows is appended.
  DB_EOF(dbcb);
}

// The drawing-kind name is kept as data (the name of a file of the data
// folder); the reader neither opens nor makes that file.
void ZUMEN_IMAGE_PUT(uint8_t* dbcb, std::string& st) {
  if (CURRENTDRAFTOK()) return;
  STRING_KEY_DEL(st, tuf::ZUMENKIND);
  drop_first_comma(st);
  trim(st);
  if (st.empty()) return;
  std::string name = st.substr(0, qor::safe_cut(st, kNameMax, qor::LeadSet::Ext));
  if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  name = kDataFolder + name;
  const qor::PStr sel(name.substr(0, qor::safe_cut(name, kNameMax, qor::LeadSet::Ext)));
  SET_SELNAM(dbcb, &sel.len);
}

void LAY_PUT(uint8_t* dbcb, std::string& st) {
  const std::string record = st;
  STRING_KEY_DEL(st, tuf::LAY);
  int16_t number = 0;
  if (!HALF_INT_VALUE_RTN(st, number) || number < 0 || number > 999) return;
  std::string name;
  NAME_RTN(st, name);
  double x0 = 0, y0 = 0, a = 0, sx = 0, sy = 0, dx = 0, dy = 0;
  for (double* v : {&x0, &y0, &a, &sx, &sy, &dx, &dy})
    if (!LONGREAL_VALUE_RTN(st, *v)) return;
  // A scale of 0 (or one so small that 1000 / scale overflows) names no
  // transform.
  const double sxf = sx == 0.0 ? HUGE_VAL : 1000.0 / sx;
  const double syf = sy == 0.0 ? HUGE_VAL : 1000.0 / sy;
  if (!std::isfinite(sxf) || !std::isfinite(syf)) {
    log_record(kLogBadLayer, "TUF: layer with scale 0 not defined", record);
    return;
  }
  const double trns[9] = {x0, y0, sxf, syf, a, 1, 1, dx, dy};
  DEF_LAYER_EX(dbcb, number, name.c_str(), 0, 1, 0, trns, 1);
}

void SOU_CHANGE(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, tuf::SOU);
  int16_t n = 0;
  if (!HALF_INT_VALUE_RTN(st, n) || n < -1) return;
  if (n >= 0 && n <= 999) {
    uint8_t name[17] = {};
    int16_t v1 = 0, v2 = 0, status = 0;
    double trns[9] = {};
    REP_LAYER(dbcb, n, name, &v1, &v2, trns, &status);
    if (status == 1) {
      const qor::PStr blanks(std::string(kNameMax, ' '));
      DEF_LAYER(dbcb, n, &blanks.len, 0, 0, kDefault);
    }
  }
  state().DATAHEAD.cur_sou = n;
}

bool same_transform(const double* a, const double* b) {
  for (int i : {0, 1, 2, 3, 7, 8, 4})
    if (!SAME_VALUE(a[i], b[i])) return false;
  return true;
}

// SCH_LAYTRANS: the group of a transform (the last matching entry), a new
// entry while there is room, else group 0.
int16_t SCH_LAYTRANS(std::vector<std::vector<double>>& table, const double* trns) {
  int found = -1;
  for (size_t i = 0; i < table.size(); ++i)
    if (same_transform(table[i].data(), trns)) found = static_cast<int>(i);
  if (found >= 0) return static_cast<int16_t>(found);
  if (table.size() < kGroupMax) {
    table.emplace_back(trns, trns + 9);
    return static_cast<int16_t>(table.size() - 1);
  }
  return 0;
}

}  // namespace

bool VER_PUT(uint8_t*, std::string& st) {
  STRING_KEY_DEL(st, tuf::VER);
  double v = 0;
  if (!LONGREAL_VALUE_RTN(st, v) || std::trunc(v) != 1.0) return false;
  state().CMNTUFVER = v;
  return true;
}

void RESET_LAYGROUP(uint8_t* dbcb) {
  std::vector<std::vector<double>> table;
  table.emplace_back(kDefault, kDefault + 9);
  for (tuf::LayerEntry& e : tuf::drawing_layers(dbcb)) {
    const int16_t group = SCH_LAYTRANS(table, e.trns);
    DEF_LAYER_EX(dbcb, e.layer, e.name, 0, group, e.kei, e.trns, e.colour);
  }
}

bool ISNEWDRAFT(uint8_t* dbcb) {
  DB_HEAD(dbcb);
  for (;;) {
    int32_t number = 0;
    const int16_t status = DB_RTN(dbcb, &number);
    if (status != 0 && status != 3) break;  // 3: a deleted element
    int16_t length = 0, kind = 0, layer = 0, vfno = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(dbcb, number, &length, &deleted, &written, &kind, &layer, &vfno);
    if (status == 0 && !deleted && layer > 0) return false;
    DB_SKP(dbcb);
    int32_t next = 0;
    DB_RTN(dbcb, &next);
    if (next == number) break;  // a cursor that does not move ends the walk
  }
  return true;
}

void register_drawing_handlers(Table& t) {
  t.set(K_ZUMEN, ZUMEN_JOHO_PUT);
  t.set(K_ZUMENKIND, ZUMEN_IMAGE_PUT);
  t.set(K_LAY, LAY_PUT);
  t.set(K_SOU, SOU_CHANGE);
}

}  // namespace cnvrtr::tufin

// Calculation task that writes into the drawing its starter has open
// through each family of drawing-database calls and reads every write back
// on the same block: a polyline's coordinates, a contour's points, a Bezier
// curve, the links of an element to its entity and figure, attribute data
// by number, a layer note, the image records, print conditions and a font.
// It answers the number of families that read back as written (9), or 0
// when the drawing could not be opened; the call log names each family
// that failed.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The element header: kind, layer 1, view field 0, attribute number.
Bytes head(int16_t kind, int16_t att) {
  Bytes b(8);
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, 1);
  qor::st_i16(b.data() + 4, 0);
  qor::st_i16(b.data() + 6, att);
  return b;
}

// Starts an element at the end of the drawing; its number.
int32_t begin_element(uint8_t* dbcb, const Bytes& fixed) {
  DB_EOF(dbcb);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_PUT(dbcb, fixed.data(), int16_t(fixed.size()));
  return id;
}

// Positions on element `id` past its first `skip` bytes.
bool seek_past(uint8_t* dbcb, int32_t id, int16_t skip) {
  if (DB_SEEK(dbcb, id) != 0) return false;
  Bytes b(static_cast<size_t>(skip));
  return DB_GET(dbcb, b.data(), skip) == 0;
}

bool coordinates(uint8_t* dbcb, int16_t att) {
  Bytes poly = head(6, att);
  poly.resize(10);  // face attribute 0
  int32_t id = begin_element(dbcb, poly);
  for (int i = 0; i < 3; ++i) DB_COORD_WRITE(dbcb, 100.0 + i, 200.0 - 2 * i);
  CUT_SKP(dbcb);
  if (!seek_past(dbcb, id, 10)) return false;
  for (int i = 0; i < 3; ++i) {
    double x = 0, y = 0;
    DB_COORD_READ(dbcb, &x, &y);
    if (x != 100.0 + i || y != 200.0 - 2 * i) return false;
  }
  return true;
}

bool contour(uint8_t* dbcb, int16_t att) {
  const DBCAL_CONTA_POINT pts[2] = {{1.0, 2.0, 0.25, 3.5f, 0.0f}, {5.0, 6.0, 1.25, 0.0f, 0.5f}};
  int32_t id = begin_element(dbcb, head(17, att));
  for (const auto& p : pts) DB_CONTA_POINT_WRITE(dbcb, &p);
  CUT_SKP(dbcb);
  if (!seek_past(dbcb, id, 8)) return false;
  for (const auto& p : pts) {
    DBCAL_CONTA_POINT got{};
    DB_CONTA_POINT_READ(dbcb, &got);
    if (std::memcmp(&got, &p, sizeof p) != 0) return false;
  }
  return true;
}

bool bezier(uint8_t* dbcb, int16_t att) {
  Bytes fixed = head(27, att);
  fixed.resize(17);  // the curve's 9-byte head
  const double start[6] = {0, 0, 1, 2, 3, 2};
  const double end[2] = {4, 0};
  int32_t id = begin_element(dbcb, fixed);
  DB_PUT_BEZI(dbcb, start, 48);
  DB_PUT_BEZI(dbcb, end, 16);
  CUT_SKP(dbcb);
  if (!seek_past(dbcb, id, 17)) return false;
  double got[8] = {};
  DB_GET(dbcb, got, 64);
  return std::memcmp(got, start, 48) == 0 && std::memcmp(got + 6, end, 16) == 0;
}

// Links the polyline as the host does: to entity 77, drawing figure 5/12.
bool links(uint8_t* dbcb, int32_t element) {
  uint8_t block[736] = {};
  qor::st_i16(block, 47);
  qor::st_i32(block + 286, element);
  qor::st_i32(block + 290, 77);
  qor::st_i32(block + 294, 5 * 0x1000000 + 12);
  if (!y4dbcal::control(dbcb, block)) return false;
  int32_t first = 0, next = 0, entity = 0, kind = 0, number = 0;
  LNK_ETOP(dbcb, 77, &first);
  next = first;
  LNK_ETOP_NXT(dbcb, &next);
  LNK_PTOE(dbcb, element, &entity);
  LNK_PTOF(dbcb, element, &kind, &number);
  return first == element && next == -1 && entity == 77 && kind == 5 && number == 12;
}

// A line attribute copied by number to a new number.
bool attribute_data(uint8_t* dbcb, int16_t att) {
  DBCAL_ATTDATA data{};
  int16_t length = 0;
  if (!DB_GET_ATT_DAT(dbcb, att, &length, &data)) return false;
  int16_t to = int16_t(DB_GET_ATT_MAX(dbcb) + 1);
  if (DB_PUT_ATT_DAT(dbcb, to, length, &data) != 0) return false;
  int16_t pen = 0, kind = 0;
  double a, b, c;
  GET_ATT_LINE(dbcb, DB_GET_ATT_MAX(dbcb), &pen, &kind, &a, &b, &c);
  return pen == 3 && kind == 2;
}

bool layer_note(uint8_t* dbcb) {
  const double unit[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
  uint8_t name[17] = {4, 'R', 'O', 'A', 'D'};
  DEF_LAYER(dbcb, 5, name, 0, 1, unit);
  DEF_LAYER_NOTE(dbcb, 5, "道路中心線");
  char note[258] = {};
  REP_LAYER_NOTE(dbcb, 5, note);
  return std::string(note) == "道路中心線";
}

bool images(uint8_t* dbcb) {
  DB_BACKIMG_PUT(dbcb, "B:\\IMG\\BACK.BMP", 640, 480, 1, 10, 20, 30);
  DB_PASTIMG_COUNT_PUT(dbcb, 3);
  char path[258] = {};
  int32_t w = 0, h = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  return DB_BACKIMG_GET(dbcb, path, &w, &h, &mono, &r, &g, &b) && std::string(path) == "B:\\IMG\\BACK.BMP" &&
         w == 640 && h == 480 && mono == 1 && r == 10 && g == 20 && b == 30 && DB_PASTIMG_COUNT_GET(dbcb) == 3;
}

// Print-condition block 2 carries a pattern; the drawing is marked as
// having print conditions.
bool print_conditions(uint8_t* dbcb) {
  uint8_t page[2048];
  for (int i = 0; i < 2048; ++i) page[i] = uint8_t(i * 7);
  PRTJKN_INFDEF(dbcb, 2, 0, page, 2048);
  PRTJKN_CHKDEF(dbcb);
  uint8_t back[2048] = {};
  PRTJKN_INFREP(dbcb, 2, 0, back, 2048);
  return PRTJKN_CHKREP(dbcb) && std::memcmp(page, back, 2048) == 0;
}

bool font(uint8_t* dbcb) {
  int16_t number = DB_PUTQORFONTINFOMATION(dbcb, "GRPFONT", "GRP Sample Font");
  if (number < 102) return false;
  uint8_t kind = 0;
  char short_name[19] = {}, name[81] = {};
  if (!DB_GETQORFONTINFOMATION(dbcb, number, &kind, short_name, name)) return false;
  int16_t count = 0;
  DBCAL_FONT_ENTRY table[100] = {};
  DB_GETQORFONTTABLE(dbcb, 1, &count, table);
  bool listed = false;
  for (int i = 0; i < count && i < 100; ++i) listed = listed || table[i].font == number;
  return listed && std::string(short_name) == "GRPFONT" && std::string(name) == "GRP Sample Font";
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  *result = 0;
  if (DB_OPEN(DBCB, "********") != 0) {
    fw::call_log("DBCALGRP", "no drawing");
    return;
  }
  int16_t att = ATT_LINE(DBCB, 3, 2, 0.0, 0.0, 0.0);
  DB_EOF(DBCB);
  int32_t poly = 0;
  DB_RTN(DBCB, &poly);
  struct Family {
    const char* name;
    bool ok;
  };
  const Family families[] = {
      {"coordinates", coordinates(DBCB, att)},
      {"contour points", contour(DBCB, att)},
      {"Bezier", bezier(DBCB, att)},
      {"links", links(DBCB, poly)},
      {"attribute data", attribute_data(DBCB, att)},
      {"layer note", layer_note(DBCB)},
      {"images", images(DBCB)},
      {"print conditions", print_conditions(DBCB)},
      {"font", font(DBCB)},
  };
  for (const auto& f : families) {
    if (f.ok) ++*result;
    else fw::call_log("DBCALGRP failed", f.name);
  }
  DB_CLOSE(DBCB);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DBCALGRP",
                                      "a test task that writes through each family of drawing-database "
                                      "calls and reads every write back.",
                                      "Writes: elements into its starter's drawing.")))
    return 0;
  return TASKHEAD();
}

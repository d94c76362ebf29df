// Module LRDB_SRV: the side-length table "辺長ＤＢ.DBF" of the sheet data folder.
#include "tables/obs_internal.h"
#include "tables/side_table_keys.h"
#include "survey/survey_internal.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"

using namespace appkit;

namespace {

const obs::TableSpec kSideTable = {
    "辺長ＤＢ.DBF", "辺長ＤＢ.IDX", "Ａ点ＩＰ,Ｂ点ＩＰ",
    {{"Ａ点ＩＰ", 'N', 6, 0}, {"Ｂ点ＩＰ", 'N', 6, 0}, {"辺長", 'R', 9, 4}, {"方向角", 'R', 9, 4}}};

RDB_TABLE_BLOCK g_lrdb{};

// Directions below this are "none" and kept as given.
constexpr double kNoDirection = -399;

// The direction of the reversed pair, in [0, 2pi) to whole seconds.
double turned(double direction) {
  direction += y4appkit::kPi;
  RAD_NORM(&direction);
  ANG_MAR(0, 1, &direction);
  return direction;
}

// Finds the pair in either order and reads its record: false when it is
// missing or could not be read.
bool read_pair(int32_t a, int32_t b, bool* same, uint8_t* rec) {
  if (!SEK_LRDB(a, b, same)) return false;
  std::string key;
  if (*same)
    side_tables::make_key(a, b, key);
  else
    side_tables::make_key(b, a, key);
  return obs::read_found(&g_lrdb, key, rec);
}

}  // namespace

extern "C" {

void MAKE_LRDB_BASE(void) { obs::make_table(kSideTable); }

int32_t STT_LRDB(void) { return obs::open_table(&g_lrdb, kSideTable); }

void END_LRDB(void) { obs::close_table(&g_lrdb); }

bool SEK_LRDB(int32_t a, int32_t b, bool* same_direction) {
  *same_direction = true;
  std::string key;
  if (!side_tables::make_key(a, b, key)) return false;
  if (obs::seek(&g_lrdb, key)) return true;
  side_tables::make_key(b, a, key);
  if (obs::seek(&g_lrdb, key)) {
    *same_direction = false;
    return true;
  }
  return false;
}

void PUT_LRDB(int32_t a, int32_t b, double length, double direction) {
  std::string key;
  if (!side_tables::make_key(a, b, key)) return;  // no record could hold the pair
  uint8_t rec[kRdbRecordBytes];
  bool same = true;
  const bool found = SEK_LRDB(a, b, &same);
  // A record found but gone or unreadable by the time it is read is not
  // overwritten with whatever the buffer holds.
  if (found && !read_pair(a, b, &same, rec)) return;
  if (!found) obs::blank(rec);
  obs::put_real(&g_lrdb, rec, 3, length);
  if (direction >= kNoDirection) {
    if (!same) direction = turned(direction);
    direction = obs::rad_to_packed(direction);
  }
  obs::put_real(&g_lrdb, rec, 4, direction);
  int32_t st = -1;
  if (found) {
    RDB_CHG(&g_lrdb, rec, &st);
  } else {
    obs::put_int(&g_lrdb, rec, 1, a);
    obs::put_int(&g_lrdb, rec, 2, b);
    RDB_ADD(&g_lrdb, rec, &st);
  }
}

bool GET_LRDB(int32_t a, int32_t b, double* length, double* direction) {
  *length = -400;
  *direction = -400;
  uint8_t rec[kRdbRecordBytes];
  bool same = true;
  if (!read_pair(a, b, &same, rec)) return false;
  double l = -400, d = -400;
  if (obs::get_real(&g_lrdb, rec, 3, &l) != RDB_OK || obs::get_real(&g_lrdb, rec, 4, &d) != RDB_OK)
    return false;
  if (d >= kNoDirection) {
    d = obs::packed_to_rad(d);
    if (!same) d = turned(d);
  }
  *length = l;
  *direction = d;
  return true;
}

void DEL_LRDB(int32_t a, int32_t b) {
  uint8_t rec[kRdbRecordBytes];
  bool same = true;
  if (!read_pair(a, b, &same, rec)) return;
  int32_t st = -1;
  RDB_DEL(&g_lrdb, &st);
}

}  // extern "C"

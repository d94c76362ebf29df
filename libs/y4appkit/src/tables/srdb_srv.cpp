// Module SRDB_SRV: the triangle table "三斜ＤＢ.DBF" of the sheet data folder.
#include "tables/obs_internal.h"
#include "tables/side_table_keys.h"
#include "y4appkit/enames.h"
#include "y4appkit/side_tables.h"

using namespace appkit;
using side_tables::make_key;

namespace {

const obs::TableSpec kTriangleTable = {
    "三斜ＤＢ.DBF", "三斜ＤＢ.IDX", "地番ＮＯ,三角形ＮＯ",
    {{"地番ＮＯ", 'N', 6, 0}, {"三角形ＮＯ", 'N', 6, 0}, {"高さ", 'R', 9, 4},
     {"底辺", 'R', 9, 4}, {"Ａ点ＩＰ", 'N', 6, 0}, {"Ｂ点ＩＰ", 'N', 6, 0}}};

RDB_TABLE_BLOCK g_srdb{};

using Record = uint8_t[kRdbRecordBytes];

int32_t parcel_of(const uint8_t* name) {
  int32_t n = 0;
  GET_NO_FM_ENAME(name, &n);
  return n;
}

// Seeks the triangle and reads its record: false when missing or unreadable.
bool read_triangle(int32_t parcel, int32_t t, Record& rec) {
  std::string key;
  return make_key(parcel, t, key) && obs::seek(&g_srdb, key) && obs::read_found(&g_srdb, key, rec);
}

// Height, base and the two base points (fields 3 to 6).
struct Triangle {
  double height = 0, base = 0;
  int32_t pa = 0, pb = 0;
};

bool get_triangle(const uint8_t* rec, Triangle* v) {
  return obs::get_real(&g_srdb, rec, 3, &v->height) == RDB_OK &&
         obs::get_real(&g_srdb, rec, 4, &v->base) == RDB_OK &&
         obs::get_int(&g_srdb, rec, 5, &v->pa) == RDB_OK &&
         obs::get_int(&g_srdb, rec, 6, &v->pb) == RDB_OK;
}

void put_triangle(uint8_t* rec, const Triangle& v) {
  obs::put_real(&g_srdb, rec, 3, v.height);
  obs::put_real(&g_srdb, rec, 4, v.base);
  obs::put_int(&g_srdb, rec, 5, v.pa);
  obs::put_int(&g_srdb, rec, 6, v.pb);
}

// Steps 1 to 3 of a store: false when nothing was stored.
bool store(int32_t parcel, int32_t t, const Triangle& v) {
  std::string key;
  if (!make_key(parcel, t, key)) return false;
  // A record found but gone or unreadable by the time it is read is not
  // overwritten with whatever the buffer holds.
  auto fill = [&](uint8_t* rec) { put_triangle(rec, v); };
  auto fill_new = [&](uint8_t* rec) {
    obs::put_int(&g_srdb, rec, 1, parcel);
    obs::put_int(&g_srdb, rec, 2, t);
  };
  return obs::upsert(&g_srdb, key, fill, fill_new) == RDB_OK;
}

// Rewrites the triangle's fields 2 to 6 (triangle number given, or kept when 0).
void rewrite(int32_t parcel, int32_t t, int32_t new_t, const Triangle* v) {
  Record rec;
  if (!read_triangle(parcel, t, rec)) return;
  if (v) put_triangle(rec, *v);
  if (new_t != 0) obs::put_int(&g_srdb, rec, 2, new_t);
  int32_t st = -1;
  RDB_CHG(&g_srdb, rec, &st);
}

}  // namespace

extern "C" {

void MAKE_SRDB_BASE(void) { obs::make_table(kTriangleTable); }

int32_t STT_SRDB(void) { return obs::open_table(&g_srdb, kTriangleTable); }

void END_SRDB(void) { obs::close_table(&g_srdb); }

bool SEK_SRDB(int32_t parcel, int32_t triangle) {
  std::string key;
  return make_key(parcel, triangle, key) && obs::seek(&g_srdb, key);
}

void PUT2SRDB(const uint8_t* parcel_name, int32_t triangle, double base, double height,
              int32_t pa, int32_t pb) {
  store(parcel_of(parcel_name), triangle, Triangle{height, base, pa, pb});
}

void PUT_SRDB(const uint8_t* parcel_name, int32_t triangle, double base, double height,
              int32_t pa, int32_t pb) {
  if (!store(parcel_of(parcel_name), triangle, Triangle{height, base, pa, pb})) return;
  if (pa == 0 || pb == 0) return;
  // The base side goes into the side-length table, keeping a known direction.
  double length = 0, direction = -400;
  if (!GET_LRDB(pa, pb, &length, &direction)) direction = -400;
  PUT_LRDB(pa, pb, base, direction);
}

bool GET2SRDB(int32_t parcel, int32_t triangle, double* base, double* height) {
  *base = 0;
  *height = 0;
  Record rec;
  Triangle v;
  if (!read_triangle(parcel, triangle, rec) || !get_triangle(rec, &v)) return false;
  *base = v.base;
  *height = v.height;
  return true;
}

bool GET_SRDB(const uint8_t* parcel_name, int32_t triangle, double* base, double* height) {
  return GET2SRDB(parcel_of(parcel_name), triangle, base, height);
}

void DEL_SRDB(const uint8_t* parcel_name, int32_t triangle) {
  Record rec;
  if (!read_triangle(parcel_of(parcel_name), triangle, rec)) return;
  int32_t st = -1;
  RDB_DEL(&g_srdb, &st);
}

void CHG_SRDB(const uint8_t* parcel_name, int32_t t1, int32_t t2) {
  const int32_t parcel = parcel_of(parcel_name);
  // A triangle is never renumbered to a number no key could hold.
  std::string key;
  if (!make_key(parcel, t1, key) || !make_key(parcel, t2, key)) return;
  Record r1, r2;
  Triangle v1, v2;
  const bool f1 = read_triangle(parcel, t1, r1) && get_triangle(r1, &v1);
  const bool f2 = read_triangle(parcel, t2, r2) && get_triangle(r2, &v2);
  if (f1 && f2) {
    rewrite(parcel, t1, 0, &v2);
    rewrite(parcel, t2, 0, &v1);
  } else if (f1) {
    rewrite(parcel, t1, t2, nullptr);
  } else if (f2) {
    rewrite(parcel, t2, t1, nullptr);
  }
}

}  // extern "C"

// The five record structures of the road field-book tables as the server
// is told them: route, longitudinal point, cross-section header,
// cross-section point, packed row.
#include <cstring>

#include "roadcmn/rdb.h"

namespace road {

namespace {

// Holds fixed field lists for the table records and copies them into the shared
// JOSDRCMN.structures, where table creation and record packing look them up. A list's position in
// kStructures is its structure number, so the table list and the point reader rely on that order.
// SET_RDB_STRUTURE walks kStructures and lets declare turn a Field into the server's form. It
// belongs before CHK_RDB_FILE, which may replace a declaration by the structure read from a table;
// a later run would undo that.
struct Field {
  const char* name;
  char type;
  uint8_t width;
  uint8_t decimals;
};

// Order matters: index keys such as "1," and "3," name fields by their position from 1.
const Field kRoute[] = {
    {"路線ＮＯ", 'N', 3, 0},   {"測点数", 'N', 3, 0},     {"路線名称", 'C', 16, 0},
    {"観測方法", 'N', 1, 0},   {"出発標高", 'N', 8, 3},   {"到着標高", 'N', 8, 3},
    {"初追加距離", 'N', 10, 3}, {"終追加距離", 'N', 10, 3}, {"初区間距離", 'N', 10, 3},
    {"終区間距離", 'N', 10, 3},
};
const Field kLongPoint[] = {
    {"路線ＮＯ", 'N', 3, 0},   {"入力ＮＯ", 'N', 3, 0},   {"追加距離", 'N', 10, 3},
    {"測点名称", 'C', 16, 0},  {"杭高", 'N', 6, 3},       {"往復種別", 'N', 1, 0},
    {"成果フラグ", 'L', 1, 0}, {"成果標高", 'N', 8, 3},   {"成果地盤高", 'N', 8, 3},
    {"成果備考", 'N', 2, 0},   {"往路種別", 'N', 1, 0},   {"往路後視", 'N', 8, 3},
    {"往路器械高", 'N', 8, 3}, {"往路前視", 'N', 8, 3},   {"往路補正量", 'N', 2, 0},
    {"往路標高", 'N', 8, 3},   {"往路地盤高", 'N', 8, 3}, {"復路種別", 'N', 1, 0},
    {"復路後視", 'N', 7, 3},   {"復路器械高", 'N', 8, 3}, {"復路前視", 'N', 7, 3},
    {"復路補正量", 'N', 2, 0}, {"復路標高", 'N', 8, 3},   {"復路地盤高", 'N', 8, 3},
};
const Field kSectHead[] = {
    {"断面ＮＯ", 'N', 3, 0},  {"横断距離数", 'N', 3, 0}, {"基準点Ｘ", 'N', 12, 4},
    {"基準点Ｙ", 'N', 12, 4}, {"ＤＬ", 'N', 12, 4},       {"ＤＸ", 'N', 12, 4},
    {"ＤＹ", 'N', 12, 4},     {"図面ＮＯ", 'N', 2, 0},   {"断面距離", 'N', 10, 3},
    {"測点名称", 'C', 16, 0}, {"標高", 'N', 8, 3},       {"杭高", 'N', 6, 3},
    {"地盤高", 'N', 8, 3},    {"観測距離", 'N', 10, 3},  {"観測標高", 'N', 8, 3},
};
// PointRecord in so_tables.cpp takes these 16 fields in this order: no decimals becomes a 32-bit
// integer, decimals become a double.
const Field kSectPoint[] = {
    {"断面ＮＯ", 'N', 3, 0},   {"左右フラグ", 'N', 1, 0}, {"入力ＮＯ", 'N', 3, 0},
    {"横断距離", 'N', 10, 3},  {"地盤高", 'N', 8, 3},     {"種別", 'N', 1, 0},
    {"斜距離 L", 'N', 12, 4},  {"鉛直角 B", 'N', 12, 6},  {"標尺", 'N', 7, 3},
    {"器械高", 'N', 8, 3},     {"斜距離 L2", 'N', 12, 4}, {"斜距離 L3", 'N', 12, 4},
    {"鉛直角 B2", 'N', 12, 6}, {"標尺 2", 'N', 7, 3},     {"備考", 'N', 2, 0},
    {"後視ＮＯ", 'N', 3, 0},
};
const Field kPacked[] = {
    {"ＮＯ", 'N', 4, 0},
    {"入力ＮＯ", 'N', 4, 0},
    {"データ", 'C', 62, 0},
};

struct Structure {
  const Field* fields;
  int16_t count;
};
const Structure kStructures[kRdbStructures] = {
    {kRoute, 10}, {kLongPoint, 24}, {kSectHead, 15}, {kSectPoint, 16}, {kPacked, 3}};

// Ties the array lengths to the numbers also written in kStructures; a field added to a list needs
// both numbers changed.
static_assert(sizeof kRoute / sizeof kRoute[0] == 10 && sizeof kLongPoint / sizeof kLongPoint[0] == 24 &&
              sizeof kSectHead / sizeof kSectHead[0] == 15 &&
              sizeof kSectPoint / sizeof kSectPoint[0] == 16 && sizeof kPacked / sizeof kPacked[0] == 3);

// Name string[10]: the bytes blank padded to 10, length byte 10.
void declare(RDB_FIELD& d, const Field& f) {
  const size_t n = std::strlen(f.name);
  d.name[0] = 10;
  std::memset(d.name + 1, ' ', 10);
  // The blanks go in first, so a 4-byte name keeps 6 of them; a longer name gives just its first
  // 10 bytes.
  std::memcpy(d.name + 1, f.name, n > 10 ? 10 : n);
  d.type = f.type;
  d.width = f.width;
  d.decimals = f.decimals;
}

}  // namespace

void SET_RDB_STRUTURE() {
  RDB_STRUTURE& s = JOSDRCMN.structures;
  for (int k = 0; k < kRdbStructures; ++k) {
    for (int i = 0; i < kStructures[k].count; ++i) declare(s.fields[k][i], kStructures[k].fields[i]);
    // Stored beside the fields because the server calls take the count separately from the field
    // array.
    s.counts[k] = kStructures[k].count;
  }
}

}  // namespace road

// Module RDBSRV (generation A): the map sheets of the working scale that
// overlap a parcel, the piece labels of a parcel cut by map-sheet borders,
// a map sheet's name, and the parcel's area records, over the map-sheet
// and area record library Y4RDBSRV.
//
// Two builds: the one of the sheet books (`book`: labels by ascending
// sheet index, GETZUKAKU with a result) and the one of the sheet-output
// editions (`sheet_output`: labels from the north-west sheet on, no
// result).
#pragma once

#include <cstdint>

namespace coordarea {

// An entry of the sheet table.
struct ZukakuEntry {
  int32_t id = 0;
  int32_t scale = 0;
  double xmax = 0, xmin = 0, ymax = 0, ymin = 0;
};

inline constexpr int32_t kZukakuMax = 1000;

// A piece of a parcel as the computation holds it: the index of its sheet
// in the sheet table, its state (1: a closed piece or a sheet inside the
// parcel), its area and its label (length byte and six characters).
struct PieceEntry {
  int16_t sheet = 0;
  uint8_t state = 0;
  double area = 0;
  uint8_t label[7] = {6, ' ', ' ', ' ', ' ', ' ', ' '};
};

// The sheet table of the last GETZUKAKU.
const ZukakuEntry* ZUKAKU_TABLE();
int32_t ZUKAKU_COUNT();

// A map sheet's name; empty when there is no sheet of that id.
void ZUKAKU_NM_GET(int32_t id, uint8_t* name81);
// Deletes the parcel's area records: record 0, then its pieces; nothing
// when it has no record 0 (status not 0).
void MEN_DB_CLR(int32_t parcel, int32_t* status);
// Writes one area record (label cut to 6 characters).
void MEN_DB_PUT(int32_t parcel, int32_t seq, double area, int32_t sheet, const uint8_t* label,
                int32_t* status);

namespace book {
// The sheets of the scale whose rectangle overlaps the box of the two
// vertex records (22 bytes: X at 4, Y at 12); result 1 (with a message)
// when none was found or more than 1000 were.
void GETZUKAKU(const uint8_t* min_vertex, const uint8_t* max_vertex, int32_t scale,
               int32_t* result);
// The labels of the state-1 pieces, sheets numbered by ascending index.
void BUNZOKU_SET(PieceEntry* table, int32_t count, double area);
}  // namespace book

namespace sheet_output {
void GETZUKAKU(const uint8_t* min_vertex, const uint8_t* max_vertex, int32_t scale);
// Sheets numbered from the north-west: the largest Xmin first, then the
// smallest Ymin.
void BUNZOKU_SET(PieceEntry* table, int32_t count, double area);
}  // namespace sheet_output

}  // namespace coordarea

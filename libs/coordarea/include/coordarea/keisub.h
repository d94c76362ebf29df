// Module KEISUB (generation A): the area computation of one parcel cut by
// the map-sheet grid, over tables held in memory: the whole area and its
// orientation, the crossings of the boundary with the sheet borders, the
// pieces of every sheet (and the sheets wholly inside the parcel), their
// areas and centres, and the detail rows the computation sheet prints.
//
// Coordinates are X (first) and Y (second) in metres; every coordinate is
// rounded to d decimals as it is loaded, areas carry 2d + 1 decimals.
//
// Point codes: 1 .. 3000 a vertex, 3001 .. 5999 a crossing (3000 + k),
// 6001 .. 6004 a corner of the piece's sheet (Xmax Ymin, Xmin Ymin,
// Xmin Ymax, Xmax Ymax).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "coordarea/rdbsrv.h"

namespace coordarea {

inline constexpr int32_t kKsVertexMax = 2000;
inline constexpr int32_t kKsCrossMax = 101;
inline constexpr int32_t kKsPieceMax = 100;
inline constexpr int32_t kKsSequenceMax = 2201;
inline constexpr int32_t kKsDetailMax = 2000;

struct KsVertex {
  int32_t number = 0;
  double x = 0, y = 0;
  int16_t mark = 0;  // code of the crossing that follows this vertex, or 0
};

struct KsCross {
  double x = 0, y = 0;
  int16_t link = 0;  // vertex that follows, or the code of the next crossing
};

// A piece: the labelled part (`entry`, as BUNZOKU_SET takes it) and the
// crossings it starts and ends at, and its centre.
struct KsPiece {
  int16_t in = 0, out = 0;
  double cx = 0, cy = 0;
};

struct KsDetail {
  int32_t number = 0;  // point number; 0 for a crossing or a sheet corner
  double x = 0, y = 0, length = 0, direction = 0;
  double area = 0;        // on the last row of a piece
  int32_t sheet = -1;     // the piece's sheet index, on its first row
  std::string sheet_name; // that sheet's name, filled by the caller
};

// The computation's tables. Indexes of vertices and crossings are 1-based
// (element 0 unused); sheet indexes are 0-based into `sheets`, −1 none.
struct KsTables {
  int32_t digits = 3;
  std::vector<KsVertex> vertex = std::vector<KsVertex>(1);
  std::vector<ZukakuEntry> sheets;
  std::vector<KsCross> cross = std::vector<KsCross>(1);
  std::vector<PieceEntry> entry;
  std::vector<KsPiece> piece;
  std::vector<int16_t> sequence;
  std::vector<KsDetail> detail;
  bool reversed = false;
  double area = 0, area2 = 0, cx = 0, cy = 0;

  int32_t n() const { return int32_t(vertex.size()) - 1; }
};

// The texts the computation stops with.
inline constexpr const char* kKsCrossOver = "図郭交点オーバー";
inline constexpr const char* kKsCrossError = "図郭交点エラー";
inline constexpr const char* kKsShiftError = "テーブルシフトエラー";
inline constexpr const char* kKsPointsOver = "筆界点数オーバー";

// Rounds half up to `digits` decimals (MAR_RTN, method 1).
double KS_ROUND(double value, int32_t digits);

// Whole area and orientation; a parcel digitised the other way round is
// turned (vertex 1 stays first) so that every parcel has S > 0.
void KAKU_ALL_MEN(KsTables& t);
void HANTAI_MAWARI(KsTables& t);

// The sheet of a point (first of the first group, 1e-7 at the ends).
int32_t ZKINDX(const KsTables& t, double x, double y, int32_t skip = -1);
// The same for a point on a border: shifted 0.0001 towards a neighbour.
int32_t ZKINDX_SP(const KsTables& t, double x, double y, double px, double py, double nx,
                  double ny);
int32_t ZKINDX_SPSP(const KsTables& t, double x, double y, double px, double py, double nx,
                    double ny, int32_t skip);

// The crossing walk: the sheet the walk ends in (−1 none); status 1 with
// a message on overflow.
int32_t CROSSW(KsTables& t, int32_t* status, std::string* message);

// The pieces of the crossings, the sheets inside the parcel and the detail
// rows; status 1 with a message on overflow.
void ZUTBLST(KsTables& t, int32_t* status, std::string* message);
void NUKE_ZUKAKU_PROC(KsTables& t, int32_t* status, std::string* message);
bool ZUKAKU_NAIHOU_CHK(const KsTables& t, const ZukakuEntry& sheet);

// Area and centre of the current point sequence on the sheet.
void PLG0MEN(const KsTables& t, int32_t sheet, double* area, double* cx, double* cy);
// Detail rows of the current point sequence; false when they do not fit.
bool MEISAI_TBL_OUT(KsTables& t, int32_t sheet, double area);

// The whole computation over the loaded vertices and sheets: crossings,
// pieces, holes (labels are the caller's: BUNZOKU_SET). `walk_sheet` is
// the sheet the crossing walk ended in. Status 0 done, 1 stopped with the
// message.
void KS_COMPUTE(KsTables& t, int32_t* walk_sheet, int32_t* status, std::string* message);

// The next larger figure scale of the series.
int32_t SCALE_NEXT(int32_t scale);

}  // namespace coordarea

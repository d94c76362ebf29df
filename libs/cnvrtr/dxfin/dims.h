// Dimensions of the DXF reader built from their definition points: the
// entity conversion keeps a "DIMENSION"'s data (DIMENSDATAPUT); the
// primitive writer then lays it out in the reader's dimension settings
// (JIS style 1, JIS style 2 or ANSI) and writes the group of primitives
// tied together by a set record (DIMENSIONPRIMITIVEPUT).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/shape.h"
#include "y4cad_de/dimmode.h"

namespace cnvrtr::dxfin {

// Layout commands and text sides of the straight layout.
inline constexpr int16_t DIM_2PNT = 1, DIM_LENG = 5, DIM_HLF = 6, DIM_2SPA = 7, DIM_RADI = 9, DIM_DIAM = 10;
inline constexpr int16_t SIDE_C = 0, SIDE_S = 1, SIDE_E = 2;
inline constexpr int32_t kDimBuffRecords = 100, kDimBuffBytes = 2048;

// x[i], y[i] are the points of groups 10+i, 20+i; ang50 in radians.
void DIMENSDATAPUT(std::string_view MOJI, int32_t mode70, const double x[7], const double y[7], double ang50,
                   int16_t Font, double size);
// Builds and writes the dimension last kept; nothing before the first.
void DIMENSIONPRIMITIVEPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, bool insflg);

// The dimension buffer: compact records (no layer, view, pen or line kind
// yet) of one dimension, with the text of a string record.
struct DimRecord {
  shape s{};
  std::string text;
};
void DIMENSIONBUFFINIT();
bool DIMENSIONBUFFPUT(const DimRecord& r);
const std::vector<DimRecord>& DIMENSIONBUFF();
// Writes the buffered group and its set record at the drawing's end.
void DIMENSIONDBWRITE(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font);

// Straight layout of a dimension line S -> E into the buffer; the text is
// measured in font Font at the settings' text height.
void DIMENSIONLINEPUT(uint8_t* dbcb, int16_t subcmd, double xs, double ys, double xe, double ye, int16_t Font,
                      std::string_view text, const dimmode& dm, int16_t side);
// The same with the drawn length T of the text given.
void DIM_LINE_LAYOUT(int16_t subcmd, double xs, double ys, double xe, double ye, std::string_view text, double T,
                     dimmode dm, int16_t side);

// Builders: O1, O2 extension-line origins, K the dimension-line point.
void SHITEIKAKUSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                         std::string_view text, const dimmode& dm, double o1x, double o1y, double o2x, double o2y,
                         double kx, double ky, double ang);
void HEIKOUSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                     std::string_view text, const dimmode& dm, double o1x, double o1y, double o2x, double o2y,
                     double kx, double ky);
void DIAMRADSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                      std::string_view text, const dimmode& dm, double x1, double y1, double x2, double y2,
                      bool diameter);

// Arc layout of an arc dimension (arc position K, centre O, signed radius
// r, ends S and E with their angles) into the buffer.
void DIMENSIONARCHPUT(uint8_t* dbcb, int16_t subcmd, double kx, double ky, double xc, double yc, double rad,
                      double xs, double ys, double xe, double ye, double angs, double ange, int16_t Font,
                      std::string_view text, const dimmode& dm);
void DIM_ARC_LAYOUT(double kx, double ky, double xc, double yc, double rad, double xs, double ys, double xe,
                    double ye, double angs, double ange, std::string_view text, double T, dimmode dm);
// Angular dimensions: between the lines A1-B1 and A2-B2, and by the vertex
// V and the points P1, P2; K is the arc position.
void KAKUDOSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                     std::string_view text, const dimmode& dm, double a1x, double a1y, double b1x, double b1y,
                     double a2x, double a2y, double b2x, double b2y, double kx, double ky);
void KAKUDO3TENSUNPOUPUT(uint8_t* dbcb, int16_t vfno, int16_t layno, int16_t penno, int16_t Font,
                         std::string_view text, const dimmode& dm, double vx, double vy, double p1x, double p1y,
                         double p2x, double p2y, double kx, double ky);

// Text side of K against the dimension line F1 -> F2.
int16_t DIM_SET_SIDE(double kx, double ky, double x1, double y1, double x2, double y2);

}  // namespace cnvrtr::dxfin

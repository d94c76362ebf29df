// Shared routines of the traverse modules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "radtrav/radtrav.h"
#include "survcalc/route_accuracy.h"
#include "travcalc/travcalc.h"

namespace travcalc {

using Bytes = std::vector<uint8_t>;

// TRAVER_SEIDO: the closure summary of one route (angles in radians).
struct Summary {
  int16_t pages = 0;
  uint8_t carried[3] = {};
  double start_dir = 0, last_dir = 0, end_dir = 0, misclosure = 0;
  double sum_s = 0, sum_beta = 0, linear = 0;
  int16_t angles = 0;
  double sum_dx = 0, sum_dy = 0, ex = 0, ey = 0, denominator = 0;
  double start_x = 0, start_y = 0, end_x = 0, end_y = 0;
  uint8_t start[41] = {}, start_ori[41] = {}, end[41] = {}, end_ori[41] = {};
  double shortest = 0;
};

// Module CSDBPUT: the summary into the header record of the last page.
void TRAVER_SEIDO_PUT(const Summary& summary, const SHEET_REC* sheet);

// X and Y of a point entity (kind 101) with a figure record; false when
// there is none.
inline bool point_xy(const uint8_t* name, double* x, double* y) {
  return radtrav::point_figure(name, x, y) > 0;
}

// ENM_CHG of the name field of a record (kind 41 routes, 1 points) and its
// display text (SHT_DISP, 16 characters) into the display field; the
// normalised name in `name41`.
void normalise_field(uint8_t* record, int name_off, int disp_off, int32_t kind, uint8_t* name41);

// The route's record of the route-accuracy table (the route's number from
// its entity name); false when it has none.
bool route_accuracy(const uint8_t* route, LOS_REC* record);

// The display text of an entity name for the books: the name part through
// the entity-database service and the name maker, blank padded and cut to
// `width` characters.
std::string display_text(const uint8_t* name41, int width);

}  // namespace travcalc

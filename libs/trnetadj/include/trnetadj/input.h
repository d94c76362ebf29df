// Route and point input of TRNETADJ: the given points and the routes of the
// input sheet, the point and route tables of the program state, and the
// checks of every route and of the whole network.
//
// Sheet items (row 1 unless said): 1, 2 title; 5 a 16-character text; 9 a
// real; 10 calculation kind; 11 given points (rows); per route r: 13 name,
// 15 start point, 17 start reference, 18 start direction, 25 its mode,
// 19 end point, 21 end reference, 22 end direction, 27 its mode, 23 (read,
// unused), 24 last station row; 28 station names.
#pragma once

#include <cstdint>
#include <functional>

#include "trnetadj/henkan.h"
#include "trnetadj/state.h"

namespace trnet {

// A point read from an entity-name item: number and name part.
struct NamedPoint {
  int32_t number = 0;
  uint8_t name[17] = {};
};
// Splits a 40-character entity name into number and name part.
NamedPoint split(const uint8_t* enm);
// An entity-name item of a row of the input sheet into enm (41 bytes),
// normalised as a point (kind 1) or a route (kind 41): survcalc::read_name
// on g.input. Status 0 when read.
int32_t read_name(int32_t item, int32_t row, int32_t kind, uint8_t* enm);
// The station rows of a route (items 24 and 28): rows item24(r-1)+1 ..
// item24(r).
void READROOT(int32_t route, int32_t* first_row, int32_t* last_row);

// General items (title, item 5, item 9, calculation kind from item 10).
void GETPANL1();
// Given points (item 11) with their coordinates.
void GETPANL2();
// Reads every route into the route table (point registration, route
// checks, carried direction changes).
void INPROOT();
// Reads route `route` again from the sheet: header name, m and n, the
// stations with their angles and sides, the direction specification.
// Status 0 when the route exists, 1 when its name item is absent.
void GETROOT(NET_ROUTE* header, ROUTE_STATION* stations, DIR_SPEC* spec, int32_t route,
             int32_t* status);
// Reads every route of the table again and hands it on with its header,
// stations and direction specification; stops at a missing route or an
// error.
using RouteVisit =
    std::function<void(int32_t r, const NET_ROUTE& header, ROUTE_STATION* st, const DIR_SPEC& spec)>;
void each_route(const RouteVisit& visit);
// Network checks (network mode).
void CHKALLR();

}  // namespace trnet

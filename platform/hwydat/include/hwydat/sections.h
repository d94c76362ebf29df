// The cross sections of a route that the earthwork computation works on:
// the planned section of each station (file KEIKAKU.DAT of the route
// folder) and the existing ground line that the field-book converter keeps
// among the route's figures.
//
// KEIKAKU.DAT holds one 64-byte PLAN_SECTION a station, in added-distance
// order, written whole: the formation is a centre point at `height`, an
// edge on each side at its half width, the edges lower than the centre by
// the side's crossfall (per cent of the half width; a negative crossfall
// raises the edge); from each edge a side slope runs outwards, rising at
// 1 : `cut_slope` (horizontal per vertical) where the ground is above the
// edge, falling at 1 : `fill_slope` where it is below.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "hwydat/quantity.h"
#include "qcore/record.h"

namespace hwydat {

struct QOR_PACKED PLAN_SECTION {
  double distance;                 // added distance of the station, m
  double height;                   // formation height at the centre, m
  double left_width, right_width;  // formation half widths, m
  double left_fall, right_fall;    // crossfall from the centre to the edge, per cent
  double cut_slope, fill_slope;    // side slopes 1 : n
};
QOR_RECORD(PLAN_SECTION, 64);

// A point of a ground line: offset from the centre (left negative) and
// height, in metres.
struct GroundPoint {
  double offset = 0, height = 0;
};

// Fixture loaders (the tests). A planned section replaces the one at its
// distance; a ground line becomes line 1 of the station at `distance` (the
// station point made when there is none), as the converter stores it.
// False when the route path is refused or a write fails.
bool put_planned_section(std::string_view route_path, const PLAN_SECTION& plan);
bool put_ground_line(std::string_view route_path, double distance, const std::vector<GroundPoint>& points);

// Of the workspace's current route (distances within half a millimetre):
// the planned section at a distance (false when there is none), the ground
// line 1 of the station at a distance in offset order (empty when there is
// none), and the added distances of the stations with a ground line, in
// order.
bool planned_section(double distance, PLAN_SECTION& plan);
std::vector<GroundPoint> ground_line(double distance);
std::vector<double> ground_stations();

// The quantity records of the current route: one station's (false when it
// has none), a store that replaces or inserts it in station order, and all
// of them in station order.
struct QuantityStation {
  int16_t station = 0;
  float plus = 0;
  std::array<uint8_t, kQuantityRecord> rec{};
};
bool read_quantity(int16_t station, float plus, uint8_t* record484);
bool store_quantity(int16_t station, float plus, const uint8_t* record484);
std::vector<QuantityStation> quantities();

}  // namespace hwydat

// Road-database server stand-in ("HWYDAT  "): the road records, the
// longitudinal work data and the cross-section heads of each route.
//
// A route is a folder of the data drive "B:" named by the route work path
// of the route link (202); a path with another drive, a root above the
// drive or ".." is refused (the reply's code becomes -1 and the link has
// no route). The last route linked is the workspace's current route, which
// the other links (1, 31, 172) work on. Requests without a route answer
// status 1 (not found). docs/hwydat.md lists the requests.
//
// Files of a route folder (written whole): ROADREC.DAT (real64 distance +
// 832-byte record), JUDAN.DAT (real64 distance + 36-byte record),
// ODAN.DAT (int16 station + real32 plus + 38-byte head), and the figures
// of the cross sections' ground lines (STATION.FIG, FACE.FIG, POINT.FIG,
// PART.FIG, LINE.FIG, MEMBER.FIG).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include <string_view>

#include "hwydat/records.h"

namespace hwydat {

// Position of one client: what the seeks left and the open cross section.
struct Cursor {
  std::string route;          // host path of the route folder; empty: none
  bool long_found = false;
  double long_distance = 0;
  uint8_t long_kind = 0;
  bool road_found = false;
  double road_distance = 0;
  uint8_t road_kind = 0;
  bool section_open = false;
  int16_t station = 0;
  float plus = 0;
  // Figures: the station whose faces the face requests work on, and a
  // figure line's members in transfer (read: the members left to read;
  // change or add: the members sent so far).
  int16_t figure_station = 0;
  int32_t line_id = 0;
  std::vector<std::array<uint8_t, 13>> members;
  size_t next_member = 0;
};

// Serves one request block for the client whose position is `cursor`.
void serve(ROAD_SR_BLOCK& block, Cursor& cursor);

// The host folder of a route work path (blanks at the end ignored); empty
// when the path is refused.
std::string route_folder(std::string_view route_path);

// Fixture loader (the host, the tests): fill a route given by its work
// path. False when the path is refused or the write fails.
bool put_road_record(std::string_view route_path, double distance, const uint8_t* record832);
bool put_long_record(std::string_view route_path, double distance, const uint8_t* record36);
bool put_section(std::string_view route_path, int16_t station, float plus, const uint8_t* head38);
// The figures of a route as text, one line each: "station <id> <added
// distance>", "face <id> station <s> line <l> sub <n> name <name> kind <k>
// figure <id>", "point <id> <distance> <height>", "part <id> point <id>
// group <g> part <p> <value 1> <value 2>", "line <id> kind <k> members
// <ids>" (reals with 3 decimals). Empty when the path is refused.
std::string dump_figures(std::string_view route_path);
// Make a route the current one without a link.
bool set_current_route(std::string_view route_path);
// True when the workspace has a current route.
bool has_current_route();
// The current route as an older workspace kept it, a host path, made the
// route's suite path: `note` says so when that path named the workspace
// this one was copied from. A host path outside the workspace's data drive
// is refused, never followed: false, with `note` saying why and how to get
// a route again.
bool take_kept_route(std::string& note);

}  // namespace hwydat

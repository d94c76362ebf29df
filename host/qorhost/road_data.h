// The host's road-data commands: a route's planned sections and road
// records filed from a text a person writes and shown back in the same
// form (so that what is shown files again unchanged), and the road
// database's current route set (docs/host.md, "Road data").
#pragma once

#include <string>
#include <vector>

#include "hwydat/route_data.h"

namespace qorhost {

// What a road-data text holds: one kind of line, "section" or "record".
struct RoadText {
  std::vector<hwydat::PLAN_SECTION> sections;
  std::vector<hwydat::RoadRecord> records;
};

// True when `kind` names a road-data kind ("sections" or "records").
bool road_kind(const std::string& kind);

// Reads a road-data text (UTF-8; "#" starts a remark; blank lines are
// skipped) of `kind`. False with one message in `err` naming the file and
// the line of the first fault: a line of another kind, a missing or extra
// value, a value that is no number or does not fit, a distance given
// twice. The lines come back in added-distance order.
bool parse_road_text(const std::string& kind, const std::string& text, const std::string& file, RoadText& out,
                     std::string& err);

// The text of a route's data of `kind`, as `parse_road_text` reads it;
// `route` is the route's suite path as the person gave it (UTF-8).
std::string road_text(const std::string& kind, const std::string& route, const RoadText& data);

// The commands on the open workspace; each prints what it did and answers
// the host's exit code (0, or 3 with a message on standard error).
int road_file(const std::string& route, const std::string& kind, const RoadText& data);
int road_show(const std::string& route, const std::string& kind);
int road_route(const std::string& route);

}  // namespace qorhost

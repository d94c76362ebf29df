// The polyline and the spline: pieces of at most one element's points,
// tied under a group "SEPARATED_PRIM" in the main list and the parts.
#include <sxfimprt/converter.h>
#include <sxfimprt/element_group.h>
#include <sxfimprt/feature.h>

#include <common_lib/sxf_records.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sxfimprt {

namespace {

// The points of a copied structure, as many as the shorter array holds.
int point_count(const sxf::SxfRealArray& x, const sxf::SxfRealArray& y) {
  // A missing array or a negative size counts as 0, so the callers can use the result for sizes
  // and loops.
  return std::max(0, std::min(x.data ? x.size : 0, y.data ? y.size : 0));
}

// Points first ... first + count - 1 placed, as 16-byte records.
std::vector<double> placed_points(const sxf::SxfRealArray& x, const sxf::SxfRealArray& y, int first, int count,
                                  const PlacementTransform& placement) {
  std::vector<double> out(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) placement.map(x.at(first + i), y.at(first + i), out[2 * i], out[2 * i + 1]);
  return out;
}

// Pieces are tied together only in these two destinations. In the others, such as the boundaries
// of a hatching, they stand one after another without a header.
bool grouped(int destination) { return destination == kMainList || destination == kPartsParameters; }

// Pieces of `size` points advancing by size - 1: a rest of one point
// (the shared end) makes no piece.
int piece_count(int n, int size) {
  const int step = size - 1;
  // With size 999 the step is 998: 999 points leave a rest of 1 and make one piece, 1000 points
  // leave 2 and make two. A single point makes no piece, so nothing is written for it.
  return n / step + (n % step > 1 ? 1 : 0);
}

}  // namespace

// Writes the line in pieces of up to 999 points, each starting on the last point of the one before
// so that the line stays unbroken.
int PolylineFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                           const PlacementTransform&, const PlacementTransform&, int32_t layer_override,
                           ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& line = as<sxf::PolylineFeature>();
  const int n = point_count(line.x, line.y);
  const int pieces = piece_count(n, 999);
  const bool group = pieces > 1 && grouped(destination);
  int32_t header = -1;
  if (group) {
    header = begin_group(drawing, destination, GroupHeader{});
    elements.add(header);
  }
  ElementIdList members;
  for (int k = 0; k < pieces; ++k) {
    // The last piece takes what is left: 1500 points give 999 and then 1500 - 998 = 502, with
    // point 998 in both.
    const int count = k < pieces - 1 ? 999 : n - 998 * k;
    db_element_ex rec{};
    rec.kind = 6;
    if (!grouped(destination)) {
      put_field<int16_t>(rec, 307, 1);
      put_field<int16_t>(rec, 309, 1);
    }
    const std::vector<double> points = placed_points(line.x, line.y, 998 * k, count, placement);
    // A single piece goes into the caller's list. Several go into the member list, so the caller
    // sees only the header, and without a group their ids are not handed back.
    write_element(drawing, rec, layer_override, pieces < 2 ? elements : members, group_name, destination,
                  [&](int32_t) {
                    put_element_data(drawing, destination, points.data(),
                                     static_cast<int16_t>(points.size() * sizeof(double)));
                  });
  }
  if (group) {
    context->messages.polyline_split();
    end_group(drawing, destination, header, GroupHeader{"SEPARATED_PRIM", "", 0}, members);
  }
  return 0;
}

// With bezier_cvt 0 a spline for the main list or a part is turned into contour nodes. Otherwise,
// and for boundaries, its points are kept as a spline element.
int SplineFeature::write(dfa_dbcb& drawing, const PlacementTransform& placement, const PlacementTransform&,
                         const PlacementTransform&, const PlacementTransform&, int32_t layer_override,
                         ElementIdList& elements, const std::string& group_name, int destination) {
  if (context->settings.bezier_cvt == 0 && grouped(destination)) {
    write_contour(drawing, placement, layer_override, elements, group_name, destination);
    return 0;
  }
  const auto& spline = as<sxf::SplineFeature>();
  const bool closed = spline.closed != 0;
  const int n = point_count(spline.x, spline.y);
  // Pieces share an end point as in the polyline, with a smaller limit: 1500 points of an open
  // spline give 996 and then 1500 - 995 = 505.
  const int size = closed ? 997 : 996, step = size - 1;
  const int pieces = piece_count(n, size);
  const bool group = pieces > 1 && grouped(destination);
  int32_t header = -1;
  if (group) {
    context->messages.spline_split();
    header = begin_group(drawing, destination, GroupHeader{});
    elements.add(header);
  }
  ElementIdList members;
  for (int k = 0; k < pieces; ++k) {
    const int count = k < pieces - 1 ? size : n - step * k;
    db_element_ex rec{};
    rec.kind = 27;
    put_field<int32_t>(rec, 307, count);
    // Each piece carries the closed flag of the whole spline, and for a split one the group header
    // repeats it.
    put_field<uint8_t>(rec, 311, closed ? 1 : 0);
    const std::vector<double> points = placed_points(spline.x, spline.y, step * k, count, placement);
    write_element(drawing, rec, layer_override, pieces < 2 ? elements : members, group_name, destination,
                  [&](int32_t) {
                    put_element_data(drawing, destination, points.data(),
                                     static_cast<int16_t>(points.size() * sizeof(double)));
                  });
  }
  if (group) end_group(drawing, destination, header, GroupHeader{"SEPARATED_PRIM", "", int16_t(closed ? 1 : 0)}, members);
  return 0;
}

// Reads the points as cubic Bezier segments that share their ends and writes one node per joint.
// Pieces go straight into the caller's list, without a group or a split message.
void SplineFeature::write_contour(dfa_dbcb& drawing, const PlacementTransform& placement, int32_t layer_override,
                                  ElementIdList& elements, const std::string& group_name, int destination) {
  const auto& spline = as<sxf::SplineFeature>();
  const int n = point_count(spline.x, spline.y);
  // Seven points make (7 - 1) / 3 = 2 segments. Points left over after the last whole segment are
  // not drawn.
  const int segments = n > 0 ? (n - 1) / 3 : 0;
  // Rounds up: 998 segments make one piece, 999 make two, and none make no element.
  const int pieces = (segments + 997) / 998;
  // A node: point, tangent direction (8-byte reals), tangent length twice
  // (4-byte reals).
  struct Node {
    double x, y, direction;
    float length1, length2;
  };
  // The nodes are written as raw memory, so the struct must have no padding. A full piece of 998
  // segments has 999 nodes, 31968 bytes, which still fits the int16_t length; a larger node or
  // piece would not.
  static_assert(sizeof(Node) == 32);
  for (int k = 0; k < pieces; ++k) {
    const int first = 998 * k, last = std::min(segments, first + 998);
    std::vector<Node> nodes;
    for (int j = first; j < last; ++j) {
      double px[4], py[4];
      // The control points are placed before the tangents are taken, so the directions and lengths
      // already include the placement's scale and turn.
      for (int i = 0; i < 4; ++i) placement.map(spline.x.at(3 * j + i), spline.y.at(3 * j + i), px[i], py[i]);
      const BezierAxis ax = bezier_axis(px[0], px[1], px[2], px[3]), ay = bezier_axis(py[0], py[1], py[2], py[3]);
      const double sl = std::hypot(ax.start_tangent(), ay.start_tangent());
      // A segment adds only its start node, so an inner joint takes its direction and length from
      // the segment that follows it.
      nodes.push_back({ax.start(), ay.start(), std::atan2(ay.start_tangent(), ax.start_tangent()), float(sl), float(sl)});
      // The last segment of a piece adds its end node too. The next piece starts at that same
      // point, which keeps the contour joined.
      if (j == last - 1) {
        const double el = std::hypot(ax.end_tangent(), ay.end_tangent());
        nodes.push_back({ax.end(), ay.end(), std::atan2(ay.end_tangent(), ax.end_tangent()), float(el), float(el)});
      }
    }
    db_element_ex rec{};
    rec.kind = 17;
    write_element(drawing, rec, layer_override, elements, group_name, destination, [&](int32_t) {
      put_element_data(drawing, destination, nodes.data(), static_cast<int16_t>(nodes.size() * sizeof(Node)));
    });
  }
}

}  // namespace sxfimprt

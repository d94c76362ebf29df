// The host's road-data commands: the text form of a route's planned
// sections and road records, their filing and showing, and the current
// route.
#include "road_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "hwydat/hwydat.h"
#include "numbers.h"
#include "qcore/text.h"

namespace qorhost {

namespace {

// Distances closer than this are one station, as the road database
// matches them.
constexpr double kSameDistance = 0.0005;
// These names stand in the order in which parse_road_text reads the values and road_text writes
// them. The text is used both in the error message and in the heading of the shown form, so a
// change of order has to be made in all of these places.
constexpr const char* kSectionFields = "DISTANCE HEIGHT LEFT-WIDTH RIGHT-WIDTH LEFT-FALL RIGHT-FALL CUT-SLOPE FILL-SLOPE";

// std::to_chars without a precision gives the shortest text that reads back as the same double, so
// a shown value can be filed again unchanged. It also ignores the locale: the decimal sign is a
// point.
std::string number_text(double v) {
  char b[64];
  auto [end, ec] = std::to_chars(b, b + sizeof b, v);
  // to_chars writes no closing zero byte, so the string is built from the range up to end.
  return ec == std::errc() ? std::string(b, end) : std::string("0");
}

// The whole word must be a number: "12.5" and "+12.5" pass, "12.5m" and an empty word fail. The
// plus sign is skipped by hand because std::from_chars does not take one. It does take "inf" and
// "nan", which the isfinite test turns away.
bool read_real(const std::string& s, double& v) {
  const char* first = s.data();
  if (!s.empty() && s[0] == '+') ++first;
  auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

// Splits at runs of blanks or tabs, so columns may be lined up freely and no word is empty.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// The suite path of a route (UTF-8 as given) and its host folder; false
// with the reason when it is no route of the data drive.
bool route_path(const std::string& route, std::string& cp932, std::string& err) {
  // The conversion comes first because hwydat is handed the code page 932 form; the messages keep
  // the route as given.
  if (!qor::utf8_to_cp932(route, cp932)) {
    err = "the route " + route + ": a character has no code page 932 form";
    return false;
  }
  if (hwydat::route_folder(cp932).empty()) {
    err = "the route " + route + " is no folder of the data drive B: (a route is written 'B:\\ROAD\\NAME')";
    return false;
  }
  return true;
}

}  // namespace

// The other functions here treat a kind other than "sections" as records, so a kind from outside
// needs this test first.
bool road_kind(const std::string& kind) { return kind == "sections" || kind == "records"; }

// Reads line by line, then sorts and looks for repeats. The first fault ends the reading with
// false and err naming file and line; out may then hold entries in file order, so it is to be used
// only after true.
bool parse_road_text(const std::string& kind, const std::string& text, const std::string& file, RoadText& out,
                     std::string& err) {
  out = RoadText{};
  const bool sections = kind == "sections";
  const std::string word = sections ? "section" : "record";
  std::istringstream in(text);
  std::vector<int> line_of;  // the line of each entry, for the repeats
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before empty and comment lines are skipped, so the number in a message is that of
    // the line in the file.
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    // Returns false so that a check can fill err and leave the function in one statement.
    auto fault = [&](const std::string& why) {
      err = file + " line " + std::to_string(n) + ": " + why;
      return false;
    };
    if (w[0] != word)
      return fault("\"" + w[0] + "\" is no line of the " + kind + " (each line is \"" + word + " ...\")");
    if (sections) {
      // Nine words: the leading "section" and its eight values, none of which may be left out.
      if (w.size() != 9) return fault("a section is \"section " + std::string(kSectionFields) + "\"");
      double v[8];
      static const char* const names[] = {"distance",   "height",     "left width", "right width",
                                          "left fall",  "right fall", "cut slope",  "fill slope"};
      for (int i = 0; i < 8; ++i) {
        if (!read_real(w[size_t(i) + 1], v[i])) return fault("the " + std::string(names[i]) + " " + w[size_t(i) + 1] + " is no number");
        // Indexes 2 and 3 are the widths, 6 and 7 the slopes. Distance, height and the two falls
        // may be negative.
        if ((i == 2 || i == 3 || i == 6 || i == 7) && v[i] < 0)
          return fault("the " + std::string(names[i]) + " " + w[size_t(i) + 1] + " is below 0");
      }
      out.sections.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    } else {
      if (w.size() < 3 || w.size() > 4) return fault("a road record is \"record DISTANCE KIND [BYTES]\"");
      hwydat::RoadRecord r;
      if (!read_real(w[1], r.distance)) return fault("the distance " + w[1] + " is no number");
      int64_t k = 0;
      std::string why;
      // The kind fills one byte, rec[0], hence 0 to 255.
      if (!read_in_range(w[2], 0, 255, k, why)) return fault("the kind " + w[2] + " is " + why);
      r.rec[0] = uint8_t(k);
      if (w.size() == 4) {
        const std::string& hex = w[3];
        // One byte of the record is taken by the kind, so the digits may fill kRoadRecord - 1
        // bytes at most. An odd count such as "0A1" leaves half a byte and is refused.
        if (hex.size() % 2 != 0 || hex.size() / 2 > hwydat::kRoadRecord - 1)
          return fault("the bytes are two hexadecimal digits each, at most " +
                       std::to_string(hwydat::kRoadRecord - 1));
        for (size_t i = 0; i < hex.size(); i += 2) {
          const int hi = qor::hex_digit(hex[i]), lo = qor::hex_digit(hex[i + 1]);
          if (hi < 0 || lo < 0) return fault("the bytes " + hex + " are not hexadecimal");
          // The bytes start behind the kind: in "1F02" the pair "1F" gives 1 * 16 + 15 = 31 in
          // rec[1], and "02" gives 2 in rec[2].
          r.rec[1 + i / 2] = uint8_t(hi * 16 + lo);
        }
      }
      out.records.push_back(r);
    }
    // Added only once the entry itself is stored, so index i means the same entry here and in out.
    line_of.push_back(n);
  }
  // In added-distance order (a record's kind after it); one entry a
  // station (and kind).
  std::vector<size_t> order(line_of.size());
  // Indexes are sorted instead of the entries, which keeps line_of matched to them for the message
  // on repeats.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto distance = [&](size_t i) { return sections ? out.sections[i].distance : out.records[i].distance; };
  auto key_kind = [&](size_t i) { return sections ? 0 : int(out.records[i].rec[0]); };
  // Records at 20 with kind 5 and at 20.0002 with kind 2 count as one station, so the kind decides
  // and the second comes first.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (std::abs(distance(a) - distance(b)) >= kSameDistance) return distance(a) < distance(b);
    return key_kind(a) < key_kind(b);
  });
  for (size_t i = 1; i < order.size(); ++i) {
    const size_t a = order[i - 1], b = order[i];
    // Sections at 100 and 100.0003 clash, as they differ by less than kSameDistance. Two records
    // there clash only if their kinds are equal too.
    if (std::abs(distance(a) - distance(b)) < kSameDistance && key_kind(a) == key_kind(b)) {
      err = file + " line " + std::to_string(std::max(line_of[a], line_of[b])) + ": the distance " +
            number_text(distance(b)) + (sections ? "" : " with the kind " + std::to_string(key_kind(b))) +
            " is given on line " + std::to_string(std::min(line_of[a], line_of[b])) + " already";
      return false;
    }
  }
  RoadText sorted;
  for (size_t i : order) {
    if (sections) sorted.sections.push_back(out.sections[i]);
    else sorted.records.push_back(out.records[i]);
  }
  out = std::move(sorted);
  return true;
}

// The headings start with '#', which parse_road_text cuts off, so this output has the form that it
// reads.
std::string road_text(const std::string& kind, const std::string& route, const RoadText& data) {
  std::string out;
  if (kind == "sections") {
    out += "# the planned sections of the route " + route + "\n";
    out += "# section " + std::string(kSectionFields) + "\n";
    out += "#   m, m, m, m, per cent falling outwards, per cent falling outwards, 1 : n, 1 : n\n";
    for (const hwydat::PLAN_SECTION& p : data.sections) {
      out += "section";
      for (double v : {p.distance, p.height, p.left_width, p.right_width, p.left_fall, p.right_fall, p.cut_slope,
                       p.fill_slope})
        out += " " + number_text(v);
      out += "\n";
    }
    return out;
  }
  out += "# the road records of the route " + route + "\n";
  out += "# record DISTANCE KIND [BYTES]\n";
  out += "#   kind 2: the station has a cross section; BYTES: the record after its kind, in hexadecimal,\n";
  out += "#   the zeros at its end left out\n";
  for (const hwydat::RoadRecord& r : data.records) {
    out += "record " + number_text(r.distance) + " " + std::to_string(int(r.rec[0]));
    // Zeros are dropped from the end only, and end stops at 1 to keep the kind out of it. A record
    // 02 0A 00 01 00 00 is written with kind 2 and the bytes 0A0001; the zero in the middle stays
    // because it holds the place of the next byte.
    size_t end = r.rec.size();
    while (end > 1 && r.rec[end - 1] == 0) --end;
    if (end > 1) {
      out += " ";
      char h[3];
      for (size_t i = 1; i < end; ++i) {
        std::snprintf(h, sizeof h, "%02X", unsigned(r.rec[i]));
        out += h;
      }
    }
    out += "\n";
  }
  return out;
}

// Replaces the route's list of the given kind with the one in data; the other list in data is not
// looked at. Returns 0 when done and 3 on failure, with the reason on stderr.
int road_file(const std::string& route, const std::string& kind, const RoadText& data) {
  std::string cp, err;
  if (!route_path(route, cp, err)) {
    std::fprintf(stderr, "qorhost: road-file: %s\n", err.c_str());
    return 3;
  }
  const bool sections = kind == "sections";
  const bool ok = sections ? hwydat::replace_planned_sections(cp, data.sections)
                           : hwydat::replace_road_records(cp, data.records);
  if (!ok) {
    std::fprintf(stderr, "qorhost: road-file: the %s of the route %s cannot be written; they stay as they were\n",
                 kind.c_str(), route.c_str());
    return 3;
  }
  const size_t n = sections ? data.sections.size() : data.records.size();
  std::printf("the route %s holds %zu %s now (%s)\n", route.c_str(), n,
              sections ? (n == 1 ? "planned section" : "planned sections") : (n == 1 ? "road record" : "road records"),
              sections ? "KEIKAKU.DAT" : "ROADREC.DAT");
  return 0;
}

// Only the road text goes to stdout and errors go to stderr, so the output can be sent to a file
// and edited.
int road_show(const std::string& route, const std::string& kind) {
  std::string cp, err;
  if (!route_path(route, cp, err)) {
    std::fprintf(stderr, "qorhost: road-show: %s\n", err.c_str());
    return 3;
  }
  RoadText data;
  if (kind == "sections") data.sections = hwydat::planned_sections(cp);
  else data.records = hwydat::road_records(cp);
  // Written with fputs because the text contains the route name, in which a '%' would be taken as
  // a format by printf.
  std::fputs(road_text(kind, route, data).c_str(), stdout);
  return 0;
}

// The route is checked before it is set, so a name that route_path refuses leaves the current
// route alone.
int road_route(const std::string& route) {
  std::string cp, err;
  if (!route_path(route, cp, err)) {
    std::fprintf(stderr, "qorhost: road-route: %s\n", err.c_str());
    return 3;
  }
  if (!hwydat::set_current_route(cp)) {
    std::fprintf(stderr, "qorhost: road-route: the current route cannot be set to %s\n", route.c_str());
    return 3;
  }
  std::printf("the current route is %s: the road programs work on it\n", route.c_str());
  return 0;
}

}  // namespace qorhost

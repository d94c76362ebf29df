// The figures of the cross sections' ground lines on a route: station
// points, faces under a station, point figures, part (symbol) figures and
// figure lines with their members, each kind a file of fixed records in
// the route folder with ids counted per kind from 1.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "hwydat/sections.h"
#include "qcore/file_lock.h"
#include "qcore/record.h"
#include "store.h"

namespace hwydat {

namespace {

// Request block positions of the figure requests.
constexpr int kMain = 258, kStationRec = 260, kRec = 262, kCount = 263, kReplyId = 265, kMember = 269,
              kKind2 = 282, kStart2 = 283, kFaceId = 287, kStatus = 295, kAdded = 322;
// These codes travel in the delete, search and line requests and are also stored in byte 28 of a
// face record, so changing one would orphan data already on disk.
constexpr uint8_t kPointFigure = 1, kLineFigure = 3, kPartFigure = 9;

// The record opens with the added distance as a double, the key by which stations are looked up;
// the other 54 bytes are kept as sent.
struct QOR_PACKED Station {
  int32_t id;
  uint8_t rec[62];
};
QOR_RECORD(Station, 66);
// Links a station to a figure: station holds a Station id, and the kind at 28 tells which file the
// figure id at 29 belongs to. The name is a length byte at 4 followed by up to 23 characters from
// 5 to 27.
struct QOR_PACKED Face {
  int32_t id;
  int32_t station;
  uint8_t rec[33];  // line, sub-number, name (string[23]), kind at 28, figure at 29
};
QOR_RECORD(Face, 41);
// Offset as a double at 0 and height as a double at 8; the last of the 17 bytes is carried along
// unread here.
struct QOR_PACKED Point {
  int32_t id;
  uint8_t rec[17];
};
QOR_RECORD(Point, 21);
struct QOR_PACKED Part {
  int32_t id;
  uint8_t rec[30];  // the point figure id first
};
QOR_RECORD(Part, 34);
// Holds no members itself: they are the MEMBER.FIG records whose line equals this id, so both
// files have to change together.
struct QOR_PACKED Line {
  int32_t id;
  uint8_t kind;
  int32_t value;
};
QOR_RECORD(Line, 9);
// The position, counted from 1, gives the order within the line. The record starts with the id of
// a point figure.
struct QOR_PACKED Member {
  int32_t line;
  int32_t position;
  uint8_t rec[13];
};
QOR_RECORD(Member, 21);

fs::path file(const Cursor& c, const char* name) { return fs::path(c.route) / name; }

// One above the highest id in use, so an empty file gives 1 and ids 1, 2, 5 give 6. Since new
// records are appended, file order is also ascending id order, which the searches with a start id
// rely on.
template <class T>
int32_t next_id(const std::vector<T>& v) {
  int32_t id = 0;
  for (const T& e : v) id = std::max(id, int32_t(e.id));
  return id + 1;
}

// The pointer leads into the vector and is void once the vector grows; nullptr means no record has
// the id.
template <class T>
T* find_id(std::vector<T>& v, int32_t id) {
  for (T& e : v)
    if (e.id == id) return &e;
  return nullptr;
}

// Read, change and add of a kind of N-byte records (points, parts).
template <class T, size_t N>
void record_request(int mode, uint8_t* b, const Cursor& c, const char* name) {
  // The whole file is loaded for every request and written back whole after a change; nothing is
  // cached between requests.
  auto v = load<T>(file(c, name));
  const int32_t id = qor::ld_i32(b + kMain);
  if (mode == 0) {  // read
    const T* e = find_id(v, id);
    // An unknown id answers with zeros, since the block would otherwise return whatever the client
    // had sent in the record area.
    if (e) std::memcpy(b + kRec, e->rec, N);
    else std::memset(b + kRec, 0, N);
    return;
  }
  if (mode == 1) {  // change
    T* e = find_id(v, id);
    // An unknown id leaves the file unwritten and the block as it came.
    if (!e) return;
    std::memcpy(e->rec, b + kRec, N);
  } else {  // add
    T e{};
    e.id = next_id(v);
    std::memcpy(e.rec, b + kRec, N);
    v.push_back(e);
    // The new id goes back to the position where read and change expect it, so the client can use
    // the same block next.
    qor::st_i32(b + kMain, e.id);
  }
  save(file(c, name), v);
}

// Reads and searches return from inside the switch; a change or an add leaves it by break and
// reaches the save at the end.
void face_request(int16_t code, uint8_t* b, Cursor& c) {
  auto v = load<Face>(file(c, "FACE.FIG"));
  switch (code) {
    case 212: {
      const Face* f = find_id(v, qor::ld_i32(b + kMain));
      b[kStatus] = f ? 0 : 1;
      if (f) std::memcpy(b + kRec, f->rec, 33);
      return;
    }
    case 213: {
      Face* f = find_id(v, qor::ld_i32(b + kMain));
      b[kStatus] = f ? 0 : 1;
      if (!f) return;
      std::memcpy(f->rec, b + kRec, 33);
      break;
    }
    case 214: {
      Face f{};
      f.id = next_id(v);
      // The station is not in the request: it is the one selected by an earlier 211 on the same
      // cursor, which therefore has to come before 214 and 215.
      f.station = c.figure_station;
      std::memcpy(f.rec, b + kRec, 33);
      v.push_back(f);
      qor::st_i32(b + kMain, f.id);
      b[kStatus] = 0;
      break;
    }
    // Finds a face of the selected station by line and sub-number, from the start id on. With
    // matches 3 and 7, start 1 gives 3, start 4 gives 7 and start 8 gives 0, so a client walks
    // them by sending the last answer plus one.
    case 215: {
      const int32_t start = qor::ld_i32(b + kMain);
      const int16_t line = qor::ld_i16(b + kRec), sub = qor::ld_i16(b + kRec + 2);
      int32_t found = 0;
      for (const Face& f : v)
        if (f.station == c.figure_station && f.id >= start && qor::ld_i16(f.rec) == line &&
            qor::ld_i16(f.rec + 2) == sub) {
          found = f.id;
          break;
        }
      qor::st_i32(b + kMain, found);
      return;
    }
    // The reverse search: which face shows a given figure. It covers the whole route, not just the
    // selected station, and the answer overwrites the start id.
    case 243: {
      const uint8_t kind = b[kMain];
      const int32_t id = qor::ld_i32(b + kMain + 1), start = qor::ld_i32(b + kFaceId);
      int32_t found = 0;
      for (const Face& f : v)
        if (f.id >= start && f.rec[28] == kind && qor::ld_i32(f.rec + 29) == id) {
          found = f.id;
          break;
        }
      qor::st_i32(b + kFaceId, found);
      return;
    }
    default: return;
  }
  save(file(c, "FACE.FIG"), v);
}

// Selects (211), finds (208) or adds (209) a station point; the dispatcher sends no other code
// here, so what is left after the first two tests is the add.
void station_request(int16_t code, uint8_t* b, Cursor& c) {
  if (code == 211) {
    const int16_t id = qor::ld_i16(b + kMain);
    // Station ids start at 1, so 0 stands for no station, and a negative number is taken as that.
    c.figure_station = id < 0 ? 0 : id;
    return;
  }
  auto v = load<Station>(file(c, "STATION.FIG"));
  if (code == 208) {
    // Distances match within half a millimetre: 120.0004 finds a station at 120, 120.001 does not.
    // The loop does not stop at a match, so the last one counts.
    const double d = qor::ld_f64(b + kAdded);
    int16_t found = 0;
    for (const Station& s : v)
      if (std::abs(qor::ld_f64(s.rec) - d) < 0.0005) found = int16_t(s.id);
    qor::st_i16(b + kMain, found);
    return;
  }
  Station s{};
  s.id = next_id(v);
  std::memcpy(s.rec, b + kStationRec, 62);
  v.push_back(s);
  qor::st_i16(b + kMain, int16_t(s.id));
  save(file(c, "STATION.FIG"), v);
}

// Returns sorted copies, so the result stays valid after the list passed in is gone; line_request
// passes a temporary.
std::vector<Member> members_of(const std::vector<Member>& all, int32_t line) {
  std::vector<Member> m;
  for (const Member& e : all)
    if (e.line == line) m.push_back(e);
  std::sort(m.begin(), m.end(), [](const Member& a, const Member& b) { return a.position < b.position; });
  return m;
}

// Ends a change or an add: the line's members become the ones sent.
void store_members(Cursor& c) {
  auto all = load<Member>(file(c, "MEMBER.FIG"));
  // The old members go first and the sent ones are numbered afresh from 1, so a line that shrinks
  // from five members to three keeps no leftovers. The line is the one set in the cursor by 227 or
  // 230.
  std::erase_if(all, [&](const Member& e) { return e.line == c.line_id; });
  for (size_t i = 0; i < c.members.size(); ++i) {
    Member m{};
    m.line = c.line_id;
    m.position = int32_t(i + 1);
    std::memcpy(m.rec, c.members[i].data(), 13);
    all.push_back(m);
  }
  save(file(c, "MEMBER.FIG"), all);
  c.members.clear();
}

// Each operation is a run of requests sharing the cursor. A read is 225 and then one 226 per
// member; a change is 227, a 228 per member and 229; an add is 230, a 231 per member and 232. Out
// of order, they would work on the line and members of the previous run.
void line_request(int16_t code, uint8_t* b, Cursor& c) {
  switch (code) {
    case 225: {
      c.line_id = qor::ld_i32(b + kMain + 1);
      auto lines = load<Line>(file(c, "LINE.FIG"));
      const Line* l = find_id(lines, c.line_id);
      // The members are copied into the cursor and the reading position reset, so the 226 requests
      // that follow need no file access and see one consistent list.
      c.members.clear();
      c.next_member = 0;
      if (l) {
        for (const Member& m : members_of(load<Member>(file(c, "MEMBER.FIG")), c.line_id)) {
          std::array<uint8_t, 13> r{};
          std::memcpy(r.data(), m.rec, 13);
          c.members.push_back(r);
        }
      }
      // The count tells the client how many 226 requests to send; an unknown line gives count 0
      // and value 0.
      qor::st_i16(b + kCount, int16_t(c.members.size()));
      qor::st_i32(b + kReplyId, l ? l->value : 0);
      return;
    }
    case 226:
      // Each request hands out one member and moves on; past the end the reply is zeros.
      if (c.next_member < c.members.size()) std::memcpy(b + kMember, c.members[c.next_member++].data(), 13);
      else std::memset(b + kMember, 0, 13);
      return;
    case 227: {
      c.line_id = qor::ld_i32(b + kMain + 1);
      auto lines = load<Line>(file(c, "LINE.FIG"));
      if (Line* l = find_id(lines, c.line_id)) {
        l->value = qor::ld_i32(b + kReplyId);
        save(file(c, "LINE.FIG"), lines);
      }
      // Starts the gathering from nothing, so members left from an earlier read are not stored
      // with this change.
      c.members.clear();
      return;
    }
    case 230: {
      auto lines = load<Line>(file(c, "LINE.FIG"));
      Line l{};
      l.id = next_id(lines);
      l.kind = b[kMain];
      l.value = qor::ld_i32(b + kReplyId);
      lines.push_back(l);
      // The line is on disk before its members arrive, and its id is kept in the cursor for them
      // and returned right after the kind byte.
      save(file(c, "LINE.FIG"), lines);
      c.line_id = l.id;
      c.members.clear();
      qor::st_i32(b + kMain + 1, l.id);
      return;
    }
    case 228:
    // Members are gathered in memory here; MEMBER.FIG is untouched until 229 or 232.
    case 231: {
      std::array<uint8_t, 13> r{};
      std::memcpy(r.data(), b + kMember, 13);
      c.members.push_back(r);
      return;
    }
    case 229:
    case 232:
      store_members(c);
      return;
    default: return;
  }
}

void delete_request(uint8_t* b, Cursor& c) {
  const uint8_t kind = b[kMain];
  const int32_t id = qor::ld_i32(b + kMain + 1);
  // The tag argument is passed for its type alone, which selects the record type of the file. An
  // id that is not there leaves the records as they were.
  auto drop = [&](auto tag, const char* name) {
    using T = decltype(tag);
    auto v = load<T>(file(c, name));
    std::erase_if(v, [&](const T& e) { return e.id == id; });
    save(file(c, name), v);
  };
  if (kind == kPointFigure) drop(Point{}, "POINT.FIG");
  else if (kind == kPartFigure) drop(Part{}, "PART.FIG");
  else if (kind == kLineFigure) {
    drop(Line{}, "LINE.FIG");
    // A line takes its member records with it. The points they name stay, being figures of their
    // own.
    auto all = load<Member>(file(c, "MEMBER.FIG"));
    std::erase_if(all, [&](const Member& e) { return e.line == id; });
    save(file(c, "MEMBER.FIG"), all);
  }
}

// 235: the first figure of the searched kind linked to the owner: parts
// (kind 9) whose point figure is the owner (kind 1).
void linked_request(uint8_t* b, Cursor& c) {
  const uint8_t owner_kind = b[kMain], kind = b[kKind2];
  const int32_t owner = qor::ld_i32(b + kMain + 1), start = qor::ld_i32(b + kStart2);
  int32_t found = 0;
  if (owner_kind == kPointFigure && kind == kPartFigure) {
    // The start id is included in the search, so sending the last answer plus one gives the next
    // part; 0 means no more, or a pair of kinds other than point and part.
    for (const Part& p : load<Part>(file(c, "PART.FIG")))
      if (p.id >= start && qor::ld_i32(p.rec) == owner) {
        found = p.id;
        break;
      }
  }
  qor::st_i32(b + kReplyId, found);
}

}  // namespace

// Lists the figures as text, one record a line, kind by kind; a path that gives no route folder
// yields empty text.
std::string dump_figures(std::string_view route_path) {
  Cursor c;
  c.route = route_folder(route_path);
  if (c.route.empty()) return {};
  std::string out;
  char buf[160];
  // Returns its own string, so two calls in one expression do not overwrite each other through the
  // shared buffer.
  auto real = [&](double v) {
    std::snprintf(buf, sizeof buf, " %.3f", v);
    return std::string(buf);
  };
  for (const Station& s : load<Station>(file(c, "STATION.FIG")))
    out += "station " + std::to_string(s.id) + real(qor::ld_f64(s.rec)) + "\n";
  for (const Face& f : load<Face>(file(c, "FACE.FIG"))) {
    // The length byte is held to 23, so the name ends before the kind byte at 28 (5 + 23) whatever
    // the file contains.
    const size_t n = f.rec[4] > 23 ? 23 : f.rec[4];
    out += "face " + std::to_string(f.id) + " station " + std::to_string(f.station) + " line " +
           std::to_string(qor::ld_i16(f.rec)) + " sub " + std::to_string(qor::ld_i16(f.rec + 2)) + " name '" +
           std::string(reinterpret_cast<const char*>(f.rec + 5), n) + "' kind " + std::to_string(f.rec[28]) +
           " figure " + std::to_string(qor::ld_i32(f.rec + 29)) + "\n";
  }
  for (const Point& p : load<Point>(file(c, "POINT.FIG")))
    out += "point " + std::to_string(p.id) + real(qor::ld_f64(p.rec)) + real(qor::ld_f64(p.rec + 8)) + "\n";
  for (const Part& p : load<Part>(file(c, "PART.FIG")))
    out += "part " + std::to_string(p.id) + " point " + std::to_string(qor::ld_i32(p.rec)) + " group " +
           std::to_string(qor::ld_i16(p.rec + 8)) + " part " + std::to_string(qor::ld_i16(p.rec + 10)) +
           real(qor::ld_f64(p.rec + 13)) + real(qor::ld_f64(p.rec + 22)) + "\n";
  // Loaded once, then filtered for each line.
  const auto members = load<Member>(file(c, "MEMBER.FIG"));
  for (const Line& l : load<Line>(file(c, "LINE.FIG"))) {
    out += "line " + std::to_string(l.id) + " kind " + std::to_string(l.kind) + " members";
    for (const Member& m : members_of(members, l.id)) out += " " + std::to_string(qor::ld_i32(m.rec));
    out += "\n";
  }
  return out;
}

namespace {

// The station of an added distance among the station points; nullptr when
// there is none.
const Station* station_at(const std::vector<Station>& v, double distance) {
  for (const Station& s : v)
    if (std::abs(qor::ld_f64(s.rec) - distance) < 0.0005) return &s;
  return nullptr;
}

// The points of figure line 1 of a station of the route folder, in the
// order of the line's members.
std::vector<GroundPoint> line_one(const Cursor& c, int32_t station) {
  std::vector<GroundPoint> out;
  int32_t line = 0;
  // The first face in the file with this station, line number 1 and the line kind decides; the
  // sub-number is not looked at.
  for (const Face& f : load<Face>(file(c, "FACE.FIG")))
    if (f.station == station && qor::ld_i16(f.rec) == 1 && f.rec[28] == kLineFigure) {
      line = qor::ld_i32(f.rec + 29);
      break;
    }
  if (line <= 0) return out;
  auto points = load<Point>(file(c, "POINT.FIG"));
  // A member whose point no longer exists is skipped, so the result can be shorter than the member
  // list.
  for (const Member& m : members_of(load<Member>(file(c, "MEMBER.FIG")), line))
    if (const Point* p = find_id(points, qor::ld_i32(m.rec)))
      out.push_back({qor::ld_f64(p->rec), qor::ld_f64(p->rec + 8)});
  return out;
}

}  // namespace

// Works on the workspace's current route. No route, no station at the distance and a station
// without a line all give an empty result.
std::vector<GroundPoint> ground_line(double distance) {
  qor::FileLock lock(lock_file());
  Cursor c;
  c.route = current_route_unlocked();
  if (c.route.empty()) return {};
  const auto stations = load<Station>(file(c, "STATION.FIG"));
  const Station* s = station_at(stations, distance);
  if (!s) return {};
  auto out = line_one(c, s->id);
  // The sort is stable so that points with equal offsets, a vertical step, keep their member
  // order: heights 10 then 12 at offset 5 stay that way round.
  std::stable_sort(out.begin(), out.end(),
                   [](const GroundPoint& a, const GroundPoint& b) { return a.offset < b.offset; });
  return out;
}

std::vector<double> ground_stations() {
  qor::FileLock lock(lock_file());
  Cursor c;
  c.route = current_route_unlocked();
  std::vector<double> out;
  if (c.route.empty()) return out;
  for (const Station& s : load<Station>(file(c, "STATION.FIG")))
    if (!line_one(c, s.id).empty()) out.push_back(qor::ld_f64(s.rec));
  std::sort(out.begin(), out.end());
  return out;
}

// Writes a ground line as the requests would: a station if none is there, a new line figure, a
// point and a member per ground point, and a face joining station and line.
bool put_ground_line(std::string_view route_path, double distance, const std::vector<GroundPoint>& points) {
  Cursor c;
  c.route = route_folder(route_path);
  if (c.route.empty()) return false;
  qor::FileLock lock(lock_file());
  auto stations = load<Station>(file(c, "STATION.FIG"));
  int32_t station = 0;
  if (const Station* found = station_at(stations, distance)) {
    station = found->id;
  } else {
    Station s{};
    // A new station gets its distance and zeros in the rest of the record; an existing one is
    // reused unchanged.
    s.id = station = next_id(stations);
    qor::st_f64(s.rec, distance);
    stations.push_back(s);
  }
  auto faces = load<Face>(file(c, "FACE.FIG"));
  auto lines = load<Line>(file(c, "LINE.FIG"));
  auto all_points = load<Point>(file(c, "POINT.FIG"));
  auto members = load<Member>(file(c, "MEMBER.FIG"));
  Line l{};
  l.id = next_id(lines);
  l.kind = kLineFigure;
  lines.push_back(l);
  for (size_t i = 0; i < points.size(); ++i) {
    Point p{};
    // Each point has to be in the list before the next id is counted, or two points would share
    // one.
    p.id = next_id(all_points);
    qor::st_f64(p.rec, points[i].offset);
    qor::st_f64(p.rec + 8, points[i].height);
    all_points.push_back(p);
    Member m{};
    m.line = l.id;
    m.position = int32_t(i + 1);
    qor::st_i32(m.rec, p.id);
    members.push_back(m);
  }
  // Line 1 of the station names the new figure line; an earlier one is
  // left to the figures it had.
  std::erase_if(faces, [&](const Face& f) { return f.station == station && qor::ld_i16(f.rec) == 1; });
  Face f{};
  f.id = next_id(faces);
  f.station = station;
  qor::st_i16(f.rec, 1);
  f.rec[28] = kLineFigure;
  qor::st_i32(f.rec + 29, l.id);
  faces.push_back(f);
  // The faces are saved last, and && stops at the first failure. The station thus goes on naming
  // its earlier line until the new line, its points and its members are all on disk.
  return save(file(c, "STATION.FIG"), stations) && save(file(c, "LINE.FIG"), lines) &&
         save(file(c, "POINT.FIG"), all_points) && save(file(c, "MEMBER.FIG"), members) &&
         save(file(c, "FACE.FIG"), faces);
}

// Takes the whole range; codes in it that no handler knows reach the default of line_request and
// come back unchanged.
bool is_figure_request(int16_t code) { return code >= 208 && code <= 243; }

// Runs inside serve, which holds the file lock, so the handlers below load and save without taking
// it. Without a route the block goes back as sent.
void figure_request(int16_t code, ROAD_SR_BLOCK& blk, Cursor& c) {
  uint8_t* b = blk.b;
  if (c.route.empty()) return;
  switch (code) {
    case 208:
    case 209:
    case 211: station_request(code, b, c); return;
    case 212:
    case 213:
    case 214:
    case 215:
    case 243: face_request(code, b, c); return;
    // The digit is the mode of record_request: 0 read, 1 change, 2 add. The size has to equal that
    // of the type's rec array, as that many bytes are copied.
    case 216: record_request<Point, 17>(0, b, c, "POINT.FIG"); return;
    case 217: record_request<Point, 17>(1, b, c, "POINT.FIG"); return;
    case 218: record_request<Point, 17>(2, b, c, "POINT.FIG"); return;
    case 222: record_request<Part, 30>(0, b, c, "PART.FIG"); return;
    case 223: record_request<Part, 30>(1, b, c, "PART.FIG"); return;
    case 224: record_request<Part, 30>(2, b, c, "PART.FIG"); return;
    case 233: delete_request(b, c); return;
    case 235: linked_request(b, c); return;
    default: line_request(code, b, c); return;
  }
}

}  // namespace hwydat

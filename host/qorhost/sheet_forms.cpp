// The table of the sheet forms the host's sheet commands know by field
// name: the network and check input "TRVIN", the general work sheet
// "M8861FOM" of the coordinate-area computation sheets, the input work
// sheet "06288_00" of the computation figures, and the route sheets of
// the radial traverse "08646_00" and of the traverse books "08833_IN",
// whose header and rows are records of the sheet's tables.
#include "sheet_forms.h"

#include "qcore/text.h"

namespace qorhost {

namespace {

using K = ValueKind;

// Texts of the template that are not code page 932 literals.
const char* utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The columns of a point's pair: its display text (16 characters, which
// the programs write from the entity name) and its entity name.
void point_pair(std::vector<ColumnDef>& c, const char* text, const char* name, int text_at, int name_at,
                bool required, const char* meaning) {
  c.push_back({text, text_at, K::Text, 16, false, "written by the program from the name: as displayed, 16 characters"});
  c.push_back({name, name_at, K::Entity, 40, required, meaning});
}

// The route sheet of the radial traverse: the header (label 1, 531 bytes)
// and the rows (label 26, 289 bytes), row 1 the station's; RADTRAVS's
// calculation sheet in the same layout.
FormDef radial_form(const char* form, const char* readers) {
  std::vector<ColumnDef> head;
  point_pair(head, "route-text", "route", 0, 17, true, "the route: NUMBER#NAME");
  point_pair(head, "station-text", "station", 58, 75, true, "the instrument point");
  head.push_back({"value116", 116, K::Real, 0, false, "carried, not read"});
  head.push_back({"value124", 124, K::Real, 0, false, "carried, not read"});
  point_pair(head, "point149-text", "point149", 132, 149, false, "a further point, carried");
  head.push_back({"value190", 190, K::Real, 0, false, "carried, not read"});
  head.push_back({"value198", 198, K::Real, 0, false, "carried, not read"});
  point_pair(head, "backsight-text", "backsight", 206, 223, false, "the backsight point");
  head.push_back({"value264", 264, K::Real, 0, false, "carried, not read"});
  head.push_back({"value272", 272, K::Real, 0, false, "carried, not read"});
  head.push_back({"direction", 280, K::Real, 0, false,
                  "the direction to the backsight, packed D.MMSS (mode 2; a negative one is reversed)"});
  point_pair(head, "point305-text", "point305", 288, 305, false, "a further point, carried");
  head.push_back({"value346", 346, K::Real, 0, false, "carried, not read"});
  head.push_back({"value354", 354, K::Real, 0, false, "carried, not read"});
  head.push_back({"value362", 362, K::Real, 0, false, "carried, not read"});
  head.push_back({"flag370", 370, K::Byte, 0, false, "carried, not read"});
  head.push_back({"flag371", 371, K::Byte, 0, false, "carried, not read"});
  head.push_back({"text372", 372, K::Text, 6, false, "carried, not read"});
  head.push_back({"value379", 379, K::Short, 0, false, "carried, not read"});
  head.push_back({"value381", 381, K::Real, 0, false, "carried, not read"});
  head.push_back({"value389", 389, K::Real, 0, false, "carried, not read"});
  head.push_back({"value397", 397, K::Real, 0, false, "carried, not read"});
  head.push_back({"value405", 405, K::Real, 0, false, "carried, not read"});
  head.push_back({"value413", 413, K::Real, 0, false, "carried, not read"});
  head.push_back({"value421", 421, K::Short, 0, false, "carried, not read"});
  head.push_back({"value423", 423, K::Real, 0, false, "carried, not read"});
  head.push_back({"value431", 431, K::Real, 0, false, "carried, not read"});
  head.push_back({"value439", 439, K::Real, 0, false, "carried, not read"});
  head.push_back({"value447", 447, K::Real, 0, false, "carried, not read"});
  head.push_back({"value455", 455, K::Int, 0, false, "carried, not read"});
  head.push_back({"value459", 459, K::Real, 0, false, "carried, not read"});
  head.push_back({"value467", 467, K::Real, 0, false, "carried, not read"});
  head.push_back({"value475", 475, K::Real, 0, false, "carried, not read"});
  head.push_back({"value483", 483, K::Real, 0, false, "carried, not read"});
  head.push_back({"value491", 491, K::Real, 0, false, "carried, not read"});
  head.push_back({"value499", 499, K::Real, 0, false, "carried, not read"});
  head.push_back({"bytes507", 507, K::Hex, 22, false, "carried, not read (hexadecimal)"});
  head.push_back({"mode", 529, K::Byte, 0, false,
                  "1 (or left out): the direction from the coordinates of station and backsight; 2: as entered"});
  head.push_back({"flag530", 530, K::Byte, 0, false, "carried, not read"});

  std::vector<ColumnDef> row;
  row.push_back({"flag", 0, K::Byte, 0, false, "the row flag, carried"});
  point_pair(row, "station-text", "station", 1, 18, false, "row 1: the instrument point");
  point_pair(row, "point-text", "point", 59, 76, true, "the sighted point (row 1: the backsight point)");
  row.push_back({"angle", 117, K::Real, 0, false, "written by the program: the horizontal angle, D.MMSS"});
  row.push_back({"flag125", 125, K::Byte, 0, false, "carried, not read"});
  row.push_back({"direction", 126, K::Real, 0, false,
                 "written by the program: the direction angle, D.MMSS (row 1: the base direction)"});
  row.push_back({"sin", 134, K::Real, 0, false, "written by the program: its sine"});
  row.push_back({"cos", 142, K::Real, 0, false, "written by the program: its cosine"});
  row.push_back({"value150", 150, K::Real, 0, false, "carried, not read"});
  row.push_back({"distance", 158, K::Real, 0, false, "written by the program: the reduced distance"});
  row.push_back({"dx", 166, K::Real, 0, false, "written by the program: the latitude"});
  row.push_back({"dy", 174, K::Real, 0, false, "written by the program: the departure"});
  row.push_back({"flag182", 182, K::Byte, 0, false, "carried, not read"});
  row.push_back({"flag183", 183, K::Byte, 0, false, "carried, not read"});
  row.push_back({"x", 184, K::Real, 0, false, "written by the program: X (row 1: the station's)"});
  row.push_back({"y", 192, K::Real, 0, false, "written by the program: Y (row 1: the station's)"});
  row.push_back({"value200", 200, K::Real, 0, false, "carried, not read"});
  point_pair(row, "survey-text", "survey", 208, 225, false, "the survey point the book names in its 測点 column");
  row.push_back({"value266", 266, K::Real, 0, false, "carried, not read"});
  row.push_back({"value274", 274, K::Real, 0, false, "carried, not read"});
  row.push_back({"check", 282, K::Text, 6, false, "written by the program: the check of a check point, e.g. \"  3mm\""});
  return {form,
          readers,
          "Points are entity names NUMBER#NAME of the points in the drawing's entity database.\n"
          "One head line: the route, the instrument point (station), its backsight and how the\n"
          "base direction is found (mode). Then one row line a sighting, in order: row 1 names the\n"
          "station and, as its point, the backsight; every further row a sighted point (and the\n"
          "survey point the book names, usually the same). The angles and distances are the\n"
          "observations of the field book (FBDBEDIT) at the station from the backsight. The\n"
          "program writes the directions, distances and coordinates into the rows.",
          {},
          false,
          {{"head", 1, 531, true, "the set-up (one record)", std::move(head)},
           {"row", 26, 289, true, "a sighting", std::move(row)}}};
}

// The route sheet of the traverse books: the header (label 1, 534 bytes;
// one more record a printed page past the first) and the station rows
// (label 29, 282 bytes).
FormDef traverse_form() {
  std::vector<ColumnDef> head;
  point_pair(head, "route-text", "route", 0, 17, true, "the route: NUMBER#NAME");
  point_pair(head, "start-text", "start", 58, 75, true, "the start point");
  head.push_back({"start-x", 116, K::Real, 0, false, "written by the program: the start's X"});
  head.push_back({"start-y", 124, K::Real, 0, false, "written by the program: the start's Y"});
  point_pair(head, "end-text", "end", 132, 149, true, "the end point");
  head.push_back({"end-x", 190, K::Real, 0, false, "written by the program: the end's X"});
  head.push_back({"end-y", 198, K::Real, 0, false, "written by the program: the end's Y"});
  point_pair(head, "start-ref-text", "start-ref", 206, 223, false, "the start's reference (backsight) point");
  head.push_back({"start-ref-x", 264, K::Real, 0, false, "written by the program"});
  head.push_back({"start-ref-y", 272, K::Real, 0, false, "written by the program"});
  head.push_back({"start-dir", 280, K::Real, 0, false,
                  "the start direction, packed D.MMSS (mode 2; negative: from the reference back to the start)"});
  point_pair(head, "end-ref-text", "end-ref", 288, 305, false, "the end's reference point");
  head.push_back({"end-ref-x", 346, K::Real, 0, false, "written by the program"});
  head.push_back({"end-ref-y", 354, K::Real, 0, false, "written by the program"});
  head.push_back({"end-dir", 362, K::Real, 0, false, "the end direction, packed D.MMSS (mode 2)"});
  head.push_back({"byte21", 370, K::Byte, 0, false, "carried"});
  head.push_back({"byte22", 371, K::Byte, 0, false, "carried"});
  head.push_back({"field23", 372, K::Hex, 7, false, "carried (hexadecimal)"});
  head.push_back({"pages", 379, K::Short, 0, false, "written by the program: the printed pages"});
  head.push_back({"byte25", 381, K::Byte, 0, false, "carried into the closure summary"});
  head.push_back({"byte26", 382, K::Byte, 0, false, "carried into the closure summary"});
  head.push_back({"byte27", 383, K::Byte, 0, false, "carried into the closure summary"});
  head.push_back({"last-dir", 384, K::Real, 0, false, "written: the last line's direction before correction, D.MMSS"});
  head.push_back({"end-dir-used", 392, K::Real, 0, false, "written: the end direction used, D.MMSS"});
  head.push_back({"misclosure", 400, K::Real, 0, false, "written: the angular misclosure, D.MMSS"});
  head.push_back({"length", 408, K::Real, 0, false, "written: the total length"});
  head.push_back({"linear-closure", 416, K::Real, 0, false, "written: the linear closure"});
  head.push_back({"angles", 424, K::Short, 0, false, "written: the number of angles"});
  head.push_back({"sum-dx", 426, K::Real, 0, false, "written: the sum of the latitudes"});
  head.push_back({"sum-dy", 434, K::Real, 0, false, "written: the sum of the departures"});
  head.push_back({"closure-x", 442, K::Real, 0, false, "written: the closure in X"});
  head.push_back({"closure-y", 450, K::Real, 0, false, "written: the closure in Y"});
  head.push_back({"precision", 458, K::Int, 0, false, "written: the precision denominator (1/N)"});
  head.push_back({"start-x-used", 462, K::Real, 0, false, "written"});
  head.push_back({"start-y-used", 470, K::Real, 0, false, "written"});
  head.push_back({"end-x-used", 478, K::Real, 0, false, "written"});
  head.push_back({"end-y-used", 486, K::Real, 0, false, "written"});
  head.push_back({"sum-angles", 494, K::Real, 0, false, "written: the sum of the observed angles, D.MMSS"});
  head.push_back({"shortest", 502, K::Real, 0, false, "written: the shortest line"});
  head.push_back({"bytes510", 510, K::Hex, 22, false, "carried (hexadecimal)"});
  head.push_back({"start-mode", 532, K::Byte, 0, false,
                  "1 (or left out): the start direction from the coordinates of start and start-ref; 2: as entered"});
  head.push_back({"end-mode", 533, K::Byte, 0, false,
                  "1 (or left out): the end direction from the coordinates of end and end-ref; 2: as entered"});

  std::vector<ColumnDef> row;
  row.push_back({"flag", 0, K::Byte, 0, false, "the row byte, carried"});
  point_pair(row, "station-text", "station", 1, 18, true, "the instrument point (row 1: the start's reference)");
  point_pair(row, "forward-text", "forward", 59, 76, true,
             "the point sighted from it (row 1: the start; the last row: the end's reference)");
  row.push_back({"angle", 117, K::Real, 0, false, "written by the program: the observed angle, D.MMSS"});
  row.push_back({"correction", 125, K::SByte, 0, false, "written: the angular correction, seconds"});
  row.push_back({"direction", 126, K::Real, 0, false, "written: the adjusted direction, D.MMSS"});
  row.push_back({"sin", 134, K::Real, 0, false, "written: its sine"});
  row.push_back({"cos", 142, K::Real, 0, false, "written: its cosine"});
  row.push_back({"value150", 150, K::Real, 0, false, "carried"});
  row.push_back({"distance", 158, K::Real, 0, false, "written: the distance"});
  row.push_back({"dx", 166, K::Real, 0, false, "written: the latitude"});
  row.push_back({"dy", 174, K::Real, 0, false, "written: the departure"});
  row.push_back({"correction-x", 182, K::SByte, 0, false, "written: the correction of X, last coordinate digits"});
  row.push_back({"correction-y", 183, K::SByte, 0, false, "written: the correction of Y, last coordinate digits"});
  row.push_back({"x", 184, K::Real, 0, false, "written: the adjusted X"});
  row.push_back({"y", 192, K::Real, 0, false, "written: the adjusted Y"});
  row.push_back({"value200", 200, K::Real, 0, false, "carried"});
  point_pair(row, "third-text", "third", 208, 225, false, "the stake point of the row (the forward point; none in the last row)");
  row.push_back({"bytes266", 266, K::Hex, 16, false, "carried (hexadecimal)"});
  return {"08833_IN",
          "TRAVBOOK, TRAVTSK2 (the traverse result books: one sheet a route)",
          "Points are entity names NUMBER#NAME of the points in the drawing's entity database.\n"
          "One head line: the route, its start and end points, their reference points and how\n"
          "the two directions are found (start-mode, end-mode). Then one row line a set-up, in\n"
          "order: row 1 station=START-REF forward=START; each further row the instrument point\n"
          "(station) and the point sighted from it (forward, also the row's third, the stake);\n"
          "the last row station=END forward=END-REF. The angles and distances are the\n"
          "observations of the field book (FBDBEDIT). The program writes the route's results\n"
          "into the head and the rows.",
          {},
          false,
          {{"head", 1, 534, true, "the route (record 1; the program adds one a printed page)", std::move(head)},
           {"row", 29, 282, true, "a set-up of the route", std::move(row)}}};
}

// TRAVTSK2's stake result table: its header (label 1, 104 bytes, the same
// on every page) and a row a station after the start (label 13, 94
// bytes), as the program writes them.
FormDef stake_table_form() {
  return {"08833_02",
          "none: TRAVTSK2 writes it, the stake result table of its routes",
          "The program writes every record; a route starts on a page of its own.",
          {},
          false,
          {{"head",
            1,
            104,
            false,
            "a page's header",
            {{"route-text", 0, K::Text, 16, false, "the route as displayed"},
             {"byte21", 17, K::Short, 0, false, "the route sheet's head byte21"},
             {"grade", 19, K::Text, 4, false, "the grade, 甲一 to 乙三"},
             {"precision", 24, K::Int, 0, false, "the precision denominator"},
             {"byte27", 28, K::Short, 0, false, "the route sheet's head byte27"},
             {"start-text", 30, K::Text, 16, false, "the start as displayed"},
             {"end-text", 47, K::Text, 16, false, "the end as displayed"},
             {"direction-limit", 64, K::Real, 0, false, "the direction closure's limit, D.MMSS"},
             {"direction-closure", 72, K::Real, 0, false, "the direction closure, D.MMSS"},
             {"position-limit", 80, K::Real, 0, false, "the position closure's limit"},
             {"position-closure", 88, K::Real, 0, false, "the position closure"},
             {"length", 96, K::Real, 0, false, "the route's length"}}},
           {"row",
            13,
            94,
            false,
            "a station",
            {{"point-text", 0, K::Text, 40, false, "the point as displayed"},
             {"x", 41, K::Real, 0, false, "X"},
             {"y", 49, K::Real, 0, false, "Y"},
             {"distance", 57, K::Real, 0, false, "the distance to the next row's point"},
             {"direction", 65, K::Real, 0, false, "the direction to it, D.MMSS"},
             {"stake-kind", 73, K::Text, 20, false, "the stake kind's name"}}}}};
}

// The input sheets of the direction-set field books: the head of one
// instrument point (label 1) and its sightings (one record a sighting).
// The offset-point book's head has one byte more before its elevation
// (`shift` 1) and its sightings a point kind after their target height.
std::vector<ColumnDef> field_book_head(int shift) {
  const int s = shift;
  std::vector<ColumnDef> c = {
      {"instrument", 0, K::Entity, 40, true, "the instrument point"},
      {"backsight", 41, K::Entity, 40, true, "the backsight point"},
      {"byte82", 82, K::Byte, 0, false, "not read"},
  };
  if (shift) c.push_back({"byte83", 83, K::Byte, 0, false, "not read"});
  const std::vector<ColumnDef> rest = {
      {"elevation", 83 + s, K::Real, 0, false, "the instrument point's (provisional, average) elevation, m"},
      {"instrument-height", 91 + s, K::Real, 0, false, "m"},
      {"scale", 99 + s, K::Real, 0, false, "the scale factor"},
      {"conditions", 107 + s, K::Text, 10, false, "the observation conditions"},
      {"instrument-no", 118 + s, K::Text, 16, false, "the instrument's number"},
      {"monument-no", 135 + s, K::Text, 16, false, "the monument's number"},
      {"observer", 152 + s, K::Text, 16, false, "the observer"},
      {"year", 169 + s, K::Byte, 0, false, "the observation date: the year, two digits"},
      {"month", 170 + s, K::Byte, 0, false, "its month"},
      {"day", 171 + s, K::Byte, 0, false, "its day"},
      {"start-hour", 172 + s, K::Byte, 0, false, "the start time"},
      {"start-minute", 173 + s, K::Byte, 0, false, ""},
      {"start-second", 174 + s, K::Byte, 0, false, ""},
      {"end-hour", 175 + s, K::Byte, 0, false, "the end time"},
      {"end-minute", 176 + s, K::Byte, 0, false, ""},
      {"end-second", 177 + s, K::Byte, 0, false, ""},
      {"weather", 178 + s, K::Text, 10, false, "the weather and the wind force, WEATHER/WIND"},
      {"temperature", 189 + s, K::Real, 0, false, "the air temperature, degrees Celsius"},
      {"pressure", 197 + s, K::Short, 0, false, "the air pressure, mmHg"},
      {"first1", 199 + s, K::Short, 0, false, "the first sighting of column 1r (0: none)"},
      {"first2", 201 + s, K::Short, 0, false, "the first sighting of column 1l"},
      {"first3", 203 + s, K::Short, 0, false, "the first sighting of column 2l"},
      {"first4", 205 + s, K::Short, 0, false, "the first sighting of column 2r"},
      {"first5", 207 + s, K::Short, 0, false, "the first sighting of column 3r"},
      {"first6", 209 + s, K::Short, 0, false, "the first sighting of column 3l"},
      {"count", 211 + s, K::Short, 0, true, "the number of sighting lines"},
  };
  c.insert(c.end(), rest.begin(), rest.end());
  return c;
}

std::vector<ColumnDef> field_book_sighting(bool offset_book) {
  std::vector<ColumnDef> c = {
      {"column", 0, K::Byte, 0, false, "0 to 5: the column 1r, 1l, 2l, 2r, 3r, 3l (sets 1 to 3, face right and left)"},
      {"target", 1, K::Entity, 40, true, "the point sighted (the backsight first)"},
      {"horizontal", 42, K::Real, 0, false, "the horizontal circle reading, radians"},
      {"vertical", 50, K::Real, 0, false, "the vertical circle reading, radians (0: not observed)"},
      {"distance1", 58, K::Real, 0, false, "the first measured distance, m (0: none)"},
      {"distance2", 66, K::Real, 0, false, "the second, m (0: none)"},
      {"target-height", 74, K::Real, 0, false, "m"},
  };
  if (offset_book) {
    c.push_back({"byte82", 82, K::Byte, 0, false, "not read"});
    c.push_back({"kind", 83, K::Byte, 0, false,
                 "the point kind: 0 or 1 the target's accuracy code, 2 or 3 a cadastral check point, 9 none"});
  } else {
    c.push_back({"kind", 82, K::Byte, 0, false, "2: a re-observation"});
  }
  return c;
}

FormDef field_book_form(const char* form, const char* readers, bool offset_book) {
  return {form,
          readers,
          "Points are entity names NUMBER#NAME. One head line: the instrument point, its\n"
          "backsight, the observation's conditions and `count`, the number of sighting lines.\n"
          "Then one sighting line a reading, in the order taken: its column, the target and\n"
          "the readings in radians, the distances in metres.",
          {},
          false,
          {{"head", 1, offset_book ? 214 : 213, true, "the instrument point's set-up (one record)",
            field_book_head(offset_book ? 1 : 0)},
           {"sighting", int16_t(offset_book ? 31 : 30), offset_book ? 84 : 83, true, "a sighting",
            field_book_sighting(offset_book)}}};
}

// The parcel observation work sheet of the parcel survey observation
// books, item by item: its head in record 1, a sighting a record of items
// 33 to 40. A 1-byte item is a signed byte.
FormDef parcel_book_form() {
  auto one = [](const char* name, int item, ValueKind kind, int size, bool required, const char* meaning) {
    return GroupDef{name, false, required, meaning, {{name, item, kind, size, required, meaning}}};
  };
  std::vector<GroupDef> g = {
      one("value1", 1, K::Real, 0, false, "not read"),
      one("instrument", 2, K::Entity, 0, true, "the instrument point (器械点)"),
      one("backsight", 3, K::Entity, 0, true, "the back-sight point (後視点)"),
      one("byte4", 4, K::SByte, 0, false, "not read"),
      one("class", 5, K::SByte, 0, false, "the accuracy class 1 to 6"),
      one("elevation", 6, K::Real, 0, false, "the mean elevation, metres"),
      one("instrument-height", 7, K::Real, 0, false, "metres (PCLOBSB1; PCLOBSB2 takes 0)"),
      one("scale", 8, K::Real, 0, false, "the scale factor (0: none)"),
      one("text9", 9, K::Text, 10, false, "not read"),
      one("instrument-no", 10, K::Text, 16, false, "the instrument's number"),
      one("text11", 11, K::Text, 16, false, "not read"),
      one("observer", 12, K::Text, 16, false, "the observer"),
      one("year", 13, K::SByte, 0, false, "the observation date: the year, two digits"),
      one("month", 14, K::SByte, 0, false, "its month"),
      one("day", 15, K::SByte, 0, false, "its day"),
      one("start-hour", 16, K::SByte, 0, false, "the start time (hour 99: none)"),
      one("start-minute", 17, K::SByte, 0, false, "its minute"),
      one("start-second", 18, K::SByte, 0, false, "its second"),
      one("end-hour", 19, K::SByte, 0, false, "the end time (hour 99: none)"),
      one("end-minute", 20, K::SByte, 0, false, "its minute"),
      one("end-second", 21, K::SByte, 0, false, "its second"),
      one("weather", 22, K::Text, 10, false, "the weather"),
      one("temperature", 23, K::Real, 0, false, "degrees Celsius"),
      one("pressure", 24, K::Short, 0, false, "mmHg"),
      {"sighting",
       true,
       true,
       "a sighting, in order",
       {{"point", 33, K::Entity, 0, true, "the sighted point (視準点)"},
        {"horizontal", 34, K::Real, 0, false, "the horizontal angle reading, radians"},
        {"vertical", 35, K::Real, 0, false, "the vertical angle, radians"},
        {"distance", 36, K::Real, 0, false, "the slope distance, metres (0: none)"},
        {"value37", 37, K::Real, 0, false, "not used"},
        {"byte39", 39, K::SByte, 0, false, "not used"},
        {"kind", 40, K::SByte, 0, false,
         "0 or 1: the point is computed and stored, 2: a cadastral check point, 3: only checked"}}},
  };
  return {"08651_00",
          "PCLOBSB1, PCLOBSB2 (the parcel survey observation books: one sheet a parcel)",
          "Points are entity names NUMBER#NAME. The head names the instrument point and its\n"
          "back-sight; one sighting line a point sighted from it (the back-sight's own row\n"
          "too), its readings in radians and its slope distance.",
          std::move(g)};
}

// The input sheet of the accuracy-control lists: its head (label 1, 46
// bytes) and the selected 大字 (label 7, 5 bytes each).
FormDef accuracy_form() {
  return {"08664_00",
          "LAREAACC, LNDRDJS1, LNDRDJS2 (the land-area accuracy control tables: one sheet a table)",
          "One head line: the date (year 9999, month and day 99: not given), the writer and\n"
          "the checker. Then one district line a selected 大字 (its code, the district code\n"
          "divided by 1000). The areas are the parcels' area records that CASHBK1N or CASHBK2N\n"
          "writes, filed under the districts of the land register's parcel information.",
          {},
          false,
          {{"head",
            1,
            46,
            true,
            "the date, writer and checker (one record)",
            {{"bytes0", 0, K::Hex, 8, false, "not read (hexadecimal)"},
             {"year", 8, K::Short, 0, false, "the year, e.g. 2026 (9999: not given)"},
             {"month", 10, K::Byte, 0, false, "the month (99: not given)"},
             {"day", 11, K::Byte, 0, false, "the day (99: not given)"},
             {"writer", 12, K::Text, 16, false, "記入者, up to 16 bytes"},
             {"checker", 29, K::Text, 16, false, "点検者, up to 16 bytes"}}},
           {"district",
            7,
            5,
            true,
            "a selected 大字",
            {{"kind", 0, K::Byte, 0, false, "3: an empty entry; any other (0 when left out) a selected one"},
             {"code", 1, K::Int, 0, true, "the 大字 code"}}}}};
}

// The input sheet of the district parcel list, item by item.
FormDef district_list_form() {
  std::vector<GroupDef> g = {
      {"mode", false, false, "the districts listed", {{"mode", 1, K::Byte, 0, false, "0: those of the district lines; any other: every district"}}},
      {"class", false, false, "the accuracy class", {{"class", 2, K::Byte, 0, false, "1 to 6: 甲一 甲二 甲三 乙一 乙二 乙三"}}},
      {"head3", false, false, "a head text of every page", {{"head3", 3, K::Text, 14, false, "up to 14 bytes"}}},
      {"head4", false, false, "a head text of every page", {{"head4", 4, K::Text, 14, false, "up to 14 bytes"}}},
      {"head5", false, false, "a head text of every page", {{"head5", 5, K::Text, 14, false, "up to 14 bytes"}}},
      {"head6", false, false, "a head text of every page", {{"head6", 6, K::Text, 14, false, "up to 14 bytes"}}},
      {"head7", false, false, "a head text of every page", {{"head7", 7, K::Text, 14, false, "up to 14 bytes"}}},
      {"head8", false, false, "a head text of every page", {{"head8", 8, K::Text, 14, false, "up to 14 bytes"}}},
      {"head9", false, false, "a head text of every page", {{"head9", 9, K::Text, 14, false, "up to 14 bytes"}}},
      {"district",
       true,
       false,
       "a district to list",
       {{"code", 10, K::Int, 0, true, "the district code (大字 code x 1000 + 小字 code)"},
        {"name", 11, K::Text, 20, false, "its name, up to 20 bytes"}}},
  };
  return {"M8662FOM",
          "DISTTOTL (the district parcel list: one sheet a list)",
          "The areas are the parcels' area records that CASHBK1N or CASHBK2N writes, filed\n"
          "under the districts of the land register's parcel information.",
          std::move(g)};
}

const std::vector<FormDef>& forms() {
  static const std::vector<FormDef> all = {
      {"TRVIN",
       "TRNETADJ, TRNETAD2, TRNETAD3, LVNETADJ, LVNETAD2 (the network), TRVCLOS1, TRVCLOS2 (the closures)",
       "Points are entity names NUMBER#NAME of the points in the drawing's entity database.\n"
       "Route r is the r-th route line; its stations are the station lines after those of\n"
       "route r-1 up to its `last` (the count of station lines so far): the points after the\n"
       "start point up to and including the end point, and, for a traverse route, its end\n"
       "reference last when the closing angle was observed. A levelling route lists its\n"
       "points after the start point, the end point last. The program writes the result\n"
       "items (35 to 39, the stations' entity numbers) back into the sheet.",
       {
           {"title1", false, false, "the title, first half", {{"title1", 1, K::Text, 32, false, "up to 32 bytes"}}},
           {"title2", false, false, "the title, second half", {{"title2", 2, K::Text, 32, false, "up to 32 bytes"}}},
           {"date", false, false, "a text of the title block", {{"date", 5, K::Text, 16, false, "up to 16 bytes"}}},
           {"accuracy", false, false, "LVNETADJ: the accuracy table flag",
            {{"accuracy", 6, K::Byte, 0, false, "0 to 255"}}},
           {"scale", false, false, "the scale factor printed in the title block",
            {{"scale", 9, K::Real, 0, false, "a real, e.g. 0.999912"}}},
           {"given", true, true, "a given point (known coordinates or height)",
            {{"given", 11, K::Entity, 0, true, "NUMBER#NAME"}}},
           {"route",
            true,
            true,
            "a route, in route order",
            {{"name", 13, K::Entity, 0, true, "the route: NUMBER#NAME"},
             {"start", 15, K::Entity, 0, true, "the start point"},
             {"start-ref", 17, K::Entity, 0, false, "the start's reference (backsight) point"},
             {"start-dir", 18, K::Real, 0, false, "the start direction, radians"},
             {"start-mode", 25, K::Short, 0, false, "1: the start direction from the coordinates of start and start-ref"},
             {"end", 19, K::Entity, 0, true, "the end point"},
             {"end-ref", 21, K::Entity, 0, false, "the end's reference point"},
             {"end-dir", 22, K::Real, 0, false, "the end direction, radians"},
             {"end-mode", 27, K::Short, 0, false, "1: the end direction from the coordinates of end and end-ref"},
             {"end-value", 23, K::Real, 0, false, "read with the end point, not used"},
             {"last", 24, K::Int, 0, true, "the number of station lines up to this route's last"}}},
           {"station", true, false, "a station of the routes, in route order",
            {{"station", 28, K::Entity, 0, false, "NUMBER#NAME"}}},
           {"direction-error", false, false, "written by TRNETADJ: the direction standard error, whole seconds",
            {{"direction-error", 35, K::Int, 0, false, "an integer"}}},
           {"x-error", false, false, "written by TRNETADJ: the X standard error, metres",
            {{"x-error", 36, K::Real, 0, false, "a real"}}},
           {"y-error", false, false, "written by TRNETADJ: the Y standard error, metres",
            {{"y-error", 37, K::Real, 0, false, "a real"}}},
           {"height-error", false, false, "written by LVNETADJ: the standard error of unit weight",
            {{"height-error", 39, K::Real, 0, false, "a real"}}},
           {"kind", false, false, "the calculation kind: 1 single routes, 2 a network with junctions",
            {{"kind", 40, K::Int, 0, false, "1 or 2"}}},
           {"survey", false, false, "the survey kind code of the title block", {{"survey", 41, K::Byte, 0, false, "0 to 255"}}},
           {"class", false, false, "the class code of the title block", {{"class", 42, K::Byte, 0, false, "0 to 255"}}},
           {"order", false, false, "the order code of the title block", {{"order", 43, K::Byte, 0, false, "0 to 255"}}},
       }},
      {"M8861FOM",
       "CASHBK1N, CASHBK2N, CASHMP5S, CASHMP6S (picked with --work-sheets NUMBER)",
       "The lots are entity names NUMBER#NAME of the parcels (the numbers the SIMA load gives).",
       {
           {"value1", false, false, "held, not used", {{"value1", 1, K::Int, 0, false, "an integer"}}},
           {"map-scale", false, false, "the map sheets' scale denominator", {{"map-scale", 2, K::Int, 0, false, "e.g. 500"}}},
           {"value3", false, false, "held, not used", {{"value3", 3, K::Short, 0, false, "an integer"}}},
           {"system", false, false, "the first settings value (the coordinate system)",
            {{"system", 4, K::Int, 0, false, "an integer"}}},
           {"legend-font", false, false, "the legend text's font", {{"legend-font", 5, K::Int, 0, false, "an integer"}}},
           {"value6", false, false, "a settings value", {{"value6", 6, K::Int, 0, false, "an integer"}}},
           {"label-font", false, false, "the labels' font", {{"label-font", 7, K::Int, 0, false, "an integer"}}},
           {"value8", false, false, "a settings value", {{"value8", 8, K::Int, 0, false, "an integer"}}},
           {"lot", true, true, "a lot to compute", {{"lot", 9, K::Entity, 0, true, "NUMBER#NAME"}}},
           {"label-height", false, false, "the labels' height (2.5 when left out)",
            {{"label-height", 13, K::Real, 0, false, "a real"}}},
           {"mark-kind", false, false, "the point mark's kind (2 when left out)",
            {{"mark-kind", 14, K::Short, 0, false, "an integer"}}},
           {"mark-size", false, false, "the point mark's size (2.0 when left out)",
            {{"mark-size", 15, K::Real, 0, false, "a real"}}},
           {"crossing", false, false, "crossing marks: 1 on, 0 off (on when left out)",
            {{"crossing", 16, K::Short, 0, false, "0 or 1"}}},
           {"address", false, false, "the address: 1 on, 0 off (on when left out)",
            {{"address", 17, K::Short, 0, false, "0 or 1"}}},
           {"owner", false, false, "the owner: 1 on, 0 off (on when left out)",
            {{"owner", 18, K::Short, 0, false, "0 or 1"}}},
       }},
      {"HGTWORK",
       "HGTCHECK (the height check of a levelling route: first=HGTWORK:NUMBER)",
       "The points are entity names NUMBER#NAME; `count` is the number of point lines. The\n"
       "program writes the grade, the route kind, the closure and its tolerance back.",
       {
           {"route", false, true, "the route: NUMBER#NAME", {{"route", 1, K::Entity, 0, true, "NUMBER#NAME"}}},
           {"grade", false, false, "written by HGTCHECK: the grade", {{"grade", 2, K::Byte, 0, false, "0 to 255"}}},
           {"start", false, true, "the start point", {{"start", 3, K::Entity, 0, true, "NUMBER#NAME"}}},
           {"end", false, false, "the end point; \"\" for an open route",
            {{"end", 4, K::Entity, 0, false, "NUMBER#NAME or \"\""}}},
           {"route-kind", false, false, "written by HGTCHECK: 1 joined, 2 closed, 3 open",
            {{"route-kind", 5, K::Byte, 0, false, "0 to 255"}}},
           {"count", false, true, "the number of point lines", {{"count", 7, K::Short, 0, true, "an integer"}}},
           {"over-limit", false, false, "written by HGTCHECK: the legs over the limit",
            {{"over-limit", 8, K::Short, 0, false, "an integer"}}},
           {"closure", false, false, "written by HGTCHECK: the closure, metres", {{"closure", 9, K::Real, 0, false, "a real"}}},
           {"tolerance", false, false, "written by HGTCHECK: its tolerance, metres",
            {{"tolerance", 10, K::Real, 0, false, "a real"}}},
           {"point", true, true, "a point of the route after the start, in order",
            {{"point", 11, K::Entity, 0, true, "NUMBER#NAME"}}},
           {"elevation", true, false, "written by HGTCHECK: the points' elevations, in order",
            {{"elevation", 12, K::Real, 0, false, "a real"}}},
           {"start-source", false, false, "1: the start's height from the drawing's figure, else from the reference-point table",
            {{"start-source", 14, K::Short, 0, false, "an integer"}}},
           {"end-source", false, false, "1: the end's height from the drawing's figure, else from the reference-point table",
            {{"end-source", 15, K::Short, 0, false, "an integer"}}},
       }},
      {"06288_00",
       "CASHFIG1 (the computation figures)",
       "The lots are entity names NUMBER#NAME of the parcels.",
       {
           {"value3", false, false, "read, not used", {{"value3", 3, K::Int, 0, false, "an integer"}}},
           {"legend-font", false, false, "the legend text's font", {{"legend-font", 4, K::Int, 0, false, "an integer"}}},
           {"value5", false, false, "read, not used", {{"value5", 5, K::Int, 0, false, "an integer"}}},
           {"point-font", false, false, "the point names' font", {{"point-font", 6, K::Int, 0, false, "an integer"}}},
           {"lot", true, true, "a lot to draw", {{"lot", 7, K::Entity, 0, true, "NUMBER#NAME"}}},
       }},
      {"図郭",
       utf8(u8"CASHBK1N, CASHBK2N, CASHMP5S, CASHMP6S: the map sheets of the cadastral map (the table B:\\図郭.DBF)"),
       utf8(u8"One line a map sheet: its id, name, the paper's size in centimetres, the scale, the\n"
            u8"grid coordinates of its origin (X north, Y east, metres; the sheet reaches paper x\n"
            u8"scale from it) and its kind. Filing adds each sheet, or replaces the one of its id:\n"
            u8"qorhost --workspace W sheet-file 図郭 FILE, shown by sheet-show 図郭."),
       {
           {"sheet",
            true,
            true,
            "a map sheet",
            {{"id", 1, K::Int, 0, true, "its number"},
             {"name", 2, K::Text, 80, true, "its name, up to 80 bytes"},
             {"paper-x", 3, K::Real, 0, true, "the paper's size along X, centimetres"},
             {"paper-y", 4, K::Real, 0, true, "the paper's size along Y, centimetres"},
             {"scale", 5, K::Int, 0, true, "the scale denominator, e.g. 500"},
             {"origin-x", 6, K::Real, 0, true, "the X of its origin, metres"},
             {"origin-y", 7, K::Real, 0, true, "the Y of its origin, metres"},
             {"kind", 8, K::Int, 0, false, "its kind"}}},
       },
       true},
      radial_form("08646_00", "RADTRAVS, RADTRAV2, RADTRAVF (the radial traverse: one sheet a set-up)"),
      radial_form("08646_02", "none: RADTRAVS writes it, its calculation sheet in the input sheet's layout"),
      traverse_form(),
      accuracy_form(),
      district_list_form(),
      field_book_form("06202_IN", "ANGOBSB1, ANGOBSB3 (the angle-observation field books: one sheet an instrument point)", false),
      field_book_form("06203_IN", "ANGOBSB2 (the detail observation book: one sheet an instrument point)", false),
      field_book_form("08642_00", "OFFSTBK1 (the offset-point field book: one sheet an instrument point)", true),
      parcel_book_form(),
      stake_table_form(),
  };
  return all;
}

}  // namespace

const FormDef* form_def(std::string_view form) {
  const std::string want = qor::upper_sjis(qor::trim(form));
  for (const FormDef& f : forms())
    if (want == f.form) return &f;
  return nullptr;
}

int value_size(const FieldDef& f) {
  switch (f.kind) {
    case ValueKind::Byte:
    case ValueKind::SByte: return 1;
    case ValueKind::Short: return 2;
    case ValueKind::Int: return 4;
    case ValueKind::Real: return 8;
    case ValueKind::Text:
    case ValueKind::Line: return f.size + 1;
    case ValueKind::Entity: return 41;
    case ValueKind::Hex: return 0;
  }
  return 0;
}

int column_size(const ColumnDef& c) {
  if (c.kind == ValueKind::Hex) return c.size;
  FieldDef f{c.name, 0, c.kind, c.size, false, ""};
  return value_size(f);
}

}  // namespace qorhost

// The table of the sheet forms the host's sheet commands know by field
// name: the network and check input "TRVIN", the general work sheet
// "M8861FOM" of the coordinate-area computation sheets and the input work
// sheet "06288_00" of the computation figures.
#include "sheet_forms.h"

#include "qcore/text.h"

namespace qorhost {

namespace {

using K = ValueKind;

// Texts of the template that are not code page 932 literals.
const char* utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// The table behind form_def. An entry gives the form's name, the programs that use it, notes for
// the person, and its lines with the values each line holds. The number in a value row is the
// sheet's item number: the result items TRVIN's notes mention include direction-error at 35 and
// height-error at 39. Numbers have gaps and need not ascend (a route's start-mode is 25 but stands
// between 18 and 19), so they must not be renumbered to look regular. They count within one form
// only: `lot` is item 9 in M8861FOM and item 7 in 06288_00.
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
  };
  // Hands out a reference to the one list, not a copy. form_def returns addresses of its elements,
  // and these stay valid because the list is const and static and so never grows or moves.
  return all;
}

}  // namespace

// Finds a form by its whole name, ignoring surrounding blanks and letter case: " trvin " finds
// TRVIN, while "TRV" finds nothing. The name is expected in code page 932, the encoding of the
// table's own names; the same name in UTF-8 would not match the map sheets' entry. The pointer
// belongs to the table, so a caller must not free it.
const FormDef* form_def(std::string_view form) {
  // Only the asked name is folded to upper case, so a new entry must be written in capitals or it
  // can never be found. A bytewise toupper would not do here: the second byte of a code page 932
  // character can lie in the range of a to z, and changing it would turn the character into
  // another.
  const std::string want = qor::upper_sjis(qor::trim(form));
  // The loop variable must stay a reference, because its address is returned; a copy would be gone
  // when the function ends. The first match wins, so a second entry of the same name would never
  // be reached.
  for (const FormDef& f : forms())
    if (want == f.form) return &f;
  // Null means that the table does not know the name, which also covers an empty or blank one.
  // Callers have to test for it before using the entry.
  return nullptr;
}

// The number of bytes for one value of the field. For the numeric kinds and entities the kind
// alone decides, and the size column, 0 in their rows, is ignored; only texts take their length
// from it. A changed kind in the table therefore changes the size as well: turning a Short into an
// Int takes it from 2 bytes to 4.
int value_size(const FieldDef& f) {
  // There is no default case, so a compiler that checks switches over enumerations can point out a
  // kind added later and not handled here.
  switch (f.kind) {
    case ValueKind::Byte: return 1;
    case ValueKind::Short: return 2;
    case ValueKind::Int: return 4;
    case ValueKind::Real: return 8;
    case ValueKind::Text:
    // One byte more than the longest text the row allows: title1 with 32 gives 33, date with 16
    // gives 17, and a map sheet's name with 80 gives 81. The size in the table must therefore be
    // the text's own limit, without the extra byte.
    case ValueKind::Line: return f.size + 1;
    // Fixed for all entity names, whatever the length of the NUMBER#NAME a person writes.
    case ValueKind::Entity: return 41;
    // Zero stands for no fixed size, so it must not be used as a length to read or to step by. No
    // row of the table above has this kind, nor the kind Line.
    case ValueKind::Hex: return 0;
  }
  // Reached only by a value that is none of the listed kinds, for instance one cast from a number;
  // without this return the function would end with no result, which is undefined behaviour.
  return 0;
}

}  // namespace qorhost

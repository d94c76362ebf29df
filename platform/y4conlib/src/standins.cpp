// The terminal's stand-ins for user-defined characters: the buttons, marks
// and samples of the windows, drawn by the pattern file's glyphs in the
// original, are shown as symbols or short labels here. Each entry fills the
// two cells of its character: one wide character, or one or two narrow
// ones (a single narrow one gets a blank after it).
#include <cstdint>
#include <string>

#include "y4conlib/console.h"
#include "y4tokuji/y4tokuji.h"

namespace qor::con {

namespace {

// u8 literals keep their UTF-8 bytes (the sources' other literals are code
// page 932).
std::string u(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Characters of the system's own font, by code.
std::string fixed(uint16_t code) {
  switch (code) {
    case 0xF089: return "mm";        // the millimetre mark after length fields
    case 0xF08A: return "m";         // the metre mark after distance headings
    case 0xF262: return u(u8"──");   // the rule of separator rows and scroll bars
    case 0xF3A0: return u(u8"☑");    // a ticked check box
    case 0xF340: return u(u8"＋");   // the point mark of the corner rows
    case 0xF344: return u(u8"↖");    // the pick mark of element rows
    case 0xF392: return u(u8"◎");    // the drawing's coordinate mark
    case 0xF393: return u(u8"①");    // first corner
    case 0xF394: return u(u8"②");    // second corner
    // The four title-bar buttons, two characters each: the window's own
    // function, the coordinate and field-book cut-ins, the check.
    case 0xF4DC: return u(u8"機");
    case 0xF4DD: return u(u8"能");
    case 0xF4DE: return u(u8"座");
    case 0xF4DF: return u(u8"標");
    case 0xF4E0: return u(u8"確");
    case 0xF4E1: return u(u8"認");
    case 0xF4E2: return u(u8"野");
    case 0xF4E3: return u(u8"帳");
    default: return "";
  }
}

// A run of patterns whose characters spell one label, one piece a character.
struct Run {
  int32_t first;
  const char8_t* pieces[3];
};

// Patterns of "CADGAIJI.PAT": each run gives the labels of its characters
// in order; runs of several characters repeat for each value they show.
std::string cadgaiji(int32_t n) {
  static const Run runs[] = {
      {17, {u8"∠", u8"  "}},                 // the angle symbol
      {245, {u8"単", u8"一"}},               // cut mode 0: a new selection
      {247, {u8"追", u8"加"}},               // cut mode 1: added to the selection
      {265, {u8"S1"}},                       // scale display mode 1
      {453, {u8"S2"}},                       // scale display mode 2
      {301, {u8"☑", u8"ON"}},                // mark option on
      {303, {u8"☐", u8"--"}},                // mark option off
      {337, {u8"──", u8"──", u8"──"}},       // line kind 0: solid
      {340, {u8"- ", u8"- ", u8"- "}},       // 1: dashed
      {343, {u8"..", u8"..", u8".."}},       // 2: dotted
      {346, {u8"-.", u8"-.", u8"-."}},       // 3: chain
      {349, {u8"-:", u8"-:", u8"-:"}},       // 4: double chain
      {651, {u8"==", u8"==", u8"=="}},       // 5
      {644, {u8"~~", u8"~~", u8"~~"}},       // 6
      {334, {u8"-+", u8"-+", u8"-+"}},       // 7
      {377, {u8"左", u8"寄", u8"せ"}},       // writing method 0 to 3
      {380, {u8"中", u8"央", u8"　"}},
      {383, {u8"右", u8"寄", u8"せ"}},
      {386, {u8"均", u8"等", u8"　"}},
      {389, {u8"横", u8"書", u8"き"}},       // writing direction 0, 1
      {392, {u8"縦", u8"書", u8"き"}},
      {647, {u8"正", u8"体"}},               // upright and italic samples
      {649, {u8"斜", u8"体"}},
      {451, {u8"選", u8"択"}},               // the object-selection button
      {533, {u8"▶"}},                        // the mode mark
      {585, {u8"▼"}},                        // the drop-down button
  };
  for (const Run& r : runs) {
    int32_t count = 0;
    while (count < 3 && r.pieces[count]) ++count;
    if (n >= r.first && n < r.first + count) return u(r.pieces[n - r.first]);
  }
  // Arrow kinds 0 to 17: two characters each, from 401 (kinds 0 to 9) and
  // 628 (kinds 10 to 17); the arrow and the kind's number.
  const int32_t arrow = n >= 401 && n <= 420 ? n - 401 : n >= 628 && n <= 643 ? n - 628 + 20 : -1;
  if (arrow >= 0) {
    if (arrow % 2 == 0) return u(u8"→");
    const int kind = arrow / 2;
    return (kind < 10 ? " " : "") + std::to_string(kind);
  }
  return "";
}

}  // namespace

std::string user_char_stand_in(uint16_t code) {
  std::string s = fixed(code);
  if (!s.empty()) return s;
  std::string file;
  int32_t number = 0;
  if (qor::tokuji::pattern_of(code, &file, &number) && file == "CADGAIJI.PAT") s = cadgaiji(number);
  return s.empty() ? u(u8"＊") : s;
}

}  // namespace qor::con

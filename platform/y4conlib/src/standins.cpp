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
    case 0xF088: return "m";         // the metre mark after the entity system's coordinates
    case 0xF0D6: return u(u8"㎡");   // the square-metre mark after area fields
    case 0xF0D7: return u(u8"──");   // the rule of frame and scroll rows
    case 0xF040: return u(u8"△");    // page up, at the end of a top rule
    case 0xF041: return u(u8"▽");    // page down, at the end of a bottom rule
    case 0xF0A1: return u(u8"◀");    // step left
    case 0xF0A2: return u(u8"▶");    // step right (and the mark of the current entry)
    case 0xF0E7: return u(u8"→");    // the prompt mark before a question
    case 0xF34B: return u(u8"→");    // the prompt mark of the land-category list
    case 0xF24B: return u(u8"│");    // the scroll column at the end of list rows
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
    // Buttons of the write-out window: delete (four characters) and the
    // folder browser (two).
    case 0xF491: return "[ ";
    case 0xF492: return u(u8"削");
    case 0xF493: return u(u8"除");
    case 0xF494: return " ]";
    case 0xF4C8: return u(u8"参");
    case 0xF4C9: return u(u8"照");
    // The check-start button of the drafting-standard window, the delete
    // button of the number list of the SIMA exchange.
    case 0xF4D9: return u(u8"検");
    case 0xF4DA: return u(u8"査");
    case 0xF44E: return u(u8"削");
    case 0xF44F: return u(u8"除");
    // The plain marks of list items 1 to 5.
    case 0xF0CD: return "1";
    case 0xF0CE: return "2";
    case 0xF0CF: return "3";
    case 0xF0D0: return "4";
    case 0xF0D1: return "5";
    default: break;
  }
  // The fifteen marks of the mark change, by their number in the mark grid.
  static const uint16_t marks[] = {0xF04B, 0xF044, 0xF045, 0xF046, 0xF047, 0xF04C, 0xF042,
                                   0xF043, 0xF048, 0xF04D, 0xF04E, 0xF049, 0xF04A, 0xF04F};
  static const char8_t* const numbers[] = {u8"①", u8"③", u8"④", u8"⑤", u8"⑥", u8"⑦", u8"⑧",
                                           u8"⑨", u8"⑩", u8"⑪", u8"⑫", u8"⑬", u8"⑭", u8"⑮"};
  for (size_t k = 0; k < sizeof marks / sizeof marks[0]; ++k)
    if (marks[k] == code) return u(numbers[k]);
  // The console font's six kind icons of the attribute change (line, text,
  // mark, symbol, arrow, paint) and their highlighted forms, which the
  // layer tool also shows as the mark of its current operation: codes
  // without a code page 932 form, shown as a choice and the one chosen.
  if (code >= 0x86DD && code <= 0x86E2) return u(u8"○");
  if (code >= 0x86EB && code <= 0x86F0) return u(u8"●");
  return "";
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
      {353, {u8"  ", u8"  ", u8"  "}},       // loaded with the samples, drawn by no window
      {356, {u8"  ", u8"  ", u8"  "}},
      {359, {u8"  ", u8"  ", u8"  "}},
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

// Glyphs 1 to 140 of the field-book sheet ("SDBSHEET.PAT": 1 to 85 from its
// package, 86 to 140 from the file): the button bar of seven buttons, each
// two glyphs wide and two rows high (the label above, a rule below; a
// pressed button's rule is bold), the names of the input modes and the mode
// strip. Glyphs the sheet never draws are blank.
std::string sdbsheet(int32_t n) {
  struct Button {
    int32_t top, bottom, pressed_top, pressed_bottom;
    const char8_t* label[2];
  };
  static const Button buttons[] = {
      {1, 3, 25, 27, {u8"入", u8"力"}},   {5, 7, 29, 31, {u8"削", u8"除"}},
      {9, 11, 33, 35, {u8"条", u8"件"}},  {21, 23, 45, 47, {u8"項", u8"目"}},
      {13, 15, 37, 39, {u8"名", u8"称"}}, {101, 103, 105, 107, {u8"番", u8"号"}},
      {49, 51, 53, 55, {u8"印", u8"刷"}},
  };
  for (const Button& b : buttons) {
    if (n == b.top || n == b.top + 1) return u(b.label[n - b.top]);
    if (n == b.pressed_top || n == b.pressed_top + 1) return u(b.label[n - b.pressed_top]);
    if (n == b.bottom || n == b.bottom + 1) return u(u8"──");
    if (n == b.pressed_bottom || n == b.pressed_bottom + 1) return u(u8"━━");
  }
  // The input modes' names (seven glyphs; the last three of the first four
  // say "mode"), then the strip: four glyphs a mode, bracketed, and marked
  // by arrows when chosen.
  static const Run runs[] = {
      {71, {u8"自", u8"動", u8"入"}}, {74, {u8"力", u8"モ", u8"ー"}}, {77, {u8"ド"}},
      {82, {u8"全", u8"点", u8"入"}}, {85, {u8"力"}},
      {86, {u8"器", u8"械", u8"固"}}, {89, {u8"定"}},
      {90, {u8"器", u8"械", u8"移"}}, {93, {u8"動"}},
      {94, {u8"視", u8"準", u8"点"}}, {97, {u8"か", u8"ら", u8"入"}}, {100, {u8"力"}},
      {109, {u8" [", u8"固", u8"定"}}, {112, {u8"] "}},
      {113, {u8" [", u8"移", u8"動"}}, {116, {u8"] "}},
      {117, {u8" [", u8"全", u8"点"}}, {120, {u8"] "}},
      {121, {u8" [", u8"視", u8"準"}}, {124, {u8"] "}},
      {125, {u8"▶", u8"固", u8"定"}}, {128, {u8"◀"}},
      {129, {u8"▶", u8"移", u8"動"}}, {132, {u8"◀"}},
      {133, {u8"▶", u8"全", u8"点"}}, {136, {u8"◀"}},
      {137, {u8"▶", u8"視", u8"準"}}, {140, {u8"◀"}},
  };
  for (const Run& r : runs) {
    int32_t count = 0;
    while (count < 3 && r.pieces[count]) ++count;
    if (n >= r.first && n < r.first + count) return u(r.pieces[n - r.first]);
  }
  return n >= 1 && n <= 140 ? "  " : "";
}

// Patterns of the other pattern files the windows draw from.
std::string of_runs(const Run* runs, size_t count, int32_t n) {
  for (size_t k = 0; k < count; ++k) {
    int32_t pieces = 0;
    while (pieces < 3 && runs[k].pieces[pieces]) ++pieces;
    if (n >= runs[k].first && n < runs[k].first + pieces) return u(runs[k].pieces[n - runs[k].first]);
  }
  return "";
}

// One character of a symbol's icon (four characters): "[記号]".
std::string icon_piece(int32_t at) {
  switch (at % 4) {
    case 0: return "[ ";
    case 1: return u(u8"記");
    case 2: return u(u8"号");
    default: return " ]";
  }
}

// "SVYGAIJI.PAT", the survey text editor's mode labels: leader kinds 1 to 6
// (two characters each: 174 to 181, then 63 to 66), the triangle and the
// coordinate output modes 1 and 2 (four characters each), the two point
// modes, the rolling mode and the text-kind mark.
std::string svygaiji(int32_t n) {
  static const Run runs[] = {
      {174, {u8"引", u8"1", u8"引"}}, {177, {u8"2", u8"引", u8"3"}}, {180, {u8"引", u8"4"}},
      {63, {u8"引", u8"5", u8"引"}},  {66, {u8"6"}},
      {182, {u8"三", u8"角", u8"1"}}, {185, {u8"  ", u8"三", u8"角"}}, {188, {u8"2", u8"  "}},
      {579, {u8"座", u8"標", u8"1"}}, {582, {u8"  ", u8"座", u8"標"}}, {585, {u8"2", u8"  ", u8"  "}},
      {588, {u8"  "}},
      {597, {u8"点", u8"1", u8"点"}}, {600, {u8"2"}},
      {455, {u8"回", u8"転"}},
      {169, {u8"▼", u8"  ", u8"  "}}, {172, {u8"  ", u8"  "}},
      {84, {u8"  ", u8"  ", u8"  "}}, {87, {u8"  "}},
  };
  return of_runs(runs, sizeof runs / sizeof runs[0], n);
}

// "NBXROADD.PAT", the road programs' buttons and icons: the computation
// (three characters) and measure buttons of the earthwork volume table, the
// section list's icon and arrows, the road symbols' icons (four characters
// each from 631).
std::string nbxroadd(int32_t n) {
  static const Run runs[] = {
      {1, {u8"計", u8"算", u8"  "}}, {4, {u8"計", u8"測"}}, {601, {u8"≡"}}, {603, {u8"▲", u8"▼"}},
  };
  std::string s = of_runs(runs, sizeof runs / sizeof runs[0], n);
  return s.empty() && n >= 631 && n < 651 ? icon_piece(n - 631) : s;
}

// The package "SVYSEIKA.PAT" of the area tables: the boxes of the corner
// grid (52 to 59) and the sort button of the list header (72, 73).
std::string svyseika(int32_t n) {
  if (n >= 52 && n <= 59) return u(u8"□");
  if (n == 72) return u(u8"並");
  if (n == 73) return u(u8"替");
  return "";
}

}  // namespace

std::string unassigned_char_stand_in(uint16_t code) { return code < 0xF040 ? fixed(code) : std::string(); }

std::string user_char_stand_in(uint16_t code) {
  std::string s = fixed(code);
  if (!s.empty()) return s;
  std::string file;
  int32_t number = 0;
  if (qor::tokuji::pattern_of(code, &file, &number)) {
    if (file == "CADGAIJI.PAT") s = cadgaiji(number);
    else if (file == "SDBSHEET.PAT" || file == "PACKAGE SDBSHEET.PAT") s = sdbsheet(number);
    else if (file == "SVYGAIJI.PAT") s = svygaiji(number);
    else if (file == "NBXROADD.PAT") s = nbxroadd(number);
    // The icons of the cross-section symbols, four characters each from a
    // number one above a multiple of four.
    else if (file == "EPRTICON.PAT" && number > 0) s = icon_piece(number - 1);
    else if (file == "PACKAGE SVYSEIKA.PAT") s = svyseika(number);
  }
  return s.empty() ? u(u8"＊") : s;
}

}  // namespace qor::con

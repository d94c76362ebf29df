// The new-drawing screen: drawing name and number, paper size from the
// table or free, and orientation.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "routes.h"
#include "y4conlib/y4conlib.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Runs the screen that asks for a new drawing's name, number, paper and orientation, and hands
// them back as one name such as DRAFT.001 with the sheet's height and width. NEW_DRAWING_INPUT
// fills a Screen from the caller's values and draws it once; it then loops, reading the current
// field, acting on the code that ended the input and letting next_field choose the field to read
// next. Hit areas answer through the same code as keys, with negative numbers, so the numbering in
// hit_boxes must agree with the decoding in the loop and in next_field. Apart from the result, the
// caller's values change only when the screen ends with result 0.
struct Paper {
  const char* label;
  double first, second;  // height and width in landscape
};
// Entry 0 is the free size, its values the user's.
constexpr Paper kPapers[13] = {
    {"ﾌﾘｰ", 0, 0},      {"A0", 841, 1189}, {"A1", 594, 841},   {"A2", 420, 594},  {"A3", 297, 420},
    {"A4", 210, 297},   {"A5", 148, 210},  {"B0", 1030, 1456}, {"B1", 728, 1030}, {"B2", 515, 728},
    {"B3", 364, 515},   {"B4", 257, 364},  {"B5", 182, 257}};

// Each text is paired with one colour digit per column, a double-byte character taking two. In row
// 0 "図面[" fills columns 0 to 4, so the name starts at column 5, where the digits turn to 2. The
// same columns stand as plain numbers in the reads, the displays and the hit boxes, so a shifted
// text needs all of them shifted.
constexpr const char* kRows[6][2] = {
    {"図面[        ]図番[  ]", "1111122222222111111221"},
    {"用紙サイズ[  ]         ×       ", "1111111111122133333333311333333311"},
    {"0:ﾌﾘｰ[       ]×[       ]", "115551222222211112222222111"},
    {"1:A0  2:A1  3:A2  4:A3  5:A4  6:A5", "1155111155111155111155111155111155"},
    {"7:B0  8:B1  9:B2 10:B3 11:B4 12:B5", "1155111155111155111155111155111155"},
    {"用紙方向[ ] 1:縦  2:横", "1111111112111155111155"}};

// The order counts: next_field steps through these values by adding or subtracting one, and hit
// codes -101 to -106 map onto 0 to 5.
enum Field { kName, kNumber, kPaper, kFreeHeight, kFreeWidth, kOrientation };

struct Screen {
  CCB ccb{};
  std::string name;
  int32_t number = 1, paper = 2, orientation = 2;
  double free_h = 100, free_w = 100;

  void text(int32_t line, int32_t column, const std::string& t) {
    CON_LOCATE(&ccb, line, column);
    DSP_STRING(&ccb, int32_t(t.size()), t.data());
  }
  void real(int32_t line, int32_t column, double v) {
    CON_LOCATE(&ccb, line, column);
    DSP_REAL(&ccb, v, 5, 2, 0);
  }
  void integer(int32_t line, int32_t column, int32_t v, int32_t width) {
    CON_LOCATE(&ccb, line, column);
    DSP_INT(&ccb, v, width);
  }
  // The label cells of a paper entry.
  void paper_label(int32_t p, int32_t attribute) {
    // Papers 1 to 12 stand six to a row, six columns apart. Paper 10 (B3) gives 9 / 6 = 1 and 9 %
    // 6 = 3, so row 4, columns 20 and 21.
    if (p == 0) CON_ATTR_COLOR(&ccb, 2, 2, 2, 4, attribute);
    else CON_ATTR_COLOR(&ccb, 3 + (p - 1) / 6, 6 * ((p - 1) % 6) + 2, 3 + (p - 1) / 6, 6 * ((p - 1) % 6) + 3, attribute);
  }
  void orientation_label(int32_t o, int32_t attribute) {
    const int32_t c = o == 1 ? 14 : 20;
    CON_ATTR_COLOR(&ccb, 5, c, 5, c + 3, attribute);
  }
  void show_name() {
    std::string n = name;
    // The cut keeps at most 8 bytes, which also keeps 8 - n.size() below from wrapping round; the
    // padding wipes what a longer name left on the screen.
    n.resize(qor::safe_cut(n, 8));
    n.append(8 - n.size(), ' ');
    text(0, 5, n);
  }
  void show_paper(int32_t previous) {
    // The old mark is taken off before the new one is set. Passing the current paper as `previous`
    // just redraws the mark and the sizes.
    if (previous != paper) paper_label(previous, 0);
    paper_label(paper, 2);
    integer(1, 11, paper, 2);
    double h = paper == 0 ? free_h : kPapers[paper].first;
    double w = paper == 0 ? free_w : kPapers[paper].second;
    // The table holds landscape sizes, so only those are turned: A4 in orientation 1 shows 297 by
    // 210. A free size stays as typed.
    if (paper != 0 && orientation == 1) std::swap(h, w);
    real(1, 16, h);
    real(1, 25, w);
  }
  void show_orientation(int32_t previous) {
    if (previous != orientation) orientation_label(previous, 0);
    orientation_label(orientation, 2);
    integer(5, 9, orientation, 1);
  }
  void show_all() {
    for (int r = 0; r < 6; ++r) {
      CON_COLOR(&ccb, -1);
      text(r, 0, kRows[r][0]);
      CON_LOCATE(&ccb, r, 0);
      SET_CON_COLOR(&ccb, int32_t(std::strlen(kRows[r][1])), kRows[r][1]);
    }
    show_name();
    integer(0, 19, number, 2);
    real(2, 6, free_h);
    real(2, 17, free_w);
    show_paper(paper);
    show_orientation(orientation);
  }
  // Every code carries its own meaning as an offset: -101 minus the field, -200 minus the paper,
  // -300 minus the orientation.
  void hit_boxes() {
    int16_t ids[3] = {};
    for (auto& id : ids) GET_HITBOX_ID(&ccb, &id);
    for (auto id : ids) HIT_BOX_AWAKE(&ccb, id);
    const qor::PStr none("");
    auto box = [&](int id, int32_t l, int32_t c1, int32_t c2, int32_t code) {
      SET_HIT_LIST(&ccb, id, l, c1, l, c2, none.raw(), code);
    };
    box(ids[0], 0, 5, 12, -101);
    box(ids[0], 0, 19, 20, -102);
    box(ids[0], 1, 11, 12, -103);
    box(ids[0], 2, 6, 12, -104);
    box(ids[0], 2, 17, 23, -105);
    box(ids[0], 5, 9, 9, -106);
    box(ids[1], 2, 2, 4, -200);
    // With k = 3 the second box covers B3 at column 20 and gives -210, which the loop turns back
    // into paper 10.
    for (int k = 0; k < 6; ++k) {
      box(ids[1], 3, 6 * k + 2, 6 * k + 3, -201 - k);
      box(ids[1], 4, 6 * k + 2, 6 * k + 3, -207 - k);
    }
    box(ids[2], 5, 14, 17, -301);
    box(ids[2], 5, 20, 23, -302);
  }

  // Reads one number field; the value is stored only within its range.
  int32_t read_int(int32_t line, int32_t column, int32_t width, int32_t& value, int32_t lo, int32_t hi,
                   Field f, int32_t& field) {
    CON_LOCATE(&ccb, line, column);
    int32_t v = value;
    GET_INT(&ccb, &v, width);
    int32_t code = CON_RTN(&ccb);
    // The range is tested before the code is looked at, so a value out of range keeps the field
    // whichever key ended the input. The old value is put back on the screen and `value` is left
    // alone.
    if (v < lo || v > hi) {
      BUZZER(&ccb);
      integer(line, column, value, width);
      field = f;
      return -1000;  // stays on the field
    }
    value = v;
    return code;
  }
  int32_t read_real(int32_t line, int32_t column, double& value) {
    CON_LOCATE(&ccb, line, column);
    double v = value;
    GET_REAL(&ccb, &v, 5, 2, 0);
    const int32_t code = CON_RTN(&ccb);
    // Written as a negation so that a NaN is refused along with zero and negative values.
    if (!(v > 0)) {
      BUZZER(&ccb);
      real(line, column, value);
      return -1000;
    }
    value = v;
    // With the free paper chosen, the size line in row 1 shows these values too and has to follow
    // them.
    if (paper == 0) show_paper(paper);
    return code;
  }
};

// The next field for a code, or -1 to leave the screen (result set).
int32_t next_field(int32_t field, int32_t code, int32_t paper, int32_t& result) {
  switch (code) {
    case 0:
      // A table paper needs no free size: paper 5 goes from field 2 straight to 5, while paper 0
      // goes on to the height.
      if (field == kPaper && paper != 0) return kOrientation;
      if (field == kFreeHeight) return kOrientation;
      return std::min(field + 1, int32_t(kOrientation));
    case 1:
      // Going back from the orientation lands on the height, and from the paper on the name, the
      // first field of the row in each case.
      if (field == kOrientation) return kFreeHeight;
      if (field == kPaper) return kName;
      return field == kName ? field : field - 1;
    case 3:
      // Going on from the height or the name skips the neighbour in the same row.
      if (field == kFreeHeight) return kOrientation;
      if (field == kName) return kPaper;
      return field == kOrientation ? field : field + 1;
    case 2: return field == kNumber ? kName : field;
    case 4: return field == kName ? kNumber : field;
    case 5:
    case 7: result = 1; return -1;
    case 8: result = 0; return -1;
    default:
      // For example -104 gives 3, the free height.
      if (code <= -101 && code >= -106) return -101 - code;
      return field;
  }
}

}  // namespace

extern "C" {

bool VALID_DRAWING_NAME(const char* name) {
  std::string n(name ? name : "");
  while (!n.empty() && n.back() == ' ') n.pop_back();
  if (n.empty() || n.size() > 8) return false;
  // A bare name of its own (no drive, folder or extension) without blanks;
  // the characters are the base system's to judge.
  for (size_t i = 0; i < n.size(); ++i) {
    // The second byte of a double-byte character can equal "\" (表 is 95 5C in code page 932), so
    // it is stepped over untested.
    if (qor::is_lead(static_cast<uint8_t>(n[i]))) {
      ++i;
      continue;
    }
    if (std::strchr(" \\:.", n[i])) return false;
  }
  return FULLFNAME_CHECK(qor::PStr(n).raw());
}

void NEW_DRAWING_INPUT(char* name, int32_t* paper, int32_t* orientation, double* height,
                       double* width, int32_t* result) {
  Screen s;
  const std::string given(name);
  // "DRAFT.001" splits into DRAFT and 1. Without a dot the whole text is the name and the number
  // stays 0; characters other than digits among the three after the dot are passed over.
  const size_t dot = given.find('.');
  s.name = given.substr(0, dot);
  s.number = 0;
  if (dot != std::string::npos)
    for (size_t i = dot + 1; i < given.size() && i <= dot + 3; ++i)
      if (std::isdigit(static_cast<unsigned char>(given[i]))) s.number = s.number * 10 + (given[i] - '0');
  s.paper = std::clamp(*paper, 0, 12);
  // Anything but 1 counts as 2, so the label and swap code meets just these two values.
  s.orientation = *orientation == 1 ? 1 : 2;
  // The caller's size becomes the free size, even when a table paper is preset.
  s.free_h = *height;
  s.free_w = *width;

  CON_OPEN(&s.ccb, 34, 6);
  DSP_TITLE(&s.ccb, qor::PStr("新規図面").raw());
  s.hit_boxes();
  s.show_all();
  *result = 1;
  int32_t field = kName;
  while (field >= 0) {
    int32_t code = 0;
    switch (field) {
      case kName: {
        char typed[9] = {};
        int32_t length = 8;
        CON_LOCATE(&s.ccb, 0, 5);
        GET_STRING(&s.ccb, &length, typed);
        code = CON_RTN(&s.ccb);
        // The returned length is clamped before it is used, so the copy stays inside `typed`.
        std::string t(typed, size_t(std::clamp(length, 0, 8)));
        while (!t.empty() && t.back() == ' ') t.pop_back();
        qor::PStr lower(t);
        // Only single bytes are lowered: the second byte of ア (83 41) equals "A" and must not
        // change. The copy serves the check alone; the name is stored as typed.
        for (int i = 0; i < lower.len; ++i)
          if (!qor::is_lead(uint8_t(lower.data[i]))) lower.data[i] = char(std::tolower(uint8_t(lower.data[i])));
          else ++i;
        if (t.empty() && (code == 0 || code == 1 || code == 2 || code == 3 || code == 4)) {
          s.show_name();
          continue;  // the name is needed
        }
        if (!t.empty() && !VALID_DRAWING_NAME(lower.str().c_str())) {
          BUZZER(&s.ccb);
          s.show_name();
          continue;
        }
        // An empty input that gets this far, with an ending or hit code, leaves the former name in
        // place.
        if (!t.empty()) s.name = t;
        s.show_name();
        break;
      }
      case kNumber: code = s.read_int(0, 19, 2, s.number, 1, 99, kNumber, field); break;
      case kPaper: {
        // read_int overwrites the paper, so the old one is kept here for its label to be unmarked.
        const int32_t before = s.paper;
        code = s.read_int(1, 11, 2, s.paper, 0, 12, kPaper, field);
        s.show_paper(before);
        break;
      }
      case kFreeHeight:
        code = s.read_real(2, 6, s.free_h);
        if (code == 0) {
          // Height and width are read in one go. The field moves on first, so that a refused width
          // is asked for again and not the height.
          field = kFreeWidth;
          code = s.read_real(2, 17, s.free_w);
          if (code == 0) code = 3;  // from the width on to the orientation
        }
        break;
      case kFreeWidth: code = s.read_real(2, 17, s.free_w); break;
      case kOrientation: {
        const int32_t before = s.orientation;
        code = s.read_int(5, 9, 1, s.orientation, 1, 2, kOrientation, field);
        s.show_orientation(before);
        break;
      }
    }
    if (code == -1000) continue;
    // A hit on a paper or orientation label changes the choice and then reads the same field
    // again.
    if (code <= -200 && code >= -212) {
      const int32_t before = s.paper;
      s.paper = -200 - code;
      s.show_paper(before);
      continue;
    }
    if (code == -301 || code == -302) {
      const int32_t before = s.orientation;
      s.orientation = -300 - code;
      s.show_orientation(before);
      // A table size is shown turned for orientation 1, so the size line is drawn again.
      s.show_paper(s.paper);
      continue;
    }
    field = next_field(field, code, s.paper, *result);
  }
  CON_CLOSE(&s.ccb);
  if (*result != 0) return;
  std::string number = std::to_string(s.number);
  // Pads to three digits, 7 becoming 007; the min keeps the count from going below zero for longer
  // numbers.
  number.insert(0, 3 - std::min<size_t>(3, number.size()), '0');
  const std::string out = s.name + "." + number;
  std::memcpy(name, out.c_str(), std::min<size_t>(out.size(), 16));
  // At most 16 bytes and the closing zero are written, which fits the 17 bytes of `name`.
  name[std::min<size_t>(out.size(), 16)] = 0;
  *paper = s.paper;
  *orientation = s.orientation;
  // The same choice and swap as in show_paper, so a table paper returns its own size and not the
  // caller's.
  double h = s.paper == 0 ? s.free_h : kPapers[s.paper].first;
  double w = s.paper == 0 ? s.free_w : kPapers[s.paper].second;
  if (s.paper != 0 && s.orientation == 1) std::swap(h, w);
  *height = h;
  *width = w;
}

}  // extern "C"

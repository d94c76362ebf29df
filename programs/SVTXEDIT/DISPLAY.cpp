// The labels of the editor's modes, made of special characters of the
// pattern files, and their display in the editors' windows.
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/console.h"
#include "y4conlib/y4conlib.h"
#include "y4tokuji/y4tokuji.h"

namespace {

// The runs of special characters, two bytes each.
struct Labels {
  // Kinds index the array directly, so entry 0 stays empty.
  std::string leader[7];     // kinds 1..6
  std::string line_end[18];  // kinds 0..17
  std::string trino[3];      // output modes 1, 2
  std::string svy[3];        // output modes 1, 2
  std::string ten[2];        // point modes 0, 1
  std::string rolling;
  std::string kind_mark;     // after the text-kind label
  bool made = false;
} labels;

// Cut to the number of characters TOKUJI_SET reports; zero or a negative result gives an empty
// string, which part() later turns into blanks.
std::string run(int32_t first, int32_t count) {
  std::string b(static_cast<size_t>(2 * count), '\0');
  const int32_t n = TOKUJI_SET(first, b.data(), count);
  b.resize(static_cast<size_t>(2 * (n > 0 ? n : 0)));
  return b;
}

// Counts are in two-byte characters. part(s, 4, 4) takes bytes 8 to 15; past the end it gives 8
// blanks, so a label keeps its width when characters are lacking.
std::string part(const std::string& s, size_t chars_from, size_t chars) {
  if (2 * chars_from >= s.size()) return std::string(2 * chars, ' ');
  std::string p = s.substr(2 * chars_from, 2 * chars);
  p.resize(2 * chars, ' ');
  return p;
}

void show(CCB* ccb, int32_t row, int32_t col, const std::string& t) { UDSP_STR(ccb, row, col, qor::PStr(t).raw()); }

}  // namespace

extern "C" {

// Has to run before labels are shown. The characters are copied into strings here because the
// pattern files are open only between TOKUJI_OPEN and TOKUJI_CLOSE.
void DRAG_LINE_TOKUJI_SET() {
  TOKUJI_OPEN(qor::PStr("A:SVYGAIJI.PAT").raw());
  const std::string a = run(169, 5), b = run(174, 8), c = run(182, 8), d = run(63, 4), e = run(579, 10),
                    f = run(455, 2), g = run(597, 4), h = run(84, 4);
  TOKUJI_CHG_PAT_FILE(qor::PStr("A:CADGAIJI.PAT").raw());
  const std::string i = run(401, 20), j = run(628, 16);
  TOKUJI_CLOSE();
  // Leader kinds: two characters each from the second and fourth runs.
  const std::string leader = b + d;
  // Kinds 1 to 4 use the eight characters of b, kinds 5 and 6 the four of d. A run that came back
  // short would shift the labels after it.
  for (int k = 1; k <= 6; ++k) labels.leader[k] = part(leader, 2 * static_cast<size_t>(k - 1), 2);
  const std::string line_end = i + j;
  // 20 + 16 characters make 18 labels of two; kind 10 starts at character 20, the first one from
  // j.
  for (int k = 0; k <= 17; ++k) labels.line_end[k] = part(line_end, 2 * static_cast<size_t>(k), 2);
  for (int k = 1; k <= 2; ++k) {
    labels.trino[k] = part(c, 4 * static_cast<size_t>(k - 1), 4);
    labels.svy[k] = part(e, 4 * static_cast<size_t>(k - 1), 4);
  }
  labels.ten[0] = part(g, 0, 2);
  labels.ten[1] = part(g, 2, 2);
  labels.rolling = part(f, 0, 2);
  labels.kind_mark = part(a, 0, 1);
  (void)h;
  labels.made = true;
}

// label5 needs room for a length byte and four characters. A kind outside 1 to 6 gives four
// blanks.
void GET_HIKIDASI_POS_ST(uint8_t* label5, int32_t kind) {
  qor::pstr_set(label5, kind >= 1 && kind <= 6 ? labels.leader[kind] : std::string(4, ' '), 4);
}

void GET_DRAGOUTLINE_POS_ST(uint8_t* label5, int32_t kind) {
  qor::pstr_set(label5, kind >= 0 && kind <= 17 ? labels.line_end[kind] : std::string(4, ' '), 4);
}

void DISP_DRAGOUT_MODE(int32_t kind, bool marker, int32_t column, int32_t row, CCB* ccb) {
  uint8_t l[5] = {};
  // The marker flag wins over the kind, so the label of kind 5 appears whatever mode is stored.
  GET_HIKIDASI_POS_ST(l, marker ? 5 : kind);
  show(ccb, row, column, std::string(qor::pstr_view(l)));
}

void DISP_DRAGOUTLINE_MODE(int32_t kind, int32_t column, int32_t row, CCB* ccb) {
  uint8_t l[5] = {};
  GET_DRAGOUTLINE_POS_ST(l, kind);
  show(ccb, row, column, std::string(qor::pstr_view(l)));
}

void DISP_TEN_MODE(int32_t mode, int32_t column, int32_t row, CCB* ccb) {
  show(ccb, row, column, labels.ten[mode == 1 ? 1 : 0]);
}

void DISP_ROLLING_MODE(int32_t mode, int32_t column, int32_t row, CCB* ccb) {
  if (mode == 1) {
    CON_LOCATE(ccb, row, column);
    // The attribute applies to what is written next, so it is set back to 0 right after the label.
    CON_ATTR(ccb, 2);
    DSP_STRING(ccb, static_cast<int32_t>(labels.rolling.size()), labels.rolling.data());
    CON_ATTR(ccb, 0);
  } else {
    show(ccb, row, column, labels.rolling);
  }
}

void TRINO_DISP_PUTOUT_MODE(int32_t mode, CCB* ccb) { show(ccb, 0, 15, labels.trino[mode == 2 ? 2 : 1]); }

void SVY_DISP_PUTOUT_MODE(int32_t mode, CCB* ccb) {
  // The label's four characters are split over two rows, two on each. A mode other than 2 shows
  // the label of mode 1.
  const std::string& l = labels.svy[mode == 2 ? 2 : 1];
  show(ccb, 0, 28, part(l, 0, 2));
  show(ccb, 1, 28, part(l, 2, 2));
}

void GET_KIND_MARK(uint8_t* label3) { qor::pstr_set(label3, labels.kind_mark, 2); }

}  // extern "C"

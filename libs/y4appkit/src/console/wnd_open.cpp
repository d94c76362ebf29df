// Module OPN_WND: console windows with every option and their short forms,
// size and closing, the step-by-step window builder, and the main window's
// size passed on from the console library.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"

namespace {

// The labels of the four title-bar buttons: two user-defined characters
// each, 0xF4DC to 0xF4E3 in order.
constexpr uint8_t kLabels[16] = {0xF4, 0xDC, 0xF4, 0xDD, 0xF4, 0xDE, 0xF4, 0xDF,
                                 0xF4, 0xE0, 0xF4, 0xE1, 0xF4, 0xE2, 0xF4, 0xE3};

// Entries count from 1 and take four bytes each: entry 2 starts at byte 4 and gives 0xF4DE 0xF4DF.
// Only 1 to 4 lie inside the table.
std::string label(int entry) {
  return std::string(reinterpret_cast<const char*>(kLabels) + 4 * (entry - 1), 4);
}

// The flag bits do not follow the element numbers: elements 1, 2, 3 and 4 give 4, 2, 1 and 8, so a
// set of elements 1 and 3 gives 5.
uint8_t colour_flags(ColourSet set) {
  uint8_t f = 0;
  if (set & colour_elem(1)) f += 4;
  if (set & colour_elem(2)) f += 2;
  if (set & colour_elem(3)) f += 1;
  if (set & colour_elem(4)) f += 8;
  return f;
}

// The start is counted from the buttons already in the table, four cells each, so the third begins
// at 8. A caller must append the matching four-byte label in the same step, or labels and buttons
// no longer line up.
void add_button(ConButtonTable& t, int32_t code) {
  ConButton& b = t.entry[t.count];
  b.start = int16_t(4 * t.count);
  b.width = 4;
  b.code = int16_t(code);
  ++t.count;
}

// The builder: one window-mode record and four button entries.
struct Builder {
  ConModeRec rec{};
  // Both arrays are indexed by label entry less one, so slot 3 belongs to label 4.
  bool on[4] = {};
  int32_t code[4] = {0, kCutInCoord, kCheckButtonCode, kCutInFieldBook};
};
// One builder serves all windows, whatever CCB they use, and keeps its settings after a window is
// opened.
Builder& builder() {
  static Builder b;
  return b;
}

}  // namespace

extern "C" {

// The first button is the key to the others: with first_code 0 the table stays empty and the
// coordinate and field book flags have no effect.
void OPN_WND_ALL(CCB* ccb, int32_t base1, int32_t base2, int32_t lines, int32_t columns,
                 const uint8_t* title80, int32_t title_mark, int32_t close_mark,
                 ColourSet colours, int32_t change_code, int32_t first_code, bool coord_button,
                 bool fieldbook_button, bool /*check_button*/) {
  // Entry 3 is never added here, whatever the caller passes.
  qor::PStr title(appkit::text_upto(title80, 80));
  std::string labels;
  ConButtonTable table{};
  int extra = 0;
  if (first_code != 0) {
    labels = label(1);
    add_button(table, first_code);
    // Label and table entry are added together, so a button left out leaves no gap: with the field
    // book but no coordinates, label 4 takes the second place, at cell 4.
    if (coord_button) labels += label(2), add_button(table, kCutInCoord);
    if (fieldbook_button) labels += label(4), add_button(table, kCutInFieldBook);
    // Buttons raise the closing mark by 10, so a mark of 3 is passed on as 13.
    extra = 10;
  }
  ConModeRec rec{};
  rec.move_mark = 0;
  rec.title_mark = int16_t(title_mark);
  rec.base1 = int16_t(base1);
  rec.base2 = int16_t(base2);
  rec.close_mark = int16_t(close_mark + extra);
  rec.columns = int16_t(columns);
  rec.lines = int16_t(lines);
  rec.colour_flags = colour_flags(colours);
  rec.tab_count = 0;
  rec.change_present = change_code != 0 ? 1 : 0;
  rec.change_code = int16_t(change_code);
  CON_OPEN_MODE_SET(ccb, &rec);
  if (title.len > 0) {
    if (table.count == 0) {
      DSP_TITLE(ccb, title.raw());
    } else {
      qor::PStr l(labels);
      DSP_TITLE_AND_BUTTON(ccb, title.raw(), l.raw());
    }
  }
  DEF_NO_NM_LIMIT(5, 10);
  if (table.count > 0) SET_WINDOW_FUNCTION(ccb, &table);
}

// Kind 0 gives title mark 3 and no closing mark, kinds 1 to 3 give 2 and 3, and a higher kind
// leaves both at 0.
void OPN_WND(CCB* ccb, int32_t lines, int32_t columns, uint8_t kind) {
  int32_t title_mark = 0, close_mark = 0;
  if (kind == 0) {
    title_mark = 3;
  } else if (kind >= 1 && kind <= 3) {
    title_mark = 2, close_mark = 3;
  }
  // A negative line count is a switch as well as a size: -20 opens 20 lines with closing mark 1,
  // replacing the mark chosen by kind, while the title mark stays.
  if (lines < 0) close_mark = 1, lines = -lines;
  OPN_WND_ALL(ccb, 0, 0, lines, columns, nullptr, title_mark, close_mark, 0, 0, 0, false,
              false, false);
}

void OPN_WND2(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80,
              int32_t title_mark, int32_t close_mark) {
  OPN_WND_ALL(ccb, 0, 0, lines, columns, title80, title_mark, close_mark, 0, 0, 0, false,
              false, false);
}

// A code of 0 gives the same window as OPN_WND2; another code adds the first button alone and
// raises the closing mark.
void OPN_WND_JKN(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80,
                 int32_t title_mark, int32_t close_mark, int32_t code) {
  OPN_WND_ALL(ccb, 0, 0, lines, columns, title80, title_mark, close_mark, 0, 0, code, false,
              false, false);
}

// Call this before describing a new window, since marks, colours, buttons and codes otherwise
// carry over from the last one.
void INIT_WND_NEO(void) { builder() = Builder{}; }
void DEF_WND_NEO_JKN_FUNC(int32_t code) { builder().on[0] = true, builder().code[0] = code; }
void DEF_WND_NEO_COD_FUNC(void) { builder().on[1] = true, builder().code[1] = kCutInCoord; }
void DEF_WND_NEO_CHK_FUNC(int32_t code) { builder().on[2] = true, builder().code[2] = code; }
void DEF_WND_NEO_TRV_FUNC(void) { builder().on[3] = true, builder().code[3] = kCutInFieldBook; }

// Code 0 is ignored and does not clear a change code set earlier.
void DEF_WND_NEO_CHG_FUNC(int32_t code) {
  if (code == 0) return;
  builder().rec.change_present = 1;
  builder().rec.change_code = int16_t(code);
}

void DEF_WND_NEO_COLOR(ColourSet colours) {
  builder().rec.colour_flags = uint8_t(builder().rec.colour_flags + colour_flags(colours));
}

void DEF_WND_NEO_CLS_MARK(int32_t mark) { builder().rec.close_mark = int16_t(mark); }
void DEF_WND_NEO_TTL_MARK(int32_t mark) { builder().rec.title_mark = int16_t(mark); }
void DEF_WND_NEO_MOV_MARK(int32_t mark) { builder().rec.move_mark = int16_t(mark); }

void DEF_WND_NEO_BASE_ICHI(int32_t value1, int32_t value2) {
  builder().rec.base1 = int16_t(value1);
  builder().rec.base2 = int16_t(value2);
}

void DEF_WND_NEO_TAB_COUNT(int32_t count) { builder().rec.tab_count = int16_t(count); }

void OPN_WND_NEO(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80) {
  Builder& b = builder();
  std::string labels;
  ConButtonTable table{};
  // Slots are read in fixed order, so the order of the DEF_WND_NEO calls does not matter. With
  // slots 1 and 3 on, labels 2 and 4 stand at cells 0 and 4.
  for (int k = 0; k < 4; ++k) {
    if (!b.on[k]) continue;
    labels += label(k + 1);
    add_button(table, b.code[k]);
  }
  if (table.count > 0) {
    qor::PStr l(labels);
    SET_BUTTON_IMAGE(l.raw());
    // The raise stays until INIT_WND_NEO or DEF_WND_NEO_CLS_MARK.
    b.rec.close_mark = int16_t(b.rec.close_mark + 10);
  }
  b.rec.lines = int16_t(lines);
  b.rec.columns = int16_t(columns);
  CON_OPEN_MODE_SET(ccb, &b.rec);
  qor::PStr title(appkit::text_upto(title80, 80));
  if (title.len > 0) DSP_TITLE(ccb, title.raw());
  if (table.count > 0) SET_WINDOW_FUNCTION(ccb, &table);
}

// Columns come before lines here, the reverse of the opening functions.
void CHG_WND_SIZE(CCB* ccb, int32_t columns, int32_t lines) { CHG_WINDSIZE(ccb, columns, lines); }
void CLS_WND(CCB* ccb) { CON_CLOSE(ccb); }

// The main window's size, exported under the console library's name as
// well: the call goes on unchanged to the console library's own routine,
// looked up in that library (a plain call would reach this one again).
void GETMAINWINDOWLINECOLM(int32_t* lines, int32_t* columns) {
  using Fn = void (*)(int32_t*, int32_t*);
  // The lookup runs once, at the first call, and its result is kept, null included.
  static const Fn console = [] {
    // RTLD_NOLOAD gives a handle only if the library is already in the process; it is not loaded
    // for this call.
    void* lib = dlopen("liby4conlib.so", RTLD_LAZY | RTLD_NOLOAD);
    Fn f = lib ? reinterpret_cast<Fn>(dlsym(lib, "GETMAINWINDOWLINECOLM")) : nullptr;
    if (lib) dlclose(lib);
    // A search through a library handle also covers its dependencies, so it could find this very
    // function; calling that would recurse without end.
    return f == &GETMAINWINDOWLINECOLM ? nullptr : f;
  }();
  if (console) console(lines, columns);
}

}  // extern "C"

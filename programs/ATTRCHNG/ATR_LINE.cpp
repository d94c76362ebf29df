// The line kind (kind 1): line kind and intervals (standard kinds 0 to 5,
// the free pattern 6), a registered line name, or a special line (7) of
// the drawing's line-symbol sheet, applied to the selected lines. The
// drawing's registered line types stay listed beside the screen while it
// is open; a choice there (-751) brings its kind, count and intervals.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "attr_srv.h"
#include "attrchng.h"
#include "cmdtmpl/codes.h"
#include "display.h"
#include "dsp_utl.h"
#include "inp_srv.h"
#include "kind_keys.h"
#include "lineptn.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "target.h"
#include "unfold.h"
#include "values.h"
#include "y4cad_de/listsel.h"
#include "y4cad_mo/y4cad_mo.h"
#include "y4conlib/y4conlib.h"
#include "y4windca/y4windca.h"

namespace {

using namespace attrchng;

// Kind 7 exists just inside this screen. Elements and the mode carry a special line as a negative
// kind, which read_current splits into kSpecial and the number.
constexpr int32_t kSpecial = 7;
constexpr int32_t kFree = 6;
// The order matters: the up and down keys move by adding or subtracting one, so these must follow
// the fields from top to bottom.
constexpr int32_t kFieldKind = 0, kFieldCount = 1, kFieldSpacing = 2, kFieldElement = 3, kFieldEnd = 4;
constexpr int32_t kCodeKindBox = -609, kCodeCountBox = -627, kCodeSpacing1 = -615, kCodeKindButton = -625;
constexpr int32_t kCodeExtended = -750, kCodeListChoice = -751, kCodeRegister = -752, kCodeReference = -753;

// Everything the line screen edits. The kind decides which other members count: `special` for kind
// 7, `count` for the free pattern, `spacing` for kinds 2 to 6. `name_shown` selects the layouts
// with a name row and pushes the fields below it down by one row. `index` counts from 1, while
// `spacing` is indexed from 0.
struct LineState {
  int32_t kind = 0;
  int32_t count = 0;
  float spacing[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  int32_t special = 1;
  std::string name;
  bool name_shown = false;
  int32_t index = 1;  // the spacing being edited (kind 6)
};
// Lives beyond LINE_CHANGE because LINE_MODE_SAVE reads it without being given any values.
LineState g;

// The list of the drawing's registered line types beside the screen; a
// choice in it lands in `list_choice` and ends the input with -751.
int32_t list_handle = 0;
// Must stay at file scope or otherwise outlive the input calls: its address is handed over when
// the list is opened and its content is read later, on code -751.
ltype list_choice{};

// Kinds 0 and 1 and the special line have no intervals and give 0. The free pattern gives the
// current count, so the result changes as the user edits.
int32_t spacings_of(int32_t kind) {
  if (kind == 2) return 2;
  if (kind >= 3 && kind <= 5) return 3;
  if (kind == kFree) return g.count;
  return 0;
}

// Negative entries of the free pattern leave it: the rest moves up and
// the count shrinks (the places past the count are not intervals).
void clean_spacings() {
  // Compacts in place, which works because n never runs ahead of i. With count 4 and 2, -1, 3, 1
  // the result is 2, 3, 1 followed by zeros, and count 3. The small tolerance keeps values that
  // are a rounding error below zero.
  int32_t n = 0;
  for (int32_t i = 0; i < g.count && i < 10; ++i)
    if (g.spacing[i] > -0.00001f) g.spacing[n++] = g.spacing[i];
  for (int32_t i = n; i < 10; ++i) g.spacing[i] = 0.0f;
  g.count = n;
}

// Each layout has its own screen number, with and without the name row. It must agree with
// element_row and show_values, which place their fields for the same combinations.
int32_t screen_of() {
  if (g.kind == kSpecial) return 7;
  if (g.kind == kFree) return g.name_shown ? 11 : 8;
  return g.name_shown ? 10 : 1;
}

int32_t element_row() {
  if (g.kind == kSpecial) return 3;
  return (g.kind == kFree ? 5 : 3) + (g.name_shown ? 1 : 0);
}

// Kinds 0 to 4 are spaced three patterns apart, since three glyphs are drawn per sample: kind 3
// starts at 346. Kinds 5 and 6 have starts of their own.
int32_t sample_pattern(int32_t kind) {
  if (kind <= 4) return 337 + 3 * kind;
  return kind == 5 ? 651 : kind == kFree ? 644 : 334;
}

// Opens the line-symbol sheet, looks up one number and closes the sheet again on both outcomes.
// `found` is always written, so it may not be null.
std::string special_name(int32_t number, bool* found) {
  SEAT_CURSOR cursor{};
  // A length byte of 8 followed by eight characters; the name buffer below likewise has one byte
  // for the length and 16 for text.
  uint8_t sheet[9] = {8, '*', '*', '*', '*', '*', '*', '*', '*'};
  LSYMSEAT(&cursor, sheet, 0);
  uint8_t name[17] = {};
  double pitch = 0, second = 0;
  // err starts at 1 so that a lookup that does not set it counts as not found.
  int16_t count = 0, err = 1;
  LSYMSEATFOUND(&cursor, int16_t(number), name, &pitch, &second, &count, &err);
  LSYMSEATEND(&cursor);
  *found = err == 0;
  return *found ? std::string(qor::pstr_view(name)) : std::string();
}

void show_values(CMCB* cmcb) {
  const int32_t row0 = g.name_shown ? 1 : 0;
  if (g.kind == kSpecial) {
    DSP_VALUE_I(cmcb, g.special, 4, 6, 0);
    bool found = false;
    // Number 0 is not looked up in the sheet; it has a fixed caption, and apply treats it as an
    // unfolding instead of a line number.
    const std::string name = g.special == 0 ? std::string("集合図形") : special_name(g.special, &found);
    const qor::PStr p(name);
    DSP_SPECIAL_NAME(cmcb, p.raw(), 6, 1);
    return;
  }
  if (g.name_shown) {
    // The free pattern's layout has room for 45 bytes of name, the others for 27. The cut goes
    // through safe_cut because names may hold two-byte characters.
    const size_t cut = g.kind == kFree ? 45 : 27;
    const std::string name = line_type_display_name(g.name);
    show_at(cmcb, name.substr(0, qor::safe_cut(name, cut)), 6, 0);
  }
  DSP_VALUE_I(cmcb, g.kind, 1, 6, row0);
  show_at(cmcb, pattern_glyphs(sample_pattern(g.kind), 3), 12, row0);
  if (g.kind >= 2 && g.kind <= 5) {
    const int32_t cols[3] = {8, 17, 26};
    for (int i = 0; i < spacings_of(g.kind); ++i) DSP_VALUE_R(cmcb, g.spacing[i], 2, 3, cols[i], row0 + 1);
  } else if (g.kind == kFree) {
    DSP_VALUE_I(cmcb, g.count, 2, 7, row0 + 1);
    for (int i = 1; i <= 10; ++i) {
      // Five intervals a row, nine columns apart: interval 7 lands at row0 + 3, column 17.
      // free_spacing_input repeats this formula for its input field, so the two must change
      // together.
      const int32_t row = row0 + (i <= 5 ? 2 : 3), col = 9 * ((i - 1) % 5) + 8;
      // Places beyond the count are overwritten with blanks, otherwise old numbers would remain
      // after the count shrinks.
      if (i <= g.count)
        DSP_VALUE_R(cmcb, g.spacing[i - 1], 2, 3, col, row);
      else
        show_at(cmcb, "     ", col, row);
    }
  }
}

// LINE_SHOW.
void show_all(CMCB* cmcb) {
  SCREEN_SHOW(cmcb, screen_of());
  show_values(cmcb);
}

// Values from the picked element, or from the drafting mode.
void read_current(CMCB* cmcb, int32_t pid) {
  LineValues v;
  // Cleared before the read, so that values from the mode carry no name left from an earlier
  // element.
  g.name.clear();
  g.name_shown = false;
  if (pid >= 0 && read_line(cmcb->dbcb, pid, &v)) {
    g.count = v.count;
    std::memcpy(g.spacing, v.spacing, sizeof g.spacing);
    g.name = v.name;
    g.kind = v.kind;
  } else {
    GET_MODE_LKIND_EX(cmcb->dbcb, &g.kind, &g.count, g.spacing);
    // Clears the places the mode does not use; the ones below the count keep what was just read.
    for (int i = g.count; i < 10; ++i) g.spacing[i] = 0.0f;
  }
  // Splits the stored kind. A stored -3 becomes kind 7 with special number 3, and a stored 12
  // becomes kind 2 with the name row on.
  if (g.kind < 0) {
    g.special = -g.kind;
    g.kind = kSpecial;
  } else if (g.kind >= 10) {
    g.kind -= 10;
    g.name_shown = true;
  }
  // A name read from the element overrides the result of the split: it is shown for kinds up to 6
  // and hidden for a special line.
  if (!g.name.empty()) g.name_shown = g.kind <= kFree;
}

void apply(CMCB* cmcb) {
  const std::vector<int32_t> ids = picked_targets();
  if (g.kind == kSpecial) {
    // The unfolding of number 0 receives no id list, unlike the other two branches.
    if (g.special == 0)
      UNFOLD(0.0, kUnfoldSpecialLines, cmcb);
    else
      apply_special(cmcb->dbcb, ids, g.special);
  } else {
    // Has to come before apply_line, since it changes both the spacings and the count passed
    // there.
    if (g.kind == kFree) clean_spacings();
    // g.name can still hold text while the name row is off, so an empty name is passed in that
    // case.
    apply_line(cmcb->dbcb, ids, g.name_shown ? g.name.c_str() : "", g.spacing, g.count, g.kind);
  }
  PRMID_BUFF_INIT();
}

// The special line's number: typed (0, or a number of the sheet, else
// error 142) or taken from a picked special line (a plain line: 100).
void special_input(CMCB* cmcb, int32_t* code) {
  for (;;) {
    // The number is edited in a copy, so one that is refused leaves g.special as it was and is not
    // offered again.
    int32_t pid = -1, v = g.special;
    INT_INPUT_PICK(cmcb, &v, 4, 6, 0, 0, 9999, 2, kinds_of({2}), &pid, code);
    if (*code == cmdtmpl::kPick) {
      LineValues line;
      // Special lines carry negative kinds, so zero or above means a plain line. An accepted kind
      // of -5 is turned into number 5 below.
      if (!read_line(cmcb->dbcb, pid, &line) || line.kind >= 0) {
        ERROR_DISP(&cmcb->ccb, 100);
        continue;
      }
      g.special = -line.kind;
      *code = cmdtmpl::kEnter;
      return;
    }
    if (*code != cmdtmpl::kEnter) return;
    bool found = false;
    special_name(v, &found);
    // 0 passes although the sheet is searched for it too; just positive numbers have to be found.
    if (v > 0 && !found) {
      ERROR_DISP(&cmcb->ccb, 142);
      continue;
    }
    g.special = v;
    return;
  }
}

// The interval count of the free pattern: 1 to 10 and even.
void count_input(CMCB* cmcb, int32_t* code) {
  for (;;) {
    // A copy again: an odd number is reported and the question is repeated with the old count.
    int32_t pid = -1, v = g.count;
    INT_INPUT_PICK(cmcb, &v, 2, 7, 1, 1, 10, 2, kinds_of({2, 3, 4, 6, 10, 11, 12, 17, 18, 26, 27}), &pid, code);
    if (*code == cmdtmpl::kPick) {
      LineValues line;
      if (read_line(cmcb->dbcb, pid, &line)) g.count = line.count;
      *code = cmdtmpl::kEnter;
      return;
    }
    if (*code != cmdtmpl::kEnter) return;
    if (v % 2 != 0) {
      error_box("偶数入力して下さい。");
      continue;
    }
    g.count = v;
    return;
  }
}

// The free pattern's intervals, one at a time.
void free_spacing_input(CMCB* cmcb, int32_t* code) {
  const int32_t row0 = g.name_shown ? 1 : 0;
  for (;;) {
    // The index may be stale after the count was lowered; anything outside 1 to count restarts at
    // the first interval.
    const int32_t i = g.index < 1 || g.index > g.count ? 1 : g.index;
    double v = g.spacing[i - 1];
    int32_t pid = -1;
    REAL_INPUT_PICK(cmcb, &v, 2, 3, 9 * ((i - 1) % 5) + 8, row0 + (i <= 5 ? 2 : 3), kRealPositive, 2,
                    kinds_of({2, 3, 4, 6, 10, 11, 12, 17, 18, 26, 27}), &pid, code);
    switch (*code) {
      case cmdtmpl::kEnter:
        g.spacing[i - 1] = float(v);
        // After the last interval the index is rewound and Enter goes back to LINE_CHANGE, which
        // then moves to the element field. Before that, Enter just steps to the next interval.
        if (i >= g.count) {
          g.index = 1;
          return;
        }
        g.index = i + 1;
        break;
      case cmdtmpl::kPick: {
        LineValues line;
        // Another kind has no free pattern to copy; after error 301 the same interval is asked for
        // again. An accepted pick replaces the count and all ten intervals at once.
        if (!read_line(cmcb->dbcb, pid, &line) || line.kind != kFree) {
          ERROR_DISP(&cmcb->ccb, 301);
          break;
        }
        g.count = line.count;
        std::memcpy(g.spacing, line.spacing, sizeof g.spacing);
        g.index = 1;
        show_values(cmcb);
        break;
      }
      case cmdtmpl::kUp:
        // In the upper row there is no interval above, so the key is returned and LINE_CHANGE
        // moves to the field above.
        if (i <= 5) return;
        g.index = i - 5;
        break;
      case cmdtmpl::kDown:
        // With count 8, down from interval 3 goes to 8, but from 4 it would need 9, so the key is
        // returned and the caller leaves the field.
        if (i > 5 || i + 5 > g.count) return;
        g.index = i + 5;
        break;
      case cmdtmpl::kLeft:
        // 1 and 6 start the two rows. Left and right stay within a row and are swallowed at its
        // ends.
        if (i != 1 && i != 6) g.index = i - 1;
        break;
      case cmdtmpl::kRight:
        if (i != g.count && i != 5) g.index = i + 1;
        break;
      default:
        if (*code <= kCodeSpacing1 && *code > kCodeSpacing1 - 10) {
          // A click on an interval's box: the first code gives interval 1, three codes lower gives
          // interval 4. Boxes beyond the count are ignored.
          const int32_t k = kCodeSpacing1 - *code + 1;
          if (k <= g.count) g.index = k;
          break;
        }
        return;
    }
  }
}

void standard_spacing_input(CMCB* cmcb, int32_t* code) {
  // The input works on doubles while the state holds floats. All three are copied back whatever
  // code ends the input.
  double l[3] = {g.spacing[0], g.spacing[1], g.spacing[2]};
  INP_LKD(cmcb, g.kind, g.name_shown ? 2 : 1, 8, 17, 26, &l[0], &l[1], &l[2], g.index, code);
  for (int i = 0; i < 3; ++i) g.spacing[i] = float(l[i]);
}

// The spacings of a standard kind from the drafting mode.
void spacings_from_mode(CMCB* cmcb) {
  if (g.kind == kFree) {
    int32_t kind = 0, count = 0;
    float s[10] = {};
    GET_MODE_LKIND_EX(cmcb->dbcb, &kind, &count, s);
    // If the mode holds another kind there is no free pattern to fetch, and the current count and
    // intervals stay.
    if (kind == kFree) {
      g.count = count;
      for (int i = 0; i < 10; ++i) g.spacing[i] = i < count ? s[i] : 1.0f;
    }
    return;
  }
  if (g.kind < 2 || g.kind > 5) return;
  double p[3] = {0, 0, 0};
  GET_MODE_LSPACE(cmcb->dbcb, g.kind, &p[0], &p[1], &p[2]);
  // A missing or zero interval becomes 1, so a standard kind starts with positive intervals.
  for (int i = 0; i < 3; ++i) g.spacing[i] = p[i] > 0.0 ? float(p[i]) : 1.0f;
}

}  // namespace

extern "C" {

void LINE_CHANGE(CMCB* cmcb, int32_t pid) {
  LINE_TYPE_LOAD();
  g.special = 1;
  g.index = 1;
  read_current(cmcb, pid);
  // read_current may already have filled the spacings; for kinds 2 to 5 this replaces them with
  // the mode's spacings for that kind. Values of a picked element must not be overwritten, hence
  // the test.
  if (pid < 0) spacings_from_mode(cmcb);
  show_all(cmcb);
  PRMID_BUFF_INIT();
  // Start comes before open, and the same handle is closed after the loop. The list stays up
  // through all inputs between them.
  LISTSEL_REGISTED_LTYPE_START(cmcb->dbcb, &list_handle);
  LISTSEL_REGISTED_LTYPE_OPEN(cmcb->dbcb, &list_handle, &list_choice);
  const KindKeys keys{kFieldElement, LINE_MODE_SAVE, [&] { apply(cmcb); }, nullptr};
  int32_t cursor = kFieldElement;
  while (cursor != kFieldEnd) {
    int32_t code = cmdtmpl::kCancel;
    // The kind input writes straight into g.kind, so the old value is needed to tell a real change
    // from a plain Enter.
    const int32_t old_kind = g.kind;
    switch (cursor) {
      case kFieldKind:
        if (g.kind == kSpecial)
          special_input(cmcb, &code);
        else
          INP_LKD2(cmcb, g.name_shown ? 1 : 0, 6, &g.kind, &code);
        break;
      case kFieldCount: count_input(cmcb, &code); break;
      case kFieldSpacing:
        if (g.kind == kFree)
          free_spacing_input(cmcb, &code);
        else
          standard_spacing_input(cmcb, &code);
        break;
      default:
        TARGET_INPUT(cmcb, g.kind == kSpecial ? kTargetSpecialLine : kTargetLine, element_row(), 8, &code);
        break;
    }
    switch (code) {
      case cmdtmpl::kEnter:
        if (cursor == kFieldKind) {
          // Entering the same kind again keeps the name and the spacings. A special line is
          // refreshed regardless, since its number may have changed while the kind stayed 7.
          if (g.kind != old_kind || g.kind == kSpecial) {
            g.name_shown = false;
            spacings_from_mode(cmcb);
            show_all(cmcb);
          }
          // Kinds 2 to 6 continue with their intervals; 0, 1 and the special line go straight to
          // the element field.
          cursor = g.kind >= 2 && g.kind <= kFree ? kFieldSpacing : kFieldElement;
          g.index = 1;
        } else if (cursor == kFieldCount) {
          cursor = kFieldSpacing;
          show_values(cmcb);
        } else if (cursor == kFieldSpacing) {
          cursor = kFieldElement;
          show_values(cmcb);
        } else {
          apply(cmcb);
        }
        break;
      case cmdtmpl::kUp:
      case cmdtmpl::kDown: {
        // With a name row the up and down keys do nothing. Blocking down at the element field
        // keeps the step below from reaching kFieldEnd and closing the screen.
        if (g.name_shown || (code == cmdtmpl::kDown && cursor == kFieldElement)) break;
        const int32_t step = code == cmdtmpl::kUp ? -1 : 1;
        // Kinds 0 and 1 have neither count nor intervals, so the keys jump between the two
        // remaining fields.
        if (g.kind <= 1 && g.kind >= 0) {
          cursor = code == cmdtmpl::kUp ? kFieldKind : kFieldElement;
          break;
        }
        cursor += step;
        // The count exists just for the free pattern. For kind 3, up from spacing (2) reaches 1,
        // is stepped on and ends at the kind (0).
        if (cursor == kFieldCount && g.kind != kFree) cursor += step;
        if (cursor < kFieldKind) cursor = kFieldKind;
        if (g.kind == kSpecial && cursor != kFieldKind) cursor = code == cmdtmpl::kUp ? kFieldKind : kFieldElement;
        break;
      }
      case kCodeKindBox: cursor = kFieldKind; break;
      case kCodeCountBox:
        if (g.kind == kFree) cursor = kFieldCount;
        break;
      case kCodeKindButton: {
        // The button cycles 0 to 5, then 7, then 0 again: from 5 the sum gives 6, which is turned
        // into the special line. The free pattern is reached through kCodeExtended, and from there
        // the button returns to 0.
        g.kind = g.kind == kFree ? 0 : (g.kind + 1) % 8;
        if (g.kind == kFree) g.kind = kSpecial;
        g.name_shown = false;
        spacings_from_mode(cmcb);
        show_all(cmcb);
        if (g.kind <= 2 || cursor == kFieldKind || (g.kind == kSpecial && cursor == kFieldSpacing))
          cursor = kFieldElement;
        break;
      }
      case kCodeExtended:
        POPUP_OFF(&cmcb->ccb);
        g.kind = kFree;
        g.name_shown = false;
        // Without at least one interval there would be nothing to edit, so an empty pattern starts
        // with two.
        if (g.count < 1) g.count = 2;
        show_all(cmcb);
        if (cursor == kFieldKind) cursor = kFieldElement;
        break;
      case kCodeReference: {
        POPUP_OFF(&cmcb->ccb);
        uint8_t name[256] = {};
        double intervals[10] = {};
        int32_t count = 0, kind = 0;
        // A false result leaves the state and the screen untouched.
        if (LINE_TYPE_REFERENCE(name, intervals, &count, &kind)) {
          g.name = std::string(qor::pstr_view(name));
          g.count = count;
          for (int i = 0; i < 10; ++i) g.spacing[i] = float(intervals[i]);
          g.kind = kind;
          g.name_shown = true;
          show_all(cmcb);
          cursor = kFieldElement;
        }
        break;
      }
      case kCodeListChoice:
        g.kind = list_choice.lno;
        // `spacing` has ten places, so the count from the list is limited to them.
        g.count = list_choice.segcnt > 10 ? 10 : list_choice.segcnt;
        // The intervals are copied as bytes from their offset in the record, so `segs` must hold
        // at least ten floats.
        std::memcpy(g.spacing, reinterpret_cast<const uint8_t*>(&list_choice) + offsetof(ltype, segs),
                    sizeof g.spacing);
        g.name.clear();
        g.name_shown = false;
        g.index = 1;
        show_all(cmcb);
        cursor = kFieldElement;
        break;
      case kCodeRegister:
        POPUP_OFF(&cmcb->ccb);
        // A special line has no intervals to register; the buzzer is the sole response.
        if (g.kind == kSpecial) {
          BUZZER(&cmcb->ccb);
        } else {
          double intervals[10];
          for (int i = 0; i < 10; ++i) intervals[i] = g.spacing[i];
          LINE_TYPE_REGISTER(intervals, g.kind == kFree ? g.count : spacings_of(g.kind), g.kind);
        }
        break;
      default:
        if (common_kind_key(cmcb, code, keys, &cursor)) break;
        if (code <= kCodeSpacing1 && code > kCodeSpacing1 - 10 && g.kind >= 2 && g.kind <= kFree) {
          cursor = kFieldSpacing;
          // The same numbering as in free_spacing_input, for clicks made from another field. The
          // cursor moves to the spacings even when the box lies beyond the valid intervals; the
          // index is then kept.
          const int32_t k = kCodeSpacing1 - code + 1;
          if (k <= spacings_of(g.kind)) g.index = k;
        }
        break;
    }
  }
  LISTSEL_REGISTED_LTYPE_END(&list_handle);
  LINE_TYPE_WINDOW_CLOSE();
  LINE_TYPE_SAVE();
}

void LINE_MODE_SAVE(CMCB* cmcb) {
  // A special line (kind 7) is not stored, so the mode keeps its former line kind.
  if (g.kind < 0 || g.kind > kFree) return;
  float spacing[10];
  // Negative entries go out as zero in a copy; the screen's own values are left for
  // clean_spacings.
  for (int i = 0; i < 10; ++i) spacing[i] = g.spacing[i] < 0.0f ? 0.0f : g.spacing[i];
  PUT_MODE_LKIND_EX(cmcb->dbcb, g.kind, g.kind == kFree ? g.count : spacings_of(g.kind), spacing);
  uint8_t window[40] = {};
  MODE_DSP_REFRESH(window);
}

}  // extern "C"

// The fill type and colour picker: console fields, the palette copy in the
// temporary viewer, the type cells and the sample drawn into that copy,
// and the frames round the current cells.
#include "colorpick.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/view.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"
#include "y4windca/y4windca.h"

namespace attrchng {

PaletteCorner palette_cell(int32_t n, bool colour) {
  const double x0 = colour ? 25.0 : 225.0;
  double y = 340.0 - 12.0 * (n / 10);
  if (n >= 100 && n <= 199) y -= 10.0;
  if (n >= 200) y -= 20.0;
  return {x0 + 17.0 * (n % 10), y};
}

int32_t palette_table_of(double x) { return x < 210.0 ? 1 : 0; }

std::vector<uint8_t> rect_fill_record(int16_t layer, int16_t vfno, int16_t pen, int16_t face, double x1,
                                      double y1, double x2, double y2) {
  std::vector<uint8_t> b(10, 0);
  qor::st_i16(b.data(), 16);
  qor::st_i16(b.data() + 2, layer);
  qor::st_i16(b.data() + 4, vfno);
  qor::st_i16(b.data() + 6, pen);
  qor::st_i16(b.data() + 8, face);
  auto part = [&](int16_t kind, std::initializer_list<double> v) {
    const size_t at = b.size();
    b.resize(at + 50, 0);
    qor::st_i16(b.data() + at, kind);
    size_t o = at + 2;
    for (double d : v) qor::st_f64(b.data() + o, d), o += 8;
  };
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  part(4, {cx, cy, std::hypot(x2 - cx, y2 - cy)});
  part(2, {x1, y1, x2, y1});
  part(2, {x2, y1, x2, y2});
  part(2, {x2, y2, x1, y2});
  part(2, {x1, y2, x1, y1});
  return b;
}

int32_t append_record(uint8_t* dbcb, const std::vector<uint8_t>& bytes) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, bytes.data(), int16_t(bytes.size()));
  int32_t id = -1;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
  return id;
}

}  // namespace attrchng

namespace {

using namespace attrchng;

constexpr const char* kPalette = "COLORPIC.TBL";
constexpr int16_t kPaletteFolder = 3;
constexpr const char* kViewerTitle =
    "＊＊＊＊ 図面をピックしてペイントカラーとタイプを選択して下さい ＊＊＊＊";
constexpr double kCellWidth = 15.0, kCellHeight = 10.0;
constexpr int32_t kTypeCells = kPaletteTypeMax + 1;
constexpr int32_t kFieldType = 0, kFieldColour = 1, kFieldConfirm = 2;
constexpr int32_t kNumberColumn = 7;
// Result codes of the field inputs.
constexpr int32_t kNewType = -100, kNewColour = -101;
constexpr int32_t kTypeDown = -110, kColourDown = -111, kTypeUp = -112, kColourUp = -113;
constexpr int32_t kGoField0 = -200;
constexpr int32_t kRedrawCells = 15, kRedisplayFrames = 511;

struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lower left, upper right
};

struct Picker {
  bool open = false;
  CCB ccb{};
  // The palette copy and the viewer's drawing.
  std::string copy;  // suite path, empty when no copy was made
  bool viewer = false;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  int16_t frame_attr = 0;
  // The type cells (ids of the 201 fills, in order), the colour they were
  // drawn in, and the sample.
  std::vector<int32_t> cells;
  int32_t cells_colour = -1;
  int32_t sample = -1;
  // The frames: where they stand and whether they are shown.
  Rect frame[2];
  bool frame_shown[2] = {false, false};
};
Picker g;

// A fill element on layer 1, view field 1 over a rectangle.
int32_t write_fill(int16_t pen, int16_t ink, int16_t pattern, const Rect& r) {
  return append_record(g.dbcb, rect_fill_record(1, 1, pen, ATT_FACE(g.dbcb, ink, pattern), r.x1, r.y1, r.x2, r.y2));
}

// Deletes a fill written before, when it is still a live fill.
void delete_fill(int32_t id) {
  if (id < 0) return;
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 1, written = 0;
  REP_PRM_STATUS(g.dbcb, id, &length, &deleted, &written, &kind, &layer, &vfno);
  if (!deleted && kind == 16) DB_IDDEL(g.dbcb, id);
}

Rect cell_rect(int32_t n, bool colour) {
  const PaletteCorner c = palette_cell(n, colour);
  return {c.x, c.y - kCellHeight, c.x + kCellWidth, c.y};
}

// DB_FILLRECTUPDATE: the type cells (flag 0) here, the sample (flag 1) below.
// The 201 type cells in the given colour.
void draw_type_cells(int32_t colour) {
  if (!g.viewer) return;
  DB_BUFFER_START(g.dbcb);
  for (int32_t id : g.cells) delete_fill(id);
  g.cells.clear();
  for (int32_t n = 0; n < kTypeCells; ++n)
    g.cells.push_back(write_fill(2, int16_t(colour), int16_t(n), cell_rect(n, false)));
  DB_BUFFER_END(g.dbcb);
  g.cells_colour = colour;
}

void draw_sample(int32_t colour, int32_t type) {
  if (!g.viewer) return;
  DB_BUFFER_START(g.dbcb);
  delete_fill(g.sample);
  g.sample = write_fill(int16_t(colour), int16_t(colour), int16_t(type), {225.0, 10.0, 393.0, 60.0});
  DB_BUFFER_END(g.dbcb);
}

// A frame (0 type, 1 colour) shown in view output, or erased.
void frame_display(int32_t which, bool on) {
  if (!g.viewer) return;
  const Rect& r = g.frame[which];
  if (on) VO_COLOR_START(g.dbcb);
  else VO_ERASE_START(g.dbcb);
  VO_LINE(g.dbcb, 1, g.frame_attr, r.x1, r.y1, r.x2, r.y1);
  VO_LINE(g.dbcb, 1, g.frame_attr, r.x2, r.y1, r.x2, r.y2);
  VO_LINE(g.dbcb, 1, g.frame_attr, r.x2, r.y2, r.x1, r.y2);
  VO_LINE(g.dbcb, 1, g.frame_attr, r.x1, r.y2, r.x1, r.y1);
  if (on) VO_COLOR_END(g.dbcb);
  else VO_ERASE_END(g.dbcb);
  g.frame_shown[which] = on;
}

// The frame moved to cell n of its table (one unit round the cell).
void frame_set(int32_t which, int32_t n) {
  if (g.frame_shown[which]) frame_display(which, false);
  Rect r = cell_rect(n, which == 1);
  g.frame[which] = {r.x1 - 1.0, r.y1 - 1.0, r.x2 + 1.0, r.y2 + 1.0};
  frame_display(which, true);
}

void show_number(int32_t field, int32_t value) { DSPLY_I(&g.ccb, field, kNumberColumn, 3, value); }

// A work name of its own for the palette copy at the root of the drive of
// folder 3, so that two pickers never share one.
std::string copy_name() {
  char letter = ' ';
  DRIVETESTDRIVE(kPaletteFolder, &letter);
  if (letter == ' ') return {};
  for (int32_t k = 0; k < 100; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "CP%06d.TBL", int((::getpid() + k) % 1000000));
    const std::string path = std::string(1, letter) + ":" + name;
    std::error_code ec;
    if (!std::filesystem::exists(qor::host_path(path).path, ec)) return path;
  }
  return {};
}

void open_viewer() {
  const std::string source = qor::dirs::folder(kPaletteFolder) + kPalette;
  const std::string copy = copy_name();
  if (copy.empty()) return;
  int32_t result = -1;
  const qor::PStr from(source), to(copy);
  FILECOPY(from.raw(), to.raw(), &result);
  if (result != 0) return;
  g.copy = copy;
  TMP_VIEWER_FLIP(1);
  uint8_t window[40] = {};
  if (REP_WND_OPEN_STATUS2() != 2) {
    const qor::PStr title(kViewerTitle);
    if (!TMP_WINDOW_OPEN_LONG(window, title.raw(), to.raw())) return;
  }
  g.viewer = DB_OPEN_LONG(g.dbcb, copy.c_str()) == 0;
}

void console_open() {
  CON_OPEN(&g.ccb, 12, 4);
  const qor::PStr title("カラーとタイプを選択");
  DSP_TITLE(&g.ccb, title.raw());
  const std::string rows[4] = {"タイプ[   ] ", "カラー[   ] ", "\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62\xF2\x62",
                               "確認：      "};
  for (int32_t i = 0; i < 4; ++i) {
    CON_LOCATE(&g.ccb, i, 0);
    DSP_STRING(&g.ccb, int32_t(rows[i].size()), rows[i].data());
  }
  int16_t group = 0;
  GET_HITBOX_ID(&g.ccb, &group);
  HIT_ANY(&g.ccb, group, 0, 0, 1, 11, kGoField0);
  HIT_ANY(&g.ccb, group, 1, 0, 1, 11, kGoField0 - 1);
  HIT_ANY(&g.ccb, group, 3, 0, 1, 6, kGoField0 - 2);
  HIT_BOX_AWAKE(&g.ccb, group);
}

int32_t clamped(int32_t v, int32_t maximum) { return std::clamp<int32_t>(v, 0, maximum); }

void picker_init(int32_t colour, int32_t type) {
  g = Picker{};
  g.open = true;
  open_viewer();
  if (g.viewer) {
    draw_type_cells(colour);
    draw_sample(colour, type);
    g.frame_attr = ATT_LINE(g.dbcb, 2, 1, 0.0, 0.0, 0.0);
  }
  console_open();
  frame_set(0, clamped(type, kPaletteTypeMax));
  frame_set(1, clamped(colour, kPaletteColourMax));
}

// The fill under a palette point and its table: the type (pattern) of a
// cell of the type table, the colour of a cell of the colour table.
bool number_by_pick(double x, double y, double r, int32_t* value, int32_t* table) {
  if (!g.viewer) return false;
  PRMPIC_FILL_SET2(g.dbcb, 1);
  int32_t id = -1;
  PIC_PRM(g.dbcb, x, y, r, &id);
  int16_t kind = 0;
  for (int32_t guard = 0; id >= 0 && guard < 10000; ++guard) {
    int16_t length = 0, layer = 0, vfno = 0;
    uint8_t deleted = 0, written = 0;
    REP_PRM_STATUS(g.dbcb, id, &length, &deleted, &written, &kind, &layer, &vfno);
    if (kind == 16 && id != g.sample) break;
    PIC_NEXT_SP(g.dbcb, &id);
  }
  PRMPIC_FILL_SET2(g.dbcb, 0);
  if (id < 0) return false;
  uint8_t head[10] = {};
  DB_SEEK(g.dbcb, id);
  DB_GET(g.dbcb, head, sizeof head);
  int16_t ink = 0, pattern = 0;
  GET_ATT_FACE(g.dbcb, qor::ld_i16(head + 8), &ink, &pattern);
  *table = palette_table_of(x);
  *value = *table == 1 ? ink : pattern;
  return true;
}

// A number field: typed within its range, stepped with 2 and 4, or picked
// in its own table.
int32_t number_input(int32_t field, int32_t* value) {
  const int32_t maximum = field == kFieldType ? kPaletteTypeMax : kPaletteColourMax;
  for (;;) {
    int32_t v = *value, code = 0;
    double x = 0, y = 0, r = 0;
    INPUT_I(&g.ccb, field, kNumberColumn, 3, &v, &x, &y, &r, &code);
    switch (code) {
      case 0:
        if (v < 0 || v > maximum) {
          ERROR_DISP(&g.ccb, 0);
          show_number(field, *value);
          continue;
        }
        *value = v;
        return field == kFieldType ? kNewType : kNewColour;
      case 2:
        if (*value > 0 && *value <= maximum) --*value;
        return field == kFieldType ? kTypeDown : kColourDown;
      case 4:
        if (*value < maximum) ++*value;
        return field == kFieldType ? kTypeUp : kColourUp;
      case 6: {
        int32_t picked = 0, table = 0;
        if (number_by_pick(x, y, r, &picked, &table) && table == field) {
          *value = picked;
          return field == kFieldType ? kNewType : kNewColour;
        }
        show_number(field, *value);
        continue;
      }
      default:
        show_number(field, *value);
        return code;
    }
  }
}

// The confirmation field: a key, or a pick in either table.
int32_t confirm_input(int32_t* colour, int32_t* type) {
  for (;;) {
    CON_LOCATE(&g.ccb, 3, 6);
    GET_FUNCTION(&g.ccb);
    double x = 0, y = 0, r = 0;
    const int32_t code = CON_RTN2(&g.ccb, &x, &y, &r);
    if (code != 6) return code;
    int32_t picked = 0, table = 0;
    if (!number_by_pick(x, y, r, &picked, &table)) continue;
    if (table == 1) {
      *colour = picked;
      return kNewColour;
    }
    *type = picked;
    return kNewType;
  }
}

}  // namespace

extern "C" {

bool COLORPICK(int32_t, int32_t* colour, int32_t* type) {
  int32_t work_colour = *colour, work_type = *type;
  picker_init(work_colour, work_type);
  show_number(kFieldType, work_type);
  show_number(kFieldColour, work_colour);
  int32_t field = kFieldConfirm;
  bool stepped = false;  // the sample follows a stepped number when the field is left
  bool confirmed = false, done = false;
  while (!done) {
    const int32_t was = field;
    int32_t code = 0;
    if (field == kFieldConfirm) code = confirm_input(&work_colour, &work_type);
    else code = number_input(field, field == kFieldType ? &work_type : &work_colour);
    switch (code) {
      case kNewType:
        show_number(kFieldType, work_type);
        frame_set(0, work_type);
        draw_sample(work_colour, work_type);
        if (field == kFieldType) field = kFieldColour;
        break;
      case kNewColour:
        show_number(kFieldColour, work_colour);
        frame_set(1, work_colour);
        if (work_colour != g.cells_colour) draw_sample(work_colour, work_type);
        if (field == kFieldColour) field = kFieldConfirm;
        break;
      case kTypeDown:
      case kTypeUp:
        show_number(kFieldType, work_type);
        frame_set(0, clamped(work_type, kPaletteTypeMax));
        stepped = true;
        break;
      case kColourDown:
      case kColourUp:
        show_number(kFieldColour, work_colour);
        frame_set(1, clamped(work_colour, kPaletteColourMax));
        stepped = true;
        break;
      case kGoField0:
      case kGoField0 - 1:
      case kGoField0 - 2: field = kGoField0 - code; break;
      case 1: field = std::max(kFieldType, field - 1); break;
      case 3: field = std::min(kFieldConfirm, field + 1); break;
      case kRedrawCells: draw_type_cells(work_colour); break;
      case kRedisplayFrames:
        frame_display(0, true);
        frame_display(1, true);
        break;
      case 5:
      case 8: confirmed = true, done = true; break;
      case 7: done = true; break;
      default: break;
    }
    if (stepped && field != was) {
      draw_sample(work_colour, work_type);
      stepped = false;
    }
  }
  COLORPICKFINISH();
  if (work_colour != *colour || work_type != *type) *colour = work_colour, *type = work_type;
  return confirmed;
}

void COLORPICKFINISH(void) {
  if (!g.open) return;
  for (int32_t which : {0, 1})
    if (g.frame_shown[which]) frame_display(which, false);
  if (g.viewer) DB_CLOSE(g.dbcb);
  g.viewer = false;
  if (!g.copy.empty()) {
    uint8_t window[40] = {};
    TMP_WINDOW_CLOSE(window);
    TMP_VIEWER_FLIP(0);
    std::error_code ec;
    std::filesystem::remove(qor::host_path(g.copy).path, ec);
    g.copy.clear();
  }
  HIT_BOX_ALLKILL(&g.ccb);
  CON_CLOSE(&g.ccb);
  g.open = false;
}

}  // extern "C"

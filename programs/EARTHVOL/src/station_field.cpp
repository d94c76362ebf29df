/*
 * Keeps a table of console fields where a station is shown and typed either as number and plus or
 * as an added distance. The stored value is the added distance in both forms; the station form
 * converts it for display and back after entry. SOK_TUI_INIT comes first, then an id, SOK_TUI_SET
 * and a first SOK_TUI_DSP, which fixes the bracket offset and the form that SOK_TUI_INP relies on.
 * A picked cross section is a second source for the value and is stored the same way as a typed
 * one.
 */
#include "station_field.h"

#include <cstring>

#include "framework/framework.h"
#include "items.h"
#include "qcore/text.h"
#include "roadcmn/conditions.h"
#include "roadcmn/console.h"
#include "roadcmn/fields.h"
#include "roadcmn/list_window.h"
#include "roadcmn/stations.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"

namespace earthvol {

namespace {

// SOK_TUI_SET refuses id 0, so slot 0 stays zeroed and field() can return it for an id out of
// range.
SOK_TUI_FIELD g_fields[kMaxFields + 1];
int32_t g_next = 0;
int32_t g_group = 0;

constexpr double kPickRadius = 2.0;

bool input_form(uint8_t form) { return form == 0 || form == 1 || form == 4 || form == 5; }

void show_value(SOK_TUI_FIELD& f, bool station) {
  // First cell inside the bracket. In station form the number takes 4 cells, the drawn "+" the
  // next, and the plus starts at + 5: with column 0 and label "測点" the bracket is at 4, the number
  // at 5 and the plus at 10.
  const int32_t at = f.column + f.bracket + 1;
  const uint8_t colour = input_form(f.form) ? 3 : 5;
  if (station) {
    int32_t no = 0;
    float plus = 0;
    road::st::KYORI_SOKTEN(f.value, no, plus);
    road::DISPCINTG(colour, f.row, at, 4, no);
    road::DISPCREAL(colour, f.row, at + 5, 3, 3, plus);
  } else {
    road::DISPCREAL(colour, f.row, at, 7, 3, f.value);
  }
}

}  // namespace

bool station_mode() {
  uint8_t mode[road::kGrJknSize] = {};
  road::CRTJKN_MODEGET(0, mode);
  return mode[11] != 0;
}

void SOK_TUI_INIT() {
  std::memset(g_fields, 0, sizeof g_fields);
  g_next = 0;
  road::NCON_SEL_GET(g_group);
}

void SOK_TUI_IDGET(int32_t& id) {
  if (g_next < kMaxFields) ++g_next;
  id = g_next;
}

void SOK_TUI_SET(int32_t id, uint8_t form, uint8_t label1, uint8_t label2, int16_t row, int16_t column) {
  if (id < 1 || id > kMaxFields) return;
  SOK_TUI_FIELD& f = g_fields[id];
  f = SOK_TUI_FIELD{};
  f.form = form, f.label1 = label1, f.label2 = label2, f.row = row, f.column = column;
  f.station_form = 1;
}

const SOK_TUI_FIELD& field(int32_t id) { return g_fields[id < 1 || id > kMaxFields ? 0 : id]; }

std::string field_text(const SOK_TUI_FIELD& f, bool mode) {
  // Forms 0 to 3 follow the mode, 4 to 7 show the other form.
  const bool station = (f.form <= 3) == mode;
  std::string label;
  if (station) label = f.label1 == 0 ? "測    点" : f.label1 == 1 ? "測点" : "";
  else label = f.label2 == 0 ? "追加距離" : f.label2 == 1 ? "追距" : "";
  const bool input = input_form(f.form);
  const std::string inner = station ? "    +       " : std::string(11, ' ');
  return label + (input ? "[" : "(") + inner + (input ? "]" : ")");
}

void SOK_TUI_DSP(int32_t id, double added) {
  if (id < 1 || id > kMaxFields) return;
  SOK_TUI_FIELD& f = g_fields[id];
  const bool mode = station_mode();
  // Label, brackets and form are settled once per SOK_TUI_SET, so a later change of the display
  // mode does not reach a field already shown.
  if (!f.shown) {
    const std::string text = field_text(f, mode);
    size_t at = text.find('[');
    if (at == std::string::npos) at = text.find('(');
    f.bracket = int16_t(at);
    f.station_form = text.find('+') != std::string::npos;
    road::OCTCDISP(2, f.row, f.column, qor::PStr(text.substr(0, at)).raw());
    road::OCTCDISP(3, f.row, f.column + int32_t(at), qor::PStr(text.substr(at)).raw());
    if (input_form(f.form)) {
      road::NCON_SEL_SET(g_group, f.row, f.column + int32_t(at), f.row, f.column + int32_t(text.size()) - 1,
                         qor::PStr("").raw(), id - 10000);
      road::NCON_SEL_ON(g_group);
    }
    f.shown = 1;
  }
  f.value = added;
  // Odd forms show the value only once the field has been shown.
  show_value(f, f.station_form != 0);
}

bool GET_SYUGO_NAM(double x, double y, std::string& name16, int32_t& element) {
  int32_t n = -1;
  PIC_PRM(DBCB, x, y, kPickRadius, &n);
  if (n > 0) PIC_SET(DBCB, &n);
  // Set before the tests below, so the caller gets the element number even when the result is
  // false.
  element = n;
  if (n <= 0) return false;
  DB_SEEK(DBCB, n);
  int32_t at = 0;
  if (DB_RTN(DBCB, &at) != 0) return false;
  int16_t rest = 0;
  DB_REST_RECORD(DBCB, &rest);
  // The name fills bytes 4 to 19, so a shorter record cannot hold it.
  if (rest < 20) return false;
  std::string b(size_t(rest), '\0');
  DB_GET(DBCB, b.data(), rest);
  if (qor::ld_i16(b.data()) != 13) return false;
  name16 = b.substr(4, 16);
  return true;
}

void READ_TUIKAL(const std::string& name16, double& added, bool& ok) { ok = distance_of_set_name(name16, added); }

void SOK_TUI_INP(int32_t id, double& added, int32_t& key) {
  key = 7;
  if (id < 1 || id > kMaxFields) return;
  SOK_TUI_FIELD& f = g_fields[id];
  const int32_t at = f.column + f.bracket + 1;
  // Edited as a copy: the field and `added` change only when the key ends as 0.
  double value = f.value;
  if (f.station_form) {
    int32_t no = 0;
    float plus = 0;
    road::st::KYORI_SOKTEN(f.value, no, plus);
    int16_t station = int16_t(no), k = 0;
    road::KEYINTG(int16_t(f.row), int16_t(at), 4, station, k);
    key = k;
    // The plus is asked for only after the number was ended with key 0; any other key skips it and
    // leaves the old value.
    if (key == 0) {
      double p = plus;
      road::KEYREAL(f.row, at + 5, 3, 3, p, key);
      if (key == 0) road::st::SOKTEN_KYORI(station, float(p), value);
    }
  } else {
    road::KEYREAL(f.row, at, 7, 3, value, key);
  }
  // Key 6 takes the distance from the picked section. If the pick fails, the key stays 6 and
  // `added` is untouched; if it succeeds, the key becomes 0 and the value is stored below like a
  // typed one.
  if (key == 6) {
    std::string name;
    int32_t element = -1;
    const auto& a = road::OSCRTCMN();
    if (!GET_SYUGO_NAM(a.pick_x, a.pick_y, name, element)) return;
    bool ok = false;
    READ_TUIKAL(name, value, ok);
    if (!ok) return;
    key = 0;
  }
  if (key == 0) {
    f.value = value;
    added = value;
    show_value(f, f.station_form != 0);
  }
}

}  // namespace earthvol

// The selection windows of Y4_SCALS on the console: the drawing kinds of
// the standard and the standard layer names of a kind, each a numbered list
// with a number field; 0 or the cancel key chooses nothing.
#include <cstring>
#include <string>
#include <vector>

#include "qcore/text.h"
#include "tables.h"
#include "y4_scals/y4_scals.h"
#include "y4conlib/y4conlib.h"

// Shows the drawing kinds or a kind's layer names as a numbered list, reads a number and hands
// back the chosen record. Both entry points build one row for each table record and pass the rows
// to choose(), whose answer counts from 1, with 0 for no choice. They use that answer less one as
// the position in the same list, so rows must not be sorted or filtered apart from it.
void scals_fill_entry(const scals::Layer& l, STANDARD_LAYER_ENTRY* e);

namespace {

constexpr int kColumns = 40;

void show(CCB* ccb, int line, const std::string& s) {
  char row[kColumns];
  qor::put_fixed(row, sizeof row, s);
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, kColumns, row);
}

// Shows the rows and reads a number 1..rows; 0 when nothing was chosen.
int choose(const std::string& title, const std::vector<std::string>& rows) {
  const int n = static_cast<int>(rows.size());
  CCB ccb{};
  // One line for each row and a last one, line n, for the number field.
  CON_OPEN(&ccb, kColumns, n + 1);
  qor::PStr t(title);
  if (!title.empty()) DSP_TITLE(&ccb, t.raw());
  for (int i = 0; i < n; ++i) {
    std::string no = std::to_string(i + 1);
    while (no.size() < 3) no.insert(no.begin(), ' ');
    show(&ccb, i, no + " " + rows[size_t(i)]);
  }
  int chosen = 0;
  for (;;) {
    show(&ccb, n, "番号[   ]");
    // The two characters of the label take four columns and the bracket the fifth, so the
    // three-digit field starts at column 5, counted from 0.
    CON_LOCATE(&ccb, n, 5);
    int32_t value = 0;
    GET_INT(&ccb, &value, 3);
    const int32_t code = CON_RTN(&ccb);
    // Code 7 is the cancel key and leaves whatever number was typed.
    if (code == 7) break;
    // Other keys end the input without confirming it; the field is drawn blank and read again.
    if (code != 0 && code != 5 && code != 8) continue;
    if (value == 0) break;
    if (value >= 1 && value <= n) {
      chosen = value;
      break;
    }
    // A number outside the list sounds the buzzer and asks again. With an empty list just 0 or
    // cancel gets out.
    BUZZER(&ccb);
  }
  CON_CLOSE(&ccb);
  return chosen;
}

void put_field(uint8_t* field, const std::string& s) {
  std::memset(field, 0, 81);
  qor::pstr_set(field, s, 80);
}
// Null gives an empty text, so the list window can be called without a title or prefix.
std::string text(const uint8_t* p) { return p ? std::string(qor::pstr_view(p)).substr(0, 80) : std::string(); }

}  // namespace

extern "C" {

bool SCAD_ZMEN_SELECT_WAKE(const uint8_t*, uint8_t* kind_key1, uint8_t* layer_prefix, uint8_t* kind_key2,
                           uint8_t* drawing_kind, int32_t, uint8_t* chosen) {
  // Cleared before the window opens, so a cancelled selection does not leave an old 1 behind.
  if (chosen) *chosen = 0;
  const scals::Tables& t = scals::tables();
  std::vector<std::string> rows;
  for (const scals::Kind& k : t.kinds) rows.push_back(k.name);
  const int pick = choose("図面種別選択", rows);
  if (pick == 0) return false;
  const scals::Kind& k = t.kinds[size_t(pick - 1)];
  put_field(kind_key1, k.key1);
  put_field(kind_key2, k.key2);
  put_field(drawing_kind, k.kind);
  // A prefix of 1 to 80 bytes is kept; an empty one or one with an impossible length byte is
  // replaced by the standard's default.
  if (layer_prefix[0] == 0 || layer_prefix[0] > 80) put_field(layer_prefix, t.def_prefix);
  if (chosen) *chosen = 1;
  return true;
}

bool SCAD_NAME_LIST_WAKE(const uint8_t* title, const uint8_t* kind_key1, const uint8_t* layer_prefix,
                         const uint8_t* kind_key2, const uint8_t* drawing_kind, const uint8_t*, int32_t,
                         STANDARD_LAYER_ENTRY* result) {
  // These pointers into the cached tables are used again after the window closes, so the tables
  // must not be reloaded while it is open.
  const auto layers = scals::layers_of(text(kind_key1), text(kind_key2), text(drawing_kind));
  const std::string prefix = text(layer_prefix);
  std::vector<std::string> rows;
  for (const scals::Layer* l : layers) rows.push_back(prefix.empty() ? l->name : prefix + "-" + l->name);
  const int pick = choose(text(title), rows);
  if (pick == 0) return false;
  // The row shows the prefix, but the entry gets the bare layer name.
  scals_fill_entry(*layers[size_t(pick - 1)], result);
  return true;
}

}  // extern "C"

// The description file of a list read into a form table and records.
#include "form_file.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"

namespace listhost {
namespace {

// Turns the description file into a filled form table plus the title, button set and records.
// read_list_file takes one line at a time, split() cuts it at the bars, and the first field
// chooses what is done: add() registers an item and record() converts values into slots. Items
// must stand before the first record, since a record is measured against the items registered so
// far. The first bad line ends the reading with a reason, and the form and the records then hold
// what came before it.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = line.find('|', from);
    fields.push_back(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return fields;
    from = bar + 1;
  }
}

// A finite number within 32-bit integers, written whole.
bool number(const std::string& text, double* value) {
  // strtod reads an empty text as 0 with its end at the terminator, so without this test an empty
  // field would pass as a number.
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // The whole text must be consumed: "12x" stops at the x and is refused. The range keeps later
  // casts to int32_t defined.
  return end && *end == '\0' && std::isfinite(*value) && std::fabs(*value) <= 2147483647.0;
}

int32_t add(FORM_TABLE* form, const std::vector<std::string>& f, bool displayed) {
  double v[7];
  for (int i = 0; i < 7; ++i)
    if (!number(f[size_t(i) + 2], &v[i])) return LISTCT_BAD_ITEM;
  const std::string& title = f[9];
  const size_t n = title.size();
  const std::string colours(n, '1');
  const std::string list(n, ' ');
  // The length counts bytes, so a title of 6 bytes gives "[", four blanks and "]", with colours
  // "122221". A title under 2 bytes has no room for brackets.
  const std::string input = n >= 2 ? "[" + std::string(n - 2, ' ') + "]" : std::string(n, ' ');
  const std::string input_colours = n >= 2 ? "1" + std::string(n - 2, '2') + "1" : colours;
  const qor::PStr t(title), s(f.size() > 10 ? f[10] : title), tc(colours), lt(list),
      lc(colours), it(input), ic(input_colours), name(qor::trim_right(title));
  const char kind = f[1].size() == 1 ? f[1][0] : '?';
  // Clamped before the cast, so 40000 becomes 32767 rather than wrapping; a fraction is dropped.
  const auto i16 = [](double x) { return int16_t(std::clamp(x, -32768.0, 32767.0)); };
  if (!displayed)
    return FORM_ADD_NONDSP(form, kind, i16(v[0]), i16(v[1]), i16(v[0]), v[2], v[3], v[4],
                           i16(v[5]), i16(v[6]), t.raw(), tc.raw(), lt.raw(), lc.raw(), it.raw(),
                           ic.raw(), name.raw(), 0);
  return FORM_ADD2(form, kind, i16(v[0]), i16(v[1]), i16(v[0]), v[2], v[3], v[4], i16(v[5]),
                   i16(v[6]), t.raw(), s.raw(), tc.raw(), lt.raw(), lc.raw(), it.raw(), ic.raw(),
                   name.raw(), 0);
}

bool record(const FORM_TABLE* form, const std::vector<std::string>& f, ITEM_VALUES* values) {
  std::memset(values, ' ', sizeof *values);
  // The first field is the word "record", so three items need four fields, and "record|5||AB"
  // fits.
  if (int32_t(f.size()) - 1 != form->item_count) return false;
  for (int32_t i = 1; i <= form->item_count; ++i) {
    const FORM_ITEM& it = form->items[i - 1];
    const std::string& text = f[size_t(i)];
    uint8_t* slot = values->slots[i - 1];
    double v = it.unset_value;
    if (it.kind == 'C') {
      std::memcpy(slot, text.data(), qor::safe_cut(text, kItemSlot));
      continue;
    }
    // An empty field leaves v at the item's unset value.
    if (!text.empty() && !number(text, &v)) return false;
    if (it.kind == 'R')
      qor::st_f64(slot, v);
    else
      qor::st_i32(slot, int32_t(v));
  }
  return true;
}

}  // namespace

std::string read_list_file(const std::string& suite_path, FORM_TABLE* form, ListFile* out) {
  const qor::HostPath host = qor::host_path(suite_path);
  std::ifstream in(host.path, std::ios::binary);
  if (!host.ok() || !in) return suite_path + ": cannot be read";
  FORM_STT(form, false, false);
  bool short_allowed = false;
  std::string line;
  // Blank and "#" lines are counted too, so the number in a message matches the file.
  for (int at = 1; std::getline(in, line); ++at) {
    // Taken off before the empty test, or a blank line ending in CR LF would be refused as not
    // understood.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = split(line);
    const std::string where = suite_path + ":" + std::to_string(at) + ": ";
    const std::string& what = f[0];
    double v = 0;
    if (what == "title" && f.size() == 2) {
      out->title = f[1];
    } else if (what == "buttons" && f.size() == 2 && number(f[1], &v) && v >= 0 && v <= 3) {
      out->button_set = int16_t(v);
    } else if (what == "short" && f.size() == 2) {
      short_allowed = f[1] == "1";
    } else if (what == "file" && f.size() == 2) {
      FORM_FILE_NAME_PUT(form, qor::PStr(f[1]).raw());
    } else if ((what == "item" || what == "stored") && (f.size() == 10 || f.size() == 11)) {
      const int32_t rc = add(form, f, what == "item");
      if (rc != LISTCT_OK) return where + "item refused (" + std::to_string(rc) + ")";
    } else if (what == "dic" && (f.size() == 3 || f.size() == 4) && number(f[1], &v)) {
      const int32_t rc = DIC_ADD2(form, int16_t(v), qor::PStr(f[2]).raw(),
                                  qor::PStr(f.size() == 4 ? f[3] : f[2]).raw());
      if (rc != LISTCT_OK) return where + "entry refused (" + std::to_string(rc) + ")";
    } else if (what == "record") {
      ITEM_VALUES values;
      if (!record(form, f, &values)) return where + "a value for each item";
      out->records.push_back(values);
    } else {
      // A known word with a wrong number of fields or a bad number also lands here.
      return where + "not understood";
    }
  }
  // Set after the last line, so "short" may stand anywhere, and the last one counts.
  form->short_mode_allowed = short_allowed;
  return "";
}

}  // namespace listhost

// The window of numbered fields of the DXF condition programs.
#include <string>

#include "dxfcnd/dxfcnd_task.h"
#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

namespace dxfcnd {

namespace {

// Draws one line per field, then loops over console input until the user confirms or cancels.
// Accepted numbers go straight into the caller's fields, so those typed before a cancel stay there
// although the result is false. Screen line i always belongs to field i, and the line after the
// last holds the key help.
constexpr int32_t kCaptionColumns = 16;
constexpr int32_t kColumns = 34;

// The opening bracket stands in column 16, so the digits start in column 17.
int32_t value_column(const Field&) { return kCaptionColumns + 1; }

void show_value(CCB* ccb, int32_t line, const Field& f) {
  CON_LOCATE(ccb, line, value_column(f));
  DSP_INT(ccb, f.value, f.width);
}

}  // namespace

bool edit_fields(const std::string& title, std::vector<Field>& fields) {
  const int32_t n = int32_t(fields.size());
  CCB ccb{};
  CON_OPEN(&ccb, kColumns, n + 1);
  const qor::PStr t(title);
  DSP_TITLE(&ccb, t.raw());
  for (int32_t i = 0; i < n; ++i) {
    const Field& f = fields[size_t(i)];
    std::string line = f.caption.substr(0, qor::safe_cut(f.caption, kCaptionColumns));
    line.resize(kCaptionColumns, ' ');
    line += '[' + std::string(size_t(f.width), ' ') + "] " + std::to_string(f.lo) + '-' + std::to_string(f.hi);
    CON_LOCATE(&ccb, i, 0);
    DSP_STRING(&ccb, int32_t(line.size()), line.data());
    show_value(&ccb, i, f);
  }
  const std::string keys = "5:確認  7:取消";
  CON_LOCATE(&ccb, n, 0);
  DSP_STRING(&ccb, int32_t(keys.size()), keys.data());

  bool confirmed = false;
  // An empty list skips the loop and returns false, which also keeps the modulo below from
  // dividing by zero.
  for (int32_t i = 0; n > 0;) {
    Field& f = fields[size_t(i)];
    // Input goes into a copy, so a rejected number never reaches the field and the redraw brings
    // back the old one.
    int32_t v = f.value;
    CON_LOCATE(&ccb, i, value_column(f));
    GET_INT(&ccb, &v, f.width);
    const int32_t fun = CON_RTN(&ccb);
    if (fun == 0 && (v < f.lo || v > f.hi)) {
      ERROR_DISP(&ccb, 0);
      show_value(&ccb, i, f);
      continue;
    }
    if (fun == 0) f.value = v;
    show_value(&ccb, i, f);
    if (fun == 5 || fun == 8) {
      confirmed = true;
      break;
    }
    if (fun == 7) break;
    if (fun == 0) i = (i + 1) % n;
    else if (fun == 3 && i < n - 1) ++i;
    else if (fun == 1 && i > 0) --i;
  }
  CON_CLOSE(&ccb);
  return confirmed;
}

}  // namespace dxfcnd

// Input fields: the typed value's check, its store and its echo in the
// window, and the calls that wait for a value.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "internal.h"
#include "qcore/text.h"

namespace qor::con {

namespace detail {

namespace {

// Takes an optional sign followed by digits only, and writes v only on success, so a refused text
// leaves the caller's number alone.
bool parse_int(const std::string& t, int32_t& v) {
  std::string_view s = trim(t);
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  // A lone sign has no digits and is refused here; otherwise the loop would not run and "-" would
  // count as 0.
  if (i == s.size()) return false;
  long long x = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    x = x * 10 + (s[i] - '0');
    // Checking after each digit keeps x from overflowing however long the text is. The bound is
    // one above INT32_MAX so that "-2147483648" gets through: x reaches 2147483648 and is negated
    // to INT32_MIN. The same digits without the minus pass here and are refused by the range check
    // below.
    if (x > 2147483648LL) return false;
  }
  if (s[0] == '-') x = -x;
  if (x > INT32_MAX || x < INT32_MIN) return false;
  v = static_cast<int32_t>(x);
  return true;
}

// Checks the characters itself before strtod sees them, so exponents, hex, "inf" and "nan", which
// strtod would take, are refused. "5." and ".5" pass; "." fails because at least one digit is
// required.
bool parse_real(const std::string& t, double& v) {
  std::string_view s = trim(t);
  if (s.empty()) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  bool digit = false, dot = false;
  for (size_t k = i; k < s.size(); ++k) {
    if (s[k] >= '0' && s[k] <= '9') digit = true;
    else if (s[k] == '.' && !dot) dot = true;
    else return false;
  }
  if (!digit) return false;
  // strtod needs a terminated string, which a string_view does not promise, hence the copy.
  v = std::strtod(std::string(s).c_str(), nullptr);
  return true;
}

// Context handed through read_input's void pointer to accept_int. GET_INT fills value with a real
// address, so the accept function writes through it without a null test.
struct IntField {
  int32_t* value;
  int width;
};
// Returning false refuses the text before *value is touched; returning true on a typed number
// means it is both stored and echoed.
bool accept_int(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<IntField*>(ctx);
  int32_t v = 0;
  if (t.empty()) return true;  // Enter alone keeps the value
  if (!parse_int(t, v)) return false;
  // The sign counts towards the width: "-123" is four characters and is refused at width 3. A
  // width of 0 or less sets no limit.
  if (f->width > 0 && static_cast<int>(trim(t).size()) > f->width) return false;
  *f->value = v;
  write_text(w, format_int(v, f->width));
  return true;
}

struct RealField {
  double* value;
  int places, decimals;
};
bool accept_real(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<RealField*>(ctx);
  double v = 0;
  if (t.empty()) return true;
  if (!parse_real(t, v)) return false;
  *f->value = v;
  write_text(w, format_real(v, f->places, f->decimals));
  return true;
}

struct DmsField {
  double* value;
  int width, decimals;
  DmsForm form;
  bool unsigned_only;
};
bool accept_dms(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<DmsField*>(ctx);
  double v = 0;
  if (t.empty()) return true;
  if (!parse_dms(t, v)) return false;
  // Runs before the store, so a refused negative angle leaves the old one in place. Zero passes.
  if (f->unsigned_only && v < 0) return false;
  *f->value = v;
  write_text(w, format_dms(v, f->width, f->decimals, f->form));
  return true;
}

// Either chars or pstr is set, and accept_text picks the way of storing by testing chars. max
// limits what is stored, shown what is echoed.
struct TextField {
  int32_t* length;
  char* chars;  // GET_STRING: characters; null for the scrolling field
  uint8_t* pstr;
  int max, shown;
};
bool accept_text(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<TextField*>(ctx);
  std::string s(std::string_view(t).substr(0, safe_cut(t, static_cast<size_t>(std::max(f->max, 0)))));
  if (f->chars) {
    // No terminating null is written; the caller learns the end of the text from *length alone.
    std::memcpy(f->chars, s.data(), s.size());
  } else {
    pstr_set(f->pstr, s);
    // Reading the text back makes the length and the echo follow what the field now holds.
    s = pstr_of(f->pstr);
  }
  *f->length = static_cast<int32_t>(s.size());
  write_text(w, fit(s, f->shown));
  return true;
}

struct PairField {
  double *x, *y;
  int line, cx, cy;
};
// Takes two numbers parted by a comma or blanks: "12.5,30" becomes "12.5 30" and gives x 12.5 and
// y 30. A comma is therefore no decimal sign: "12,5 30" splits into three parts and is refused.
bool accept_pair(void* ctx, Window& w, const std::string& t) {
  auto* f = static_cast<PairField*>(ctx);
  if (t.empty()) return true;
  std::string a = t;
  std::replace(a.begin(), a.end(), ',', ' ');
  std::istringstream in(a);
  std::string sx, sy, more;
  in >> sx >> sy;
  double x = 0, y = 0;
  // Both numbers are parsed into locals before either is stored, so a bad second one cannot leave
  // a half-changed pair. If only one was typed, sy is empty and parse_real refuses it.
  if (in >> more || !parse_real(sx, x) || !parse_real(sy, y)) return false;
  *f->x = x;
  *f->y = y;
  write_at(w, f->line, f->cx, xy_text(x));
  write_at(w, f->line, f->cy, xy_text(y));
  return true;
}

// typed tells an answered "n" from no answer at all; yes has meaning only when typed is set.
struct YesNo {
  bool typed = false, yes = false;
};
bool accept_yn(void* ctx, Window&, const std::string& t) {
  std::string_view s = trim(t);
  if (s.size() != 1) return false;
  // Setting bit 0x20 folds ASCII capitals to small letters: 'Y' 0x59 becomes 'y' 0x79.
  char c = static_cast<char>(s[0] | 0x20);
  if (c != 'y' && c != 'n') return false;
  static_cast<YesNo*>(ctx)->typed = true;
  static_cast<YesNo*>(ctx)->yes = c == 'y';
  return true;
}

// For calls that store no text. It never looks at its context, so they can pass nullptr.
bool accept_none(void*, Window&, const std::string&) { return true; }

// Shared body of the four DMS calls, which leave the locking to it. The field record lives in this
// frame and is valid only until the function returns.
void dms_input(CCB* ccb, const char* name, double* angle, int32_t width, int32_t decimals,
               int32_t mode, DmsForm form, bool unsigned_only) {
  Lock l(st().mu);
  DmsField f{angle, width, decimals, form, unsigned_only};
  read_input(ccb, name, std::to_string(width) + ' ' + std::to_string(decimals) + ' ' +
             std::to_string(mode), FieldKind::Dms, width, accept_dms, &f);
}

void real_input(CCB* ccb, const char* name, FieldKind kind, double* value, int places,
                int decimals, const std::string& args) {
  Lock l(st().mu);
  RealField f{value, places, decimals};
  // The field width is the sum of both parts, 11 for places 7 and decimals 4; negative decimals
  // add nothing.
  read_input(ccb, name, args, kind, places + std::max(decimals, 0), accept_real, &f);
}

std::string args3(int a, int b, int c) {
  return std::to_string(a) + ' ' + std::to_string(b) + ' ' + std::to_string(c);
}

}  // namespace

// Cuts or pads with blanks to width: "AB" at 5 gets three blanks. Padding follows the cut, so a
// cut that falls short of width is filled up too. A negative width gives an empty text.
std::string fit(std::string_view t, int width) {
  std::string s(t.substr(0, safe_cut(t, static_cast<size_t>(std::max(width, 0)))));
  if (static_cast<int>(s.size()) < width) s.append(width - s.size(), ' ');
  return s;
}

std::string xy_text(double v) { return format_real(v, 7, 4); }

}  // namespace detail
}  // namespace qor::con

// =============================================================== exports

using namespace qor;
using namespace qor::con;
using namespace qor::con::detail;

extern "C" {

// -------------------------------------------------------------------- input

void GET_INT(CCB* ccb, int32_t* value, int32_t width) {
  Lock l(st().mu);
  int32_t scratch = 0;
  // With a null value the input still runs and is checked as usual; the number lands in scratch
  // and is dropped.
  IntField f{value ? value : &scratch, width};
  read_input(ccb, "GET_INT", std::to_string(width), FieldKind::Int, width, accept_int, &f);
}

void GET_REAL(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_REAL", FieldKind::Real, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

void GET_REAL2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_REAL2", FieldKind::Real, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

void GET_LENGTH(CCB* ccb, double* value) {
  double scratch = 0;
  real_input(ccb, "GET_LENGTH", FieldKind::Length, value ? value : &scratch, 4, 4, "");
}

void GET_LENGTH2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode) {
  double scratch = 0;
  real_input(ccb, "GET_LENGTH2", FieldKind::Length, value ? value : &scratch, places, decimals,
             args3(places, decimals, mode));
}

// *length works both ways: on entry the room in chars, on return the number of characters stored.
// If either pointer is null the call still waits for input but stores nothing.
void GET_STRING(CCB* ccb, int32_t* length, void* chars) {
  Lock l(st().mu);
  if (!length || !chars) {
    read_input(ccb, "GET_STRING", "", FieldKind::Function, 0, accept_none, nullptr);
    return;
  }
  // The caller's length is held to 0 to 255, so 300 is treated as 255 and -1 as 0.
  int max = std::clamp(*length, 0, 255);
  int32_t n = 0;  // Enter alone gives the empty text
  TextField f{&n, static_cast<char*>(chars), nullptr, max, max};
  read_input(ccb, "GET_STRING", std::to_string(max), FieldKind::Text, max, accept_text, &f);
  *length = n;
}

void GET_STRING_SCROOL(CCB* ccb, int32_t shown, int32_t* length, uint8_t* text) {
  Lock l(st().mu);
  if (!length || !text) {
    read_input(ccb, "GET_STRING_SCROOL", "", FieldKind::Function, 0, accept_none, nullptr);
    return;
  }
  int max = std::clamp(*length, 0, 255);
  int32_t n = pstr_view(text).size();  // Enter alone keeps the text
  // Up to max characters are stored while the echo is fitted to shown, so a long text can be kept
  // whole behind a narrow field.
  TextField f{&n, nullptr, text, max, std::max(shown, 0)};
  read_input(ccb, "GET_STRING_SCROOL", std::to_string(shown) + ' ' + std::to_string(max),
             FieldKind::Text, shown, accept_text, &f);
  *length = n;
}

void GET_FUNCTION(CCB* ccb) {
  Lock l(st().mu);
  read_input(ccb, "GET_FUNCTION", "", FieldKind::Function, 0, accept_none, nullptr);
}

void GET_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Signed, false);
}

// Differs from GET_DMS in its display form and in refusing negative angles.
void GET_ABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_ABS_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Absolute,
            true);
}

void GET_DIRECT_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_DIRECT_DMS", angle ? angle : &scratch, width, decimals, mode,
            DmsForm::Direction, true);
}

void GET_UNABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode) {
  double scratch = 0;
  dms_input(ccb, "GET_UNABS_DMS", angle ? angle : &scratch, width, decimals, mode, DmsForm::Signed,
            false);
}

void GET_XY3(CCB* ccb, int32_t mode, int32_t line, int32_t col_x, int32_t col_y, double* x,
             double* y) {
  Lock l(st().mu);
  double sx = 0, sy = 0;
  PairField f{x ? x : &sx, y ? y : &sy, line, col_x, col_y};
  // The position must be set before read_input so that the entry starts at the x column. The echo
  // does not depend on it, since PairField carries its own line and columns.
  if (Window* w = win(ccb)) {
    w->line = line;
    w->col = col_x;
  }
  read_input(ccb, "GET_XY3",
             std::to_string(mode) + ' ' + std::to_string(line) + ' ' + std::to_string(col_x) +
                 ' ' + std::to_string(col_y),
             FieldKind::Pair, 0, accept_pair, &f);
}

bool GET_YN(CCB* ccb) {
  Lock l(st().mu);
  YesNo yn;
  int32_t status = read_input(ccb, "GET_YN", "", FieldKind::YesNo, 1, accept_yn, &yn);
  // A typed answer wins over the status: "n" gives false even when the status is 5 or 8. Without
  // one, those two statuses count as yes and any other as no.
  return yn.typed ? yn.yes : (status == 5 || status == 8);
}

// Hands back read_input's status as the result; with a null code it still waits.
void CON_SCAN(CCB* ccb, int32_t* code) {
  Lock l(st().mu);
  int32_t s = read_input(ccb, "CON_SCAN", "", FieldKind::Function, 0, accept_none, nullptr);
  if (code) *code = s;
}

}  // extern "C"

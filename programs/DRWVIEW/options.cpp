/*
 * Turns the argument list into an Options value. parse takes the words in pairs, a name and its
 * value, and passes the value to a converter that returns false unless the whole text fits. The
 * first bad pair ends the parse with a message and no options.
 */
#include "options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "qcore/text.h"

namespace drwview {

namespace {

// Reads into 64 bits, so 3000000000 arrives whole and fails the range test instead of wrapping.
// Trailing characters fail too, and out keeps its value on failure.
bool to_int(const std::string& s, int32_t lo, int32_t hi, int32_t& out) {
  int64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return false;
  out = int32_t(v);
  return true;
}

bool to_real(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod leaves errno alone on success, so an old value would make a good number fail.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return errno == 0 && end == s.c_str() + s.size() && std::isfinite(out);
}

// "WxH", each 1 to 8192.
bool to_size(const std::string& s, int32_t& w, int32_t& h) {
  size_t x = s.find('x');
  return x != std::string::npos && to_int(s.substr(0, x), 1, 8192, w) && to_int(s.substr(x + 1), 1, 8192, h);
}

// "X0,Y0,X1,Y1" with X0 < X1 and Y0 < Y1.
bool to_rect(const std::string& s, double r[4]) {
  size_t from = 0;
  for (int k = 0; k < 4; ++k) {
    size_t comma = k < 3 ? s.find(',', from) : s.size();
    // The fourth part runs to the end of the text, so a fifth number shows up here as a further
    // comma.
    if (comma == std::string::npos || (k == 3 && s.find(',', from) != std::string::npos)) return false;
    if (!to_real(s.substr(from, comma - from), r[k])) return false;
    from = comma + 1;
  }
  return r[0] < r[2] && r[1] < r[3];
}

}  // namespace

std::optional<Options> parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Tested before the name is looked at, so a lone last word gets this message even when the
    // name is known.
    if (i + 1 >= args.size()) {
      error = a + ": unknown argument or missing value";
      return std::nullopt;
    }
    const std::string& v = args[++i];
    bool ok = true;
    if (a == "--workspace") ok = !(o.workspace = v).empty();
    else if (a == "--drawing") ok = qor::utf8_to_cp932(v, o.drawing) && !o.drawing.empty() && o.drawing.size() <= 80;
    else if (a == "--size") ok = to_size(v, o.width, o.height);
    else if (a == "--rect") ok = o.has_rect = to_rect(v, o.rect);
    else if (a == "--pause-after") ok = to_int(v, 0, INT32_MAX, o.pause_after);
    else if (a == "--png") ok = !(o.png = v).empty();
    else if (a == "--device-log") ok = !(o.device_log = v).empty();
    else {
      error = a + ": unknown argument";
      return std::nullopt;
    }
    if (!ok) {
      error = a + " " + v + ": not a valid value";
      return std::nullopt;
    }
  }
  if (o.drawing.empty()) {
    error = "--drawing is needed";
    return std::nullopt;
  }
  return o;
}

}  // namespace drwview

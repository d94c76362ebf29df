// The converter's command line (cmdline.h).
#include "cmdline.h"

#include "qcore/paths.h"
#include "qcore/text.h"

namespace drw2meta {

// Turns the argument list into Options and builds a default output name from the drawing's path.
// The first argument is taken as the drawing whatever it looks like; the rest are scanned left to
// right, so a repeated letter overwrites the earlier value.
Options parse_args(const std::vector<std::string>& args) {
  Options o;
  if (args.empty()) return o;
  o.has_drawing = true;
  o.drawing = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2 || a[0] != '/') continue;
    char c = a[1];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    switch (c) {
      case 'E': o.wmf = false; break;
      case 'W': o.wmf = true; break;
      case 'O':
      case 'S': {
        std::string v;
        if (a.size() > 2) {
          v = a.substr(2);
        } else if (i + 1 < args.size()) {
          // Stepping i keeps the value from being scanned as an option itself: "/O /W" names the
          // output "/W".
          v = args[++i];
        } else {
          break;
        }
        (c == 'O' ? o.output : o.settings) = v;
        break;
      }
      case 'L':
        if (a.size() == 4 && a[3] == '0') o.small_coords = true;
        break;
      default: break;
    }
  }
  return o;
}

std::string derived_output(const std::string& drawing, bool wmf) {
  const size_t from = qor::name_start(drawing);
  size_t dot = qor::rfind_single(drawing, '.');
  // A dot before the name part belongs to a folder, so "A.B\PLAN" becomes "A.B\PLAN.EMF".
  std::string base = dot != std::string::npos && dot >= from ? drawing.substr(0, dot) : drawing;
  return base + (wmf ? ".WMF" : ".EMF");
}

}  // namespace drw2meta

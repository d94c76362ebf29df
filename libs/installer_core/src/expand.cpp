// Registry references in script lines.
#include <cstdint>

#include "installer_core/script.h"
#include "progrunner/progrunner.h"
#include "qcore/text.h"

namespace inst {

Expansion ExpandRegistryRefs(std::string_view line, const RegistryRead& read, std::string_view windir) {
  Expansion e;
  e.line.assign(line);
  size_t from = 0;
  for (;;) {
    const size_t open = qor::find_single(e.line, '%', from);
    if (open == std::string::npos) break;
    const size_t close = qor::find_single(e.line, '%', open + 1);
    if (close == std::string::npos) {
      e.failed = true;  // a "%" without its pair goes
      e.line.erase(open, 1);
      from = open;
      continue;
    }
    const std::string ref = e.line.substr(open + 1, close - open - 1);
    std::string value;
    if (qor::iequal_sjis(ref, "WINDIR")) {
      value.assign(windir);
    } else {
      const size_t cut = qor::rfind_single(ref, '\\');
      const std::string_view section = cut == std::string::npos ? std::string_view() : std::string_view(ref).substr(0, cut);
      const std::string_view name = cut == std::string::npos ? std::string_view(ref) : std::string_view(ref).substr(cut + 1);
      if (!read || !read(section, name, value)) value.clear();
    }
    if (value.empty()) e.failed = true;
    e.line.replace(open, close - open + 1, value);
    from = open + value.size();
    e.line = prun::WithoutSeparator(e.line);  // a "\" that ends the line on its own goes
    if (from > e.line.size()) from = e.line.size();
  }
  return e;
}

}  // namespace inst

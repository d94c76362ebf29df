// Handing a finished job to a CUPS queue (when the build has CUPS).
#include "winspool_internal.h"

#ifdef WINSPOOL_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace wsp {

bool cups_submit(const std::string& queue, const std::filesystem::path& file, const std::string& title) {
#ifdef WINSPOOL_HAVE_CUPS
  if (queue.empty()) return false;
  return cupsPrintFile(queue.c_str(), file.c_str(), title.c_str(), 0, nullptr) > 0;
#else
  (void)queue, (void)file, (void)title;
  return false;
#endif
}

}  // namespace wsp

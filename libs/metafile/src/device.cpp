// The reference device from the workspace's settings.
#include <cmath>
#include <limits>

#include "metafile/device.h"
#include "qcore/paths.h"
#include "qcore/settings.h"

namespace metafile {

namespace {

int32_t setting(const char* name, int32_t def) {
  constexpr std::string_view kKey = "SOFTWARE\\Qor\\QorSCREEN";
  for (auto hive : {qor::reg::Hive::CurrentUser, qor::reg::Hive::LocalMachine}) {
    if (auto v = qor::reg::get_dword(hive, kKey, name)) {
      // The first hive that holds the value decides: a HORZRES of 0 or 1000000 under the current
      // user gives 1920 even if the local machine holds 1280.
      if (*v > 0 && *v < 1000000) return int32_t(*v);
      return def;
    }
  }
  return def;
}

}  // namespace

RefDevice RefDevice::current() {
  RefDevice d;
  if (!qor::Workspace::is_open()) return d;
  // Each field falls back alone, so stored and default values can mix in one device.
  d.horzres = setting("HORZRES", d.horzres);
  d.vertres = setting("VERTRES", d.vertres);
  d.horzsize = setting("HORZSIZE", d.horzsize);
  d.vertsize = setting("VERTSIZE", d.vertsize);
  d.logpixelsx = setting("LOGPIXELSX", d.logpixelsx);
  d.logpixelsy = setting("LOGPIXELSY", d.logpixelsy);
  return d;
}

int32_t round_half(double v) {
  // NaN would fail both limit tests below and reach the cast; infinities also give 0 here instead
  // of saturating.
  if (!std::isfinite(v)) return 0;
  const double r = std::round(v);  // half away from zero
  // Limits are tested before the cast because converting an out-of-range double is undefined: 3e9
  // gives 2147483647, -2.5 gives -3.
  if (r >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (r <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(r);
}

}  // namespace metafile

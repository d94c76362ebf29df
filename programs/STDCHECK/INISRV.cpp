// INISRV: the per-layer settings of the standard layers in "STDCHECK.INI"
// of folder 8, one section per standard name.
#include "inisrv.h"

#include <string>

#include "laysrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "strsrv.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4squeez/prm_cpy.h"

namespace {

qor::PStr g_path;
// The folder is asked for once; later calls reuse g_path, so a folder change during the run is not
// noticed.
bool g_path_built = false;

// Looks at the disk on each call. The error_code overload turns a failed lookup into false instead
// of an exception.
bool setting_file_exists() {
  uint8_t path[256];
  GET_SETTING_FILENAME(path);
  const qor::HostPath host = qor::host_path(qor::pstr_view(path));
  std::error_code ec;
  return host.ok() && std::filesystem::is_regular_file(host.path, ec);
}

constexpr const char* kKeys[3] = {"COLOR", "WIDTH", "LINE"};

}  // namespace

extern "C" {

void GET_SETTING_FILENAME(uint8_t* path) {
  if (!g_path_built) {
    uint8_t folder[256];
    DRIVETESTDIRECTORY(8, folder);
    g_path.assign(std::string(qor::pstr_view(folder)) + "STDCHECK.INI");
    g_path_built = true;
  }
  qor::pstr_set(path, g_path.view());
}

void LOADSETTINGINFO() { setting_file_exists(); }
void SAVESETTINGINFO() { setting_file_exists(); }

// Succeeds when all three keys hold a non-empty value. The values are gathered first, so on false
// the caller's setting is unchanged.
bool GETSETTINGINFO(const uint8_t* layer_name, LAYER_SETTING* setting) {
  if (!setting_file_exists()) return false;
  uint8_t file[256], section[256];
  GET_SETTING_FILENAME(file);
  // The section is the name without its two-character header, so "S-WALL" and "D-WALL" both use
  // section "WALL".
  DELLAYERHEADER(layer_name, section);
  int16_t values[3] = {};
  for (int i = 0; i < 3; ++i) {
    qor::PStr key(kKeys[i]), empty("");
    uint8_t value[256] = {};
    const int32_t got = W32SGETPRIVATEPROFILESTRING(section, key.raw(), empty.raw(), value, 256, file);
    if (got <= 0 || value[0] == 0) return false;
    values[i] = static_cast<int16_t>(STRTOINT(value));
  }
  setting->COLOR = values[0];
  setting->WIDTH = values[1];
  setting->LINE = values[2];
  return true;
}

// A failed key does not stop the others, so false can mean that part of the section was written.
// Unlike the read, this does not ask for the file to exist beforehand.
bool PUTSETTINGINFO(const uint8_t* layer_name, const LAYER_SETTING* setting) {
  uint8_t file[256], section[256];
  GET_SETTING_FILENAME(file);
  DELLAYERHEADER(layer_name, section);
  const int16_t values[3] = {setting->COLOR, setting->WIDTH, setting->LINE};
  bool all = true;
  for (int i = 0; i < 3; ++i) {
    qor::PStr key(kKeys[i]), value(std::to_string(values[i]));
    if (W32SWRITEPRIVATEPROFILESTRING(section, key.raw(), value.raw(), file) == 0) all = false;
  }
  return all;
}

}  // extern "C"

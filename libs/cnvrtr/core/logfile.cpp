/*
 * Writes the converter log one line at a time, opening and closing the file for each line so that
 * no handle outlives a call. LOGOUT builds its block from DOUT lines, and every function gets the
 * path from log_name, which resolves the folder once. A mark from log_mark, taken before an
 * attempt, lets log_rewind remove what that attempt logged.
 */
#include "core/logfile.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "cnvrtr/left_out.h"
#include "core/entry.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/runtime.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr {

namespace {

std::string g_lognam;  // GLOGNAM: kept for the life of the process

constexpr size_t kLineMax = 80;

}  // namespace

std::string log_name() {
  // A LOGOUT or DOUT before any LOGOUTINIT still writes to the named log.
  if (g_lognam.empty()) {
    qor::PStr dir;
    DRIVETESTDIRECTORY(static_cast<int16_t>(log_folder(NUBEXTESSARASYSTEM())), &dir.len);
    g_lognam = dir.str() + kLogFileName;
  }
  return g_lognam;
}

void LOGOUTINIT() {
  qor::PStr name(log_name());
  if (L_FSTAT(&name.len)) FILEDEL(&name.len);
}

int64_t log_mark() {
  const qor::HostPath hp = qor::host_path(log_name());
  std::error_code ec;
  const std::uintmax_t n = hp.ok() ? std::filesystem::file_size(hp.path, ec) : 0;
  // A log that does not exist sets ec, so it gives mark 0, and log_rewind answers that by deleting
  // the file.
  return ec ? 0 : static_cast<int64_t>(n);
}

void log_rewind(int64_t mark) {
  if (mark <= 0) {
    LOGOUTINIT();
    return;
  }
  const qor::HostPath hp = qor::host_path(log_name());
  std::error_code ec;
  // Only a longer file is cut, since resize_file would otherwise pad a shorter log up to the mark.
  if (hp.ok() && static_cast<int64_t>(std::filesystem::file_size(hp.path, ec)) > mark && !ec)
    std::filesystem::resize_file(hp.path, static_cast<std::uintmax_t>(mark), ec);
}

void DOUT(const uint8_t* msg) {
  std::string line(qor::pstr_view(msg));
  // The cut comes before the line end is added, so even a shortened line keeps its CR LF.
  line.resize(qor::safe_cut(line, kLineMax));
  line += "\r\n";
  qor::PStr name(log_name());
  int32_t handle = 0;
  if (PAS_APPEND(&handle, &name.len) != 0) return;
  PAS_WRITE(handle, line.data(), static_cast<int32_t>(line.size()));
  PAS_CLOSE(handle);
}

void LOGOUT(int32_t errcode, const uint8_t* msg) {
  int32_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, hs = 0;
  GET_DATE_YMD(&y, &mo, &d);
  GET_TIME_HMS(&h, &mi, &s, &hs);
  auto n = [](int32_t v) { return std::to_string(v); };
  const std::string lines[4] = {
      "####,S080,DXF/DWG converter error logfile",
      "CODE,S080," + n(errcode),
      "MSGS,S080," + std::string(qor::pstr_view(msg)),
      "TIME,S080," + n(y) + "/" + n(mo) + "/" + n(d) + " - " + n(h) + ":" + n(mi) + ":" + n(s) + "." + n(hs),
  };
  for (const std::string& l : lines) {
    qor::PStr line(l);
    DOUT(&line.len);
  }
}

}  // namespace cnvrtr

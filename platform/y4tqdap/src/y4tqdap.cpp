// The paper register: each call recorded in the session's log.
#include "y4tqdap/y4tqdap.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"

namespace {

// Turns print calls into lines of the run log and keeps no list of open registrations, so a sheet
// or end call is logged with whatever context it is given. A text file is also copied to the spool
// folder, before its line is written, so that the line can name the finished job.
std::atomic<int32_t> g_count{0};
std::atomic<int32_t> g_jobs{0};

void log(const std::string& line) { qor::append_run_log(y4tqdap::kLogName, line); }

}  // namespace

extern "C" {

int32_t TQDAP_PAPER_IDPEGISTSTART(int32_t mode, int32_t device, int32_t* context) {
  // Process 4321 gets 4321001 first. The two remainders keep the largest value at 1999999999,
  // which still fits an int32_t.
  const int32_t c = int32_t((::getpid() % 2000000) * 1000 + (++g_count % 1000));
  if (context != nullptr) *context = c;
  log("TQDAP_PAPER_IDPEGISTSTART " + std::to_string(mode) + " " + std::to_string(device) + " " +
      std::to_string(c));
  return 0;
}

int32_t TQDAP_PAPER_IDPEGIST(int32_t sheet, int32_t context) {
  log("TQDAP_PAPER_IDPEGIST " + std::to_string(sheet) + " " + std::to_string(context));
  return 0;
}

int32_t TQDAP_PAPER_IDPEGISTEND(int32_t context) {
  log("TQDAP_PAPER_IDPEGISTEND " + std::to_string(context));
  return 0;
}

int32_t TQDAP_TEXTPAPER_FILEPEGIST(const uint8_t* title, const uint8_t* file, int32_t mode, double size,
                                   int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5,
                                   int32_t* result) {
  // Holds the answer for the step reached: 1 until the file is found, 2 until the renamed copy
  // stands, then 0.
  int32_t rc = 1;
  std::string job;
  qor::HostPath from = file != nullptr ? qor::host_path(qor::pstr_view(file)) : qor::HostPath{};
  std::error_code ec;
  if (from.ok() && std::filesystem::is_regular_file(from.path, ec)) {
    rc = 2;
    job = "T" + std::to_string(::getpid()) + "_" + std::to_string(++g_jobs) + ".TXT";
    const std::filesystem::path spool = qor::Workspace::run_dir() / y4tqdap::kSpoolFolder;
    std::filesystem::create_directories(spool, ec);
    // Copied under a name of its own first, so the spool never shows half a job.
    const std::filesystem::path part = spool / (job + ".part");
    if (std::filesystem::copy_file(from.path, part, std::filesystem::copy_options::overwrite_existing, ec)) {
      std::filesystem::rename(part, spool / job, ec);
      if (!ec) rc = 0;
    }
    if (rc != 0) std::filesystem::remove(part, ec);
  }
  // The title is the caller's text: no control byte of it reaches the log.
  std::string shown(title != nullptr ? qor::pstr_view(title) : std::string_view());
  // The cast matters where char is signed: a lead byte such as 0x83 would be negative and turn
  // into '?'. Trail bytes of code page 932 start at 0x40, so they are left alone.
  for (char& ch : shown)
    if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
  char real[32];
  std::snprintf(real, sizeof real, "%g", size);
  // A dash holds the job's place on failure, so the fields keep their positions; the title comes
  // last because it may contain blanks.
  log("TQDAP_TEXTPAPER_FILEPEGIST " + (rc == 0 ? job : std::string("-")) + " " + std::to_string(mode) + " " +
      real + " " + std::to_string(v1) + " " + std::to_string(v2) + " " + std::to_string(v3) + " " +
      std::to_string(v4) + " " + std::to_string(v5) + " " +
      qor::cp932_to_utf8(shown));
  if (result != nullptr) *result = rc;
  return rc;
}

}  // extern "C"

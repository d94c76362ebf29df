// Distilling PostScript into PDF with ps2pdf, started from an argument
// vector; the PDF is written into a work folder beside it and put in place
// whole.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "pdfhost/pdfhost.h"
#include "pdfhost_internal.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/process.h"

namespace fs = std::filesystem;

extern "C" {

int32_t PdhDistillStart(int32_t /*owner*/) { return 0; }
int32_t PdhDistillEnd() { return 0; }

int32_t PdhDistillFile(const char* ps_path, const char* settings, const char* pdf_path, int32_t* status) {
  if (status) *status = -1;
  if (ps_path == nullptr || pdf_path == nullptr) return -1;
  qor::HostPath ps = qor::host_path(ps_path), pdf = qor::host_path(pdf_path);
  std::error_code ec;
  if (!ps.ok() || !pdf.ok() || !fs::is_regular_file(ps.path, ec)) return -1;
  std::vector<std::string> argv{pdh::setting("DISTILLER_PROGRAM", "ps2pdf")};
  if (settings != nullptr && *settings) {
    // Job options name the PDF version and the like; ps2pdf takes none of
    // ours, so a file that exists is only checked for.
    qor::HostPath opt = qor::host_path(settings);
    if (!opt.ok() || !fs::is_regular_file(opt.path, ec)) return -1;
  }
  // The distiller writes into a folder of this run beside the PDF. A run
  // killed meanwhile leaves the folder to a later run (qcore/owner.h); a
  // distiller that outlives it then finds no folder to write into, where a
  // file of its own beside the PDF would stay.
  static std::atomic<unsigned> count{0};
  fs::path stage = pdf.path.parent_path();
  stage /= ".distill." + std::to_string(::getpid()) + "." + std::to_string(count++);
  qor::own_path(stage);
  if (!fs::create_directory(stage, ec)) return -1;
  const fs::path part = stage / "out.pdf";
  argv.push_back(ps.path.string());
  argv.push_back(part.string());
  int code = qor::proc::run(argv);
  if (status) *status = code;
  bool ok = code == 0 && fs::is_regular_file(part, ec) && fs::file_size(part, ec) > 0;
  if (ok) {
    fs::rename(part, pdf.path, ec);
    ok = !ec;
  }
  fs::remove_all(stage, ec);
  return ok ? 0 : -1;
}

int32_t PdhJobOptionsFolder(char* folder, int32_t size) {
  std::string v = pdh::setting("JOBOPTIONS", "");
  if (v.empty()) return -1;
  return pdh::put_text(folder, size, v) ? 0 : -1;
}

int32_t PdhDefaultJobOptionsName(const char* printer, char* name, int32_t size) {
  if (printer == nullptr || *printer == 0) return -1;
  return pdh::put_text(name, size, "Standard") ? 0 : -1;
}

}  // extern "C"

// Device contexts and print jobs: a job's pages go to a cairo PDF or
// PostScript surface written under a temporary name and put in place whole
// when the job ends.
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "winspool/winspool.h"
#include "winspool_internal.h"

namespace fs = std::filesystem;

// `surface` is non-null exactly while a job runs. `part` is the file being written, `target` its
// final place; `forced_output` outlives the single job.
struct WspDc {
  std::string printer, port;
  WspDevMode dm{};
  cairo_surface_t* surface = nullptr;
  fs::path part, target;
  std::string target_text, forced_output, queue, title;
  bool postscript = false, in_page = false, pages = false;
};

namespace {

// Serves temporary names as well as job ids, so ids rise but not by one: the first job uses 1 in
// its file name and returns 2.
std::atomic<int32_t> g_job{0};

// An inch is 254 tenths of a millimetre, so an A4 width of 2100 gives about 595.28 points.
double points(int32_t tenth_mm) { return tenth_mm * 72.0 / 254.0; }

// Destroying the surface still writes to its file, so the removal comes second. An empty `part`
// means there is nothing to remove, which makes repeated calls harmless; a finished target is not
// touched.
void drop(WspDc* dc) {
  if (dc->surface) cairo_surface_destroy(dc->surface);
  dc->surface = nullptr;
  std::error_code ec;
  if (!dc->part.empty()) fs::remove(dc->part, ec);
  dc->part.clear();
  dc->in_page = false;
}

// Puts the data on disk before the rename, so that a crash cannot leave the final name on a
// half-written file.
bool sync_file(const fs::path& p) {
  int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

extern "C" {

WspDc* WspCreateDC(const char* /*driver*/, const char* printer, const WspDevMode* dm) {
  std::string port;
  if (!wsp::find_printer(printer, port)) return nullptr;
  auto* dc = new WspDc;
  dc->printer = printer;
  dc->port = port;
  if (dm != nullptr) dc->dm = *dm;
  else WspGetDefaultDevMode(printer, &dc->dm);
  // Also run on the caller's DEVMODE, which may name another printer or an unknown paper; only the
  // copy changes.
  WspAdaptDevMode(printer, &dc->dm);
  return dc;
}

void WspDeleteDC(WspDc* dc) {
  if (dc == nullptr) return;
  drop(dc);
  delete dc;
}

int32_t WspGetDeviceCaps(WspDc* dc, int32_t index) {
  if (dc == nullptr) return 0;
  int32_t w, h;
  WspPaperSize(&dc->dm, &w, &h);
  switch (index) {
    case WSP_LOGPIXELSX:
    case WSP_LOGPIXELSY: return 72;
    // Rounded to the nearest point: A4 gives 595 x 842. The offsets fall to the default 0.
    case WSP_PHYSICALWIDTH: return int32_t(points(w) + 0.5);
    case WSP_PHYSICALHEIGHT: return int32_t(points(h) + 0.5);
    default: return 0;
  }
}

// The output is chosen in order: the one set by WspSetOutput, the caller's, the CUPS queue, the
// port's folder. A port "FILE:" without an output fails in WspPortFolder.
int32_t WspStartDoc(WspDc* dc, const char* doc_name, const char* output) {
  if (dc == nullptr || dc->surface != nullptr) return -1;
  std::string suite;
  if (!dc->forced_output.empty()) output = dc->forced_output.c_str();
  dc->queue.clear();
  dc->title = doc_name != nullptr ? doc_name : "";
  if (output != nullptr && *output) {
    suite = output;
    dc->postscript = qor::upper_sjis(suite).ends_with(".PS");
  } else if (qor::upper_sjis(dc->port).rfind("CUPS:", 0) == 0) {
    // A CUPS queue: the job is made as a PDF file of the session and
    // handed to the queue when it ends.
    dc->queue = dc->port.substr(5);
    std::error_code ec;
    const fs::path spool = qor::Workspace::run_dir() / "winspool";
    fs::create_directories(spool, ec);
    dc->target = spool / ("job-" + std::to_string(::getpid()) + "-" + std::to_string(++g_job) + ".pdf");
    // Left empty because the spool file is removed after the hand-over, so WspOutputPath has no
    // lasting file to name.
    dc->target_text.clear();
    dc->part = dc->target;
    dc->part += ".part";
    dc->postscript = false;
    // A job killed before it was handed to the queue leaves both to a
    // later run (qcore/owner.h).
    qor::own_path(dc->target);
  } else {
    char folder[512], ext[8];
    if (WspPortFolder(dc->port.c_str(), folder, sizeof folder, ext) != 0) return -1;
    std::string name = doc_name != nullptr && *doc_name ? doc_name : "Document";
    suite = std::string(folder) + name + ext;
    dc->postscript = std::strcmp(ext, ".PS") == 0;
  }
  if (dc->queue.empty()) {
    qor::HostPath hp = qor::host_path(suite);
    if (!hp.ok()) return -1;
    dc->target = hp.path;
    dc->target_text = hp.path.string();
    // The temporary lies beside the target, so the rename stays within one file system; process id
    // and counter keep parallel jobs apart.
    dc->part = hp.path;
    dc->part += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++g_job);
  }
  // A job killed before its end leaves its temporary to a later run.
  qor::own_path(dc->part);
  int32_t w, h;
  WspPaperSize(&dc->dm, &w, &h);
  dc->surface = dc->postscript ? cairo_ps_surface_create(dc->part.c_str(), points(w), points(h))
                               : cairo_pdf_surface_create(dc->part.c_str(), points(w), points(h));
  // cairo reports failure through the surface's status, not by a null pointer.
  if (cairo_surface_status(dc->surface) != CAIRO_STATUS_SUCCESS) {
    drop(dc);
    return -1;
  }
  dc->pages = false;
  return ++g_job;
}

int32_t WspSetOutput(WspDc* dc, const char* output) {
  if (dc == nullptr || output == nullptr || *output == 0 || !qor::host_path(output).ok()) return -1;
  // Takes effect from the next WspStartDoc; a running job keeps its target.
  dc->forced_output = output;
  return 0;
}

int32_t WspStartPage(WspDc* dc) {
  if (dc == nullptr || dc->surface == nullptr || dc->in_page) return -1;
  int32_t w, h;
  WspPaperSize(&dc->dm, &w, &h);
  // cairo wants the size set before anything is drawn on the page.
  if (dc->postscript) cairo_ps_surface_set_size(dc->surface, points(w), points(h));
  else cairo_pdf_surface_set_size(dc->surface, points(w), points(h));
  dc->in_page = true;
  return 1;
}

int32_t WspEndPage(WspDc* dc) {
  if (dc == nullptr || dc->surface == nullptr || !dc->in_page) return -1;
  cairo_surface_show_page(dc->surface);
  dc->in_page = false;
  dc->pages = true;
  return cairo_surface_status(dc->surface) == CAIRO_STATUS_SUCCESS ? 1 : -1;
}

// A job with a page still open, or with no finished page, is dropped and leaves no file.
int32_t WspEndDoc(WspDc* dc) {
  if (dc == nullptr || dc->surface == nullptr || dc->in_page || !dc->pages) {
    if (dc) drop(dc);
    return -1;
  }
  // Finishing writes the end of the file, so write errors may show only now; the status must be
  // read after this and before the surface is destroyed.
  cairo_surface_finish(dc->surface);
  bool ok = cairo_surface_status(dc->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(dc->surface);
  dc->surface = nullptr;
  std::error_code ec;
  ok = ok && sync_file(dc->part);
  if (ok) fs::rename(dc->part, dc->target, ec);
  if (!ok || ec) {
    drop(dc);
    return -1;
  }
  dc->part.clear();
  if (!dc->queue.empty()) {
    const bool taken = wsp::cups_submit(dc->queue, dc->target, dc->title);
    // Removed whether or not the queue took the job.
    fs::remove(dc->target, ec);
    if (!taken) return -1;
  }
  return 1;
}

// Answers 1 even without a running job; the output of a job already ended stays.
int32_t WspAbortDoc(WspDc* dc) {
  if (dc == nullptr) return -1;
  drop(dc);
  return 1;
}

// The surface still belongs to the context; callers must not destroy it or use it after the job
// ends.
void* WspSurface(WspDc* dc) { return dc != nullptr ? dc->surface : nullptr; }

// Points into the context, so it holds only until the next WspStartDoc or WspDeleteDC.
const char* WspOutputPath(WspDc* dc) { return dc != nullptr ? dc->target_text.c_str() : ""; }

}  // extern "C"

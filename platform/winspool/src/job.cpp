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

#include "qcore/paths.h"
#include "qcore/text.h"
#include "winspool/winspool.h"
#include "winspool_internal.h"

namespace fs = std::filesystem;

struct WspDc {
  std::string printer, port;
  WspDevMode dm{};
  cairo_surface_t* surface = nullptr;
  fs::path part, target;
  std::string target_text, forced_output;
  bool postscript = false, in_page = false, pages = false;
};

namespace {

std::atomic<int32_t> g_job{0};

double points(int32_t tenth_mm) { return tenth_mm * 72.0 / 254.0; }

void drop(WspDc* dc) {
  if (dc->surface) cairo_surface_destroy(dc->surface);
  dc->surface = nullptr;
  std::error_code ec;
  if (!dc->part.empty()) fs::remove(dc->part, ec);
  dc->part.clear();
  dc->in_page = false;
}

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
    case WSP_PHYSICALWIDTH: return int32_t(points(w) + 0.5);
    case WSP_PHYSICALHEIGHT: return int32_t(points(h) + 0.5);
    default: return 0;
  }
}

int32_t WspStartDoc(WspDc* dc, const char* doc_name, const char* output) {
  if (dc == nullptr || dc->surface != nullptr) return -1;
  std::string suite;
  if (!dc->forced_output.empty()) output = dc->forced_output.c_str();
  if (output != nullptr && *output) {
    suite = output;
    dc->postscript = qor::upper_sjis(suite).ends_with(".PS");
  } else {
    char folder[512], ext[8];
    if (WspPortFolder(dc->port.c_str(), folder, sizeof folder, ext) != 0) return -1;
    std::string name = doc_name != nullptr && *doc_name ? doc_name : "Document";
    suite = std::string(folder) + name + ext;
    dc->postscript = std::strcmp(ext, ".PS") == 0;
  }
  qor::HostPath hp = qor::host_path(suite);
  if (!hp.ok()) return -1;
  dc->target = hp.path;
  dc->target_text = hp.path.string();
  dc->part = hp.path;
  dc->part += ".part-" + std::to_string(::getpid()) + "-" + std::to_string(++g_job);
  int32_t w, h;
  WspPaperSize(&dc->dm, &w, &h);
  dc->surface = dc->postscript ? cairo_ps_surface_create(dc->part.c_str(), points(w), points(h))
                               : cairo_pdf_surface_create(dc->part.c_str(), points(w), points(h));
  if (cairo_surface_status(dc->surface) != CAIRO_STATUS_SUCCESS) {
    drop(dc);
    return -1;
  }
  dc->pages = false;
  return ++g_job;
}

int32_t WspSetOutput(WspDc* dc, const char* output) {
  if (dc == nullptr || output == nullptr || *output == 0 || !qor::host_path(output).ok()) return -1;
  dc->forced_output = output;
  return 0;
}

int32_t WspStartPage(WspDc* dc) {
  if (dc == nullptr || dc->surface == nullptr || dc->in_page) return -1;
  int32_t w, h;
  WspPaperSize(&dc->dm, &w, &h);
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

int32_t WspEndDoc(WspDc* dc) {
  if (dc == nullptr || dc->surface == nullptr || dc->in_page || !dc->pages) {
    if (dc) drop(dc);
    return -1;
  }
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
  return 1;
}

int32_t WspAbortDoc(WspDc* dc) {
  if (dc == nullptr) return -1;
  drop(dc);
  return 1;
}

void* WspSurface(WspDc* dc) { return dc != nullptr ? dc->surface : nullptr; }

const char* WspOutputPath(WspDc* dc) { return dc != nullptr ? dc->target_text.c_str() : ""; }

}  // extern "C"

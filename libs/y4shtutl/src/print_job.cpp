// Printing a page range of a sheet document on a printer.
#include "print_job.h"


#include <filesystem>
#include <system_error>

#include "gfx_module.h"
#include "pdfhost/pdfhost.h"
#include "qcore/paths.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtutl/y4shtutl.h"

namespace shu {

std::atomic<int32_t> g_mode_writer{0}, g_mode_distiller{0}, g_mode_pdfprinter{0};

namespace {

// Everything a job holds, released on every path.
struct Job {
  GfxModule gfx;
  CdaDoc doc{};
  // Set only after a successful open, so the destructor does not close a document that was never
  // opened.
  bool doc_open = false;
  WspDc* dc = nullptr;
  GfxContext* context = nullptr;
  // The body runs before the members are destroyed, so the graphics library is still loaded when
  // `term` is called through it.
  ~Job() {
    if (context != nullptr && gfx.term) gfx.term(context);
    if (dc != nullptr) WspDeleteDC(dc);
    if (doc_open) CdaCloseDoc(&doc);
  }
};

}  // namespace

int32_t print_document(const char* printer, WspDevMode* dm_in, const char* path, const char* doc_name,
                       int32_t first, int32_t last, const char* output) {
  // The flags are taken and cleared before the first early return, so a job that fails cannot pass
  // its mode on to the next one.
  const bool writer = g_mode_writer.exchange(0) != 0;
  const bool distiller = g_mode_distiller.exchange(0) != 0;
  const bool pdfprinter = g_mode_pdfprinter.exchange(0) != 0;
  char prn[256], p[256], name[256], out[256];
  copy_path(prn, printer);
  copy_path(p, path);
  copy_path(name, doc_name);
  copy_path(out, output);

  // Removes an earlier output file, since ShuMakePdfByDistiller takes the file's existence after
  // printing as proof of output. A job that fails later has already removed it.
  if (out[0] != 0) {
    qor::HostPath hp = qor::host_path(out);
    std::error_code ec;
    if (hp.ok()) std::filesystem::remove(hp.path, ec);
  }
  Job job;
  if (!job.gfx.load_print()) return -100;
  if (CdaOpenDoc(&job.doc, p) != 0) return -1;
  job.doc_open = true;
  CdaDocInf inf{};
  int32_t n = 0;
  CdaGetDocInf(&job.doc, &inf);
  CdaGetPageCount(&job.doc, &n);
  if (first == 0) {
    first = 1;
    last = n;
  } else if (last > n || last <= 0) {
    last = n;
  }

  WspDevMode local{};
  WspDevMode* dm = dm_in;
  if (dm == nullptr) {
    if (WspGetDefaultDevMode(prn, &local) != 0) return -5;
    dm = &local;
  }
  // When the caller passed a DEVMODE, these changes are made in it and remain after the call.
  dm->orientation = inf.landscape != 0 ? WSP_LANDSCAPE : WSP_PORTRAIT;
  dm->fields |= WSP_DM_ORIENTATION;
  WspSetSheetPaper(dm, inf.paper);
  if (writer && inf.paper >= 10 && inf.paper <= 28)
    PdhAdaptDevMode(PDH_WRITER, prn, dm, inf.paper_height, inf.paper_width);
  if (distiller) PdhAdaptDevMode(PDH_DISTILLER, prn, dm, inf.paper_height, inf.paper_width);
  if (pdfprinter) PdhAdaptDevMode(PDH_PDFPRINTER, prn, dm, inf.paper_height, inf.paper_width);

  job.dc = WspCreateDC("WINSPOOL", prn, dm);
  if (job.dc == nullptr) return -5;
  if (writer) {
    alignas(8) uint8_t work[2048] = {};
    if (PdhWriterPrepareDC(job.dc, work) != 0) return -99;
  }
  if (job.gfx.init(&job.context) != 0) return -5;
  // Printer dots per screen dot: 600 dpi against 96 gives 6.25.
  const double zoom = double(WspGetDeviceCaps(job.dc, WSP_LOGPIXELSY)) / double(job.gfx.screen_dpi());
  int32_t off_x = 0, off_y = 0;
  job.gfx.dot_to_mm(zoom, WspGetDeviceCaps(job.dc, WSP_PHYSICALOFFSETX), &off_x);
  job.gfx.dot_to_mm(zoom, WspGetDeviceCaps(job.dc, WSP_PHYSICALOFFSETY), &off_y);
  // Drawing starts at the printable area while margins count from the paper's edge, so the
  // unprintable offset is taken off; 100 dots at 600 dpi are about 42 tenths of a millimetre.
  const int32_t x = inf.margin_left - off_x, y = inf.margin_top - off_y;

  int32_t started = -1;
  // Up to five immediate attempts, ending at the first positive job number. The writer gets no
  // output name here because ShuMakePdfByPDFWriter has already set it through PdhWriterSetOutput.
  for (int attempt = 0; attempt < 5 && started <= 0; ++attempt)
    started = WspStartDoc(job.dc, name, writer ? nullptr : out);
  if (started <= 0) return -6;

  int32_t result = 0;
  for (int32_t page = first; page <= last; ++page) {
    if (WspStartPage(job.dc) <= 0) {
      result = -7;
      break;
    }
    CdaPutCurPage(&job.doc, page);
    if (void* pdc = job.gfx.surface_dc(WspSurface(job.dc))) {
      job.gfx.print_all(pdc, job.context, 0, zoom, x, y, &job.doc);
      job.gfx.delete_dc(pdc);
    }
    if (WspEndPage(job.dc) <= 0) {
      result = -7;
      break;
    }
  }
  // A page that could not be started or ended aborts the whole job, so WspEndDoc is not reached.
  if (result != 0) {
    WspAbortDoc(job.dc);
    return result;
  }
  if (WspEndDoc(job.dc) <= 0) return -8;
  return 0;
}

}  // namespace shu

extern "C" int32_t ShuPrintCsf(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                               int32_t first, int32_t last) {
  return shu::print_document(printer, dm, path, doc_name, first, last, nullptr);
}

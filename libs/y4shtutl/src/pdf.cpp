// PDF files through the three PDF printers: the choice of printer, the
// writer, the distiller (a PostScript file distilled) and the PDF printer
// that writes into the folder of its port.
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "gfx_module.h"
#include "pdfhost/pdfhost.h"
#include "print_job.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/nubex.h"
#include "y4shtutl/y4shtutl.h"

namespace fs = std::filesystem;

namespace {

std::atomic<int32_t> g_job_serial{0};

// A name of this job only: two jobs of two processes (or one after the
// other in one) never share a work file.
std::string job_tag() {
  return std::to_string(::getpid()) + "_" + std::to_string(++g_job_serial);
}

// A printer name and DEVMODE, fetched from the PDF service when not given.
struct Printer {
  char name[256] = {};
  WspDevMode* dm = nullptr;
  WspDevMode* fetched = nullptr;
  ~Printer() { PdhFreeDevMode(fetched); }
  bool take_name(const char* given, int32_t role) {
    shu::copy_path(name, given);
    if (name[0] != 0) return true;
    return PdhPrinterName(role, name, sizeof name) == 0 && name[0] != 0;
  }
  bool take_devmode(WspDevMode* given, int32_t role) {
    dm = given;
    if (dm == nullptr) dm = fetched = PdhGetDevMode(role);
    return dm != nullptr;
  }
};

bool exists(const char* suite) {
  qor::HostPath hp = qor::host_path(suite);
  std::error_code ec;
  return hp.ok() && fs::is_regular_file(hp.path, ec);
}

void remove_file(const std::string& suite) {
  qor::HostPath hp = qor::host_path(suite);
  std::error_code ec;
  if (hp.ok()) fs::remove(hp.path, ec);
}

// The settings (job options) of a distilling job: the given file, or the
// printer's default job options when the service wants them and the file
// exists, else none.
std::string job_options(const char* settings, const char* printer) {
  if (settings != nullptr && *settings) return settings;
  if (!PdhWantDefaultJobOptions()) return {};
  char folder[256], name[256];
  if (PdhJobOptionsFolder(folder, sizeof folder) != 0 || PdhDefaultJobOptionsName(printer, name, sizeof name) != 0)
    return {};
  std::string path = std::string(folder) + "\\" + name + ".joboptions";
  return exists(path.c_str()) ? path : std::string();
}

// The temporary folder (suite path ending in "\"), made when missing.
bool temporary_folder(std::string& folder) {
  if (!qor::Workspace::is_open()) return false;
  folder = "C:\\TEMP\\";
  qor::HostPath hp = qor::host_path(folder);
  std::error_code ec;
  if (!hp.ok()) return false;
  fs::create_directories(hp.path, ec);
  return fs::is_directory(hp.path, ec);
}

// Copies a file over another, whole (temporary name, then renamed).
bool copy_whole(const std::string& from_suite, const char* to_suite) {
  qor::HostPath from = qor::host_path(from_suite), to = qor::host_path(to_suite);
  std::error_code ec;
  if (!from.ok() || !to.ok() || !fs::is_regular_file(from.path, ec)) return false;
  fs::path part = to.path;
  part += ".part-" + job_tag();
  qor::own_path(part);  // a run that is killed leaves it to a later one
  if (!fs::copy_file(from.path, part, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(part, ec);
    return false;
  }
  if (FILE* f = std::fopen(part.c_str(), "rb")) {
    ::fsync(fileno(f));
    std::fclose(f);
  }
  fs::rename(part, to.path, ec);
  if (ec) fs::remove(part, ec);
  return !ec;
}

// The folder of the PDF printer's output from its port "FOLDER\*.PDF".
int32_t pdf_printer_folder(const char* printer, std::string& folder) {
  char port[512];
  if (WspGetPrinterPort(printer, port, sizeof port) != 0) return -11001;
  if (port[0] == 0) return -11012;
  char dir[512], ext[8];
  switch (WspPortFolder(port, dir, sizeof dir, ext)) {
    case 0: break;
    case -2: return -11014;
    case -3: return -11015;
    default: return -11013;
  }
  if (std::strcmp(ext, ".PDF") != 0) return -11013;
  folder = dir;
  return 0;
}

// Waits for the PDF printer's file: 0 when it was copied to the PDF path,
// -10206 when the stop word was set (or the block is missing) or the
// service's time limit passed.
int32_t wait_for_pdf(const std::string& expected, const char* pdf_path) {
  constexpr size_t kBlock = 128;
  // The print system's stop word, set by a process of any session.
  void* block = nubex::shared_block("SHAREMEM_CREATEPDF", kBlock, true, nubex::BlockScope::kWorkspace);
  if (block == nullptr) {
    std::fputs("TqdState_Alloc  !CreateFileMapping\n", stdout);
    std::fputs("TqdState_StopGetInit  !PSM_TqdState\n", stdout);
    return -10206;
  }
  const int32_t limit = PdhWaitSeconds();
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  int32_t result = -10206;
  for (;;) {
    const int32_t stop = reinterpret_cast<std::atomic<int32_t>*>(block)->load();
    if (stop != 0) break;
    if (copy_whole(expected, pdf_path)) {
      remove_file(expected);
      result = 0;
      break;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (limit > 0 && now.tv_sec - start.tv_sec >= limit) break;
    ::sleep(1);
  }
  nubex::release_shared_block(block, kBlock);
  return result;
}

}  // namespace

extern "C" {

int32_t ShuMakePdfByPDFWriter(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                              int32_t first, int32_t last, const char* pdf_path) {
  Printer prn;
  if (!prn.take_name(printer, PDH_WRITER)) return -10001;
  char pdf[256];
  shu::copy_path(pdf, pdf_path);
  if (PdhWriterSetOutput(pdf) != 0) return -10002;
  int32_t result = 0;
  if (!prn.take_devmode(dm, PDH_WRITER)) {
    result = -10003;
  } else {
    shu::g_mode_writer = 1;
    int32_t e = shu::print_document(prn.name, prn.dm, path, doc_name, first, last, pdf);
    shu::g_mode_writer = 0;
    if (e != 0) result = e - 20000;
  }
  PdhWriterEndJob();
  return result;
}

int32_t ShuMakePdfByDistiller(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                              int32_t first, int32_t last, const char* pdf_path, const char* settings,
                              int32_t owner) {
  Printer prn;
  if (!prn.take_name(printer, PDH_DISTILLER)) return -10101;
  if (!prn.take_devmode(dm, PDH_DISTILLER)) return -10102;
  std::string ps;
  if (!temporary_folder(ps)) return -10103;
  ps += "DSTLLR_" + job_tag() + ".PS";
  if (const qor::HostPath hp = qor::host_path(ps); hp.ok()) qor::own_path(hp.path);
  char pdf[256];
  shu::copy_path(pdf, pdf_path);

  shu::g_mode_distiller = 1;
  int32_t e = shu::print_document(prn.name, prn.dm, path, doc_name, first, last, ps.c_str());
  shu::g_mode_distiller = 0;
  if (e != 0) {
    remove_file(ps);
    return e - 30000;
  }
  // Printing said yes but left no PostScript file: no PDF can follow.
  if (!exists(ps.c_str())) return -10104;
  int32_t result = PdhDistillStart(owner);
  if (result == 0) {
    const std::string options = job_options(settings, prn.name);
    int32_t status = 0;
    result = PdhDistillFile(ps.c_str(), options.c_str(), pdf, &status);
  }
  PdhDistillEnd();
  remove_file(ps);
  return result;
}

int32_t ShuMakePdfByAdobePDF(const char* printer, WspDevMode* dm, const char* path, const char* doc_name,
                             int32_t first, int32_t last, const char* pdf_path, const char* settings,
                             int32_t owner, int32_t distil) {
  Printer prn;
  if (!prn.take_name(printer, PDH_PDFPRINTER)) return -10201;
  if (!prn.take_devmode(dm, PDH_PDFPRINTER)) return distil ? -10202 : -10203;
  if (distil) {
    const std::string options = job_options(settings, prn.name);
    return ShuMakePdfByDistiller(prn.name, prn.dm, path, doc_name, first, last, pdf_path, options.c_str(),
                                 owner);
  }
  if (PdhPdfPrinterPrepare() != 0) return -10204;
  std::string folder;
  int32_t r = pdf_printer_folder(prn.name, folder);
  if (r != 0) {
    PdhPdfPrinterUndo();
    return r;
  }
  char pdf[256];
  shu::copy_path(pdf, pdf_path);
  const std::string job = "Y4SHTUTL_" + job_tag();
  const std::string expected = folder + job + ".PDF";
  remove_file(expected);
  // The printer's file of this job is a work file: a run killed before it
  // was copied to the PDF path leaves it to a later run.
  if (const qor::HostPath hp = qor::host_path(expected); hp.ok()) qor::own_path(hp.path);
  qor::HostPath dir = qor::host_path(folder);
  std::error_code ec;
  if (dir.ok()) fs::create_directories(dir.path, ec);

  shu::g_mode_pdfprinter = 1;
  int32_t e = shu::print_document(prn.name, prn.dm, path, job.c_str(), first, last, nullptr);
  shu::g_mode_pdfprinter = 0;
  if (e != 0) {
    PdhPdfPrinterUndo();
    return e - 40000;
  }
  r = wait_for_pdf(expected, pdf);
  remove_file(expected);
  PdhPdfPrinterUndo();
  return r;
}

int32_t ShuMakePdf(const char* printer, WspDevMode* dm, const char* path, const char* doc_name, int32_t first,
                   int32_t last, const char* pdf_path, const char* settings, int32_t owner, int32_t old_driver) {
  char name[256];
  shu::copy_path(name, printer);
  if (name[0] == 0) {
    if (PdhOldDriversPresent()) {
      if (old_driver == 0 && PdhWriterUsable()) PdhPrinterName(PDH_WRITER, name, sizeof name);
      if (name[0] == 0 && PdhDistillerUsable()) PdhPrinterName(PDH_DISTILLER, name, sizeof name);
    } else {
      PdhPrinterName(PDH_PDFPRINTER, name, sizeof name);
    }
  }
  if (name[0] == 0) return -1;
  const std::string up = qor::upper_sjis(name);
  if (up.find("ADOBE PDF") != std::string::npos)
    return ShuMakePdfByAdobePDF(name, dm, path, doc_name, first, last, pdf_path, settings, owner, old_driver);
  if (up.find("DISTILLER") != std::string::npos)
    return ShuMakePdfByDistiller(name, dm, path, doc_name, first, last, pdf_path, settings, owner);
  if (up.find("PDFWRITER") != std::string::npos)
    return ShuMakePdfByPDFWriter(name, dm, path, doc_name, first, last, pdf_path);
  return -2;
}

}  // extern "C"

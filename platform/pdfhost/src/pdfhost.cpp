// The PDF printers by role, their DEVMODEs and the writer's output file.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "pdfhost/pdfhost.h"
#include "pdfhost_internal.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace pdh {

std::filesystem::path ini_path() { return qor::Workspace::settings_dir() / "print.ini"; }

std::string setting(const char* key, const char* def) {
  if (!qor::Workspace::is_open()) return def;
  return qor::ini::get_or(ini_path(), "PDFHOST", key, def);
}

int setting_int(const char* key, int def) {
  if (!qor::Workspace::is_open()) return def;
  return qor::ini::get_int(ini_path(), "PDFHOST", key, def);
}

bool put_text(char* out, int32_t size, const std::string& v) {
  if (out == nullptr || size <= 0) return false;
  size_t n = qor::safe_cut(v, std::min(v.size(), size_t(size - 1)));
  std::memcpy(out, v.data(), n);
  out[n] = 0;
  return n == v.size();
}

}  // namespace pdh

namespace {

const char* role_key(int32_t role) {
  switch (role) {
    case PDH_WRITER: return "WRITER";
    case PDH_DISTILLER: return "DISTILLER";
    case PDH_PDFPRINTER: return "PDFPRINTER";
    default: return nullptr;
  }
}

std::mutex g_lock;
std::string g_writer_output;

}  // namespace

extern "C" {

int32_t PdhPrinterName(int32_t role, char* name, int32_t size) {
  const char* key = role_key(role);
  if (key == nullptr) return -1;
  std::string v = pdh::setting(key, "");
  char port[512];
  if (v.empty() || WspGetPrinterPort(v.c_str(), port, sizeof port) == -1) {
    if (name && size > 0) name[0] = 0;
    return -1;
  }
  return pdh::put_text(name, size, v) ? 0 : -1;
}

WspDevMode* PdhGetDevMode(int32_t role) {
  char name[256];
  if (PdhPrinterName(role, name, sizeof name) != 0) return nullptr;
  auto* dm = new WspDevMode{};
  if (WspGetDefaultDevMode(name, dm) != 0) {
    delete dm;
    return nullptr;
  }
  return dm;
}

void PdhFreeDevMode(WspDevMode* dm) { delete dm; }

int32_t PdhOldDriversPresent() { return pdh::setting_int("OLDDRIVERS", 0) != 0; }
int32_t PdhWriterUsable() { return pdh::setting_int("WRITER_USABLE", 0) != 0; }
int32_t PdhDistillerUsable() { return pdh::setting_int("DISTILLER_USABLE", 0) != 0; }
int32_t PdhWantDefaultJobOptions() { return pdh::setting_int("DEFAULT_JOBOPTIONS", 0) != 0; }
int32_t PdhWaitSeconds() { return std::max(0, pdh::setting_int("WAIT_SECONDS", 120)); }

int32_t PdhAdaptDevMode(int32_t role, const char* printer, WspDevMode* dm, int32_t height, int32_t width) {
  if (role_key(role) == nullptr || dm == nullptr) return -1;
  // A paper the printer has no name for keeps the document's own size.
  if (dm->paper_size != WSP_PAPER_USER && dm->paper_size != WSP_PAPER_A3 && dm->paper_size != WSP_PAPER_A4 &&
      dm->paper_size != WSP_PAPER_A5 && dm->paper_size != WSP_PAPER_B4 && dm->paper_size != WSP_PAPER_B5 &&
      height > 0 && width > 0) {
    dm->paper_size = WSP_PAPER_USER;
    const bool landscape = dm->orientation == WSP_LANDSCAPE;
    dm->paper_length = int16_t(landscape ? width : height);
    dm->paper_width = int16_t(landscape ? height : width);
    dm->fields |= WSP_DM_PAPERSIZE | WSP_DM_PAPERLENGTH | WSP_DM_PAPERWIDTH;
  }
  return WspAdaptDevMode(printer, dm) == 0 ? 0 : -1;
}

int32_t PdhWriterSetOutput(const char* pdf_path) {
  if (pdf_path == nullptr || *pdf_path == 0 || !qor::host_path(pdf_path).ok()) return -1;
  std::lock_guard<std::mutex> l(g_lock);
  g_writer_output = pdf_path;
  return 0;
}

int32_t PdhWriterPrepareDC(WspDc* dc, void* work) {
  if (dc == nullptr || work == nullptr) return -1;
  std::lock_guard<std::mutex> l(g_lock);
  if (g_writer_output.empty()) return -1;
  return WspSetOutput(dc, g_writer_output.c_str()) == 0 ? 0 : -1;
}

int32_t PdhWriterEndJob() {
  std::lock_guard<std::mutex> l(g_lock);
  g_writer_output.clear();
  return 0;
}

int32_t PdhPdfPrinterPrepare() {
  char name[256];
  return PdhPrinterName(PDH_PDFPRINTER, name, sizeof name) == 0 ? 0 : -1;
}

int32_t PdhPdfPrinterUndo() { return 0; }

}  // extern "C"

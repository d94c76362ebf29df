/*
 * Prints a sheet document to PDF through a library that is loaded at run time and reached by two
 * exports looked up by name. The work has two stages that share a PdfJob: check_pdf converts and
 * checks the texts, and run_pdf, which needs the workspace open, checks the target folder, calls
 * the library and reports. A failure code gets its wording from pdf_result_text, which falls back
 * on print_text for errors of the print routine itself.
 */
#include "pdf.h"

#include <dlfcn.h>

#include <cstdio>
#include <system_error>

#include "qcore/library.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "terminal_out.h"

namespace fs = std::filesystem;

namespace qorhost {

namespace {

constexpr const char kLibrary[] = "liby4shtutl.so";

// The exports as the library declares them; the DEVMODE is passed as null
// (the PDF service's own for the printer).
using MakePdf = int32_t (*)(const char* printer, void* dm, const char* path, const char* doc_name, int32_t first,
                            int32_t last, const char* pdf_path, const char* settings, int32_t owner,
                            int32_t old_driver);
using CsfInf = int32_t (*)(const char* path, void* inf, int32_t* pages);

// What the print routine's result means; the PDF paths hand it on shifted.
const char* print_text(int32_t e) {
  switch (e) {
    case -1: return "the sheet document cannot be opened";
    case -5: return "the printer cannot be had";
    case -6: return "the print job did not start";
    case -7: return "a page did not end";
    case -8: return "the print job did not end (a page range that holds no page of the document ends so)";
    case -99: return "the writer's device could not be prepared";
    case -100: return "the sheet graphics library cannot be loaded";
    default: return nullptr;
  }
}

// The suite path as the terminal shows it.
std::string shown(const std::string& cp932) { return terminal_text(cp932); }

// `inner` lies in `outer` (both canonical), component by component.
bool lies_in(const fs::path& inner, const fs::path& outer) {
  // Whole components are compared, so /ws2 does not lie in /ws, as a comparison of text prefixes
  // would have it. Equal paths count as inside and an empty `outer` holds everything; run_pdf
  // rules out both cases itself.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    if (i == inner.end() || *i != *o) return false;
  return true;
}

}  // namespace

bool check_pdf(const std::string& document, const std::string& pdf, const std::string& printer, int32_t first,
               int32_t last, PdfJob& job, std::string& err) {
  // `out` refers into `job`, so the conversion in the loop fills the job directly; after a refusal
  // the job may be partly filled.
  struct Text {
    const std::string& given;
    std::string& out;
    const char* what;
  } texts[] = {{document, job.document, "the sheet document"},
               {pdf, job.pdf, "the PDF"},
               {printer, job.printer, "--printer"}};
  for (const Text& t : texts) {
    if (!qor::utf8_to_cp932(t.given, t.out)) {
      err = std::string("pdf: ") + t.what + " " + t.given + ": a character has no code page 932 form";
      return false;
    }
    // The library takes texts of up to 255 bytes.
    if (t.out.size() > 255) {
      err = std::string("pdf: ") + t.what + " " + t.given + ": longer than 255 bytes";
      return false;
    }
  }
  // The printer is a name, not a path, and may be empty, so only the first two texts are tested
  // here.
  for (const Text& t : {texts[0], texts[1]}) {
    if (qor::full_suite_path(t.out).empty()) {
      err = std::string("pdf: ") + t.what + " " + t.given + ": not a suite path (such as B:\\DATA\\A.CSF)";
      return false;
    }
  }
  job.first = first;
  job.last = last;
  return true;
}

std::string pdf_result_text(int32_t code) {
  switch (code) {
    case 0: return "";
    // This plain -1 is not the -1 of print_text, which arrives here shifted, as -20001, -30001 or
    // -40001.
    case -1: return "no PDF printer: none given and the PDF service names none, or distilling made no PDF";
    case -2: return "not a PDF printer: the name holds none of \"Adobe PDF\", \"Distiller\", \"PDFWriter\"";
    case -10001: return "the PDF writer is not known to the PDF service";
    case -10002: return "the PDF writer cannot take the PDF path";
    case -10003: return "no printer settings for the PDF writer";
    case -10101: return "the distiller is not known to the PDF service";
    case -10102: return "no printer settings for the distiller";
    case -10103: return "no temporary folder for the PostScript file";
    case -10104: return "printing left no PostScript file to distil";
    case -10201: return "the PDF printer is not known to the PDF service";
    case -10202:
    case -10203: return "no printer settings for the PDF printer";
    case -10204: return "the PDF printer cannot be prepared";
    case -10206:
      return "the PDF printer's file did not come: the job was stopped (SHAREMEM_CREATEPDF) or the PDF "
             "service's time limit passed";
    case -11001: return "the PDF printer is not among the printers (settings/print.ini)";
    case -11002:
    case -11003:
    case -11004: return "the PDF printer's settings cannot be read";
    case -11011:
    case -11012: return "the PDF printer has no port";
    case -11013: return "the PDF printer's port is not a folder with \"*.PDF\"";
    case -11014: return "the special folder of the PDF printer's port is not set";
    case -11015: return "the PDF printer's output folder is empty";
    default: break;
  }
  // A print error, shifted by the path that printed.
  struct Shift {
    int32_t base;
    const char* by;
  } shifts[] = {{-20000, "the PDF writer"}, {-30000, "the distiller"}, {-40000, "the PDF printer"}};
  // A code belongs to a path when it lies 1 to 1000 below its base: -30006 is 6 below -30000, so
  // print_text(-6) supplies "the print job did not start", told of the distiller. A base itself
  // does not match, and a code that print_text does not know leaves `t` null and ends in the empty
  // text.
  for (const Shift& s : shifts)
    if (const char* t = code < s.base && code >= s.base - 1000 ? print_text(code - s.base) : nullptr)
      return std::string("printing through ") + s.by + ": " + t;
  return "";
}

int run_pdf(const PdfJob& job) {
  // The PDF goes only into a folder of the workspace that is there.
  const qor::HostPath out = qor::host_path(job.pdf);
  // canonical returns an empty path when it fails, for example because the folder is missing. The
  // tests below go by that and not by `ec`, which later calls overwrite.
  std::error_code ec;
  const fs::path root = fs::canonical(qor::Workspace::root(), ec);
  // Links are resolved, so a folder linked to a place outside the workspace is judged by its real
  // place. The parent is taken because the PDF itself need not exist yet.
  const fs::path folder = out.ok() ? fs::canonical(out.path.parent_path(), ec) : fs::path();
  if (!out.ok() || folder.empty() || !fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "qorhost: pdf: the folder of %s is not there\n", shown(job.pdf).c_str());
    return 3;
  }
  // The empty root is tested first, since lies_in would find any folder inside it. The root itself
  // is refused too: the PDF has to go into a folder below it.
  if (root.empty() || !lies_in(folder, root) || folder == root) {
    std::fprintf(stderr, "qorhost: pdf: %s is outside the workspace (its drive is mapped to %s)\n",
                 shown(job.pdf).c_str(), folder.c_str());
    return 3;
  }
  void* lib = qor::open_library(kLibrary);
  if (lib == nullptr) {
    std::fprintf(stderr, "qorhost: cannot load %s: %s\n", kLibrary, ::dlerror());
    return 3;
  }
  auto make_pdf = reinterpret_cast<MakePdf>(::dlsym(lib, "ShuMakePdf"));
  auto csf_inf = reinterpret_cast<CsfInf>(::dlsym(lib, "ShuGetCsfInf"));
  if (make_pdf == nullptr || csf_inf == nullptr) {
    // When both exports are missing, ShuMakePdf is the one named.
    std::fprintf(stderr, "qorhost: %s has no export %s\n", kLibrary, make_pdf ? "ShuGetCsfInf" : "ShuMakePdf");
    ::dlclose(lib);
    return 3;
  }
  int32_t pages = 0;
  // The page count serves only the messages below; when it cannot be had, the document is printed
  // all the same.
  const bool known = csf_inf(job.document.c_str(), nullptr, &pages) == 0;
  // The job is named after the document's file.
  const std::string path = qor::full_suite_path(job.document);
  const std::string name = path.substr(qor::name_start(path));
  // Puts the host's buffered lines out first, so that they come before anything the library may
  // write to the same output during the call.
  std::fflush(stdout);
  const int32_t r = make_pdf(job.printer.c_str(), nullptr, job.document.c_str(), name.c_str(), job.first, job.last,
                             job.pdf.c_str(), "", 0, 0);
  // The library stays loaded until the host ends, as in an outside caller
  // that ends after its call.
  const std::string printer = job.printer.empty() ? "the PDF service's printer" : "printer " + shown(job.printer);
  if (r != 0) {
    const std::string why = pdf_result_text(r);
    std::fprintf(stderr, "qorhost: pdf %s -> %s (%s): %d%s%s", shown(job.document).c_str(), shown(job.pdf).c_str(),
                 printer.c_str(), int(r), why.empty() ? "" : ": ", why.c_str());
    // Adds the likely cause when the range starts behind the last page, such as page 9 of a 4-page
    // document; without a known count there is nothing to compare.
    if (known && job.first > pages)
      std::fprintf(stderr, " (the document has %d page%s)", int(pages), pages == 1 ? "" : "s");
    std::fprintf(stderr, "\n");
    return 4;
  }
  const int32_t from = job.first == 0 ? 1 : job.first;
  // The range is cut to the document: 2 to 9 of 5 pages is reported as 2 to 5, and 0 and 0 as 1 to
  // 5.
  const int32_t to = job.first == 0 || job.last > pages ? pages : job.last;
  if (known && to > from)
    std::printf("pdf %s -> %s: pages %d to %d of %d, %s\n", shown(job.document).c_str(), shown(job.pdf).c_str(),
                int(from), int(to), int(pages), printer.c_str());
  else if (known)
    std::printf("pdf %s -> %s: page %d of %d, %s\n", shown(job.document).c_str(), shown(job.pdf).c_str(), int(from),
                int(pages), printer.c_str());
  else
    std::printf("pdf %s -> %s: %s\n", shown(job.document).c_str(), shown(job.pdf).c_str(), printer.c_str());
  std::printf("wrote %s\n", qor::host_path(job.pdf).path.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace qorhost

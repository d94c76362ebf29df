// The fixture of the utility library's end-to-end tests: a workspace with
// a five-page document made by csftool, printers and the PDF service in
// the settings, and the tools that read PDF files.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pdfhost/pdfhost.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "y4cdocio/y4cdocio.h"
#include "y4nubexd/nubex.h"
#include "y4shtutl/y4shtutl.h"

namespace fs = std::filesystem;

namespace shtutl_test {


using qortest::bin_dir;

inline fs::path output_dir() {
  const char* out = std::getenv("QOR_TEST_OUTPUT");
  fs::path p = out && *out ? out : fs::temp_directory_path() / "qor-test-output";
  p /= "y4shtutl";
  fs::create_directories(p);
  return p;
}

// Runs a program; its exit code and standard output.
inline int run(const std::vector<std::string>& argv, std::string* out = nullptr,
               const std::vector<std::pair<std::string, std::string>>& env = {}) {
  return qortest::run_to(argv, out, env);
}

inline std::string tool(const char* name) { return bin_dir().empty() ? name : bin_dir() + "/" + name; }

inline fs::path host(const char* suite) { return qor::host_path(suite).path; }

struct PdfInfo {
  int pages = 0;
  double w = 0, h = 0;
};

inline PdfInfo pdfinfo(const fs::path& pdf) {
  std::string out;
  PdfInfo i;
  if (run({"pdfinfo", pdf.string()}, &out) != 0) return i;
  std::smatch m;
  if (std::regex_search(out, m, std::regex("Pages:\\s+(\\d+)"))) i.pages = std::stoi(m[1]);
  if (std::regex_search(out, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) {
    i.w = std::stod(m[1]);
    i.h = std::stod(m[2]);
  }
  return i;
}

// The page of a PDF drawn to a PNG in the output folder; its text through
// pdftotext when asked.
inline void draw_page(const fs::path& pdf, int page, const std::string& name) {
  const fs::path base = output_dir() / name;
  ASSERT_EQ(run({"pdftoppm", "-png", "-r", "40", "-f", std::to_string(page), "-l", std::to_string(page),
                 "-singlefile", pdf.string(), base.string()}),
            0);
  EXPECT_TRUE(fs::exists(base.string() + ".png"));
}

inline constexpr double kA4W = 595.0, kA4H = 842.0;

class Shtutl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(run({tool("csftool"), "create", std::string(SHTUTL_DIR) + "/five_pages.desc", "B:\\FIVE.CSF"}), 0);
    qortest::write_file(qor::Workspace::settings_dir() / "print.ini",
                        "[PRINTER]\nDEFAULT=Adobe PDF\n"
                        "[PRINTERS]\nOFFICE=C:\\OUT\\*.PDF\nPS FILE=C:\\OUT\\*.PS\n"
                        "PDF Distiller=FILE:\nAdobe PDF=MY DOCUMENTS\\*.PDF\nPDFWriter=FILE:\n"
                        "[FOLDERS]\nDOCUMENTS=C:\\Users\\Docs\\\n"
                        "[PDFHOST]\nWRITER=PDFWriter\nDISTILLER=PDF Distiller\nPDFPRINTER=Adobe PDF\n"
                        "WAIT_SECONDS=8\n");
    fs::create_directories(host("C:\\OUT"));
    // A stop word left by an earlier job of the session would stop ours.
    if (void* b = nubex::shared_block("SHAREMEM_CREATEPDF", 128, true)) {
      std::memset(b, 0, 128);
      nubex::release_shared_block(b, 128);
    }
  }
  qortest::TempWorkspace ws;
};

}  // namespace shtutl_test

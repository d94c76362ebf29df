// `qorhost pdf` on a fresh copy of the shipped workspace, as a person runs
// it: the sample site's sheet document through each PDF printer of the
// workspace, page ranges of a longer document, and the failures with
// their codes and meanings, none of which leaves a file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "qcore/clock.h"
#include "qcore/process.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

std::string u8s(const char8_t* s) { return reinterpret_cast<const char*>(s); }

bool has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The text without blanks and line ends, as pdftotext may lay a cell out.
std::string squeezed(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '\n' && c != '\f' && c != '\t') out += c;
  return out;
}

class HostPdf : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto r = ws_.init(ws_.shipped());
    ASSERT_EQ(r.code, 0) << r.out;
  }

  // The host with its standard error in the output.
  qortest::Run host(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1"};
    for (const auto& a : ws_.argv(args)) argv.push_back(a);
    return ws_.run(argv, {{"LC_ALL", "C.UTF-8"}});
  }
  fs::path drive(const std::string& rest) const { return ws_.root() / "drives" / rest; }

  int pages(const fs::path& pdf) {
    const auto r = ws_.run({"pdfinfo", pdf.string()});
    std::smatch m;
    return std::regex_search(r.out, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
  }
  std::string text(const fs::path& pdf) { return ws_.run({"pdftotext", pdf.string(), "-"}).out; }

  // The texts of a document as csftool's dump names them (UTF-8).
  std::vector<std::string> document_texts(const std::string& suite_path) {
    const auto r = ws_.run({ws_.bin() + "/csftool", "dump", suite_path}, {{"QOR_WORKSPACE", ws_.root().string()}});
    EXPECT_EQ(r.code, 0) << r.out;
    std::vector<std::string> texts;
    const std::regex quoted(" text=\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), quoted); it != std::sregex_iterator(); ++it)
      texts.push_back((*it)[1]);
    return texts;
  }

  // The five-page document of the utility's tests as "B:\\FIVE.CSF".
  int five_pages() {
    return ws_.run({ws_.bin() + "/csftool", "create", std::string(SHTUTL_DIR) + "/five_pages.desc", "B:\\FIVE.CSF"},
                   {{"QOR_WORKSPACE", ws_.root().string()}})
        .code;
  }

  qortest::HostWorkspace ws_;
};

TEST_F(HostPdf, EachPrinterOfTheShippedWorkspacePrintsTheSampleSheet) {
  const std::vector<std::string> texts = document_texts("B:\\DATA\\SITE.CSF");
  // The title, the site, three headings, three lots of three cells, the
  // total's two cells.
  ASSERT_EQ(texts.size(), 16u);
  const fs::path pdf = drive("B/DATA/OUT.PDF");
  for (const std::string printer : {"", "PDFWriter", "PDF Distiller", "Adobe PDF"}) {
    SCOPED_TRACE(printer);
    std::vector<std::string> args{"pdf", "B:\\DATA\\SITE.CSF", "B:\\DATA\\OUT.PDF"};
    if (!printer.empty()) args.insert(args.end(), {"--printer", printer});
    const auto r = host(args);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "pdf B:\\DATA\\SITE.CSF -> B:\\DATA\\OUT.PDF: page 1 of 1, " +
                         (printer.empty() ? std::string("the PDF service's printer") : "printer " + printer) +
                         "\nwrote " + pdf.string() + "\n");
    EXPECT_EQ(qortest::read_file(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(pages(pdf), 1);
    const std::string page = squeezed(text(pdf));
    for (const auto& t : texts) EXPECT_TRUE(has(page, squeezed(t))) << t << "\n" << page;
    fs::remove(pdf);
  }
  // The PDF printer's folder and the distiller's PostScript are left empty.
  for (const char* folder : {"C/Documents", "C/TEMP"}) {
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(drive(folder))) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"README.TXT"}) << folder;
  }
}

TEST_F(HostPdf, PageRangesOfALongerDocument) {
  ASSERT_EQ(five_pages(), 0);
  struct Case {
    std::vector<std::string> range;
    const char* shown;
    int first, last;  // the pages in the PDF
  } cases[] = {
      {{}, "pages 1 to 5 of 5", 1, 5},
      {{"--pages", "2-3"}, "pages 2 to 3 of 5", 2, 3},
      {{"--pages", "4"}, "page 4 of 5", 4, 4},
      {{"--pages", "4-99"}, "pages 4 to 5 of 5", 4, 5},  // a last page past the end: to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    std::vector<std::string> args{"pdf", "B:\\FIVE.CSF", "B:\\FIVE.PDF"};
    args.insert(args.end(), c.range.begin(), c.range.end());
    const auto r = host(args);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(has(r.out, std::string(": ") + c.shown + ", the PDF service's printer\n")) << r.out;
    EXPECT_EQ(pages(drive("B/FIVE.PDF")), c.last - c.first + 1);
    const std::string page = text(drive("B/FIVE.PDF"));
    for (int p = 1; p <= 5; ++p)
      EXPECT_EQ(has(page, u8s(u8"第") + std::to_string(p) + u8s(u8"頁")), p >= c.first && p <= c.last) << p;
  }
}

TEST_F(HostPdf, FailuresSayWhatWentWrongAndWriteNothing) {
  ASSERT_EQ(five_pages(), 0);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* says;
  } cases[] = {
      {{"B:\\DATA\\SITE.CSF", "B:\\DATA\\X.PDF", "--printer", "OFFICE"}, 4, "(printer OFFICE): -2: not a PDF printer"},
      {{"B:\\DATA\\NONE.CSF", "B:\\DATA\\X.PDF"}, 4,
       "-40001: printing through the PDF printer: the sheet document cannot be opened"},
      {{"B:\\DATA\\NONE.CSF", "B:\\DATA\\X.PDF", "--printer", "PDF Distiller"}, 4,
       "-30001: printing through the distiller: the sheet document cannot be opened"},
      {{"B:\\FIVE.CSF", "B:\\DATA\\X.PDF", "--pages", "7-8"}, 4, "(the document has 5 pages)"},
      // Never into the program drive, nor into a folder that is not there.
      {{"B:\\DATA\\SITE.CSF", "A:\\X.PDF"}, 3, "A:\\X.PDF is outside the workspace"},
      {{"B:\\DATA\\SITE.CSF", "B:\\NO\\X.PDF"}, 3, "the folder of B:\\NO\\X.PDF is not there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::vector<std::string> args{"pdf"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = host(args);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_TRUE(has(r.out, c.says)) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  EXPECT_FALSE(fs::exists(drive("B/DATA/X.PDF")));
  EXPECT_FALSE(fs::exists(fs::path(ws_.bin()) / "X.PDF"));
  // A workspace whose PDF service names no printer.
  qortest::write_file(ws_.root() / "settings" / "print.ini", "[PRINTERS]\nPDFWriter=FILE:\n");
  const auto r = host({"pdf", "B:\\DATA\\SITE.CSF", "B:\\DATA\\X.PDF"});
  EXPECT_EQ(r.code, 4) << r.out;
  EXPECT_TRUE(has(r.out, "-1: no PDF printer: none given and the PDF service names none")) << r.out;
  EXPECT_FALSE(fs::exists(drive("B/DATA/X.PDF")));
}

// Runs killed at moments spread over a run, through the PDF printer and
// through the distiller, leave their work files (the printer's file of the
// job in the documents folder, the temporaries beside it and beside the
// PDF, the distiller's PostScript file and its work folder); the next run
// removes them all and writes the PDF whole.
TEST_F(HostPdf, KilledRunsLeaveNothingTheNextRunKeeps) {
  const fs::path pdf = drive("B/DATA/OUT.PDF");
  auto debris = [&] {
    std::vector<std::string> found;
    for (const char* dir : {"C/Documents", "C/TEMP", "B/DATA"}) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(drive(dir), ec)) {
        const std::string n = e.path().filename().string();
        if (has(n, ".part") || n.rfind("Y4SHTUTL_", 0) == 0 || n.rfind("DSTLLR_", 0) == 0 || n.rfind(".distill.", 0) == 0)
          found.push_back(std::string(dir) + "/" + n);
      }
    }
    return found;
  };
  for (const std::string printer : {"Adobe PDF", "PDF Distiller"}) {
    SCOPED_TRACE(printer);
    const std::vector<std::string> args{"pdf", "B:\\DATA\\SITE.CSF", "B:\\DATA\\OUT.PDF", "--printer", printer};
    const int64_t t0 = qor::now_ns();
    ASSERT_EQ(host(args).code, 0);
    const int64_t run_us = (qor::now_ns() - t0) / 1000;
    // Until a few kills met work files (at most 30 kills).
    int left = 0;
    for (int k = 0; k < 30 && left < 3; ++k) {
      qor::proc::SpawnOptions o;
      o.stdout_fd = o.stderr_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      const pid_t pid = qor::proc::spawn(ws_.argv(args), o);
      ::close(o.stdout_fd);
      ASSERT_GT(pid, 0);
      ::usleep(useconds_t(run_us * (k % 10 + 2) / 12));
      ::kill(pid, SIGKILL);
      qor::proc::wait(pid, 5000);
      if (!debris().empty()) ++left;
    }
    EXPECT_GT(left, 0) << "no kill met a work file: the moments missed the runs";
    const auto r = host(args);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(debris(), std::vector<std::string>{});
    EXPECT_EQ(pages(pdf), 1);
  }
}

}  // namespace

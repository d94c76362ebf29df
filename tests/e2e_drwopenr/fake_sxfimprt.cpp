// A stand-in of the SXF import converter for the tests of the drawing
// open: it takes the converter's command line, records it in the session's
// log run/sxfimprt.log (each argument in brackets, UTF-8), and "converts"
// by copying the SXF file, which the tests make as a drawing file, to the
// drawing file. An SXF file whose content starts with "FAIL" ends it with
// exit code 3 and no drawing file. The log file named by -l is written in
// both cases.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: drwopenr_fake_sxfimprt SXFFILE DRAWING [OPTION]...\n"
      "drwopenr_fake_sxfimprt: a stand-in of the SXF import converter for the\n"
      "drawing-open tests.\n"
      "Writes: run/sxfimprt.log of the workspace and the \"converted\" drawing.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line;
  for (int i = 1; i < argc; ++i) line += "[" + qor::cp932_to_utf8(argv[i]) + "]";
  qor::append_run_log("sxfimprt.log", line);
  std::string files[2], log, settings;
  int nfiles = 0;
  bool nt = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a[0] == '-' || a[0] == '/') {
      if (a.size() < 3) return 1;
      const char k = char(std::tolower(static_cast<unsigned char>(a[1])));
      if (k == 'l') log = a.substr(2);
      else if (k == 'p') settings = a.substr(2);
      else if (k == 'n' && std::tolower(static_cast<unsigned char>(a[2])) == 't') nt = true;
      else return 1;
    } else if (nfiles < 2) {
      files[nfiles++] = a;
    }
  }
  if (nfiles < 2 || !nt) return 1;
  std::error_code ec;
  const fs::path out = qor::host_path(files[1]).path;
  fs::remove(out, ec);
  std::ifstream in(qor::host_path(files[0]).path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const bool fail = bytes.empty() || bytes.rfind("FAIL", 0) == 0;
  if (!log.empty()) {
    std::ofstream(qor::host_path(log).path, std::ios::binary | std::ios::trunc)
        << (fail ? "failed\r\n" : "converted\r\n");
  }
  if (fail) return 3;
  std::ofstream(out, std::ios::binary) << bytes;
  return 0;
}

// OLDFMCNV WORK_AND_BASE FORM_NAME /G: the old-form converter as a stand-in.
//
// It appends its arguments to run/oldfmcnv.log (one run a line, each
// argument in brackets) and reads the old form WORK_AND_BASE + ".表", whose
// lines "paper=N" and "landscape=0|1" describe the paper; then it writes
// the template WORK_AND_BASE + ".CFD" named FORM_NAME. The value Mode of
// section [OLDFMCNV] in settings/oldfmcnv.ini makes it do nothing
// ("none", exit 0) or fail ("fail", exit 3) instead. Exit 2 for a wrong
// command line or an old form that cannot be read, 1 when the template
// cannot be written.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/usage.h"
#include "y4cdocio/y4cdocio.h"
#include "y4cfrmio/y4cfrmio.h"

namespace {

void note_arguments(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += std::string("[") + argv[i] + "]";
  qor::append_run_log("oldfmcnv.log", line);
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: OLDFMCNV WORK_AND_BASE FORM_NAME /G\n"
      "OLDFMCNV: the old-form converter (a stand-in).\n"
      "Reads: the old form WORK_AND_BASE + \".表\" (code page 932). Writes: the new\n"
      "form and run/oldfmcnv.log of the workspace (QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (!qor::Workspace::is_open()) return 2;
  note_arguments(argc, argv);
  if (argc != 4 || std::strcmp(argv[3], "/G") != 0) {
    qor::usage_error("OLDFMCNV", "a work and base name, a form name and /G are wanted");
    return 2;
  }
  const std::string mode = qor::ini::get_or(qor::Workspace::settings_dir() / "oldfmcnv.ini", "OLDFMCNV", "Mode", "");
  if (mode == "none") return 0;
  if (mode == "fail") return 3;

  const std::string base = argv[1];
  std::ifstream in(qor::host_path(base + ".表").path, std::ios::binary);
  if (!in) return 2;
  CdaDocInf inf{};
  inf.kind = 1;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("paper=", 0) == 0) inf.paper = static_cast<uint8_t>(std::atoi(line.c_str() + 6));
    if (line.rfind("landscape=", 0) == 0) inf.landscape = std::atoi(line.c_str() + 10) != 0;
  }
  CdaDoc doc{};
  if (qor::cda::new_document(&doc, inf) != 0 || CdaInsertPage(&doc, 1) != 0) return 1;
  qor::cda::set_doc_name(&doc, argv[2]);
  const int32_t r = CdaSaveDoc(&doc, (base + ".CFD").c_str());
  CdaCloseDoc(&doc);
  return r == 0 ? 0 : 1;
}

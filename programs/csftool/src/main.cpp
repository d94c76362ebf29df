// csftool: sheet documents and form templates for fixtures and golden
// files.
//
//   csftool create DESCRIPTION OUT   builds the document a description file
//                                    (a host file, UTF-8) holds and saves it
//                                    as OUT (a suite path in the workspace)
//   csftool dump DOCUMENT            writes the document (a suite path) as
//                                    description lines to standard output
//
// The workspace is the one QOR_WORKSPACE names. Exit codes: 0 done, 1 a
// description that cannot be read, 2 a usage error, 3 a document the
// library refused (its code on standard error).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "sheet_text.h"
#include "y4cdocio/y4cdocio.h"

namespace {

constexpr char kUsage[] =
    "usage: csftool create DESCRIPTION OUT | csftool dump DOCUMENT\n"
    "  create  builds the document the description file DESCRIPTION holds and\n"
    "          saves it as OUT (a path of the workspace QOR_WORKSPACE names)\n"
    "  dump    writes the document DOCUMENT as description lines\n"
    "  -h, --help  show this usage\n";

int usage() {
  qor::usage_error("csftool", "expected create DESCRIPTION OUT or dump DOCUMENT");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv, kUsage)) return 0;
  if (argc < 2) return usage();
  std::string cmd = argv[1];
  if (!(cmd == "create" && argc == 4) && !(cmd == "dump" && argc == 3)) return usage();
  if (!qor::Workspace::is_open()) {
    std::cerr << "csftool: no workspace (QOR_WORKSPACE)\n";
    return 2;
  }
  if (cmd == "create" && argc == 4) {
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
      std::cerr << "csftool: cannot read " << argv[2] << "\n";
      return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    CdaDoc doc{};
    qor::cda::new_document(&doc, CdaDocInf{});
    std::string error;
    if (!csftool::build(text, doc, error)) {
      std::cerr << "csftool: " << argv[2] << ": " << error << "\n";
      CdaCloseDoc(&doc);
      return 1;
    }
    int32_t rc = CdaSaveDoc(&doc, argv[3]);
    CdaCloseDoc(&doc);
    if (rc != 0) {
      std::cerr << "csftool: saving " << argv[3] << " was refused (" << csftool::refusal(rc) << "); nothing saved\n";
      return 3;
    }
    return 0;
  }
  if (cmd == "dump" && argc == 3) {
    CdaDoc doc{};
    int32_t rc = CdaOpenDoc(&doc, argv[2]);
    if (rc != 0) {
      std::cerr << "csftool: opening " << argv[2] << " as a sheet document was refused (" << csftool::refusal(rc)
                << ")\n";
      return 3;
    }
    std::cout << csftool::dump(doc);
    CdaCloseDoc(&doc);
    return 0;
  }
  return usage();
}

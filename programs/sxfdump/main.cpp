// sxfdump FILE: loads the SXF library as the converter does and prints what
// it hands out.
#include <sxfimprt/sxf_dump.h>

#include <qcore/usage.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  static const char kUsage[] =
      "usage: sxfdump FILE\n"
      "  A tool of the tests and of a developer: reads the file, writes nothing.\n"
      "  Prints the SXF file FILE (.SFC or .P21) as the SXF library hands it to the\n"
      "  converter: the open's texts, the tables, the composite curves, the\n"
      "  composite figures and the sheet with their features, one per line, then\n"
      "  the library's log. Exit code 0, or 1 after a failure.\n";
  if (qor::help_asked(argc, argv, kUsage)) return 0;
  if (argc != 2) {
    qor::usage_error("sxfdump", "one SXF file expected");
    return 1;
  }
  const std::string path = argv[1];
  int kind = sxfimprt::sxf_kind_of(path);
  if (kind == 0) {
    qor::usage_error("sxfdump", "the file is neither .SFC nor .P21");
    return 1;
  }
  sxfimprt::SxfLibrary lib;
  std::string out;
  int rc = sxfimprt::dump_sxf(lib, path, kind, out);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return rc == 0 ? 0 : 1;
}

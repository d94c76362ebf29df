// Y4SXFLOG: the conversion-log viewer. It shows nothing here: each start
// appends one line to run/y4sxflog.log of the session, its arguments
// (without the program) as UTF-8, each in double quotes, separated by one
// blank.
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: Y4SXFLOG [ARGUMENT]...\n"
      "Y4SXFLOG: the conversion-log viewer (a stand-in) the SXF converters start.\n"
      "Records its arguments as one line of the session's log run/y4sxflog.log.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += '"' + qor::cp932_to_utf8(argv[i]) + '"';
  }
  qor::append_run_log("y4sxflog.log", line);
  return 0;
}

// SXFMSGVW OWNER LOGFILE
// Stand-in of the SXF conversion-log viewer. It shows nothing here: each
// start appends one line to run/sxfmsgvw.log of the session, its arguments
// (without the program) as UTF-8, each in double quotes, separated by one
// blank; then it stays, as a viewer window would, until it is ended.
#include <unistd.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"
#include "qcore/usage.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: SXFMSGVW OWNER LOGFILE\n"
      "SXFMSGVW: the SXF conversion-log viewer (a stand-in); SXFBATCH starts it.\n"
      "Records its arguments as one line of the session's log run/sxfmsgvw.log\n"
      "and stays until it is ended.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += '"' + qor::cp932_to_utf8(argv[i]) + '"';
  }
  qor::append_run_log("sxfmsgvw.log", line);
  for (;;) ::pause();
}

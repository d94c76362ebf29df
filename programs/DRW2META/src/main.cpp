// DRW2META: one drawing file into one metafile of its whole paper.
//   DRW2META drawing [/E | /W] [/O output] [/S conditions] [/L:0]
#include <string>
#include <vector>

#include "cmdline.h"
#include "qcore/usage.h"
#include "run.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: DRW2META DRAWING [/E | /W] [/O OUTPUT] [/S CONDITIONS] [/L:0]\n"
      "DRW2META: one drawing file into one metafile of its whole paper.\n"
      "Reads: the drawing (a suite path of the workspace, QOR_WORKSPACE). Writes:\n"
      "the metafile.\n"
      "The sheet graphics library starts it.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("DRW2META", "the drawing is missing");
    return drw2meta::kNoDrawing;
  }
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return drw2meta::run(drw2meta::parse_args(args));
}

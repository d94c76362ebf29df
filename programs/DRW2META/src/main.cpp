// DRW2META: one drawing file into one metafile of its whole paper.
//   DRW2META drawing [/E | /W] [/O output] [/S conditions] [/L:0]
#include <string>
#include <vector>

#include "cmdline.h"
#include "run.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return drw2meta::run(drw2meta::parse_args(args));
}

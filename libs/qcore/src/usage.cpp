#include "qcore/usage.h"

#include <cstdio>
#include <string>

namespace qor {

bool help_asked(int argc, char** argv, std::string_view usage) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "--help" || a == "-h") {
      std::fwrite(usage.data(), 1, usage.size(), stdout);
      std::fflush(stdout);
      return true;
    }
  }
  return false;
}

void usage_error(std::string_view program, std::string_view why) {
  const std::string p(program), w(why);
  std::fprintf(stderr, "%s: %s (%s --help shows the usage)\n", p.c_str(), w.c_str(), p.c_str());
}

}  // namespace qor

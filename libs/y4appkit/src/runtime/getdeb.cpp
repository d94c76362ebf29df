// Module GETDEB: one line of a debug trace file, naming the program.
#include <unistd.h>

#include <string>

#include "qcore/text.h"
#include "y4appkit/runtime.h"

namespace {

// The running executable's full path, cut at its first blank and at 80
// bytes (never inside a double-byte character).
std::string program_name() {
  char buf[256];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string name = n > 0 ? std::string(buf, size_t(n)) : std::string();
  std::string suite;
  if (!qor::utf8_to_cp932(name, suite)) suite = name;
  size_t stop = suite.find_first_of(std::string(" \0", 2));
  if (stop != std::string::npos) suite.resize(stop);
  suite.resize(qor::safe_cut(suite, 80));
  return suite;
}

}  // namespace

extern "C" void DebugFX(const uint8_t* name, const uint8_t* text) {
  std::string line(qor::pstr_view(text));
  line += " [" + program_name() + "]";
  y4appkit::rt::append_line(name, line.data(), line.size());
}

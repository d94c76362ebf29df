/*
 * Builds usage texts and prints them in the terminal's encoding. task_usage and server_usage
 * compose a text from a program's name and descriptions, wrapping the variable parts through
 * lines. help_asked writes a given text to standard output when asked for, and usage_error reports
 * a bad call on standard error. Neither ends the process; that is left to the caller.
 */
#include "qcore/usage.h"

#include <cstdio>
#include <string>

#include "qcore/terminal.h"

namespace qor {

// Looks at every argument after the program name, so the option counts in any position. True means
// the text has been written.
bool help_asked(int argc, char** argv, std::string_view usage) {
  for (int k = 1; k < argc; ++k) {
    const std::string_view a = argv[k];
    if (a == "--help" || a == "-h") {
      const std::string text = terminal_text(usage);
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fflush(stdout);
      return true;
    }
  }
  return false;
}

void usage_error(std::string_view program, std::string_view why) {
  // The copies supply the terminating zero that %s needs and a string_view does not promise.
  const std::string p(program), w = terminal_text(why);
  std::fprintf(stderr, "%s: %s (%s --help shows the usage)\n", p.c_str(), w.c_str(), p.c_str());
}

namespace {

// Text as lines of at most 78 columns (a code page 932 byte is a column),
// broken at blanks, each ended by a line feed.
std::string lines(std::string_view text) {
  constexpr size_t kWidth = 78;
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    while (line.size() > kWidth) {
      // The search includes index 78, so a blank right after 78 full columns still allows a full
      // line. The blank broken at is dropped.
      const size_t blank = line.rfind(' ', kWidth);
      // Without a usable blank the rest of the line stays whole, however long; a break at index 0
      // would only produce an empty line.
      if (blank == std::string_view::npos || blank == 0) break;
      out.append(line.substr(0, blank)) += '\n';
      line.remove_prefix(blank + 1);
    }
    out.append(line) += '\n';
    at = end + 1;
  }
  return out;
}

}  // namespace

std::string task_usage(std::string_view name, std::string_view what, std::string_view io) {
  const std::string n(name);
  // The name is joined to the description before wrapping so that it counts towards the first
  // line's width. An empty io adds nothing.
  return "usage: qorhost --workspace W run " + n + " [PARAMETERS] [--tty]\n" + lines(n + ": " + std::string(what)) +
         "A task program of the suite: the host or another program of the suite starts\n"
         "it by name and hands it its parameter record; started on its own (from a\n"
         "shell) it has no task channel and does nothing.\n" +
         lines(io) + "qorhost --workspace W run " + n + " --help lists its parameters.\n";
}

std::string server_usage(std::string_view name, std::string_view what, std::string_view io) {
  const std::string n(name);
  return "usage: qorhost --workspace W serve   (the host starts " + n + " itself)\n" +
         lines(n + ": " + std::string(what)) +
         "A server of the base system: the host starts it under its server name when a\n"
         "program first links to it, and ends it with the session.\n" +
         lines(io);
}

}  // namespace qor

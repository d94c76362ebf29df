// A round trip of the put and get faces in one process, for tests that run
// several at once: `mfsround NAME X ROUNDS` puts a metafile holding one
// line from (X, 1000) to (X + 500, 3000) into the file NAME (and onto the
// clipboard), reads that file back through the get face and checks the
// line, ROUNDS times. 0 when every round read back its own line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4mfserv/get.h"
#include "y4mfserv/put.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: mfsround NAME X ROUNDS\n"
      "mfsround: a round trip of the metafile server's put and get faces (a test\n"
      "helper).\n"
      "Writes: the metafile NAME and the clipboard of the workspace (QOR_WORKSPACE).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc != 4) return 2;
  const char* name = argv[1];
  const int32_t x = std::atoi(argv[2]);
  const int rounds = std::atoi(argv[3]);
  for (int r = 0; r < rounds; ++r) {
    if (CLIPBOARDPUTINIT_EX(name, nullptr, nullptr, 0, 0, 20000, 10000, 0, 0) != 0) return 1;
    GDILINE(1, 0, x, 1000, x + 500, 3000);
    if (CLIPBOARDPUTFINISH(0) != 0) return 1;
    if (CLIPBOARDGETINIT_EX(name, nullptr, nullptr, 0, 0, 0, 0, 0) != 0) return 1;
    uint8_t shape[340];
    int lines = 0;
    bool own = false;
    while (CLIPBOARDSHAPEGET_EX(shape) >= 0) {
      if (qor::ld_i16(shape) != 2) continue;
      ++lines;
      own = std::abs(qor::ld_i32(shape + 14) - x) <= 60 && std::abs(qor::ld_i32(shape + 22) - (x + 500)) <= 60;
    }
    CLIPBOARDGETFINISH();
    if (lines != 1 || !own) {
      std::fprintf(stderr, "round %d: %d lines, own %d\n", r, lines, int(own));
      return 1;
    }
  }
  return 0;
}

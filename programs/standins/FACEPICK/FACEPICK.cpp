// FACEPICK: the font dialog program of ATTRCHNG's extended font. It is
// given the path of the hand-off file (twice, as its caller passes it) and
// replaces the file's three lines by: a number (0), the chosen face name,
// and 0 when a face was chosen (1 and an empty name otherwise). The faces
// are those of the font dialog Y4GF_CPP, chosen in its console window.
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/usage.h"
#include "y4gf_cpp/y4gf_cpp.h"

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: FACEPICK FILE [FILE]\n"
      "Lets the user choose a font face and writes the choice into the hand-off\n"
      "file FILE (a suite path).\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  if (argc < 2) {
    qor::usage_error("FACEPICK", "the hand-off file is missing");
    return 2;
  }
  const qor::HostPath hp = qor::host_path(argv[1]);
  if (!hp.ok()) return 2;
  std::string face;
  const bool chosen = y4gf::choose_face(&face);
  std::ofstream out(hp.path, std::ios::binary | std::ios::trunc);
  if (!out) return 1;
  out << "     0\r\n" << (chosen ? face : std::string()) << "\r\n" << (chosen ? "     0" : "     1") << "\r\n";
  return out ? 0 : 1;
}

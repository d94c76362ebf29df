// RELSTOR.EXE: the relational-database server program, started by a road
// program's link.
#include "qcore/usage.h"
#include "relstor/relstor.h"
#include "y4nubexd/nubex.h"

// Prints the usage text and returns 0 when help is asked for; otherwise it hands the server object
// to the base system under the name RELSTOR9 and returns that run's result as the exit code.
int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::server_usage("RELSTOR",
                                      "the relational-database server (server name RELSTOR9) of the road "
                                      "programs.",
                                      "Reads and writes: the relational tables of the workspace.\n"
                                      "A road program starts it with its link (\"A:RELSTOR.EXE\").")))
    return 0;
  return nubex::run_server_program("RELSTOR9", relstor::make_server());
}

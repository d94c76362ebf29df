// HWYDAT.EXE: the road-database server program, started by a road program's
// link when the server is not running.
#include "hwydat/server.h"
#include "qcore/usage.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::server_usage("HWYDAT",
                                      "the road-database server (server name HWYDAT): the road programs "
                                      "keep their quantity and field-book records on it.",
                                      "Reads and writes: the road-database files of the workspace's data "
                                      "folder.\n"
                                      "The first road program that finds the server missing starts it.")))
    return 0;
  return nubex::run_server_program("HWYDAT", hwydat::make_server());
}

// HWYDAT.EXE: the road-database server program, started by a road program's
// link when the server is not running.
#include "hwydat/server.h"
#include "y4nubexd/nubex.h"

int main() { return nubex::run_server_program("HWYDAT", hwydat::make_server()); }

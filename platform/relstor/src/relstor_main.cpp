// RELSTOR.EXE: the relational-database server program, started by a road
// program's link.
#include "relstor/relstor.h"
#include "y4nubexd/nubex.h"

int main() { return nubex::run_server_program("RELSTOR9", relstor::make_server()); }

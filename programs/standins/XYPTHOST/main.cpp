// Stand-in of the coordinate host that AP_ZAHYO_TASK runs (libs/hoststand).
#include "hoststand/host_standin.h"

int main(int argc, char** argv) { return hoststand::run(argc, argv, "XYPTHOST", true); }

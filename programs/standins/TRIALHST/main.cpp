// Stand-in of the trial host: its sleep is not answered (libs/hoststand).
#include "hoststand/host_standin.h"

int main(int argc, char** argv) { return hoststand::run(argc, argv, "TRIALHST", false); }

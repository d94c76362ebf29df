// Stand-in of the field-book host that AP_YACHOU_TASK runs (libs/hoststand).
#include "hoststand/host_standin.h"

int main(int argc, char** argv) { return hoststand::run(argc, argv, "FBOOKHST", true); }

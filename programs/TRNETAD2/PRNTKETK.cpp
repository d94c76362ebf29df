// The route loop of TRNETAD2's output: every route read again, its
// stations computed and its records written.
#include "trnetadj/input.h"
#include "trnetad2.h"
#include "y4appkit/survey.h"

namespace trnet2 {

void PRNTKESNTK(int32_t) {
  static trnet::StationResults res;
  static trnet::StationCorrs corr;
  FASTMTRX();
  trnet::each_route([&](int32_t r, const trnet::NET_ROUTE&, trnet::ROUTE_STATION* st,
                        const trnet::DIR_SPEC&) {
    trnet::CLCROOT(r, st, res, corr);
    PRNROOTTK(r, st, res);
  });
}

}  // namespace trnet2

// The traverse point entry (placeholder until the walk and its window land).
#include "traverse_internal.h"

namespace appkit {

void TRV_OPEN() {}
void TRV_CLOSE() {}
void TRV_INPUT(const TrvArgs& args) { *args.result = 0; }
void TRV_RETRY(const TrvArgs& args) { *args.result = 0; }

}  // namespace appkit

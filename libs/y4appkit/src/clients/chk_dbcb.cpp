// Module CHK_DBCB: whether the kept drawing is open.
#include "clients/appkit_clients.h"
#include "qcore/record.h"
#include "y4appkit/blocks.h"

extern "C" bool CHK_DBCB() { return qor::ld_i16(appkit::kept_dbcb() + 256) >= 0; }

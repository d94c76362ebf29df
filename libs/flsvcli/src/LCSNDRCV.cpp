// One block to the file-and-folder service and its reply, under the lock.
// The reply is taken into a copy and handed to the caller only when the
// lock, the send and the receive all succeeded: a failed exchange leaves
// the caller's block as it was and answers the failing status.
#include <cstring>

#include "flsvcli/flsvcli.h"

extern "C" int32_t LCSNDRCV(TCB* link, FLSVC_REQUEST* block) {
  int32_t rc = SRVLCK(link);
  if (rc != 0) return rc;
  FLSVC_REQUEST reply;
  std::memcpy(&reply, block, sizeof reply);
  rc = C_SEND(link, &reply, int32_t(sizeof reply));
  if (rc == 0) rc = C_RECV(link, &reply, int32_t(sizeof reply));
  SRVUNLCK(link);
  if (rc == 0) std::memcpy(block, &reply, sizeof reply);
  return rc;
}

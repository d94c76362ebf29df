// One block to the file-and-folder service and its reply, under the lock.
#include "framework/framework.h"

extern "C" void LCSNDRCV(TCB* link, FLSVC_REQUEST* block) {
  SRVLCK(link);
  C_SEND(link, block, sizeof(FLSVC_REQUEST));
  C_RECV(link, block, sizeof(FLSVC_REQUEST));
  SRVUNLCK(link);
}

// Module O_SENCE: the task's operation mode.
#include "clients/appkit_clients.h"
#include "clients/oprc_request.h"

namespace appkit {

uint8_t OPRC_SENSE(uint8_t* ocb) {
  uint8_t body[kOprcBodySize] = {};
  ocb_request(ocb, 111, body);
  return body[110];
}

void OPRC_SENCE_CHG(uint8_t* ocb, uint8_t mode) {
  uint8_t body[kOprcBodySize] = {};
  body[110] = mode;
  ocb_request(ocb, 112, body);
}

}  // namespace appkit

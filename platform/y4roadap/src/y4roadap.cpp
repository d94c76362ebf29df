// The road start-up and drawing checks: answers from the registry, each
// call recorded in the session's log.
#include "y4roadap/y4roadap.h"

#include <string>

#include "qcore/run_log.h"
#include "qcore/settings.h"

namespace {

int32_t answer(const char* value_name) {
  const std::string key = std::string(qor::reg::kQorKey) + "\\QorROAD";
  auto v = qor::reg::get_dword(qor::reg::Hive::CurrentUser, key, value_name);
  if (!v) v = qor::reg::get_dword(qor::reg::Hive::LocalMachine, key, value_name);
  return v ? static_cast<int32_t>(*v) : 0;
}

int32_t noted(const std::string& call, const char* value_name) {
  const int32_t a = answer(value_name);
  qor::append_run_log(y4roadap::kLogName, call + " -> " + std::to_string(a));
  return a;
}

}  // namespace

extern "C" {

int32_t VARNOK_ROAD_START() { return noted("VARNOK_ROAD_START", "VARNOKROADSTART"); }

int32_t NBXROADD_CHK(uint8_t*, int16_t flag) {
  return noted("NBXROADD_CHK " + std::to_string(flag), "NBXROADDCHK");
}

int32_t NBXROADP_CHK(uint8_t*) { return noted("NBXROADP_CHK", "NBXROADPCHK"); }

int32_t NBXROADS_CHK(uint8_t*) { return noted("NBXROADS_CHK", "NBXROADSCHK"); }

}  // extern "C"

// The steps of a run of points by the naming mode.
#include "point_service/point_run.h"

#include "qcore/text.h"
#include "y4appkit/enames.h"

namespace appkit::pointrun {

namespace {
constexpr size_t kPart = 16;       // characters of a name part
constexpr int8_t kPointFigure = 1;
}  // namespace

NMREC step_record(int32_t kind_mode, int32_t jk, int32_t mode, int32_t number,
                  const std::string& name) {
  NMREC rec{};
  rec.mode = int16_t(kind_mode);
  rec.JK = int16_t(jk);
  rec.FK = kPointFigure;
  rec.sense = int16_t(mode);
  rec.number = mode == 1 || mode == 2 ? number : 0;
  qor::pstr_set(rec.name, mode == 1 ? std::string() : name, 80);
  return rec;
}

bool advance(int32_t mode, bool up, int32_t last_no, const std::string& last_name,
             int32_t& number, std::string& name) {
  uint8_t part[kPart + 1] = {};
  if (mode == 1 || mode == 2) {
    const bool more = CNT_NO(&number, last_no);
    if (mode == 2 && name.size() < kPart) {
      qor::pstr_set(part, name, kPart);
      if (up) NXT_NAME(part);
      else DOW_NAME(part);
      name = std::string(qor::pstr_view(part));
    }
    return more;
  }
  uint8_t target[kPart + 1] = {};
  qor::pstr_set(part, name, kPart);
  qor::pstr_set(target, last_name, kPart);
  const bool more = CNT_NAME(part, target);
  name = std::string(qor::pstr_view(part));
  return more;
}

}  // namespace appkit::pointrun

// Sample calculation program on the calculation template. Its work: report
// the two sheet records it got, count the picked elements and read the
// first record's form from the drawing cabinet, then answer the second
// record's sheet number as its result. A first record with sheet number
// -999 makes it crash (the host must then get an error, not a hang).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void CAL_AP3(const uint8_t* first, const uint8_t* second, int32_t* result) {
  int32_t s1 = qor::ld_i32(first + 24), s2 = qor::ld_i32(second + 24);
  std::string d = std::to_string(s1) + " " + std::to_string(s2) + " db_id " +
                  std::to_string(qor::ld_i16(DBCB + kDbcbDbId));
  fw::call_log("CAL_AP3", d.c_str());
  if (s1 == -999) std::abort();

  int32_t count = 0;
  SB_CNT(7, &count);
  FLSVCSTT();
  int32_t form = 0;
  GET_SFCA(int16_t(s1), &form);
  FLSVCEND();
  std::string w = "selected " + std::to_string(count) + " form " + std::to_string(form);
  fw::call_log("WORK", w.c_str());
  *result = s2;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLCAL",
                                      "a sample calculation program on the calculation template.",
                                      "Reads: its two sheet records and the picked elements. Writes: "
                                      "nothing.")))
    return 0;
  return TASKHEAD();
}

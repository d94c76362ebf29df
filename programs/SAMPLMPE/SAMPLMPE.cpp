// Sample list program on the sheet and list template. Its work: walk the
// selection buffer it is given, read each picked element's operation
// record, and answer the sum of the records' values.
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void MPE_AP(int32_t kind, int32_t form_id, int32_t* result) {
  std::string d = std::to_string(kind) + " " + std::to_string(form_id);
  fw::call_log("MPE_AP", d.c_str());
  int32_t count = 0, sum = 0;
  SB_CNT(int8_t(kind), &count);
  for (int16_t i = 1; i <= count; ++i) {
    SB_ITEM item{};
    SB_REP(int8_t(kind), i, &item);
    int32_t value = 0, rc = 0;
    READ_OPEREC(item.operation_id, &value, &rc);
    if (rc == 0) sum += value;
  }
  std::string w = "items " + std::to_string(count) + " sum " + std::to_string(sum);
  fw::call_log("WORK", w.c_str());
  *result = sum;
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLMPE",
                                      "a sample list program: sums the operation records of the picked "
                                      "elements.",
                                      "Reads: the selection buffer. Writes: nothing.")))
    return 0;
  return TASKHEAD();
}

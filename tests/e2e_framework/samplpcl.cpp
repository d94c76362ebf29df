// Test task on the parcel-entity reader's template: answers the entity id
// plus the record's sheet number.
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/usage.h"

extern "C" void READ_ENTITY(int32_t entity_id, const uint8_t* rec, int32_t* result) {
  std::string d = std::to_string(entity_id) + " " + std::to_string(qor::ld_i32(rec + 24));
  fw::call_log("READ_ENTITY", d.c_str());
  *result = entity_id + qor::ld_i32(rec + 24);
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLPCL",
                                      "a test task on the parcel-entity reader's template.",
                                      "Reads and writes: only its task channel.")))
    return 0;
  return TASKHEAD();
}

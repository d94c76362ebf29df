// PCLRDR2: the parcel-entity reader task. On the parcel reader template:
// the received entity id and sheet record go to the area-results reading,
// which fills the sheet for that parcel; the starter gets the low byte of
// its result. The second address is the taxpayer's first address.
#include <cstring>

#include "arearslt/reader.h"
#include "framework/framework.h"
#include "qcore/usage.h"

extern "C" void READ_ENTITY(int32_t entity_id, const uint8_t* rec, int32_t* result) {
  SHEET_REC sheet{};
  std::memcpy(&sheet, rec, sizeof sheet);
  arearslt::READ_ENTITY(EDB, entity_id, &sheet, result, true);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("PCLRDR2",
                                      "the parcel-entity reader task: fills an input sheet for one parcel.",
                                      "Reads: the parcel entity. Writes: the input sheet.")))
    return 0;
  return TASKHEAD();
}

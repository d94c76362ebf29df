// Task declarations shared by the modules of a task program.
#include "framework/framework.h"

extern "C" {
uint8_t DBCB[kDbcbSize];
double RABX, RABY, RABA;
char TASK_SELF_ID[8];
int32_t TASK_CMDSEG;
int32_t TASK_MUTEX;
uint8_t TASK_RECORD[kTaskRecordSize];
}

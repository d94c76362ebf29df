// Shared inside the result-set library: the date form of the layout
// database and the drawing the task handed over (QDB_DBCB).
#pragma once

#include <cstdint>

// (year - 1988) x 10000 + month x 100 + day.
int32_t seika_era_date(int32_t year, int32_t month, int32_t day);
// The task's open drawing; nullptr when none was handed over.
uint8_t* seika_drawing();

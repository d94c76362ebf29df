// Calls of the family print conditions, the font table and string metrics.
#pragma once

#define Y4DBCAL_CALLS_FONTS(X)

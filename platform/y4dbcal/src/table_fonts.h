// Calls of the family print conditions, the font table and string metrics.
// DB_GETQORFONTTABLE lists the numbers (1314), then asks each entry (1301).
#pragma once

#define Y4DBCAL_CALLS_FONTS(X)                                                                 \
  X(PRTJKN_CHKREP, 971) X(PRTJKN_CHKDEF, 972) X(PRTJKN_INFDEF, 973) X(PRTJKN_INFREP, 974)     \
  X(DB_GETQORFONTTABLE, 1314) X(DB_GETQORFONTINFOMATION, 1301) X(DB_PUTQORFONTINFOMATION, 1315) \
  X(DB_QORFONTUSEOK, 1304) X(DB_FONTHANKAKUOK, 1303) X(DB_GETSTRINGLENG, 1305)                 \
  X(DB_GETSTRINGSEPOINT, 1307) X(DB_GETSTRINGPICH, 1310) X(DB_STRINGARRANGEINIT, 1312)        \
  X(DB_STRINGARRANGERTN, 1316)

// Record sizes of the current drawing format.
#include "drwload/qprmsize.h"

// Answers an element kind's head size in bytes, including the 2-byte kind word. An unknown kind
// gives 2, so READ_ELEMENT reads nothing beyond that word; OLD_HEAD_SIZE falls back on this table.
extern "C" int16_t NEW_HEAD_SIZE(int16_t kind) {
  switch (kind) {
    case 1: return 24;
    case 2: return 40;
    case 3: return 56;
    case 4: return 32;
    case 5: return 34;
    case 6: return 10;
    case 7: return 50;
    case 8: return 34;
    case 9: return 24;
    case 10: return 10;
    case 11: return 42;
    case 12: return 58;
    case 13: return 60;
    case 14: return 54;
    case 15: return 28;
    case 16: return 10;
    case 17: return 8;
    case 18: return 112;
    case 19: return 34;
    default: return 2;
  }
}

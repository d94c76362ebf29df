// Record sizes of the older drawing formats (below version 250).
#include "drwload/qprmsize.h"

extern "C" {

int16_t OLD_HEAD_SIZE(int16_t kind) {
  switch (kind) {
    case 11: return 44;
    case 12: return 60;
    case 19: return 26;
    default: return NEW_HEAD_SIZE(kind);
  }
}

int16_t PIECE_SIZE(int16_t kind) {
  switch (kind) {
    case 6: case 10: case 15: return 16;
    case 13: return 4;
    case 16: return 50;
    case 17: return 32;
    default: return 0;
  }
}

}  // extern "C"

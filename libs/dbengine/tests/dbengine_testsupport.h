// What tests outside the engine use of its modules: the bitmap-file
// routines (the picture converters' end-to-end tests write and read their
// files with them).
#pragma once

#include "../src/bmp_file.h"

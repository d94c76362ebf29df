// The conversion and condition exports of the standard build Y4CNVRTR.
#include "core/entry.h"

// Public interface of the shared library Y4APPKIT: every export is a plain
// C function under its own name. One header per family of exports; this
// one gathers them.
#pragma once

#include "y4appkit/records.h"
#include "y4appkit/survey.h"

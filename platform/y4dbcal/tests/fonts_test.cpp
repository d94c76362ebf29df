// Tests of the calls in y4dbcal/fonts.h.
#include <gtest/gtest.h>

#include "y4dbcal/y4dbcal.h"

// The headers every test reads: GoogleTest and the standard headers of the
// suite's own precompiled header. Compiled once and reused by every test.
#pragma once
#include <gtest/gtest.h>

#include "suite_pch.h"

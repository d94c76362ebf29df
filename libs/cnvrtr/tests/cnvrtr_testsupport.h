// What tests outside the converter use of its modules: the DXF condition
// files of both directions and the condition call-out, the DXF writer's
// valid flag (kept with the output conditions) and base records, and the
// condition tests' drawing fixture (the condition programs' end-to-end
// tests).
#pragma once

#include "../dxf/dxfin_cond.h"
#include "../dxf/dxfjkn.h"
#include "../dxf/dxfout_cond.h"
#include "cond_fixture.h"

// Public interface of the shared library Y4APPKIT: every export is a plain
// C function under its own name. One header per family of exports; this
// one gathers them.
#pragma once

#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/records.h"
#include "y4appkit/survey.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/drawout.h"
#include "y4appkit/drawfig.h"
#include "y4appkit/undo.h"
#include "y4appkit/drawlink.h"
#include "y4appkit/outmode.h"
#include "y4appkit/textcut.h"
#include "y4appkit/console.h"
#include "y4appkit/conditions.h"
#include "y4appkit/cond_window.h"
#include "y4appkit/lookups.h"
#include "y4appkit/entity_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/calcform.h"
#include "y4appkit/helper_tasks.h"

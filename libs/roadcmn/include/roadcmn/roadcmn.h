// The road program common library: the units every road program links in
// (each program carries its own copy). Everything is in namespace road, apart
// from the homonyms of Y4APPKIT's exports.
#pragma once

#include "roadcmn/angles.h"        // angle units and rounding, number and angle texts
#include "roadcmn/conditions.h"    // road and survey conditions in the common area
#include "roadcmn/context.h"       // system-id check, program number, drawing check, messages
#include "roadcmn/drawing_file.h"  // "GRJYOKEN.FIL"
#include "roadcmn/stations.h"      // stations, added distances, "BRAKIPNT.DAT"
#include "roadcmn/study.h"         // "GR_STUDY.FIL"
#include "roadcmn/text_num.h"      // text to number, character counts, byte copies
#include "roadcmn/utl.h"           // UTL and HEKISA

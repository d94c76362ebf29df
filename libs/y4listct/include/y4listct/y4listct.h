// Y4LISTCT, the list and table control library of the cadastral attribute
// programs: form tables and dictionaries (form.h), keyed tables
// (keyed.h), the position table and the dictionary popup (position.h), the
// list screen's frame and item values (screen.h), the list input control
// (control.h), undetermined-boundary parcels (parcels.h); the records in
// records.h. Plain C exports; the caller owns every record.
#pragma once

#include "y4listct/control.h"
#include "y4listct/form.h"
#include "y4listct/keyed.h"
#include "y4listct/parcels.h"
#include "y4listct/position.h"
#include "y4listct/records.h"
#include "y4listct/screen.h"

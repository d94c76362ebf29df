// The drawing-cabinet control of the older product's build: the name table
// of the cabinet's layer-set entries, made at the command's start and given
// back at its end. The current build has no cabinet entries and does not
// call these.
#pragma once

extern "C" {

void DRAFT_CTL_INIT(void);
void DRAFT_CTL_FINI(void);

}  // extern "C"

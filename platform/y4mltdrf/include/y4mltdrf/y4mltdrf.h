// Y4MLTDRF: multi-user drawings. Which drawing files are shared by several
// users, and how, comes from the workspace settings (settings/multiuser.ini):
//
//   [MULTIUSER]
//   1=1,G:\SHARE\PLAN.001      kind, then the drawing's suite path
//   2=2,G:\SHARE\SITE.001
//
// Kind 1: the drawing is edited by layers; 2: by areas; any other number is
// answered as it stands. The file is read at every call. The multi-user
// lock lives in the running session's state (the table "mltdrf" of
// Y4CAD_ET's session marks), held by the process that took it.
#pragma once

#include <cstdint>

extern "C" {

// True when the drawing (length-prefixed suite path) is a multi-user
// drawing of the settings.
bool MULTIUSERUSEDRAFT(const uint8_t* draft);
// Takes the multi-user lock of the drawing: true when this process holds
// it afterwards; false when another live process holds it or the drawing
// is not a multi-user drawing.
bool MULTIUSERLOCK(const uint8_t* draft);
// The kind of the multi-user drawing; 0 when it is none.
int32_t MULTIUSERKINDGET(const uint8_t* draft);
// Releases the lock when this process holds it.
void MULTIUSERLOCKFREE(const uint8_t* draft);

}  // extern "C"

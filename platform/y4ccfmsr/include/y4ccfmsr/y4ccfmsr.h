// Y4CCFMSR: check-out of written files into the cabinet of a drive.
//
// A drive holds a cabinet when one of the folders of the file and folder
// service FLSVC (its [folders] in settings/flsvc.ini) lies on it. A file
// checked out into such a cabinet is recorded in settings/ccfmsr.ini:
//
//   [CHECKOUT]
//   B:\OUT\KOUZU.003=1     the folder and file name of each check-out
//
// Texts are length-prefixed code page 932 strings.
#pragma once

#include <cstdint>

extern "C" {

// Connects to the cabinet of `drive`: 0 and a handle when the drive holds
// one, 1 when it does not (the handle is then 0).
int32_t CCAB_CONNECT2(char drive, int32_t* handle);
// Checks the file `name` of `folder` ("B:\OUT\" or "B:\OUT") out into the
// connected cabinet: 0 done, 1 the handle is not connected, 2 the file is
// not there, 3 the check-out could not be recorded.
int32_t CCAB_FO_CHECKOUT(int32_t handle, const uint8_t* folder, const uint8_t* name);
// Ends the connection.
int32_t CCAB_DISCONNECT(int32_t handle);

}  // extern "C"

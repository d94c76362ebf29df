// The file dialog of the raster-link repair.
#pragma once

extern "C" {

// Lets the user choose the image of a missing raster: `folder` (without its
// trailing "\") and `name` (256 bytes each) bring the current choice in and
// the accepted one out. The background image is never offered as EMF.
bool SELECT_RASTER_FILE(bool background, char* folder, char* name);

}  // extern "C"

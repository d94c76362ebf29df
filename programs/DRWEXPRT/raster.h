// Copying the rasters linked to a written drawing (module IMGCOPY): the
// background image and the pasted bitmap elements of the compacted work
// file are copied into the destination folder and the drawing's references
// changed to the copies. Images of the raster cabinet on drive V: and
// thinned images (their attribute file in the "EA_DBASE" folder beside the
// image says PICXLATE_RC=-1) are left out, and the user is told so once.
#pragma once

#include <cstdint>

extern "C" {

// Results of LNK_IMAGE_COPY besides the copy's own failure status.
enum : int32_t {
  kImgDone = 0,
  kImgMissing = -1,   // an image file was not found
  kImgNoSpace = -2,   // the destination has too little room for drawing and images
};

// `dbcb` is the open work file, `size_kb` its size, `folder` the
// destination folder with its trailing "\" (length-prefixed).
void LNK_IMAGE_COPY(uint8_t* dbcb, int32_t size_kb, const uint8_t* folder, int32_t* result);
// Whether raster copy is offered for a destination drive: always.
bool LNK_IMG_CPY_OK(char drive);
// The image must be copied: not on V:, not in the destination folder
// already, not a thinned image. Sets the left-out note for V: and thinned
// images.
bool COPY_JYOKEN(const uint8_t* image_path, const uint8_t* folder);
// The image `name` in `folder` (without its trailing "\") is a thinned image.
bool IS_MABIKI_IMG(const uint8_t* folder, const uint8_t* name);

}  // extern "C"

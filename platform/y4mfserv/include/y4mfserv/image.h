// Y4MFSERV's image face: a metafile opened only to be placed as a
// picture, handed out as one image shape with its size; and the look-up of
// a window of the session by its title.
#pragma once

#include <cstdint>

extern "C" {

// _CLIPBOARDGETINITFORIMAGE@4: `name` "" for the clipboard's enhanced
// metafile; a name holding ".EMF" (any case) an enhanced-metafile file,
// any other a Windows-metafile file (placeable or not). 0; -1 when it
// cannot be had or holds no records.
int32_t CLIPBOARDGETINITFORIMAGE(const char* name);
// _CLIPBOARDSHAPEGETFORIMAGE_EX@4: the image shape (kind 20, x 0, y 0,
// width, height in 0.01 mm: the frame through the size correction of the
// screen), 18 bytes. 0; -1 when nothing is open.
int32_t CLIPBOARDSHAPEGETFORIMAGE_EX(uint8_t* shape18);
// _CLIPBOARDSHAPEGETFORIMAGE@4: the same record.
int32_t CLIPBOARDSHAPEGETFORIMAGE(uint8_t* shape18);
// _CLIPBOARDGETFINISHFORIMAGE@4: a metafile taken from the clipboard is
// copied to the file `name` (written whole). 0; -1 when the copy fails.
int32_t CLIPBOARDGETFINISHFORIMAGE(const char* name);

// _GetHwndByTitle@8: 1 and the window's handle when a drawing window of
// the session's host has a title (its drawing's path) holding `text`; 0
// and a null handle otherwise.
int32_t GetHwndByTitle(const char* text, int32_t* hwnd);

}  // extern "C"

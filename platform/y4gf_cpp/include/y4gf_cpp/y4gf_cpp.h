// Y4GF_CPP: the font dialog of the operating system. The stand-in offers
// the font families fontconfig lists, in a console window from which the
// user chooses one by its number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

extern "C" {

// The dialog (the original export `_CALLGETFNT_CPP@12`, undecorated here):
// 0 and the chosen face in both buffers (256 bytes each, zero-terminated,
// code page 932) when one was chosen; 1 and empty buffers otherwise. The
// owner window is not used.
int32_t CALLGETFNT_CPP(int32_t owner_window, char* name1, char* name2);

}  // extern "C"

namespace y4gf {

// The font families fontconfig lists, code page 932, sorted, each once
// (families that have no code page 932 form are left out).
std::vector<std::string> font_faces();
// The list in a console window ("フォント選択"): the user types the number
// of a face (1-based); false when the window was left with a key or the
// list is empty.
bool choose_face(std::string* face);

}  // namespace y4gf

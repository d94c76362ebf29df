// Numbers for new elements when the load files by name, and the default
// number and name of the application modes moved past the loaded data at
// the end of a load (module NONMMENT).
#pragma once

#include <cstdint>
#include <string>

namespace sima {

void NONM_MENT_STT(uint8_t* edb);
// The load used this number for an element of the figure kind (1 or 37).
void NONM_MENT_MDL(uint8_t* edb, int32_t figure_kind, int32_t number);
// A new number for an element of the group code and figure kind.
int32_t NONM_MENT_NEWNO_GET(uint8_t* edb, int32_t group_code, int32_t figure_kind);
// Moves the defaults of modes 4 (points) and 1 (lots) forward.
void NONM_MENT_END(uint8_t* edb);

// The application mode of a group code (0: the server's new number).
int32_t mode_of_group(int32_t group_code);
// Adds the amount to the digits at the end of a name of up to 16
// characters (KUI009 + 3 = KUI012); a name without them stays.
void NAME_CNTUP(std::string& name, int32_t amount);
void BACK_SPACE_DEL(std::string& text);
// Splits off the trailing digits; true when there are some.
bool HIDE_INTST(const std::string& text, std::string& head, std::string& digits);
// Digits of the text in order, negative when it holds a "-".
int32_t STR_TO_INT0(const std::string& text);

}  // namespace sima

// Module A_MAIN: the copy of a drawing's settings and the copy driver.
#pragma once

#include <cstdint>

namespace squeez {

// The whole drawing: settings, mode information, view fields, layers,
// image records, print conditions, then the elements. Answers the element
// copy's status (1: the user stopped it, 2: the target is full).
int32_t COPY_DRAWING(uint8_t* source, uint8_t* target, uint8_t* flag);

void A_MAIN(uint8_t* source, uint8_t* target);
void MODE_INF_COPY(uint8_t* source, uint8_t* target);
void VFIELD_DEFAULT(uint8_t* source, uint8_t* target);
void VFIELD_COPY(uint8_t* source, uint8_t* target);
void LAYER_INF_COPY(uint8_t* source, uint8_t* target, uint8_t* present, uint8_t* zero);
void IMAGECONV_COPY(uint8_t* source, uint8_t* target);
void PRTJKN_COPY(uint8_t* source, uint8_t* target);

}  // namespace squeez

// Current CAD modes and layers: single mode items of the program's drawing
// (GET_MODE_INF of Y4DBCAL on the framework's DBCB, item = byte offset in
// the drawing's mode information), their fixed 16-bit addresses, the
// program's current layer with its record, and the road layer table of a
// layer-condition group (Y4_CCALS).
#pragma once

#include <cstdint>

namespace road {

// Mode items (16-bit values; heights and offsets in tenths).
void MR_W_OR_P(int32_t& value);        // item 2
void MR_CURRENT_LAY(int32_t& layer);   // item 512
int16_t MR_CURRENT_LEAF();             // item 514
void MR_CURRENT_LVNO(int32_t& value);  // 514 under the older system (SYSTEMISVARNOK), else 512
void MR_CURRENT_PEN(int32_t& pen);     // item 544
int16_t MR_LINE_KIND();                // item 560
void MR_CURRENT_FONT(int32_t& font);   // item 640
void MR_SYMB_HIGH(double& height);     // item 648 / 10
void MR_CURRENT_ARROW(int32_t& arrow); // item 770
void MR_SYMB_OFF(double& offset);      // item 884 / 10
// The three dash pitches of a line kind (items 576, 580, 586; 592 for
// kinds above 4, 70, 15, 20 tenths when its product is 0).
void MR_LINE_DISTANCE(int32_t kind, double& a, double& b, double& c);

// The values above under their addresses: 2 bytes at 0xF400 (W or P),
// 0xF430 (layer), 0xF432 (pen), 0xF434 (line kind), 0xF490 (font), 0xF4B2
// (arrow); 8 bytes at 0xF438.. 0xF478 (pitches of line kinds 2, 3, 4),
// 0xF498 (symbol height), 0xF4A0 (symbol offset). Another address or
// length shows " common area get error C " and copies nothing.
void COM_AREA_GET(int32_t address, void* buffer, int32_t length);
void GET_NOW_LAYNO(int32_t& layer);
void GET_NOW_PENNO(int32_t& pen);
void GET_NOW_SYMBOL(int32_t& font, double& height);
// Line kind and pitches (pitches set only for kinds 2 and above).
void GET_NOW_LKIND(int32_t& kind, double& p1, double& p2, double& p3);

// The layer record (72 bytes of REP_LAYER) of a layer, the current layer
// when it does not exist; sets the console area's layer_rate from its
// scales (reals at 16 and 24).
void LAY_GET(uint8_t* record, int16_t layer);
// A layer the drawing does not have becomes the current layer, sign kept.
void CHECK_LAY_STATUS(int32_t& layer);
void SET_LAYNO(int16_t layer);
int16_t LAYNO_GET_SP(int16_t layer, bool use_current);
void SET_LAYNO_SP(int16_t layer, bool use_current);
int16_t NOW_LAYNO();

// The road layer table (100 entries of layer and flag).
void INIT_LTBL();
void GR_LAYGET_STT(uint8_t* dbcb, int32_t kind);
// The layer of a drawing item; 1 (and "LAYERSRV.LOG") before GR_LAYGET_STT.
int16_t GR_LAYGET(int32_t item);
void GR_LAYGET_DONE();

}  // namespace road

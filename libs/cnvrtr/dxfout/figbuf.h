// The figure buffer of the DXF writer: the vertices of one element held in
// memory for random access (a leader is read once and written forwards or
// backwards). It grows in pages of 100 points and belongs to the caller
// through its handle. Only leaders (kind 10) are buffered; a buffer asked
// for any other kind is unusable: it takes no point and counts 0.
#pragma once

#include <cstdint>

namespace cnvrtr::dxfout {

struct figbuf;
using FIGBUF_HANDLE = figbuf*;

inline constexpr int32_t POINT_PAGEMAX = 100;

void FIGBUF_INIT();
void FIGBUF_TERM();
FIGBUF_HANDLE FIGBUF_ALLOC(int16_t pkd);
// Appends a point; false for a missing or unusable buffer.
bool FIGBUF_ADDPOINT(FIGBUF_HANDLE& hBuf, double x, double y);
// Point `index` (1 .. count); false outside, the outputs left alone.
bool FIGBUF_SETPOINT(FIGBUF_HANDLE& hBuf, int32_t index, double x, double y);
bool FIGBUF_GETPOINT(FIGBUF_HANDLE& hBuf, int32_t index, double& x, double& y);
int32_t FIGBUF_GETCOUNT(FIGBUF_HANDLE& hBuf);
// Frees the buffer and clears the handle; true when a leader's pages were
// freed.
bool FIGBUF_DISPOSE(FIGBUF_HANDLE& hBuf);

// Page and entry (both from 1) of point `index`.
void GET_POINT_CHAIN_DATANO(int32_t index, int32_t& page, int32_t& entry);
// Pages in use (tests).
int32_t FIGBUF_PAGES(FIGBUF_HANDLE hBuf);

}  // namespace cnvrtr::dxfout

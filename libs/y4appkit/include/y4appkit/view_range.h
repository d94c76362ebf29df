// The view side of the library that is not the temporary figures: points
// brought into drawing coordinates for the view, the range the program
// draws and the zoom that shows it, entities and elements drawn again.
// Every display call goes to the drawing of the kept DBCB (SET_DBCB); the
// window calls go to Y4WINDCA.
#pragma once

#include <cstdint>

#include "y4appkit/records.h"
#include "y4dbcal/view.h"

extern "C" {

// ------------------------------------------------ view-frame transforms
// A point into drawing coordinates: through the current view frame when
// CUR_EORZ is 102 (the frame is read once and kept until VO_VIEW_CHANGE),
// X and Y exchanged as CUR_SORM asks. `xy` gets X and Y.
void TRANSFORMZ_3TO2(const COD_REC* p, double* xy);
// The next TRANSFORMZ_3TO2 in mode 102 reads the frame again.
void VO_VIEW_CHANGE(void);
// X and Y of `p` in place through CHG_Z_ETOZ (mode 102), exchanged as
// CUR_SORM asks; height and flag stay.
void TRANSFORMZ_XYZ(COD_REC* p);
// A length through CHG_R_ETOZ in mode 102.
void TRANSFORMZ_REAL(double* r);

// ------------------------------------------- display range and zoom
void SET_VO_AREA_BY_CON(int32_t a, int32_t b);
void INIT_VO_AUTO_DISP(void);
void CLR_VO_AUTO_DISP(void);
void SLP_VO_AUTO_DISP(void);
void AWK_VO_AUTO_DISP(void);
// A drawn point (ignored while the output mode is erase).
void SET_VO_HANI(double x, double y);
// Zooms to the reported points when the view does not show them already
// (drawing-base button 4 on, awake, a point reported).
void XXX_REF_VO_HANI(void);
void REF_VO_HANI(void);
// The window matrix that shows (x1, y1) - (x2, y2) in the window of `m`;
// a range of no width and no height shows 5 units around its point.
void SET_ZOOMUP_MTX(double x1, double y1, double x2, double y2, DBCAL_VO_WMATRIX* m);
void ZOM_WINDOW(double x1, double y1, double x2, double y2);
// The whole drawing.
void ALL_WINDOW(void);
// Redraws the view in selection reference mode 1, then puts the mode back.
void PWR_DISP_BY_SELECT(int32_t p);
void PWR_DISP_BY_SKL(int32_t p, int32_t q, int32_t r);

// ------------------------------------------- entities and elements redrawn
// The entity's level-0 record and the figure it owns, highlighted (output
// mode draw: the view zoomed to it first) or erased.
void DSP_VO_EID(void* edb, int32_t eid);
void DSP_VO_EID_WITHOUT_ZOOM(void* edb, int32_t eid);
void DSP_VO_JID(void* edb, int32_t jid);
// The entity that owns figure (fk, fip).
void DSP_VO_FID(void* edb, int32_t fk, int32_t fip);
// One drawing element, and every member of a set (kind 13 or -13), each
// drawn as stored (`direct`) or highlighted.
void PRM_VO_CHG(bool direct, int32_t id);
// The kept temporary figures drawn again after a redraw.
void DSP_VO_REFRESH(void);
// Partial displays (zoom to an entity, to the temporary figures, to a
// rectangle); AP_PARTD_EID does nothing while drawing-base button 3 is on.
void AP_PARTD_EID(void* edb, int32_t eid);
void AP_PARTD_AVO(void);
void AP_PARTD_FAC(double x1, double y1, double x2, double y2);
// Entry points that do nothing.
void AP_AVO_EID(int32_t v);
void AP_AVO_ELINE(int32_t v);
void AP_AVO_EARC(int32_t v);
void AP_AVO_ECIRC(int32_t v);

}  // extern "C"

// The DXF reader driver: one DXF file (or a DWG file turned into DXF by the
// configured outside converter) read into the primitives of an open drawing,
// section by section: HEADER fixes paper and scale, TABLES the layers, line
// kinds and fonts, ENTITIES is converted entity by entity.
//
// BLOCKS keeps the block definitions in work files and every INSERT is
// expanded from them (dxfin/blocks.h).
//
// Hatches are written as fills of their boundary paths (dxfin/hatch.h),
// splines as contours (dxfin/nurbs.h). Dimensions are not converted by this
// reader yet: they are counted, and a run that met any writes one log block
// with a "DXFI" line per kind.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cnvrtr::dxfin {

// Entity kinds: the name of an entity (its group 0), compared exactly.
enum EntityKind : int32_t {
  FACE3D = 0, SOLID3D, PROXY, ENT_ARC, ATTDEF, ATTRIB, BODY, ENT_CIRCLE, DIMENSION, ELLIPSE,
  ENT_HATCH, IMAGE, ENT_INSERT, LEADER, ENT_LINE, LWPOLYLINE, MLINE, MTEXT, OLEFRAME, OLE2FRAME,
  ENT_POINT, POLYLINE, RAY, REGION, ENT_SHAPE, SOLID, SPLINE, TXT, TOLERANCE, TRACE, VERTEX,
  VIEWPORT, XLINE, ENTITY_OTHER
};
int32_t GET_ENTITY_KIND(std::string_view name);  // "ATTRIB" gives TXT
int32_t GET_TABLE_KIND(std::string_view name);
int32_t GET_HEADER_KIND(std::string_view name);

// Converts the DXF (or, with DwgFlag, DWG) file `name` into the drawing.
// CoordMode 1: the layers use entity coordinates (metres). tqdflg: layer
// names get "," and the pen number. RTN: 0 when done, else an error code.
void DXFINCONVERTMAIN(uint8_t* dbcb, const std::string& name, bool DwgFlag, bool AutoSize,
                      int32_t CoordMode, bool AutoScale, double Scale, bool tqdflg, int32_t* RTN);
// DWG to DXF through the configured converter; dxf := the DXF name made.
void DWG2DXFCONVERT(const std::string& dwg, std::string* dxf, int32_t* result);
// Reads one DXF file (suite path) into the drawing.
void DXFINCONVERTSUB(uint8_t* dbcb, const std::string& name, bool AutoSize, int32_t CoordMode,
                     bool AutoScale, double Scale, int32_t* RTN);
// Converts the entity collected in the parameter buffer.
void ENTITY_PUT(uint8_t* dbcb, int32_t kind, int32_t* RTN);
// Starts the side buffer of a new entity of `kind` (polyline vertices,
// multiline, spline, leader, hatch boundaries). insflg, arcchg: the entity
// lies in an expanded block, and the insert mirrors.
void ENTITY_SIDE_START(int32_t kind, bool insflg, bool arcchg);

// Converts and writes one entity whose group codes are complete (the
// primitive writer). insflg: the insert transform is on; arcchg: the insert
// mirrors. Defined with the primitive writer (dxfin/writer.cpp).
void ENTITY_SHAPE_PUT(uint8_t* dbcb, int32_t kind, bool insflg, bool arcchg, int32_t* RTN);

// State of the running conversion.
struct DxfInRun {
  bool tqd_prtout = false;  // G_TQD_PRTOUT_FLG
  int16_t zuban = 0;        // drawing number of the target
  int16_t curlay = 0;       // the target's current layer (CURLAY)
  bool stop = false;        // STOP_KEY_ON: every reading loop ends
  bool arctodim = false;    // ARCTODIMCHANGE
  double scale = 1.0;       // drawing transform after the header
  double xvec = 0.0, yvec = 0.0;
  // Counts for the log.
  int32_t entities = 0;      // entities handed to the primitive writer
  int32_t texts_cut = 0;     // texts longer than the text slot keeps
  int32_t longest_text = 0;  // bytes in the file of the longest of them
};
DxfInRun& dxfin_run();

// Module state read by the converters.
int16_t DXFIN_ZUBAN();
bool ARCTODIMCHANGE();

}  // namespace cnvrtr::dxfin

// The DXF writer's dimensions: a dimension line (kind 11) or arc dimension
// line (kind 12) as a DIMENSION whose geometry is an anonymous block
// "*D<n>" (numbered from 0 in every conversion, linear and arc dimensions
// on one counter; the blocks gather in the work file "DIMBLOCK.WFP"), or
// broken into plain lines, arcs, circles and fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shape.h"

namespace cnvrtr::dxfout {

// A conversion starts: the count from -1, the work file deleted. Ends: the
// work file deleted.
void DIMENSIONBLOCKINIT();
void DIMENSIONBLOCKFINISH();
// Appends the block of a dimension line (its points as they are written);
// answers its name.
std::string DIM_BLOCK_PUT(uint8_t* dbcb, const measure_rec& r);
// The block of an arc dimension line and the centre of its arc. Three
// points on one line give no block (the number is used up): false.
bool DIMARC_BLOCK_PUT(uint8_t* dbcb, const ameasure_rec& r, std::string& name, double& x0, double& y0);
// Reading the work file back as group pairs.
void DIMENSIONBLOCKGETINIT();
bool DIMENSIONBLOCKGET(std::string& groupe, std::string& data);
int32_t DIMENSIONBLOCKGETLINECOUNT();
void DIMENSIONBLOCKGETFINISH();
// The names of the blocks made so far (BLOCK_RECORD), and the blocks
// copied into the open output file (BLOCKS).
std::vector<std::string> dim_block_names();
void dim_blocks_put(int32_t& rtn);

// Broken into plain entities: the line (unless `arrow_only`) and the
// arrowheads. A leader's end segment asks for its arrowheads only.
void CHANGE_PKD_MEASURE(uint8_t* dbcb, const measure_rec& r, bool arrow_only, int32_t& rtn);
void CHANGE_PKD_AMEASURE(uint8_t* dbcb, const ameasure_rec& r, bool arrow_only, int32_t& rtn);

// DIMENSION entities. A dimension line without arrowheads is a LINE; an
// arc dimension whose block could not be made is its arc (two LINEs).
void PKD_SZLINE_PUT(uint8_t* dbcb, const measure_rec& r, int32_t& rtn);
void PKD_CSZLINE_PUT(uint8_t* dbcb, const ameasure_rec& r, int32_t& rtn);

// The geometry both arc forms share: the centre of the arc, its turn, the
// tangent segments at the two ends and the ends trimmed for arrow kinds 2
// and 9. False for three points on one line.
struct DimArc {
  double xc = 0, yc = 0;
  int sign = 0;
  double t1[4] = {}, t2[4] = {};  // start tangent: start -> ; end tangent: -> end
  double xs = 0, ys = 0, xe = 0, ye = 0;  // the ends, trimmed
};
bool dim_arc(const ameasure_rec& r, bool block_form, DimArc& a);

}  // namespace cnvrtr::dxfout

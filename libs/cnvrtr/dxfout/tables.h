// The fixed parts of a DXF file that do not come from single elements: the
// drawing's HEADER variables, the VPORT, LAYER and STYLE tables, for AC1012
// and AC1014 the VIEW, UCS, APPID and DIMSTYLE tables and the OBJECTS
// section. Each writes into the open section work file.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr::dxfout {

void HEADER_DRFINF_PUT(uint8_t* dbcb, int32_t& rtn);
// VPORT, then LAYER.
void TABLE_LAYER_PUT(uint8_t* dbcb, int32_t& rtn);
void TABLE_STYLE_PUT(uint8_t* dbcb, int32_t& rtn);
// VIEW, UCS, APPID, DIMSTYLE (AC1012 and AC1014 only).
void TABLE_R13JINFO_PUT(int32_t& rtn);
// The dictionaries and the multiline style (AC1012 and AC1014 only).
void TABLE_OBJECT_PUT(int32_t& rtn);

// One style of the DXFSTYLE file.
struct StyleFonts {
  std::string han = "TXT";
  std::string zen;
  double hiritu = 1.0;
  std::string x1000, x1071;
};
// The style `name` (blanks removed, upper-cased) of the text `file` (the
// DXFSTYLE file's bytes); the defaults when it lacks the style.
StyleFonts FONT_STYLE_INFO_GET(const std::string& file, std::string name);
// The suite name of the DXFSTYLE file: folder 8 + "DXFSTYLE.TXT" in the
// standard build, "DXFSTYLE.XXX" in the X build.
std::string dxfstyle_name();

}  // namespace cnvrtr::dxfout

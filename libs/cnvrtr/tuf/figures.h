// TUF writer: figure records of the drawing elements, the symbol-definition
// section and the expansion of lines drawn with a line symbol.
//
// The driver has read an element's kind and the rest of its fixed head
// (the driver knows its size by kind) with the drawing cursor standing just
// after the head; DATA_WRITE_PRM_RECORD then writes the element's setting
// records (through GET_ATTRIBUTE of the settings module) and its figure
// records, reading any variable part (vertices, texts, boundary pieces)
// from the cursor. Lines go to the TUF text file of the run through the
// format module's record writer.
//
// Besides GET_ATTRIBUTE and ANGLE_WRITE (tuf/settings.h), the line-symbol
// expansion takes two steps of the settings module that it declares below
// (FILEOUTPEN, FILEOUTLNO); the settings module defines them, as they work
// on its current values.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr {

// Writes one element. `head` holds the element's fixed head, kind word
// first (the kind as the drawing stores it; its absolute value decides);
// `vfno` is the drawing's view-field number (coordinates are written as
// stored). Kinds without a figure record write nothing.
void DATA_WRITE_PRM_RECORD(uint8_t* dbcb, const uint8_t* head, int16_t vfno);

// The symbol-definition blocks ("SYMBS" ... "SYMBE") of every user symbol
// that elements of `kind` (19) use, each number once, from the symbol
// sheet. The cursor of `dbcb` is put back as it was. Answers the bytes
// written (line ends included).
int32_t ENHSYMBOLPATTERNGETWRITE(int16_t kind, uint8_t* dbcb);

// The expansion of one line element (kind 2) whose line kind is negative:
// the line symbol's pieces laid along the line inside "SETS,2,..." ...
// "SETE". Nothing at all when the line symbol is not on the sheet.
void ENHEXCHANGELSYMBOLSETWRITE(int16_t vfno, const uint8_t* line_head, uint8_t* dbcb);

// "SYMBS", "BPOINT" and "BRECT" of one definition; answers the bytes.
int32_t PAT_HEAD_WRITE(int16_t number, const std::string& name, double x0, double y0, double width,
                       double height);

// Defined by the settings module (current values of the run):
// the pen records of `pen` ("PEN", "WIDTHV", "CLRV" as the pen step of
// GET_ATTRIBUTE) when it differs from the current pen;
void FILEOUTPEN(uint8_t* dbcb, int16_t pen);
// "SEN,0" and "SENEX,"",0" unless the current line kind is 0, which it
// then becomes (the pieces of a line symbol are drawn solid).
void FILEOUTLNO();

}  // namespace cnvrtr

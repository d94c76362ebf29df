// The operations of one symbol-sheet library, declared for a name prefix:
// SYMBSEAT_DECLARE(SYMBSEAT) gives SYMBSEAT, SYMBSEATEND, ... and
// SYMBSEAT_DECLARE(LSYMSEAT) their line-symbol twins. Strings are
// length-prefixed; a symbol name buffer holds 17 bytes (length and 16
// characters); reals 1 and 2 are the base point (symbol sheet) or the width
// and height (line-symbol sheet).
//
//  P(cursor, name, mode)    opens the sheet: name of up to 8 characters;
//                           empty or beginning with "*" is the default
//                           sheet; mode 0 reads, 2 reads and writes, any
//                           other leaves the sheet empty
//  P##END(cursor)           closes it
//  P##FOUND(cursor, number, name, r1, r2, count, err)
//                           err 0 and the outputs set when the symbol
//                           exists (the cursor then stands on its first
//                           primitive); err 1 and the outputs left when not
//  P##GETPRM(cursor, prm)   the next primitive record of the current
//                           symbol; nothing without one
//  P##NAMEGET(cursor, number, name)       true with the name when found
//  P##NAMESEARCH(cursor, name, number)    number of the first symbol of
//                           exactly that name, -1 when none
//  P##FIRST / P##NEXT(cursor, number, name, r1, r2)
//                           the walk in index order; number -1 at the end
//  P##MAX(cursor, number)   the highest symbol number, -1 for no sheet
//  P##NUMBERUSED(name, number, cursor)
//                           walks from the first symbol: true with the
//                           name when the number is registered
//  P##FOUNDNAME(cursor, name, number)     number of the first symbol of
//                           that name, letters of either case alike; -1
//  P##MAXNO(cursor, number) the largest number, raised by additions
//  P##ADD(cursor, number, name, r1, r2)   starts writing a symbol at the
//                           end of the data; answers the largest number
//                           before the call
//  P##PUTPRM(cursor, prm)   appends a primitive to the symbol being written
//  P##ADDEND(cursor)        enters it in the index (a number already there
//                           is pointed at the new records)
//  P##DELETE(cursor, number) negates the number's entry; 0 when deleted,
//                           1 when there is none
//  A sheet changed by these is sorted by number when it is closed (three
//  entries or more). Writing needs a sheet opened with mode 2.
#pragma once

#include <cstdint>

#include "symbseat/records.h"

#define SYMBSEAT_DECLARE(P)                                                                      \
  void P(SEAT_CURSOR* cursor, const uint8_t* name, int16_t mode);                                \
  void P##END(SEAT_CURSOR* cursor);                                                              \
  void P##FOUND(SEAT_CURSOR* cursor, int16_t number, uint8_t* symnm, double* r1, double* r2,     \
                int16_t* count, int16_t* err);                                                   \
  void P##GETPRM(SEAT_CURSOR* cursor, PRM_REC* prm);                                             \
  bool P##NAMEGET(SEAT_CURSOR* cursor, int16_t number, uint8_t* symnm);                          \
  void P##NAMESEARCH(SEAT_CURSOR* cursor, const uint8_t* symnm, int16_t* number);                \
  void P##FIRST(SEAT_CURSOR* cursor, int16_t* number, uint8_t* symnm, double* r1, double* r2);   \
  void P##NEXT(SEAT_CURSOR* cursor, int16_t* number, uint8_t* symnm, double* r1, double* r2);    \
  void P##MAX(SEAT_CURSOR* cursor, int16_t* number);                                             \
  bool P##NUMBERUSED(uint8_t* symnm, int16_t number, SEAT_CURSOR* cursor);                       \
  void P##FOUNDNAME(SEAT_CURSOR* cursor, const uint8_t* symnm, int16_t* number);                 \
  void P##MAXNO(SEAT_CURSOR* cursor, int16_t* number);                                           \
  int16_t P##ADD(SEAT_CURSOR* cursor, int16_t number, const uint8_t* symnm, double r1, double r2); \
  void P##PUTPRM(SEAT_CURSOR* cursor, const PRM_REC* prm);                                       \
  void P##ADDEND(SEAT_CURSOR* cursor);                                                           \
  int16_t P##DELETE(SEAT_CURSOR* cursor, int16_t number);

// Text helpers of the drawing converter core, compiled into the converter
// libraries and into the task programs.
//
// Texts are length-prefixed code page 932 strings: a "short" text holds up
// to 80 bytes, a "long" text 255, a "name" 16. Results are cut to the
// capacity of their target without splitting a double-byte character.
//
// Two lead-byte sets are in use, each routine states its own:
//   set A  0x80-0x9F, 0xE0-0xFD  (qor::LeadSet::Ext): the splits and cuts
//   set B  0x81-0x9F, 0xE0-0xFC  (qor::LeadSet::Cp932): the BAICHK tests
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern "C" {

// Drive and folder from file name: dir := the drive up to and including
// its ":" and the text up to and including the last "\" (set A; the last
// byte of the path is not examined, so "C:\DXF\" gives "C:\" and "DXF\");
// name := the rest, cut to 16 bytes. Without a "\" the name is the rest
// when it has at most 16 bytes, else empty.
void PATHSEP(const uint8_t* path80, uint8_t* dir80, uint8_t* name16);
// The same on long texts; the name keeps up to 255 bytes.
void LONGPATHSEP(const uint8_t* path255, uint8_t* dir255, uint8_t* name255);

// Extension split: base := the path without the extension of its file
// name, ext := the text after the first "." of the file name (cut to 16).
// A file name without "." (or a path ending in "\") gives base := the path
// and an empty ext.
void FNAMESEP(const uint8_t* path80, uint8_t* base80, uint8_t* ext16);
void LONGFNAMESEP(const uint8_t* path255, uint8_t* base255, uint8_t* ext16);

// Cut by byte positions (set A). With spos 1 the result is the longest
// front part of at most epos bytes that does not end inside a double-byte
// character. A request with spos 0, spos > epos, a text shorter than spos
// or not longer than epos - spos gives the text unchanged. With spos > 1
// the bytes before the character holding byte spos are dropped (a
// character straddling spos is dropped whole and epos lowered by one) and
// epos bytes of the rest are kept as above.
void BAISTCUT(const uint8_t* src80, int32_t spos, int32_t epos, uint8_t* result80);
// The leading whole characters of src that fit in count bytes (set A);
// count is capped at 255 and at the length; 0 or less gives the empty text.
void LONGBAISTCUT(const uint8_t* src255, int32_t count, uint8_t* result255);
// Lowers len while the text at buf ends in a blank or a full-width blank
// (0x81 0x40 as a whole character, set A); the first byte is never removed.
void BAITRIMEND(const uint8_t* buf, int32_t* len);
// Fits a text into width bytes (width capped at 80): a lone lead byte at the
// end and trailing blanks are dropped; a text that still does not fit keeps
// its front, then "…" (0x81 0x63) and its last character; then blanks up to
// width. A width too small for the ellipsis form gets the plain whole-
// character cut.
void BAISTSHORTEN(const uint8_t* src255, int32_t width, uint8_t* result80);

// Lead byte of set B.
bool BAICHKST(uint8_t c);
// Trail byte of set B (0x40-0x7E, 0x80-0xFC).
bool BAICHKEND(uint8_t c);
// Kind of the byte at 1-based position n of the text at buf, walking from
// its first byte over whole characters (set B): 0 a single-byte character,
// 1 the first byte of a double-byte character, 2 the second byte (also
// when n is below 1).
int16_t BAICHKPOS(const uint8_t* buf, int32_t n);

// ------------------------------------------------ STR_SRV.cpp (set A)

// code is a lead byte of set A.
bool STRSRV_ISSHIFTJIS_FIRSTCHAR(uint8_t code);
// Number of characters (a lead byte takes the byte after it; a lead byte at
// the last position counts as one). BAILENG is the same count.
int16_t BAILENGTHLONG(const uint8_t* st255);
int16_t BAILENG(const uint8_t* s255);
// Number of characters that start within the first idx bytes (at most the
// text's length) of st.
int16_t BAIPOS(int16_t idx, const uint8_t* st80);
// Counts of single-byte and of double-byte characters.
void GETCOUNTHANZENLONGSTRING(const uint8_t* st255, int16_t* half_count, int16_t* all_count);
// A one-byte ch: the position of the first single-byte character equal to
// it (trail bytes are never matched); a longer ch: a plain byte search.
// 0 when not found or ch is empty.
int16_t POSCHARLONGSTRING(const uint8_t* ch, const uint8_t* st255);
// "LAYER" and the number, padded with "0" on the left to three characters
// (-1 gives "LAYER0-1").
void MAKELAYERGASOUNAME(int16_t layno, uint8_t* gasou16);
// Removes every half-width blank; SSPCDEL is the same.
void SPACE_DEL(uint8_t* moji80);
void SSPCDEL(uint8_t* s80);
// Removes every tab and every half-width blank.
void LONGSTRINGSPACEDEL(uint8_t* moji255);
// The text is empty or holds only tabs, blanks and full-width blanks.
bool STRINGSPACECHECK(const uint8_t* moji255);
// Makes str exactly len (0..80) bytes: blanks in front (kbn 0) or behind
// (any other kbn), cut to len bytes without ending inside a double-byte
// character (a blank takes the place of one cut at the end).
void STRINGSPACEEDIT(int16_t kbn, int16_t len, uint8_t* str80);
// a-z to A-Z outside double-byte characters, in place.
void UPCASE(uint8_t* s255);
void LONGUPCASE(uint8_t* s255);

// -------------------------------------------------- STR_SRV_num.cpp

// 10 to the power n as the rounded e^(n * 2.302585092994046); saturates at
// the largest 32-bit integer.
int32_t EXP10(int16_t n);
// Rounds the fraction of *object to syou (0..9) decimals: method 1
// truncates, every other rounds halves away from zero. Not finite: left.
void MARUME_LONGREAL(int16_t marume, int16_t syou, double* object);
// Fixed-point text with syou (0..9) decimals after MARUME_LONGREAL; a
// value rounded to zero has no sign ("-0.004", 2 gives "0.00").
void REAL_TO_STR(int16_t marume, int16_t syou, double object, uint8_t* make_str80);
// Fixed-point text with syo decimals, digits truncated, never rounded; the
// sign of a negative value stays ("-0.004", 2 gives "-0.00").
void ANG_TO_STR(double rel, int16_t syo, uint8_t* moj80);
// The text without blanks read as a whole number; 0 when it is not one
// (also out of the 32-bit range). VALINT gives the low 16 bits.
int16_t VALINT(const uint8_t* strg80);
int32_t VALINT32(const uint8_t* strg80);
// The same for a real (digits, sign, ".", exponent).
double VALREAL(const uint8_t* strg80);

// --------------------------------------------------------- HANZEN.cpp

// Prepares the table of full-width forms of the single bytes (also done
// on first use).
void HANZEN();
// Half-width to full-width: one byte gives its table entry; in a longer
// text double-byte characters (set A) stay and every other byte takes its
// entry. The result is cut to 255 bytes at a character boundary.
void HANZEN_CHANGE(const uint8_t* src255, uint8_t* dst255);

// ---------------------------------------------------- STR_SRV_dxf.cpp

// DXF text codes of a long text, in place: "%%%", "%%c", "%%d", "%%p" and
// the "\U+" forms become "％", "φ", "゜", "±", then every other "\U+" and
// "\M+" escape its code page 932 character where the code page has one
// (cnvtext::dxf_unicode_escapes); the underline ("%%u") and
// overline ("%%o") switches are taken out and their character positions
// reported (first switch: the first character of the run; second: the
// first character after it, clamped to the text; one switch: the last
// character; none: 0). Lower-case codes are found before upper-case ones.
void DXF_STR_CHANGE(uint8_t* moji255, int32_t* os, int32_t* oe, int32_t* us, int32_t* ue);
// Multi-line text to plain text: braces, "\O", "\L", "\~", "\\", the
// colour, font, height, stacking, tracking, slant and width codes with their
// parameters, "^", "\P" (a blank) and the alignment "\A" (its value in
// arange, 0 when none), then DXF_STR_CHANGE. Codes are found only where a
// character starts.
void MULTITEXTSEP(uint8_t* moji255, int32_t* arange);

}  // extern "C"

// The same routines for C++ callers (the task programs' names of the
// module build on them).
namespace cnvtext {

// Longest whole-character front part of at most `count` bytes (set A).
std::string cut_left(std::string_view s, int count);
// Length of `s` without trailing blanks and full-width blanks (set A);
// `keep_first` keeps at least one byte of a non-empty text.
size_t trim_end(std::string_view s, bool keep_first);
// BAISTSHORTEN on a C++ string; `keep_first` selects the trimming rule.
std::string shorten(std::string_view s, int width, bool keep_first);
// BAICHKPOS on a C++ string.
int byte_kind_b(std::string_view s, int n);
// VALREAL of the first 80 bytes that tells a number from a text that is
// none (empty, or not a number once its blanks are removed): false, 0.
bool read_real(std::string_view text, double& value);
// VALINT32 of the first 80 bytes, the same way: false, 0 for no number.
bool read_int(std::string_view text, int32_t& value);
// The text REAL_TO_STR makes (whole, without the cut to 80 bytes) into
// `out`, whose room is used again.
void real_text(int16_t marume, int16_t syou, double object, std::string& out);
// The same text into `buf` (kRealChars bytes of room), its length; 0 when
// the number's text is longer (a whole part of 19 digits or more), which
// real_text gives.
inline constexpr size_t kRealChars = 64;
size_t real_chars(int16_t marume, int16_t syou, double object, char* buf);

// Unicode in DXF texts (DXF_UNICODE.cpp). The "\U+XXXX" escapes (either
// case) and the "\M+nXXXX" double-byte escapes (n: 1 Japanese, 2
// traditional Chinese, 3 Korean, 4 Korean Johab, 5 simplified Chinese) of
// a text become their code page 932 character; an escape whose character
// the code page lacks (or a control character) stays as it stands.
// Escapes are found only where a character starts.
std::string dxf_unicode_escapes(std::string_view s);
// The UTF-8 text of a DXF file of version AC1021 or later in code page
// 932; a character the code page lacks becomes its "\U+XXXX" escape.
// False (and `out` untouched) when `s` is not well-formed UTF-8.
bool dxf_utf8_to_cp932(std::string_view s, std::string& out);

}  // namespace cnvtext

// y4cdclep's document store: a sheet document made on a form, with single
// fields, table rows, pages and figure groups, closed with output or
// discarded. Each output document is written as a UTF-8 text dump into the
// workspace's output folder ("output/<document name>.txt"), whole.
//
// A caller keeps a document context (an int32) and hands it by address to
// every call; the create call sets it. Texts are zero-terminated code page
// 932 texts. Every call answers 0 when done; a call on a context that holds
// no open document answers kNoDocument and changes nothing.
//
// The forms are sections of settings/y4cdclep.ini:
//
//   [form.06288_14]
//   rows=20             table rows per page (1 to 32767; 20 when missing)
//   group.8=1500,1200   item 8 is a figure group of 150.0 x 120.0 mm
//
// A field put on a group item takes a drawing file name; when that names a
// drawing file (a suite path), the document takes the file's bytes then,
// so the file may go at once, and the output writes them beside the dump
// as "output/<document name>.<item>.drw", the name the dump's GROUP line
// gives. Rows beyond the
// rows of a page go on the next page; the next-page call starts one at
// once. The close call keeps the document in the process under a
// temporary document file name (CDC_TEMP_FILE_NAME) until
// CDC_OUTPUT_DOCUMENT with document -1 outputs it; CDC_CHECK_REPLACE_TEXT
// on that name applies a name list ("old,new" lines) to its texts.
//
// The dump, one line each:
//   DOCUMENT <name> / FORM <form> / FIELD <item> <text> (by item) /
//   GROUP <item> <width> <height> <drawing file> / PAGE <n> /
//   ROW <block> / CELL <item> <text> / OUTPUT <first> <second> <device> <m1> <m2>
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

extern "C" {

int32_t CDC_CREATE_DOCUMENT(int32_t* context, const char* form, const char* name);
int32_t CDC_PUT_FIELD(int32_t* context, int16_t item, const char* text, int32_t option);
int32_t CDC_TABLE_BLOCK_START(int32_t* context, int32_t block);
int32_t CDC_PUT_TABLE_FIELD(int32_t* context, int16_t item, const char* text, int32_t option);
int32_t CDC_TABLE_BLOCK_END(int32_t* context);
int32_t CDC_NEXT_PAGE(int32_t* context, int32_t block);
// Rows still free on the current page (the rows of a page when none is
// written); -1 with no open document.
int32_t CDC_REMAINING_RECORDS(int32_t* context, int16_t item);
// Size of a figure group in tenths of a millimetre; 0 x 0 when the item
// is no group of the form.
int32_t CDC_GROUP_SIZE(int32_t* context, int16_t item, int32_t* width, int32_t* height);
int32_t CDC_CLOSE_DOCUMENT(int32_t* context);
// The temporary document file name of the closed document (at most
// `size` - 1 bytes and a zero).
int32_t CDC_TEMP_FILE_NAME(int32_t* context, char* name, int32_t size);
// Closes and outputs; both switches false discards the document.
int32_t CDC_CLOSE_OUTPUT(int32_t* context, bool first, bool second, int32_t device,
                         uint8_t mode1, uint8_t mode2);

}  // extern "C"

namespace y4cdclep {

inline constexpr int32_t kNoDocument = -1;
inline constexpr int32_t kBadArgument = -2;
inline constexpr int32_t kWriteFailed = -3;
inline constexpr int kDefaultRows = 20;

// The folder of the output documents.
std::filesystem::path output_dir();
// The dump file of an output document named `name` (code page 932).
std::filesystem::path dump_path(const std::string& name);
// The drawing a figure group `item` of that document took.
std::filesystem::path group_path(const std::string& name, int16_t item);

// Used by the output and replace calls: the closed document of temporary
// name `temp` ("" = the last one closed).
int32_t output_closed(const std::string& temp, bool first, bool second, int32_t device,
                      uint8_t mode1, uint8_t mode2);
// Applies the name list at host path `table` to the closed document of
// temporary name `temp`; false when there is no such document.
bool replace_closed(const std::string& temp, const std::filesystem::path& table);

}  // namespace y4cdclep

// Reading DXF text: the DXF file being converted (one per run, with its
// reading progress) and the reader's own block work files, line by line,
// and the one rule by which every section reader turns two lines into a
// group-code pair.
//
// Pair rule (READ_DXF_PAIR):
//   1. a line is read as the group-code line (end of file: no pair);
//   2. every tab and blank is removed from it (" 10" and "1 0" are 10);
//   3. a code that sorts byte-wise before "0" or after "999" is no group
//      code ("" and "9990" are skipped, "1000" passes): the next line is
//      taken as a code line;
//   4. the next line is the value (end of file: the pair is dropped);
//   5. tabs and blanks are removed from the value, except in group 1
//      (a text keeps its blanks) and in the name groups listed by
//      dxf_keeps_blanks (2, 3, 6, 7, 8: names of layers, line types,
//      styles and blocks keep their inner blanks, so "A B" and "AB" stay
//      two names; only their leading and trailing blanks go).
// Lines end in LF or CR LF. Lines longer than 255 bytes are cut to 255
// bytes (never inside a double-byte character); the rest of the line is
// skipped.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace cnvrtr::dxfin {

inline constexpr size_t kDxfLineMax = 255;

struct DxfPair;

// A source of text lines (the DXF file, a block work file, a test text).
class DxfLines {
 public:
  virtual ~DxfLines() = default;
  // True and the next line without its line end; false at the end (line
  // left as it was).
  virtual bool read(std::string* line) = 0;
  // The same line as a view that lasts until the next call on this source
  // (a source that holds its lines hands them out where they lie; by
  // default the line is read into the source's own room).
  virtual bool view(std::string_view* line);

 protected:
  // Pairs already made by the pair rule from this source's lines (records
  // of made_pair_put, from made_ to made_end_): READ_DXF_PAIR takes them
  // in their order instead of reading lines, its views naming the records
  // (which the source keeps while it lives). Null: the lines are read.
  const char* made_ = nullptr;
  const char* made_end_ = nullptr;

 private:
  friend bool READ_DXF_PAIR(DxfLines& src, DxfPair* pair);
  std::string room_;
};

// One group-code pair. The code's text and the two lines as read are
// views into lines the pair holds itself, or into the records its source
// made ahead: they last until the next pair is read into it (a read that
// ends without a pair leaves them as they were). A pair is not copied (its
// views would name the other's lines).
struct DxfPair {
  DxfPair() = default;
  DxfPair(const DxfPair&) = delete;
  DxfPair& operator=(const DxfPair&) = delete;

  int32_t code = 0;             // numeric group code (VALINT of the trimmed code)
  std::string_view code_text;   // the code without tabs and blanks
  std::string_view value;       // the value after the blank rule above
  std::string_view raw_code;    // both lines exactly as read (block work
  std::string_view raw_value;   // files are copied from these)
  // The value already read as a number where the pair was made ahead, on
  // the thread that made it: number_kind_of(code) (dxfin/values.h) when
  // it was, 0 when not; `number` is then what number_of(code, value) gives.
  uint8_t number_kind = 0;
  double number = 0.0;

  // The pair of group `group` made of texts back to back in `texts` (the
  // raw code line, the code text, the raw value line and, unless `same`
  // says the value is the raw value line, the value; of the lengths
  // `len`), named where its texts lie, without a copy: made pairs of a
  // block file, which hold them until the file is opened again or goes,
  // and of the DXF file's reading ahead, which holds them until the pair
  // after the next is taken.
  void name(int32_t group, std::string_view texts, const uint16_t len[4], bool same);
  // The next pair of the lines of `src` by the pair rule (dxfin/pairs.cpp);
  // false when the source ends.
  template <class Lines>
  bool read_lines(Lines& src);

 private:
  // Two sets of the code line, its text, the value line and the value
  // without its blanks (each at most kDxfLineMax bytes), and a name with
  // its escapes taken: a pair is read into the set its views do not name.
  char lines_[2][4][kDxfLineMax + 1] = {};
  std::string names_[2];
  int at_ = 0;
};

// Group codes whose value keeps its inner blanks (1 keeps all of them).
bool dxf_keeps_blanks(int32_t code);

// The next pair of `src` by the pair rule; false when the source ends.
bool READ_DXF_PAIR(DxfLines& src, DxfPair* pair);
// `p` appended to `out` as a record of made pairs (DxfLines::made_).
void made_pair_put(std::string& out, const DxfPair& p);

// ---------------------------------------------------------- the DXF file
// Opens the DXF file (suite path). 0, or -1 when it does not exist.
int32_t DXF_FILE_READ_START(const std::string& name);
// True and the next line; false at its end or when no file is open. Each
// line adds the bytes it takes in the file (its length + 2 with CR LF) to
// the bytes read and, with progress display on, reports the percentage
// when it changes (DISPLAYREADRITU), so a file read to its end shows 100.
bool DXF_FILE_READ(std::string* line);
// The same line as a view that lasts until the next read of the file.
// A file read by pairs from its start (READ_DXF_PAIR of dxf_file()) is
// read ahead by a thread of its own and hands out no lines.
bool DXF_FILE_VIEW(std::string_view* line);
// Starts making the open file's pairs ahead now (a reader about to read
// it by pairs from its start, which would start it with its first pair),
// while it does other work first; the file then hands out no lines.
void DXF_FILE_READ_AHEAD();
// Closes the DXF file when open; the result is left as it is.
void DXF_FILE_READ_END(int32_t* result);
void DISPLAYREADRITU();
// The open DXF file as a line source (reads through DXF_FILE_READ). Its
// pairs, read from the start of the file, are made a little ahead of the
// reader by a few threads, each a part of the file of about a megabyte
// (the same pairs in the same order as one reading from the start makes,
// the progress counted line by line as they are taken);
// DXF_FILE_READ_END stops them.
DxfLines& dxf_file();

// Whether the DXF file `name` is whole: read by the pair rule it comes to
// the pair (0, "EOF"). A file that is missing, empty, cut short or not DXF
// text never does. One pass, the file's size in time: a large file is
// read in parts at once, a thread for each 256 KB up to the cores (at
// most eight).
bool DXF_FILE_WHOLE(const std::string& name);
// The number of parts DXF_FILE_WHOLE reads a file in (tests; 0, the
// default: by its size and the cores).
void dxf_whole_parts(unsigned parts);

// The bytes of a part of the DXF file whose pairs are made ahead by a
// thread of their own (tests; 0, the default: a megabyte).
void dxf_ahead_part_bytes(int64_t bytes);

// Reading state (tests): size, bytes read, last percentage reported.
struct DxfReadState {
  bool open = false;
  bool eof = false;
  int64_t fsize = 0;
  int64_t readsize = 0;
  int32_t readritu = 0;
};
const DxfReadState& dxf_read_state();

// ------------------------------------------------------ block work files
class BlockFile : public DxfLines {
 public:
  BlockFile() = default;
  ~BlockFile() override;
  BlockFile(const BlockFile&) = delete;
  BlockFile& operator=(const BlockFile&) = delete;
  bool read(std::string* line) override;
  bool view(std::string_view* line) override;
  // Whether its pairs are taken as made ahead (tests).
  bool pairs_made() const { return made_ != nullptr; }
  friend void BLOCK_FILE_READ_START(BlockFile* f, const std::string& name, int32_t* result);
  friend void BLOCK_FILE_READ_HOST(BlockFile* f, const std::filesystem::path& host, int32_t* result);
  friend void BLOCK_FILE_READ_END(BlockFile* f, int32_t* result);
  friend bool BLOCK_FILE_READ_HELD(BlockFile* f, const std::string& name);
  friend bool BLOCK_FILE_READ_HELD_PAIRS(BlockFile* f, const std::string& name);
  friend void BLOCK_FILE_READ_TEXT(BlockFile* f, std::string_view text);

 private:
  std::string made_room_;  // the made pairs of a held text (made_ points here)
  std::FILE* fp_ = nullptr;
  std::string line_;       // a line of the file, or one cut (view)
  std::string_view text_;  // a block text held in memory, read from pos_
  bool held_ = false;
  size_t pos_ = 0;
};
// Opens a work file (suite path): 0, or -1 when it does not exist.
void BLOCK_FILE_READ_START(BlockFile* f, const std::string& name, int32_t* result);
// The same for a work file named by its host path (a caller that looked
// its folder up once).
void BLOCK_FILE_READ_HOST(BlockFile* f, const std::filesystem::path& host, int32_t* result);
bool BLOCK_FILE_READ(BlockFile* f, std::string* line);
// Closes it; result 0.
void BLOCK_FILE_READ_END(BlockFile* f, int32_t* result);

// Block work files of the reader's own names held in memory instead of the
// run's folder, up to 256 MB in all (beyond that they are files again):
// read as the files are, by the same suite names. BLOCK_FILE_READ_START
// opens a held text before any file of the name.
// The texts lie in one arena (dxfin/heldtext.cpp): a text once written
// stays where it is, and one made anew leaves the old bytes where they
// were (a reader may still have them open) until the texts are forgotten.
// The text of `name` made anew (empty): its number, -1 when the room is
// used up.
int32_t block_text_create(const std::string& name);
// Bytes added to the end of text `id` (up to four pieces at once).
void block_text_append(int32_t id, std::string_view a, std::string_view b = {}, std::string_view c = {},
                       std::string_view d = {});
// The held text of `name`; false when none is held.
bool block_text_find(const std::string& name, std::string_view* text);
// Opens the held text of `name`: false when none is held.
bool BLOCK_FILE_READ_HELD(BlockFile* f, const std::string& name);
// The same for a text read only by pairs (READ_DXF_PAIR): its pairs are
// taken as made ahead when held_pairs_start's thread has made them (the
// same pairs the rule reads from its lines), once; else it is read by lines.
bool BLOCK_FILE_READ_HELD_PAIRS(BlockFile* f, const std::string& name);
// Opens `text` (bytes that outlast the reading) as a held text.
void BLOCK_FILE_READ_TEXT(BlockFile* f, std::string_view text);
// The number of the held text of `name`, -1 when none is held.
int32_t block_text_id(const std::string& name);
// Once the held texts are written whole (the BLOCKS section read), a
// thread of its own reads their pairs by the rule, text by text in the
// order they were made, up to 64 MB of records ahead of their use (the
// inserts of the ENTITIES section, each dimension's block once), so that
// the reader takes them as made. The texts stay as they are while it runs:
// making or forgetting a text (block_text_create, block_texts_clear) stops
// it first and drops what it made.
void held_pairs_start();
void held_pairs_stop();
// Until the thread has made what it will make (tests).
void held_pairs_wait();
// Forgets every held text.
void block_texts_clear();
// The room of the held texts (tests: 0 makes every block a file).
void block_text_room(size_t bytes);

// Lines of a text held in memory (tests, the fuzz target), read as the
// files are.
class TextLines : public DxfLines {
 public:
  explicit TextLines(std::string text) : text_(std::move(text)) {}
  bool read(std::string* line) override;

 private:
  std::string text_;
  size_t pos_ = 0;
};

}  // namespace cnvrtr::dxfin

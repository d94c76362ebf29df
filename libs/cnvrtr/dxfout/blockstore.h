// Blocks gathered while the entities are written, read back as group
// pairs when the section join writes BLOCKS (and their names into
// BLOCK_RECORD). They are held in memory up to kHeld bytes and written to
// a work file of the run's folder in pieces of that size: blocks that
// never grew past it go into the DXF from memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace cnvrtr::dxfout {

// The group lines of one block, as the output layer writes them.
struct BlockText {
  std::string text;
  void line(int code, std::string_view value);
  void integer(int code, int32_t value);  // six wide
  void real(int code, double value);
  void handle();  // group 5, AC1012 and AC1014 only
  // Entity head: name, handle and marker (AC1012, AC1014), layer.
  void entity(std::string_view name, std::string_view layer = "0");
  // BLOCK head with its flags (70) and base point (10, 20), and ENDBLK.
  void begin(const std::string& name, int32_t flags, std::string_view x, std::string_view y);
  void end();
  // Empty again, its room kept for the next block.
  void clear();

 private:
  friend class BlockStore;
  // Noted by the writers above as they write, so that the store need not
  // read the text line by line: the pairs of codes 0 and 2 (true: code 0),
  // whether a pair is longer than an output line, and the text's size after
  // the last writer. Bytes put into `text` otherwise leave the size behind
  // and the store reads the text.
  void noted(size_t before);
  void noted(int code, std::string_view value, size_t before);
  std::vector<std::pair<bool, std::string>> marks_;
  bool long_pair_ = false;
  size_t made_ = 0;
};

// The block text of the next block, empty, its room kept from the last
// (the writers make one block at a time).
BlockText& block_text();

class BlockStore {
 public:
  static constexpr size_t kHeld = size_t(64) << 20;
  // `held`: the bytes held in memory before they go into the work file
  // (tests give less).
  explicit BlockStore(const char* file_name, size_t held = kHeld) : file_(file_name), held_room_(held) {}
  // The work file's suite name (the run's work folder).
  std::string path() const;
  void remove();
  // Appends whole blocks; a work file that cannot be written loses those
  // held for it. The work file (made at the first block) stays open for
  // the next block until it is read back or removed.
  void append(const BlockText& b);
  // Reading back: init counts the lines, get answers pairs until the end.
  void get_init();
  bool get(std::string& groupe, std::string& data);
  int32_t line_count() const { return reading_ ? int32_t(lines_) : 0; }
  void get_finish();
  // The names of the blocks held, in order.
  std::vector<std::string> names();
  // Copies every pair into the open output file.
  void copy_out(int32_t& rtn);

 private:
  void close_append();
  // The blocks held in memory written to the work file.
  void write_held();
  // Follows the lines of an appended text: names of blocks, and whether
  // the work file still reads back as it stands (below).
  void track(const std::string& text);
  // The same from what the writers of a text noted.
  void track_noted(const BlockText& b);
  void track_reset();
  bool next_line(std::string& line);
  bool fill();  // more bytes of the work file behind those held; false at its end

  static constexpr size_t kChunk = size_t(256) << 10;
  const char* file_;
  size_t held_room_;
  int in_ = -1;               // the work file read back, line by line
  std::vector<char> buf_;     // its bytes held, [beg_, end_) not given out yet
  size_t beg_ = 0, end_ = 0;
  size_t lines_ = 0;         // lines it holds
  size_t next_ = 0;          // lines given out
  bool reading_ = false;
  int32_t handle_ = 0;  // the work file open for appending
  bool appending_ = false;
  std::string append_path_;
  std::string held_;     // blocks not written to the work file yet
  bool spilled_ = false;  // some blocks of this file went into it
  // While every append since the file was made went whole into it, each
  // text ended in CR LF and every pair read back fits one line of the
  // output, the file is the very bytes copy_out would write (as pairs):
  // copy_out copies it as it stands and names() answers the names noted
  // here. Anything else (a failed write, an odd text, another folder)
  // reads the file back pair by pair.
  bool plain_ = true;
  bool made_ = false;            // the file was made by this store's appends
  bool value_next_ = false;      // the next line is a value
  bool head_ = false;            // inside the head of a BLOCK
  std::string code_;             // the code line of the pair being read
  std::vector<std::string> names_;
};

}  // namespace cnvrtr::dxfout

// Element records by kind: the stored layout of each element kind and the
// record forms the programs read and write (the expanded record of 412
// bytes, the older record that keeps one arrow for kinds 11 and 12, and the
// compact record of 300 bytes whose attribute values take their short form).
//
// Stored, an element is its kind, layer and view field, the numbers of its
// attribute table entries and the data bytes of its fixed part. Reading
// turns the numbers into the attribute values of the record; writing finds
// or adds the entries holding the record's values. Both go through
// ElementCalls, which the drawing-file access library and the
// drawing-database interface each answer with their own cursor, name and
// attribute calls.
#pragma once

#include <cstddef>
#include <cstdint>

namespace drawfile {

class PageStore;

inline constexpr size_t kExpandedRecordSize = 412;
inline constexpr size_t kCompactRecordSize = 300;

class ElementCalls {
 public:
  virtual ~ElementCalls() = default;

  // The current element: the next bytes read, bytes appended.
  virtual void get(void* buf, int16_t count) = 0;
  virtual void put(const void* data, int16_t count) = 0;
  // The name table: the text of a number (258-byte buffer, zero-terminated)
  // and the number of a text (found or added).
  virtual void name_text(int16_t number, char* buf) = 0;
  virtual int16_t name_number(const char* text) = 0;

  // Attribute entries, found or added: their numbers.
  virtual int16_t att_pnt(int16_t pen) = 0;
  virtual int16_t att_line(int16_t pen, int16_t kind, double a, double b, double c) = 0;
  virtual int16_t att_line_detail(int16_t pen, int16_t kind, uint8_t nseg, const float* segs10,
                                  const char* name) = 0;
  virtual int16_t att_face(int16_t v1, int16_t v2) = 0;
  virtual int16_t att_symb(int16_t pen, int16_t font, double size) = 0;
  virtual int16_t att_symb_detail(int16_t pen, int16_t font, double size, double ratio, double slant,
                                  uint8_t base, double spacing) = 0;
  virtual int16_t att_mark(int16_t pen, int16_t mark, double size) = 0;
  virtual int16_t att_arrow(int16_t kind, int16_t code, double size) = 0;
  virtual int16_t att_arrow_ex(int16_t skind, int16_t spos, double ssize, int16_t ekind, int16_t epos,
                               double esize) = 0;

  // Attribute values by number.
  virtual void get_att_pnt(int16_t no, int16_t* pen) = 0;
  virtual void get_att_line(int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c) = 0;
  virtual void get_att_line_detail(int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs10,
                                   char* name) = 0;
  virtual void get_att_face(int16_t no, int16_t* v1, int16_t* v2) = 0;
  virtual void get_att_symb(int16_t no, int16_t* pen, int16_t* font, double* size) = 0;
  virtual void get_att_symb_detail(int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio,
                                   double* slant, uint8_t* base, double* spacing) = 0;
  virtual void get_att_mark(int16_t no, int16_t* pen, int16_t* mark, double* size) = 0;
  virtual void get_att_arrow(int16_t no, int16_t* kind, int16_t* code, double* size) = 0;
  virtual void get_att_arrow_ex(int16_t no, int16_t* skind, int16_t* spos, double* ssize, int16_t* ekind,
                                int16_t* epos, double* esize) = 0;

  // A number that stays the same while every attribute call made again
  // with the same values answers the number it answered before and changes
  // nothing (write_expanded_kept then takes the numbers of the last record
  // of a kind without the calls); 0 when the caller keeps no such number.
  virtual uint64_t answers_generation() { return 0; }
};

// Bytes of the stored fixed part of an element of this kind (kind word,
// layer, view field, attribute numbers and the kind's data; sets 60,
// blocks 40, raster elements 70); 2 for kinds that carry nothing but the
// kind (0, 21 to 24) and for kinds without a layout.
size_t stored_fixed_size(int16_t kind);

// The rest of an element whose kind (first two bytes, already read) is
// `kind`, into a zeroed expanded record. Kinds at or beyond +-100 read as 0.
void read_expanded(ElementCalls& calls, int16_t kind, uint8_t* rec);
// The same with the element's stored fixed part in memory: `after_kind`
// holds its stored_fixed_size(kind) - 2 bytes after the kind word, which
// are taken from there instead of through calls.get (the attribute and name
// calls are made as before).
void read_expanded_stored(ElementCalls& calls, int16_t kind, const uint8_t* after_kind, uint8_t* rec);
// Expanded records read before, kept by kind for read_expanded_at. Two
// elements of one kind with a layout whose attribute numbers are the same
// differ in their records only in the layer, the view field and the data
// bytes, as long as every attribute and name call answers as before, that
// is while no page of the caller's store changed (PageStore::changes). One
// memo serves the records read from one store.
class ExpandedMemo {
 public:
  void clear();

 private:
  friend size_t read_expanded_at(ElementCalls&, const uint8_t*, size_t, uint8_t*, ExpandedMemo&, const PageStore&);
  struct Slot {
    uint64_t generation = 0;
    bool valid = false;
    int16_t kind = 0;
    int16_t numbers[2] = {};
    uint8_t rec[kExpandedRecordSize] = {};
  };
  static constexpr int kWays = 4;  // slots of a kind, by the low bits of its first attribute number
  Slot slots_[50 * kWays];
};
// The expanded record of the current element from its stored fixed part
// in memory: `stored` holds its kind word and at least `room` bytes after
// it that belong to the element. The record is zeroed and filled as
// read_expanded_stored fills it, while the attribute and name calls are
// made only for an element whose kind and attribute numbers were not read
// since the last change to `pages`. Answers the bytes of the fixed part
// taken (stored_fixed_size); 0, with the record untouched, when they are
// more than `room`.
size_t read_expanded_at(ElementCalls& calls, const uint8_t* stored, size_t room, uint8_t* rec, ExpandedMemo& memo,
                        const PageStore& pages);
// An expanded record stored as the current element.
void write_expanded(ElementCalls& calls, const uint8_t* rec);
// Attribute numbers of the records written before, kept by kind for
// write_expanded_kept: a record of a kind whose attribute values (the bytes
// the attribute calls are made from, with no line name) are those of the
// last record of the kind written stores the numbers that one stored, as
// long as ElementCalls::answers_generation stays what it was then.
class ExpandedWriteMemo {
 public:
  void clear();

 private:
  friend bool kept_numbers(const uint8_t*, const ExpandedWriteMemo&, uint64_t, int16_t*, size_t&);
  friend size_t store_kept(const uint8_t*, const ExpandedWriteMemo&, uint64_t, uint8_t*);
  friend void write_expanded_kept(ElementCalls&, const uint8_t*, ExpandedWriteMemo&);
  struct Slot {
    uint64_t generation = 0;  // 0: nothing kept
    int16_t numbers[2] = {};
    uint8_t values[72] = {};  // the attribute values the numbers were found for
  };
  Slot slots_[50];
};
// write_expanded, with the attribute numbers taken from `memo` where they
// are kept (the bytes stored are the same).
void write_expanded_kept(ElementCalls& calls, const uint8_t* rec, ExpandedWriteMemo& memo);
// The attribute numbers write_expanded_kept takes from `memo` for `rec`
// without a call while the calls' answers_generation is `generation`, and
// the length of the stored fixed part; false when none are kept for it.
bool kept_numbers(const uint8_t* rec, const ExpandedWriteMemo& memo, uint64_t generation, int16_t numbers[2],
                  size_t& stored);
// The stored fixed part of `rec` with the attribute numbers `numbers`, as
// write_expanded stores it, into `out` (the length kept_numbers gives).
void store_fixed(const uint8_t* rec, const int16_t numbers[2], uint8_t* out);
// The longest stored fixed part (a kind's head, its attribute numbers and
// its data).
inline constexpr size_t kMaxStoredFixed = 112;
// kept_numbers and store_fixed in one: the stored fixed part of `rec` with
// the numbers `memo` keeps for it into `out`, which has room for
// kMaxStoredFixed bytes; its length, 0 (nothing written) when none are kept.
size_t store_kept(const uint8_t* rec, const ExpandedWriteMemo& memo, uint64_t generation, uint8_t* out);

// The older record from an expanded one, in place: kinds 11 and 12 keep
// one arrow (kind, code 1 start / 2 end / 3 both, size) and their data move
// up to byte 319. Other kinds stay as they are.
void to_older(uint8_t* rec);
// An older record stored as the current element (through the expanded one;
// a negative code puts the arrow at position 2).
void write_older(ElementCalls& calls, const uint8_t* rec);

// The same for the compact record: zeroed, its kind already read.
void read_compact(ElementCalls& calls, int16_t kind, uint8_t* rec);
void write_compact(ElementCalls& calls, const uint8_t* rec);

}  // namespace drawfile

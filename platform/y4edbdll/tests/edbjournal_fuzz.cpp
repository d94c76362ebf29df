// libFuzzer target: an entity journal from arbitrary bytes, loaded by the
// entity store, searched, changed and compacted; a commit or compaction
// that answers true must be what a fresh reader of the file sees.
//
// Input: the first byte chooses the form. Odd: the rest is the journal file
// as it stands. Even: the rest is a list of payloads (u16 little-endian
// length, bytes), each written as a frame with its right CRC, so that
// mutations reach the operations inside the frames; with bit 1 set the last
// payload is left as a torn frame. With QOR_FUZZ_SEEDS=<folder> set, the
// first run writes seed inputs made by the store itself into that folder
// (docs/entity-databases.md, "Fuzzing").
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "y4edbdll/entity_store.h"
#include "y4edbdll/journal.h"

namespace {

namespace fs = std::filesystem;
using namespace qor::edb;

fs::path g_dir;

constexpr uint32_t kFrameMagic = 0x314A5251;

void write_file(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string read_file(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void put_u32(std::string& s, uint32_t v) {
  uint8_t b[4];
  qor::st_u32(b, v);
  s.append(reinterpret_cast<const char*>(b), 4);
}

EREC entity_rec(int fk, int32_t fip, std::string_view name) {
  EREC r{};
  r.JK = 1;
  r.FK = int8_t(fk);
  r.FIP = fip;
  r.OPRC_ID = -1;
  pstr_put(r.ENM, sizeof r.ENM, std::string(name));
  return r;
}

// Seeds: a store with entities of several name forms and their children, as
// the file stands and as its list of payloads.
void write_seeds(const fs::path& dir) {
  fs::create_directories(dir);
  fs::path src = g_dir / "seed";
  {
    auto s = EntityStore::open(src);
    if (!s) return;
    const char* names[] = {"1#A", "P12", "X", "7:B", "", "K#"};
    for (int i = 0; i < 6; ++i) {
      int32_t e = s->put_entity(0, entity_rec(1 + i % 3, i * 5 - 3, names[i]));
      GREC g{};
      g.JK = 100;
      g.EID = e;
      g.OPRC_ID = -1;
      int32_t c = s->add_child(g);
      if (i == 2) s->delete_child(c);
    }
    s->delete_entity(3);
  }
  std::string file = read_file(src / "entity.jnl");
  write_file(dir / "raw.bin", "\x01" + file);
  std::string framed(1, '\0');
  for (size_t at = 8; at + 12 <= file.size();) {
    uint32_t len = qor::ld_u32(reinterpret_cast<const uint8_t*>(file.data() + at + 4));
    if (at + 12 + len > file.size() || len > 65535) break;
    uint8_t l[2];
    qor::st_u16(l, uint16_t(len));
    framed.append(reinterpret_cast<const char*>(l), 2);
    framed.append(file, at + 12, len);
    at += 12 + len;
  }
  write_file(dir / "framed.bin", framed);
}

std::string journal_bytes(const uint8_t* data, size_t size) {
  if (data[0] & 1) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string out = "QORJNL01";
  size_t at = 1;
  while (at + 2 <= size) {
    size_t len = std::min<size_t>(qor::ld_u16(data + at), size - at - 2);
    const char* p = reinterpret_cast<const char*>(data + at + 2);
    at += 2 + len;
    bool torn = (data[0] & 2) && at >= size;
    put_u32(out, kFrameMagic);
    put_u32(out, uint32_t(len));
    put_u32(out, crc32(p, len));
    out.append(p, torn ? len / 2 : len);
  }
  return out;
}

// Traps unless a journal opened afresh on the file holds every table of
// `writer` as the writer has it.
void expect_fresh_reader_sees(const Journal& writer) {
  Journal fresh;
  if (!fresh.open(writer.file())) std::abort();
  for (int t = 0; t < Journal::kTables; ++t)
    if (fresh.table(uint8_t(t)) != writer.table(uint8_t(t))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/edbfuzz.XXXXXX";
  const char* dir = ::mkdtemp(tmpl);
  if (!dir) std::abort();
  qor::Workspace::open(fs::path(dir) / "ws");
  g_dir = fs::path(dir) / "store";
  if (const char* seeds = std::getenv("QOR_FUZZ_SEEDS"); seeds && *seeds) write_seeds(seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fs::create_directories(g_dir);
  write_file(g_dir / "entity.jnl", journal_bytes(data, size));
  auto s = EntityStore::open(g_dir);
  if (!s) return 0;
  // Reads over every id the journal names and a few around them.
  int32_t max = s->max_id();
  s->count();
  for (int32_t id : {int32_t(0), int32_t(1), int32_t(2), max, max - 1, INT32_MIN, INT32_MAX}) {
    EREC e;
    GREC g;
    s->entity(id, e);
    s->child(id, g);
    s->level0(id);
    s->next_child(id, 0, 0);
    s->next_child(id, 100, id);
  }
  for (int fk : {0, 1, 2, 255}) {
    for (int32_t v : {int32_t(0), int32_t(2), int32_t(-3), INT32_MIN}) s->next_by_figure(fk, v, 0);
    for (const char* n : {"1#A", "P12", "X", "#", ":", "2147483648#Z"})
      s->next_by_name(fk, parse_name(n), 0);
    s->next_by_part(fk, "A", 0);
    s->new_number(fk);
    s->next_free_number(fk, INT32_MAX - 1);
  }
  // Changes on what was loaded.
  int32_t e = s->put_entity(0, entity_rec(1, 9, "9#N"));
  s->put_entity(max > 0 ? max : 1, entity_rec(2, INT32_MIN, "-1"));
  GREC g{};
  g.JK = 100;
  g.EID = e;
  int32_t c = s->add_child(g);
  s->change_child(c, g);
  s->delete_entity(1);
  s->delete_child(2);
  s.reset();
  // The journal alone: catch up, commit, compact; after each change that
  // answered true a fresh reader sees the writer's tables exactly.
  Journal j;
  if (j.open(g_dir / "entity.jnl")) {
    j.refresh();
    const bool committed = j.commit([](const Journal&) {
      std::vector<JournalOp> ops(2);
      ops[0].table = 5;
      ops[0].key = 3;
      ops[0].bytes = "abc";
      ops[1].table = 5;
      ops[1].erase = true;
      ops[1].key = 4;
      return ops;
    });
    if (committed) {
      const std::string* put = j.find(5, 3);
      if (put == nullptr || *put != "abc" || j.find(5, 4) != nullptr) std::abort();
      expect_fresh_reader_sees(j);
    }
    if (j.compact()) expect_fresh_reader_sees(j);
  }
  return 0;
}

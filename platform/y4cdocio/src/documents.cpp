// Open documents by handle, opening and saving, the document's own records
// (information, header and footer, colour table) and the undo journal.
#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "model.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace qor::cda {

namespace {

// Keeps the open documents in one locked map and reaches them through handles made of an id and a
// check value. The entry points look the document up with find(), and edits run inside a Change,
// which snapshots the State, raises the revision on commit and files an undo step. Snapshots copy
// page pointers, not pages; page_for_change() and chart_for_change() then copy what is shared
// before it is written. Undo and redo move a step between two stacks and restore one of its sides.
// Saving compares revisions to know whether the document is modified.
struct Registry {
  std::mutex mu;
  std::map<uint32_t, std::unique_ptr<Document>> docs;
  uint32_t next = 1;
};

Registry& registry() {
  static Registry r;
  return r;
}

// The multiplier is odd, so different ids give different checks in 32 bits. Id 1 gives 0x9E3779B1
// ^ 0x51A7D0C5 = 0xCF90A974.
uint32_t check_of(uint32_t id) { return id * 2654435761u ^ 0x51A7D0C5u; }

// The temporary of a save beside the document.
constexpr const char* kSaveSuffix = ".~cs";

// Writes the bytes through a FileReplacement and puts them in place with commit() after the last
// one is written. The folder must exist already; it is not created here.
int32_t write_file(const std::string& suite_path, const std::string& bytes) {
  HostPath hp = host_path(suite_path);
  if (!hp.ok()) return kCdaNotFound;
  std::error_code ec;
  if (!hp.path.has_parent_path() || !fs::is_directory(hp.path.parent_path(), ec))
    return kCdaNotFound;
  FileReplacement rep;
  if (!rep.begin(hp.path, kSaveSuffix)) return kCdaCopyFailed;
  size_t done = 0;
  // write() may take fewer bytes than asked, so the loop goes on from where it stopped. An
  // interrupted call is repeated.
  while (done < bytes.size()) {
    ssize_t w = ::write(rep.fd(), bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return errno == ENOSPC ? kCdaNoSpace : kCdaCopyFailed;
    done += size_t(w);
  }
  if (!rep.commit()) return kCdaCopyFailed;
  return 0;
}

}  // namespace

// Gives null for a null handle, id 0, a closed document or a check that does not fit the id. The
// lock covers the lookup; the pointer stays valid until remove() erases the entry.
Document* find(const CdaDoc* doc) {
  if (!doc || doc->id == 0) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  auto it = r.docs.find(doc->id);
  if (it == r.docs.end() || doc->check != check_of(doc->id)) return nullptr;
  return it->second.get();
}

CdaDoc add(std::unique_ptr<Document> d) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  uint32_t id = r.next++;
  // Id 0 stands for no document, so the counter skips it when it wraps.
  if (r.next == 0) r.next = 1;
  r.docs[id] = std::move(d);
  return CdaDoc{id, check_of(id)};
}

void remove(const CdaDoc* doc) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mu);
  r.docs.erase(doc->id);
}

// The page counts from 1 and must exist; the caller checks that. When a snapshot shares the page,
// the document gets a copy, so pointers into the page taken earlier still show the old one and
// must be fetched again. The copied items still share their charts, which chart_for_change()
// separates in turn.
Page& Document::page_for_change(int32_t page) {
  std::shared_ptr<Page>& p = state.pages[page - 1];
  if (p.use_count() > 1) p = std::make_shared<Page>(*p);
  return *p;
}

const Page* Document::current_page() const {
  if (state.current < 1 || state.current > int32_t(state.pages.size())) return nullptr;
  return state.pages[state.current - 1].get();
}

Chart& chart_for_change(Item& item) {
  if (item.chart.use_count() > 1) item.chart = std::make_shared<Chart>(*item.chart);
  return *item.chart;
}

// Must be built before page_for_change() is called: the snapshot raises the use count of the
// pages, and that is what makes the later write go to a copy. Inside a block no snapshot is taken,
// as block_before already holds the pages. Without a journal, pages that nothing else shares are
// written in place.
Change::Change(Document& d) : d_(d) {
  if (d_.journal && d_.depth == 0) before_ = d_.state;
}

// Files the step, or inside a block just notes that something changed. A Change that goes away
// without commit() leaves no step, but it does not put the State back either. A new change drops
// the redo steps, since they follow from a State that no longer holds.
void Change::commit() {
  ++d_.revision;
  if (!d_.journal) return;
  if (d_.depth > 0) {
    d_.block_changed = true;
  } else {
    d_.undo.push_back(Step{std::move(*before_), d_.state});
  }
  d_.redo.clear();
}

std::string clip_text(const char* text) {
  if (!text) return {};
  // One byte past the limit tells whether the last byte kept is a lead byte
  // whose trail byte lies beyond it.
  std::string_view s(text, strnlen(text, 256));
  return std::string(s.substr(0, safe_cut(s, 255)));
}

// Writes the text and a terminator, so the buffer needs up to 256 bytes for a text of 255.
void copy_text_out(const std::string& text, char* out) {
  if (!out) return;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = 0;
}

CdaCellAttr default_cell_attr() {
  CdaCellAttr a{};
  a.kind = 1;
  const char* face = "ＭＳ 明朝";
  // Copied without its terminator; the record was zeroed above, so zeros follow the name.
  std::memcpy(a.face, face, std::strlen(face));
  a.direction = 1;
  a.v_align = 2;
  a.size = 100;
  a.margin_top = a.margin_bottom = a.margin_left = a.margin_right = 10;
  return a;
}

// The document starts with no path and with equal revisions, so it counts as unmodified.
int32_t new_document(CdaDoc* doc, const CdaDocInf& inf) {
  if (!doc) return kCdaNotFound;
  auto d = std::make_unique<Document>();
  d->state.info = inf;
  *doc = add(std::move(d));
  return 0;
}

int32_t set_doc_name(CdaDoc* doc, const char* name) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  Change c(*d);
  std::string n = clip_text(name);
  // Cut a second time to the 40 bytes that the file's name field holds, again by safe_cut().
  d->state.name = n.substr(0, safe_cut(n, 40));
  c.commit();
  return 0;
}

const char* doc_path(CdaDoc* doc) {
  Document* d = find(doc);
  return d ? d->path.c_str() : "";
}

// The caller's handle is set to zero first, so after a failure it holds an id that find() refuses.
int32_t open_bytes(CdaDoc* doc, const uint8_t* data, size_t size) {
  if (!doc) return kCdaNotFound;
  *doc = CdaDoc{0, 0};
  auto d = std::make_unique<Document>();
  int32_t rc = parse(data, size, d->state);
  if (rc != 0) return rc;
  *doc = add(std::move(d));
  return 0;
}

}  // namespace qor::cda

using namespace qor::cda;

extern "C" {

int32_t CdaOpenDoc(CdaDoc* doc, const char* path) {
  if (!doc) return kCdaNotFound;
  *doc = CdaDoc{0, 0};
  if (!path || !*path) return kCdaNotFound;
  qor::HostPath hp = qor::host_path(path);
  std::error_code ec;
  if (!hp.ok() || !qor::fs::is_regular_file(hp.path, ec)) return kCdaNotFound;
  std::ifstream in(hp.path, std::ios::binary);
  if (!in) return kCdaOpenError;
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return kCdaOpenError;
  int32_t rc = open_bytes(doc, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  if (rc != 0) return rc;
  // The path is set here and not in open_bytes(), so a document opened from bytes alone has none
  // and its first save needs a path.
  find(doc)->path = qor::full_suite_path(path);
  return 0;
}

// Destroys the document together with its journal. Unsaved changes are not asked about;
// CdaQueryDocUpdate() tells of them beforehand.
int32_t CdaCloseDoc(CdaDoc* doc) {
  if (!find(doc)) return kCdaNotFound;
  remove(doc);
  *doc = CdaDoc{0, 0};
  return 0;
}

int32_t CdaSaveDoc(CdaDoc* doc, const char* path) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  // A null or empty path means the document's own file. A document that has none yet then gives
  // kCdaNotFound.
  std::string target = (path && *path) ? qor::full_suite_path(path) : d->path;
  if (target.empty()) return kCdaNotFound;
  int32_t rc = write_file(target, serialise(d->state));
  // After a failed write, path and saved revision stay as they were, so the document still counts
  // as modified.
  if (rc != 0) return rc;
  // Only the document's own file (or its first file) makes the changes
  // saved; a copy elsewhere (a print copy) leaves both as they were.
  if (d->path.empty()) d->path = target;
  if (qor::iequal_sjis(target, d->path)) d->saved_revision = d->revision;
  return 0;
}

// Undo raises the revision too, so a document taken back to its saved content still counts as
// modified. An unknown handle gives 0.
int32_t CdaQueryDocUpdate(CdaDoc* doc) {
  Document* d = find(doc);
  return d && d->revision != d->saved_revision ? 1 : 0;
}

int32_t CdaGetDocInf(CdaDoc* doc, CdaDocInf* inf) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (inf) *inf = d->state.info;
  return 0;
}

int32_t CdaPutDocInf(CdaDoc* doc, const CdaDocInf* inf) {
  Document* d = find(doc);
  if (!d || !inf) return kCdaNotFound;
  // Putting the same record again is no change: no undo step, and the revision stays.
  if (std::memcmp(&d->state.info, inf, sizeof *inf) == 0) return 0;
  Change c(*d);
  d->state.info = *inf;
  c.commit();
  return 0;
}

int32_t CdaGetDocInf2(CdaDoc* doc, CdaDocInf* inf, char* name) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (inf) *inf = d->state.info;
  if (name) {
    std::memset(name, 0, 41);
    std::memcpy(name, d->state.name.data(), std::min<size_t>(d->state.name.size(), 40));
  }
  return 0;
}

int32_t CdaGetDocHeaderFooter(CdaDoc* doc, CdaHeaderFooter* hf) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->state.header_footer) return kCdaNotFound;
  if (hf) *hf = *d->state.header_footer;
  return 0;
}

int32_t CdaPutDocHeaderFooter(CdaDoc* doc, const CdaHeaderFooter* hf) {
  Document* d = find(doc);
  if (!d || !hf) return kCdaNotFound;
  Change c(*d);
  d->state.header_footer = *hf;
  c.commit();
  return 0;
}

int32_t CdaGetDocCColor(CdaDoc* doc, uint32_t* colours) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->state.colours) return kCdaNotFound;
  if (colours) std::memcpy(colours, d->state.colours->data(), 64);
  return 0;
}

int32_t CdaPutDocCColor(CdaDoc* doc, const uint32_t* colours) {
  Document* d = find(doc);
  if (!d || !colours) return kCdaNotFound;
  Change c(*d);
  std::array<uint32_t, 16> t;
  std::memcpy(t.data(), colours, 64);
  d->state.colours = t;
  c.commit();
  return 0;
}

// Starting again while a journal runs empties it and forgets open blocks.
int32_t CdaUndoControlStart(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  d->journal = true;
  d->depth = 0;
  d->undo.clear();
  d->redo.clear();
  return 0;
}

int32_t CdaUndoControlEnd(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  d->journal = false;
  d->depth = 0;
  d->undo.clear();
  d->redo.clear();
  // Lets go of the pages the block still held.
  d->block_before = State{};
  return 0;
}

int32_t CdaUndoBlockStart(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->journal) return 0;
  // Blocks nest, and the outermost one takes the snapshot: for start, start, end, end the depth
  // runs 1, 2, 1, 0, and one step is filed at the last end.
  if (d->depth++ == 0) {
    d->block_before = d->state;
    d->block_changed = false;
  }
  return 0;
}

int32_t CdaUndoBlockEnd(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->journal) return 0;
  if (d->depth == 0) return kCdaBadPlace;
  if (--d->depth == 0) {
    // A block in which nothing was committed leaves no step.
    if (d->block_changed) d->undo.push_back(Step{std::move(d->block_before), d->state});
    d->block_before = State{};
    d->block_changed = false;
  }
  return 0;
}

namespace {
// Restores one side of a step, its current page with it (the page the
// change was made on).
void restore(Document& d, const State& s) {
  d.state = s;
  int32_t n = int32_t(d.state.pages.size());
  d.state.current = n == 0 ? 0 : std::clamp(d.state.current, 1, n);
  ++d.revision;
}
}  // namespace

// Refused while a block is open, as the block's changes are not a step yet. The step moves to the
// redo stack whole, with both sides, so that CdaRedo() can use its other side.
int32_t CdaUndo(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->journal || d->depth > 0 || d->undo.empty()) return kCdaNotPlaced;
  Step s = std::move(d->undo.back());
  d->undo.pop_back();
  restore(*d, s.before);
  d->redo.push_back(std::move(s));
  return 0;
}

int32_t CdaRedo(CdaDoc* doc) {
  Document* d = find(doc);
  if (!d) return kCdaNotFound;
  if (!d->journal || d->depth > 0 || d->redo.empty()) return kCdaNotPlaced;
  Step s = std::move(d->redo.back());
  d->redo.pop_back();
  restore(*d, s.after);
  d->undo.push_back(std::move(s));
  return 0;
}

int32_t CdaUndoCount(CdaDoc* doc, int32_t* count) {
  Document* d = find(doc);
  if (!d || !count) return kCdaNotFound;
  *count = int32_t(d->undo.size());
  return 0;
}

int32_t CdaRedoCount(CdaDoc* doc, int32_t* count) {
  Document* d = find(doc);
  if (!d || !count) return kCdaNotFound;
  *count = int32_t(d->redo.size());
  return 0;
}

}  // extern "C"

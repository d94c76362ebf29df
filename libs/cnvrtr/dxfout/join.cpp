// The section join of the DXF writer.
#include "dxfout/join.h"

#include <algorithm>
#include <string>

#include "core/entry.h"
#include "core/progress.h"
#include "dxfout/cstring.h"
#include "dxfout/dims.h"
#include "dxfout/output.h"
#include "dxfout/symblocks.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace cnvrtr::dxfout {

namespace {

// Builds the finished DXF file out of one work file per section. DXF_FILE_SECTION_CAT first
// completes the TABLES and BLOCKS work files, then copies the work files in section order, each
// between SECTION_START and SECTION_END, and deletes them as it goes. Handles are still given out
// during the completing step, and the header writes the next free one, so completing must come
// before copying. Failures are collected in rtn through keep_failure while the join carries on
// with what it can still write.
bool r13() { return GETDXFVERSION() > kAC1009; }

// A missing file gives -1 and an empty one 0, so callers can tell them apart.
int32_t file_size(const std::string& suite) {
  qor::PStr n(suite);
  return L_FSTAT(n.raw()) ? std::max(FILESIZE(n.raw()), 0) : -1;
}

// Reads a whole file; the status of the open or the read.
int32_t read_all(const std::string& suite, std::string& out) {
  out.clear();
  qor::PStr n(suite);
  int32_t h = 0;
  int32_t rc = PAS_RESET(&h, n.raw());
  if (rc != 0) return rc;
  const int32_t size = std::max(FILESIZE(n.raw()), 0);
  out.resize(static_cast<size_t>(size));
  if (size > 0) rc = PAS_READ(h, out.data(), size);
  PAS_CLOSE(h);
  // On a failed read the buffer, already grown to the file size, is emptied so that the caller
  // does not write out its unread part.
  if (rc != 0) out.clear();
  return rc;
}

void block_record(int32_t& rtn, const std::string& name) {
  put_str(rtn, 0, "BLOCK_RECORD");
  HANDLENOPUT(rtn);
  put_str(rtn, 100, "AcDbSymbolTableRecord");
  put_str(rtn, 100, "AcDbBlockTableRecord");
  put_str(rtn, 2, name);
}

// The TABLES work file anew: LTYPE, the tables of the walk, BLOCK_RECORD.
void tables_complete(int32_t& rtn) {
  const std::string fnam = GET_SECTION_FNAM(TABLES);
  std::string walked;
  // The walk's tables are taken into memory before the section file is started anew below. A
  // missing file is no failure: `walked` stays empty.
  if (file_size(fnam) >= 0) keep_failure(rtn, read_all(fnam, walked));
  int32_t rc = 0;
  DXF_FILE_SECTION_WRITE_START(rc, TABLES);
  keep_failure(rtn, rc);
  if (rc != 0) return;
  // LTYPE has to stand ahead of the walk's tables, which is why the file is rewritten and not
  // added to.
  LTYPE_ADD_PUT(rc);
  DXF_FILE_WRITE_RAW(rc, walked);
  if (r13()) {
    put_str(rc, 0, "TABLE");
    put_str(rc, 2, "BLOCK_RECORD");
    HANDLENOPUT(rc);
    put_str(rc, 100, "AcDbSymbolTable");
    // The count is the records that follow.
    const std::vector<std::string> dims = dim_block_names();
    const std::vector<std::string> cstrings = cstring_block_names();
    // The 2 stands for the model space and paper space records. With one dimension block, two
    // string blocks and three entries from block_count() the count is 8. A new kind of block must
    // be added both here and to the loops below.
    put_int(rc, 70, 2 + block_count() + int32_t(dims.size() + cstrings.size()));
    block_record(rc, "*MODEL_SPACE");
    block_record(rc, "*PAPER_SPACE");
    for (const std::string& name : dims) block_record(rc, name);
    for (const std::string& name : cstrings) block_record(rc, name);
    // The records name the blocks that BLOCK_ADD_PUT writes, so the two functions have to cover
    // the same sets of blocks.
    for (int i = 0; i < block_count(); ++i) block_record(rc, block_entry(i).block_name);
    put_str(rc, 0, "ENDTAB");
  }
  DXF_FILE_WRITE_END(rc);
  keep_failure(rtn, rc);
}

// Writes a block with no entities, its begin and its end. Group 67 marks paper space and is
// repeated on the ENDBLK, which is an entity with a handle and layer of its own.
void layout_block(int32_t& rtn, const char* name, bool paper) {
  put_str(rtn, 0, "BLOCK");
  HANDLENOPUT(rtn);
  put_str(rtn, 100, "AcDbEntity");
  if (paper) put_int(rtn, 67, 1);
  put_str(rtn, 8, "0");
  put_str(rtn, 100, "AcDbBlockBegin");
  put_str(rtn, 2, name);
  put_int(rtn, 70, 0);
  put_str(rtn, 10, "0.0");
  put_str(rtn, 20, "0.0");
  put_str(rtn, 3, name);
  put_str(rtn, 1, "");
  put_str(rtn, 0, "ENDBLK");
  HANDLENOPUT(rtn);
  put_str(rtn, 100, "AcDbEntity");
  if (paper) put_int(rtn, 67, 1);
  put_str(rtn, 8, "0");
  put_str(rtn, 100, "AcDbBlockEnd");
}

// The BLOCKS work file: the two layout blocks (AC1012, AC1014), the
// centred-string blocks, the user-symbol and plot-mark blocks.
void BLOCK_ADD_PUT(uint8_t* dbcb, int32_t& rtn) {
  int32_t rc = 0;
  DXF_FILE_SECTION_WRITE_START2(rc, BLOCKS);
  keep_failure(rtn, rc);
  if (rc != 0) return;
  if (r13()) {
    layout_block(rc, "*MODEL_SPACE", false);
    layout_block(rc, "*PAPER_SPACE", true);
  }
  dim_blocks_put(rc);
  cstring_blocks_put(rc);
  symbol_blocks_put(dbcb, rc);
  DXF_FILE_WRITE_END(rc);
  keep_failure(rtn, rc);
}

}  // namespace

void SECTION_START(int section, int32_t& rtn) {
  const int ver = GETDXFVERSION();
  switch (section) {
    case HEADERS:
      put_str(rtn, 0, "SECTION");
      put_str(rtn, 999, "TESSARA V DXF/DWG Converter ver011101");
      put_str(rtn, 2, "HEADER");
      put_str(rtn, 9, "$ACADVER");
      // A version that is neither AC1012 nor AC1014 is written as AC1009.
      put_str(rtn, 1, ver == kAC1012 ? "AC1012" : ver == kAC1014 ? "AC1014" : "AC1009");
      put_str(rtn, 9, "$DWGCODEPAGE");
      put_str(rtn, 3, ver > kAC1012 ? "ANSI_932" : "dos932");
      put_str(rtn, 9, "$COORDS");
      put_str(rtn, 70, "      1");
      if (ver > kAC1009) {
        put_str(rtn, 9, "$HANDLING");
        put_int(rtn, 70, 1);
        put_str(rtn, 9, "$HANDSEED");
        // The seed has to lie above the handles already used in the file, so nothing may take a
        // handle once the header is written.
        put_str(rtn, 5, HANDLENOTO16STR(NOWHANDLENOGET() + 1));
      }
      break;
    case TABLES:
      // CLASSES has no work file of its own. Its place is between HEADER and TABLES, so it is
      // written whole here, with its own ENDSEC, before the TABLES section is opened.
      if (ver > kAC1009) {
        put_str(rtn, 0, "SECTION");
        put_str(rtn, 2, "CLASSES");
        put_str(rtn, 0, "CLASS");
        put_str(rtn, 1, "HATCH");
        put_str(rtn, 2, "AcDbHatch");
        put_str(rtn, 3, "\"ACAD_SEDONA\"");
        put_int(rtn, 90, 0);
        put_int(rtn, 280, 0);
        put_int(rtn, 281, 1);
        put_str(rtn, 0, "ENDSEC");
      }
      put_str(rtn, 0, "SECTION");
      put_str(rtn, 2, "TABLES");
      break;
    case BLOCKS:
    case ENTITIES:
    case OBJECTS:
      put_str(rtn, 0, "SECTION");
      put_str(rtn, 2, section == BLOCKS ? "BLOCKS" : section == ENTITIES ? "ENTITIES" : "OBJECTS");
      break;
    default:
      break;
  }
}

void SECTION_END(int section, int32_t& rtn) {
  put_str(rtn, 0, "ENDSEC");
  const bool r13_file = GETDXFVERSION() > kAC1009;
  // EOF goes behind the last section, which is OBJECTS above AC1009 and ENTITIES otherwise. The
  // choice must agree with `last` in DXF_FILE_SECTION_CAT.
  if ((section == OBJECTS && r13_file) || (section == ENTITIES && !r13_file)) put_str(rtn, 0, "EOF");
}

void DXF_FILE_SECTION_CAT(uint8_t* dbcb, const std::string& fnam, int32_t& rtn) {
  rtn = 0;
  reset_join_progress();
  if (PROCESSDISPLAY()) {
    qor::PStr msg("ＤＸＦ生成中");
    PROCESSMESSAGEDISPLAYCHANGE(msg.raw());
  }
  DXFOBUFF_PROCESSDISPLAY(0);
  tables_complete(rtn);
  BLOCK_ADD_PUT(dbcb, rtn);

  qor::PStr target(fnam);
  if (L_FSTAT(target.raw())) FILEDEL(target.raw());
  int32_t rc = 0;
  DXF_FILE_WRITE_START(rc, 2, fnam);
  if (rc != 0) {
    // This return comes before the copying loop, so the section work files are still there.
    DXF_FILE_WRITE_END(rc);
    rtn = rc;
    return;
  }
  const int last = r13() ? OBJECTS : ENTITIES;
  double total = 0;
  // Only the progress display uses the total. A missing file gives -1 and is counted as 0.
  for (int s = HEADERS; s <= last; ++s) total += std::max(file_size(GET_SECTION_FNAM(s)), 0);
  std::string piece;
  // Relies on the section constants running without gaps in the order the sections have in the
  // file.
  for (int s = HEADERS; s <= last; ++s) {
    const std::string wf = GET_SECTION_FNAM(s);
    qor::PStr wn(wf);
    int32_t h = 0;
    const int32_t open = PAS_RESET(&h, wn.raw());
    if (open != 0) {
      // A section without its work file would make a file readers refuse.
      keep_failure(rtn, open);
      continue;
    }
    SECTION_START(s, rc);
    int32_t left = std::max(FILESIZE(wn.raw()), 0);
    while (left > 0) {
      // Copied in pieces of at most kWriteBuf bytes, so the memory needed does not grow with the
      // section.
      const int32_t n = std::min<int32_t>(left, static_cast<int32_t>(kWriteBuf));
      piece.resize(static_cast<size_t>(n));
      const int32_t r = PAS_READ(h, piece.data(), n);
      if (r != 0) {
        keep_failure(rtn, r);
        // Leaves only the copying of this section: its work file is still closed and its ENDSEC
        // written, and the loop goes on with the next one.
        break;
      }
      DXF_FILE_WRITE_RAW(rc, piece);
      left -= n;
      // Copying makes up 50 units of the display in all: a piece of 200 bytes out of 1000 adds 10.
      if (total > 0) DXFOBUFF_PROCESSDISPLAY(50.0 * n / total);
    }
    PAS_CLOSE(h);
    SECTION_END(s, rc);
    FILEDEL(wn.raw());
  }
  // AC1009 files end after ENTITIES: an OBJECTS work file is not used.
  if (!r13()) {
    qor::PStr wn(GET_SECTION_FNAM(OBJECTS));
    if (L_FSTAT(wn.raw())) FILEDEL(wn.raw());
  }
  DXF_FILE_WRITE_END(rc);
  // rc has carried the status of the target file since it was opened; it is joined to rtn only
  // after the end call, so a failure there counts too.
  keep_failure(rtn, rc);
}

}  // namespace cnvrtr::dxfout

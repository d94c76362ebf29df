#include "shteditr_core/sheet_clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "page_fixture.h"
#include "qcore/process.h"
#include "qcore/record.h"
#include "y4cdclip/y4cdclip.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/port.h"

using namespace shted;

namespace {

struct ClipPage : shtedtest::Page {
  WorkspaceClipboard clip;
  TEditBuff edit;
  ClipWindow w;
  ClipPage() {
    EXPECT_EQ(CdfClipBuffInit("CLIPBUFF.WF", 0), 0);
    EXPECT_EQ(CdaUndoControlStart(&doc), 0);
    w.doc = &doc;
    w.edit = &edit;
    w.clip = &clip;
    w.cell_template = DefaultCellAttr();
  }
  ~ClipPage() { CdfClipBuffTerm(); }

  void put(uint16_t ch, int32_t r, int32_t c, const char* text) {
    CdaCellAttr a{};
    char old[256];
    ASSERT_EQ(CdaGetChartCell(&doc, ch, r, c, &a, old), 0);
    ASSERT_EQ(CdaPutChartCell(&doc, ch, r, c, &a, text), 0);
  }
  std::string cell(uint16_t ch, int32_t r, int32_t c) {
    CdaCellAttr a{};
    char text[256] = {};
    EXPECT_EQ(CdaGetChartCell(&doc, ch, r, c, &a, text), 0);
    return text;
  }
  std::string text_on_clipboard() {
    std::string t;
    EXPECT_TRUE(clip.Get(kClipText, t));
    return t;
  }
  // Another program's copy, through the tool.
  int qorclip(const std::vector<std::string>& args) {
    std::vector<std::string> argv{std::string(std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "") + "/qorclip"};
    argv.insert(argv.end(), args.begin(), args.end());
    return qor::proc::run(argv);
  }
  // Files of the workspace with one of the names, and work files left.
  std::vector<std::string> strays() {
    std::vector<std::string> out;
    for (const auto& f : std::filesystem::recursive_directory_iterator(ws.root())) {
      const std::string n = f.path().filename().string();
      if (n == "CLIPTEXT.TXT" || n == "CLIPMETA.EMF" || (f.path().extension() == ".WF" && n != "CLIPBUFF.WF"))
        out.push_back(n);
    }
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::current_path()))
      if (f.path().filename() == "CLIPTEXT.TXT" || f.path().filename() == "CLIPMETA.EMF") out.push_back("here");
    return out;
  }
};

}  // namespace

// Copying a 2 x 3 range: tab-separated lines without tags on the system
// clipboard with the marker, the cells in full in the private buffer; a
// paste then takes the private buffer (tags kept, clipped at the edge).
// After another program's copy the marker is gone and the paste takes the
// foreign text. No text file is left behind or made in the current folder.
TEST(SheetClip, CellTextsThroughBothClipboards) {
  ClipPage pg;
  uint16_t ch = pg.chart(100, 100, 700, 300, 2, 3), dst = pg.chart(100, 500, 500, 700, 2, 2);
  const char* texts[2][3] = {{"a", "b<sup>2</sup>", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) pg.put(ch, r + 1, c + 1, texts[r][c]);
  pg.edit.Select(&pg.doc, kModeCells, SelEntry{ch, 1, 1, 2, 3});
  CopyCellText(pg.w);
  EXPECT_EQ(pg.text_on_clipboard(), std::string("a\tb2\tc\r\nd\te\tf\r\n") + '\0');
  EXPECT_TRUE(HasPrivateClipboard(pg.clip));
  EXPECT_EQ(CdfClipBuffType(), 1);
  EXPECT_EQ(ClipboardPasteKind(pg.w), 1);

  // The second row half filled: no leading tab.
  pg.put(ch, 2, 1, "");
  CopyCellText(pg.w);
  EXPECT_EQ(pg.text_on_clipboard(), std::string("a\tb2\tc\r\ne\tf\r\n") + '\0');

  EXPECT_EQ(PasteCellText(pg.w, dst, 1, 1), 0);
  EXPECT_EQ(pg.cell(dst, 1, 2), "b<sup>2</sup>");
  EXPECT_EQ(pg.cell(dst, 2, 2), "e");
  EXPECT_EQ(pg.cell(dst, 2, 1), "");

  ASSERT_EQ(pg.qorclip({"text", reinterpret_cast<const char*>(u8"外部\t文字\tはみ出し\r\n次")}), 0);  // UTF-8 given
  EXPECT_FALSE(HasPrivateClipboard(pg.clip));
  EXPECT_EQ(ClipboardPasteKind(pg.w), 1);  // text, and cells are selected
  EXPECT_EQ(PasteCellText(pg.w, dst, 1, 1), 0);
  EXPECT_EQ(pg.cell(dst, 1, 1), "外部");
  EXPECT_EQ(pg.cell(dst, 1, 2), "文字");
  EXPECT_EQ(pg.cell(dst, 2, 1), "次");
  // One undo step per paste.
  ASSERT_EQ(CdaUndo(&pg.doc), 0);
  EXPECT_EQ(pg.cell(dst, 1, 2), "b<sup>2</sup>");
  EXPECT_EQ(pg.strays(), std::vector<std::string>{});
}

// Page items: the private buffer and a picture of the selection as an
// enhanced metafile; pasted back as items, selected; another program's
// picture goes to the window's picture insertion in a file that stays
// with the picture.
TEST(SheetClip, PageItemsAndPictures) {
  ClipPage pg;
  uint16_t ch = pg.chart(200, 300, 600, 500, 2, 2);
  pg.put(ch, 1, 1, "表");
  uint16_t tx = pg.text(700, 300, 1000, 400, "文字");
  pg.edit.Select(&pg.doc, kModeItems, SelEntry{ch});
  pg.edit.Select(&pg.doc, kModeItems, SelEntry{tx});
  ASSERT_EQ(CopyItems(pg.w), 0);
  EXPECT_TRUE(HasPrivateClipboard(pg.clip));
  EXPECT_EQ(ClipboardPasteKind(pg.w), 2);
  std::string emf;
  ASSERT_TRUE(pg.clip.Get(kClipEnhMetafile, emf));
  ASSERT_GT(emf.size(), 88u);
  EXPECT_EQ(qor::ld_u32(emf.data()), 1u);          // the header record
  EXPECT_EQ(emf.substr(40, 4), std::string(" EMF"));
  EXPECT_EQ(qor::ld_i32(emf.data() + 24), 0);      // the frame: the selection's bounds in 0.01 mm
  EXPECT_EQ(qor::ld_i32(emf.data() + 32), 8000);
  EXPECT_EQ(qor::ld_i32(emf.data() + 36), 2000);
  {
    // The picture, to be looked at.
    auto img = shtgfx::CairoPort::image(400, 100);
    img->fill_rect(0, 0, 400, 100, 0xFFFFFF);
    img->play_metafile(0, 0, 400, 100, emf);
    const char* out = std::getenv("QOR_TEST_OUTPUT");
    std::filesystem::path dir = out && *out ? out : std::filesystem::temp_directory_path() / "qor-test-output";
    dir /= "shteditr_core";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(img->write_png((dir / "copied_items.png").string()));
  }

  ASSERT_EQ(CdaInsertPage(&pg.doc, 1), 0);
  PasteItems(pg.w, 0, 0);
  int32_t n = 0;
  ASSERT_EQ(CdaGetPageDataCount(&pg.doc, &n), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(pg.edit.GetCount(), 2);
  EXPECT_EQ(pg.edit.GetMode(), kModeItems);
  EXPECT_EQ(pg.cell(pg.edit.GetEntry(1, false).DataId, 1, 1), "表");

  // Another program's picture.
  const auto pic = pg.ws.root() / "other.emf";
  qortest::write_file(pic, emf);
  ASSERT_EQ(pg.qorclip({"put", "14", pic.string()}), 0);
  EXPECT_FALSE(HasPrivateClipboard(pg.clip));
  EXPECT_EQ(ClipboardPasteKind(pg.w), 2);
  std::string inserted;
  bool accept = true;
  pg.w.insert_picture = [&](const std::string& path) {
    inserted = path;
    EXPECT_EQ(qortest::read_file(qor::host_path(path).path), emf);
    return accept;
  };
  PasteItems(pg.w, 0, 0);
  ASSERT_FALSE(inserted.empty());
  EXPECT_TRUE(std::filesystem::exists(qor::host_path(inserted).path));  // the picture's file stays
  const std::string first = inserted;
  accept = false;
  PasteItems(pg.w, 0, 0);
  EXPECT_NE(inserted, first);
  EXPECT_FALSE(std::filesystem::exists(qor::host_path(inserted).path));  // not inserted: removed
}

// Selections naming what is no longer there and a damaged private buffer
// behind the marker: nothing is copied or pasted, nothing breaks.
TEST(SheetClip, StaleSelectionsAndDamagedBuffers) {
  ClipPage pg;
  uint16_t ch = pg.chart(100, 100, 700, 300, 2, 3);
  pg.put(ch, 1, 1, "x");
  pg.edit.Select(&pg.doc, kModeCells, SelEntry{ch, 1, 1, 2, 3});
  ASSERT_EQ(CdaDeletePageData(&pg.doc, ch), 0);
  ASSERT_EQ(pg.qorclip({"text", "old"}), 0);
  CopyCellText(pg.w);
  EXPECT_FALSE(pg.clip.Has(kClipText));  // emptied, and nothing put
  EXPECT_FALSE(HasPrivateClipboard(pg.clip));
  pg.edit.Clear(&pg.doc);
  pg.edit.Select(&pg.doc, kModeItems, SelEntry{ch});
  EXPECT_EQ(CopyItems(pg.w), kCdaNotFound);
  EXPECT_FALSE(pg.clip.Has(kClipEnhMetafile));

  uint16_t live = pg.chart(100, 100, 700, 300, 1, 1);
  pg.edit.Clear(&pg.doc);
  pg.edit.Select(&pg.doc, kModeCells, SelEntry{live, 1, 1, 0, 0});
  pg.put(live, 1, 1, "y");
  CopyCellText(pg.w);
  ASSERT_TRUE(HasPrivateClipboard(pg.clip));
  qortest::write_file(qor::Workspace::run_dir() / "cdclip" / "CLIPBUFF.WF", "QCDCLIP");
  EXPECT_EQ(ClipboardPasteKind(pg.w), 0);
  pg.put(live, 1, 1, "kept");
  EXPECT_EQ(PasteCellText(pg.w, live, 1, 1), 0);
  PasteItems(pg.w, 0, 0);
  EXPECT_EQ(pg.cell(live, 1, 1), "kept");
}

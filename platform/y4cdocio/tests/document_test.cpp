/*
 * Runs the document calls through their public interface and checks return codes, page and item
 * order, cut and replaced texts, undo steps and saved bytes. Each test starts with a temporary
 * workspace, so its drive paths have files to work on. Pages come from labelled() and are compared
 * through labels(), which puts the current page back and so can stand between two steps without
 * disturbing them. A page without texts shows there as nothing between two commas.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "doc_fixture.h"
#include "qcore/paths.h"

using namespace cdatest;

TEST(CdaDocument, RefusedFilesLeaveTheHandleUnused) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(2);
  std::string good = saved(doc, "B:\\GOOD.CSF");
  ASSERT_EQ(CdaCloseDoc(&doc), 0);

  std::string newer = good;
  newer[8] = 2;  // the format's version
  std::string foreign = "PK\x03\x04 not a sheet document at all, just bytes";
  struct Case {
    const char* name;
    std::string bytes;
    int32_t code;
  } cases[] = {
      {"B:\\CUT.CSF", good.substr(0, good.size() - 3), kCdaBadData},
      {"B:\\HEAD.CSF", good.substr(0, 20), kCdaBadData},
      {"B:\\LONG.CSF", good + "x", kCdaBadData},
      {"B:\\FOREIGN.CSF", foreign, kCdaBadData},
      {"B:\\NEWER.CSF", newer, kCdaNewerVersion},
      {"B:\\EMPTY.CSF", "", kCdaBadData},
  };
  for (const Case& c : cases) {
    qortest::write_suite_file(c.name, c.bytes);
    // Both fields start at 7, so the zeros checked below can only come from CdaOpenDoc clearing
    // the handle when it refuses a file.
    CdaDoc h{7, 7};
    EXPECT_EQ(CdaOpenDoc(&h, c.name), c.code) << c.name;
    EXPECT_EQ(h.id, 0u) << c.name;
    EXPECT_EQ(h.check, 0u) << c.name;
  }
  CdaDoc h{};
  EXPECT_EQ(CdaOpenDoc(&h, "B:\\MISSING.CSF"), kCdaNotFound);
  EXPECT_EQ(h.id, 0u);
  EXPECT_EQ(CdaOpenDoc(&h, "B:\\GOOD.CSF"), 0);
  EXPECT_EQ(labels(h), "P1,P2");
  EXPECT_EQ(CdaCloseDoc(&h), 0);
  EXPECT_EQ(CdaCloseDoc(&h), kCdaNotFound);  // a closed handle is no document
}

TEST(CdaDocument, PagesMoveInsertDeleteAndConcatenate) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(5);
  // The second number is the place the page has after the move: page 5 goes to 2, and pages 2 to 4
  // each shift up by one. The move from 2 to 5 below is the exact inverse.
  ASSERT_EQ(CdaMovePage(&doc, 5, 2), 0);
  EXPECT_EQ(labels(doc), "P1,P5,P2,P3,P4");
  ASSERT_EQ(CdaMovePage(&doc, 2, 5), 0);
  EXPECT_EQ(labels(doc), "P1,P2,P3,P4,P5");
  EXPECT_EQ(CdaMovePage(&doc, 0, 2), kCdaNotFound);
  EXPECT_EQ(CdaMovePage(&doc, 1, 6), kCdaNotFound);

  // Insert before and after the current page; the new page becomes current.
  int32_t cur = 0, n = 0;
  ASSERT_EQ(CdaPutCurPage(&doc, 3), 0);
  // With 0 the blank page takes place 3 and pushes P3 to 4, so the current number stays 3. With 1,
  // as below, the second blank page goes in after it, and the number rises to 4.
  ASSERT_EQ(CdaInsertPage(&doc, 0), 0);
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 3);
  EXPECT_EQ(labels(doc), "P1,P2,,P3,P4,P5");
  ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 4);
  EXPECT_EQ(labels(doc), "P1,P2,,,P3,P4,P5");
  // Removes the second blank page. The current number stays 4, which now means P3.
  ASSERT_EQ(CdaDeletePage(&doc), 0);
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 4);  // the page after the deleted one
  EXPECT_EQ(labels(doc), "P1,P2,,P3,P4,P5");
  ASSERT_EQ(CdaPutCurPage(&doc, 3), 0);
  ASSERT_EQ(CdaDeletePage(&doc), 0);
  EXPECT_EQ(labels(doc), "P1,P2,P3,P4,P5");
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 3);
  // Deleting the last page leaves the current page on the new last one.
  ASSERT_EQ(CdaPutCurPage(&doc, 5), 0);
  ASSERT_EQ(CdaDeletePage(&doc), 0);
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 4);

  // P5 was deleted just above, so four pages stand before the two that are appended.
  CdaDoc other = labelled(2);
  ASSERT_EQ(CdaConcatDoc(&doc, &other), 0);
  EXPECT_EQ(labels(doc), "P1,P2,P3,P4,P1,P2");
  // The appended pages are the document's own: changing them leaves the
  // other document as it was.
  ASSERT_EQ(CdaPutCurPage(&doc, 5), 0);
  // Starting from 0, the walk gives the first item of the page, here the only text of the appended
  // P1.
  uint16_t e = 0;
  ASSERT_EQ(CdaNextPageData(&doc, &e), 0);
  ASSERT_EQ(CdaDeletePageData(&doc, e), 0);
  EXPECT_EQ(labels(doc), "P1,P2,P3,P4,,P2");
  EXPECT_EQ(labels(other), "P1,P2");
  CdaGetPageCount(&doc, &n);
  EXPECT_EQ(n, 6);
  CdaCloseDoc(&other);
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, PageLimitIsNineThousandNineHundredNinetyNine) {
  qortest::TempWorkspace ws;
  CdaDoc doc{};
  ASSERT_EQ(qor::cda::new_document(&doc, a4_info()), 0);
  // A new document has no pages, so these inserts make up the whole count and leave room for
  // exactly one more.
  for (int i = 0; i < 9998; ++i) ASSERT_EQ(CdaInsertPage(&doc, 1), 0);
  EXPECT_EQ(CdaInsertPage(&doc, 1), 0);  // the 9999th
  EXPECT_EQ(CdaInsertPage(&doc, 1), kCdaNotPlaced);
  CdaDoc one = labelled(1);
  // The pages of both documents count together: 9999 + 1 is over the limit, and the refusal must
  // leave the count at 9999.
  EXPECT_EQ(CdaConcatDoc(&doc, &one), kCdaNotPlaced);
  int32_t n = 0;
  CdaGetPageCount(&doc, &n);
  EXPECT_EQ(n, 9999);
  CdaCloseDoc(&one);
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, ItemsInListOrder) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  CdaTextRec r = text_rec(10, 10);
  uint16_t t2 = 0, f1 = 0, t3 = 0;
  ASSERT_EQ(CdaAddText(&doc, &r, "second", &t2), 0);
  ASSERT_EQ(CdaAddFreCell(&doc, &r, "free", &f1), 0);
  ASSERT_EQ(CdaAddText(&doc, &r, "third", &t3), 0);
  // An entry has the kind in its low byte and the number within that kind in its high byte.
  // labelled() has already used text 1, so the new texts get 2 and 3, while the free cell starts a
  // count of its own at 1.
  EXPECT_EQ(t2, kCdaText | (2 << 8));
  EXPECT_EQ(f1, kCdaFreeCell | (1 << 8));
  EXPECT_EQ(t3, kCdaText | (3 << 8));

  auto order = [&] {
    std::string s;
    uint16_t e = 0;
    while (CdaNextPageData(&doc, &e) == 0) s += std::to_string(e & 0xFF) + "." + std::to_string(e >> 8) + " ";
    return s;
  };
  EXPECT_EQ(order(), "2.1 2.2 3.1 2.3 ");
  // Bottom means the end of the list and top its start. The other items keep their order among
  // themselves, and the entry numbers do not change.
  ASSERT_EQ(CdaMoveBottomPageData(&doc, t2), 0);
  EXPECT_EQ(order(), "2.1 3.1 2.3 2.2 ");
  ASSERT_EQ(CdaMoveTopPageData(&doc, t3), 0);
  EXPECT_EQ(order(), "2.3 2.1 3.1 2.2 ");
  uint16_t e = 0;
  // Places count from 1 in list order, so 3 is the free cell after the two moves. The list has
  // four items, which puts 5 outside it.
  ASSERT_EQ(CdaGetPageData(&doc, 3, &e), 0);
  EXPECT_EQ(e, f1);
  EXPECT_EQ(CdaGetPageData(&doc, 5, &e), kCdaBadPlace);
  // A deleted item's number is free again.
  ASSERT_EQ(CdaDeletePageData(&doc, t2), 0);
  // Texts 1 and 3 are still in use, so the new text gets 2. An entry kept after its item is
  // deleted can therefore come to mean another item.
  uint16_t again = 0;
  ASSERT_EQ(CdaAddText(&doc, &r, "again", &again), 0);
  EXPECT_EQ(again, t2);
  // An entry of the wrong kind is refused.
  CdaTextRec back;
  EXPECT_EQ(CdaGetFreCell(&doc, t3, &back, nullptr), kCdaBadPlace);
  EXPECT_EQ(CdaDeletePageData(&doc, uint16_t(kCdaChart | (9 << 8))), kCdaBadPlace);
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, TextsAreCutWholeAndReversedWhole) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  std::string long_text(254, 'a');
  long_text += "あ";  // 256 bytes: the double-byte character does not fit
  CdaTextRec r = text_rec(0, 0);
  uint16_t e = 0;
  // Texts hold at most 255 bytes. A cut at 255 would keep the lead byte without its trail byte, so
  // the cut falls back to 254.
  ASSERT_EQ(CdaAddText(&doc, &r, long_text.c_str(), &e), 0);
  char back[256];
  ASSERT_EQ(CdaGetText(&doc, e, &r, back), 0);
  EXPECT_EQ(std::string(back), std::string(254, 'a'));

  char t[32];
  // The trail byte of 表 in code page 932 is 0x5C, the code of a backslash. Reversing single bytes
  // would tear it from its lead byte; the call moves both bytes together and keeps the length.
  std::strcpy(t, "ab表い1");
  ASSERT_EQ(CdaSubsStrRev(t), 0);
  EXPECT_EQ(std::string(t), "1い表ba");
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, CheckAndReplaceBadCharacters) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(2);
  CdaTextRec r = text_rec(0, 0);
  uint16_t e = 0;
  // The literal is in two parts because a hex escape takes in all hex digits that follow, and b is
  // one.
  ASSERT_EQ(CdaAddFreCell(&doc, &r, "a\x80" "b\x81", &e), 0);  // 0x80, a lone lead byte
  ASSERT_EQ(CdaPutCurPage(&doc, 2), 0);
  CdaChartInf ci{};
  ci.right = 200;
  ci.bottom = 100;
  ci.rows = 1;
  ci.columns = 2;
  uint16_t ch = 0;
  ASSERT_EQ(CdaAddChart(&doc, &ci, &ch), 0);
  CdaCellAttr a{};
  a.kind = 1;
  ASSERT_EQ(CdaPutChartCell(&doc, ch, 1, 2, &a, "x\xFFy"), 0);
  // Undo starts after the setup, so the steps counted at the end come from the replacing calls
  // alone.
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);

  EXPECT_EQ(CdaCheckReplaceText(&doc, 0, '?'), 3);  // only counts
  // 0x7F is no character, so the call is refused. The code comes back negative because results
  // from 0 up are counts.
  EXPECT_EQ(CdaCheckReplaceText(&doc, 0, 0x7F), -kCdaNotPlaced);
  // The result is the number found, not the number replaced. Both replacements are spent on page
  // 1, each turning one byte into two, and the chart cell on page 2 keeps its 0xFF.
  EXPECT_EQ(CdaCheckReplaceText(&doc, 2, 0x8140), 3);  // replaces two
  char t[256];
  ASSERT_EQ(CdaPutCurPage(&doc, 1), 0);
  ASSERT_EQ(CdaGetFreCell(&doc, e, &r, t), 0);
  EXPECT_EQ(std::string(t), "a\x81\x40" "b\x81\x40");
  EXPECT_EQ(CdaCheckReplaceText(&doc, 5, '?'), 1);
  ASSERT_EQ(CdaPutCurPage(&doc, 2), 0);
  ASSERT_EQ(CdaGetChartCell(&doc, ch, 1, 2, &a, t), 0);
  EXPECT_EQ(std::string(t), "x?y");
  // With nothing found the call returns before it opens a change, so it adds no undo step.
  EXPECT_EQ(CdaCheckReplaceText(&doc, 5, '?'), 0);
  int32_t steps = 0;
  CdaUndoCount(&doc, &steps);
  EXPECT_EQ(steps, 2);  // each replacing call is one step
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, CopyUnderAnotherPathKeepsChangesAndPath) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  // The first save gives the document its own path.
  ASSERT_EQ(CdaSaveDoc(&doc, "B:\\OWN.CSF"), 0);
  EXPECT_EQ(CdaQueryDocUpdate(&doc), 0);
  EXPECT_EQ(std::string(qor::cda::doc_path(&doc)), "B:\\OWN.CSF");

  CdaDocInf inf;
  ASSERT_EQ(CdaGetDocInf(&doc, &inf), 0);
  std::strcpy(inf.title, "CHANGED");
  ASSERT_EQ(CdaPutDocInf(&doc, &inf), 0);
  EXPECT_GT(CdaQueryDocUpdate(&doc), 0);
  // The print copy.
  ASSERT_EQ(CdaSaveDoc(&doc, "C:\\TEMP\\PRINTWK.CSF"), 0);
  EXPECT_GT(CdaQueryDocUpdate(&doc), 0);
  EXPECT_EQ(std::string(qor::cda::doc_path(&doc)), "B:\\OWN.CSF");
  CdaDoc copy{};
  // The copy holds the new title although the document itself still counts as changed.
  ASSERT_EQ(CdaOpenDoc(&copy, "C:\\TEMP\\PRINTWK.CSF"), 0);
  ASSERT_EQ(CdaGetDocInf(&copy, &inf), 0);
  EXPECT_STREQ(inf.title, "CHANGED");
  CdaCloseDoc(&copy);
  // Saved to its own path (as given or with no path) the changes are saved.
  ASSERT_EQ(CdaSaveDoc(&doc, nullptr), 0);
  EXPECT_EQ(CdaQueryDocUpdate(&doc), 0);
  CdaCloseDoc(&doc);
}

TEST(CdaDocument, SaveFailureIsReportedAndLeavesTheFile) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  EXPECT_EQ(CdaSaveDoc(&doc, "B:\\NO\\SUCH\\FOLDER\\X.CSF"), kCdaNotFound);
  // This save also sets the path that the save without a path uses further down.
  std::string before = saved(doc, "B:\\KEEP.CSF");
  // Without write permission on the folder no file can be created or renamed in it.
  qor::fs::permissions(qor::host_path("B:\\").path, qor::fs::perms::owner_read | qor::fs::perms::owner_exec);
  CdaTextRec r = text_rec(0, 0);
  uint16_t e;
  ASSERT_EQ(CdaAddText(&doc, &r, "more", &e), 0);
  // Root is not held back by folder permissions, so the failing save is tried only for other
  // users.
  if (::geteuid() != 0) {
    EXPECT_EQ(CdaSaveDoc(&doc, nullptr), kCdaCopyFailed);
    EXPECT_GT(CdaQueryDocUpdate(&doc), 0);
  }
  // Write permission has to return before the workspace ends, as files cannot be removed from a
  // folder without it.
  qor::fs::permissions(qor::host_path("B:\\").path, qor::fs::perms::owner_all);
  EXPECT_EQ(qortest::read_file(qor::host_path("B:\\KEEP.CSF").path), before);
  CdaCloseDoc(&doc);
}

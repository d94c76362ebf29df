#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "doc_fixture.h"

using namespace cdatest;

namespace {

int32_t undo_count(CdaDoc& d) {
  int32_t n = -1;
  CdaUndoCount(&d, &n);
  return n;
}
int32_t redo_count(CdaDoc& d) {
  int32_t n = -1;
  CdaRedoCount(&d, &n);
  return n;
}

// One editor command: an outer block around an inner block and a change.
void command(CdaDoc& doc, const char* text) {
  ASSERT_EQ(CdaUndoBlockStart(&doc), 0);
  ASSERT_EQ(CdaUndoBlockStart(&doc), 0);
  CdaTextRec r = text_rec(0, 100);
  uint16_t e = 0;
  ASSERT_EQ(CdaAddText(&doc, &r, text, &e), 0);
  ASSERT_EQ(CdaUndoBlockEnd(&doc), 0);
  r.left = 50;
  ASSERT_EQ(CdaPutText(&doc, e, &r, (std::string(text) + "!").c_str()), 0);
  ASSERT_EQ(CdaUndoBlockEnd(&doc), 0);
}

}  // namespace

TEST(CdaUndo, NestedBlocksUndoAndRedoCommandByCommand) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);
  std::string s0 = saved(doc, "B:\\S0.CSF");
  command(doc, "a");
  std::string s1 = saved(doc, "B:\\S1.CSF");
  command(doc, "b");
  std::string s2 = saved(doc, "B:\\S2.CSF");
  command(doc, "c");
  std::string s3 = saved(doc, "B:\\S3.CSF");
  EXPECT_EQ(undo_count(doc), 3);
  EXPECT_EQ(redo_count(doc), 0);

  ASSERT_EQ(CdaUndo(&doc), 0);
  EXPECT_EQ(saved(doc), s2);
  ASSERT_EQ(CdaUndo(&doc), 0);
  EXPECT_EQ(saved(doc), s1);
  ASSERT_EQ(CdaUndo(&doc), 0);
  EXPECT_EQ(saved(doc), s0);
  EXPECT_EQ(CdaUndo(&doc), kCdaNotPlaced);
  EXPECT_EQ(undo_count(doc), 0);
  EXPECT_EQ(redo_count(doc), 3);
  ASSERT_EQ(CdaRedo(&doc), 0);
  ASSERT_EQ(CdaRedo(&doc), 0);
  ASSERT_EQ(CdaRedo(&doc), 0);
  EXPECT_EQ(saved(doc), s3);
  EXPECT_EQ(CdaRedo(&doc), kCdaNotPlaced);

  // A new change after an undo drops what could be redone; an empty block
  // is no step.
  ASSERT_EQ(CdaUndo(&doc), 0);
  command(doc, "d");
  EXPECT_EQ(redo_count(doc), 0);
  EXPECT_EQ(undo_count(doc), 3);
  ASSERT_EQ(CdaUndoBlockStart(&doc), 0);
  ASSERT_EQ(CdaUndoBlockEnd(&doc), 0);
  EXPECT_EQ(undo_count(doc), 3);
  EXPECT_EQ(CdaUndoBlockEnd(&doc), kCdaBadPlace);  // no block is open
  CdaCloseDoc(&doc);
}

TEST(CdaUndo, PageChangesOutsideBlocksAreStepsOfTheirOwn) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(3);
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);
  ASSERT_EQ(CdaPutCurPage(&doc, 2), 0);
  std::string before = saved(doc, "B:\\BEFORE.CSF");

  // A page inserted before the current page (no block, as the editor does
  // it), then a command on the new current page and one on page 3 ("P2").
  ASSERT_EQ(CdaInsertPage(&doc, 0), 0);
  command(doc, "x");
  ASSERT_EQ(CdaPutCurPage(&doc, 3), 0);
  command(doc, "y");
  CdaDocInf inf;
  ASSERT_EQ(CdaGetDocInf(&doc, &inf), 0);
  inf.paper = 13;
  ASSERT_EQ(CdaPutDocInf(&doc, &inf), 0);  // paper settings: no block either
  ASSERT_EQ(CdaMovePage(&doc, 1, 4), 0);
  EXPECT_EQ(undo_count(doc), 5);
  EXPECT_EQ(labels(doc), "x!,P2y!,P3,P1");

  for (int i = 0; i < 5; ++i) ASSERT_EQ(CdaUndo(&doc), 0) << i;
  EXPECT_EQ(labels(doc), "P1,P2,P3");
  EXPECT_EQ(saved(doc), before);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(CdaRedo(&doc), 0) << i;
  EXPECT_EQ(labels(doc), "x!,P2y!,P3,P1");
  CdaCloseDoc(&doc);
}

TEST(CdaUndo, DeletedPageComesBackWhole) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(2);
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);
  std::string before = saved(doc, "B:\\BEFORE.CSF");
  ASSERT_EQ(CdaDeletePage(&doc), 0);
  command(doc, "z");  // on the page that moved up
  EXPECT_EQ(labels(doc), "P2z!");
  ASSERT_EQ(CdaUndo(&doc), 0);
  ASSERT_EQ(CdaUndo(&doc), 0);
  EXPECT_EQ(saved(doc), before);
  int32_t cur = 0;
  CdaGetCurPage(&doc, &cur);
  EXPECT_EQ(cur, 1);
  CdaCloseDoc(&doc);
}

TEST(CdaUndo, NothingIsJournalledOutsideUndoControl) {
  qortest::TempWorkspace ws;
  CdaDoc doc = labelled(1);
  command(doc, "a");
  EXPECT_EQ(undo_count(doc), 0);
  EXPECT_EQ(CdaUndo(&doc), kCdaNotPlaced);
  ASSERT_EQ(CdaUndoControlStart(&doc), 0);
  command(doc, "b");
  EXPECT_EQ(undo_count(doc), 1);
  ASSERT_EQ(CdaUndoControlEnd(&doc), 0);
  EXPECT_EQ(undo_count(doc), 0);
  EXPECT_EQ(labels(doc), "P1a!b!");
  CdaCloseDoc(&doc);
}

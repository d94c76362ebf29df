#include "y1sport/y1sport.h"

#include <gtest/gtest.h>

#include <string>

#include "qortest/tempdir.h"

namespace {

TEST(Y1sport, PrintersFromTheWorkspaceSettings) {
  qortest::TempWorkspace ws;
  char name[256] = "x";
  // No list: no printers, no current one, every Windows printer offered.
  EXPECT_EQ(NbxPrn_Get_PrinterCount(), 0);
  EXPECT_EQ(NbxPrn_Get_PrinterList(1, name), -1);
  EXPECT_EQ(NbxPrn_Get_CurrentPrinter(2, name), -1);
  EXPECT_EQ(NbxPrn_QueryNonDispPrinter_forQor("PDF"), 1);

  qortest::write_file(ws.root() / "settings" / "print.ini",
                      "[PRINTSYSTEM_PRINTERS]\r\nLBP-A3=2\r\nPLOTTER=5\r\n作図機=0,1\r\n"
                      "[PRINTSYSTEM]\r\nHIDE=TQD PORT;Other\r\n");
  EXPECT_EQ(NbxPrn_Get_PrinterCount(), 3);
  EXPECT_EQ(NbxPrn_Get_PrinterList_stt(), 0);
  ASSERT_EQ(NbxPrn_Get_PrinterList(3, name), 0);
  EXPECT_STREQ(name, "作図機");
  EXPECT_EQ(NbxPrn_Get_PrinterList(4, name), -1);
  EXPECT_EQ(NbxPrn_Get_PrinterList(0, name), -1);
  EXPECT_EQ(NbxPrn_Get_PrinterList_end(), 0);

  NbxPrnInfo info{};
  ASSERT_NE(NbxPrn_Get_PrinterInfo("lbp-a3", 1, &info), 0);
  EXPECT_EQ(info.number, 1);
  EXPECT_EQ(info.kind, 2);
  EXPECT_EQ(info.hidden, 0);
  ASSERT_NE(NbxPrn_Get_PrinterInfo("作図機", 1, &info), 0);
  EXPECT_EQ(info.kind, 0);
  EXPECT_EQ(info.hidden, 1);
  EXPECT_EQ(NbxPrn_Get_PrinterInfo("NONE", 1, &info), 0);

  EXPECT_EQ(NbxPrn_Query_BePrinter("PLOTTER"), 1);
  EXPECT_EQ(NbxPrn_Query_BePrinter("PDF"), 0);
  EXPECT_EQ(NbxPrn_QueryNonDispPrinter_forQor("tqd port"), 0);
  EXPECT_EQ(NbxPrn_QueryNonDispPrinter_forQor("PDF"), 1);

  // The current printer: only one of the list.
  EXPECT_EQ(NbxPrn_Set_CurrentPrinter(2, "NONE"), -1);
  EXPECT_EQ(NbxPrn_Set_CurrentPrinter(2, "LBP-A3"), 0);
  ASSERT_EQ(NbxPrn_Get_CurrentPrinter(2, name), 0);
  EXPECT_STREQ(name, "LBP-A3");
  EXPECT_EQ(NbxPrn_Get_CurrentPrinter(1, name), -1);
}

}  // namespace

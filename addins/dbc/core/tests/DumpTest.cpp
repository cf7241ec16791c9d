/*
 * Reads one DBC text with ReadDBC and compares the whole listing of DumpModel, which fixes both
 * the line format and the order of its entries.
 */
#include "addins/dbc/core/DbcDump.h"
#include "addins/dbc/core/DbcReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace dbc;

TEST(DbcDump, OrderOfTheListing)
{
    // Everything is out of order on purpose. Nodes stay as read, but messages come by identifier
    // (16 is 10s, 2147483904 is 100x), plain signals by name, then the switch, then m0 before m1.
    // Receivers are sorted, and both texts for value 1 stay.
    const QByteArray text =
        "BU_: Zed Amy\n"
        "BO_ 2147483904 X: 8 Zed\n SG_ b : 0|8@1+ (1,0) [0|0] \"\" Zed,Amy\n"
        "BO_ 16 A: 2 Amy\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" Zed\n SG_ Sw m1 : 8|8@1+ (1,0) [0|0] \"\" Amy\n"
        " SG_ Sw m0 : 8|8@1+ (1,0) [0|0] \"\" Amy\n SG_ Sw : 16|8@0- (1,0) [0|0] \"\" Amy\n SG_ B : 24|1@1+ (1,0) [0|0] \"\" Amy\n"
        "VAL_ 16 Sw 1 \"one\" 0 \"zero\" 1 \"uno\" ;\n";
    TSymObject model;
    TNetworkNodes nodes;
    TReadProgress progress;
    TDbcError error;
    ReadDBC(text, TReadOptions(), model, nodes, progress, error);
    // The value table goes to the plain signal Sw: plain signals are found first.
    EXPECT_EQ(DumpModel(model, nodes).toStdString(),
              "N Zed\nN Amy\n"
              "M 10s A 2 Amy mux\n"
              "S B 24 1 le u 1 0 0 0 \"\" Amy -\n"
              "S Sw 16 8 be s 1 0 0 0 \"\" Amy -\n"
              "V 0 \"zero\"\nV 1 \"one\"\nV 1 \"uno\"\n"
              "S Sw 0 2 le u 1 0 0 0 \"\" Zed M\n"
              "S Sw 8 8 le u 1 0 0 0 \"\" Amy m0\n"
              "S Sw 8 8 le u 1 0 0 0 \"\" Amy m1\n"
              "M 100x X 8 Zed -\n"
              "S b 0 8 le u 1 0 0 0 \"\" Amy,Zed -\n");
}

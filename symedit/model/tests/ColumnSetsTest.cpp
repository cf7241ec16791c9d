/*
 * Pins down how the settings store and look up the columns of the editor's lists. A column set is
 * kept as texts, one letter per column for visibility and order and one number per column for
 * widths, while captions, tags and indexes count the visible columns only. Sets are chosen by node
 * kind, with the symbol type deciding further for some kinds, and several kinds can share one set.
 * The settings belong to the model, so each test starts from a new model with the default columns.
 */
#include "symedit/model/AppSymbols.h"

#include <gtest/gtest.h>

namespace symedit {
namespace {

TEST(ColumnSets, StoredTextsOfTheBuiltInSets)
{
    TAppSymbols model;
    const TSettings &s = model.Settings();
    // The order text names the hidden columns too, and the visible text is the part of it that is
    // shown, in the same sequence: for nkSymbols "NxcXCi..." with c and C hidden begins "NxXi".
    struct { TNodeKind kind; const char *visible; const char *order; } cases[] = {
        {nkEnums, "NEab", "NEab"},
        {nkSymbols, "NxXimv", "NxcXCiyLhAuHKUYmvrgposedIBwQFV"},
        {nkMux, "NSlfMv", "NLSlfhuHKUYMvGAV"},
        {nkVariable, "NtROSlf", "NqtROSlfhPGzJTWZHj"},
        {nkVirtualVars, "NtRO", "NqtROhPGzJTWZHj"},
        {nkSignals, "NtROlf", "NqtROlfPGJTWZ"},
        {nkMsgKeys, "kxLDy", "kxcLDy"},
        {nkMacroKeys, "kn", "kn"},
        {nkSymbol, "", ""},          // no set of its own for the stored texts
    };
    for (const auto &c : cases) {
        EXPECT_EQ(s.GetVisibleColumnsText(c.kind), c.visible) << c.kind;
        EXPECT_EQ(s.GetColumnOrderText(c.kind), c.order) << c.kind;
    }
    EXPECT_EQ(s.GetColumnWidthsText(nkEnums), "40,20,20,20");
    EXPECT_EQ(s.GetColumnWidthsText(nkMacroKeys), "15,85");
}

TEST(ColumnSets, ReadingTheStoredTexts)
{
    TAppSymbols model;
    TSettings &s = model.Settings();
    // The letters given move to the front and the columns not named follow in their former order,
    // so "xN" yields "xNc...". No column gets lost through a short or outdated text.
    s.SetColumnOrderText(nkSymbols, "xN?");              // unknown letters are ignored
    EXPECT_EQ(s.GetColumnOrderText(nkSymbols).left(3), "xNc");
    // The index is the position among the visible columns after reordering; a hidden column
    // answers -1.
    EXPECT_EQ(s.GetColumnIndex(nkSymbols, ctCANIdHex), 0);
    EXPECT_EQ(s.GetColumnIndex(nkSymbols, ctName), 1);
    EXPECT_EQ(s.GetColumnIndex(nkSymbols, ctCANId), -1);   // hidden

    // Each number belongs to the column at its place. "abc" can't be read, so the second column
    // keeps its 20, and 99 and 100 have no column among the four.
    s.SetColumnWidthsText(nkEnums, "10,abc,7,3,99,100");  // extra numbers are ignored
    EXPECT_EQ(s.GetColumnWidthsText(nkEnums), "10,20,7,3");

    s.SetVisibleColumnsText(nkMacroKeys, "n");
    EXPECT_EQ(s.GetVisibleColumnsText(nkMacroKeys), "n");
    EXPECT_EQ(s.ColumnCaptions(csMacroKeys), QStringList{"File Name"});

    s.SetColumnWidthsText(nkNone, "1,2");                 // no set: nothing happens
    EXPECT_EQ(s.GetColumnWidthsText(nkNone), "");
}

TEST(ColumnSets, TagsIndexesAndWidthsByVisiblePosition)
{
    TAppSymbols model;
    TSettings &s = model.Settings();
    // The index counts visible columns: nkSymbols shows six, so 6 is already out of range and
    // gives -1. For nkSymbol the type picks the set: stOnlyMux and stOnlyVarOrSig lead to
    // different tags, while stBoth has none.
    struct { TNodeKind kind; TSymbolType type; int index; int tag; } cases[] = {
        {nkSymbols, stNone, 1, 5},
        {nkSymbols, stNone, 2, 6},
        {nkSymbols, stNone, 6, -1},
        {nkSymbol, stOnlyMux, 1, 17},
        {nkSymbol, stOnlyVarOrSig, 1, 30},
        {nkSymbol, stBoth, 0, -1},
        {nkMux, stOnlyVarOrSig, 0, 28},
        {nkMux, stNone, 0, 16},
        {nkVariable, stNone, 4, 35},
        {nkMsgKeys, stNone, 0, -1},
        {nkEnums, stNone, -1, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(s.GetTagOfProperty(c.kind, c.type, c.index), c.tag) << c.kind << "/" << c.index;

    s.SetSymColumnWidth(2, 33);   // the third visible column: CAN ID Hi (Hex)
    // Visible position and stored position differ: the visible columns begin N, x, X, but the
    // order text begins N, x, c, X, so the width set at visible position 2 is number 3 in the
    // stored text.
    EXPECT_EQ(s.GetColumnWidthsText(nkSymbols).split(',')[3], "33");
    EXPECT_EQ(s.ColumnWidths(csSymbols)[2], 33);
    EXPECT_EQ(s.ColumnTags(csSymbols), (QVector<int>{4, 5, 6, 8, 65, 66}));
    EXPECT_TRUE(s.ColumnItems(csEnums).isEmpty());        // no pick lists there
    EXPECT_EQ(s.ColumnItems(csSymbols)[3].size(), 3);     // directions
}

TEST(ColumnSets, J1939SwitchMakesColumnsAvailableButNotVisible)
{
    TAppSymbols model;
    TSettings &s = model.Settings();
    // The letter is stored although the column is not available yet. Captions leave it out until
    // J1939 support is switched on.
    s.SetVisibleColumnsText(nkSymbols, "Nr");             // r: priority, unsupported without J1939
    EXPECT_EQ(s.ColumnCaptions(csSymbols), QStringList{"Name"});
    // Fetches the columns anew on each call, since the pick list of the type column changes with
    // the J1939 switch.
    const auto typeItems = [&] {
        for (const TMyColumn &c : s.GetColumns(nkSymbols, stNone))
            if (c.eType == ctType)
                return c.Items;
        return QStringList();
    };
    EXPECT_FALSE(typeItems().contains("J1939 PG"));

    model.SetJ1939Support(true);
    EXPECT_TRUE(typeItems().contains("J1939 PG"));
    // The range test relies on the J1939 columns standing together in the column enumeration.
    for (const TMyColumn &c : s.GetColumns(nkSymbols, stNone))
        if (c.eType >= ctPriority && c.eType <= ctIgnorePriority) {
            EXPECT_TRUE(c.fSupported) << c.eType;
        }
    EXPECT_TRUE(s.ColumnCaptions(csSymbols).contains("Prio."));   // stored as visible before
    // Support alone shows nothing: this column was not among the stored visible letters, so it
    // stays hidden.
    EXPECT_EQ(s.GetColumnIndex(nkSymbols, ctPGNHex), -1);

    model.SetJ1939Support(false);
    EXPECT_EQ(s.GetColumnIndex(nkSymbols, ctPriority), -1);
    EXPECT_FALSE(typeItems().contains("J1939 PG"));
    for (const TMyColumn &c : s.GetColumns(nkVariable, stNone))
        if (c.eType == ctSPN) {
            EXPECT_FALSE(c.fSupported || c.fVisible);
        }
}

TEST(ColumnSets, SetColumnsReplacesByLetterAndResetRestores)
{
    TAppSymbols model;
    TSettings &s = model.Settings();
    TMyColumns cols = s.GetColumns(nkMux, stNone);       // nkMux lists variables
    ASSERT_EQ(cols.size(), 18);
    EXPECT_EQ(cols[0].sDescription, "Name of Variable.");
    EXPECT_EQ(cols[5].sDescription, "Defines the bit start position of the Variable.");
    // A hidden column is taken as a copy and changed. Only SetColumns brings the change into the
    // settings.
    TMyColumn unit = cols[1];
    unit.fVisible = true;
    unit.nWidth = 50;
    // A list of one column replaces just that column and leaves the others in place. The lookup
    // uses nkVariable although nkMux was set, because both kinds use the same set.
    s.SetColumns(nkMux, stNone, {unit});
    EXPECT_EQ(s.GetColumnIndex(nkVariable, ctUnit), 1);
    s.ResetColumns(nkMux, stNone);
    EXPECT_EQ(s.GetColumnIndex(nkVariable, ctUnit), -1);
    // The same column is described in the words of its list, here symbol and message.
    EXPECT_EQ(s.GetColumns(nkSymbols, stNone)[1].sDescription, "ID of the Symbol in hexadecimal notation.");
    EXPECT_EQ(s.GetColumns(nkMsgKeys, stNone)[1].sDescription, "ID of the message in hexadecimal notation.");
}

} // namespace
} // namespace symedit

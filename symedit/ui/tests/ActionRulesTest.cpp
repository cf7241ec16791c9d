/*
 * Checks the rules that decide which editor commands are available and when a changed file must be
 * saved. The rules take plain values and callbacks, so no window is built and no file is touched.
 * Most tests walk a table whose rows hold the input next to the expected result, and the failure
 * text names the row's input. A new rule is best covered by a new row.
 */
#include "common/AfxMessageBox.h"
#include "symedit/ui/ActionRules.h"

#include <gtest/gtest.h>

using namespace symedit;

TEST(ActionRules, ModifyingActions)
{
    // File_Unknown stands for a name the rules do not know: it counts as modifying. An action that
    // changes nothing therefore has to be made known as such, like those in the second list.
    for (const char *name : {"Edit_AddSymbol", "Edit_DeleteItem", "Edit_EnumAddValue", "Edit_RenameItem", "File_Unknown"})
        EXPECT_TRUE(IsModifyingAction(QLatin1String(name))) << name;
    for (const char *name : {"Edit_Search", "File_Save", "Edit_EnumShowHexValue", "Layout_InvertBitIndex",
                             "View_RefreshItemNavigator", "Help_About", "Preview_Close", ""})
        EXPECT_FALSE(IsModifyingAction(QLatin1String(name))) << name;
}

TEST(ActionRules, FileActionsOverOpenTypeFormatAndArxml)
{
    struct Case
    {
        bool open;
        TFileType type;
        TFileState state;
        int format;
        bool arxml;
        QStringList on;
    };
    // Shared by the rows with an open file, except that the fsClose row swaps out two of these
    // entries.
    const QStringList always = {"File_Obfuscate", "File_Convert", "Print_Quick", "File_Close", "Edit_AddEnum",
                                "Edit_AddSymbol", "View_RefreshItemNavigator", "File_SaveAs", "File_PrintPreview",
                                "File_Print", "Edit_Search", "File_ImportDBC", "File_ExportDBC"};
    // The rows differ in few inputs, so the effect of each can be read off. Format 6.0 brings
    // Edit_AddSignal, 5.0 Edit_AddVirtualVariable and 3.1 the two key commands. File_Save is
    // missing for the read-only DBC file. In state fsClose the DBC import and export are off, and
    // so is File_ImportARXML although ArxmlLoaded is true.
    const Case cases[] = {
        {false, ftNormal, fsNone, kFormat60, true, {}},
        {true, ftNormal, fsOpen, kFormat60, false, always + QStringList{"File_Save", "Edit_AddSignal"}},
        {true, ftNormal, fsOpen, kFormat60, true, always + QStringList{"File_Save", "Edit_AddSignal", "File_ImportARXML"}},
        {true, ftNormal, fsNew, kFormat50, false, always + QStringList{"File_Save", "Edit_AddVirtualVariable"}},
        {true, ftReadOnlyDBC, fsOpen, kFormat31, true,
         always + QStringList{"Edit_AddMsgKey", "Edit_AddMacroKey", "File_ImportARXML"}},
        {true, ftNormal, fsClose, kFormat60, true,
         QStringList(always).replaceInStrings("File_ImportDBC", "File_Save").replaceInStrings("File_ExportDBC", "Edit_AddSignal")},
    };
    for (const Case &c : cases) {
        TFileActionContext context;
        context.Open = c.open;
        context.Type = c.type;
        context.State = c.state;
        context.Format = c.format;
        context.ArxmlLoaded = c.arxml;
        const QHash<QString, bool> states = FileActionStates(context);
        QStringList on;
        // Only the enabled names are collected, so an action reported as false and one not
        // reported at all look the same. QHash has no fixed order, hence the sorting of both lists
        // before they are compared.
        for (auto it = states.begin(); it != states.end(); ++it)
            if (it.value())
                on << it.key();
        on.sort();
        QStringList expected = c.on;
        expected.sort();
        EXPECT_EQ(on, expected) << "open " << c.open << " type " << c.type << " state " << c.state;
    }
    // Searching again depends on an earlier search. The two checks look at different actions, one
    // for each value of Searched.
    TFileActionContext searched;
    searched.Open = true;
    searched.Type = ftNormal;
    searched.Searched = true;
    EXPECT_TRUE(FileActionStates(searched).value(QStringLiteral("Edit_SearchAgain")));
    searched.Searched = false;
    EXPECT_FALSE(FileActionStates(searched).value(QStringLiteral("Edit_SearchForward")));
}

TEST(ActionRules, SaveQuestion)
{
    struct Case
    {
        bool modified;
        bool differs;
        TFileState state;
        QString fileName;
        bool normalOpen;
        int answer;
        bool saveTakes;      // after Save / Save As the file is no longer modified
        bool result;
        QString question;    // empty: no question
        const char *saved;   // "save", "saveas" or ""
    };
    // Two rows traced: an open, unflagged file whose model differs is asked about, and No lets the
    // caller go on without saving. A new file with the flag set is saved through SaveAs even if it
    // already has a name, as the n.sym row shows. If the file is still modified after saving, or
    // the answer is Cancel, the result is false and the caller must stop.
    const Case cases[] = {
        {false, false, fsOpen, "a.sym", true, mrYes, true, true, {}, ""},
        {false, true, fsOpen, "a.sym", true, mrNo, true, true, "Save changed file as 'a.sym'?", ""},
        {false, true, fsNew, {}, false, mrYes, true, true, {}, ""},   // a new file counts only by its flag
        {true, false, fsNew, {}, false, mrYes, true, true, "Save the new file?", "saveas"},
        {true, false, fsNew, "n.sym", false, mrYes, true, true, "Save changed file as 'n.sym'?", "saveas"},
        {true, false, fsOpen, "a.sym", true, mrYes, false, false, "Save changed file as 'a.sym'?", "save"},
        {true, false, fsOpen, "a.sym", false, mrYes, false, false, "Save changed file as 'a.sym'?", "saveas"},
        {true, false, fsOpen, "a.sym", true, mrCancel, true, false, "Save changed file as 'a.sym'?", ""},
    };
    for (const Case &c : cases) {
        QString asked, saved;
        // Stands in for the file's flag: the save callbacks clear it only if saveTakes is set,
        // which is how a failed or abandoned save is played.
        bool modified = c.modified, cleared = false;
        TSaveQuestion q;
        q.FileModified = c.modified;
        q.State = c.state;
        q.FileName = c.fileName;
        q.NormalFileOpen = c.normalOpen;
        q.ModelDiffers = [&] { return c.differs; };
        q.Ask = [&](const QString &text) { asked = text; return c.answer; };
        q.Save = [&] { saved = "save"; if (c.saveTakes) modified = false; };
        q.SaveAs = [&] { saved = "saveas"; if (c.saveTakes) modified = false; };
        // A model that differs also counts as modified until a save takes effect, just as the flag
        // does.
        q.StillModified = [&] { return modified || (c.differs && !c.saveTakes); };
        q.ClearModified = [&] { cleared = true; };
        EXPECT_EQ(QuerySaveChanges(q), c.result) << c.question.toStdString();
        EXPECT_EQ(asked, c.question);
        EXPECT_EQ(saved, QLatin1String(c.saved));
        // The flag may be dropped only when the user was really asked and said No.
        EXPECT_EQ(cleared, c.answer == mrNo && !c.question.isEmpty());
    }
}

TEST(ActionRules, NavigatorItemCommands)
{
    struct Case { bool node, data, top; TNodeKind kind; bool clone, rename, del; };
    // Without a node nothing is possible, nor on a top node. A node below the top that has no data
    // allows all three commands, while a message key or an assigned signal can only be deleted.
    const Case cases[] = {
        {false, false, false, nkNone, false, false, false},
        {true, false, true, nkNone, false, false, false},
        {true, false, false, nkNone, true, true, true},
        {true, true, false, nkSymbol, true, true, true},
        {true, true, false, nkSignal, true, true, true},
        {true, true, false, nkMsgKey, false, false, true},
        {true, true, false, nkMsgSignal, false, false, true},
        {true, true, true, nkSymbols, false, false, false},
    };
    for (const Case &c : cases) {
        const TItemCommandStates s = NavigatorItemStates(c.node, c.data, c.top, c.kind);
        EXPECT_EQ(s.Clone, c.clone) << c.kind;
        EXPECT_EQ(s.Rename, c.rename) << c.kind;
        EXPECT_EQ(s.Delete, c.del) << c.kind;
    }
}

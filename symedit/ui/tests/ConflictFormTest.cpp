/*
 * Checks the conflict lists for DBC import and export: the wording of the lines, the buttons
 * offered and what each way of closing the form reports back. The form would normally wait for a
 * user, so each test installs a presenter that receives the finished form, acts on it and returns
 * its result. The Show functions then turn that result into their return value and output
 * arguments.
 */
#include "symedit/ui/FrmConflict.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Runs the form with an action in place of the user.
struct TFormRun
{
    // Keeps the presenter that was set before and puts it back in the destructor, so one test does
    // not affect the next. The object needs a name: a temporary would restore the old presenter
    // before the form is shown.
    explicit TFormRun(std::function<int(TConflictForm &)> act) : previous(SetConflictFormPresenter(std::move(act))) {}
    ~TFormRun() { SetConflictFormPresenter(previous); }
    TConflictFormPresenter previous;
};

const std::vector<TSyntaxConflict> kExport{{1, QStringLiteral("A b"), nullptr},
                                           {4, QStringLiteral("M"), nullptr},
                                           {9, QStringLiteral("X"), nullptr}};

TEST(ConflictForm, ImportLines)
{
    // Identifiers are hexadecimal with at least three digits: 100 becomes 064h, while 1234h keeps
    // its four. Conflict 1 has a text of its own; 7 falls back to the general one.
    EXPECT_EQ(TConflictForm::ImportLine({1, QStringLiteral("Eng"), 100}),
              QStringLiteral("Message 'Eng' with ID '064h' caused a conflict (double CAN-ID)."));
    EXPECT_EQ(TConflictForm::ImportLine({7, QStringLiteral("Eng"), 0x1234}),
              QStringLiteral("Message 'Eng' with ID '1234h' caused an unknowing conflict."));
    // Starts at -1, so a presenter that was never called cannot pass as an empty list.
    int lines = -1;
    TFormRun run([&](TConflictForm &f) {
        lines = f.List()->count();
        EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnCancel"))->isHidden());
        EXPECT_TRUE(f.findChild<QPushButton *>(QStringLiteral("btnCorrect"))->isHidden());
        return int(QDialog::Accepted);
    });
    ShowDBCImportConflicts(nullptr, {{1, QStringLiteral("a"), 1}, {7, QStringLiteral("b"), 2}});
    EXPECT_EQ(lines, 2);
}

TEST(ConflictForm, ExportResults)
{
    EXPECT_EQ(TConflictForm::ExportLine(kExport[1]), QStringLiteral("Multiplexer length of 'M' is too short"));
    EXPECT_EQ(TConflictForm::ExportLine(kExport[2]), QStringLiteral("Unknowing conflict with Item 'X'."));
    // Escape and a double click both return false, but the double click also hands over the row,
    // here 2, so the caller can tell them apart by the index. Enter does the same as Ignore.
    const struct
    {
        const char *Name;
        std::function<void(TConflictForm &)> Act;
        bool Result;
        int Index;
        bool Correct;
    } cases[] = {
        {"escape", [](TConflictForm &f) { QTest::keyClick(&f, Qt::Key_Escape); }, false, -1, false},
        {"double click", [](TConflictForm &f) { emit f.List()->itemDoubleClicked(f.List()->item(2)); }, false, 2, false},
        {"correct", [](TConflictForm &f) { f.findChild<QPushButton *>(QStringLiteral("btnCorrect"))->click(); }, true, -1, true},
        {"ignore", [](TConflictForm &f) { f.findChild<QPushButton *>(QStringLiteral("btnOk"))->click(); }, true, -1, false},
        {"enter", [](TConflictForm &f) { QTest::keyClick(&f, Qt::Key_Return); }, true, -1, false},
    };
    for (const auto &c : cases) {
        TFormRun run([&](TConflictForm &f) {
            EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("btnOk"))->text(), QStringLiteral("&Ignore"));
            // open() shows the form without blocking, so the action can run on it and the result
            // can be read right afterwards; exec() would wait for a user.
            f.open();
            c.Act(f);
            return f.result();
        });
        // Both outputs start with values no row expects, so the test passes only if the function
        // writes them.
        int index = 99;
        bool correct = !c.Correct;
        EXPECT_EQ(ShowDBCExportConflicts(nullptr, kExport, index, correct), c.Result) << c.Name;
        EXPECT_EQ(index, c.Index) << c.Name;
        EXPECT_EQ(correct, c.Correct) << c.Name;
    }
}

} // namespace

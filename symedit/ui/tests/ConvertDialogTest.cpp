#include "../../convert/tests/ConvertFixtures.h"

#include "symedit/model/InterfaceHelper.h"
#include "symedit/ui/ConflictGrid.h"
#include "symedit/ui/ConflictTable.h"
#include "symedit/ui/DlgConvertFormat.h"
#include "symedit/ui/ImagesModule.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentWizard.h"

#include "platform/threads/MainThread.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace symedit;
using namespace symedit::fixtures;

namespace {

struct TDialogFixture
{
    TAppSymbols model;
    TConvertFormatDlg dialog{nullptr, model};

    explicit TDialogFixture(void (*fill)(TAppSymbols &), bool mustSaveAs = false)
    {
        RegisterSymEditTexts();
        TConvertFormatDlg::SetStepPause(0);
        fill(model);
        dialog.Initialize(model.FormatVersionAsInt(), QStringLiteral("old.sym"), mustSaveAs);
        dialog.show();
    }
    TzentWizard &wizard() { return *dialog.Wizard(); }
    QPushButton *button(TzentWizardButtonKind k) { return wizard().Button(k).Control(); }
    void chooseTarget(int version) { dialog.TargetList()->setCurrentIndex(dialog.TargetList()->findData(version)); }
    // Start → Settings with the target chosen.
    void toSettings(int version)
    {
        chooseTarget(version);
        wizard().Click(bkNext);
    }
    // Settings → Progress, and wait for the run's end.
    void run()
    {
        wizard().Click(bkNext);
        ASSERT_TRUE(platform::MainThread::waitServing([this] { return dialog.Converter()->Finished(); }, 20000));
    }
    int visibleMainBoxes()
    {
        int n = 0;
        for (int i = 0; i < 3; ++i)
            n += dialog.MainBox(i)->isVisibleTo(&dialog);
        return n;
    }
};

// Two received standard symbols with the same identifier, numbers in decimal.
void FillDoubleId(TAppSymbols &m)
{
    m.SetNumberFormat(nfDecimal);
    m.SetFormatVersionAsInt(kFormat60);
    for (const char *name : {"One", "Two"}) {
        TSymbol *s = AddSymbol(m, QString::fromLatin1(name), 0x100);
        s->SetDirection(dirReceive);
        s->SetCANIdAsInt(0x100);
    }
    m.Validate();
}

} // namespace

TEST(ConvertDialog, TargetDecidesNext)
{
    TDialogFixture f(Fill60);
    EXPECT_EQ(f.wizard().PageIndex(), 0);
    EXPECT_FALSE(f.button(bkNext)->isEnabled());
    f.chooseTarget(kFormat60);
    EXPECT_FALSE(f.button(bkNext)->isEnabled());
    f.chooseTarget(kFormat50);
    EXPECT_TRUE(f.button(bkNext)->isEnabled());
    EXPECT_EQ(f.dialog.windowTitle(), QStringLiteral("Symbols File Format Converter"));
}

TEST(ConvertDialog, SettingBoxesPerDirection)
{
    {
        TDialogFixture f(Fill31);
        f.toSettings(kFormat50);
        EXPECT_EQ(f.visibleMainBoxes(), 1);
        EXPECT_EQ(f.dialog.MainBox(0)->text(), QStringLiteral("Delete all Message and Macro Keys"));
        EXPECT_FALSE(f.dialog.SubBox(0)->isVisibleTo(&f.dialog));
        EXPECT_EQ(f.dialog.DirectionLabel()->text(), QStringLiteral("From Symbols File Format 3.1 to Symbols File Format 5.0:"));
    }
    TDialogFixture f(Fill60);
    f.toSettings(kFormat31);
    EXPECT_EQ(f.visibleMainBoxes(), 3);
    EXPECT_EQ(f.dialog.MainBox(2)->text(), QStringLiteral("Adjust data length of Symbols and Multiplexers"));
    QCheckBox *sub = f.dialog.SubBox(2);
    EXPECT_TRUE(sub->isVisibleTo(&f.dialog));
    EXPECT_FALSE(f.dialog.SubBox(0)->isVisibleTo(&f.dialog));
    EXPECT_FALSE(sub->isEnabled());
    // Main on, sub on, main off: the sub box keeps its check, disabled, and its setting.
    f.dialog.MainBox(2)->click();
    EXPECT_TRUE(sub->isEnabled());
    sub->click();
    f.dialog.MainBox(2)->click();
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_TRUE(sub->isChecked());
    EXPECT_EQ(f.dialog.ChosenSettings(), settingBits(csAlignVars));
    f.run();
    EXPECT_EQ(f.dialog.Converter()->Settings(), settingBits(csAlignVars));
}

TEST(ConvertDialog, RunWithoutConflictsGoesToFinish)
{
    TDialogFixture f(Fill31);
    f.toSettings(kFormat50);
    f.dialog.MainBox(0)->click();
    f.run();
    EXPECT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgFinish));
    EXPECT_TRUE(f.dialog.Memo()->toPlainText().contains(QLatin1String("Deleting Message and Macro Keys...")));
    EXPECT_FALSE(f.button(bkBack)->isEnabled());
    f.dialog.SaveChoice()->click();
    EXPECT_EQ(f.button(bkFinish)->text(), QStringLiteral("&Save"));
    EXPECT_FALSE(f.button(bkBack)->isEnabled());
    EXPECT_FALSE(f.dialog.WarningPanel()->isVisibleTo(&f.dialog));
    f.dialog.ApplyChoice()->click();
    f.wizard().Click(bkFinish);
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.model.FormatVersionAsInt(), kFormat50);
    EXPECT_EQ(f.model.Keys().MessageCount(), 0);
}

TEST(ConvertDialog, ConflictsCorrectedInPlace)
{
    TDialogFixture f(FillDoubleId);
    f.toSettings(kFormat50);
    f.run();
    ASSERT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgConflicts));
    TConflictTable &table = *f.dialog.Conflicts();
    ASSERT_EQ(table.rowCount(), 2);
    TConflictGrid &grid = *f.dialog.Grid();
    EXPECT_EQ(grid.currentIndex().column(), int(TConflictTable::colValue));
    // Only Value cells take the selection; Up on the first row goes to the last.
    grid.setCurrentIndex(table.index(1, TConflictTable::colItemName));
    EXPECT_EQ(grid.currentIndex(), table.index(1, TConflictTable::colValue));
    grid.SelectRow(0);
    QTest::keyClick(&grid, Qt::Key_Up);
    EXPECT_EQ(grid.CurrentRow(), 1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.CurrentRow(), 0);
    // Junk leaves no check mark and changes nothing; Next stays.
    EXPECT_FALSE(table.setData(table.index(0, TConflictTable::colValue), QStringLiteral("junk"), Qt::EditRole));
    EXPECT_FALSE(table.ApplyValue(0, QStringLiteral("256")));
    EXPECT_FALSE(table.Changed(0));
    EXPECT_EQ(f.dialog.Converter()->Symbols()->GetSymbol(0)->CANIdAsInt(), 0x100);
    f.wizard().Click(bkNext);
    EXPECT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgConflicts));
    // A valid free identifier: check mark, and Next passes.
    EXPECT_TRUE(table.setData(table.index(0, TConflictTable::colValue), QStringLiteral("300"), Qt::EditRole));
    EXPECT_TRUE(table.Changed(0));
    (void)grid.grab();
    f.wizard().Click(bkNext);
    EXPECT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgFinish));
    // Back from Conflicts shows Settings, not Progress.
    f.wizard().SetActivePage(f.dialog.Page(TConvertFormatDlg::pgConflicts));
    f.wizard().Click(bkBack);
    EXPECT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgSettings));
    EXPECT_EQ(f.model.GetSymbol(0)->CANIdAsInt(), 0x100) << "the open model changed before Apply";
}

TEST(ConvertDialog, IgnoredConflictsAndAFailedSave)
{
    TDialogFixture f(FillDoubleId);
    f.toSettings(kFormat50);
    f.run();
    f.dialog.IgnoreBox()->click();
    EXPECT_FALSE(f.dialog.Grid()->isEnabled());
    f.wizard().Click(bkNext);
    ASSERT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgFinish));
    f.dialog.SaveChoice()->click();
    EXPECT_TRUE(f.dialog.WarningPanel()->isVisibleTo(&f.dialog));
    EXPECT_TRUE(f.button(bkBack)->isEnabled());
    QList<TMessageBoxRequest> boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r;
        return int(mrOk);
    });
    f.dialog.FileNameBox()->setText(QStringLiteral("/nonexistent-folder-of-the-test/new.sym"));
    f.wizard().Click(bkFinish);
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].Instruction, QStringLiteral("Symbols File Format Converter"));
    EXPECT_FALSE(boxes[0].Content.isEmpty());
    EXPECT_EQ(f.wizard().ActivePage(), f.dialog.Page(TConvertFormatDlg::pgFinish));
    EXPECT_NE(f.dialog.result(), QDialog::Accepted);
}

TEST(ConvertDialog, ReadOnlySourceSavesAndOpens)
{
    RegisterSymEditTexts();
    TConvertFormatDlg::SetStepPause(0);
    TIInterfaceHelper finder(false, QStringLiteral(VELTRIX_MIVOSYM_MODULE));
    TAppSymbols model;
    model.SetLibraryFactory([&](ComPtr<ISymbols> &lib, QString &error) { return finder.GetISymbolsObject(lib, error); });
    Fill31(model);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("new.sym"));
    bool checked = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TConvertFormatDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->ApplyChoice()->isEnabled());
        EXPECT_TRUE(dialog->SaveChoice()->isChecked());
        EXPECT_TRUE(dialog->OpenBox()->isChecked());
        checked = true;
        dialog->TargetList()->setCurrentIndex(dialog->TargetList()->findData(kFormat50));
        dialog->Wizard()->Click(bkNext);
        dialog->MainBox(0)->click();
        dialog->Wizard()->Click(bkNext);
        platform::MainThread::waitServing([dialog] { return dialog->Converter()->Finished(); }, 20000);
        dialog->FileNameBox()->setText(target);
        dialog->Wizard()->Click(bkFinish);
    });
    QString fileName = QStringLiteral("old.sym");
    EXPECT_EQ(ShowConvertFormatDlg(nullptr, model, kFormat31, fileName, true), 3);
    EXPECT_TRUE(checked);
    EXPECT_EQ(fileName, target);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(model.FormatVersionAsInt(), kFormat31) << "saving as a new file leaves the open model";
}

TEST(ConvertDialog, CancelDuringTheRun)
{
    RegisterSymEditTexts();
    TConvertFormatDlg::SetStepPause(100);
    TAppSymbols model;
    Fill60(model);
    QString memo;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TConvertFormatDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->TargetList()->setCurrentIndex(dialog->TargetList()->findData(kFormat31));
        dialog->Wizard()->Click(bkNext);
        dialog->MainBox(0)->click();
        dialog->Wizard()->Click(bkNext);
        EXPECT_FALSE(dialog->Wizard()->Button(bkBack).Control()->isEnabled());
        EXPECT_TRUE(dialog->Wizard()->Button(bkCancel).Control()->isEnabled());
        platform::MainThread::waitServing([dialog] { return dialog->Memo()->toPlainText().contains(QLatin1String("Target")); }, 20000);
        dialog->Wizard()->Click(bkCancel);
        memo = dialog->Memo()->toPlainText();
        EXPECT_FALSE(dialog->Converter()->Running());
    });
    QString fileName;
    EXPECT_EQ(ShowConvertFormatDlg(nullptr, model, kFormat60, fileName, false), 0);
    TConvertFormatDlg::SetStepPause(0);
    EXPECT_TRUE(memo.endsWith(QLatin1String("\n\nCancelling conversion..."))) << memo.toStdString();
    EXPECT_EQ(model.FindSymbol(QStringLiteral("FdStd"))->SymbolType(), stFDStandard);
}

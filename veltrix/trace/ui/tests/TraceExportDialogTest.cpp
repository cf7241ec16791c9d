/*
 * Drives the trace export settings through the presenter's rules and through real dialogs.
 * Presenter tests load settings with Show, change the path or page, and write back with Apply.
 * Dialog tests hand over settings and a file name, call Prepare to fill the widgets, then end with
 * accept or reject and look at what reached the settings. The later tests run the same steps on
 * both dialog kinds through their common base. The settings objects are declared before the
 * dialogs that point at them, so they outlive them.
 */
#include "veltrix/trace/ui/TraceExportDialog.h"
#include "veltrix/trace/ui/ExportDataDialog.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// The masks as stored: field bits 0 to 6, bit 7 all variables in one row, bit 8 a new line
// after the multiplexer, bit 9 marked variables only.
TEST(TraceExportPresenter, MasksAndLayoutRoundTripThroughTheSettings)
{
    // The first four members are the input, the rest what the presenter must make of it. sym
    // carries the three option bits above its seven field bits.
    struct Case {
        int writeMode;
        uint32_t hex, sym;
        bool symbols;
        TOldStyleLayout layout;
        bool sameRow, newLine, marked;
    };
    // Second row: 0x30a is 0x200 + 0x100 + 0x00a, so marked and new line are on, bit 7 is clear
    // and the fields are 0x0a.
    const Case cases[] = {
        {2, 0x7f, 0x0ff, true, osHexSymbolic, true, false, false},
        {1, 0x15, 0x30a, true, osSymbolic, false, true, true},
        {1, 0x01, 0x1ff, false, osHex, true, true, false},  // no symbols: hex only
        {0, 0x00, 0x000, true, osHex, false, false, false},
    };
    for (const Case &c : cases) {
        TTraceExportSettings s;
        s.SetWriteMode(c.writeMode);
        s.SetWriteHexMask(c.hex);
        s.SetWriteSymMask(c.sym);
        TTraceExportPresenter p;
        p.Show(s, QStringLiteral("/tmp/a.log"), c.symbols);
        const TTraceExportChoices &ch = p.Choices();
        EXPECT_EQ(ch.layout, c.layout) << c.sym;
        EXPECT_EQ(ch.hexFields, c.hex & 0x7f);
        EXPECT_EQ(ch.symFields, c.sym & 0x7f);
        EXPECT_EQ(ch.sameRow, c.sameRow);
        EXPECT_EQ(ch.newLineAfterMux, c.newLine);
        EXPECT_EQ(ch.markedOnly, c.marked);
        // A fresh object receives the choices, so values set on s cannot pass for a successful
        // Apply.
        TTraceExportSettings back;
        p.Apply(back);
        EXPECT_EQ(back.WriteHexMask(), c.hex & 0x7f);
        // The symbolic mask comes back whole even where symbols are missing: the third row shows
        // hex only, yet 0x1ff is kept while the write mode changes from 1 to that of osHex.
        EXPECT_EQ(back.WriteSymMask(), c.sym);
        EXPECT_EQ(back.WriteMode(), int(c.layout));
    }
}

TEST(TraceExportPresenter, PathAndPageFollowEachOther)
{
    TTraceExportSettings s;
    // The stored mode picks the page, and the page then replaces the .log extension of the name
    // given to Show.
    s.SetExportMode(emSignalsCSV);
    TTraceExportPresenter p;
    p.Show(s, QStringLiteral("/tmp/run.log"), true);
    EXPECT_EQ(p.ActivePage(), TTraceExportPresenter::PageCSV);
    EXPECT_EQ(p.Path(), QStringLiteral("/tmp/run.csv"));
    p.PathEdited(QStringLiteral("/tmp/run.txt"));
    EXPECT_EQ(p.ActivePage(), TTraceExportPresenter::PageText);
    // The extension is compared without regard to case.
    p.PathEdited(QStringLiteral("/tmp/run.CSV"));
    EXPECT_EQ(p.ActivePage(), TTraceExportPresenter::PageCSV);
    // The text page brings its own .log extension, not the .txt typed earlier.
    p.SetActivePage(TTraceExportPresenter::PageText);
    EXPECT_EQ(p.Path(), QStringLiteral("/tmp/run.log"));
    p.Apply(s);
    EXPECT_EQ(s.ExportMode(), emMessagesText);
}

TEST(TraceExportDialog, SymbolsDecideTheChoicesAndCancelChangesNothing)
{
    TTraceExportSettings s;
    s.SetOldStyleExport(true);
    s.SetWriteMode(1);
    s.SetWriteSymMask(0x7f);  // all variables in one column
    {
        TTraceExportDialog dlg;
        dlg.SetSettings(&s);
        dlg.SetFilename(QStringLiteral("/tmp/t.log"));
        // The stored mode 1 asks for symbolic output, which cannot be offered here, so the dialog
        // falls back to hex for display.
        dlg.SetCanWriteSymbolic(false);
        dlg.Prepare();
        EXPECT_TRUE(dlg.WriteAsButton(osHex)->isChecked());
        EXPECT_FALSE(dlg.WriteAsButton(osSymbolic)->isEnabled());
        EXPECT_FALSE(dlg.MarkedVarsBox()->isEnabled());
        EXPECT_EQ(dlg.ColumnPages()->currentIndex(), 0);
        // Accepting this would clear bit 6 and turn the mask 127 into 63; reject must leave it at
        // 127.
        dlg.HexBox(6)->setChecked(false);
        dlg.reject();
        EXPECT_EQ(s.WriteHexMask(), 127u);
        EXPECT_EQ(s.WriteMode(), 1);
    }
    // A second dialog on the same settings shows that the stored symbolic mode survived the hex
    // fallback of the first.
    TTraceExportDialog dlg;
    dlg.SetSettings(&s);
    dlg.SetFilename(QStringLiteral("/tmp/t.log"));
    dlg.SetCanWriteSymbolic(true);
    dlg.Prepare();
    EXPECT_TRUE(dlg.WriteAsButton(osSymbolic)->isChecked());
    EXPECT_EQ(dlg.ColumnPages()->currentIndex(), 1);
    EXPECT_TRUE(dlg.SameColButton()->isChecked());
    // A new line after the multiplexer has a meaning only when the variables share a row, so the
    // box follows the same-row button.
    EXPECT_FALSE(dlg.NewLineBox()->isEnabled());
    dlg.SameRowButton()->setChecked(true);
    EXPECT_TRUE(dlg.NewLineBox()->isEnabled());
    dlg.WriteAsButton(osHex)->click();
    EXPECT_EQ(dlg.ColumnPages()->currentIndex(), 0);
    EXPECT_FALSE(dlg.SameRowButton()->isEnabled());
    dlg.WriteAsButton(osHexSymbolic)->click();
    dlg.NewLineBox()->setChecked(true);
    dlg.SymBox(0)->setChecked(false);
    // Setting the text from code does not emit editingFinished, so the next line emits it as
    // leaving the field would.
    dlg.PathCombo()->setEditText(QStringLiteral("/tmp/t.csv"));
    emit dlg.PathCombo()->lineEdit()->editingFinished();
    EXPECT_EQ(dlg.Pages()->currentIndex(), 1);
    dlg.accept();
    EXPECT_EQ(dlg.Filename(), QStringLiteral("/tmp/t.csv"));
    EXPECT_EQ(s.ExportMode(), emSignalsCSV);
    EXPECT_EQ(s.WriteMode(), int(osHexSymbolic));
    // Clearing box 0 turns 0x7f into 0x7e. The same-row choice was made before the detour through
    // hex and is still in force here.
    EXPECT_EQ(s.WriteSymMask(), 0x7eu | osfSameRow | osfNewLineAfterMux);
}

TEST(TraceExportDialog, ShowExportDialogPicksTheDialogOfTheSetting)
{
    for (bool oldStyle : {false, true}) {
        TTraceExportSettings s;
        s.SetOldStyleExport(oldStyle);
        QString shown;
        // Must be queued before the call below, which runs the dialog and returns when it is
        // closed. The timer fires inside that dialog's event loop, notes the name and accepts.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                    shown = d->objectName();
                    d->accept();
                }
        });
        QString file = QStringLiteral("/tmp/x.log");
        EXPECT_TRUE(TTraceExportDialog::ShowExportDialog(nullptr, s, file, {}, true));
        EXPECT_EQ(shown, oldStyle ? QStringLiteral("TraceExportDialog") : QStringLiteral("ExportDataDialog"));
        EXPECT_EQ(file, QStringLiteral("/tmp/x.log"));
    }
}

// Both export dialogs keep the file name and the page in step alike: a name typed and not
// yet left counts when a page is chosen (the page gives it its extension), and a name left
// or picked from the list chooses the page of its extension.
TEST(ExportDialogBase, TheTypedNameAndThePageFollowEachOtherInBothDialogs)
{
    TTraceExportSettings dataSettings, oldStyle;
    oldStyle.SetOldStyleExport(true);
    TExportDataDialog data;
    data.SetSettings(&dataSettings);
    TTraceExportDialog trace;
    trace.SetSettings(&oldStyle);
    // The CSV page has a different index in each dialog; the text page is 0 in both.
    const struct {
        TExportDialogBase *dialog;
        int csvPage;
    } rows[] = {{&data, TExportDataPresenter::PageMessagesCSV}, {&trace, TTraceExportPresenter::PageCSV}};
    for (const auto &r : rows) {
        const std::string name = r.dialog->objectName().toStdString();
        r.dialog->SetFilename(QStringLiteral("/tmp/run.log"));
        r.dialog->SetRecentFiles({QStringLiteral("/tmp/older.csv")});
        r.dialog->Prepare();
        QComboBox *path = r.dialog->PathCombo();
        // The current name stands in the edit field without becoming an entry of the recent list.
        EXPECT_EQ(path->count(), 1) << name;
        EXPECT_EQ(path->currentText(), QStringLiteral("/tmp/run.log")) << name;
        path->setEditText(QStringLiteral("/tmp/typed.log"));
        // No editingFinished was sent for the typed name, so the page change itself has to pick it
        // up.
        r.dialog->Pages()->setCurrentIndex(r.csvPage);
        EXPECT_EQ(path->currentText(), QStringLiteral("/tmp/typed.csv")) << name << ": the typed name kept";
        path->setEditText(QStringLiteral("/tmp/back.log"));
        emit path->lineEdit()->editingFinished();
        EXPECT_EQ(r.dialog->Pages()->currentIndex(), 0) << name;
        EXPECT_EQ(path->currentText(), QStringLiteral("/tmp/back.log")) << name;
        path->setCurrentIndex(0);
        // Selecting an index from code does not emit textActivated, which Qt keeps for the user's
        // choice.
        emit path->textActivated(path->currentText());
        EXPECT_EQ(r.dialog->Pages()->currentIndex(), r.csvPage) << name;
        r.dialog->accept();
        EXPECT_EQ(r.dialog->Filename(), QStringLiteral("/tmp/older.csv")) << name;
    }
}

// A dialog closed by its owner's end while shown, with the focus in the file name: hiding it
// on the way out leaves the file name, which must not reach the dialog's rules, gone by then.
TEST(ExportDialogBase, ADialogDestroyedWhileShownWithTheFocusInTheFileName)
{
    TTraceExportSettings dataSettings, oldStyle;
    oldStyle.SetOldStyleExport(true);
    for (int which = 0; which < 2; ++which) {
        std::unique_ptr<TExportDialogBase> dialog;
        if (which == 0) {
            auto *d = new TExportDataDialog;
            d->SetSettings(&dataSettings);
            dialog.reset(d);
        } else {
            auto *d = new TTraceExportDialog;
            d->SetSettings(&oldStyle);
            dialog.reset(d);
        }
        dialog->SetFilename(QStringLiteral("/tmp/run.log"));
        dialog->Prepare();
        dialog->show();
        // A widget reports focus only while its window is the active one, hence the activation
        // before setFocus and the event processing after it.
        QApplication::setActiveWindow(dialog.get());
        dialog->PathCombo()->lineEdit()->setFocus();
        QApplication::processEvents();
        // Without the focus, hiding would not send the focus-out this test is about, so going on
        // would prove nothing.
        ASSERT_TRUE(dialog->PathCombo()->lineEdit()->hasFocus()) << which;
        // The destruction is the actual test: it passes by getting through without a crash.
        dialog.reset();
    }
}

// The panel properties dialog over a real panel, offscreen: what it shows, what OK, Apply
// and Cancel write, the scene rows' names, values and order, and the switching signal.
#include "addins/gaugepanel/panel/DlgProp.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/Scene.h"

#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"

#include "common/AfxMessageBox.h"
#include "common/FormatSettings.h"
#include "common/controls/ZentColorBox.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTabWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixture that gives each test a shown panel with three scenes and two signals, on which the
// properties dialog is either built directly or run through a presenter. Rows of the scene list
// match the scenes: row 0 is the panel's own first scene, row 1 "Second" and row 2 "Third".
// Signals are created before the panel that uses them and released after it, and both the dialog's
// presenter and the message box presenter are reset so that nothing reaches the next test.
class PanelProperties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSignals::Initialize();
        TSignals::Instance()->AddSignal(QStringLiteral("Gear"));
        // The string type makes this the signal that the dialog must refuse for switching scenes.
        TSignals::Instance()->AddSignal(QStringLiteral("Label"))->SetDataType(vtDataTypeString);
        signalsAuto = new TAutoSignals(TSignals::Instance());
        panel = new TInstrumentsPanel;
        panel->SetSignals(signalsAuto);
        panel->AddScene(QStringLiteral("Second"))->SetSceneTrigValue(10);
        panel->AddScene(QStringLiteral("Third"))->SetSceneTrigValue(1234567);
        panel->resize(640, 480);
        // isVisible is false for a child of a hidden window, so the panel must be shown for the
        // later check of the status bar to mean anything.
        panel->show();
        previousBox = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            // Instruction and content are joined, so a test finds its words whichever part of the
            // box carries them.
            boxes << r.Instruction + r.Content;
            return int(mrOk);
        });
    }
    void TearDown() override
    {
        // The presenter belongs to the dialog class, not to one dialog, and would otherwise answer
        // for dialogs of later tests.
        TPropertiesDialog::SetPresenter(nullptr);
        SetMessageBoxPresenter(previousBox);
        // The order matters: the panel was given signalsAuto, which in turn was built on the
        // TSignals instance, so each goes before what it refers to.
        delete panel;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    QStringList sceneNames() const
    {
        QStringList names;
        for (TScene *s : panel->Scenes())
            names << s->objectName();
        return names;
    }
    // Stands in for typing into a cell: column 0 holds the scene's name, column 1 its switch
    // value. The cell's item must exist, as it is used without a check.
    static void setCell(TPropertiesDialog &d, int row, int column, const QString &text)
    {
        d.SceneList->item(row, column)->setText(text);
    }

    TAutoSignals *signalsAuto = nullptr;
    TInstrumentsPanel *panel = nullptr;
    TMessageBoxPresenter previousBox;
    QStringList boxes;
};

} // namespace

TEST_F(PanelProperties, ShowsThePanelAndOKAloneChangesNothing)
{
    panel->SetAutoFrameRate(false);
    panel->SetUpdateFrameRate(12);
    // Settings are changed on a copy and handed back as a whole, so the fields not named here keep
    // their values.
    TPanelSettings s = panel->Settings();
    s.GridX = 16;
    s.GridColor = 0x0000FF;
    panel->SetSettings(s);
    TPropertiesDialog d(*panel);
    EXPECT_TRUE(d.DesignButton->isChecked());
    EXPECT_FALSE(d.AutoRate->isChecked());
    // The rate can be edited because the automatic rate is off.
    EXPECT_TRUE(d.Rate->isEnabled());
    EXPECT_EQ(d.Rate->value(), 12);
    EXPECT_EQ(d.GridX->value(), 16);
    EXPECT_EQ(d.GridColor->Selected(), TColor(0x0000FF));
    ASSERT_EQ(d.SceneList->rowCount(), 3);
    // Values read back exactly: OK alone must not turn 1234567 into 1234570.
    EXPECT_EQ(d.SceneList->item(2, 1)->text(), QStringLiteral("1234567"));
    EXPECT_FALSE(d.UpButton->isEnabled()) << "the first row is selected";
    EXPECT_TRUE(d.DownButton->isEnabled());
    // The first scene's value was never set by the test, so it is remembered here and not assumed.
    const double before = panel->Scenes()[0]->SceneTrigValue();
    ASSERT_TRUE(d.Apply());
    EXPECT_EQ(panel->Scenes()[2]->SceneTrigValue(), 1234567);
    EXPECT_EQ(panel->Scenes()[0]->SceneTrigValue(), before);
    EXPECT_EQ(panel->UpdateFrameRate(), 12);
    EXPECT_EQ(panel->Settings().GridX, 16);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PanelProperties, TypedSwitchValuesAreCutToTheirWholePart)
{
    // Cut towards zero, not rounded and not floored: 2.9 gives 2, and -1.5 gives -1, not -2. Text
    // that is no number counts as 0 and does not stop Apply.
    const struct { const char *typed; double stored; } cases[] = {{"2.9", 2}, {"-1.5", -1}, {"abc", 0}, {"42", 42}};
    for (const auto &c : cases) {
        TPropertiesDialog d(*panel);
        setCell(d, 1, 1, QString::fromLatin1(c.typed));
        ASSERT_TRUE(d.Apply()) << c.typed;
        EXPECT_EQ(panel->FindScene(QStringLiteral("Second"))->SceneTrigValue(), c.stored) << c.typed;
    }
}

TEST_F(PanelProperties, SwitchValuesAreShownAndReadWithTheProgramsDecimalSeparator)
{
    // The format settings hold for the whole program, so they are saved here and put back before
    // the final check.
    const TFormatSettings before = FormatSettings();
    TFormatSettings comma = before;
    comma.DecimalSeparator = QLatin1Char(',');
    comma.ThousandSeparator = QLatin1Char('.');
    SetFormatSettings(comma);
    // Set directly, a fraction is kept; the cut to the whole part applies to what Apply reads from
    // the row.
    panel->FindScene(QStringLiteral("Second"))->SetSceneTrigValue(2.5);
    {
        TPropertiesDialog d(*panel);
        EXPECT_EQ(d.SceneList->item(1, 1)->text(), "2,5");
        setCell(d, 1, 1, QStringLiteral("7,9"));
        // EXPECT and not ASSERT: an ASSERT would leave the test at once and the comma would stay
        // set for the tests that follow. "7,9" is read as 7.9 and stored as 7.
        EXPECT_TRUE(d.Apply());
    }
    SetFormatSettings(before);
    EXPECT_EQ(panel->FindScene(QStringLiteral("Second"))->SceneTrigValue(), 7);
}

TEST_F(PanelProperties, RowsRenameAndReorderTheScenesOrStopAtARefusedName)
{
    {
        TPropertiesDialog d(*panel);
        d.SceneList->setCurrentCell(2, 0);
        EXPECT_FALSE(d.DownButton->isEnabled()) << "the last row";
        d.MoveRowDown();   // nothing
        // Row 2, "Third", changes places with row 1 and the selection moves along with it, so the
        // current row is 1 and the order becomes first scene, Third, Second.
        d.MoveRowUp();
        EXPECT_EQ(d.SceneList->currentRow(), 1);
        setCell(d, 0, 0, QStringLiteral("Start"));
        ASSERT_TRUE(d.Apply());
        EXPECT_EQ(sceneNames(), (QStringList{"Start", "Third", "Second"}));
    }
    {
        // Exchanging two names in one go: the second scene still has the name at the first row.
        TPropertiesDialog d(*panel);
        // Rows are applied from the top. Row 1 is still the scene "Third" and asks for "Second"
        // while row 2 owns that name, so Apply stops there, selects the row and leaves the names
        // as they were.
        setCell(d, 1, 0, QStringLiteral("Second"));
        setCell(d, 2, 0, QStringLiteral("Third"));
        EXPECT_FALSE(d.Apply());
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QStringLiteral("already in use"))) << boxes[0].toStdString();
        EXPECT_EQ(d.SceneList->currentRow(), 1);
        EXPECT_EQ(sceneNames(), (QStringList{"Start", "Third", "Second"}));
    }
    {
        TPropertiesDialog d(*panel);
        // A name may not begin with a digit. Row 0 is refused, so the valid "Ok_2" in row 2 is
        // never reached.
        setCell(d, 0, 0, QStringLiteral("1st"));
        setCell(d, 2, 0, QStringLiteral("Ok_2"));
        EXPECT_FALSE(d.Apply());
        // The box of the block before is still in the list, hence last() and not the first entry.
        EXPECT_TRUE(boxes.last().contains(QStringLiteral("'1st' is not a valid Scene name")));
        EXPECT_EQ(sceneNames(), (QStringList{"Start", "Third", "Second"})) << "nothing after the refused row";
    }
}

TEST_F(PanelProperties, TheModeIsSetByOKThroughTheModeCommandsAndCancelKeepsIt)
{
    {
        TPropertiesDialog d(*panel);
        // The click changes only the dialog's own button; the panel's mode waits for OK.
        d.RunButton->click();
        EXPECT_FALSE(panel->Locked()) << "not before OK";
        d.reject();
        EXPECT_FALSE(panel->Locked());
    }
    // The presenter takes the place of showing the dialog: it gets the finished dialog, works it
    // like a user and returns the result.
    TPropertiesDialog::SetPresenter([](TPropertiesDialog &d) {
        d.RunButton->click();
        d.accept();
        return d.result();
    });
    // Started through the panel's command, so the way from the action to the dialog is covered as
    // well.
    panel->Actions().PanelProperties->trigger();
    EXPECT_TRUE(panel->Locked());
    EXPECT_FALSE(panel->StatusBar()->isVisible()) << "run mode hides the status bar, as its command does";
}

TEST_F(PanelProperties, TheSwitchingSignalIsBoundOnOKAndAStringSignalIsRefused)
{
    TPropertiesDialog::SetPresenter([](TPropertiesDialog &d) {
        // The lookup ignores case: "gear" finds the signal, and the edit then shows its proper
        // spelling.
        d.SetSignalText(QStringLiteral("gear"), true);
        EXPECT_EQ(d.SignalEdit->text(), QStringLiteral("Gear")) << "the signal's own name";
        EXPECT_TRUE(d.SignalEdit->font().underline());
        d.SetSignalText(QStringLiteral("Label"), true);   // a string: refused, Gear stays
        EXPECT_EQ(d.SignalEdit->text(), QStringLiteral("Gear"));
        d.accept();
        return d.result();
    });
    EXPECT_TRUE(RunPanelProperties(*panel));
    // The single box comes from "Label"; accepting "Gear" raises none.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("'String'")));
    EXPECT_EQ(panel->Data().SceneSignal(), QStringLiteral("Gear"));
    // The stored name and the bound signal are separate, so both are checked, here and after
    // clearing.
    ASSERT_NE(panel->SceneSignal(), nullptr);

    // An unknown name is kept as typed, not underlined; an empty one clears the signal.
    TPropertiesDialog::SetPresenter([](TPropertiesDialog &d) {
        d.SetSignalText(QStringLiteral("Nowhere"), true);
        EXPECT_FALSE(d.SignalEdit->font().underline());
        d.SetSignalText(QString(), true);
        d.accept();
        return d.result();
    });
    EXPECT_TRUE(RunPanelProperties(*panel));
    EXPECT_TRUE(panel->Data().SceneSignal().isEmpty());
    EXPECT_EQ(panel->SceneSignal(), nullptr);
}

TEST_F(PanelProperties, TheScrollBarColourIsAGridColourLikeAnyOther)
{
    TPanelSettings s = panel->Settings();
    // A different colour is set first, so the later check can pass only if Apply really stored the
    // new one.
    s.GridColor = 0x0000FF;
    panel->SetSettings(s);
    TPropertiesDialog d(*panel);
    // The constant is wrapped as a TColor because findData compares variants, type included. It
    // returns -1 when nothing matches.
    const int scrollBar = d.GridColor->findData(QVariant::fromValue(TColor(ZentColors::clScrollBar)));
    ASSERT_GE(scrollBar, 0) << "the system colours are offered";
    d.GridColor->setCurrentIndex(scrollBar);
    ASSERT_TRUE(d.Apply());
    // The system colour's own constant is stored, not the shade it currently stands for.
    EXPECT_EQ(panel->Settings().GridColor, TColor(ZentColors::clScrollBar));
}

TEST_F(PanelProperties, PagesCarryPicturesAndTheSignalIsUnderlinedOnlyWhileItNamesOneAndIsNotEdited)
{
    TPropertiesDialog d(*panel);
    for (int i = 0; i < d.Pages->count(); ++i)
        EXPECT_FALSE(d.Pages->tabIcon(i).isNull()) << i;
    // The label is looked up by its object name and used without a check, so renaming it in the
    // dialog breaks this line.
    EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("TitleLabel"))->font().family(), "Verdana");

    d.SetSignalText(QStringLiteral("Gear"), false);
    EXPECT_TRUE(d.SignalEdit->font().underline());
    // The focus events are sent straight to the edit. The dialog is never shown here, so it could
    // not get real keyboard focus.
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(d.SignalEdit, &in);
    EXPECT_FALSE(d.SignalEdit->font().underline()) << "not while typing";
    // Leaving the edit brings the underline back, because the text still names a known signal.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(d.SignalEdit, &out);
    EXPECT_TRUE(d.SignalEdit->font().underline());
    d.SetSignalText(QStringLiteral("Unknown"), false);
    EXPECT_FALSE(d.SignalEdit->font().underline());
}

// The text window's additions around its editor, on a real text document
// with the host's dialogs stubbed.
#include "veltrix/ui/views/TextWindowController.h"

#include "packages/dialogs/DialogStructs.h"
#include "typelibs/VTCommands.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextWindowWiring.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/views/TextEditorSettings.h"
#include "veltrix/ui/views/ViewsTexts.h"
#include "tests/support/TextFit.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives each test a text document with one open window, its memo and the controller attached to
// it. The three pointers are set in SetUp and not deleted here. Questions to the user are not
// shown: the confirm callback notes them in asked and returns answer, which a test sets before the
// call it wants refused or granted. The settings, the host and the wiring are process-wide, so
// TearDown puts them back for the next test.
class TextWindowController : public ::testing::Test
{
protected:
    TDocuments docs;
    TTextDocument *doc = nullptr;
    TTextWindowController *c = nullptr;
    TPlusMemo *memo = nullptr;
    QStringList asked;
    bool answer = true;

    void SetUp() override
    {
        // The settings come first, and the wiring precedes CreateNewWindow, since Attach has to be
        // in place for the new window to get the controller that Of finds below.
        TTextEditor::Initialize();
        TextWindowWiring::Set([](TTextDocument *d, TTextWindow *w) { TTextWindowController::Attach(d, w); });
        TTextWindowHost &host = TTextWindowHost::Current();
        // A fresh host drops the callbacks of an earlier test, so a test fills in only those it
        // needs.
        host = TTextWindowHost();
        host.confirm = [this](const QString &instruction, const QString &text) {
            asked << instruction + u'|' + text;
            return answer;
        };
        docs.AddBuiltInTypes();
        doc = qobject_cast<TTextDocument *>(docs.Add(kKindText, QString()));
        // Later numbers rest on this text: the first line has 14 characters including its four
        // blanks, so with the line break the second line starts at index 15.
        doc->SetText(QStringLiteral("    first line\nsecond\nthird"));
        doc->CreateNewWindow();
        memo = doc->Editor();
        // A fatal failure in SetUp keeps the test body from running, so the tests use memo and c
        // unchecked.
        ASSERT_TRUE(memo);
        c = TTextWindowController::Of(doc->Window());
        ASSERT_TRUE(c);
    }
    void TearDown() override
    {
        TextWindowWiring::Set(nullptr);
        // The confirm callback holds a pointer to this fixture and must not outlive it.
        TTextWindowHost::Current() = TTextWindowHost();
        // Cleanup writes the settings to the registry, so values a test has changed would reach
        // the next Initialize.
        TTextEditor::Cleanup();
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(memo, Qt::Key(k), mods); }
};

} // namespace

TEST_F(TextWindowController, TheStatusBarShowsPositionModeAndReadOnly)
{
    memo->MoveCaret(1, 3, false);
    c->UpdateStatusBar();
    EXPECT_EQ(c->FieldText(1), QStringLiteral("    2:   4"));
    EXPECT_EQ(c->FieldText(2), QStringLiteral("INS"));
    EXPECT_EQ(c->FieldText(3), QString());
    key(Qt::Key_Insert);
    EXPECT_TRUE(TTextEditor::Instance()->Overtype()) << "Insert is reported to the settings";
    // There is no UpdateStatusBar call before this: the key itself has to refresh the field.
    EXPECT_EQ(c->FieldText(2), QStringLiteral("OVR"));
    doc->SetIsReadOnly(true);
    c->UpdateStatusBar();
    EXPECT_EQ(c->FieldText(3), QStringLiteral("Read only"));
}

// In a narrow window every status field still shows its whole text, in
// English and German, in insert and overwrite mode.
TEST_F(TextWindowController, StatusFieldsFitTheirTextsInEnglishAndGerman)
{
    QWidget *window = doc->Window();
    window->resize(620, 300);
    window->show();
    // Fills the read-only field too, so that its text is measured with the others.
    doc->SetIsReadOnly(true);
    for (const char *locale : {"eng", "deu"}) {
        ViewsTexts::ApplyLanguage(QLatin1String(locale));
        for (bool overtype : {false, true}) {
            TTextEditor::Instance()->SetOvertype(overtype);
            c->UpdateStatusBar();
            // Lets the status bar lay itself out for the new texts before they are measured.
            QApplication::processEvents();
            QStatusBar *bar = window->findChild<QStatusBar *>(QStringLiteral("StatusBar"));
            ASSERT_TRUE(bar);
            EXPECT_EQ(TextFit::Clipped(*bar), QStringList()) << locale << (overtype ? " overwrite" : " insert");
        }
    }
    // The language is shared by the process, and other tests compare English texts.
    ViewsTexts::ApplyLanguage(QStringLiteral("eng"));
}

TEST_F(TextWindowController, HomeTogglesBetweenTheFirstTextAndColumnZeroAndTabIndentsTheSelection)
{
    memo->MoveCaret(0, 10, false);
    // From column 10 Home goes to the first text at 4, then to 0; from 0 it goes back to 4, and
    // with Shift it selects those four blanks.
    key(Qt::Key_Home);
    EXPECT_EQ(memo->CaretCol(), 4);
    key(Qt::Key_Home);
    EXPECT_EQ(memo->CaretCol(), 0);
    key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(memo->CaretCol(), 4);
    EXPECT_TRUE(memo->textCursor().hasSelection());

    memo->MoveCaret(1, 0, false);
    // The selection ends inside the third line, yet Tab indents that line as well instead of
    // replacing the selected text. Shift+Tab, which Qt reports as Backtab, then still finds the
    // lines selected.
    memo->MoveCaret(2, 2, true);
    key(Qt::Key_Tab);
    EXPECT_EQ(memo->Line(1), QStringLiteral("\tsecond"));
    EXPECT_EQ(memo->Line(2), QStringLiteral("\tthird"));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(memo->Line(1), QStringLiteral("second"));
}

TEST_F(TextWindowController, TheMainWindowFindsTheEditAndFileCommandsOnTheWindow)
{
    auto *edit = AddInControlHost::Query<IEditCommands>(doc->Window());
    auto *file = AddInControlHost::Query<IFileCommands>(doc->Window());
    auto *edit2 = AddInControlHost::Query<IEditCommands2>(doc->Window());
    ASSERT_TRUE(edit && file && edit2);
    auto enabled = [&](int n) {
        // A query that leaves the flag alone counts as disabled.
        bool on = false;
        edit->QueryEditCommandEnabled(n, on);
        return on;
    };
    memo->MoveCaret(0, 0, false);
    EXPECT_FALSE(enabled(0));
    EXPECT_FALSE(enabled(3)) << "copy needs a selection";
    EXPECT_TRUE(enabled(8));
    EXPECT_FALSE(enabled(9)) << "find next needs a search text";
    EXPECT_FALSE(enabled(13));
    memo->MoveCaret(0, 5, true);
    EXPECT_TRUE(enabled(3));
    bool on = false;
    file->QueryFileCommandEnabled(4, on);
    EXPECT_TRUE(on);
    // The flag is still true from the query before, so false proves that this call wrote it.
    file->QueryFileCommandEnabled(1, on);
    EXPECT_FALSE(on) << "plain text cannot be applied";
    edit2->QueryEditCommand2Enabled(3, on);
    EXPECT_TRUE(on);
}

TEST_F(TextWindowController, SearchMarksEveryHitAndAMissSaysSoInTheStatusBar)
{
    int beeps = 0;
    // The host is consulted when a beep is due, so a callback set after the window was made still
    // counts.
    TTextWindowHost::Current().beep = [&] { ++beeps; };
    memo->MoveCaret(0, 0, false);
    c->SetSearch(QStringLiteral("i"), false, false, false);
    EXPECT_TRUE(c->DoSearch(true));
    EXPECT_TRUE(c->SearchHighlightActive());
    EXPECT_EQ(memo->extraSelections().size(), 3); // first, line, third
    key(Qt::Key_Right);
    EXPECT_FALSE(c->SearchHighlightActive()) << "any key removes the highlight";
    c->SetSearch(QStringLiteral("zzz"), false, false, false);
    EXPECT_FALSE(c->DoSearch(true));
    EXPECT_EQ(c->FieldText(0), QStringLiteral("Search text not found."));
    // Counted over both searches: the one with hits stays silent.
    EXPECT_EQ(beeps, 1);
}

TEST_F(TextWindowController, ClearAllAsksWithoutASelectionAndTheExportAddsTheExtensionOnce)
{
    QTemporaryDir dir;
    // The capital extension must be accepted as the filter's own; otherwise out.RTF.rtf would be
    // written.
    QString typed = dir.filePath(QStringLiteral("out.RTF"));
    int filter = 1;
    // Takes the place of the save dialog: it returns the name and writes the filter's number,
    // counted from 1, through f. Both variables are captured by reference, so each Export sees the
    // values set just before it.
    TTextWindowHost::Current().exportFile = [&](const QString &, const QString &, int *f) {
        *f = filter;
        return typed;
    };
    ASSERT_TRUE(c->Export());
    EXPECT_TRUE(QFile::exists(typed));
    EXPECT_FALSE(QFile::exists(typed + QStringLiteral(".rtf")));
    typed = dir.filePath(QStringLiteral("page"));
    filter = 2;
    ASSERT_TRUE(c->Export());
    QFile html(typed + QStringLiteral(".html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_TRUE(html.readAll().contains("second"));
    filter = 3; // all files: no format to write
    EXPECT_FALSE(c->Export());

    // With no selection ClearAll asks first; a refusal leaves the text, while consent empties it
    // and marks the document unsaved.
    answer = false;
    c->ClearAll();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(memo->toPlainText().isEmpty());
    answer = true;
    c->ClearAll();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_FALSE(doc->IsSaved());
}

TEST_F(TextWindowController, TheContextMenuOffersDeactivateOnlyForSymbolsAndChecksSetBookmarks)
{
    // Fetches the menu anew each time, because its entries depend on the document's present
    // language.
    auto captions = [&] {
        QStringList out;
        for (QAction *a : c->ContextMenu()->actions())
            if (!a->isSeparator())
                out << a->text();
        return out;
    };
    EXPECT_FALSE(captions().contains(QStringLiteral("Deactivate")));
    memo->SetBookmark(3, 0);
    QMenu *menu = c->ContextMenu();
    QMenu *toggle = nullptr;
    for (QAction *a : menu->actions())
        if (a->menu() && a->text() == QStringLiteral("&Toggle Bookmarks"))
            toggle = a->menu();
    ASSERT_TRUE(toggle);
    // One action for each bookmark number from 0 to 9, so the index below is the number.
    ASSERT_EQ(toggle->actions().size(), 10);
    EXPECT_TRUE(toggle->actions()[3]->isChecked());
    EXPECT_FALSE(toggle->actions()[2]->isChecked());
    toggle->actions()[3]->trigger();
    EXPECT_FALSE(memo->Bookmarks().contains(3));

    doc->AssignLanguage(QStringLiteral("CAN Symbols"));
    EXPECT_TRUE(captions().contains(QStringLiteral("Deactivate")));
}

TEST_F(TextWindowController, DeactivateAsksNamingTheConnectionsAndClearsTheirSymbols)
{
    QStringList cleared;
    TTextWindowHost &host = TTextWindowHost::Current();
    host.symbolsUsers = [](const QString &) { return QStringList{"CAN 1", "CAN 2"}; };
    host.deactivateSymbols = [&](const QString &file) { cleared << file; };
    answer = false;
    c->Deactivate();
    ASSERT_EQ(asked.size(), 1);
    // Only the beginning and the end of the question are compared; the connections follow the
    // sentence one to a line.
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Deactivate symbols|The symbols file ")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral(":\n\nCAN 1\nCAN 2")));
    EXPECT_TRUE(cleared.isEmpty());
    answer = true;
    c->Deactivate();
    EXPECT_EQ(cleared.size(), 1);
    host.symbolsUsers = [](const QString &) { return QStringList(); };
    c->Deactivate();
    EXPECT_EQ(asked.size(), 2) << "nothing to ask when no connection uses the file";
}

TEST_F(TextWindowController, EnterKeepsTheIndentAndBackspaceUnindentsToTheTabStop)
{
    TTextEditor *editor = TTextEditor::Instance();
    editor->AutoIndent = true;
    editor->BackUnindent = false;
    memo->SetTabStops(4);
    memo->MoveCaret(0, 9, false); // "    first| line"
    key(Qt::Key_Return);
    EXPECT_EQ(memo->Line(1), QStringLiteral("     line")) << "the new line starts with the four blanks";
    EXPECT_EQ(memo->CaretCol(), 4);
    editor->AutoIndent = false;
    key(Qt::Key_Return);
    EXPECT_EQ(memo->Line(2), QStringLiteral(" line")) << "without the option the line starts bare";
    EXPECT_EQ(memo->CaretCol(), 0);

    // Backspace in the leading blanks goes back to the previous stop (4)
    // only with the option; otherwise one character.
    memo->setPlainText(QStringLiteral("      x"));
    memo->MoveCaret(0, 6, false);
    key(Qt::Key_Backspace);
    EXPECT_EQ(memo->Line(0), QStringLiteral("     x"));
    // With stops every 4 columns, the option takes one blank to get from column 5 to 4 and then
    // four to get from 4 to 0; the first step alone would look the same without it.
    editor->BackUnindent = true;
    key(Qt::Key_Backspace);
    EXPECT_EQ(memo->Line(0), QStringLiteral("    x"));
    key(Qt::Key_Backspace);
    EXPECT_EQ(memo->Line(0), QStringLiteral("x"));
    // The settings are written when they go: leave the defaults.
    editor->AutoIndent = true;
    editor->BackUnindent = false;
}

TEST_F(TextWindowController, ShowErrorBeepsOnlyForAPlacedErrorAndKeepsTheRecord)
{
    int beeps = 0;
    TTextWindowHost::Current().beep = [&] { ++beeps; };
    // The wiring reaches the controller only through this callback. TearDown does not reset it,
    // hence the reset at the end of the test.
    TextWindowWiring::SetShowError([](TTextWindow *w, const TParseErrorInfo &e, bool beep) {
        return TTextWindowController::Of(w)->ShowError(e, beep);
    });
    TParseErrorInfo error;
    EXPECT_FALSE(TextWindowWiring::ShowError(doc->Window(), error, true)) << "type 0 shows nothing";
    error.type = 300;
    EXPECT_TRUE(TextWindowWiring::ShowError(doc->Window(), error, true));
    EXPECT_EQ(beeps, 0) << "no place, no beep";
    error = {};
    // Index 15 is the start of the second line, and length 6 covers its one word.
    error.type = 12;
    error.index = 15;
    error.length = 6;
    error.text = QStringLiteral("unknown word");
    EXPECT_TRUE(TextWindowWiring::ShowError(doc->Window(), error, true));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(memo->SelText(), QStringLiteral("second"));
    EXPECT_EQ(c->LastError().text, QStringLiteral("unknown word"));
    EXPECT_TRUE(TextWindowWiring::ShowError(doc->Window(), error, false));
    EXPECT_EQ(beeps, 1);
    TextWindowWiring::SetShowError(nullptr);
}

TEST_F(TextWindowController, HitsTakeTheSearchResultColoursAndTheLockFieldsFollowTheKeys)
{
    // Without the fonts and colours: the item's built-in background.
    EXPECT_EQ(TTextWindowController::SearchResultFormat().background().color(), QColor(255, 229, 153));
    TFontsAndColors::Initialize();
    // The elements have to be registered before Find can return the text editor's.
    StandardElements::Register();
    TDisplayItem *item = TFontsAndColors::Find(QLatin1String(StandardElements::kTextEditor))
                             ->FindDisplayItem(QStringLiteral("searchresult"));
    item->SetForeColor(TColor(0x0000FF)); // red in the registry's byte order
    item->SetBackColor(clAutoColor);
    item->SetFontStyle(fsBold | fsUnderline);
    c->SetSearch(QStringLiteral("second"), true, true, false);
    memo->MoveCaret(0, 0, false);
    ASSERT_TRUE(c->DoSearch(true));
    const QTextCharFormat hit = memo->extraSelections().value(0).format;
    EXPECT_EQ(hit.foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(hit.hasProperty(QTextFormat::BackgroundBrush)) << "an automatic colour leaves the text's own";
    EXPECT_EQ(hit.fontWeight(), QFont::Bold);
    EXPECT_TRUE(hit.fontUnderline());
    EXPECT_FALSE(hit.fontItalic());
    // Without the cleanup, later tests would get the red format instead of the built-in
    // background.
    TFontsAndColors::Cleanup();

    bool caps = true, num = false;
    // The lock states are read again at each UpdateStatusBar, so changing the two variables is
    // enough to switch the fields.
    TTextWindowHost::Current().capsLock = [&] { return caps; };
    TTextWindowHost::Current().numLock = [&] { return num; };
    c->UpdateStatusBar();
    EXPECT_EQ(c->FieldText(4), QStringLiteral("CAPS"));
    EXPECT_EQ(c->FieldText(5), QString());
    caps = false;
    num = true;
    c->UpdateStatusBar();
    EXPECT_EQ(c->FieldText(4), QString());
    EXPECT_EQ(c->FieldText(5), QStringLiteral("NUM"));
}

/*
 * Puts small symbol files into a temporary folder, opens the error dialog on them and compares
 * both the memo and the bytes on disk. Prepare loads the file and marks the error; Reopen writes
 * the memo back and accepts, while Close leaves the file alone. Failures to save or load are
 * observed through a replaced message box presenter.
 */
#include "symedit/ui/DlgSymError.h"
#include "symedit/ui/ImagesModule.h"

#include "common/AfxMessageBox.h"
#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file looks the same as an
// empty one.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any earlier content. The file is closed on return, so the dialog then reads everything
// that was written. A failed open ends only this helper, not the calling test.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The line counts from 1 and appears in the message. The index is an offset from the start of the
// text and alone places the mark: 18 is the 17 characters of "FormatVersion=6.0" plus the line
// end.
TParseErrorInfo ErrorAt(int line, int index, int length)
{
    TParseErrorInfo e;
    e.nLine = line;
    e.nIndex = index;
    e.nLength = length;
    e.sDescription = QStringLiteral("Unknown keyword");
    return e;
}

} // namespace

TEST(SymErrorDialog, MarksTheErrorBackwards)
{
    RegisterSymEditTexts();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.sym"));
    WriteAll(file, "FormatVersion=6.0\nBadKey=1\n");
    TSymErrorDlg dialog(nullptr, file, ftNormal, QString());
    ASSERT_TRUE(dialog.Prepare(ErrorAt(2, 18, 6)));
    // The length is negative because the selection runs backwards, from its anchor at 24 to the
    // cursor at 18. The cursor thus stands at the start of the error.
    EXPECT_EQ(dialog.Memo()->SelLength(), -6);
    EXPECT_EQ(dialog.Memo()->SelText(), QStringLiteral("BadKey"));
    EXPECT_EQ(dialog.Memo()->textCursor().position(), 18);
    EXPECT_EQ(dialog.Description()->text(), QStringLiteral("[Line 2] Unknown keyword"));
    EXPECT_TRUE(dialog.ReopenButton()->isEnabled());
    EXPECT_FALSE(dialog.Memo()->isReadOnly());
    // A position beyond the text is clamped; length 0 selects nothing.
    ASSERT_TRUE(dialog.Prepare(ErrorAt(9, 5000, 40)));
    EXPECT_EQ(dialog.Memo()->SelLength(), 0);
    ASSERT_TRUE(dialog.Prepare(ErrorAt(0, 3, 0)));
    EXPECT_EQ(dialog.Memo()->textCursor().position(), 3);
    EXPECT_FALSE(dialog.Memo()->textCursor().hasSelection());
}

TEST(SymErrorDialog, TheLibrarysKeywordsAreColoured)
{
    RegisterSymEditTexts();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("k.sym"));
    WriteAll(file, "FormatVersion=6.0\nSig=Speed unsigned 16\n");
    TSymErrorDlg dialog(nullptr, file, ftNormal, QString(), {QStringLiteral("unsigned")});
    ASSERT_TRUE(dialog.Prepare(ErrorAt(2, 0, 0)));
    // Without the list no rule covers the word.
    bool marked = false;
    // "Sig=Speed " takes 10 characters and "unsigned" 8, so the keyword's span has to start at 10
    // with length 8.
    for (const TMemoHighlighter::TSpan &s : dialog.Memo()->Highlighter()->Spans(QStringLiteral("Sig=Speed unsigned 16"), -1, nullptr))
        marked = marked || (s.start == 10 && s.length == 8);
    EXPECT_TRUE(marked);
}

TEST(SymErrorDialog, CaptionsAndReadOnlyFiles)
{
    RegisterSymEditTexts();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("gateway.sym"));
    WriteAll(file, "x\n");
    // The file type alone makes the difference here: the file can be written, but as a read-only
    // type it must not be edited or reopened.
    TSymErrorDlg dialog(nullptr, file, ftReadOnlyDBC, QString());
    ASSERT_TRUE(dialog.Prepare(ErrorAt(1, 0, 1)));
    EXPECT_TRUE(dialog.windowTitle().contains(QLatin1String("(Read-only)")));
    EXPECT_FALSE(dialog.ReopenButton()->isEnabled());
    EXPECT_TRUE(dialog.Memo()->isReadOnly());
    const QString caption = TSymErrorDlg::CaptionFor(QStringLiteral("/home/user/Projects/Vehicles/Truck/Body/Symbols/gateway.sym"), ftNormal);
    // Takes the part between the two quotes, which is the shortened path. It may have at most 30
    // characters including the dots, and the file name at its end must stay whole.
    const QString inner = caption.section(QLatin1Char('\''), 1, 1);
    EXPECT_LE(inner.size(), 30);
    EXPECT_TRUE(inner.endsWith(QLatin1String("gateway.sym")));
    EXPECT_TRUE(inner.contains(QLatin1String("...")));
}

TEST(SymErrorDialog, ReopenKeepsMarkAndLineEndsAndAFailureKeepsTheFile)
{
    RegisterSymEditTexts();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.sym"));
    // The literal is split after the byte order mark because a hex escape takes in all hex digits
    // that follow, and the F of "FormatVersion" is one. The mark, the two-byte character and the
    // CRLF line ends all have to survive the round trip.
    const QByteArray original("\xEF\xBB\xBF" "FormatVersion=6.0\r\nTitle=\"M\xC3\xBCller\"\r\nBad\r\n");
    WriteAll(file, original);
    {
        TSymErrorDlg dialog(nullptr, file, ftNormal, QStringLiteral("Courier New"));
        ASSERT_TRUE(dialog.Prepare(ErrorAt(3, 0, 0)));
        // toPlainText() returns bare line feeds, so saving has to bring back the CRLF ends. The
        // braces must reach the file as plain text.
        dialog.Memo()->setPlainText(dialog.Memo()->toPlainText().replace(QLatin1String("Bad"), QLatin1String("{SEND}")));
        dialog.ReopenButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(ReadAll(file), QByteArray("\xEF\xBB\xBF" "FormatVersion=6.0\r\nTitle=\"M\xC3\xBCller\"\r\n{SEND}\r\n"));
    // Close leaves the file untouched, even after edits.
    {
        TSymErrorDlg dialog(nullptr, file, ftNormal, QString());
        ASSERT_TRUE(dialog.Prepare(ErrorAt(1, 0, 0)));
        dialog.Memo()->setPlainText(QStringLiteral("changed"));
        dialog.CloseButton()->click();
    }
    EXPECT_TRUE(ReadAll(file).endsWith("{SEND}\r\n"));
    // A write that cannot take the file's place (a folder stands there now; the tests may run
    // as root, whom permissions do not stop): the message, the dialog stays open, no temporary
    // file is left behind.
    QList<TMessageBoxRequest> boxes;
    // Collects the boxes instead of showing them. It refers to the local list, so the previous
    // presenter is restored after use.
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r;
        return int(mrOk);
    });
    {
        TSymErrorDlg dialog(nullptr, file, ftNormal, QString());
        ASSERT_TRUE(dialog.Prepare(ErrorAt(1, 0, 0)));
        // Swapped only after Prepare has read the file, so that loading succeeds and it is the
        // saving that fails.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QDir().mkdir(file));
        dialog.Memo()->setPlainText(QStringLiteral("lost?"));
        dialog.ReopenButton()->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].Instruction, QStringLiteral("Error while saving"));
    // Lists files only, so the folder now standing at the file's name does not count, but a
    // left-over temporary file would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // An unreadable file: a message, no dialog.
    boxes.clear();
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r;
        return int(mrOk);
    });
    // The file cannot be read, so the call returns false after a single message. No answer is
    // queued for a dialog, because none may open.
    EXPECT_FALSE(ShowSymbolFileError(nullptr, dir.filePath(QStringLiteral("missing.sym")), ftNormal, QString(), ErrorAt(1, 0, 0)));
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(boxes.size(), 1);
}

// A file of one huge line: the dialog shows a bounded part of it, marks the error in what it
// shows, and offers no write-back of the cut text.
TEST(SymErrorDialog, ALongLineIsShownCutAndReadOnly)
{
    RegisterSymEditTexts();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.sym"));
    const QByteArray huge(3'000'000, 'x');
    WriteAll(file, "FormatVersion=6.0\n" + huge + "\nBadKey=1\n");
    TSymErrorDlg dialog(nullptr, file, ftNormal, QString());
    // The error covers the whole line of 3,000,000 characters, far more than the memo will show.
    ASSERT_TRUE(dialog.Prepare(ErrorAt(2, 18, huge.size())));
    EXPECT_LT(dialog.Memo()->toPlainText().size(), 70'000);
    EXPECT_EQ(dialog.Memo()->textCursor().position(), 18);
    // The mark is cut along with the text. Its length is negated since errors are marked
    // backwards.
    EXPECT_GT(-dialog.Memo()->SelLength(), 60'000);
    EXPECT_TRUE(dialog.Memo()->isReadOnly());
    EXPECT_FALSE(dialog.ReopenButton()->isEnabled());
    // A place after the cut line is found in the shown text.
    ASSERT_TRUE(dialog.Prepare(ErrorAt(3, 18 + huge.size() + 1, 6)));
    // The index passed is 18 + 3,000,000 + 1 = 3,000,019, far beyond the end of the shown text.
    // Finding the word proves that the removed characters are subtracted and the position is not
    // merely clamped.
    EXPECT_EQ(dialog.Memo()->SelText(), QStringLiteral("BadKey"));
    // Lines the library reads are shown whole and stay editable.
    WriteAll(file, "FormatVersion=6.0\n" + QByteArray(60'000, 'y') + "\n");
    // Prepare reads the file again, so the same dialog drops its read-only state. The text now has
    // 18 + 60,000 + 1 characters, and more than 60,000 of them shown means that the long line was
    // not cut.
    ASSERT_TRUE(dialog.Prepare(ErrorAt(2, 18, 5)));
    EXPECT_GT(dialog.Memo()->toPlainText().size(), 60'000);
    EXPECT_TRUE(dialog.ReopenButton()->isEnabled());
}

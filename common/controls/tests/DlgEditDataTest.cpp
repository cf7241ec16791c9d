/*
 * Follows a value from a hex string in a QVariant into the dialog's hex editor and back out as a
 * string. The first test goes through the blocking EditDataBytes call, whose answer has to be
 * queued beforehand; the others hold a dialog themselves, where accept() moves the editor's bytes
 * into DataValue(). Byte layout, window size, language and the message box presenter live outside
 * a single dialog, so the order in which they are set, used and put back matters.
 */
#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "common/controls/ControlsTexts.h"
#include "common/controls/DlgEditData.h"
#include "common/controls/HexEditor.h"
#include "tests/support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Opening with WriteOnly cuts an existing file to nothing first. The file closes when f leaves
// scope, so the content is on disk before a caller opens the returned path.
QString writeFile(const QString &name, const QByteArray &content)
{
    const QString path = QDir(TestEnvironment::root()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Presses OK (or Cancel) of the dialog that EditDataBytes shows.
void answerModal(bool ok, int *shownBytes = nullptr)
{
    // Must be queued before the dialog opens: EditDataBytes blocks, and the timer fires inside the
    // event loop that the modal dialog runs.
    QTimer::singleShot(0, [ok, shownBytes] {
        auto *d = qobject_cast<TEditDataDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        // Read before the dialog closes, while it surely still exists.
        if (shownBytes)
            *shownBytes = d->HexEditor()->DataSize();
        ok ? d->accept() : d->reject();
    });
}

} // namespace

TEST(DlgEditData, ValueRules)
{
    // The size comes from the string, or from maxBits when the string is empty: 20 bits give 2
    // whole bytes. An odd last digit is dropped ("abc" becomes AB) and a character that is no hex
    // digit counts as 0 ("12G4" becomes 1204). A number or a null value shows no bytes even with
    // 64 bits allowed.
    const struct {
        QVariant value;
        int maxBits;
        int bytes;
        const char *result;
    } cases[] = {{QString("0102"), 0, 2, "0102"},  {QString(""), 20, 2, "0000"},
                 {QString("abc"), 0, 1, "AB"},      {QVariant(5), 64, 0, ""},
                 {QVariant(), 64, 0, ""},           {QString(""), 0, 0, ""},
                 {QString("12G4"), 0, 2, "1204"}};
    for (const auto &c : cases) {
        QVariant value = c.value;
        // Starts at -1 so that a dialog that never opened differs from one showing 0 bytes.
        int shown = -1;
        answerModal(true, &shown);
        ASSERT_TRUE(EditDataBytes(nullptr, value, c.maxBits)) << c.value.toString().toStdString();
        EXPECT_EQ(shown, c.bytes) << c.value.toString().toStdString();
        EXPECT_EQ(value.toString(), QString(c.result)) << c.value.toString().toStdString();
    }
    QVariant value = QString("0102");
    answerModal(false);
    EXPECT_FALSE(EditDataBytes(nullptr, value, 0));
    EXPECT_EQ(value.toString(), "0102");
}

TEST(DlgEditData, EditsReachTheValueOnOkOnly)
{
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("0000"), 0);
    dialog.show();
    THexEditor *hex = dialog.HexEditor();
    EXPECT_EQ(dialog.SizeLabel()->text(), "2 Bytes");
    // Each key fills half a byte, high half first: "a" and "b" make AB, and "1" goes into the high
    // half of the next byte, giving 10.
    QTest::keyClicks(hex, "ab1");
    EXPECT_EQ(hex->Byte(0), 0xAB);
    EXPECT_EQ(hex->Byte(1), 0x10);
    EXPECT_TRUE(hex->IsByteChanged(0));
    EXPECT_EQ(hex->DataSize(), 2) << "typing never adds bytes";
    EXPECT_EQ(dialog.DataValue().toString(), "0000");
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "AB10");
}

TEST(DlgEditData, LoadingKeepsTheSize)
{
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("FFFFFFFFFFFFFFFF"), 0);
    dialog.show();
    // Three bytes go into eight: the rest turns to 00 and does not keep its old FF.
    ASSERT_TRUE(dialog.LoadFromFile(writeFile("short.bin", QByteArray::fromHex("010203"))));
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "0102030000000000");

    // Of the 20 bytes only the first eight are taken. The dialog object outlives accept(), so it
    // can be loaded again.
    ASSERT_TRUE(dialog.LoadFromFile(writeFile("long.bin", QByteArray(20, '\x7F'))));
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "7F7F7F7F7F7F7F7F");

    ASSERT_TRUE(dialog.LoadFromFile(writeFile("empty.bin", QByteArray())));
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "7F7F7F7F7F7F7F7F") << "an empty file changes nothing";
}

TEST(DlgEditData, FilesThatFailAreReportedAndChangeNothing)
{
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("0102"), 0);
    dialog.show();
    QStringList errors;
    // Takes the place of the real message box, which would wait for a user.
    SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        errors.append(r.Instruction + r.Content);
        EXPECT_EQ(r.Type, mtError);
        return int(mrOk);
    });
    const QString missing = QDir(TestEnvironment::root()).filePath("no such file.bin");
    EXPECT_FALSE(dialog.LoadFromFile(missing));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.at(0).contains("no such file.bin"));
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "0102");

    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(dialog.SaveToFile(QDir(TestEnvironment::root()).filePath("no folder/out.bin")));
    EXPECT_EQ(errors.count(), 2);
    // The presenter refers to the local list of errors and has to go before that list does.
    SetMessageBoxPresenter({});
}

TEST(DlgEditData, SaveWritesTheBytesAndClearZeroes)
{
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("A1B2C3"), 0);
    dialog.show();
    // Longer than the three bytes saved over it, so leftovers of the old content would show in the
    // comparison.
    const QString path = writeFile("out.bin", "old content");
    ASSERT_TRUE(dialog.SaveToFile(path));
    EXPECT_EQ(readFile(path), QByteArray::fromHex("A1B2C3"));
    dialog.ClearData();
    EXPECT_TRUE(dialog.HexEditor()->IsByteChanged(2));
    dialog.accept();
    EXPECT_EQ(dialog.DataValue().toString(), "000000");
}

TEST(DlgEditData, LayoutAndPlaceAreRemembered)
{
    {
        TEditDataDialog dialog;
        dialog.HexEditor()->SetBytesPerRow(16);
        dialog.HexEditor()->SetBytesPerColumn(2);
        dialog.setGeometry(40, 50, 400, 300);
    }
    TEditDataDialog again;
    EXPECT_EQ(again.HexEditor()->BytesPerRow(), 16);
    EXPECT_EQ(again.HexEditor()->BytesPerColumn(), 2);
    EXPECT_EQ(again.size(), QSize(400, 300));

    const QRect desktop(0, 0, 1920, 1080);
    // 1800 + 400 passes the right edge at 1920, so left becomes 1920 - 400 = 1520.
    EXPECT_EQ(TEditDataDialog::FitIntoDesktop(QRect(1800, 100, 400, 300), desktop), QRect(1520, 100, 400, 300));
    // Both directions at once: left -50 rises to 0, and top becomes 1080 - 300 = 780.
    EXPECT_EQ(TEditDataDialog::FitIntoDesktop(QRect(-50, 900, 400, 300), desktop), QRect(0, 780, 400, 300));
    // Wider than the desktop: the left edge wins at 0 and the width stays 2000.
    EXPECT_EQ(TEditDataDialog::FitIntoDesktop(QRect(100, 100, 2000, 300), desktop), QRect(0, 100, 2000, 300));
}

TEST(DlgEditData, CtrlTabLeavesTheHexEditor)
{
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("00"), 0);
    dialog.show();
    // hasFocus() is true only for a widget in the active window.
    QApplication::setActiveWindow(&dialog);
    dialog.HexEditor()->setFocus();
    QTest::keyClick(dialog.HexEditor(), Qt::Key_Tab);
    EXPECT_TRUE(dialog.HexEditor()->hasFocus()) << "Tab switches between the columns";
    EXPECT_TRUE(dialog.HexEditor()->CaretInCharacters());
    QTest::keyClick(dialog.HexEditor(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(dialog.HexEditor()->hasFocus());
}

TEST(DlgEditData, GermanTexts)
{
    // German chosen before the dialog exists, then switched back while it is open.
    ASSERT_TRUE(ZentApplyLanguage(ControlsTexts::Localizer(), 7));
    TEditDataDialog dialog;
    dialog.SetDataValue(QString("0102"), 0);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Daten bearbeiten");
    EXPECT_EQ(dialog.SizeLabel()->text(), "2 Bytes");
    // A dialog already open changes its texts at once.
    ZentApplyLanguage(ControlsTexts::Localizer(), 9);
    EXPECT_EQ(dialog.windowTitle(), "Edit Data");
}

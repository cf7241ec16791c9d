/*
 * Runs the outside-change check against a real temporary file whose modification time is set by
 * hand, so nothing waits for the clock. The fixture records the file at 10:00 and replaces the
 * three callbacks with counters and canned answers. A test then moves the file's time or
 * permissions, calls OnActivation and reads the counters and the returned file type.
 */
#include "symedit/ui/OutsideChangeCheck.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// ReadWrite opens without truncating, and setFileTime needs the file open. A failed ASSERT leaves
// this helper alone; the calling test runs on.
void Touch(const QString &path, const QDateTime &when)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

struct TCheckFixture
{
    QTemporaryDir dir;
    // Initialised from dir, so it has to stay declared after it.
    QString file = dir.filePath(QStringLiteral("a.sym"));
    TOutsideChangeCheck check;
    int asked = 0, reloads = 0, saveQuestions = 0;
    bool answerYes = false;
    TOutsideChangeCheck::TSaveAnswer saveAnswer = TOutsideChangeCheck::saSaved;

    TCheckFixture()
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // Closed before the time is set, since a later flush of the byte would replace that time.
        f.close();
        Touch(file, QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        check.Record(file);
        check.AskReload = [this](const QString &) {
            ++asked;
            // Activations while the question is up are not checked again.
            EXPECT_EQ(check.OnActivation(file, ftNormal, false), ftNormal);
            return answerYes;
        };
        check.SaveAsQuestion = [this] {
            ++saveQuestions;
            return saveAnswer;
        };
        check.Reload = [this] { ++reloads; };
    }
    void changeOutside(int minute) { Touch(file, QDateTime(QDate(2026, 1, 1), QTime(10, minute))); }
};

} // namespace

TEST(OutsideChange, AskedOnceAndNoDoesNotRepeat)
{
    TCheckFixture f;
    f.check.OnActivation(f.file, ftNormal, false);
    EXPECT_EQ(f.asked, 0);
    f.changeOutside(5);
    f.check.OnActivation(f.file, ftNormal, false);
    // The time is still 10:05 and the answer was No, so this activation must stay silent.
    f.check.OnActivation(f.file, ftNormal, false);
    EXPECT_EQ(f.asked, 1);
    EXPECT_EQ(f.reloads, 0);
    f.changeOutside(6);
    f.answerYes = true;
    f.check.OnActivation(f.file, ftNormal, false);
    EXPECT_EQ(f.asked, 2);
    EXPECT_EQ(f.reloads, 1);
    EXPECT_EQ(f.saveQuestions, 0);
}

TEST(OutsideChange, ModifiedDocumentAsksToSaveFirst)
{
    TCheckFixture f;
    f.answerYes = true;
    f.saveAnswer = TOutsideChangeCheck::saCancel;
    f.changeOutside(5);
    f.check.OnActivation(f.file, ftNormal, true);
    EXPECT_EQ(f.saveQuestions, 1);
    EXPECT_EQ(f.reloads, 0) << "Cancel keeps the document";
    // Same 10:05 as before: cancelling the save question must not bring the reload question back.
    f.check.OnActivation(f.file, ftNormal, true);
    EXPECT_EQ(f.asked, 1) << "and the new time was recorded";
    f.saveAnswer = TOutsideChangeCheck::saSaved;
    f.changeOutside(7);
    f.check.OnActivation(f.file, ftNormal, true);
    EXPECT_EQ(f.saveQuestions, 2);
    EXPECT_EQ(f.reloads, 1);
}

TEST(OutsideChange, DeletedAndReadOnlyFiles)
{
    TCheckFixture f;
    QFile::setPermissions(f.file, QFileDevice::ReadOwner);
    // As root every file is writable; the rule is tested where permissions bite.
    if (!QFileInfo(f.file).isWritable())
        EXPECT_EQ(f.check.OnActivation(f.file, ftNormal, false), ftReadOnly);
    QFile::setPermissions(f.file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(TOutsideChangeCheck::CheckFileReadOnly(f.file, ftReadOnly), ftNormal);
    // The file is writable here, yet this type stays, whereas ftReadOnly went back to ftNormal.
    EXPECT_EQ(TOutsideChangeCheck::CheckFileReadOnly(f.file, ftReadOnlyDBC), ftReadOnlyDBC);
    ASSERT_TRUE(QFile::remove(f.file));
    // With the file gone there is no time to compare: the type is kept and nothing is asked.
    EXPECT_EQ(f.check.OnActivation(f.file, ftNormal, false), ftNormal);
    EXPECT_EQ(f.asked, 0);
}

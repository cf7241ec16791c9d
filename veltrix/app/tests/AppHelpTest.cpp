// The main program's help: the page of the language beside the program,
// opened at the help context's anchor; a missing page is a warning.
#include "veltrix/app/AppHelp.h"

#include "common/AfxMessageBox.h"
#include "veltrix/app/AppTexts.h"

#include <QFile>

#include <gtest/gtest.h>

// Swaps the two hooks through which help reaches the user, the URL opener and the message box
// presenter, for lambdas that record what they receive, so no page or dialog appears. Each setter
// returns the hook it replaced, and the last lines of a test put it back, because the lambda
// captures locals of that test.
TEST(AppHelp, OpensThePageOfTheLanguageAtTheContext)
{
    QList<QUrl> opened;
    const AppHelp::TOpener previous = AppHelp::SetOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    for (const char *language : {"enu", "deu"}) {
        AppTexts::ApplyLanguage(QLatin1String(language));
        ASSERT_TRUE(QFile::exists(AppHelp::HelpFilePath())) << AppHelp::HelpFilePath().toStdString();
        EXPECT_TRUE(AppHelp::ShowContext(10401));
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last().fragment(), QStringLiteral("10401"));
        // With "deu" the file must end in Help/Veltrix_deu.html, so both the page and the anchor
        // are checked for each language.
        EXPECT_TRUE(opened.last().toLocalFile().endsWith(QStringLiteral("Help/Veltrix_%1.html").arg(QLatin1String(language))));
        // Every topic the dialogs ask for is an anchor of the page.
        QFile page(AppHelp::HelpFilePath());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        const QByteArray html = page.readAll();
        for (int context : {10400, 10401, 10402, 10403, 10404, 10405, 10406, 10407, 10408, 10409, 10410, 10411, 10412,
                            10413, 10414, 10415, 12000, 12001, 12002, 12003, 12005, 12007, 12008, 12010})
            EXPECT_TRUE(html.contains("id=\"" + QByteArray::number(context) + '"')) << language << ' ' << context;
    }
    // The language in force is shared by the whole process, so the loop's last choice, "deu", must
    // not reach later tests.
    AppTexts::ApplyLanguage(QStringLiteral("enu"));
    AppHelp::SetOpener(previous);
}

TEST(AppHelp, AMissingPageIsAWarningNamingIt)
{
    QStringList warnings;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        warnings << r.Content;
        return int(mrOk);
    });
    // The suffix gives a path that names no file while the installed page stays untouched.
    const QString path = AppHelp::HelpFilePath() + QStringLiteral(".missing");
    EXPECT_FALSE(AppHelp::ShowFile(path, 10400));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(path));
    SetMessageBoxPresenter(previous);
}

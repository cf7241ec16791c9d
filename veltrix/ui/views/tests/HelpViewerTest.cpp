// The program's help as the dialogs reach it: every Help button and F1 of
// the dialog packages open the dialog's own page in the language, others
// the contents at their anchor; without a desktop browser the page shows in
// the program's HTML window.
#include "veltrix/ui/views/HelpViewer.h"

#include "packages/dialogs/DialogFrame.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/ui/views/HtmlWindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>

#include <gtest/gtest.h>

namespace {

// The help contexts of the dialog packages' forms.
constexpr int kDialogContexts[] = {10300, 10600, 10610, 10700, 10900, 11000, 11100, 11300,
                                   11600, 11800, 11900, 12100, 12200, 12300, 12400};

struct HelpViewerTest : ::testing::Test {
    QList<QUrl> opened;
    AppHelp::TOpener previous;
    void SetUp() override { HelpViewer::Install(); }
    void TearDown() override
    {
        AppHelp::SetOpener(previous);
        HelpViewer::Uninstall();
        AppTexts::ApplyLanguage(QStringLiteral("enu"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<THtmlWindow *>(w))
                delete w;
    }
    void watch()
    {
        previous = AppHelp::SetOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
};

} // namespace

TEST_F(HelpViewerTest, EveryDialogHelpRequestOpensTheDialogsPageInTheLanguage)
{
    watch();
    for (const char *language : {"enu", "deu"}) {
        AppTexts::ApplyLanguage(QLatin1String(language));
        for (int context : kDialogContexts) {
            opened.clear();
            emit DialogHelp().HelpRequested(context);
            ASSERT_EQ(opened.size(), 1) << context;
            const QString file = opened[0].toLocalFile();
            EXPECT_TRUE(file.endsWith(QStringLiteral("Help/Topics/%1_%2.html").arg(context).arg(QLatin1String(language))))
                << file.toStdString();
            EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
        }
        // A topic without a page of its own: the contents at its anchor.
        opened.clear();
        emit DialogHelp().HelpRequested(10401);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].fragment(), QStringLiteral("10401"));
        EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("Help/Veltrix_%1.html").arg(QLatin1String(language))));
    }
}

// Offscreen there is no desktop to show a page: the program's own window does.
TEST_F(HelpViewerTest, WithoutADesktopBrowserThePageShowsInTheProgramsHtmlWindow)
{
    ASSERT_FALSE(AppHelp::DesktopBrowserAvailable());
    AppTexts::ApplyLanguage(QStringLiteral("deu"));
    EXPECT_TRUE(AppHelp::ShowContext(11800));
    THtmlWindow *shown = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *html = qobject_cast<THtmlWindow *>(w))
            shown = html;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->FileName().endsWith(QStringLiteral("Topics/11800_deu.html")));
    EXPECT_TRUE(shown->Browser()->toPlainText().contains(QStringLiteral("Add-In-Manager")));
    EXPECT_TRUE(AppHelp::ShowContext(0)) << "Help > Contents";
    EXPECT_TRUE(AppHelp::ShowContext(10401));
}

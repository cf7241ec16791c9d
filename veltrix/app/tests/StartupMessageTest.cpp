// Messages of the program's start (a damaged installation, a failed "-ex"
// command) are the program's own message box: one text under the caption,
// the program's OK button in the user's language.
#include "veltrix/app/Veltrix.h"

#include "common/AfxMessageBox.h"
#include "common/MessageBoxTexts.h"
#include "common/ZentLanguage.h"
#include "veltrix/app/App.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <memory>

TEST(StartupMessage, IsTheProgramsBoxInTheUsersLanguage)
{
    struct TCase
    {
        TMsgKind kind;
        const char *caption;
        TMsgDlgType type;
        QMessageBox::Icon icon;
        const char *title;
    };
    // An empty caption gives the program's name as title; a given one, such as "Start", is kept.
    // The kind decides both the request's type and the icon of the finished box.
    const TCase cases[] = {
        {TMsgKind::Error, "", mtError, QMessageBox::Critical, "Veltrix"},
        {TMsgKind::Warning, "Start", mtWarning, QMessageBox::Warning, "Start"},
        {TMsgKind::Information, "", mtInformation, QMessageBox::Information, "Veltrix"},
    };
    for (const int language : {ZENT_LANGUAGE_GERMAN, ZENT_LANGUAGE_ENGLISH}) {
        // Applied before the request and the box are made, because the button's text depends on
        // the language in force.
        ZentApplyCommonLanguage(language);
        for (const TCase &c : cases) {
            // The CR LF in the text must arrive as a single LF, in the request and in the box
            // alike.
            const TMessageBoxRequest r =
                StartupMessageRequest(c.kind, QString::fromLatin1(c.caption), QStringLiteral("line 1\r\nline 2"));
            EXPECT_EQ(r.Type, c.type);
            EXPECT_EQ(r.Buttons, MsgButtons({mbOK}));
            EXPECT_EQ(r.Title, QLatin1String(c.title));
            EXPECT_EQ(r.Content, QStringLiteral("line 1\nline 2"));
            // The box is only built and inspected, never run, so the test does not wait for a
            // click.
            const std::unique_ptr<QMessageBox> box(AfxCreateMessageBox(r));
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->text(), QStringLiteral("line 1\nline 2"));
            // Stops the test here if the count is wrong, since front() on an empty list is
            // undefined.
            ASSERT_EQ(box->buttons().size(), 1);
            EXPECT_EQ(box->buttons().front()->text(), ZentGetResourceString(AfxTools_ButtonOK)) << language;
        }
    }
    // The language is shared by the whole process, so later tests get English again.
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
}

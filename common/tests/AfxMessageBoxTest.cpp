/*
 * Checks what a message box is asked to show, which result it returns and which language its
 * buttons use. The fixture tests install a presenter that records each request and answers at
 * once, so no window opens and the calls return directly. The AfxMessageBoxShown tests work on
 * real boxes, either created without being shown or answered by a timer set beforehand. The
 * language is global to the process, so tests that switch to German go back to English.
 */
#include "common/AfxMessageBox.h"

#include "common/ZentLanguage.h"
#include "common/QtTranslations.h"
#include "common/tests/QtPrinters.h"
#include "platform/threads/MainThread.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Answers every box with a fixed result and remembers what it was asked.
class AfxMessageBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Veltrix"));
        // The presenter captures this, and the one it replaces is kept so that TearDown can put it
        // back.
        m_previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &request) {
            m_requests.push_back(request);
            // Remembers the thread the presenter ran on, for the test that calls from a worker.
            m_threads.push_back(std::this_thread::get_id());
            return m_answer;
        });
    }
    // Must run after each test: a presenter left in place would point to a destroyed fixture.
    void TearDown() override { SetMessageBoxPresenter(m_previous); }

    TMessageBoxPresenter m_previous;
    std::vector<TMessageBoxRequest> m_requests;
    std::vector<std::thread::id> m_threads;
    int m_answer = mrYes;
};

TEST_F(AfxMessageBox, InstructionFormForTheTaskDialogButtons)
{
    // The leading :: is needed because inside these tests the plain name means the fixture class,
    // not the function.
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("Save the changes?"), mtConfirmation,
                              MsgButtons({mbYes, mbNo, mbCancel})), mrYes);
    ASSERT_EQ(m_requests.size(), 1u);
    const TMessageBoxRequest &r = m_requests[0];
    EXPECT_TRUE(r.TaskDialog);
    EXPECT_EQ(r.Title, QStringLiteral("Veltrix"));
    EXPECT_EQ(r.Instruction, QStringLiteral("Confirm"));
    EXPECT_EQ(r.Content, QStringLiteral("Save the changes?"));

    ::AfxMessageBox(QStringLiteral("text"), mtWarning, MsgButtons({mbClose}), QStringLiteral("Caption"));
    // A caption given by the caller replaces the word for the message type; without one, mtWarning
    // would supply its own.
    EXPECT_EQ(m_requests[1].Instruction, QStringLiteral("Caption"));
    ::AfxMessageBox(QStringLiteral("text"), mtCustom, MsgButtons({mbOK}));
    // mtCustom has no word of its own, so the instruction stays empty.
    EXPECT_EQ(m_requests[2].Instruction, QString());
}

TEST_F(AfxMessageBox, TypeWordIsLocalized)
{
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    ::AfxMessageBox(QString(), QStringLiteral("Datei fehlt"), mtError, MsgButtons({mbOK}));
    ::AfxMessageBox(QStringLiteral("Frage"), mtConfirmation, MsgButtons({mbYes, mbNo}));
    // English is restored before the first ASSERT, as a failed ASSERT leaves the test at once and
    // would keep German for the tests that follow.
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
    ASSERT_EQ(m_requests.size(), 2u);
    EXPECT_EQ(m_requests[0].Instruction, QStringLiteral("Fehler"));
    EXPECT_EQ(m_requests[1].Instruction, QString::fromUtf8("Bestätigen"));
}

TEST_F(AfxMessageBox, OneTextForTheOtherButtonSets)
{
    // With these button sets, instruction and text are joined into one, with an empty line between
    // them. A full stop is added to the instruction only if it has none, and an empty instruction
    // adds neither stop nor blank line. Of the three sets, only Abort, Retry, Ignore is not
    // centred on the active window.
    struct { const char *instruction; TMsgDlgButtons buttons; const char *content; bool centred; } cases[] = {
        {"Cannot read the file", MsgButtons({mbAbort, mbRetry, mbIgnore}),
         "Cannot read the file.\r\n\r\nDisk error", false},
        {"Cannot read the file.", MsgButtons({mbOK, mbHelp}), "Cannot read the file.\r\n\r\nDisk error", true},
        {"", MsgButtons({mbYesToAll, mbYes, mbNo}), "Disk error", true},
    };
    for (const auto &c : cases)
        ::AfxMessageBox(QString::fromLatin1(c.instruction), QStringLiteral("Disk error"), mtWarning, c.buttons);
    ASSERT_EQ(m_requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(m_requests[i].TaskDialog);
        EXPECT_EQ(m_requests[i].Instruction, QString());
        EXPECT_EQ(m_requests[i].Content, QString::fromLatin1(cases[i].content));
        EXPECT_EQ(m_requests[i].CenterOnActiveWindow, cases[i].centred);
    }
}

TEST_F(AfxMessageBox, ResourceStringOverloadUsesTheActiveText)
{
    ::AfxMessageBox(AfxTools_AfxMsgBoxWarning, mtInformation, MsgButtons({mbOK}));
    // The overload takes a resource string; English is active here, so its English text arrives as
    // the content.
    EXPECT_EQ(m_requests.at(0).Content, QStringLiteral("Warning"));
}

TEST_F(AfxMessageBox, WorkerThreadsAreAnsweredOnTheMainThread)
{
    int result = 0;
    std::thread worker([&] { result = ::AfxMessageBox(QStringLiteral("from a worker"), mtError, MsgButtons({mbOK})); });
    // The worker's call is answered on this thread, so this thread has to keep serving requests
    // while it waits. Going straight to join() would leave both threads waiting for each other.
    const bool done = platform::MainThread::waitServing([&] { return result != 0; }, 10000);
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, mrYes);
    ASSERT_EQ(m_threads.size(), 1u);
    // The test body runs on the main thread, so its own id is the one expected.
    EXPECT_EQ(m_threads[0], std::this_thread::get_id());
}

// The real box, answered by clicking one of its buttons once it is shown.
void clickWhenShown(QMessageBox::StandardButton standard, const QString &customText = QString())
{
    // A timer of 0 fires when an event loop next runs, which is the box's own modal loop. The
    // arguments are captured by value, as this function has returned by then.
    QTimer::singleShot(0, [standard, customText] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons()) {
            // A button is found by its standard kind, or by its caption when a text is given.
            const bool match = customText.isEmpty() ? box->standardButton(button) == standard
                                                    : button->text() == customText;
            if (match) {
                button->click();
                // The click closes the box, so the loop must not go on through its buttons.
                return;
            }
        }
        // With no matching button the box is dismissed, so a wrong expectation ends in a failed
        // check and not in a test that waits forever.
        box->reject();
    });
}

TEST(AfxMessageBoxShown, QMessageBoxShowsInstructionAndContent)
{
    TMessageBoxRequest request = AfxMessageBoxRequest(QStringLiteral("Main"), QStringLiteral("Details"),
                                                      mtError, MsgButtons({mbOK, mbCancel, mbRetry}), true);
    // The caller owns the created box; it is only inspected here and never shown.
    std::unique_ptr<QMessageBox> box(AfxCreateMessageBox(request));
    EXPECT_EQ(box->text(), QStringLiteral("Main"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Details"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->buttons().size(), 3);

    request = AfxMessageBoxRequest(QString(), QStringLiteral("One text"), mtCustom,
                                   MsgButtons({mbYes, mbNo, mbAll, mbNoToAll, mbYesToAll, mbHelp}), true);
    box.reset(AfxCreateMessageBox(request));
    EXPECT_EQ(box->text(), QStringLiteral("One text"));
    // When there is no instruction, the content moves up to the main text and the informative text
    // stays empty.
    EXPECT_EQ(box->informativeText(), QString());
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->buttons().size(), 6);
}

TEST(AfxMessageBoxShown, ResultIsThePressedButton)
{
    // The click has to be arranged first, since the call below does not return until the box is
    // answered.
    clickWhenShown(QMessageBox::Retry);
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("Retry?"), mtWarning, MsgButtons({mbRetry, mbCancel})), mrRetry);
    // QMessageBox has no standard button for All, so this one is found by its translated caption.
    clickWhenShown(QMessageBox::NoButton, QMessageBox::tr("&All"));
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("All?"), mtConfirmation, MsgButtons({mbAll, mbNo})), mrAll);
    clickWhenShown(QMessageBox::NoToAll);
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("x"), mtConfirmation, MsgButtons({mbYesToAll, mbNoToAll})), mrNoToAll);
    clickWhenShown(QMessageBox::Close);
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("x"), mtInformation, MsgButtons({mbClose})), mrClose);
    // Dismissed without a button: Cancel.
    clickWhenShown(QMessageBox::NoButton, QStringLiteral("no such button"));
    // The result is Cancel even though the box offers only Yes and No.
    EXPECT_EQ(::AfxMessageBox(QStringLiteral("x"), mtInformation, MsgButtons({mbYes, mbNo})), mrCancel);
}

} // namespace

TEST(AfxMessageBoxShown, ButtonWordsFollowTheLanguage)
{
    // Builds a box without showing it and returns its button captions. They are sorted because the
    // order of the buttons depends on the platform's style.
    const auto words = [](TMsgDlgButtons buttons) {
        std::unique_ptr<QMessageBox> box(AfxCreateMessageBox(AfxMessageBoxRequest(QString(), QStringLiteral("?"),
                                                                                 mtConfirmation, buttons, true)));
        QStringList texts;
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
        texts.sort();
        return texts;
    };
    const TMsgDlgButtons buttons = MsgButtons({mbYes, mbNo, mbCancel, mbAll, mbClose});
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    // The ampersand sorts before the letters, so "Abbrechen", which has no shortcut mark, comes
    // last.
    EXPECT_EQ(words(buttons), (QStringList{QStringLiteral("&Alle"), QStringLiteral("&Ja"), QStringLiteral("&Nein"),
                                           QStringLiteral("&Schließen"), QStringLiteral("Abbrechen")}));
    // A box without buttons gets its OK button in the language too.
    EXPECT_EQ(words(0), QStringList{QStringLiteral("OK")});
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(words(buttons), (QStringList{QStringLiteral("&All"), QStringLiteral("&Close"), QStringLiteral("&No"),
                                           QStringLiteral("&Yes"), QStringLiteral("Cancel")}));
}

// Boxes and dialogs that Qt builds itself (standard buttons, file dialogs)
// speak the language too once Qt's catalogue is in.
TEST(AfxMessageBoxShown, QtsOwnButtonsFollowTheLanguage)
{
    const auto yesNo = [] {
        // This box is made by QMessageBox directly, so its captions come from Qt's own
        // translations and not from the code behind AfxMessageBox.
        QMessageBox box(QMessageBox::Question, QString(), QStringLiteral("?"), QMessageBox::Yes | QMessageBox::No);
        return QStringList{box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text()};
    };
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    EXPECT_EQ(yesNo(), (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}))
        << "Qt's German catalogue in " << ZentQtTranslationsPath().toStdString();
    // German is applied a second time on purpose: a single switch to English must still bring the
    // English captions back.
    ZentApplyCommonLanguage(ZENT_LANGUAGE_GERMAN);
    ZentApplyCommonLanguage(ZENT_LANGUAGE_ENGLISH);
    EXPECT_EQ(yesNo(), (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
}

// The standard macros' message boxes are the program's own: the macro
// language's styles become its buttons and icons, its answers the language's
// results, and the box goes through the presenter like every other box.
#include "common/AfxMessageBox.h"
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/StandardMacroProgram.h"
#include "veltrix/stdmacros/ui/StandardMacrosRegistration.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StandardMacroMessages, StylesBecomeTheProgramsBoxesAndAnswers)
{
    std::vector<TMessageBoxRequest> asked;
    int answer = mrOk;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        asked.push_back(r);
        return answer;
    });
    RegisterStandardMacros(nullptr);
    StdMacro::IStandardMacroProgram program;

    struct TCase
    {
        uint32_t style;
        TMsgDlgButtons buttons;
        TMsgDlgType type;
        int answer;
    };
    const TCase cases[] = {
        {0x00, MsgButtons({mbOK}), mtCustom, mrOk},
        {0x11, MsgButtons({mbOK, mbCancel}), mtError, mrCancel},
        {0x22, MsgButtons({mbAbort, mbRetry, mbIgnore}), mtConfirmation, mrIgnore},
        {0x33, MsgButtons({mbYes, mbNo, mbCancel}), mtWarning, mrNo},
        {0x44, MsgButtons({mbYes, mbNo}), mtInformation, mrYes},
        {0x05, MsgButtons({mbRetry, mbCancel}), mtCustom, mrRetry},
    };
    for (const TCase &c : cases) {
        answer = c.answer;
        asked.clear();
        EXPECT_EQ(program.MessageBox(QStringLiteral("Go on?"), QStringLiteral("Test bench"), c.style),
                  c.answer)
            << c.style;
        ASSERT_EQ(asked.size(), 1u) << c.style;
        EXPECT_EQ(asked[0].Buttons, c.buttons) << c.style;
        EXPECT_EQ(asked[0].Type, c.type) << c.style;
        EXPECT_EQ(asked[0].Title, QStringLiteral("Test bench")) << c.style;
        EXPECT_EQ(asked[0].Content, QStringLiteral("Go on?")) << c.style;
        EXPECT_FALSE(asked[0].TaskDialog) << c.style;
    }
    // A box nobody answered (closed) counts as Cancel.
    answer = mrNone;
    EXPECT_EQ(program.MessageBox(QStringLiteral("x"), QString(), 0x01), int(mrCancel));

    // The question before a macro file is changed is a warning with Yes and No.
    asked.clear();
    answer = mrYes;
    EXPECT_TRUE(TStandardMacroFiles::Instance()->Ask(QStringLiteral("Stop the macro?")));
    answer = mrNo;
    EXPECT_FALSE(TStandardMacroFiles::Instance()->Ask(QStringLiteral("Stop the macro?")));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Type, mtWarning);
    EXPECT_EQ(asked[0].Buttons, MsgButtons({mbYes, mbNo}));
    EXPECT_EQ(asked[0].Content, QStringLiteral("Stop the macro?"));

    UnregisterStandardMacros();
    SetMessageBoxPresenter(previous);
}

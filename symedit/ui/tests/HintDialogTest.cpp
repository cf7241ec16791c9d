/*
 * Checks which number the hint dialog returns for each way of leaving it, and what it displays.
 * The result depends on the check box and not on the way out: 1 when it is clear, 2 when it is
 * ticked.
 */
#include "symedit/ui/DlgHint.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace symedit;

namespace {
// Runs the dialog modally and answers it with `answer` once it shows.
int RunDialog(bool ticked, const std::function<void(THintDialog &)> &answer)
{
    THintDialog dialog(2);
    dialog.SetText(QStringLiteral("The file is read-only."));
    dialog.AgainCheckBox()->setChecked(ticked);
    // Queued before exec so that it runs inside the modal loop. The captured references stay valid
    // because exec returns before this function does.
    QTimer::singleShot(0, &dialog, [&] { answer(dialog); });
    return dialog.exec();
}
} // namespace

TEST(HintDialog, Results)
{
    auto ok = [](THintDialog &d) { d.OKButton()->click(); };
    // Escape would normally reject with 0; here it has to give the same 1 or 2 as OK.
    auto escape = [](THintDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); };
    auto enter = [](THintDialog &d) { QTest::keyClick(d.OKButton(), Qt::Key_Return); };
    auto closeBox = [](THintDialog &d) { d.close(); };
    struct Case { const char *how; std::function<void(THintDialog &)> answer; bool ticked; int result; };
    const Case cases[] = {
        {"OK", ok, false, 1}, {"OK ticked", ok, true, 2}, {"Escape", escape, false, 1}, {"Escape ticked", escape, true, 2},
        {"Enter", enter, false, 1},
        // The close box is no "don't show again" of its own: it answers as OK.
        {"close box", closeBox, false, 1}, {"close box ticked", closeBox, true, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunDialog(c.ticked, c.answer), c.result) << c.how;
}

TEST(HintDialog, ShowsTextIconAndLocalizedCaptions)
{
    THintDialog dialog(1);
    dialog.SetText(QStringLiteral("Message"));
    EXPECT_EQ(dialog.Label1()->text(), QStringLiteral("Message"));
    EXPECT_TRUE(dialog.Label1()->wordWrap());
    EXPECT_EQ(dialog.AgainCheckBox()->text(), QStringLiteral("Don't show this message again"));
    EXPECT_EQ(dialog.OKButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.OKButton()->isDefault());
    // The image label has no accessor here and is found by its object name. Kind 1 has an icon,
    // while kind 9 leaves the pixmap null.
    EXPECT_FALSE(dialog.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    THintDialog none(9);
    EXPECT_TRUE(none.findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
}

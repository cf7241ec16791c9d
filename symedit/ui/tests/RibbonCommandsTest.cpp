/*
 * Checks how a ribbon command takes its texts and enabled state from a QAction, and that the
 * ribbon markup agrees with itself. The text tests build a command and an action side by side,
 * bind them and read the command back; the hint string carries several texts split by a bar, and
 * the shortcut is appended to the tooltip title in the chosen language. The markup test needs no
 * binding and walks the static definition, looking up the ids it uses among the defined commands.
 */
#include "common/ZentLanguage.h"
#include "platform/ribbon/RibbonCommand.h"
#include "symedit/ui/RibbonHelper.h"
#include "symedit/ui/SymEditRibbonMarkup.h"

#include <QAction>
#include <QSet>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Holds an action and a command that starts with the label "Markup" and the keytip "Z", so a test
// can tell a text that binding wrote from one it left alone. The action is declared first and
// therefore destroyed last, so it outlives the command bound to it.
struct Bound
{
    QAction action;
    TRibbonCommand command{TRibbonCommandDef{CmdPrintSetup, QStringLiteral("CmdPrintSetup"), TRibbonCommandKind::Button,
                                             QStringLiteral("Markup"), QStringLiteral("Z"), QString()},
                           nullptr};
    Bound(const QString &caption, const QString &hint, const QKeySequence &shortcut = {})
    {
        action.setText(caption);
        action.setProperty("hint", hint);
        action.setShortcut(shortcut);
    }
};

} // namespace

TEST(RibbonCommands, TextsFollowTheAction)
{
    struct Case
    {
        QString hint;
        QKeySequence shortcut;
        // 7 yields German key names such as Strg, 9 English ones such as Ctrl.
        int language;
        QString title, description, keytip, labelDescription;
    };
    // The hint splits into title, tooltip description, keytip and label description. With three
    // parts or fewer the label description repeats the tooltip description: "New|Creates a new
    // file|N" gives "Creates a new file" for both.
    const Case cases[] = {
        {"Print Setup|Changes the setting for printing documents|U|Change the settings for the printer", {}, 9,
         "Print Setup", "Changes the setting for printing documents", "U", "Change the settings for the printer"},
        {"New|Creates a new file|N", QKeySequence(Qt::CTRL | Qt::Key_N), 7, "New (Strg+N)", "Creates a new file", "N",
         "Creates a new file"},
        {"Insight|Finds|I", QKeySequence(Qt::CTRL | Qt::Key_Period), 9, "Insight (Ctrl+.)", "Finds", "I", "Finds"},
        {"Options|Settings|T", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F11), 9, "Options (Ctrl+Shift+F11)", "Settings",
         "T", "Settings"},
        {"Only a title", {}, 9, "Only a title", "", "Z", ""},   // the keytip is left as it was
    };
    for (const Case &c : cases) {
        // A fresh pair for each case, so that "Z" is there again for the hint without a keytip.
        Bound b(QStringLiteral("&Caption"), c.hint, c.shortcut);
        BindCommandToAction(&b.command, &b.action, c.language);
        EXPECT_EQ(b.command.Label(), QStringLiteral("&Caption"));
        EXPECT_EQ(b.command.TooltipTitle(), c.title) << c.hint.toStdString();
        EXPECT_EQ(b.command.TooltipDescription(), c.description) << c.hint.toStdString();
        EXPECT_EQ(b.command.Keytip(), c.keytip) << c.hint.toStdString();
        EXPECT_EQ(b.command.LabelDescription(), c.labelDescription) << c.hint.toStdString();
    }
}

TEST(RibbonCommands, NoTextsWithoutCaptionAndHint)
{
    Bound noHint(QStringLiteral("Caption"), QString());
    EXPECT_FALSE(SetCommandTexts(&noHint.command, 9));
    BindCommandToAction(&noHint.command, &noHint.action, 9);
    // Without a hint even the action's caption is not taken over.
    EXPECT_EQ(noHint.command.Label(), QStringLiteral("Markup"));
    EXPECT_FALSE(SetCommandTexts(nullptr, 9));
    BindCommandToAction(&noHint.command, nullptr, 9);   // nothing happens
}

TEST(RibbonCommands, ShortcutTexts)
{
    struct Case { QKeySequence keys; int language; const char *text; };
    const Case cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), 9, "Ctrl+N"},
        {QKeySequence(Qt::CTRL | Qt::Key_N), 7, "Strg+N"},
        {QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F11), 7, "Strg+Umschalt+F11"},
        {QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Delete), 7, "Alt+Umschalt+Entf"},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), 9, "Ctrl+Ins"},
        {QKeySequence(Qt::Key_F2), 9, "F2"},
        {QKeySequence(Qt::CTRL | Qt::Key_7), 9, "Ctrl+7"},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), 9, "Ctrl"},   // only the period of the punctuation keys
        {QKeySequence(), 9, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShortCutText(c.keys, c.language), QString::fromLatin1(c.text)) << c.text;
    // The old content shows that a failed call clears the text instead of leaving it.
    QString text = QStringLiteral("old");
    EXPECT_FALSE(ShortCutToLocalizedText(QKeySequence(), 9, text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(ShortCutToLocalizedText(QKeySequence(Qt::CTRL | Qt::Key_Period), 7, text));
    EXPECT_EQ(text, QStringLiteral("Strg+."));
}

TEST(RibbonCommands, SettingTheStateItHasKeepsIt)
{
    Bound b(QStringLiteral("C"), QStringLiteral("T|D"));
    EXPECT_TRUE(SetCommandEnabled(&b.command, true));
    // The result tells whether there was a command to set, not whether its state changed.
    EXPECT_TRUE(SetCommandEnabled(&b.command, true));
    EXPECT_TRUE(SetCommandEnabled(&b.command, false));
    EXPECT_FALSE(b.command.Enabled());
    EXPECT_FALSE(SetCommandEnabled(nullptr, true)) << "a command not created yet";
}

TEST(RibbonCommands, MarkupPlacesEveryCommandOnce)
{
    const TRibbonMarkup &m = SymEditRibbonMarkup();
    QSet<int> ids;
    for (const TRibbonCommandDef &c : m.Commands) {
        // Tested before the insert, otherwise each id would find itself.
        EXPECT_FALSE(ids.contains(c.Id)) << c.Id;
        ids.insert(c.Id);
    }
    // Every identifier of the tabs, menus and popups is a command.
    for (const TRibbonTabDef &t : m.Tabs)
        for (const TRibbonGroupDef &g : t.Groups)
            for (const TRibbonControl &c : g.Controls)
                for (int id : QList<int>{c.Id, c.Button, c.Header} + c.Menu)
                    EXPECT_TRUE(id == 0 || ids.contains(id)) << id;
    for (const TRibbonMarkup::TPopup &p : m.Popups)
        for (const QList<int> &g : p.Groups)
            for (int id : g)
                EXPECT_TRUE(ids.contains(id)) << id;
    EXPECT_EQ(m.Popups.size(), 10);
    EXPECT_EQ(m.RecentPlaces, 20);
    EXPECT_EQ(m.QuickAccessShown, (QList<int>{CmdNew, CmdOpen, CmdSymbolsInsight}));
    EXPECT_STREQ(ActionNameOfCommand(CmdPrintSetup), "Print_Setup");
    // An id without an action gives an empty string, not null, which EXPECT_STREQ would tell
    // apart.
    EXPECT_STREQ(ActionNameOfCommand(CmdTabStart), "");
    EXPECT_STREQ(ActionNameOfCommand(CmdConvert), "File_Convert");
}

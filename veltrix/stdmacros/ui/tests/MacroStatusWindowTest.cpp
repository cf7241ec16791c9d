// The macro status window offscreen: its line limit, the colours of error
// lines, worker lines taken over by the timer, appends from the worker, and
// keys for a macro that waits for one.
#include "veltrix/stdmacros/StandardMacroFiles.h"
#include "veltrix/stdmacros/ui/MacroStatusWindow.h"
#include "veltrix/stdmacros/ui/TextOutputWindow.h"

#include "tests/support/WaitFor.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

TEST(MacroStatusWindow, KeepsTheLast1001LinesScrolledToTheEnd)
{
    TTextOutputWindow view;
    view.resize(200, 300);
    view.show();
    for (int i = 0; i < 1500; ++i)
        view.Add(QString::number(i));
    EXPECT_EQ(view.Count(), 1001);
    EXPECT_EQ(view.Strings().first(), "499");
    EXPECT_EQ(view.Strings().last(), "1499");
    EXPECT_EQ(view.TopIndex() + view.VisibleLines(), view.Count());
}

TEST(MacroStatusWindow, ErrorAndPrintedLinesAreDrawnInTheirColoursWithoutTheMarker)
{
    TTextOutputWindow view;
    TTextOutputWindow::TColors colors;
    colors.errorBack = QColor(0xFF, 0xE0, 0xE0);
    colors.commentBack = QColor(0xE0, 0xFF, 0xE0);
    view.SetColors(colors);
    view.resize(200, 200);
    view.show();
    view.AddLines({"!error", ">printed", "plain"});
    const QImage image = view.viewport()->grab().toImage();
    const int h = QFontMetrics(view.font()).height();
    EXPECT_EQ(image.pixelColor(150, h / 2), colors.errorBack);
    EXPECT_EQ(image.pixelColor(150, h + h / 2), colors.commentBack);
    EXPECT_EQ(image.pixelColor(150, 2 * h + h / 2), colors.textBack);
    QColor fore, back;
    view.ColorsOfLine("!x", fore, back);
    EXPECT_EQ(fore, colors.errorFore);
}

TEST(MacroStatusWindow, WorkerLinesAppearThroughTheTimerAndMainThreadLinesAtOnce)
{
    TMacroStatusWindow window;
    window.show();
    window.MacroStarted();
    EXPECT_TRUE(window.TimerActive());
    std::thread worker([&] {
        window.AddEvent("one");
        window.AppendToLastEvent(" more");
        window.AddEvent("two");
    });
    worker.join();
    EXPECT_EQ(window.View()->Count(), 0);   // not before the timer
    ASSERT_TRUE(TestWait::until([&] { return window.View()->Count() == 2; }, 5000));
    EXPECT_EQ(window.View()->Strings(), (QStringList{"one more", "two"}));

    // With no line pending, a worker's append waits for the main thread too.
    std::thread appender([&] { window.AppendToLastEvent("!"); });
    appender.join();
    EXPECT_EQ(window.View()->Strings().last(), "two");
    window.AddEvent("ready");   // main thread: pending first, then the line
    EXPECT_EQ(window.View()->Strings(), (QStringList{"one more", "two!", "ready"}));
    window.MacroStopped();
    EXPECT_FALSE(window.TimerActive());
}

TEST(MacroStatusWindow, KeysWakeARunningMacroButTheStopShortcutIsLeftToTheMainWindow)
{
    TStandardMacroFiles::Initialize();
    QTemporaryDir dir;
    const QString path = dir.filePath("keys.mcr");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("FormatVersion=6.0\r\nwaitkey\r\n");
    f.close();
    TStandardMacroFiles *files = TStandardMacroFiles::Instance();
    TStandardMacroFile *macro = files->AddProjectMacro(path);
    ASSERT_TRUE(macro && macro->IsValid());
    // The stop command's shortcut is the one the command has now.
    QAction stop(QStringLiteral("Stop Macro"));
    stop.setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    TMacroStatusWindow::SetCommandFinder([&](const QString &name) { return name == "MacroStop" ? &stop : nullptr; });
    TMacroStatusWindow window;
    EXPECT_FALSE(window.translateAccelerator(QKeyCombination(Qt::Key_A)));   // nothing runs
    window.SetMacro(macro);
    files->SetRunningMacro(macro);
    EXPECT_TRUE(window.translateAccelerator(QKeyCombination(Qt::Key_A)));
    EXPECT_TRUE(window.translateAccelerator(QKeyCombination(Qt::Key_Escape)));
    // Pressing Ctrl, then Shift, then M: the modifiers alone wake nothing.
    EXPECT_FALSE(window.translateAccelerator(QKeyCombination(Qt::ControlModifier, Qt::Key_Control)));
    EXPECT_FALSE(window.translateAccelerator(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Shift)));
    EXPECT_FALSE(window.translateAccelerator(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M)));
    stop.setShortcut(QKeySequence(QStringLiteral("F9")));
    EXPECT_FALSE(window.translateAccelerator(QKeyCombination(Qt::Key_F9)));
    EXPECT_TRUE(window.translateAccelerator(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M)));
    TMacroStatusWindow::SetCommandFinder({});
    files->SetRunningMacro(nullptr);
    TStandardMacroFiles::Cleanup();
}

#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"

TEST(MacroStatusWindow, TakesFontAndColoursOfItsDisplayElementAndFollowsTheirChanges)
{
    TFontsAndColors::Initialize();
    StandardElements::Register();
    TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(TMacroStatusWindow::kObjectKind));
    ASSERT_TRUE(element);
    TMacroStatusWindow window;
    const TTextOutputWindow::TColors built = window.View()->Colors();
    EXPECT_EQ(built.errorFore, QColor(0xFF, 0x00, 0x00));
    EXPECT_EQ(built.commentFore, QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(window.View()->font().family(), element->Font().family());

    element->FindDisplayItem("error")->SetBackColor(FontsColors::FromQColor(QColor(0x12, 0x34, 0x56)));
    element->SetFontSize(14);
    window.UIElementChanged();
    EXPECT_EQ(window.View()->Colors().errorBack, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(window.View()->font().pointSize(), 14);
    TFontsAndColors::Cleanup();
}

TEST(MacroStatusWindow, ContextMenuOffersRunStopClearAllAndHide)
{
    QAction run(QStringLiteral("&Run Macro")), stop(QStringLiteral("S&top Macro")), hide(QStringLiteral("&Hide"));
    QStringList asked;
    TMacroStatusWindow::SetCommandFinder([&](const QString &name) -> QAction * {
        asked << name;
        return name == "MacroRun" ? &run : name == "MacroStop" ? &stop : name == "WindowHide" ? &hide : nullptr;
    });
    TMacroStatusWindow window;
    window.View()->Add(QStringLiteral("a line"));
    std::unique_ptr<QMenu> menu(window.BuildPopupMenu(nullptr));
    QStringList items;
    for (QAction *a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(items, QStringList({"&Run Macro", "S&top Macro", "|", "Clear &All", "|", "&Hide"}));
    menu->actions().at(3)->trigger();
    EXPECT_EQ(window.View()->Count(), 0);

    // A program without the commands keeps only the window's own entry.
    TMacroStatusWindow::SetCommandFinder([](const QString &) { return nullptr; });
    std::unique_ptr<QMenu> bare(window.BuildPopupMenu(nullptr));
    QStringList left;
    for (QAction *a : bare->actions())
        if (!a->isSeparator())
            left << a->text();
    EXPECT_EQ(left, QStringList{"Clear &All"});
    TMacroStatusWindow::SetCommandFinder({});
}

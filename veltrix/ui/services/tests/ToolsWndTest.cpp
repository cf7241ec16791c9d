#include "platform/registry/Registry.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/ui/services/ToolsWnd.h"

#include <QAction>
#include <QImage>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ToolsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRegistry reg;
        reg.DeleteKey(TToolsWindow::RegistryKey());
        reg.DeleteKey(TUserTools::RegistryKey());
        tools.SetStarter([this](const QString &program, const QStringList &, const QString &, QString *, int *, qint64 *pid) {
            started << program;
            *pid = 1;
            return true;
        });
        tools.Add({"&Shell", "/bin/sh", "", "", true, false});
        tools.Add({"Missing", "/no/such/program", "", "", true, false});
        tools.Add({"Shell again", "/BIN/SH", "", "", true, false});
    }
    TUserTools tools;
    QStringList started;
};

TEST_F(ToolsWindow, ViewStylesSettingsAndStarts)
{
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TToolsWindow::RegistryKey(), true));
        reg.WriteInteger("ViewStyle", 7);   // out of range: large icons
        reg.WriteInteger("DateColumn", 155);
    }
    QAction external("External Tools...");
    TToolsWindow window(&tools, &external);
    window.notifyWindowCreated();
    EXPECT_EQ(window.ViewStyle(), TToolsWindow::vsLargeIcons);
    EXPECT_TRUE(window.ViewAction(0)->isChecked());
    ASSERT_EQ(window.List()->count(), 3);
    EXPECT_EQ(window.List()->item(0)->text(), "Shell");   // "&" removed
    // A missing program has no picture, only a clear place holder.
    EXPECT_EQ(window.List()->item(1)->icon().pixmap(16, 16).toImage().pixelColor(8, 8).alpha(), 0);

    window.ViewAction(3)->trigger();
    EXPECT_EQ(window.ViewStyle(), TToolsWindow::vsDetails);
    ASSERT_EQ(window.Details()->topLevelItemCount(), 3);
    EXPECT_TRUE(window.Details()->topLevelItem(1)->text(2).isEmpty());   // no date without a file
    EXPECT_FALSE(window.Details()->topLevelItem(0)->text(2).isEmpty());
    EXPECT_TRUE(window.Details()->topLevelItem(0)->text(1).isEmpty());   // ELF files carry no version
    EXPECT_EQ(window.Details()->columnWidth(2), 155);
    EXPECT_TRUE(window.ViewAction(3)->isChecked());

    // Two tools of one program both start the first; a list change shows at once.
    EXPECT_TRUE(window.StartRow(2));
    EXPECT_EQ(started, QStringList({"/bin/sh"}));
    tools.Remove(0);
    EXPECT_EQ(window.Details()->topLevelItemCount(), 2);
    EXPECT_EQ(window.Programs().first(), "/no/such/program");

    window.SetViewStyle(TToolsWindow::vsList);
    window.notifyWindowDestroying();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(TToolsWindow::RegistryKey()));
    EXPECT_EQ(reg.ReadInteger("ViewStyle"), 2);
    EXPECT_EQ(reg.ReadInteger("DateColumn"), 155);
}

// In each icon view a name has room for its picture and whole text, and no
// two names overlap (small icons once stood their names below the picture in
// a grid one line high, so the names ran over the pictures and were cut).
TEST_F(ToolsWindow, IconViewsGiveEachNameItsPlace)
{
    tools.Add({"A tool with a rather long name", "/bin/true", "", "", true, false});
    QAction external("External Tools...");
    TToolsWindow window(&tools, &external);
    window.resize(420, 260);
    window.show();
    for (int style : {TToolsWindow::vsLargeIcons, TToolsWindow::vsSmallIcons, TToolsWindow::vsList}) {
        window.SetViewStyle(style);
        QListWidget *list = window.List();
        list->doItemsLayout();
        const QFontMetrics fm = list->fontMetrics();
        for (int i = 0; i < list->count(); ++i) {
            const QRect cell = list->visualItemRect(list->item(i));
            const int text = fm.horizontalAdvance(list->item(i)->text());
            if (style == TToolsWindow::vsLargeIcons) {
                // Large icons wrap a long name below the picture.
                EXPECT_GE(cell.height(), list->iconSize().height() + fm.height()) << style << " row " << i;
            } else {
                EXPECT_GE(cell.width(), list->iconSize().width() + text) << style << " row " << i;
                EXPECT_GE(cell.height(), fm.height()) << style << " row " << i;
            }
            for (int j = 0; j < i; ++j)
                EXPECT_FALSE(cell.intersects(list->visualItemRect(list->item(j)))) << style << " rows " << j << ", " << i;
        }
    }
}

} // namespace

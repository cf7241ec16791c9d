// The plotter's annotation, signal selection and about dialogs, answered in
// place of the user, and the menu key.
#include "addins/plot/addin/DlgAbout.h"
#include "addins/plot/addin/DlgAnnotation.h"
#include "addins/plot/addin/DlgSignals.h"
#include "addins/plot/addin/Plotter.h"
#include "addins/plot/addin/PlotterCommands.h"
#include "addins/plot/addin/PlotterMenus.h"
#include "addins/plot/chart/PlotChartWidget.h"

#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/SignalAuto.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/SymbolsAutomation.h"

#include "common/AfxMessageBox.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentEdit.h"
#include "common/controls/ZentFontPicker.h"
#include "common/controls/ZentListView.h"
#include "common/controls/ZentReflection.h"
#include "platform/registry/Registry.h"
#include "platform/win/VersionInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Gives each test a fresh plotter with no host: a shown 800 x 500 chart with the X axis at 0 to
// 100 and channel 0 named "Speed". Dialogs are answered by a runner the test sets, message boxes
// by a presenter that says OK, and the modified hook is counted in `modified`.
class PlotterDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The signal list has to exist first: the automation wrapper is built on it, and the
        // plotter is then bound to that wrapper.
        TSignals::Initialize();
        signalList = TSignals::Instance();
        signalsAuto = new TAutoSignals(signalList);
        plotter = new TPlotter;
        // The fixture ends the plotter's life with a plain delete, so the object must not be a
        // counted one. The plotters made later in the CSV test get the same call.
        plotter->setCountedObject(false);
        plotter->BindHost(nullptr, signalsAuto, nullptr);
        plotter->SetModifiedHook([this] { ++modified; });
        // The tests take pixel positions from the chart's current layout, so the widget is given a
        // fixed size and shown before any of them runs.
        plotter->Widget()->resize(800, 500);
        plotter->Widget()->show();
        TPlotChart &chart = plotter->Chart();
        // With Min 0 and Span 100, axis units and percent of the data view are the same number. A
        // point at a quarter of the width is 25 in both.
        chart.XAxis()->Min = 0;
        chart.XAxis()->Span = 100;
        chart.Channel(0)->Name = QStringLiteral("Speed");
        // Keeps a message box from waiting for a user. The presenter it replaces is kept for
        // TearDown.
        previous = SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrOk); });
    }
    void TearDown() override
    {
        SetMessageBoxPresenter(previous);
        // Goes in reverse of SetUp: the plotter was bound to the wrapper, and the wrapper was
        // built on the list, so each goes before what it refers to.
        delete plotter;
        delete signalsAuto;
        TSignals::Cleanup();
    }
    // Adds a signal to the shared list and hands back its automation interface, the type the
    // signal dialog takes. Names left out stay empty, which the caption test relies on.
    IVTSignal *signal(const QString &name, const QString &longName = QString(), const QString &comment = QString())
    {
        TSignal *s = signalList->AddSignal(name);
        s->SetLongName(longName);
        s->SetComment(comment);
        return AutoObjectOf(s);
    }

    TSignals *signalList = nullptr;
    TAutoSignals *signalsAuto = nullptr;
    TPlotter *plotter = nullptr;
    int modified = 0;
    TMessageBoxPresenter previous;
};

} // namespace

TEST_F(PlotterDialogs, ANewAnnotationGoesToTheMenuPlaceOnTheDataViewOrAChannel)
{
    TPlotChart &chart = plotter->Chart();
    const QRect view = plotter->ChartWidget()->CurrentLayout().DataView;
    ASSERT_TRUE(view.isValid());
    TPlotterCommands &commands = plotter->Commands();
    // The menu position is in the chart widget's pixels. The centre of the data view becomes 50,
    // 50 in percent, the default place of the new annotation.
    commands.SetMenuPosition(view.center());
    QStringList captions;
    // The runner is called with the dialog while AddAnnotation is still running and plays the
    // user: prepare, change controls, accept. Its return value is the dialog's result, so the
    // captures are filled by the time AddAnnotation returns.
    plotter->SetDialogRunner([&](QDialog &d) {
        auto &dialog = static_cast<TAnnotationDialog &>(d);
        dialog.Prepare();
        // Entry 0 of the reference box is the data view; channels follow it, so entry 1 is channel
        // 0.
        captions << dialog.windowTitle() << dialog.TextEdit->text() << dialog.ReferenceComboBox->itemText(1);
        EXPECT_FALSE(dialog.PenWidthEdit->isEnabled()) << "text box fields only for the text box style";
        dialog.StyleComboBox->setCurrentIndex(1);
        EXPECT_TRUE(dialog.PenWidthEdit->isEnabled());
        EXPECT_FALSE(dialog.FontLabel->text().isEmpty());
        dialog.TextEdit->clear();
        dialog.OuterMarginEdit->clear();
        dialog.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(commands.AddAnnotation());
    EXPECT_EQ(captions, QStringList({"Add Annotation", "Annotation", "Channel Speed"}));
    ASSERT_EQ(chart.AnnotationCount(), 1);
    const TPlotAnnotation &a = *chart.Annotation(0);
    EXPECT_EQ(a.Text, "Annotation") << "an empty text is the default one";
    EXPECT_EQ(a.Reference, PlotEnums::refDataView);
    // The tolerance of 1 covers the rounding to whole pixels when the centre is taken and turned
    // back into percent.
    EXPECT_NEAR(a.X, 50, 1);
    EXPECT_NEAR(a.Y, 50, 1);
    EXPECT_EQ(a.Style, PlotEnums::asTextBox);
    EXPECT_EQ(a.OuterMargin, 0) << "an empty field counts as 0";
    EXPECT_EQ(modified, 1);

    plotter->SetDialogRunner([](QDialog &d) {
        auto &dialog = static_cast<TAnnotationDialog &>(d);
        dialog.Prepare();
        dialog.ReferenceComboBox->setCurrentIndex(1);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    // A quarter of the width on an axis from 0 to 100 gives X = 0 + 100 / 4 = 25.
    commands.SetMenuPosition(QPoint(view.left() + view.width() / 4, view.center().y()));
    ASSERT_TRUE(commands.AddAnnotation());
    const TPlotAnnotation &b = *chart.Annotation(1);
    EXPECT_EQ(b.Reference, PlotEnums::refChannel);
    EXPECT_EQ(b.ChannelName, "Speed");
    EXPECT_NEAR(b.X, 25, 1) << "in X-axis units";
    // The text box style picked in the first run isn't carried over; a new annotation starts as
    // plain text again.
    EXPECT_EQ(b.Style, PlotEnums::asText);

    // A rejected dialog must leave no trace: no third annotation, and the modified count stays at
    // the 2 from the accepted runs.
    plotter->SetDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
    EXPECT_FALSE(commands.AddAnnotation());
    EXPECT_EQ(chart.AnnotationCount(), 2);
    EXPECT_EQ(modified, 2);
}

TEST_F(PlotterDialogs, EditingAnAnnotationOfARenamedChannelMakesItADataViewAnnotation)
{
    TPlotChart &chart = plotter->Chart();
    // The axis now runs from 10 to 50, so axis units and percent differ and a missing conversion
    // would show in X.
    chart.XAxis()->Min = 10;
    chart.XAxis()->Span = 40;
    TPlotYAxis &y = *chart.YAxis(0);
    // Ties the channel to this Y axis by name, so that its range of 0 to 200 is the one used for
    // converting Y later.
    chart.Channel(0)->YAxisName = y.Name;
    y.Min = 0;
    y.Span = 200;
    TPlotAnnotation *a = chart.Annotation(chart.AddAnnotation());
    a->Reference = PlotEnums::refChannel;
    // Matches no channel of the chart, as after a rename.
    a->ChannelName = QStringLiteral("Old");
    a->X = 20;
    a->Y = 50;
    a->Text = QStringLiteral("peak");
    // EditAnnotationProperties takes no argument; it works on the annotation selected here.
    plotter->Commands().SelectAnnotation(0);
    int shownReference = -1;
    QString shownCaption;
    plotter->SetDialogRunner([&](QDialog &d) {
        auto &dialog = static_cast<TAnnotationDialog &>(d);
        dialog.Prepare();
        shownReference = dialog.ReferenceComboBox->currentIndex();
        shownCaption = dialog.windowTitle();
        EXPECT_EQ(dialog.TextEdit->text(), "peak");
        dialog.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(plotter->Commands().EditAnnotationProperties());
    EXPECT_EQ(shownCaption, "Edit Annotation");
    EXPECT_EQ(shownReference, 0) << "no channel of that name: Data View";
    EXPECT_EQ(a->Reference, PlotEnums::refDataView);
    EXPECT_DOUBLE_EQ(a->X, 25) << "(20 - 10) / 40 of the data view";

    // Back onto the channel: X in axis units, Y on the channel's axis.
    plotter->SetDialogRunner([](QDialog &d) {
        auto &dialog = static_cast<TAnnotationDialog &>(d);
        dialog.Prepare();
        dialog.ReferenceComboBox->setCurrentIndex(1);
        dialog.accept();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(plotter->Commands().EditAnnotationProperties());
    EXPECT_EQ(a->ChannelName, "Speed");
    // Undoes the first conversion: 25 percent of 40 plus 10 is 20. Y went through the first edit
    // as 50 percent, and half of 0 to 200 is 100.
    EXPECT_DOUBLE_EQ(a->X, 20);
    EXPECT_DOUBLE_EQ(a->Y, 100);
}

TEST_F(PlotterDialogs, SignalRowsTakeTheDisplayModeAndSortByCaption)
{
    const QList<ComPtr<IVTSignal>> list {signal("Db.Engine.speed"), signal("Db.Engine.Alpha", QString(), "first"),
                                         signal("Db.Engine.Beta")};
    for (IVTSignal *s : {list[0].get(), list[1].get(), list[2].get()})
        EXPECT_EQ(TSignalsDialog::Caption(s, 2), s->ShortName()) << "no long name: the short one";
    // Mode 1 gives the full dotted name, mode 2 the long name with the short one as fallback.
    EXPECT_EQ(TSignalsDialog::Caption(list[0].get(), 1), "Db.Engine.speed");

    TSignalsDialog dialog;
    // `m_signals` carries the choice both ways: signals put in before Initialize come up checked,
    // and after accept it holds the checked ones. It therefore has to be filled first.
    dialog.m_signals.append(list[2]);
    dialog.Initialize(nullptr, list);
    QTreeWidget &rows = *dialog.ListView;
    ASSERT_EQ(rows.topLevelItemCount(), 3);
    EXPECT_EQ(rows.topLevelItem(0)->text(0), "Alpha");
    EXPECT_EQ(rows.topLevelItem(0)->text(1), "first");
    EXPECT_EQ(rows.topLevelItem(2)->text(0), "speed") << "case-insensitive";
    EXPECT_EQ(rows.topLevelItem(1)->checkState(0), Qt::Checked) << "Beta was given in advance";
    // Turns Alpha, Beta, speed round to speed, Beta, Alpha. Beta stays in the middle, and its
    // check has to survive the new order.
    dialog.ToggleSort();
    EXPECT_EQ(rows.topLevelItem(0)->text(0), "speed");
    EXPECT_EQ(rows.topLevelItem(1)->checkState(0), Qt::Checked);
}

TEST_F(PlotterDialogs, ACheckOnASelectedRowGoesToAllSelectedRows)
{
    QList<ComPtr<IVTSignal>> list;
    for (const char *name : {"A", "B", "C", "D"})
        list.append(ComPtr<IVTSignal>(signal(QString::fromLatin1(name))));
    TSignalsDialog dialog;
    dialog.Initialize(nullptr, list);
    QTreeWidget &rows = *dialog.ListView;
    for (int i = 0; i < 3; ++i)
        rows.topLevelItem(i)->setSelected(true);
    // Row B is one of the selected rows A, B and C, so its check spreads to all three.
    rows.topLevelItem(1)->setCheckState(0, Qt::Checked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows.topLevelItem(i)->checkState(0), Qt::Checked) << i;
    // D is outside the selection, so it is checked alone. A is then deselected before it is
    // unchecked, which keeps B and C as they were.
    rows.topLevelItem(3)->setCheckState(0, Qt::Checked);
    rows.topLevelItem(0)->setSelected(false);
    rows.topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(rows.topLevelItem(1)->checkState(0), Qt::Checked) << "an unselected row changes alone";

    dialog.accept();
    // A is unchecked by now, which leaves B, C and D.
    ASSERT_EQ(dialog.m_signals.size(), 3);
    EXPECT_EQ(dialog.m_signals[0]->ShortName(), "B") << "in list order";
    EXPECT_EQ(dialog.m_signals[2]->ShortName(), "D");
}

TEST_F(PlotterDialogs, TheCheckBoxesAreStoredOnOkOnly)
{
    TRegistry reg;
    // Starts without stored settings, so the first dialog shows its built-in values whatever an
    // earlier run left behind.
    reg.DeleteKey(TSignalsDialog::SettingsKey);
    {
        // The inner scope destroys the dialog before the key is looked for, so a store on
        // destruction would be noticed as well.
        TSignalsDialog dialog;
        EXPECT_FALSE(dialog.SeparateYAxesCheckBox->isChecked());
        EXPECT_TRUE(dialog.ZoomXAxisCheckBox->isChecked());
        dialog.SeparateYAxesCheckBox->setChecked(true);
        dialog.reject();
    }
    EXPECT_FALSE(reg.KeyExists(TSignalsDialog::SettingsKey)) << "Cancel stores nothing";
    {
        TSignalsDialog dialog;
        dialog.SeparateYAxesCheckBox->setChecked(true);
        dialog.ZoomYAxesCheckBox->setChecked(false);
        dialog.accept();
    }
    // A new dialog reads the values back from the registry. Separate Y axes is on here though its
    // built-in value, seen above, is off.
    TSignalsDialog again;
    EXPECT_TRUE(again.SeparateYAxesCheckBox->isChecked());
    EXPECT_TRUE(again.ZoomXAxisCheckBox->isChecked());
    EXPECT_FALSE(again.ZoomYAxesCheckBox->isChecked());
}

TEST_F(PlotterDialogs, TheCsvOptionsOutliveThePlotWindow)
{
    const QString key = TSignalsDialog::SettingsKey;
    plotter->Chart().CsvOptions = {2, 2, 1, true};
    // Deleting the plotter stores the options, and the constructor of the next one reads them; no
    // host is needed for either.
    delete plotter;
    plotter = new TPlotter;
    plotter->setCountedObject(false);
    const TPlotCsvOptions read = plotter->Chart().CsvOptions;
    EXPECT_EQ(read.DecimalSeparator, 2);
    EXPECT_EQ(read.ColumnSeparator, 2);
    EXPECT_EQ(read.TimeColumn, 1);
    EXPECT_TRUE(read.QualifiedSignalNames);

    // Values of another type or out of range keep the built-in options.
    plotter->Chart().CsvOptions = {};
    // Has to come before the registry writes: the plotter stores its options when deleted and
    // would overwrite the values planted below.
    delete plotter;
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        // Text where a number is expected, and below it a number out of range. Both are read as
        // the built-in 0.
        reg.WriteString(QStringLiteral("CSVDecimalSeparator"), QStringLiteral("comma"));
        reg.WriteInteger(QStringLiteral("CSVColumnSeparator"), 7);
    }
    plotter = new TPlotter;
    plotter->setCountedObject(false);
    EXPECT_EQ(plotter->Chart().CsvOptions.DecimalSeparator, 0);
    EXPECT_EQ(plotter->Chart().CsvOptions.ColumnSeparator, 0);
    // Binds the replacement to the signals as SetUp did with the first plotter.
    plotter->BindHost(nullptr, signalsAuto, nullptr);
}

TEST_F(PlotterDialogs, TheAboutBoxShowsTheFourPartVersionBesideItsLabel)
{
    TAboutDialog about;
    QTemporaryDir folder;
    // An empty file stands in for the plotter's library. The version label is compared with the
    // product version, whose four parts give three dots.
    QFile module(folder.filePath("Plot.so"));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.close();
    about.LibraryFile = module.fileName();
    about.show();
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.TitleLabel->text(), "Veltrix 6 Plotter");
    EXPECT_EQ(about.VersionLabel2->text(), platform::VersionInfo::productVersion().text(4));
    EXPECT_EQ(about.VersionLabel2->text().count(u'.'), 3) << about.VersionLabel2->text().toStdString();
    EXPECT_EQ(about.VersionLabel2->x(), about.VersionLabel1->x() + about.VersionLabel1->width() + 4);
    // QRect::bottom() is the last row inside the image, so + 1 reaches the first row below it and
    // + 2 is the gap. An image at y 10 with height 50 has bottom 59 and puts the reflection at 62.
    EXPECT_EQ(about.zentReflection1->y(), about.ZentImage->geometry().bottom() + 1 + 2);
    about.close();
}

TEST_F(PlotterDialogs, TheMenuKeyOpensTheSelectedObjectsMenuOnly)
{
    TPlotChartWidget *chart = plotter->ChartWidget();
    TPlotterMenus &menus = plotter->Menus();
    EXPECT_FALSE(menus.OpenMenuForSelection(chart)) << "nothing selected: the key is the host's";
    chart->SelectObject(plotter->Chart().Annotation(plotter->Chart().AddAnnotation()));
    EXPECT_FALSE(menus.OpenMenuForSelection(chart)) << "annotations have no menu by key";

    chart->SelectObject(plotter->Chart().XAxis());
    // Makes a click out of the selection, as if the user had clicked the top left corner of the
    // object's rectangle in the layout.
    const TPlotChartClick click = menus.SelectionClick(chart);
    EXPECT_EQ(click.Kind, TPlotObjectKind::XAxis);
    EXPECT_EQ(click.Pos, chart->CurrentLayout().Find(plotter->Chart().XAxis())->Rect.topLeft());
    EXPECT_TRUE(menus.OpenMenuForSelection(chart));
    // OpenMenuForSelection returns with its menu still open as a child of the chart, so it is
    // closed before the next step.
    for (QMenu *menu : chart->findChildren<QMenu *>())
        menu->close();

    chart->SelectObject(plotter->Chart().DataView());
    EXPECT_EQ(menus.SelectionClick(chart).Kind, TPlotObjectKind::DataView);
    std::unique_ptr<QMenu> menu(menus.BuildMenu(menus.SelectionClick(chart), chart));
    QStringList items;
    for (QAction *a : menu->actions())
        items << a->text();
    // The ampersand marks the shortcut letter and is part of the action's text, so it has to be in
    // the compared string.
    EXPECT_TRUE(items.contains("Add Ann&otation...")) << items.join(',').toStdString();
}

TEST_F(PlotterDialogs, TheCursorMenuSetsChannelStyleSnapAndFlip)
{
    TPlotChart &chart = plotter->Chart();
    // Switching the cursor on is what gives the chart a data cursor to work with.
    plotter->ChartWidget()->SetCursorActive(true);
    ASSERT_GE(chart.DataCursorCount(), 1);
    TPlotDataCursor &cursor = *chart.DataCursor(0);
    TPlotterCommands &commands = plotter->Commands();
    commands.SelectCursor(0);
    commands.SetCursorChannel(QStringLiteral("<All>"));
    EXPECT_FALSE(commands.CanFlipCursorAlignment()) << "all channels: no alignment to flip";
    commands.SetCursorChannel(QStringLiteral("Speed"));
    // Choosing a channel also selects it in the chart, yet the commands below still act on the
    // cursor picked by SelectCursor.
    EXPECT_EQ(plotter->ChartWidget()->SelectedObject(), chart.Channel(0));
    // A menu item stands for a style together with the scope flag: item 3 is the Y value with the
    // flag set, item 6 the inverse X delta without it. CursorStyleItem maps the pair back to the
    // item.
    commands.SetCursorStyleItem(3);
    EXPECT_EQ(cursor.Style, PlotEnums::cursValueY);
    EXPECT_TRUE(cursor.ScopeStyle);
    EXPECT_EQ(commands.CursorStyleItem(), 3);
    ASSERT_TRUE(commands.CanFlipCursorAlignment());
    const PlotEnums::THintSide side = cursor.HintOrientationSide;
    commands.FlipCursorAlignment();
    EXPECT_NE(cursor.HintOrientationSide, side);
    commands.SetCursorStyleItem(6);
    EXPECT_EQ(cursor.Style, PlotEnums::cursInverseDeltaX);
    EXPECT_FALSE(cursor.ScopeStyle);
    EXPECT_FALSE(commands.CanFlipCursorAlignment()) << "frequency is no value style";
    commands.SetCursorSnaps(true);
    EXPECT_TRUE(cursor.SnapToDataPoint);

    // Built by hand instead of from the selection, which is the channel by now. Index is the
    // cursor's place in the chart.
    TPlotChartClick click;
    click.Kind = TPlotObjectKind::DataCursor;
    click.Index = 0;
    std::unique_ptr<QMenu> menu(plotter->Menus().BuildMenu(click, plotter->ChartWidget()));
    QStringList items;
    for (QAction *a : menu->actions())
        items << a->text();
    EXPECT_TRUE(items.contains("Channel") && items.contains("Style") && items.contains("Snap to Data-Point"))
        << items.join(',').toStdString();
    EXPECT_TRUE(commands.TimestampTargets().isEmpty()) << "no host, no trace window";
    for (QAction *a : menu->actions())
        if (a->text() == "Find Timestamp in Tracer")
            EXPECT_FALSE(a->isVisible()) << "offered only with a stopped or paused trace in memory";
    EXPECT_FALSE(commands.FindTimestampInTracer(nullptr));
}

// File > Export writes by the name's last three characters, whatever their
// case (".jpeg" too); SVG stands for the enhanced metafile; any other ending
// writes nothing and says so, naming the file and its ending.
TEST_F(PlotterDialogs, ExportWritesByTheLastThreeCharactersOfTheName)
{
    QTemporaryDir dir;
    struct Row {
        const char *name;
        QByteArray start;  // empty: no file, but an error naming it
    };
    // "X" marks a row without fixed leading bytes, where any content will do. "fpng" has no dot
    // and still counts as PNG, as the last three characters decide.
    const Row rows[] = {
        {"a.bmp", "BM"},          {"b.JPG", "\xFF\xD8"}, {"c.png", "\x89PNG"}, {"d.svg", "<?xml"},
        {"e.csv", "X"},           {"fpng", "\x89PNG"},   {"g.jpeg", "\xFF\xD8"}, {"h.emf", {}},
        {"i.txt", {}},
    };
    // Gives the channel one data point before the exports.
    plotter->Chart().Channel(0)->Points().Append(1, 2, false);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QString::fromLatin1(row.name));
        const QString error = plotter->Commands().WriteExport(path);
        QFile file(path);
        if (row.start.isEmpty()) {
            EXPECT_FALSE(file.exists());
            EXPECT_TRUE(error.contains(path) && error.contains(QFileInfo(path).suffix())) << error.toStdString();
            continue;
        }
        EXPECT_EQ(error, QString());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (row.start != "X")
            EXPECT_TRUE(bytes.startsWith(row.start));
        else
            EXPECT_FALSE(bytes.isEmpty());
    }

    // The command's dialog: its filter and the untitled name, then the file.
    const QString target = dir.filePath(QStringLiteral("chosen.png"));
    // Answers the file dialog like a user: sets the name and returns true for OK. This local
    // `previous` hides the fixture's member, which holds the message box presenter for TearDown.
    auto previous = TOpenSaveFileDialog::SetPresenter([&](TOpenSaveFileDialog &d, bool save) {
        EXPECT_TRUE(save);
        EXPECT_TRUE(d.Filter.contains(QStringLiteral("*.svg")));
        EXPECT_EQ(d.FileName, QStringLiteral("Untitled"));
        d.FileName = target;
        return true;
    });
    plotter->Export();
    // The presenter refers to locals of this test, so the earlier one is put back before they go
    // out of scope.
    TOpenSaveFileDialog::SetPresenter(previous);
    EXPECT_TRUE(QFile::exists(target));
}

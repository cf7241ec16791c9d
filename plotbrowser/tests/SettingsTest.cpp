/*
 * Checks where the window is placed, which settings survive a restart, and how the texts follow
 * the language. The placement tests call ClampToDesktop and PlaceWindow on made-up screens; the
 * window tests then use those same functions to work out the geometry expected on the real ones.
 * Settings travel through the registry: StoreSettings writes values before Make builds a window,
 * or close() writes them and the next window reads them back. The last test needs no window and
 * compares the program's string table with its German translation.
 */
#include "BrowserFixture.h"

#include "addins/plot/chart/PlotChartWidget.h"
#include "common/ZentLocalizer.h"
#include "plotbrowser/LocalizationResStrings.h"

#include <QAction>

#include <algorithm>
#include <cstring>
#include <QCloseEvent>
#include <QLocale>
#include <QMenu>

using namespace PlotBrowser;

namespace {

// The menu text carries its shortcut after a tab: "&Open...\tCtrl+O" gives "&Open...". A text
// without a tab comes back whole.
QString caption(const QAction *a) { return a->text().section(QLatin1Char('\t'), 0, 0); }

} // namespace

TEST(BrowserPlacement, ShrinksToTheDesktopBeforeItPullsTheWindowBack)
{
    // The rectangle ends before x = 1000, as -100 + 1100, so a 640 wide window can start no
    // further right than 360.
    const QRect desktop(-100, 0, 1100, 700);  // two screens, the left one at negative x
    // Size is cut first, then the position moves. In the last case width 2000 becomes 1100, which
    // leaves -100 as the one possible left; height 300 fits, so top stays 100. Moving before
    // cutting would find no place for the full width.
    const struct
    {
        const char *Name;
        QRect Stored, Expected;
    } cases[] = {
        {"fits", {10, 20, 640, 480}, {10, 20, 640, 480}},
        {"far right", {5000, 20, 640, 480}, {1000 - 640, 20, 640, 480}},
        {"below", {10, 900, 640, 480}, {10, 700 - 480, 640, 480}},
        {"left of and above", {-900, -50, 640, 480}, {-100, 0, 640, 480}},
        {"larger than the desktop keeps the title bar on it", {-50, -30, 100000, 5000}, {-100, 0, 1100, 700}},
        {"larger and off to the right", {800, 100, 2000, 300}, {-100, 100, 1100, 300}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClampToDesktop(c.Stored, desktop), c.Expected) << c.Name;
    EXPECT_EQ(ClampToDesktop(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10)) << "no screen: left alone";
}

// A new window is centred on the primary screen, not put at its corner, where
// a window manager's title bar would be above the screen; a stored one stays
// on the screen it is most on, or moves onto the nearest, also where screens
// of two sizes leave a gap in the desktop that their union would not see.
TEST(BrowserPlacement, ANewWindowIsCentredAndAStoredOneStaysOnAScreen)
{
    // Together the two span 3200 by 1080, but the part from x = 1920 and y = 720 on belongs to
    // neither. A window stored at 2000, 900 lies in that gap, though it is inside the union.
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 720);  // below the right one: no screen
    const QList<QRect> screens {left, right};
    // Placed marks the position as a stored one. Settings without it are centred on the primary
    // screen, which is why the first case expects 640, 300 with the default size of 640 by 480.
    auto stored = [](int l, int t, int w, int h) {
        TBrowserSettings s;
        s.Placed = true;
        s.Left = l, s.Top = t, s.Width = w, s.Height = h;
        return s;
    };
    // The screen with the larger part wins. Left 1500 puts 420 of 640 pixels on the left screen,
    // so the window moves back to 1280; left 1700 puts 220 there and 420 on the right, so it moves
    // on to 1920.
    const struct
    {
        const char *Name;
        TBrowserSettings Settings;
        QRect Expected;
    } cases[] = {
        {"new", TBrowserSettings(), QRect((1920 - 640) / 2, (1080 - 480) / 2, 640, 480)},
        {"stored at the corner", stored(0, 0, 640, 480), QRect(0, 0, 640, 480)},
        {"on the right screen", stored(2000, 100, 640, 480), QRect(2000, 100, 640, 480)},
        {"in the gap below the right screen", stored(2000, 900, 640, 480), QRect(2000, 720 - 480, 640, 480)},
        {"mostly on the left, reaching right", stored(1500, 100, 640, 480), QRect(1920 - 640, 100, 640, 480)},
        {"mostly on the right, reaching left", stored(1700, 100, 640, 480), QRect(1920, 100, 640, 480)},
        {"far off", stored(-5000, -5000, 640, 480), QRect(0, 0, 640, 480)},
        {"larger than its screen", stored(1930, 10, 3000, 3000), right},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceWindow(c.Settings, left, screens), c.Expected) << c.Name;
    TBrowserSettings huge;
    huge.Width = 5000, huge.Height = 5000;
    EXPECT_EQ(PlaceWindow(huge, right, screens), right) << "a new window larger than the screen fills it";
}

TEST_F(BrowserFixture, StartsWithDefaultsWithoutAKey)
{
    TMainForm &f = Make();
    const QList<QRect> screens = ScreenAreas();
    ASSERT_FALSE(screens.isEmpty());
    EXPECT_EQ(f.geometry(), PlaceWindow(TBrowserSettings(), screens.first(), screens));
    EXPECT_GT(f.geometry().top(), screens.first().top()) << "room for a title bar above it";
    EXPECT_FALSE(f.isMaximized());
    EXPECT_EQ(f.Language(), 0);
    EXPECT_TRUE(f.LanguageAuto->isChecked());
    EXPECT_EQ(f.DecimalSeparator(), dsAuto);
    EXPECT_EQ(f.ColumnSeparator(), csAuto);
    EXPECT_TRUE(f.DecimalSeparatorAuto->isChecked());
    EXPECT_TRUE(f.ColumnSeparatorAuto->isChecked());
    EXPECT_TRUE(f.FileName().isEmpty());
    // The empty chart as the program sets it up.
    const TPlotChart &c = f.Chart();
    EXPECT_EQ(c.XAxis()->Title, "Time");
    EXPECT_EQ(c.XAxis()->LabelsFormatStyle, PlotEnums::tfDateTime);
    // X is counted in days, so 1/1440 is a span of one minute.
    EXPECT_DOUBLE_EQ(c.XAxis()->Span, 1.0 / 1440);
    ASSERT_EQ(c.ChannelCount(), 1);
    EXPECT_EQ(c.YAxis(0)->Title, "Channel 1");
    EXPECT_FALSE(c.Legend()->Visible);
    EXPECT_FALSE(f.ChartWidget()->CursorActive());
    EXPECT_EQ(c.TitleText, "Untitled");
    EXPECT_EQ(c.PrintDocumentName, "Untitled");
    EXPECT_FALSE(c.UserCanEditObjects);
    EXPECT_DOUBLE_EQ(f.ChartWidget()->ZoomFactor(), 2.0);
}

TEST_F(BrowserFixture, OutOfRangeSettingsFallBackOrAreClamped)
{
    const QRect desktop = DesktopArea();
    ASSERT_FALSE(desktop.isEmpty());
    // Unusable values fall back one by one: 0 and -5 give the default size, 7 and -1 the automatic
    // separators. An oversized window is cut to the desktop. The last row adds 1 to right() and
    // bottom() because QRect returns the last pixel inside, not the edge after it.
    const struct
    {
        const char *Name;
        std::vector<std::pair<const char *, int>> Values;
        QRect Expected;
        TDecimalSeparator Decimal;
        TColumnSeparator Column;
    } cases[] = {
        {"zero width and negative height", {{"Width", 0}, {"Height", -5}}, QRect(0, 0, 640, 480), dsAuto, csAuto},
        {"huge size", {{"Left", 30}, {"Top", 40}, {"Width", 100000}, {"Height", 100000}}, desktop, dsAuto, csAuto},
        {"separators out of range", {{"DecimalSeparator", 7}, {"ColumnSeparator", -1}}, QRect(0, 0, 640, 480), dsAuto,
         csAuto},
        {"separators chosen", {{"DecimalSeparator", 2}, {"ColumnSeparator", 2}}, QRect(0, 0, 640, 480), dsComma,
         csSemicolon},
        {"far right and below", {{"Left", 100000}, {"Top", 100000}, {"Width", 300}, {"Height", 200}},
         QRect(desktop.right() + 1 - 300, desktop.bottom() + 1 - 200, 300, 200), dsAuto, csAuto},
    };
    const QList<QRect> screens = ScreenAreas();
    for (const auto &c : cases) {
        // StoreSettings adds values without removing others, so the key is cleared for each row; a
        // Width left from the row before would spoil the next.
        ClearSettings();
        StoreSettings(c.Values);
        TMainForm &f = Make();
        // Expected is passed through PlaceWindow as well, because a rectangle inside the desktop's
        // union can still miss the screens when they differ in size.
        TBrowserSettings placed;
        placed.Placed = true;
        placed.Left = c.Expected.left(), placed.Top = c.Expected.top();
        placed.Width = c.Expected.width(), placed.Height = c.Expected.height();
        // Only a row that stores Left counts as placed. The rows without it drop Expected and are
        // compared with the centred default window.
        const bool stored = std::any_of(c.Values.begin(), c.Values.end(),
                                        [](const auto &v) { return std::strcmp(v.first, "Left") == 0; });
        if (!stored)
            placed = TBrowserSettings();
        EXPECT_EQ(f.geometry(), PlaceWindow(placed, screens.first(), screens)) << c.Name;
        EXPECT_EQ(f.DecimalSeparator(), c.Decimal) << c.Name;
        EXPECT_EQ(f.ColumnSeparator(), c.Column) << c.Name;
    }
}

TEST_F(BrowserFixture, StoredLanguagesAndTheirChecks)
{
    const bool systemGerman = QLocale::system().language() == QLocale::German;
    const struct
    {
        int Stored;
        bool German;
        // A pointer to member picks the action from whichever window the turn builds. It is null
        // for 5, a value without a menu entry: Language() still reports 5, the texts are English
        // and no entry is checked.
        QAction *TMainForm::*Checked;
    } cases[] = {
        {0, systemGerman, &TMainForm::LanguageAuto},
        {7, true, &TMainForm::LanguageGerman},
        {9, false, &TMainForm::LanguageEnglish},
        {5, false, nullptr},
    };
    for (const auto &c : cases) {
        ClearSettings();
        StoreSettings({{"Language", c.Stored}});
        TMainForm &f = Make();
        EXPECT_EQ(f.Language(), c.Stored);
        EXPECT_EQ(caption(f.FileOpen), c.German ? "Ö&ffnen..." : "&Open...") << c.Stored;
        // The comparison tests c.Checked before it applies it to f, since using a null member
        // pointer is undefined.
        for (QAction *a : {f.LanguageAuto, f.LanguageGerman, f.LanguageEnglish})
            EXPECT_EQ(a->isChecked(), c.Checked && a == f.*c.Checked) << c.Stored;
        form.reset();
    }
}

TEST_F(BrowserFixture, ClosingWritesTheSettingsTheNextStartReads)
{
    {
        TMainForm &f = Make();
        f.DecimalSeparatorComma->trigger();
        f.ColumnSeparatorSemicolon->trigger();
        f.LanguageGerman->trigger();
        f.setGeometry(ClampToDesktop(QRect(20, 30, 500, 300), DesktopArea()));
        f.close();
        form.reset();
    }
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(SettingsKey()));
    // An existing key holds these names, so renaming one loses what users have stored under it.
    for (const char *name : {"Maximized", "Left", "Top", "Width", "Height", "Language", "DecimalSeparator",
                             "ColumnSeparator"})
        EXPECT_TRUE(reg.ValueExists(QString::fromLatin1(name))) << name;
    EXPECT_EQ(reg.ReadInteger("Language"), 7);
    TMainForm &f = Make();
    EXPECT_EQ(f.geometry(), ClampToDesktop(QRect(20, 30, 500, 300), DesktopArea()));
    EXPECT_EQ(f.DecimalSeparator(), dsComma);
    EXPECT_EQ(f.ColumnSeparator(), csSemicolon);
    EXPECT_TRUE(f.DecimalSeparatorComma->isChecked());
    EXPECT_FALSE(f.DecimalSeparatorAuto->isChecked());
    EXPECT_EQ(f.Language(), 7);
    EXPECT_TRUE(f.LanguageGerman->isChecked());
}

TEST_F(BrowserFixture, MaximizedIsRestoredOverTheNormalPosition)
{
    StoreSettings({{"Maximized", 1}, {"Left", 40}, {"Top", 50}, {"Width", 300}, {"Height", 200}});
    TMainForm &f = Make();
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    f.show();
    // The frame's place is kept (a window manager's frame, if any, around the client area).
    const QPoint frame = f.frameGeometry().topLeft() - f.geometry().topLeft();
    f.close();
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(SettingsKey()));
    EXPECT_TRUE(reg.ReadBool("Maximized"));
    // Left and Top hold the frame's corner, Width and Height the client area. With a frame 4 wide
    // at the left and 24 high above, 40, 50 is stored as 36, 26; without a frame the offset is 0.
    const QRect normal = ClampToDesktop(QRect(40, 50, 300, 200), DesktopArea()).translated(frame);
    EXPECT_EQ(QRect(reg.ReadInteger("Left"), reg.ReadInteger("Top"), reg.ReadInteger("Width"), reg.ReadInteger("Height")),
              normal)
        << "the normal position, not the maximized one";
}

TEST_F(BrowserFixture, TextsFollowTheLanguageAndTheChartTableEmptiesForEnglish)
{
    TMainForm &f = Make();
    f.LanguageEnglish->trigger();
    EXPECT_TRUE(f.ChartWidget()->Translations().IsEmpty());
    f.LanguageGerman->trigger();
    EXPECT_TRUE(f.Localizer().Active());
    EXPECT_EQ(f.Localizer().Locale(), 1031u);
    const TPlotTranslationTable &t = f.ChartWidget()->Translations();
    EXPECT_FALSE(t.IsEmpty());
    EXPECT_EQ(t.Translate("Peak-Peak"), "Spitze-Spitze");
    EXPECT_EQ(t.Translate("Value Y (Scope Style)"), "Wert Y (Oszilloskop-Stil)");
    EXPECT_EQ(t.Translate("Scroll (Axes)"), "Verschieben (Achsen)") << "the hint of the action";
    EXPECT_EQ(t.Translate("Close"), "Schließen") << "the Windows-1252 resource decodes";
    EXPECT_EQ(t.Translate("Delta X"), "Delta X") << "left English in German";
    EXPECT_EQ(f.MenuExportSettings->title(), "CSV-&Exporteinstellungen");
    EXPECT_EQ(ZentGetResourceString(Main_PlotFilter), "Plotter-Dateien (*.plt)|*.plt");
    EXPECT_EQ(ZentGetResourceString(Main_CSVFilter), "CSV-Datei (*.csv)|*.csv");
    EXPECT_EQ(f.FileOpen->text(), "Ö&ffnen...\tStrg+O") << "the menu names the keys in German";
    EXPECT_EQ(f.ChartWidget()->ToolBarButtons().Button(f.ButtonIndex("open")).Hint, "Öffnen");
    // Going back has to undo both parts: the localizer is switched off and the chart's table
    // emptied, which leaves the English texts.
    f.LanguageEnglish->trigger();
    EXPECT_FALSE(f.Localizer().Active());
    EXPECT_TRUE(f.ChartWidget()->Translations().IsEmpty());
    EXPECT_EQ(f.FileOpen->text(), "&Open...\tCtrl+O");
    EXPECT_TRUE(f.LanguageEnglish->isChecked());
    EXPECT_FALSE(f.LanguageGerman->isChecked());
}

TEST_F(BrowserFixture, UpdateTextsSetsEveryCaptionAndHint)
{
    TMainForm &f = Make();
    f.LanguageEnglish->trigger();
    // Each row ties an action to its caption without the shortcut and to its status tip; an empty
    // Hint means the tip has to be empty. A new action needs a row here to be checked.
    const struct
    {
        QAction *TMainForm::*Action;
        const char *Caption, *Hint;
    } table[] = {
        {&TMainForm::FileOpen, "&Open...", "Open"},
        {&TMainForm::FileSave, "&Save as Image...", "Save as Image"},
        {&TMainForm::FileExportCSV, "Export data to &CSV...", "Export data to CSV"},
        {&TMainForm::FilePrint, "&Print", "Print"},
        {&TMainForm::FilePrintPreview, "Print Pre&view...", ""},
        {&TMainForm::LanguageAuto, "&Automatic", ""},
        {&TMainForm::LanguageEnglish, "&English", ""},
        {&TMainForm::LanguageGerman, "&German", ""},
        {&TMainForm::DecimalSeparatorAuto, "&Automatic", ""},
        {&TMainForm::DecimalSeparatorPoint, "&Point", ""},
        {&TMainForm::DecimalSeparatorComma, "&Comma", ""},
        {&TMainForm::ColumnSeparatorAuto, "&Automatic", ""},
        {&TMainForm::ColumnSeparatorComma, "&Comma", ""},
        {&TMainForm::ColumnSeparatorSemicolon, "&Semicolon", ""},
        {&TMainForm::ApplicationExit, "E&xit", ""},
        {&TMainForm::EditCopy, "&Copy", "Copy to Clipboard"},
        {&TMainForm::EditScroll, "Scroll (Axes)", "Scroll (Axes)"},
        {&TMainForm::EditZoom, "&Zoom (Axes)", "Zoom (Axes)"},
        {&TMainForm::EditZoomOut, "Zoom &Out All Axes", "Zoom Out All Axes"},
        {&TMainForm::EditZoomIn, "Zoom &In All Axes", "Zoom In All Axes"},
        {&TMainForm::EditSelect, "S&elect", "Select"},
        {&TMainForm::EditZoomBox, "Zoom &Box", "Zoom Box"},
        {&TMainForm::EditCursor, "C&ursor", "Cursor"},
        {&TMainForm::HelpAbout, "&About...", "About"},
        {&TMainForm::ZoomToFit, "&Zoom to Fit", ""},
    };
    for (const auto &row : table) {
        EXPECT_EQ(caption(f.*row.Action), row.Caption);
        EXPECT_EQ((f.*row.Action)->statusTip(), row.Hint) << row.Caption;
    }
    const std::pair<QMenu *, const char *> menus[] = {
        {f.MenuFile, "&File"}, {f.MenuEdit, "&Edit"}, {f.MenuHelp, "&Help"}, {f.MenuLanguage, "&Language"},
        {f.MenuExportSettings, "CSV &Export Settings"}};
    for (const auto &[menu, title] : menus)
        EXPECT_EQ(menu->title(), title);
    EXPECT_EQ(f.MenuDecimalSeparator->text(), "Decimal Separator");
    EXPECT_EQ(f.MenuColumnSeparator->text(), "Column Separator");
    // The six buttons at their places, with their actions' hints; the chart's own copies hidden.
    const TPlotToolBarButtons &bar = f.ChartWidget()->ToolBarButtons();
    // Index 3 is a separator, which is why print follows export at 4; 6 is a separator too, and
    // about is last whatever the bar holds between.
    const std::pair<const char *, int> places[] = {{"open", 0}, {"save", 1}, {"export", 2}, {"print", 4}, {"copy", 5}};
    for (const auto &[name, place] : places)
        EXPECT_EQ(f.ButtonIndex(name), place) << name;
    EXPECT_EQ(bar.Button(3).Kind, TPlotToolButtonKind::Separator);
    EXPECT_EQ(bar.Button(6).Kind, TPlotToolButtonKind::Separator);
    EXPECT_EQ(f.ButtonIndex("about"), bar.Count() - 1);
    EXPECT_EQ(bar.Button(f.ButtonIndex("export")).Hint, "Export data to CSV");
    // The chart's own buttons stay in the bar and are found by kind; they are hidden, so save,
    // print and copy do not show up twice.
    for (TPlotToolButtonKind k : {TPlotToolButtonKind::Resume, TPlotToolButtonKind::Pause, TPlotToolButtonKind::Edit,
                                  TPlotToolButtonKind::Copy, TPlotToolButtonKind::Save, TPlotToolButtonKind::Print})
        EXPECT_FALSE(bar.Button(bar.IndexOf(k)).Visible);
}

TEST(BrowserTexts, EveryGermanKeyIsOneOfTheProgramsAndTheUntranslatedStayEnglish)
{
    RegisterPlotBrowserStrings();
    // The strings have to be registered before they are counted. The number changes with each
    // string added or removed.
    EXPECT_EQ(PlotBrowserStringCount(), 69);
    TzentLocalizer localizer(QStringLiteral("PlotBrowser"));
    localizer.SetActive(true);
    localizer.SetLocale(1031);
    EXPECT_TRUE(localizer.Problems().isEmpty());
    // The strings whose German text equals the English one. The loop compares both ways: a string
    // translated while still listed fails, and so does one left English without being listed.
    const QStringList english = {"AfxTools_AfxMsgBoxInformation", "DlgAbout_Copyright", "Main_EditCursor",
                                 "Main_EditCursorHint", "Main_EditZoomBox", "Main_EditZoomBoxHint", "Main_PlotDeltaX"};
    for (int i = 0; i < PlotBrowserStringCount(); ++i) {
        const TResStringRec &r = *PlotBrowserString(i);
        const bool same = ZentGetResourceString(r) == QString::fromUtf8(r.Text);
        EXPECT_EQ(same, english.contains(QString::fromLatin1(r.Name))) << r.Name;
    }
    // Switches the process's texts back, so that tests after this one do not start in German. The
    // checks above do not return early, so this line is reached even when one fails.
    localizer.SetActive(false);
}

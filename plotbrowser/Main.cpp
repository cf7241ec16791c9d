/*
 * Builds the plot browser's main window around one chart model and its widget, and joins them to
 * menus, toolbar, settings, languages and CSV export. Menu items, shortcuts and toolbar buttons
 * share the same QAction objects, so a command takes one path however it is started. A plot file
 * from the command line, the open dialog or a drop goes through OpenPlotFile into the chart.
 * Choices are kept in members, and UpdateChecks copies them and the widget's mode back to the
 * check marks. Captions start empty and are filled by UpdateTexts, which a language change runs
 * again.
 */
#include "plotbrowser/Main.h"
#include "common/automation/ThemeHelper.h"

#include "addins/plot/chart/PlotChartTexts.h"
#include "addins/plot/chart/PlotChartWidget.h"
#include "addins/plot/model/PlotChart.h"
#include "addins/plot/model/PlotComp.h"
#include "addins/plot/model/PlotCsvExport.h"
#include "addins/plot/model/PlotLayout.h"
#include "addins/plot/model/PlotTexts.h"
#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "common/FormatSettings.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "common/controls/OpenSaveFileDialog.h"
#include "common/controls/ZentDropTarget.h"
#include "plotbrowser/DlgAbout.h"
#include "plotbrowser/LocalizationResStrings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>

namespace PlotBrowser {

namespace {

const QString kCaption = QStringLiteral("Plot Browser");

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The menu shows the shortcut in the program's own key names ("Strg+O").
void SetCaption(QAction *a, const TResStringRec &caption)
{
    // The part after the tab is what a Qt menu draws in its shortcut column. An action without a
    // shortcut gets no tab and keeps the plain caption. The shortcut itself must be set before
    // this runs, as CreateActions does.
    QString t = text(caption);
    const QKeySequence key = a->shortcut();
    if (!key.isEmpty()) {
        // Only the first key combination of the sequence is shown, and only Ctrl and Shift are
        // named; a shortcut with another modifier would need its own text here.
        const QKeyCombination c = key[0];
        QString name;
        if (c.keyboardModifiers() & Qt::ControlModifier)
            name += text(Menus_Ctrl);
        if (c.keyboardModifiers() & Qt::ShiftModifier)
            name += text(Menus_Shift);
        // The key is taken without its modifiers, which were added above in the chosen language.
        // PortableText keeps Qt from translating the key's name by itself: Ctrl+O gives the Ctrl
        // text followed by "O".
        name += QKeySequence(c.key()).toString(QKeySequence::PortableText);
        t += QLatin1Char('\t') + name;
    }
    a->setText(t);
}

// The names are resource file names without extension: "BMP_OPEN" becomes
// ":/PlotBrowser/BMP_OPEN.svg".
QIcon Image(const char *name) { return QIcon(QStringLiteral(":/PlotBrowser/%1.svg").arg(QLatin1String(name))); }

} // namespace

bool ExportPlotToCSV(TPlotChart &chart, const QString &fileName, TDecimalSeparator decimal, TColumnSeparator column,
                     QString *error)
{
    // The individual form with the channels' titles; the chart keeps the
    // options a plot file gave it.
    const TPlotCsvOptions kept = chart.CsvOptions;
    // Both enums are handed on by their numeric values, so renumbering them changes what the
    // export is told. The options are swapped in the chart itself because ExportCSV takes them
    // from there.
    chart.CsvOptions = TPlotCsvOptions{int(decimal), int(column), 0, false};
    const bool ok = PlotCsvExport::ExportCSV(chart, fileName, TFormatSettings::fromLocale(QLocale::system()), error);
    chart.CsvOptions = kept;
    return ok;
}

// The order of the steps matters. The widget needs the chart, the actions connect to the widget,
// and menus and toolbar are built from the finished actions. ReadSettings comes after all of these
// because it sets texts and check marks on them, and the command line file comes last so that an
// error message already appears in the chosen language.
TMainForm::TMainForm(const QStringList &arguments, QWidget *parent)
    : QMainWindow(parent), m_chart(std::make_unique<TPlotChart>())
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(kCaption);
    // A change of the desktop's style repaints this window.
    TzentThemeManager::setMainForm(this);
    RegisterPlotBrowserStrings();
    // The program's own resource is known from the start; the built-in
    // English texts stay in force until German is chosen.
    m_localizer = std::make_unique<TzentLocalizer>(QStringLiteral("PlotBrowser"));
    // From here on the repository can call UpdateTexts, which uses every menu, action and toolbar
    // button. No language may therefore be applied before those are created; ReadSettings is the
    // first to do it.
    ResourceStringsRepository().AddListener(this);

    SetupChart();
    m_chartWidget = new TPlotChartWidget(*m_chart, this);
    m_chartWidget->setObjectName(QStringLiteral("Chart"));
    m_chartWidget->SetZoomFactor(2);
    setCentralWidget(m_chartWidget);
    CreateActions();
    CreateMenus();
    CreateToolBarButtons();

    m_dropTarget = new TzentDropTarget(this);
    m_dropTarget->SetAcceptedFileExts(QStringLiteral(".plt"));
    m_dropTarget->SetAssociate(m_chartWidget);
    connect(m_dropTarget, &TzentDropTarget::OnDrop, this, [this](TzentDropTarget *, const QString &file) {
        // A dropped folder or a path that no longer exists is ignored without a message.
        if (QFileInfo(file).isFile())
            OpenPlotFile(file);
    });
    // PreparePopup decides whether this click belongs to the window. Cancel is set only if it
    // does; other clicks are left to the chart widget unchanged.
    connect(m_chartWidget, &TPlotChartWidget::RightClicked, this, [this](TPlotChartClick *click) {
        if (!PreparePopup(*click))
            return;
        click->Cancel = true;
        // popup() returns at once, unlike exec(). The clicked axis therefore has to outlive this
        // handler, which is why PreparePopup stores it in m_SelectedAxis for DoZoomToFit. Pos is
        // in the widget's coordinates and must be mapped to the screen.
        PopupMenu->popup(m_chartWidget->mapToGlobal(click->Pos));
    });
    connect(m_chartWidget, &TPlotChartWidget::ModeChanged, this, &TMainForm::UpdateChecks);

    ReadSettings();
    OpenCommandLineFile(arguments);
}

// The repository holds a plain pointer to this window, so it is taken off the list before the
// members that UpdateTexts uses are destroyed.
TMainForm::~TMainForm() { ResourceStringsRepository().RemoveListener(this); }

// Sets up the chart shown until a plot file is loaded: one time axis, one Y axis, one empty
// channel and a hidden data cursor.
void TMainForm::SetupChart()
{
    TPlotChart &c = *m_chart;
    c.XAxis()->Title = QStringLiteral("Time");
    c.XAxis()->TitleShow = true;
    c.XAxis()->LabelsFormatStyle = PlotEnums::tfDateTime;
    // The axis counts in days, so one minute is 1 / 1440, about 0.000694. The divisor is an
    // integer product, but 1.0 makes the division a floating-point one; with 1 the span would be
    // 0.
    c.XAxis()->Span = 1.0 / (24 * 60);  // one minute, in days
    c.YAxis(0)->Title = QStringLiteral("Channel 1");
    c.YAxis(0)->TitleShow = true;
    c.AddChannel();
    // Channel and axis are linked by name, not by pointer. ChannelOfAxisHasData looks up the same
    // link, so renaming the axis means changing this field as well.
    c.Channel(0)->YAxisName = c.YAxis(0)->Name;
    c.DataView()->BackgroundTransparent = false;
    c.DataView()->BackgroundColor = 0;
    c.Legend()->Visible = false;
    c.AddDataCursor();
    c.DataCursor(0)->Visible = false;
    c.DataCursor(0)->ChannelName = c.Channel(0)->Name;
    c.TitleText = QStringLiteral("Untitled");
    c.UserCanEditObjects = false;
    c.CopyToClipBoardFormat = PlotEnums::cfBitmap;
    c.PrintDocumentName = QStringLiteral("Untitled");
}

void TMainForm::CreateActions()
{
    // Every action is a child of the window, which deletes it. Calls that pass {} get an empty key
    // sequence, which means no shortcut.
    auto make = [this](const QKeySequence &key = QKeySequence(), bool checkable = false) {
        auto *a = new QAction(this);
        a->setShortcut(key);
        a->setCheckable(checkable);
        return a;
    };
    FileOpen = make(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileSave = make(QKeySequence(Qt::CTRL | Qt::Key_S));
    FileExportCSV = make(QKeySequence(Qt::CTRL | Qt::Key_E));
    FilePrint = make(QKeySequence(Qt::CTRL | Qt::Key_P));
    FilePrintPreview = make();
    DecimalSeparatorAuto = make({}, true);
    DecimalSeparatorPoint = make({}, true);
    DecimalSeparatorComma = make({}, true);
    ColumnSeparatorAuto = make({}, true);
    ColumnSeparatorComma = make({}, true);
    ColumnSeparatorSemicolon = make({}, true);
    LanguageAuto = make({}, true);
    LanguageEnglish = make({}, true);
    LanguageGerman = make({}, true);
    ApplicationExit = make();
    EditCopy = make(QKeySequence(Qt::CTRL | Qt::Key_C));
    EditScroll = make({}, true);
    EditZoom = make({}, true);
    EditZoomOut = make();
    EditZoomIn = make();
    EditZoomBox = make({}, true);
    EditCursor = make({}, true);
    EditSelect = make({}, true);
    HelpAbout = make();
    ZoomToFit = make();
    FileOpen->setIcon(Image("BMP_OPEN"));
    FileSave->setIcon(Image("BMP_SAVE"));
    FileExportCSV->setIcon(Image("BMP_EXPORT_CSV"));
    FilePrint->setIcon(Image("BMP_PRINT"));
    EditCopy->setIcon(Image("BMP_COPY"));
    HelpAbout->setIcon(Image("BMP_ABOUT"));

    // The lambdas below capture this pointer by value, so the widget must exist already and must
    // not be replaced later.
    TPlotChartWidget *w = m_chartWidget;
    connect(FileOpen, &QAction::triggered, this, &TMainForm::DoFileOpen);
    connect(FileSave, &QAction::triggered, w, &TPlotChartWidget::SaveImageDialog);
    connect(FileExportCSV, &QAction::triggered, this, &TMainForm::DoFileExportCSV);
    connect(FilePrint, &QAction::triggered, w, &TPlotChartWidget::PrintDialog);
    connect(FilePrintPreview, &QAction::triggered, w, &TPlotChartWidget::PrintPreview);
    connect(DecimalSeparatorAuto, &QAction::triggered, this, [this] { SetDecimalSeparator(dsAuto); });
    connect(DecimalSeparatorPoint, &QAction::triggered, this, [this] { SetDecimalSeparator(dsPoint); });
    connect(DecimalSeparatorComma, &QAction::triggered, this, [this] { SetDecimalSeparator(dsComma); });
    connect(ColumnSeparatorAuto, &QAction::triggered, this, [this] { SetColumnSeparator(csAuto); });
    connect(ColumnSeparatorComma, &QAction::triggered, this, [this] { SetColumnSeparator(csComma); });
    connect(ColumnSeparatorSemicolon, &QAction::triggered, this, [this] { SetColumnSeparator(csSemicolon); });
    connect(LanguageAuto, &QAction::triggered, this, [this] { SetLanguage(0); });
    connect(LanguageEnglish, &QAction::triggered, this, [this] { SetLanguage(ZENT_LANGUAGE_ENGLISH); });
    connect(LanguageGerman, &QAction::triggered, this, [this] { SetLanguage(ZENT_LANGUAGE_GERMAN); });
    // Exit goes through close(), so it reaches closeEvent and saves the settings just as the title
    // bar's button does.
    connect(ApplicationExit, &QAction::triggered, this, &QWidget::close);
    connect(EditCopy, &QAction::triggered, w, &TPlotChartWidget::CopyToClipboard);
    // Qt calls slots in the order they were connected. The mode handlers here are connected before
    // UpdateChecks further down, so the check marks are set from the new mode, not the previous
    // one.
    connect(EditScroll, &QAction::triggered, this, [w] { w->SetMouseMode(TPlotMouseMode::Scroll); });
    connect(EditZoom, &QAction::triggered, this, [w] { w->SetMouseMode(TPlotMouseMode::Zoom); });
    connect(EditZoomOut, &QAction::triggered, w, &TPlotChartWidget::ZoomOut);
    connect(EditZoomIn, &QAction::triggered, w, &TPlotChartWidget::ZoomIn);
    connect(EditZoomBox, &QAction::triggered, this, [w] { w->SetMouseMode(TPlotMouseMode::ZoomBox); });
    // The cursor is switched on and off independently of the mouse mode, so its check mark can
    // stand beside that of a mode.
    connect(EditCursor, &QAction::triggered, this, [w] { w->SetCursorActive(!w->CursorActive()); });
    connect(EditSelect, &QAction::triggered, this, [w] { w->SetMouseMode(TPlotMouseMode::Select); });
    connect(HelpAbout, &QAction::triggered, this, &TMainForm::DoHelpAbout);
    connect(ZoomToFit, &QAction::triggered, this, &TMainForm::DoZoomToFit);
    // Checked states come from the chart; a click must not flip them by itself.
    for (QAction *a : {EditScroll, EditZoom, EditZoomBox, EditCursor, EditSelect})
        connect(a, &QAction::triggered, this, &TMainForm::UpdateChecks);
}

void TMainForm::CreateMenus()
{
    // Menus are created with empty titles; UpdateTexts gives them their text once the language is
    // known. A new menu or action needs an entry there too, or it stays blank.
    MenuFile = menuBar()->addMenu(QString());
    MenuFile->addActions({FileOpen, FileSave, FileExportCSV});
    MenuExportSettings = MenuFile->addMenu(QString());
    // The two headers are disabled items of their own, so that the menu is
    // as wide as their texts.
    auto header = [this] {
        QAction *a = MenuExportSettings->addAction(QString());
        a->setEnabled(false);
        QFont bold = a->font();
        bold.setBold(true);
        a->setFont(bold);
        return a;
    };
    MenuDecimalSeparator = header();
    MenuExportSettings->addActions({DecimalSeparatorAuto, DecimalSeparatorPoint, DecimalSeparatorComma});
    MenuExportSettings->addSeparator();
    MenuColumnSeparator = header();
    MenuExportSettings->addActions({ColumnSeparatorAuto, ColumnSeparatorComma, ColumnSeparatorSemicolon});
    MenuFile->addSeparator();
    MenuFile->addActions({FilePrint, FilePrintPreview});
    MenuFile->addSeparator();
    MenuLanguage = MenuFile->addMenu(QString());
    MenuLanguage->addActions({LanguageAuto, LanguageEnglish, LanguageGerman});
    MenuFile->addSeparator();
    MenuFile->addAction(ApplicationExit);
    MenuEdit = menuBar()->addMenu(QString());
    MenuEdit->addAction(EditCopy);
    MenuEdit->addSeparator();
    MenuEdit->addActions({EditScroll, EditZoom, EditZoomOut, EditZoomIn, EditZoomBox});
    MenuEdit->addSeparator();
    MenuEdit->addAction(EditCursor);
    MenuHelp = menuBar()->addMenu(QString());
    MenuHelp->addAction(HelpAbout);
    PopupMenu = new QMenu(this);
    PopupMenu->addAction(ZoomToFit);
}

void TMainForm::CreateToolBarButtons()
{
    TPlotToolBarButtons &bar = m_chartWidget->ToolBarButtons();
    using K = TPlotToolButtonKind;
    // The chart's built-in buttons of these kinds are hidden, not removed, so they still occupy
    // indexes in the bar.
    for (K kind : {K::Resume, K::Pause, K::Edit, K::Copy, K::Save, K::Print})
        bar.SetVisible(kind, false);
    // The icon is copied now, so the action must already have it. The hint is left empty here and
    // filled by UpdateTexts. A click triggers the action instead of calling the command directly.
    auto button = [](QAction *a) {
        TPlotToolButton b;
        b.Icon = a->icon();
        b.OnClick = [a] { a->trigger(); };
        return b;
    };
    TPlotToolButton separator;
    separator.Kind = K::Separator;
    // The buttons are inserted at rising positions 0 to 6, so a later insertion does not shift an
    // index stored before it. Inserting another button in between means moving the positions that
    // follow.
    m_btnOpen = bar.Insert(0, button(FileOpen));
    m_btnSave = bar.Insert(1, button(FileSave));
    m_btnExportCSV = bar.Insert(2, button(FileExportCSV));
    bar.Insert(3, separator);
    m_btnPrint = bar.Insert(4, button(FilePrint));
    m_btnCopy = bar.Insert(5, button(EditCopy));
    bar.Insert(6, separator);
    // The position of this button depends on how many the chart brings along, so the returned
    // index is the one to keep.
    m_btnAbout = bar.Insert(-1, button(HelpAbout));
    // The chart's separator after its hidden resume and pause buttons would
    // stand beside the program's own one.
    bool lastWasSeparator = false;
    // Of neighbouring visible separators only the first stays. Hidden buttons are skipped without
    // resetting the flag: in separator, hidden, hidden, separator, the last one is hidden because
    // nothing visible stands between the two. Hiding keeps the indexes stored above valid, which
    // removing would not.
    for (int i = 0; i < bar.Count(); ++i) {
        TPlotToolButton &b = bar.Button(i);
        if (!b.Visible)
            continue;
        const bool separator = b.Kind == K::Separator;
        if (separator && lastWasSeparator)
            b.Visible = false;
        else
            lastWasSeparator = separator;
    }
}

// An unknown name gives -1, the same value the index members have before the toolbar is built.
int TMainForm::ButtonIndex(const char *name) const
{
    const QByteArray n(name);
    return n == "open"     ? m_btnOpen
           : n == "save"   ? m_btnSave
           : n == "export" ? m_btnExportCSV
           : n == "print"  ? m_btnPrint
           : n == "copy"   ? m_btnCopy
           : n == "about"  ? m_btnAbout
                           : -1;
}

// Applies a language to the libraries, the localizer and this window. 0 stands for the system's
// language, German if the system is German and English otherwise.
void TMainForm::SetLanguage(int language)
{
    if (language == 0) {
        SetLanguage(QLocale::system().language() == QLocale::German ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH);
        // The inner call has stored the language it resolved, so 0 is put back. On a German system
        // the German item is checked for a moment, then the automatic one; the settings keep 0 and
        // the next start asks the system again.
        m_nLanguage = 0;
        UpdateChecks();
        return;
    }
    // A value other than German has the effect of English, while m_nLanguage keeps the value as it
    // was passed.
    const int effective = language == ZENT_LANGUAGE_GERMAN ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    m_nLanguage = language;
    // The texts of the libraries below follow, so that their messages (the
    // reader's errors, the chart's dialogs) speak the same language.
    PlotTexts::ApplyLanguage(effective);
    PlotChartTexts::ApplyLanguage(effective);
    // This has to be read before ZentApplyLanguage, which may change it. Starting in English is
    // the case that needs it: the localizer was never active, no listener is called, and without
    // the direct UpdateTexts below the menus would stay blank.
    const bool wasActive = m_localizer->Active();
    ZentApplyLanguage(*m_localizer, effective);
    // Switching off a localizer that was off tells nobody.
    if (effective != ZENT_LANGUAGE_GERMAN && !wasActive)
        UpdateTexts();
    UpdateChecks();
}

void TMainForm::SetDecimalSeparator(TDecimalSeparator s)
{
    // The choice is only stored; it takes effect at the next export and is saved on closing.
    m_DecimalSeparator = s;
    UpdateChecks();
}

void TMainForm::SetColumnSeparator(TColumnSeparator s)
{
    m_ColumnSeparator = s;
    // Clicking the item already chosen makes Qt clear its check mark, as these actions are in no
    // exclusive group. UpdateChecks sets it again.
    UpdateChecks();
}

// Derives every check mark from the stored values, so that one item per group is checked without a
// QActionGroup. setChecked() emits toggled but not triggered, and the commands hang on triggered,
// so this cannot start one of them or call itself.
void TMainForm::UpdateChecks()
{
    LanguageAuto->setChecked(m_nLanguage == 0);
    LanguageEnglish->setChecked(m_nLanguage == ZENT_LANGUAGE_ENGLISH);
    LanguageGerman->setChecked(m_nLanguage == ZENT_LANGUAGE_GERMAN);
    DecimalSeparatorAuto->setChecked(m_DecimalSeparator == dsAuto);
    DecimalSeparatorPoint->setChecked(m_DecimalSeparator == dsPoint);
    DecimalSeparatorComma->setChecked(m_DecimalSeparator == dsComma);
    ColumnSeparatorAuto->setChecked(m_ColumnSeparator == csAuto);
    ColumnSeparatorComma->setChecked(m_ColumnSeparator == csComma);
    ColumnSeparatorSemicolon->setChecked(m_ColumnSeparator == csSemicolon);
    const TPlotMouseMode mode = m_chartWidget->MouseMode();
    EditScroll->setChecked(mode == TPlotMouseMode::Scroll);
    EditZoom->setChecked(mode == TPlotMouseMode::Zoom);
    EditZoomBox->setChecked(mode == TPlotMouseMode::ZoomBox);
    EditSelect->setChecked(mode == TPlotMouseMode::Select);
    EditCursor->setChecked(m_chartWidget->CursorActive());
}

// Runs as the localizer's callback and is also called directly by SetLanguage and ReadSettings. It
// must be repeatable, so it replaces texts and never appends to them.
void TMainForm::UpdateTexts()
{
    MenuFile->setTitle(text(Main_MenuFile));
    MenuEdit->setTitle(text(Main_MenuEdit));
    MenuHelp->setTitle(text(Main_MenuHelp));
    MenuLanguage->setTitle(text(Main_MenuLanguage));
    MenuExportSettings->setTitle(text(Main_MenuExportSettings));
    MenuDecimalSeparator->setText(text(Main_MenuDecimalSeparator));
    MenuColumnSeparator->setText(text(Main_MenuColumnSeparator));
    SetCaption(ZoomToFit, Main_ZoomToFit);
    const struct
    {
        QAction *Action;
        const TResStringRec *Caption, *Hint;
    } table[] = {
        {FileOpen, &Main_FileOpen, &Main_FileOpenHint},
        {FileSave, &Main_FileSave, &Main_FileSaveHint},
        {FileExportCSV, &Main_FileExportCSV, &Main_FileExportCSVHint},
        {FilePrint, &Main_FilePrint, &Main_FilePrintHint},
        {FilePrintPreview, &Main_FilePrintPreview, nullptr},
        {LanguageAuto, &Main_LanguageAuto, nullptr},
        {LanguageEnglish, &Main_LanguageEnglish, nullptr},
        {LanguageGerman, &Main_LanguageGerman, nullptr},
        {DecimalSeparatorAuto, &Main_SeparatorAutomatic, nullptr},
        {DecimalSeparatorPoint, &Main_SeparatorPoint, nullptr},
        {DecimalSeparatorComma, &Main_SeparatorComma, nullptr},
        {ColumnSeparatorAuto, &Main_SeparatorAutomatic, nullptr},
        {ColumnSeparatorComma, &Main_SeparatorComma, nullptr},
        {ColumnSeparatorSemicolon, &Main_SeparatorSemicolon, nullptr},
        {ApplicationExit, &Main_ApplicationExit, nullptr},
        {EditCopy, &Main_EditCopy, &Main_EditCopyHint},
        {EditScroll, &Main_EditScroll, &Main_EditScrollHint},
        {EditZoom, &Main_EditZoom, &Main_EditZoomHint},
        {EditZoomOut, &Main_EditZoomOut, &Main_EditZoomOutHint},
        {EditZoomIn, &Main_EditZoomIn, &Main_EditZoomInHint},
        {EditSelect, &Main_EditSelect, &Main_EditSelectHint},
        {EditZoomBox, &Main_EditZoomBox, &Main_EditZoomBoxHint},
        {EditCursor, &Main_EditCursor, &Main_EditCursorHint},
        {HelpAbout, &Main_HelpAbout, &Main_HelpAboutHint},
    };
    for (const auto &row : table) {
        // The caption is set before the tool tip, whose fallback is read back from the action's
        // text.
        SetCaption(row.Action, *row.Caption);
        const QString hint = row.Hint ? text(*row.Hint) : QString();
        // Without a hint the tool tip is the caption without shortcut and mnemonic: "&Open", a tab
        // and "Strg+O" give "Open". The status tip stays empty in that case, so the two can
        // differ.
        row.Action->setToolTip(hint.isEmpty() ? row.Action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) : hint);
        row.Action->setStatusTip(hint);
    }
    // This call and the toolbar loop after it take their texts from the status tips, so both must
    // follow the loop above; earlier they would pick up the previous language.
    FillChartTranslations();
    TPlotToolBarButtons &bar = m_chartWidget->ToolBarButtons();
    const std::pair<int, QAction *> buttons[] = {{m_btnOpen, FileOpen},   {m_btnSave, FileSave},
                                                 {m_btnExportCSV, FileExportCSV}, {m_btnPrint, FilePrint},
                                                 {m_btnCopy, EditCopy},   {m_btnAbout, HelpAbout}};
    for (const auto &[index, action] : buttons)
        bar.Button(index).Hint = action->statusTip();
    // The dialog filters are kept as finished strings and are refreshed here on each change of
    // language.
    m_openFilter = text(Main_PlotFilter);
    m_csvFilter = text(Main_CSVFilter);
    m_chartWidget->update();
}

void TMainForm::FillChartTranslations()
{
    TPlotTranslationTable &t = m_chartWidget->Translations();
    // The table is emptied first, so that switching back to English leaves no translation behind.
    // With the early return below the chart has none and its built-in texts apply.
    t.Clear();
    if (!m_localizer->Active() || m_localizer->Locale() != 1031)
        return;
    // The left-hand strings are keys, the chart's own English texts. They must match those letter
    // for letter and must not be translated or tidied here.
    const std::pair<const char *, QAction *> hints[] = {
        {"Scroll (Axes)", EditScroll}, {"Zoom (Axes)", EditZoom}, {"Zoom Out All Axes", EditZoomOut},
        {"Zoom In All Axes", EditZoomIn}, {"Select", EditSelect}, {"Zoom Box", EditZoomBox}, {"Cursor", EditCursor}};
    for (const auto &[builtIn, action] : hints)
        t.Add(QString::fromLatin1(builtIn), action->statusTip());
    const std::pair<const char *, const TResStringRec *> texts[] = {
        {"Empty", &Main_PlotEmpty}, {"No Channel", &Main_PlotNoChannel}, {"Channel", &Main_PlotChannel},
        {"<All>", &Main_PlotAll}, {"Style", &Main_PlotStyle}, {"Value X-Y", &Main_PlotValueXY},
        {"Value X", &Main_PlotValueX}, {"Value Y", &Main_PlotValueY}, {"Value Y (Scope Style)", &Main_PlotValueYScope},
        {"Delta X", &Main_PlotDeltaX}, {"Peak-Peak", &Main_PlotPeakPeak}, {"Frequency", &Main_PlotFrequency},
        {"Snap to Data-Point", &Main_PlotSnapToDataPoint}, {"Settings", &Main_Settings}, {"Close", &Main_Close}};
    for (const auto &[builtIn, record] : texts)
        t.Add(QString::fromLatin1(builtIn), text(*record));
}

void TMainForm::ReadSettings()
{
    // The separators are stored before the language is applied, because SetLanguage ends in
    // UpdateChecks, which reads them.
    const TBrowserSettings s = ReadBrowserSettings();
    m_DecimalSeparator = s.DecimalSeparator;
    m_ColumnSeparator = s.ColumnSeparator;
    if (s.Language == 0 || s.Language == ZENT_LANGUAGE_GERMAN || s.Language == ZENT_LANGUAGE_ENGLISH) {
        SetLanguage(s.Language);
    } else {
        // A value of no language keeps the English texts and checks no item.
        m_nLanguage = s.Language;
        UpdateTexts();
        UpdateChecks();
    }
    // The place is the frame's (its title bar included), as the settings keep
    // it: a client area put at a screen's corner would hide the title bar
    // above it. On Wayland the compositor places windows: the position is
    // only a request there.
    const QList<QRect> screens = ScreenAreas();
    // With no screen reported, PlaceWindow gets an empty rectangle as the main screen instead of
    // first() being called on an empty list.
    const QRect frame = PlaceWindow(s, screens.isEmpty() ? QRect() : screens.first(), screens);
    // resize() sets the client area and move() the frame's corner, matching what WriteSettings
    // stores. Maximizing comes after both, so that the window has this size and place to return to
    // when restored.
    resize(frame.size());
    move(frame.topLeft());
    if (s.Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Stores the restored size and place even when the window is maximized; otherwise the next start
// would have nothing smaller to return to.
void TMainForm::WriteSettings()
{
    TBrowserSettings s;
    s.Maximized = isMaximized();
    // A window never shown has no normal geometry of its own yet.
    const QRect r = isMaximized() && !normalGeometry().isEmpty() ? normalGeometry() : geometry();
    // The frame's place (move() takes it), the client area's size (resize() takes that).
    const QPoint frameOffset = frameGeometry().topLeft() - geometry().topLeft();
    // With the client area at 108, 131 and the frame at 100, 100 the offset is -8, -31, so 100,
    // 100 is saved. Saving the client's corner instead would shift the window by the width of its
    // frame at each start.
    s.Left = r.left() + frameOffset.x();
    s.Top = r.top() + frameOffset.y();
    s.Width = r.width();
    s.Height = r.height();
    s.Language = m_nLanguage;
    s.DecimalSeparator = m_DecimalSeparator;
    s.ColumnSeparator = m_ColumnSeparator;
    WriteBrowserSettings(s);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    WriteSettings();
    event->accept();
}

void TMainForm::OpenCommandLineFile(const QStringList &arguments)
{
    // The tests run from left to right: first() may be called only once the list is known not to
    // be empty. A name that is no existing file is passed over silently.
    if (!arguments.isEmpty() && !arguments.first().isEmpty() && QFileInfo(arguments.first()).isFile())
        OpenPlotFile(arguments.first());
}

// Loads a file into the existing chart. If the file cannot be read, the chart and the remembered
// name stay as they were; if its content is faulty, the message is shown and the chart is
// refreshed all the same.
void TMainForm::OpenPlotFile(const QString &fileName)
{
    TBusyCursor busy;
    QFile file(fileName);
    QByteArray bytes;
    // If opening fails, bytes stays empty and the file is not open, which the test below tells
    // apart from an empty file that opened normally.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An empty file is read fine: the reader rejects it for its missing marker.
    if (!file.isOpen() || file.error() != QFile::NoError) {
        AfxMessageBox(ZentFormat(PlotComp_ReadErrorFmt, {QDir::toNativeSeparators(fileName), file.errorString()}),
                      mtError, MsgButtons({mbOK}));
        return;
    }
    file.close();
    try {
        PlotComp::LoadPlotFile(*m_chart, bytes);
        // The Z orders are compacted after loading, when the file's layout is in the chart. A
        // reader error jumps past this line, so the handler repeats it for a plot that was cut
        // short.
        PlotLayout::CompactLayoutZOrders(*m_chart);
    } catch (const EPlotFileError &e) {
        // The reader keeps what it read; the chart lays out and draws again,
        // a plot cut short in its data on axes that show what was read.
        if (e.Kind() == TPlotErrorKind::CutShort) {
            PlotLayout::CompactLayoutZOrders(*m_chart);
            m_chartWidget->ZoomToFit(nullptr);
        }
        AfxMessageBox(QDir::toNativeSeparators(fileName), e.Message(), mtError, MsgButtons({mbOK}));
    } catch (const std::exception &e) {
        AfxMessageBox(QDir::toNativeSeparators(fileName), QString::fromLocal8Bit(e.what()), mtError,
                      MsgButtons({mbOK}));
    }
    // Reached after a reader error too, since the chart then holds what was read of this file. The
    // name also sets the starting folder of both dialogs and the preset CSV name.
    m_strFileName = fileName;
    // The widget is told of the new data first and then made to finish its frame. UpdateChecks
    // follows because mouse mode and cursor are read from the widget.
    m_chartWidget->DataChanged();
    m_chartWidget->FlushFrame();
    UpdateChecks();
}

void TMainForm::DoFileOpen()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Filter = m_openFilter;
    dialog.Options = osHideReadOnly | osMustExist;
    if (!m_strFileName.isEmpty())
        dialog.InitialDir = QFileInfo(m_strFileName).absolutePath();
    if (dialog.DoFileOpen())
        OpenPlotFile(dialog.FileName);
}

QString TMainForm::DefaultCSVName() const
{
    // completeBaseName() cuts only the last extension, so "run.01.plt" presets "run.01". Without
    // an opened plot the preset is empty.
    return m_strFileName.isEmpty() ? QString() : QFileInfo(m_strFileName).completeBaseName();
}

void TMainForm::DoFileExportCSV()
{
    TOpenSaveFileDialog dialog(this);
    dialog.Filter = m_csvFilter;
    dialog.DefaultExt = QStringLiteral("csv");
    // The dialog asks before an existing file is overwritten; ExportCSVTo itself does not ask.
    dialog.Options = osHideReadOnly | osOverwritePrompt;
    dialog.FileName = DefaultCSVName();
    if (!m_strFileName.isEmpty())
        dialog.InitialDir = QFileInfo(m_strFileName).absolutePath();
    if (dialog.DoFileSave())
        ExportCSVTo(dialog.FileName);
}

void TMainForm::ExportCSVTo(const QString &fileName)
{
    TBusyCursor busy;
    QString error;
    if (!ExportPlotToCSV(*m_chart, fileName, m_DecimalSeparator, m_ColumnSeparator, &error))
        AfxMessageBox(error, mtError, MsgButtons({mbOK}));
}

bool TMainForm::PlotHasData() const
{
    for (int i = 0; i < m_chart->ChannelCount(); ++i)
        if (m_chart->Channel(i)->Points().Count() > 0)
            return true;
    return false;
}

bool TMainForm::ChannelOfAxisHasData(const TPlotObject *axis) const
{
    // The kind is tested before the cast below, which is valid only for a Y axis. Null and other
    // objects count as having no data.
    if (!axis || axis->Kind() != TPlotObjectKind::YAxis)
        return false;
    const QString &name = static_cast<const TPlotYAxis *>(axis)->Name;
    for (int i = 0; i < m_chart->ChannelCount(); ++i) {
        const TPlotChannel &c = *m_chart->Channel(i);
        // Names are compared without regard to case, and the first channel assigned to the axis
        // decides. An axis that no channel names gives false.
        if (c.YAxisName.compare(name, Qt::CaseInsensitive) == 0)
            return c.Points().Count() > 0;
    }
    return false;
}

bool TMainForm::PreparePopup(const TPlotChartClick &click)
{
    switch (click.Kind) {
    case TPlotObjectKind::DataView:
        // Null means all axes: a click in the data view fits the whole plot, while a click on an
        // axis fits that axis alone. Other kinds of object leave both the stored axis and the menu
        // item untouched.
        m_SelectedAxis = nullptr;
        ZoomToFit->setEnabled(PlotHasData());
        return true;
    case TPlotObjectKind::XAxis:
        m_SelectedAxis = click.Object;
        ZoomToFit->setEnabled(PlotHasData());
        return true;
    case TPlotObjectKind::YAxis:
        m_SelectedAxis = click.Object;
        // For a Y axis its own channel counts, not the whole plot, so the item can be disabled
        // here while it is enabled on the X axis.
        ZoomToFit->setEnabled(ChannelOfAxisHasData(click.Object));
        return true;
    default:
        return false;
    }
}

void TMainForm::DoZoomToFit()
{
    if (m_SelectedAxis) {
        m_chartWidget->ZoomToFit(m_SelectedAxis);
        return;
    }
    // Fitting everything can change several axes, so it is bracketed as one update of the chart,
    // and the widget is repainted once afterwards. The two calls must stay paired.
    m_chart->BeginUpdate();
    m_chartWidget->ZoomToFit(nullptr);
    m_chart->EndUpdate();
    m_chartWidget->update();
}

void TMainForm::DoHelpAbout()
{
    TAboutDialog dialog(this);
    dialog.exec();
}

} // namespace PlotBrowser

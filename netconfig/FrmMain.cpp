/*
 * Builds the main window of the nets configuration program and connects it to a TNetConfiguration,
 * which holds the tree of entries and does the editing, saving and reading. The constructor
 * creates actions, then menus, then the tabs, grid and status labels, and applies the saved
 * settings last because those touch all of these. The configuration itself is read on the first
 * show, and a timer polls it from then on. Work flows from an action through a Do... method into
 * the configuration, which answers through callbacks that redraw the grid, update the actions or
 * open the net dialog. Texts are filled in by UpdateTexts, so a language change at run time passes
 * through the same code as the start.
 */
#include "netconfig/FrmMain.h"
#include "common/automation/ThemeHelper.h"

#include "common/AfxMessageBox.h"
#include "common/ZentLanguage.h"
#include "common/ZentLocalizer.h"
#include "common/controls/ZentMDITabSet.h"
#include "netconfig/DeviceItem.h"
#include "netconfig/DlgNetProperties.h"
#include "netconfig/HardwareItem.h"
#include "netconfig/Helpers.h"
#include "netconfig/ItemImages.h"
#include "netconfig/NetConfigTexts.h"
#include "netconfig/NetItem.h"
#include "netconfig/NetGrid.h"
#include "netconfig/ShortCuts.h"
#include "platform/registry/Registry.h"
#include "platform/win/VersionInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QStatusTipEvent>
#include <QUrl>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <QToolBar>
#include <QVBoxLayout>

namespace NetConfig {

namespace {

QAction *Action(QObject *parent, int image, const QKeySequence &shortcut = QKeySequence())
{
    // The parent owns the action. A negative image index means no icon, and an empty key sequence
    // leaves the action without a shortcut.
    auto *a = new QAction(parent);
    if (image >= 0)
        a->setIcon(QIcon(ItemImage(image)));
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

// "Short|Long" hints: the short one is the tool tip, the long one the status text.
void SetHint(QAction *a, const TResStringRec &hint)
{
    // For example "Save|Saves the nets" gives the tool tip "Save" and the status text "Saves the
    // nets". A hint without "|" becomes the tool tip as a whole and leaves the status text empty.
    const QString text = ZentGetResourceString(hint);
    a->setToolTip(text.section(QLatin1Char('|'), 0, 0));
    a->setStatusTip(text.section(QLatin1Char('|'), 1));
}

} // namespace

TMainForm::TMainForm(int commandLineLanguage, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    RegisterNetConfigStrings();
    // A change of the desktop's style repaints this window.
    TzentThemeManager::setMainForm(this);
    setWindowTitle(QStringLiteral("Mivo Nets Configuration"));
    setMinimumSize(210, 200);
    m_localizer = std::make_unique<TzentLocalizer>(QStringLiteral("NetConfig"));
    m_config = std::make_unique<TNetConfiguration>(TNetConfiguration::DefaultBitrateFileName());
    // The callbacks use Grid and the status labels without a check, and those are created further
    // down. Nothing between here and their creation may therefore make the configuration call
    // back.
    m_config->OnRedisplay = [this] { RedisplayGrid(); };
    m_config->OnModifiedChanged = [this] {
        tbxModifiedLabel->setText(m_config->Modified() ? ZentGetResourceString(Main_Modified) : QString());
        UpdateActions();
    };
    // The configuration asks for an edit through this callback and learns from the result whether
    // the user accepted it, so it needs no knowledge of the dialog class.
    m_config->OnEditNet = [this](TNetItem *net) { return EditNetWithDialog(net); };
    // Can arrive while the net dialog is open. The dialog is told only if it is editing this very
    // net; with no dialog open m_netEditor is null.
    m_config->OnNetInUseChanged = [this](TNetItem *net) {
        if (m_netEditor && m_netEditor->Net() == net)
            m_netEditor->OnInUseChange(false);
    };

    // CreateMenus and the grid's context menu use the action pointers, so the actions have to
    // exist first.
    CreateActions();
    CreateMenus();
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientPanel"));
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MDITabSet = new TzentMDITabSet(client);
    MDITabSet->setObjectName(QStringLiteral("MDITabSet"));
    MDITabSet->SetImages(ItemImageList());
    MDITabSet->AddTab(QSysInfo::machineHostName().left(80));
    MDITabSet->SetTabImages(0, 16);
    Grid = new TNetGrid(*m_config, client);
    Grid->setObjectName(QStringLiteral("Grid"));
    // With this policy Qt builds the context menu from the grid's own action list. These are the
    // same QAction objects as in the Edit menu, so UpdateActions enables and disables both places
    // at once.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adding EditProperties to the grid also matters for its Return key: the shortcut has widget
    // context and needs a widget whose focus makes it active.
    Grid->addActions({EditNew, EditDelete, EditProperties});
    auto *sep = new QAction(Grid);
    sep->setSeparator(true);
    Grid->addActions({sep, ExpandAll, CollapseAll});
    m_bottomPaintBox = new QWidget(client);
    m_bottomPaintBox->setFixedHeight(3);
    m_bottomPaintBox->setAutoFillBackground(true);
    QPalette bp = m_bottomPaintBox->palette();
    bp.setColor(QPalette::Window, QColor(0xFF, 0xF0, 0xD0));
    m_bottomPaintBox->setPalette(bp);
    m_bottomPaintBox->hide();
    layout->addWidget(MDITabSet);
    layout->addWidget(Grid, 1);
    layout->addWidget(m_bottomPaintBox);
    setCentralWidget(client);

    tbxInfoLabel = new QLabel(this);
    tbxModifiedLabel = new QLabel(this);
    tbxModifiedLabel->setMinimumWidth(50);
    statusBar()->addWidget(tbxInfoLabel, 1);
    statusBar()->addPermanentWidget(tbxModifiedLabel);

    connect(Grid, &TNetGrid::currentEntryChanged, this, [this] {
        ShowStatus(m_config->StatusText(SelectedItem()));
        UpdateActions();
    });
    // The entry passed in is ignored; DoEditProperties works on the current selection.
    Grid->OnEditEntry = [this](TListEntr *) { DoEditProperties(); };

    // The timer is set up here but not started. showEvent starts it once the configuration has
    // been read, and closeEvent stops it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        m_config->Tick();
        UpdateActions();
    });

    ResourceStringsRepository().AddListener(this);
    // Has to stay behind the creation of the menus, tabs, grid and labels: it sets column widths,
    // the style and, through SetLanguage or UpdateTexts, all captions.
    ReadSettings(commandLineLanguage);
}

// Undoes the AddListener of the constructor; otherwise the repository would go on notifying a
// destroyed window.
TMainForm::~TMainForm() { ResourceStringsRepository().RemoveListener(this); }

void TMainForm::CreateActions()
{
    // The actions get no captions here, as these depend on the language and come from UpdateTexts.
    FileSave = Action(this, 1, QKeySequence(Qt::CTRL | Qt::Key_S));
    FileExit = Action(this, -1);
    EditNew = Action(this, 9, QKeySequence(Qt::Key_Insert));
    EditDelete = Action(this, 14, QKeySequence(Qt::Key_Delete));
    EditProperties = Action(this, 10, QKeySequence(Qt::Key_Return));
    HelpContents = Action(this, -1);
    HelpAbout = Action(this, 16);
    ExpandAll = Action(this, 13);
    CollapseAll = Action(this, 12);
    ViewHandles = Action(this, -1);
    ViewBinding = Action(this, -1);
    DeviceNumbersHex = Action(this, -1);
    ViewRefresh = Action(this, -1, QKeySequence(Qt::Key_F5));
    LanguageAuto = Action(this, -1);
    LanguageGerman = Action(this, -1);
    LanguageEnglish = Action(this, -1);
    StyleWindows = Action(this, -1);
    StyleDark = Action(this, -1);
    // These style icons replace the item images given above, for instance image 1 of FileSave.
    // ExpandAll and CollapseAll are not in the table and keep their item images.
    const struct { QAction *a; QStyle::StandardPixmap icon; } icons[] = {
        {FileSave, QStyle::SP_DialogSaveButton}, {EditNew, QStyle::SP_FileIcon}, {EditDelete, QStyle::SP_TrashIcon},
        {EditProperties, QStyle::SP_FileDialogDetailedView}, {ViewRefresh, QStyle::SP_BrowserReload},
        {HelpAbout, QStyle::SP_MessageBoxInformation}, {FileExit, QStyle::SP_DialogCloseButton}};
    for (const auto &i : icons)
        i.a->setIcon(style()->standardIcon(i.icon));
    // Qt flips the check mark of a checkable action on a click by itself, and no action group
    // links the languages or the styles. The handlers therefore set the marks again from the
    // stored state; without that, a click on the language already in use would clear its mark.
    for (QAction *a : {ViewHandles, ViewBinding, DeviceNumbersHex, LanguageAuto, LanguageGerman, LanguageEnglish,
                       StyleWindows, StyleDark})
        a->setCheckable(true);
    EditProperties->setShortcutContext(Qt::WidgetShortcut); // Enter belongs to the tree first
    connect(FileSave, &QAction::triggered, this, &TMainForm::DoFileSave);
    connect(FileExit, &QAction::triggered, this, &QWidget::close);
    connect(EditNew, &QAction::triggered, this, &TMainForm::DoEditNew);
    connect(EditDelete, &QAction::triggered, this, &TMainForm::DoEditDelete);
    connect(EditProperties, &QAction::triggered, this, &TMainForm::DoEditProperties);
    connect(ViewRefresh, &QAction::triggered, this, &TMainForm::DoViewRefresh);
    connect(HelpAbout, &QAction::triggered, this, &TMainForm::DoHelpAbout);
    connect(HelpContents, &QAction::triggered, this, &TMainForm::DoHelpContents);
    connect(ExpandAll, &QAction::triggered, this, [this] {
        m_config->ListRoot()->Expand(true);
        RedisplayGrid();
    });
    connect(CollapseAll, &QAction::triggered, this, [this] {
        // Collapses the device entries and not the root, so the devices themselves stay in view.
        for (TDeviceItem *d : m_config->Devices())
            d->Collapse();
        RedisplayGrid();
    });
    connect(ViewHandles, &QAction::triggered, this, [this] { SetShowHandles(!m_bShowHandles); });
    connect(ViewBinding, &QAction::triggered, this, [this] { SetShowBinding(!m_bShowBinding); });
    // Leaves the set of columns alone, so a repaint of the viewport is used here in place of the
    // full RedisplayGrid of the two column switches.
    connect(DeviceNumbersHex, &QAction::triggered, this, [this] {
        m_config->SetShowDeviceNumbersHex(!m_config->ShowDeviceNumbersHex());
        DeviceNumbersHex->setChecked(m_config->ShowDeviceNumbersHex());
        Grid->viewport()->update();
    });
    connect(LanguageAuto, &QAction::triggered, this, [this] { SetLanguage(0); });
    connect(LanguageGerman, &QAction::triggered, this, [this] { SetLanguage(ZENT_LANGUAGE_GERMAN); });
    connect(LanguageEnglish, &QAction::triggered, this, [this] { SetLanguage(ZENT_LANGUAGE_ENGLISH); });
    connect(StyleWindows, &QAction::triggered, this, [this] { SetDarkStyle(false); });
    connect(StyleDark, &QAction::triggered, this, [this] { SetDarkStyle(true); });
}

void TMainForm::CreateMenus()
{
    // Menus start with empty titles, and their pointers are kept so that UpdateTexts can name them
    // in the current language. An action put into both a menu and the tool bar shares one enabled
    // state and one check mark.
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->addAction(FileSave);
    m_settingsMenu = m_fileMenu->addMenu(QString());
    m_languageMenu = m_settingsMenu->addMenu(QString());
    m_languageMenu->addActions({LanguageAuto, LanguageGerman, LanguageEnglish});
    m_styleMenu = m_settingsMenu->addMenu(QString());
    m_styleMenu->addActions({StyleWindows, StyleDark});
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(FileExit);
    m_editMenu = menuBar()->addMenu(QString());
    m_editMenu->addActions({EditNew, EditDelete, EditProperties});
    m_viewMenu = menuBar()->addMenu(QString());
    m_viewMenu->addActions({ViewHandles, ViewBinding, DeviceNumbersHex});
    m_viewMenu->addSeparator();
    m_viewMenu->addAction(ViewRefresh);
    m_helpMenu = menuBar()->addMenu(QString());
    m_helpMenu->addActions({HelpContents, HelpAbout});
    QToolBar *bar = addToolBar(QStringLiteral("Standard"));
    bar->setObjectName(QStringLiteral("tbxStandardBar"));
    bar->setMovable(false);
    bar->addActions({FileSave});
    bar->addSeparator();
    bar->addActions({EditNew, EditDelete, EditProperties});
    bar->addSeparator();
    bar->addActions({ViewRefresh, HelpAbout});
}

int TMainForm::LanguageFromCommandLine(const QStringList &args)
{
    // Starts at 1 because the first argument is the program itself. Accepted are "-l:de", "/Lde"
    // and "-l de", in any case of letters. An argument that merely starts with the same letter,
    // such as "-log", yields the value "og", matches no language, and the search goes on.
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a.size() < 2 || (a[0] != QLatin1Char('-') && a[0] != QLatin1Char('/')) || a[1].toLower() != QLatin1Char('l'))
            continue;
        QString value = a.mid(2);
        if (value.startsWith(QLatin1Char(':')))
            value.remove(0, 1);
        // An empty value is taken from the next argument, unless that one is a switch: "-l de"
        // gives "de", while "-l /x" stays empty and is passed over.
        if (value.isEmpty() && i + 1 < args.size() && !args[i + 1].startsWith(QLatin1Char('-'))
            && !args[i + 1].startsWith(QLatin1Char('/')))
            value = args[i + 1];
        if (value.compare(QLatin1String("de"), Qt::CaseInsensitive) == 0)
            return ZENT_LANGUAGE_GERMAN;
        if (value.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
            return ZENT_LANGUAGE_ENGLISH;
    }
    // 0 means that no language was asked for; SetLanguage reads the same 0 as "follow the system".
    return 0;
}

void TMainForm::ReadSettings(int commandLineLanguage)
{
    // These values hold when the settings key does not exist or lacks an entry, as on a first
    // start.
    int left = 100, top = 100, width = 450, height = 400, language = 0;
    bool maximized = false;
    QString style;
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(QString::fromLatin1(TNetConfiguration::SettingsKey()))) {
        left = reg.ReadIntegerDef("Left", left);
        top = reg.ReadIntegerDef("Top", top);
        width = reg.ReadIntegerDef("Width", width);
        height = reg.ReadIntegerDef("Height", height);
        maximized = reg.ReadBoolDef("Maximized", false);
        m_treeWidth = reg.ReadIntegerDef("TreeWidth", 250);
        style = reg.ReadStringDef("Style", QString());
        m_bShowBinding = reg.ReadBoolDef("ShowBinding", false);
        m_bShowHandles = reg.ReadBoolDef("ShowHandles", false);
        m_config->SetShowDeviceNumbersHex(reg.ReadBoolDef("DeviceNumbersHex", true));
        language = reg.ReadIntegerDef("Language", 0);
        reg.CloseKey();
    }
    // A window that no screen shows in full moves onto the nearest one.
    QRect r(left, top, width, height);
    // The screen is picked by the centre of the saved window, and the primary screen stands in
    // when the centre lies on none, for example after a monitor was removed.
    if (QScreen *screen = QGuiApplication::screenAt(r.center()) ? QGuiApplication::screenAt(r.center())
                                                                : QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        if (!s.contains(r)) {
            // The size is limited before the position, so that the moves below work with a window
            // that fits. On a screen area of 1920 by 1040 from 0,0, a window saved at left 1600
            // with width 450 ends at 2049, past 1919, and moves to 1919 - 450 = 1469.
            r.setWidth(std::min(r.width(), s.width()));
            r.setHeight(std::min(r.height(), s.height()));
            r.moveLeft(std::max(r.left(), s.left()));
            if (r.right() > s.right())
                r.moveLeft(s.right() - r.width());
            r.moveTop(std::max(r.top(), s.top()));
            if (r.bottom() > s.bottom())
                r.moveTop(s.bottom() - r.height());
        }
    }
    // The normal geometry is set before the maximized state, so that the window has a size to
    // return to when the user restores it.
    setGeometry(r);
    if (maximized)
        setWindowState(Qt::WindowMaximized);
    m_config->SetShowBindingColumn(m_bShowBinding);
    Grid->SetColumns(m_bShowHandles, m_bShowBinding);
    // The saved width applies once; after that the tree column is as the user sizes it.
    Grid->setColumnWidth(0, m_treeWidth);
    // Dark is the default: a missing or unknown style counts as dark, and just "windows", in any
    // case of letters, selects the light one.
    SetDarkStyle(style.compare(QLatin1String("windows"), Qt::CaseInsensitive) != 0);
    // A saved language wins over the command line, which counts only while the saved choice is
    // automatic. SetLanguage stores what it is given, so a language taken from the command line is
    // written at close and is the saved one at the next start.
    if (language == 0)
        language = commandLineLanguage;
    // An unknown saved number applies no language, but the captions still have to be filled, as
    // menus and actions have none until UpdateTexts runs.
    if (language == 0 || language == ZENT_LANGUAGE_GERMAN || language == ZENT_LANGUAGE_ENGLISH)
        SetLanguage(language);
    else
        UpdateTexts();
}

void TMainForm::WriteSettings()
{
    TRegistry reg;
    try {
        if (!reg.OpenKey(QString::fromLatin1(TNetConfiguration::SettingsKey()), true))
            return;
        // normalGeometry is the size the window has when not maximized. Saving the current
        // geometry of a maximized window would lose the size to restore.
        const QRect r = normalGeometry();
        reg.WriteInteger("Left", r.left());
        reg.WriteInteger("Top", r.top());
        reg.WriteInteger("Width", r.width());
        reg.WriteInteger("Height", r.height());
        reg.WriteBool("Maximized", isMaximized());
        reg.WriteInteger("TreeWidth", Grid->columnWidth(0));
        reg.WriteBool("ShowBinding", m_bShowBinding);
        reg.WriteBool("ShowHandles", m_bShowHandles);
        reg.WriteBool("DeviceNumbersHex", m_config->ShowDeviceNumbersHex());
        reg.WriteInteger("Language", m_nLanguage);
        reg.WriteString("Style", m_bDarkStyle ? QStringLiteral("Dark") : QStringLiteral("Windows"));
        reg.CloseKey();
    } catch (const ERegistryException &) {
        // Settings that cannot be written are skipped.
    }
}

void TMainForm::SetLanguage(int language)
{
    // m_nLanguage keeps the choice and effective the language it leads to. With 0 on a German
    // system, German is applied but 0 is saved, so the program follows the system again at the
    // next start. Any system language other than German leads to English.
    int effective = language;
    if (language == 0)
        effective = QLocale::system().language() == QLocale::German ? ZENT_LANGUAGE_GERMAN : ZENT_LANGUAGE_ENGLISH;
    m_nLanguage = language;
    // Applied before UpdateTexts, which fetches the captions in the language in force at that
    // moment.
    ZentApplyLanguage(*m_localizer, effective);
    LanguageAuto->setChecked(language == 0);
    LanguageGerman->setChecked(language == ZENT_LANGUAGE_GERMAN);
    LanguageEnglish->setChecked(language == ZENT_LANGUAGE_ENGLISH);
    UpdateTexts();
}

void TMainForm::SetDarkStyle(bool dark)
{
    // Needs the tabs, the bottom strip and the central widget's layout, so it cannot run before
    // the constructor has built them.
    m_bDarkStyle = dark;
    StyleDark->setChecked(dark);
    StyleWindows->setChecked(!dark);
    if (dark) {
        MDITabSet->SetStyle(stVS2012);
        MDITabSet->SetStartMargin(0);
        MDITabSet->setFixedHeight(24);
        m_bottomPaintBox->show();
        // The margins uncover the window behind the client panel, where paintEvent draws the dark
        // frame. In the light style they are 0 and no frame shows.
        centralWidget()->layout()->setContentsMargins(6, 6, 6, 1);
    } else {
        MDITabSet->SetStyle(stVS2008);
        MDITabSet->SetStartMargin(5);
        MDITabSet->setFixedHeight(28);
        m_bottomPaintBox->hide();
        centralWidget()->layout()->setContentsMargins(0, 0, 0, 0);
    }
    // The frame belongs to the window and not to a child widget, so the window needs a repaint of
    // its own when the style changes.
    update();
}

// The dark frame around the tabs is painted here rather than by a style
// sheet: a sheet would pass to every dialog of the window, whose drop-down
// lists then draw in the sheet's style instead of the dialog's.
void TMainForm::paintEvent(QPaintEvent *event)
{
    // Fills before the base class paints, and only the area that needs painting.
    if (m_bDarkStyle) {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(0x2B, 0x3B, 0x58));
    }
    QMainWindow::paintEvent(event);
}

void TMainForm::UpdateTexts()
{
    LocalizeKeyNames();
    m_fileMenu->setTitle(ZentGetResourceString(Main_MenuFile));
    m_editMenu->setTitle(ZentGetResourceString(Main_MenuEdit));
    m_viewMenu->setTitle(ZentGetResourceString(Main_MenuView));
    m_helpMenu->setTitle(ZentGetResourceString(Main_MenuHelp));
    m_settingsMenu->setTitle(ZentGetResourceString(Main_FileSettings));
    m_languageMenu->setTitle(ZentGetResourceString(Main_MenuLanguage));
    m_styleMenu->setTitle(ZentGetResourceString(Main_MenuStyle));
    const struct { QAction *a; const TResStringRec *caption; const TResStringRec *hint; } texts[] = {
        {FileSave, &Main_FileSave, &Main_FileSaveHint},       {FileExit, &Main_FileExit, &Main_FileExitHint},
        {LanguageAuto, &Main_LanguageAutomatic, nullptr},    {LanguageEnglish, &Main_LanguageEnglish, nullptr},
        {LanguageGerman, &Main_LanguageGerman, nullptr},     {StyleDark, &Main_StyleDark, nullptr},
        {StyleWindows, &Main_StyleWindows, nullptr},         {EditNew, &Main_EditNew, &Main_EditNewHint},
        {EditDelete, &Main_EditDelete, &Main_EditDeleteHint}, {EditProperties, &Main_EditProperties, &Main_EditPropertiesHint},
        {ViewBinding, &Main_ViewBinding, nullptr},           {ViewHandles, &Main_ViewHandles, &Main_ViewHandlesHint},
        {DeviceNumbersHex, &Main_DeviceNumbersHex, &Main_DeviceNumbersHexHint},
        {ViewRefresh, &Main_ViewRefresh, &Main_ViewRefreshHint},
        {HelpContents, &Main_HelpContents, &Main_HelpContentsHint}, {HelpAbout, &Main_HelpAbout, &Main_HelpAboutHint},
        {ExpandAll, &Main_ExpandAll, nullptr},               {CollapseAll, &Main_CollapseAll, nullptr},
    };
    // Entries without a hint keep the tool tip that Qt derives from the caption. A new action
    // needs a row in this table, or it stays without a text.
    for (const auto &t : texts) {
        t.a->setText(ZentGetResourceString(*t.caption));
        if (t.hint)
            SetHint(t.a, *t.hint);
    }
    // These two hints go into the status text whole, without the split at "|" that SetHint makes.
    ExpandAll->setStatusTip(ZentGetResourceString(Main_ExpandAllHint));
    CollapseAll->setStatusTip(ZentGetResourceString(Main_CollapseAllHint));
    tbxModifiedLabel->setText(m_config->Modified() ? ZentGetResourceString(Main_Modified) : QString());
    // Reserves room for the "modified" text even while the label is empty, so the info label
    // beside it does not change its width when the mark comes and goes. The width is measured
    // again here because it depends on the language.
    tbxModifiedLabel->setMinimumWidth(QFontMetrics(tbxModifiedLabel->font()).horizontalAdvance(ZentGetResourceString(Main_Modified)) + 6);
    // The first call comes from the constructor, before showEvent has read the configuration, so
    // there may be no tree yet.
    if (m_config->ListRoot())
        m_config->ListRoot()->TranslationChanged();
    RedisplayGrid();
    // The status text is made from the texts of the selection; it would keep
    // the old language until the selection moves.
    ShowStatus(m_config->StatusText(SelectedItem()));
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A window can be shown more than once, but the configuration is read and the timer started on
    // the first show alone. The flag is set before the read, so a show event arriving during it
    // returns at once.
    if (m_shown)
        return;
    m_shown = true;
    m_config->ReadConfig();
    for (const QString &p : m_config->Problems())
        ShowStatus(p);
    Timer1->start();
}

void TMainForm::RedisplayGrid()
{
    // The widths are set after the grid has been rebuilt, and the actions last, as they depend on
    // the selection that is left.
    Grid->Redisplay();
    LayoutColumns();
    UpdateActions();
}

namespace {
// A refresh frees every entry and builds new ones; an entry is found again by
// the captions from the top of the tree down to it.
QStringList CaptionPath(const TListEntr *entry)
{
    // The loop stops at the entry without a parent, so the root's caption is not part of the path.
    // A net "N" below hardware "H" of device "D" gives D, H, N; the root itself and a null entry
    // both give an empty path.
    QStringList path;
    for (; entry && entry->Parent(); entry = entry->Parent())
        path.prepend(entry->Caption());
    return path;
}

TListEntr *FindByCaptionPath(TListEntr *root, const QStringList &path)
{
    // Goes down one level for each caption. Among siblings with equal captions the first is taken,
    // a caption that is not found ends the search with null, and an empty path gives null rather
    // than the root. The root must not be null.
    TListEntr *e = root;
    for (const QString &caption : path) {
        const auto &children = e->Children();
        const auto it = std::find_if(children.begin(), children.end(),
                                     [&](const TListEntr *c) { return c->Caption() == caption; });
        if (it == children.end())
            return nullptr;
        e = *it;
    }
    return e == root ? nullptr : e;
}
} // namespace

TListEntr *TMainForm::SelectedItem() const
{
    return Grid->CurrentEntry();
}

void TMainForm::SelectItem(TListEntr *entry)
{
    Grid->SelectEntry(entry);
}

void TMainForm::ShowStatus(const QString &text) { tbxInfoLabel->setText(text); }

void TMainForm::LayoutColumns()
{
    // A negative index means that the column is not shown at present.
    if (Grid->HandleColumnIndex() >= 0)
        Grid->setColumnWidth(Grid->HandleColumnIndex(), 60);
    if (Grid->BindingColumnIndex() >= 0)
        Grid->setColumnWidth(Grid->BindingColumnIndex(),
                             QFontMetrics(Grid->font()).horizontalAdvance(ZentFormat(NetObj_DeviceIDBindingFmt, {"FFFFFFFFh", 99})) + 10);
    // The info column takes what the others leave.
    Grid->horizontalHeader()->setStretchLastSection(false);
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void TMainForm::SetShowHandles(bool show)
{
    m_bShowHandles = show;
    ViewHandles->setChecked(show);
    // The columns are chosen before the redisplay, because LayoutColumns asks the grid for their
    // current indexes.
    Grid->SetColumns(m_bShowHandles, m_bShowBinding);
    RedisplayGrid();
}

void TMainForm::SetShowBinding(bool show)
{
    m_bShowBinding = show;
    ViewBinding->setChecked(show);
    // Unlike the handles column, the binding column is also made known to the configuration, as
    // ReadSettings does at the start.
    m_config->SetShowBindingColumn(show);
    Grid->SetColumns(m_bShowHandles, m_bShowBinding);
    RedisplayGrid();
}

void TMainForm::UpdateActions()
{
    // Runs on a change of selection, of the modified state or of the grid, and after each timer
    // tick, so that the buttons also follow changes no user action caused. The selection can be
    // null.
    TListEntr *s = SelectedItem();
    EditNew->setEnabled(m_config->CanEditNew(s));
    EditDelete->setEnabled(m_config->CanEditDelete(s));
    EditProperties->setEnabled(m_config->CanEditProperties(s));
    FileSave->setEnabled(m_config->Modified());
    ViewHandles->setChecked(m_bShowHandles);
    ViewBinding->setChecked(m_bShowBinding);
    DeviceNumbersHex->setChecked(m_config->ShowDeviceNumbersHex());
}

void TMainForm::ShowError(const ENetConfigError &e) { AfxMessageBox(e.Message(), mtError, MsgButtons({mbOK})); }

bool TMainForm::EditNetWithDialog(TNetItem *net)
{
    TNetForm form(this);
    // m_netEditor is set just for the time the dialog runs, which lets OnNetInUseChanged reach it
    // while the timer keeps ticking. It is cleared before the form, a local object, goes out of
    // scope.
    m_netEditor = &form;
    const bool ok = form.EditNet(net);
    m_netEditor = nullptr;
    return ok;
}

void TMainForm::DoFileSave()
{
    try {
        m_config->FileSave();
    } catch (const ENetConfigError &e) {
        ShowError(e);
    }
    // Problems are shown after a failed save as well as after a successful one; the error itself
    // has already had its message box.
    for (const QString &p : m_config->Problems())
        ShowStatus(p);
}

void TMainForm::DoEditNew()
{
    if (m_config->EditNew(SelectedItem())) {
        // The new net is the last one added below the hardware.
        UpdateActions();
    }
}

void TMainForm::DoEditDelete() { m_config->EditDelete(SelectedItem()); }

void TMainForm::DoEditProperties()
{
    TListEntr *s = SelectedItem();
    if (!s)
        return;
    m_config->EditProperties(s);
    // Selects the entry again in case a redisplay during the edit moved the selection. The pointer
    // is used after the edit, so the entry has to outlive EditProperties.
    SelectItem(s);
}

void TMainForm::DoViewRefresh()
{
    // Reading again replaces the tree and with it unsaved changes, so these are dealt with first;
    // false gives up the refresh and leaves everything as it is.
    if (!m_config->SaveChanges())
        return;
    // The path has to be taken before ReadConfig, which frees the entries. If the entry has gone
    // or has another caption afterwards, the old selection is not restored.
    const QStringList selected = CaptionPath(SelectedItem());
    m_config->ReadConfig();
    if (TListEntr *root = m_config->ListRoot(); root && !selected.isEmpty())
        if (TListEntr *again = FindByCaptionPath(root, selected))
            SelectItem(again);
}

// The suite's message box, so that its button follows the program's language.
QMessageBox *TMainForm::CreateAboutBox()
{
    // The menu caption serves as text once its "&" and "..." are removed, so "&About..." becomes
    // "About". The four values go into one arg call, so a "%1" inside one of them is not replaced
    // in turn.
    const QString text = QStringLiteral("<b>Mivo Nets Configuration</b><br>%1 %2<br>%3<br>%4")
                             .arg(ZentGetResourceString(Main_HelpAbout).remove(QLatin1Char('&')).remove(QStringLiteral("...")),
                                  platform::VersionInfo::productVersion().text(),
                                  platform::VersionInfo::copyright(), ZentGetResourceString(DlgAbout_Rights));
    TMessageBoxRequest request = AfxMessageBoxRequest(QString(), text, mtCustom, MsgButtons({mbOK}), false);
    request.TaskDialog = false;
    request.Instruction.clear();
    request.Title = ZentGetResourceString(DlgAbout_Caption);
    QMessageBox *box = AfxCreateMessageBox(request, this);
    box->setIconPixmap(ItemImage(16).scaled(32, 32));
    return box;
}

void TMainForm::DoHelpAbout()
{
    // The box has this window as its parent, but is deleted here at the end of the call; Qt then
    // takes it off the parent's list, so it is not deleted twice.
    const std::unique_ptr<QMessageBox> box(CreateAboutBox());
    box->exec();
}

bool TMainForm::event(QEvent *event)
{
    // The edit buttons' long hints name the button; the text says what it would do now.
    if (event->type() == QEvent::StatusTip) {
        // The tip goes into the info label rather than to QMainWindow, which would show it as a
        // temporary message covering that label. The three button names are the long hints of the
        // edit actions and serve as keys for ButtonHint. An empty tip, sent when the mouse leaves,
        // passes on to the base class, and the label keeps its last text.
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (tip == QLatin1String("NewButton") || tip == QLatin1String("ChangeButton") || tip == QLatin1String("DeleteButton")) {
            ShowStatus(m_config->ButtonHint(tip, SelectedItem()));
            return true;
        }
        if (!tip.isEmpty()) {
            ShowStatus(tip);
            return true;
        }
    }
    return QMainWindow::event(event);
}

void TMainForm::DoHelpContents() { ShowHelp(); }

void TMainForm::closeEvent(QCloseEvent *event)
{
    // When SaveChanges returns false the window stays open, and the timer has to go on; that is
    // why it is stopped, and the settings written, only after this check.
    if (!m_config->SaveChanges()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    WriteSettings();
    event->accept();
}

} // namespace NetConfig

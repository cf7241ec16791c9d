/*
 * Builds the options pages once, fills their controls from the objects in TOptionsOwners, and
 * copies the controls back when the user accepts. One page number ties everything together: it
 * indexes the widget stack, the tree nodes, the page bodies and the enabled and filled flags, and
 * each tree node carries it as user data. Selecting a node leads to pageShown, which switches the
 * stack and fills the two costly pages on their first visit. Control values go back through accept
 * and writeBack, which hands part of the work to writeOwnedPages and writeDocumentTypes. An owner
 * that is null or empty is skipped both when loading and when writing.
 */
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/app/J1939AutoValuesPage.h"
#include "veltrix/ui/services/Commands.h"
#include "veltrix/trace/TraceManager.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace OptionsWidgets;

// The order of the steps matters. The empty pages must exist before the builders fill them, the
// builders must have created the controls before load sets them, and the tree needs its nodes
// before ShowPage can select one. The selection signal is connected only after load, so a page is
// first filled when the loading is complete.
TOptionsDialog::TOptionsDialog(const TOptionsOwners &owners, int pageIndex, QWidget *parent)
    : QDialog(parent), m_owners(owners), m_nPageIndex(pageIndex)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(text(DlgOptions_Caption));
    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView"));
    m_tree->setHeaderHidden(true);
    m_tree->setFixedWidth(190);
    // An item view receives its mouse events on the viewport, so a filter on the tree itself would
    // not see the double-click that eventFilter looks for.
    m_tree->viewport()->installEventFilter(this);
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook"));
    row->addWidget(m_tree);
    row->addWidget(m_notebook, 1);
    column->addLayout(row, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(text(DlgOptions_OK), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("OKButton"));
    buttons->addButton(text(DlgOptions_Cancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    QPushButton *help = buttons->addButton(text(DlgOptions_Help), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setEnabled(bool(m_owners.showHelp));
    connect(help, &QPushButton::clicked, this, &TOptionsDialog::ShowHelp);
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOptionsDialog::reject);
    column->addWidget(buttons);

    // Adding one placeholder for each page up front makes the stack index equal the page number,
    // whatever order the builders run in. page() later fetches its placeholder by that number.
    for (int i = 0; i < pgCount; ++i)
        m_notebook->addWidget(new QWidget(m_notebook));
    buildGeneral();
    buildEnvironment();
    buildWindows();
    buildDocuments();
    buildTextEditor();
    buildFonts();
    buildKeyboard();
    buildReceiveTransmit();
    buildTracer();
    buildTraceWindow();
    buildMacros();
    buildLibrary();
    buildInternet();
    buildJ1939();
    buildJ1939AutoValues();
    buildAdvanced();
    buildTree();
    load();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            pageShown(item->data(0, Qt::UserRole).toInt());
    });
    resize(720, 500);
    // The stored size, if there is a valid one, replaces the default set just before. Otherwise
    // 720 by 500 stays.
    restoreSize();
    ShowPage(m_nPageIndex);
}

// The size is stored whenever the dialog is destroyed, so it is kept after Cancel as well as after
// OK. The key is created if it does not exist yet.
TOptionsDialog::~TOptionsDialog()
{
    TRegistry reg;
    if (reg.OpenKey(SizeKey(), true)) {
        reg.WriteInteger(QStringLiteral("Width"), width());
        reg.WriteInteger(QStringLiteral("Height"), height());
    }
}

int TOptionsDialog::HelpContextOf(int page)
{
    // Indexed by page number, so the entries must stay in the order of the page enum and a new
    // page needs its entry at the same position. The numbers do not rise with the pages: pgWindows
    // is 2 and gives 10414, while pgDocuments is 3 and gives 10403.
    static const int contexts[pgCount] = {10401, 10402, 10414, 10403, 10404, 10405, 10406, 10407,
                                          10408, 10413, 10409, 10410, 10412, 10411, 10415, 10400};
    // CurrentPage returns -1 when no node is selected, and such a value falls back to the dialog's
    // own context 10400 instead of reading outside the table.
    return page >= 0 && page < pgCount ? contexts[page] : 10400;
}

void TOptionsDialog::ShowHelp()
{
    if (m_owners.showHelp)
        m_owners.showHelp(HelpContextOf(CurrentPage()));
}

QString TOptionsDialog::SizeKey()
{
    return QStringLiteral("\\%1\\Dialogs\\Options").arg(QLatin1String(kRegistryRoot));
}

// The types are checked before reading, so a missing value or one of another type leaves the
// present size alone. Values out of range are pulled in: a stored width of 200 becomes 400, and a
// height of 9000 becomes 4000.
void TOptionsDialog::restoreSize()
{
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(SizeKey()) || reg.GetDataType(QStringLiteral("Width")) != TRegDataType::rdInteger
        || reg.GetDataType(QStringLiteral("Height")) != TRegDataType::rdInteger)
        return;
    resize(std::clamp(int(reg.ReadInteger(QStringLiteral("Width"))), 400, 4000),
           std::clamp(int(reg.ReadInteger(QStringLiteral("Height"))), 300, 4000));
}

int TOptionsDialog::Execute(const TOptionsOwners &owners, int pageIndex, QWidget *parent)
{
    TOptionsDialog dialog(owners, pageIndex, parent);
    // pageShown keeps the page number current during the modal loop, so it can still be read from
    // the dialog object after exec has returned.
    return dialog.exec() == QDialog::Accepted ? dialog.PageIndex() : -1;
}

// Lays out the frame shared by the pages, with the caption at position 0, the line at 1 and the
// body at 2, and returns the body for the builder to fill. Call it once per page, because the
// placeholder takes only one layout. The page counts as enabled until requireOwner says otherwise.
QWidget *TOptionsDialog::page(int index, const TResStringRec &title)
{
    QWidget *w = m_notebook->widget(index);
    auto *layout = new QVBoxLayout(w);
    auto *caption = new QLabel(text(title), w);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    layout->addWidget(caption);
    auto *line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto *body = new QWidget(w);
    layout->addWidget(body, 1);
    m_enabled[index] = true;
    m_bodies[index] = body;
    return body;
}

// Needs page() to have run for this index, since it uses the body and the vertical layout created
// there.
void TOptionsDialog::requireOwner(int index, bool owned)
{
    m_enabled[index] = owned;
    if (owned)
        return;
    // Only the body is disabled. The caption and the note added below belong to the frame around
    // it and so keep their normal look.
    m_bodies[index]->setEnabled(false);
    QWidget *frame = m_notebook->widget(index);
    auto *note = new QLabel(text(DlgOptions_PageNotAvailable), frame);
    note->setObjectName(QStringLiteral("NotAvailableLabel"));
    note->setWordWrap(true);
    // Below the caption and its line, above the disabled controls.
    static_cast<QVBoxLayout *>(frame->layout())->insertWidget(2, note);
}

void TOptionsDialog::buildTree()
{
    // The titles are in the order of the page enum, because the loop below uses the same index for
    // title, node and user data.
    const TResStringRec *titles[pgCount] = {
        &DlgOptions_PageGeneral, &DlgOptions_PageEnvironment, &DlgOptions_PageWindows, &DlgOptions_PageDocuments,
        &DlgOptions_PageTextEditor, &DlgOptions_PageFontsAndColors, &DlgOptions_PageKeyboard,
        &DlgOptions_PageReceiveTransmit, &DlgOptions_PageTracer, &DlgOptions_PageTraceWindow, &DlgOptions_PageMacros,
        &DlgOptions_PageLibrary, &DlgOptions_PageInternet, &DlgOptions_PageJ1939, &DlgOptions_PageJ1939AutoValues,
        &DlgOptions_PageAdvanced};
    // Covers pages 0 to 12, those that always have a node. Trace Window is 9 and hangs below
    // Tracer, which is 8, so the parent node already exists when the child is made. Pages without
    // a node keep a null entry in m_nodes, which makes ShowPage refuse them.
    for (int i = 0; i <= pgInternet; ++i) {
        QTreeWidgetItem *node = i == pgTraceWindow ? new QTreeWidgetItem(m_nodes[pgTracer]) : new QTreeWidgetItem(m_tree);
        node->setText(0, text(*titles[i]));
        node->setData(0, Qt::UserRole, i);
        m_nodes[i] = node;
    }
    m_nodes[pgTracer]->setExpanded(true);
    // The J1939 page exists only with the J1939 add-in; the Advanced page
    // once revealed.
    if (m_owners.j1939) {
        m_nodes[pgJ1939] = new QTreeWidgetItem(m_tree);
        m_nodes[pgJ1939]->setText(0, text(*titles[pgJ1939]));
        m_nodes[pgJ1939]->setData(0, Qt::UserRole, int(pgJ1939));
        m_nodes[pgJ1939AutoValues] = new QTreeWidgetItem(m_nodes[pgJ1939]);
        m_nodes[pgJ1939AutoValues]->setText(0, text(*titles[pgJ1939AutoValues]));
        m_nodes[pgJ1939AutoValues]->setData(0, Qt::UserRole, int(pgJ1939AutoValues));
        m_nodes[pgJ1939]->setExpanded(true);
    }
}

// May be called repeatedly: the first call adds the node, and later calls return at once, so the
// tree never gets a second one. Entering the node in m_nodes is what lets ShowPage reach the page.
void TOptionsDialog::RevealAdvancedPage()
{
    if (m_pageAdvanced)
        return;
    m_pageAdvanced = new QTreeWidgetItem(m_tree);
    m_pageAdvanced->setText(0, text(DlgOptions_PageAdvanced));
    m_pageAdvanced->setData(0, Qt::UserRole, int(pgAdvanced));
    m_nodes[pgAdvanced] = m_pageAdvanced;
}

bool TOptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->modifiers().testFlag(Qt::ControlModifier)) {
        // The node has to exist before ShowPage can select it. Returning true then keeps the
        // double-click from the tree, which would otherwise handle it as an ordinary one.
        RevealAdvancedPage();
        ShowPage(pgAdvanced);
        return true;
    }
    // The grid is created after the filter is installed on the tree, so the pointer can still be
    // null here. The resize is not swallowed: the button is moved and the event continues to its
    // normal handling.
    if (m_dirGrid && watched == m_dirGrid->viewport() && event->type() == QEvent::Resize)
        placeGridBrowseButton();
    // Key presses and releases are consumed, so the line edit does not insert the character itself
    // and a key such as Tab reaches PressKey instead of moving the focus.
    if (watched == m_keyField) {
        if (event->type() == QEvent::KeyPress) {
            PressKey(static_cast<QKeyEvent *>(event)->keyCombination());
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            ReleaseKey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TOptionsDialog::ShowPage(int p)
{
    QTreeWidgetItem *node = p >= 0 && p < pgCount ? m_nodes[p] : nullptr;
    if (!node)
        return false;
    m_tree->setCurrentItem(node);
    // Selecting a new node already calls pageShown through the signal, but no signal comes when
    // the node was current before. The direct call covers that case, and the second run is
    // harmless because the filled flag stops a second fill.
    pageShown(p);
    return true;
}

int TOptionsDialog::CurrentPage() const
{
    QTreeWidgetItem *node = m_tree->currentItem();
    return node ? node->data(0, Qt::UserRole).toInt() : -1;
}

bool TOptionsDialog::IsPageEnabled(int p) const { return p >= 0 && p < pgCount && m_enabled[p]; }

// Expects a valid page number, as its callers take it from a tree node or have checked it. The
// filled flag is set for every page shown, though only two have something to fill. For the fonts
// page writeBack reads it too, to tell whether the page was ever opened.
void TOptionsDialog::pageShown(int index)
{
    m_notebook->setCurrentIndex(index);
    m_nPageIndex = index;
    if (m_filled[index])
        return;
    m_filled[index] = true;
    if (index == pgFontsAndColors)
        fillFonts();
    else if (index == pgKeyboard)
        fillCommands();
}

// Fills the controls whose values come from the owner objects rather than from the application
// settings. load calls it once, after the builders have created the controls.
void TOptionsDialog::loadOwnedPages()
{
    fillDocumentTypes();
    if (m_owners.symbolsOnlyEnabledConnections)
        m_symbolsEnabled->setChecked(m_owners.symbolsOnlyEnabledConnections.read());
    if (m_owners.textEditor) {
        const TTextEditorOptions o = m_owners.textEditor.read();
        m_autoIndent->setChecked(o.autoIndent);
        m_backspaceUnindent->setChecked(o.backspaceUnindent);
        m_useTabs->setChecked(o.indentWithTabs);
        m_findAtCursor->setChecked(o.findTextAtCursor);
        m_tabStops->setValue(o.tabStops);
    }
    if (m_owners.rcvXmt) {
        const TRcvXmtOptions o = m_owners.rcvXmt.read();
        m_rcvComments->setChecked(o.rcvShowSymbolComments);
        m_autoExpand->setChecked(o.autoExpandSymbols);
        m_rcvSymbolsHex->setChecked(o.rcvShowSymbolsAndHex);
        m_rcvClearCounters->setChecked(o.rcvClearCountersOnReset);
        m_rcvClearTime->setChecked(o.rcvClearTimeDataOnReset);
        m_rcvClearList->setChecked(o.rcvClearListOnReset);
        // setChecked emits toggled only when the state changes, so a box that already had the
        // right state would not trigger the handler. Calling it directly covers both cases.
        clearListToggled(o.rcvClearListOnReset);
        m_xmtComments->setChecked(o.xmtShowSymbolComments);
        m_xmtSymbolsHex->setChecked(o.xmtShowSymbolsAndHex);
        m_xmtClearCounters->setChecked(o.xmtClearCountersOnReset);
        m_xmtClearTime->setChecked(o.xmtClearTimeDataOnReset);
        m_xmtReschedule->setChecked(o.xmtRescheduleMessagesOnReset);
    }
    if (const TTraceManager *t = m_owners.traceManager) {
        m_traceStatusBar->setChecked(t->ShowStatusBar());
        m_traceColCaptions->setChecked(t->ShowColCaptions());
        m_traceHexView->setChecked(t->ShowHexView());
        m_traceDataHint->setChecked(t->ShowDataHintInactiveWindow());
        m_traceOverwriteWarning->setChecked(t->ShowFileOverwriteWarning());
        // Limits a stored value to the three entries of the list: 7 selects entry 2, and OK then
        // stores 2. The formats below are limited to their button ids in the same way.
        m_traceTimestamps->setCurrentIndex(std::clamp(t->DefaultTimestampFormat(), 0, 2));
        checkId(m_traceIdFormat, std::clamp(t->DefaultCanIdFormat(), 0, 1));
        checkId(m_traceLength, t->DefaultShowDLC() ? 1 : 0);
        checkId(m_traceDataFormat, std::clamp(t->DefaultDataFormat(), 0, 2));
        checkId(m_tracePgns, t->DefaultShowHexPGNs() ? 1 : 0);
        checkId(m_traceAddresses, t->DefaultShowHexAddresses() ? 1 : 0);
    }
    if (m_owners.macros) {
        // The whole structure is kept, not only the values shown, because writeOwnedPages starts
        // from it. The vbsMacros and standardMacros flags have no control here. They decide which
        // controls can be used and must come through the round trip unchanged.
        m_macroOptions = m_owners.macros.read();
        checkId(m_reload, std::clamp(m_macroOptions.reload, 0, 2));
        m_autoShowStatus->setChecked(m_macroOptions.autoShowMacroStatus);
        m_statusTimestamps->setChecked(m_macroOptions.showTimestamps);
        m_checkMaxArguments->setChecked(m_macroOptions.checkMaxArguments);
        for (QAbstractButton *b : m_reload->buttons())
            b->setEnabled(m_macroOptions.vbsMacros);
        for (QCheckBox *c : {m_autoShowStatus, m_statusTimestamps, m_checkMaxArguments})
            c->setEnabled(m_macroOptions.standardMacros);
    }
    if (m_owners.news) {
        const TNewsOptions o = m_owners.news.read();
        m_newsUpdate->setChecked(o.autoUpdate);
        m_newsInterval->setValue(std::clamp(o.updateInterval, 1, 1000));
        m_newsInterval->setEnabled(o.autoUpdate);
    }
    if (m_owners.j1939) {
        const TJ1939Options o = m_owners.j1939.read();
        m_processRequests->setChecked(o.processRequests);
        m_ctsPacks->setValue(o.ctsPacksCount);
        m_reCts->setValue(o.reCTSCount);
        m_rtsPacks->setValue(o.rtsPacksCount);
        m_retries->setValue(o.retriesCount);
        m_interpacket->setValue(o.interpacketTime);
    }
}

// Counterpart of loadOwnedPages; an option added to one belongs in the other. The short forms in
// braces pass their values by position, so their order must follow the fields of the option
// structure, and swapping two flags would still compile.
void TOptionsDialog::writeOwnedPages()
{
    if (m_owners.textEditor)
        m_owners.textEditor.write({m_autoIndent->isChecked(), m_backspaceUnindent->isChecked(), m_useTabs->isChecked(),
                                   m_findAtCursor->isChecked(), m_tabStops->value()});
    if (m_owners.rcvXmt) {
        TRcvXmtOptions o;
        o.rcvShowSymbolComments = m_rcvComments->isChecked();
        o.autoExpandSymbols = m_autoExpand->isChecked();
        o.rcvShowSymbolsAndHex = m_rcvSymbolsHex->isChecked();
        o.rcvClearListOnReset = m_rcvClearList->isChecked();
        o.rcvClearCountersOnReset = m_rcvClearCounters->isChecked();
        o.rcvClearTimeDataOnReset = m_rcvClearTime->isChecked();
        o.xmtShowSymbolComments = m_xmtComments->isChecked();
        o.xmtShowSymbolsAndHex = m_xmtSymbolsHex->isChecked();
        o.xmtClearCountersOnReset = m_xmtClearCounters->isChecked();
        o.xmtClearTimeDataOnReset = m_xmtClearTime->isChecked();
        o.xmtRescheduleMessagesOnReset = m_xmtReschedule->isChecked();
        m_owners.rcvXmt.write(o);
    }
    if (TTraceManager *t = m_owners.traceManager) {
        TTraceManager::TWindowDefaults d;
        d.showStatusBar = m_traceStatusBar->isChecked();
        d.showColCaptions = m_traceColCaptions->isChecked();
        d.showHexView = m_traceHexView->isChecked();
        d.showDataHintInactiveWindow = m_traceDataHint->isChecked();
        d.timestampFormat = m_traceTimestamps->currentIndex();
        // checkedId is -1 when no button of the group is checked. The lower limit turns that into
        // format 0.
        d.canIdFormat = std::max(0, m_traceIdFormat->checkedId());
        d.showDLC = m_traceLength->checkedId() == 1;
        d.dataFormat = std::max(0, m_traceDataFormat->checkedId());
        d.showHexPGNs = m_tracePgns->checkedId() == 1;
        d.showHexAddresses = m_traceAddresses->checkedId() == 1;
        t->SetWindowDefaults(d);
        // Checking it shows the warning again from now on, in this session too.
        t->SetShowFileOverwriteWarning(m_traceOverwriteWarning->isChecked());
    }
    if (m_owners.macros) {
        // Starts from the loaded options, so fields without a control keep their values.
        TMacroOptions o = m_macroOptions;
        o.reload = std::max(0, m_reload->checkedId());
        o.autoShowMacroStatus = m_autoShowStatus->isChecked();
        o.showTimestamps = m_statusTimestamps->isChecked();
        o.checkMaxArguments = m_checkMaxArguments->isChecked();
        m_owners.macros.write(o);
    }
    if (m_owners.j1939)
        m_owners.j1939.write({m_processRequests->isChecked(), m_ctsPacks->value(), m_reCts->value(), m_rtsPacks->value(),
                              m_retries->value(), m_interpacket->value()});
    if (m_owners.news)
        m_owners.news.write({m_newsUpdate->isChecked(), m_newsInterval->value()});
}

// Fills the controls once, before the first page is shown. List selections are limited to the
// entries that exist. Controls that depend on a check box get their enabled state set here
// explicitly, because setChecked gives no signal when the box already has that state.
void TOptionsDialog::load()
{
    if (const TAppSettings *s = m_owners.settings) {
        m_floatFormat->setCurrentIndex(std::clamp(s->m_FloatFormat, 0, 2));
        m_decimalPlaces->setValue(s->m_nDecimalPlaces);
        m_sep->setCurrentIndex(std::clamp(s->m_DecSep, 0, 2));
        m_signalNames->setCurrentIndex(std::clamp(s->m_nSignalNameDisplayMode, 0, 2));
        m_autoResetSignals->setChecked(s->m_bAutoResetSignalValues);
        m_timeFormat->setEditText(s->m_strTimeFormat);
        m_startAction->setCurrentIndex(std::clamp(s->m_StartAction, 0, 4));
        // The value 7 selects the second entry, which writeBack stores as the locale "deu". Any
        // other value selects the first, stored as "enu".
        m_language->setCurrentIndex(s->m_bLanguage == 7 ? 1 : 0);
        m_style->setCurrentIndex(s->m_bDarkStyle ? 1 : 0);
        m_showSplash->setChecked(s->m_bShowSplashScreen);
        m_debugLog->setChecked(s->m_fDebugLog);
        m_borderSnap->setChecked(s->m_bWindowBorderSnap);
        m_borderSnapDistance->setValue(s->m_nWindowBorderSnapDistance);
        m_borderSnapDistance->setEnabled(s->m_bWindowBorderSnap);
        m_detectChange->setChecked(s->m_fDetectFileChange);
        m_fileReload->setChecked(s->m_fFileReload);
        m_autoApply->setChecked(s->m_fAutoApply);
        m_fileReload->setEnabled(s->m_fDetectFileChange);
        m_autoApply->setEnabled(s->m_fDetectFileChange);
        m_autoSaveOnApply->setChecked(s->m_fAutoSaveOnApply);
        m_libDir->setText(s->m_strLibraryDir);
        m_updateCheck->setChecked(s->m_bUpdateCheck);
        m_updateInterval->setValue(s->m_nUpdateCheckInterval);
        m_updateInterval->setEnabled(s->m_bUpdateCheck);
        m_proxyAuth->setChecked(s->m_bProxyAuthentication);
        m_proxyUser->setText(s->m_strProxyUserName);
        m_proxyPassword->setText(s->m_strProxyPassword);
        m_proxyUser->setEnabled(s->m_bProxyAuthentication);
        m_proxyPassword->setEnabled(s->m_bProxyAuthentication);
        m_autoValues->SetValues(s->m_strAutoValues);
    }
    if (QObject *w = m_owners.mainWindow) {
        // The main window is reached only through property names, so this code needs no knowledge
        // of its class. A property that does not exist reads as false.
        m_showStatusBar->setChecked(w->property("ShowStatusBar").toBool());
        m_autoSaveDesktop->setChecked(w->property("AutoSaveProjectDesktop").toBool());
        m_playSound->setChecked(w->property("PlaySoundOnEvent").toBool());
    }
    if (const TTraceManager *t = m_owners.traceManager) {
        m_bufferType->setCurrentIndex(std::clamp(t->DefaultBufferType(), 0, 3));
        // The limit is applied while the value is still unsigned. A size of 4000000000 would not
        // fit an int and could turn negative; limited first, it becomes 100000000.
        m_bufferSize->setValue(int(std::min<uint32_t>(t->DefaultBufferSize(), 100000000)));
        // The size can be edited only for buffer types 1 and 2. For the others it is shown but
        // disabled.
        m_bufferSize->setEnabled(t->DefaultBufferType() == 1 || t->DefaultBufferType() == 2);
        showSpace();
        m_firstEntry->setChecked(t->DefaultFirstEntrySetsStartTime());
        m_tempDir->setText(t->TempDir());
        m_includeFileName->setChecked(t->IncludeFilenameInHeader());
        m_appendFilterName->setChecked(t->AppendFilterName());
    }
    loadOwnedPages();
    loadAdvanced();
}

void TOptionsDialog::accept()
{
    // While the size box still has the focus, a size typed there may not have reached the edited
    // font. It is applied first, so that writeBack includes it.
    if (m_sizeBox->hasFocus())
        applySize();
    writeBack();
    QDialog::accept();
}

// Commits the controls owner by owner. Within each block the values are set first and the owner's
// save call comes after them, because a value set later would not be part of what is saved.
void TOptionsDialog::writeBack()
{
    if (TAppSettings *s = m_owners.settings) {
        s->SetFloatFormat(m_floatFormat->currentIndex());
        s->SetDecimalPlaces(m_decimalPlaces->value());
        s->SetDecSep(m_sep->currentIndex());
        s->SetSignalNameDisplayMode(m_signalNames->currentIndex());
        s->m_bAutoResetSignalValues = m_autoResetSignals->isChecked();
        s->SetTimeFormat(m_timeFormat->currentText());
        s->SetStartAction(m_startAction->currentIndex());
        s->SetLocale(m_language->currentIndex() == 1 ? QStringLiteral("deu") : QStringLiteral("enu"));
        s->m_bDarkStyle = m_style->currentIndex() == 1;
        // The style name is derived from the flag set just before, so the two always agree after
        // OK.
        s->m_strStyle = s->m_bDarkStyle ? QStringLiteral("Dark") : QStringLiteral("Windows");
        s->m_bShowSplashScreen = m_showSplash->isChecked();
        s->SetDebugLogEnabled(m_debugLog->isChecked());
        s->m_bWindowBorderSnap = m_borderSnap->isChecked();
        s->m_nWindowBorderSnapDistance = m_borderSnapDistance->value();
        s->m_fDetectFileChange = m_detectChange->isChecked();
        s->m_fFileReload = m_fileReload->isChecked();
        s->m_fAutoApply = m_autoApply->isChecked();
        s->SetAutoSaveOnApply(m_autoSaveOnApply->isChecked());
        s->SetLibraryDirectory(m_libDir->text());
        s->m_bUpdateCheck = m_updateCheck->isChecked();
        s->m_nUpdateCheckInterval = m_updateInterval->value();
        // Authentication without a user name or a password is no authentication.
        s->m_strProxyUserName = m_proxyUser->text();
        s->SetProxyPassword(m_proxyPassword->text());
        s->m_bProxyAuthentication =
            m_proxyAuth->isChecked() && !m_proxyUser->text().isEmpty() && !m_proxyPassword->text().isEmpty();
        // The Advanced page's values belong to two owners. The grid interval goes to the settings
        // here and the rest to the advanced owner further down, both only if something on that
        // page was changed.
        if (m_fAdvancedOptionChanged) {
            s->m_nGridUpdateInterval = m_gridUpdate->value();
            s->WriteAdvancedSettings();
        }
        // Without the J1939 owner the page has no tree node and cannot be visited, so the stored
        // selection is left as it is.
        if (m_owners.j1939)
            s->m_strAutoValues = m_autoValues->SelectionText();
        if (m_owners.symbolsOnlyEnabledConnections)
            m_owners.symbolsOnlyEnabledConnections.write(m_symbolsEnabled->isChecked());
        s->WriteToRegistry();
    }
    if (QObject *w = m_owners.mainWindow) {
        w->setProperty("ShowStatusBar", m_showStatusBar->isChecked());
        w->setProperty("AutoSaveProjectDesktop", m_autoSaveDesktop->isChecked());
        w->setProperty("PlaySoundOnEvent", m_playSound->isChecked());
    }
    // If the page was never shown there is nothing to commit, and the fonts are neither assigned
    // nor saved. Each copy is matched to its live element by kind and assigned into it, so the
    // live objects stay the same and only their contents change. A copy without a live counterpart
    // is skipped.
    if (m_owners.fonts && m_filled[pgFontsAndColors]) {
        for (const ComPtr<IUIElement> &copy : m_UICopies)
            if (ComPtr<IUIElement> live = m_owners.fonts->FindElement(copy->Kind()))
                live->Assign(copy.get());
        m_owners.fonts->WriteSettings();
    }
    if (m_owners.keyboard && m_pKeyboardMapCopy) {
        m_owners.keyboard->Assign(m_pKeyboardMapCopy.get());
        m_owners.keyboard->WriteSettingsToRegistry();
    }
    if (TTraceManager *t = m_owners.traceManager) {
        t->SetDefaultBufferType(m_bufferType->currentIndex());
        // The lower limit comes before the conversion to unsigned, where a negative number would
        // wrap: -1 would become 4294967295.
        t->SetDefaultBufferSize(uint32_t(std::max(1, m_bufferSize->value())));
        t->SetDefaultFirstEntrySetsStartTime(m_firstEntry->isChecked());
        t->SetTempDir(m_tempDir->text());
        t->SetIncludeFilenameInHeader(m_includeFileName->isChecked());
        t->SetAppendFilterName(m_appendFilterName->isChecked());
    }
    writeOwnedPages();
    writeDocumentTypes();
    if (m_fAdvancedOptionChanged && m_owners.advanced) {
        // Fields not set below keep the values held in m_advanced.
        TAdvancedOptions o = m_advanced;
        o.waitRcvEventTimeout = m_waitRcvEvent->value();
        o.maxMsgRead = m_maxMsgRead->value();
        o.transmitSetupTimeDelay = m_setupDelay->value();
        o.suppressBuslight = m_suppressBuslight->isChecked();
        o.useRcvEvent = m_useRcvEvent->isChecked();
        o.saveCompiledMacros = m_saveCompiled->isChecked();
        o.useTransmitMMTimer = m_useTimer->isChecked();
        // The list counts from 0 and the priorities from 1, so the third entry, index 2, is stored
        // as 3.
        o.sendThreadPriority = m_sendPriority->currentIndex() + 1;
        m_owners.advanced.write(o);
    }
    // Saved last because two places change the trace manager: the block above sets the buffer and
    // file defaults, and writeOwnedPages sets the window defaults. One call then stores both.
    if (TTraceManager *t = m_owners.traceManager)
        t->WriteSettings();
}

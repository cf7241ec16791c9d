/*
 * Connects the two connection windows to the main program through one manager slot, whose
 * initialize and cleanup frame everything else here. Initialize applies the texts, registers the
 * commands, loads the column sets, fills the dialog hooks and registers the window kinds; the
 * program then calls the create functions when a window is wanted. A created window gets its
 * callbacks, an event follower as its child and the fonts and colours of its element. The
 * file-level pointers let commands, appearance changes and new transmit windows reach whatever is
 * open at that moment, so they are tested before use.
 */
#include "veltrix/connections/app/ConnectionsWindowsRegistration.h"

#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/ConnectionProperties.h"
#include "veltrix/connections/MessageProperties.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageFilter.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/RcvXmtColumnSets.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/ConnectionsWindow.h"
#include "veltrix/connections/ui/RcvXmtWindow.h"
#include "veltrix/connections/ui/XmtWindow.h"
#include "veltrix/connections/ui/SelectColumnsDialog.h"
#include "veltrix/connections/XmtProperties.h"

#include "packages/dialogs/BusDialogs.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "common/controls/DlgEditData.h"
#include "veltrix/connections/ui/EditMessageDialog.h"
#include "veltrix/connections/ui/EditMessageTexts.h"
#include "veltrix/connections/ui/XmtWindowTexts.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/MainCommandHandlers.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/StandardElements.h"
#include "common/automation/Properties.h"
#include "common/vtcore/WatchTool.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

ZENT_RESOURCESTRING(RcvXmt_TransmitListFilter, "Transmit lists (*.xmt)|*.xmt|All files (*.*)|*.*");
ZENT_RESOURCESTRING(RcvXmt_AllFilesFilter, "All files (*.*)|*.*");
// The %s takes the variable's name in addWatchItem, so a translation needs it exactly once as
// well.
ZENT_RESOURCESTRING(RcvXmt_AddVariableToWatchWindowFmt, "Add \"%s\" to the Watch Window");

// Pairs the address of a text record with its German wording. The table serves both the German
// texts and the function below, so a new text needs one entry here and nothing more.
const TGermanText kGermanConnectionsWindowsRegistration[] = {
    {&RcvXmt_TransmitListFilter, "Sendelisten (*.xmt)|*.xmt|Alle Dateien (*.*)|*.*"},
    {&RcvXmt_AllFilesFilter, "Alle Dateien (*.*)|*.*"},
    {&RcvXmt_AddVariableToWatchWindowFmt, "\"%s\" zum Beobachtungsfenster hinzufügen"},
};

void addConnectionsWindowsRegistrationStrings(TzentResourceStrings &s)
{
    // Adds the records themselves and leaves the German wording of the entry aside.
    for (const TGermanText &g : kGermanConnectionsWindowsRegistration)
        s.Add(*g.record);
}

// QPointer turns null when Qt destroys the window, so a closed window needs no sign-off and a
// plain test tells whether one is open.
QPointer<TConnectionsWindow> g_connectionsWindow;
QPointer<TRcvXmtWindow> g_rcvXmtWindow;
// Lives from initialize to cleanup. Creating the receive/transmit window without it throws, and
// openTransmitColumns answers null.
std::unique_ptr<TRcvXmtColumnSets> g_columnSets;
std::unique_ptr<TzentLocalizerListener> g_languageListener;
// The file name of the last successful save, proposed again in the next save dialog. An import
// does not change it.
QString g_xmtListName;

IVTApplication *automation()
{
    TApplication *app = TApplication::Instance();
    return app ? app->AutomationObject() : nullptr;
}

void runCommand(const char *name)
{
    // Without an application the command is silently dropped. A std::exception from the command
    // ends here as a message to the user, so the window callbacks that use this function need no
    // handling of their own.
    TApplication *app = TApplication::Instance();
    try {
        if (app)
            app->ExecuteCommand(QLatin1String(name));
    } catch (const std::exception &e) {
        ConnectionsHost().ShowError(QString::fromUtf8(e.what()));
    }
}

bool hasJ1939Connections()
{
    // False also when there are no connections at all, which selects the plain column sets.
    TConnections *c = TConnections::Instance();
    return c && c->HasJ1939Connections();
}

// The application events the two windows follow, for the life of one window.
class TWindowEvents final : public QObject, public IInternalEvents
{
public:
    // The window is the Qt parent, so the follower is deleted along with it and the destructor
    // ends the registration. That is why callers create it with new and keep no pointer.
    explicit TWindowEvents(QWidget *window) : QObject(window) { TAppEvents::RegisterInternalEvents(this); }
    ~TWindowEvents() override { TAppEvents::UnregisterInternalEvents(this); }

    void OnInternalEvent(TEventKind kind, QObject *subject, int) override
    {
        // A subject that is no TAutoConnection, or none at all, gives a null connection. The
        // project events get along without one.
        auto *autoConnection = qobject_cast<TAutoConnection *>(subject);
        TConnection *connection = autoConnection ? autoConnection->connection() : nullptr;
        // The kind of window is found anew for each event from the parent's type. While the parent
        // is being destroyed its derived part is already gone, the casts fail and the event is
        // ignored.
        if (auto *w = qobject_cast<TConnectionsWindow *>(parent()))
            connectionsEvent(*w, kind, connection);
        else if (auto *r = qobject_cast<TRcvXmtWindow *>(parent()))
            rcvXmtEvent(*r, kind);
        else if (auto *x = qobject_cast<TXmtWindow *>(parent()))
            xmtEvent(*x, kind);
    }

private:
    static void connectionsEvent(TConnectionsWindow &w, TEventKind kind, TConnection *connection)
    {
        switch (kind) {
        case evOnConnectionAdd: w.OnConnectionEvent(ceConnectionAdd, connection); break;
        case evOnConnectionRemove: w.OnConnectionEvent(ceConnectionRemove, connection); break;
        case evOnConnectionChanged: w.OnConnectionEvent(ceConnectionChanged, connection); break;
        case evOnConnectionConnect: w.OnConnectionEvent(ceConnectionConnect, connection); break;
        case evOnConnectionDisconnect: w.OnConnectionEvent(ceConnectionDisconnect, connection); break;
        // A project change concerns the whole list rather than one connection, so the list is
        // refreshed as a whole.
        case evOnProjectOpen:
        case evOnProjectNew:
        case evOnProjectClose: w.UpdateConnections(); break;
        default: break;
        }
    }
    static void rcvXmtEvent(TRcvXmtWindow &w, TEventKind kind)
    {
        switch (kind) {
        case evOnProjectNew:
        case evOnProjectOpen:
        case evOnProjectClose:
        case evOnMessageFilterAdd:
        case evOnMessageFilterRemove:
        case evOnMessageFilterChanged: w.UpdateFilterComboBox(); break;
        // The question is asked again after each of these events, because one connection may be
        // enough to change the answer: if the last J1939 connection goes, the window is told
        // false.
        case evOnConnectionAdd:
        case evOnConnectionRemove:
        case evOnConnectionChanged: w.ChooseColumnSets(hasJ1939Connections()); break;
        case evOnOptionsChanged:
            // The rows take the new number and time formats at once.
            if (TConnections *connections = TConnections::Instance()) {
                connections->RcvMessages().OnOptionsChanged();
                connections->XmtMessages().OnOptionsChanged();
            }
            break;
        default: break;
        }
    }
    static void xmtEvent(TXmtWindow &w, TEventKind kind)
    {
        switch (kind) {
        // Unlike the other two windows, a transmit window also reacts when an add-in is enabled,
        // and in the same way as to a changed connection.
        case evOnConnectionAdd:
        case evOnConnectionRemove:
        case evOnConnectionChanged:
        case evOnAddInEnabled: w.OnConnectionChanged(); break;
        case evOnTimeFormatChanged: w.OnTimeFormatChanged(); break;
        // Refreshes this window's own list, whereas the receive/transmit window refreshes the two
        // lists held by the connections.
        case evOnOptionsChanged: w.Messages().OnOptionsChanged(); break;
        default: break;
        }
    }
};

// The open transmit-list windows, which follow the receive/transmit element too.
std::vector<QPointer<TXmtWindow>> g_xmtWindows;

// A set in the properties window, in place of what it showed; its cookie, 0 without a window.
int32_t showPropertySet(TProperties *props)
{
    // With no window or no set the function returns before Clear, so whatever is on display stays
    // there.
    IPropertiesWindowOps *ops = PropertiesWindowHost::Get();
    if (!ops || !props)
        return 0;
    // Clearing has to come before adding, or the new set would be removed again at once.
    ops->Clear();
    const int32_t cookie = ops->AddProperties(static_cast<IVTProperties *>(props));
    ops->ShowProperties(0);
    return cookie;
}

} // namespace

// The list's one selected message, or the list itself.
void ShowListItemProperties(TMsgList &list, TBaseMessage *message)
{
    // Holds the set until the properties window has been given it. A list that is neither of the
    // two types below leaves it null, and the cookie is then 0.
    ComPtr<TProperties> props;
    // The list's type decides which set is built, and the message only chooses between row and
    // list. The static cast in the transmit branch relies on the caller passing a message that
    // belongs to this very list.
    if (auto *rcv = dynamic_cast<TRcvMessages *>(&list))
        props = message ? ReceiveMessagePropertySet(*message, automation()) : ReceiveListPropertySet(*rcv, automation());
    else if (auto *xmt = dynamic_cast<TXmtMessages *>(&list))
        props = message ? TransmitMessagePropertySet(*static_cast<TXmtMsg *>(message), automation())
                        : TransmitListPropertySet(*xmt, automation());
    // The result is stored in the message even when it is 0, which replaces a cookie from an
    // earlier display.
    const int32_t cookie = showPropertySet(props.get());
    // The row keeps its entry so that its changes show there.
    if (message)
        message->SetPropsCookie(cookie);
}

namespace {

// The connection's property set in the properties window, in place of what it showed.
void showConnectionProperties(TConnection *connection)
{
    // Without a connection the properties window keeps what it shows.
    if (!connection)
        return;
    ComPtr<TProperties> props = ConnectionPropertySet(*connection, automation(), ConnectionsHost().J1939AddInLoaded());
    showPropertySet(props.get());
}

// A display item's colours; a default colour (-1, -2) stays the style's.
void takeColors(TUIElement *element, const char *id, QColor &fore, QColor &back)
{
    // When the element lacks the item, both colours stay as the caller passed them, which in
    // appearanceOf means their initial values.
    TDisplayItem *item = element->FindDisplayItem(QLatin1String(id));
    if (!item)
        return;
    // The stored colour is tested but the resolved one is returned. With a stored -1 the result is
    // an invalid QColor, even though the item could resolve it to a real colour; with a stored red
    // it is the resolved red.
    const auto color = [](TColor real, TColor resolved) {
        return real == clAutoColor || real == TColor(-2) ? QColor() : FontsColors::ToQColor(resolved);
    };
    fore = color(item->RealForeColor(), item->ForeColor());
    back = color(item->RealBackColor(), item->BackColor());
}

// One mapping serves both elements. Items an element does not have are skipped by takeColors, so
// the list window needs no meter and the connections window no special case.
TListAppearance appearanceOf(TUIElement *element)
{
    TListAppearance a;
    a.font = element->Font();
    takeColors(element, "text", a.text, a.back);
    takeColors(element, "selectedtext", a.selectedText, a.selectedBack);
    // The peak mark has no background of its own, so that colour is read into a throwaway.
    QColor none;
    takeColors(element, "busloadmeter", a.meter, a.meterBack);
    takeColors(element, "busloadpeak", a.peak, none);
    return a;
}

void applyRcvXmtAppearance()
{
    // Runs on a change of the element and once when the window is created. Without the element the
    // windows keep their look.
    TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(StandardElements::kRcvXmt));
    if (!element)
        return;
    const TListAppearance appearance = appearanceOf(element);
    if (g_rcvXmtWindow)
        g_rcvXmtWindow->UIElementChanged(appearance);
    // Entries of closed windows are dropped first because the loop below uses the pointers
    // untested. With windows A and C open and B closed, the list A, null, C becomes A, C.
    std::erase_if(g_xmtWindows, [](const QPointer<TXmtWindow> &w) { return w.isNull(); });
    for (const QPointer<TXmtWindow> &w : g_xmtWindows)
        w->UIElementChanged(appearance);
}

void applyConnectionsAppearance()
{
    TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(StandardElements::kConnections));
    if (element && g_connectionsWindow)
        g_connectionsWindow->ApplyAppearance(appearanceOf(element));
}

// The open windows follow changes of their elements in the options.
void listenToAppearance(bool on)
{
    // Called at start and again by both create functions. An element that Find does not know yet
    // is skipped, so the later calls give it another chance. Passing false puts empty handlers in
    // place, after which changes no longer reach this code.
    for (auto [kind, apply] : {std::pair{StandardElements::kRcvXmt, &applyRcvXmtAppearance},
                               std::pair{StandardElements::kConnections, &applyConnectionsAppearance}})
        if (TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(kind)))
            element->SetOnChanged(on ? TUIElement::TUINotifyEvent([apply](TUIElement *) { apply(); })
                                     : TUIElement::TUINotifyEvent());
}

QWidget *createConnectionsWindow(TWindow *owner)
{
    TConnections *connections = TConnections::Instance();
    // The window is built on a reference to the connections, so there is nothing sensible to
    // create without them and the caller gets an exception instead of null.
    if (!connections)
        throw ENoDocument("the connections window needs the connections");
    auto *w = new TConnectionsWindow(*connections, owner);
    new TWindowEvents(w);
    w->m_selectConnection = showConnectionProperties;
    // The command below may run arbitrary program code, so the callback holds a guarded pointer
    // and tests it afterwards instead of using w directly.
    QPointer<TConnectionsWindow> window(w);
    // The window first: a set handed over before it exists goes nowhere.
    w->m_showProperties = [window] {
        runCommand("ShowProperties");
        if (window && window->SelectedConnection())
            showConnectionProperties(window->SelectedConnection());
    };
    w->m_resetTransmitLists = [](int bus) {
        if (TWindows *windows = TWindows::Instance())
            windows->ResetTransmitLists(bus);
    };
    w->m_showReceiveTransmit = [] { runCommand("ShowReceiveTransmit"); };
    // Must be set before the appearance is applied, since applyConnectionsAppearance finds the
    // window through this variable.
    g_connectionsWindow = w;
    listenToAppearance(true);
    applyConnectionsAppearance();
    return w;
}

// The column settings a new transmit window starts from: the open
// receive/transmit window's set of the kind.
const TMsgListColumns *openTransmitColumns(bool j1939)
{
    // Null means there is nothing to take over. For j1939 that is also the case when initialize
    // made no J1939 sets; a false j1939 needs just the open window and the column sets.
    if (!g_rcvXmtWindow || !g_columnSets || (j1939 && !g_columnSets->HasJ1939Sets()))
        return nullptr;
    // Points into g_columnSets and is not owned by the caller. Cleanup withdraws this source
    // before it deletes the sets.
    return &g_columnSets->Transmit(j1939);
}

// False means the user cancelled. A failed write is thrown as a runtime_error with the list's
// error text, so callers must expect both outcomes.
bool saveTransmitList(TXmtMessages &list)
{
    TFileDialogRequest request;
    request.save = true;
    request.filter = ZentGetResourceString(RcvXmt_TransmitListFilter);
    request.defaultExt = QStringLiteral(".xmt");
    request.fileName = g_xmtListName;
    if (!FileDialogs::Execute(request))
        return false;
    QString error;
    if (!list.SaveToFile(request.fileName, &error))
        throw std::runtime_error(error.toStdString());
    // Taken over after the write succeeded, so a failed attempt does not change the next proposal.
    g_xmtListName = request.fileName;
    return true;
}

// Shows the watch window and adds the variable to its current tab.
void addToWatchWindow(const QString &variable)
{
    TAppWindows *windows = TAppWindows::Instance();
    // Without the program's windows or the watch tool the variable is quietly not added.
    if (ComPtr<IWatchTool> watch = windows ? windows->WatchTool() : nullptr) {
        watch->setIsVisible(true);
        watch->AddSignal(variable, Variant());
    }
}

// The item that offers the variable under the mouse to the watch window, first in a list popup.
void addWatchItem(QMenu *menu, const QString &variable)
{
    // With no variable under the mouse neither the item nor its separator appears, and the popup
    // starts with the list commands.
    if (variable.isEmpty())
        return;
    QAction *a = menu->addAction(ZentFormat(RcvXmt_AddVariableToWatchWindowFmt, {variable}));
    a->setObjectName(QStringLiteral("AddVariableToWatchWindow"));
    // The name is captured by value because the action fires long after this function and its
    // reference parameter are gone.
    QObject::connect(a, &QAction::triggered, [variable] { addToWatchWindow(variable); });
    menu->addSeparator();
}

} // namespace

// The main window's popup menus of the two lists, made of its commands
// ("|" separates groups); a command the program lacks is left out.
QMenu *BuildListPopup(bool received, const QString &variable)
{
    static const char *const receive[] = {"InspectVariables", "Cut", "Copy", "ClearAll", "|", "ShowHexData"};
    static const char *const transmit[] = {"NewMessage", "EditMessage", "EditVariables", "|", "Cut", "Copy",
                                           "Paste", "Delete", "ClearAll", "ImportTransmitList", "|", "ShowHexData",
                                           "|", "ResetCounter", "ResetAllCounters", "|", "PauseAllMessages",
                                           "ResumeAllMessages"};
    TApplication *app = TApplication::Instance();
    auto *menu = new QMenu;
    menu->setObjectName(received ? QStringLiteral("RcvPopupMenu") : QStringLiteral("tbxXmtPopupMenu"));
    // The menu deletes itself when it closes, so whoever shows it must not delete it or keep a
    // pointer to it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addWatchItem(menu, variable);
    auto add = [&](const char *name) {
        // Separators are added even if the commands between them are left out. QMenu by default
        // collapses neighbouring separators, so no empty groups show.
        if (name[0] == '|')
            menu->addSeparator();
        else if (QAction *a = app ? app->FindCommandAction(QLatin1String(name)) : nullptr)
            menu->addAction(a);
    };
    if (received)
        std::for_each(std::begin(receive), std::end(receive), add);
    else
        std::for_each(std::begin(transmit), std::end(transmit), add);
    return menu;
}

namespace {

void showListPopup(bool received, const QPoint &global, const QString &variable)
{
    // popup returns at once while the menu stays open, which is why the menu has to live on the
    // heap and delete itself.
    BuildListPopup(received, variable)->popup(global);
}

QWidget *createRcvXmtWindow(TWindow *owner)
{
    TConnections *connections = TConnections::Instance();
    if (!connections || !g_columnSets)
        throw ENoDocument("the receive/transmit window needs the connections");
    // The save callback below captures this reference, so the list must live as long as the window
    // can call it.
    TXmtMessages &xmt = connections->XmtMessages();
    auto *w = new TRcvXmtWindow(connections->RcvMessages(), xmt, *g_columnSets, owner);
    new TWindowEvents(w);
    // The filter is looked up by name at the moment of the call. Without the filter list the
    // dialog function receives null and answers false.
    w->m_editFilterDialog = [](const QString &name) {
        TMessageFilters *filters = TMessageFilters::Instance();
        return ShowMessageFilterDialog(filters ? filters->FindFilter(name) : nullptr);
    };
    // An empty name tells the window that no filter was added.
    w->m_addFilterDialog = [] {
        ComPtr<IVTMessageFilter> filter = AddMessageFilterDialog(automation());
        return filter ? filter->Name() : QString();
    };
    // The window was built without its dialogs (and often inside the very
    // project event that would refresh it): its filter buttons take them now.
    w->UpdateFilterComboBox();
    w->m_saveTransmitList = [&xmt] { saveTransmitList(xmt); };
    w->m_importTransmitList = [] { runCommand("ImportTransmitList"); };
    w->m_listPopup = showListPopup;
    if (TApplication *app = TApplication::Instance()) {
        // Holds one entry per name in exactly this order, so the names must not be rearranged
        // without looking at SetTransmitActions.
        QList<QAction *> transmit;
        for (const char *name : {"NewMessage", "EditMessage", "EditVariables", "ToggleMessagePaused"})
            transmit << app->FindCommandAction(QLatin1String(name));
        w->SetTransmitActions(transmit);
    }
    w->m_selectItem = ShowListItemProperties;
    // An empty result stands for a cancelled dialog.
    w->m_askHexFileName = [] {
        TFileDialogRequest request;
        request.save = true;
        request.filter = ZentGetResourceString(RcvXmt_AllFilesFilter);
        return FileDialogs::Execute(request) ? request.fileName : QString();
    };
    // Set before the appearance is applied, as that function reaches the window through this
    // variable.
    g_rcvXmtWindow = w;
    listenToAppearance(true);
    applyRcvXmtAppearance();
    return w;
}

// Runs once in initialize and again from the language listener, so it must bear repetition. A
// further group of texts needs its call here, or it misses later language changes.
void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    const int language = app ? app->GetLanguage() : 9;
    ConnectionsWindowTexts::ApplyWindowLanguage(language);
    RcvXmtTexts::ApplyLanguage(language);
    SelectColumnsTexts::ApplyLanguage(language);
    EditMessageTexts::ApplyLanguage(language);
    XmtWindowTexts::ApplyLanguage(language);
    BusDialogs::LanguageChanged(language);
    ApplyGermanTexts(kGermanConnectionsWindowsRegistration, addConnectionsWindowsRegistrationStrings, language);
}

// The dialogs of the dialog package behind the connections' and filters' seams.
void installDialogs()
{
    ReceiveSeams().addConnectionDialog = []() -> IVTConnection * {
        // The connections keep the object of the connection the dialog made.
        ComPtr<IVTConnection> created = AddConnectionDialog(automation());
        return created.get();
    };
    // A null connection gives false without opening the dialog.
    ReceiveSeams().changeConnectionDialog = [](IVTConnection *c) { return c && ChangeConnectionDialog(c); };
    // A transmit list file without bus numbers asks for the bus of its rows.
    TXmtMessages::SetSelectBusDialog([](TXmtMessages &) { return SelectBusDialog(automation(), sbTransmitList); });
    TSelectColumnsDialog::SetHelpHandler([](int context) { AppHelp::ShowContext(context); });
    TEditMessageDialog::SetHelpHandler([](int context) { AppHelp::ShowContext(context); });
    TEditDataDialog::SetHelpHandler([](int context) { AppHelp::ShowContext(context); });
    // Goes through the same hook as the other callers. After cleanup has emptied the hook this
    // answers false instead of opening a dialog.
    TEditMessageDialog::SetAddConnection([](QWidget *) {
        return ReceiveSeams().addConnectionDialog && ReceiveSeams().addConnectionDialog() != nullptr;
    });
}

bool projectOpen()
{
    TApplication *app = TApplication::Instance();
    return app && app->IsProjectOpen();
}

// Compares the active window's kind without regard to case. It is the enabling test of the import
// command, so that command is available only while the receive/transmit window is the active one.
bool rcvXmtWindowActive()
{
    TAppWindows *windows = TAppWindows::Instance();
    TWindow *active = windows ? windows->ActiveWindow() : nullptr;
    return active && active->ObjectKind().compare(WindowKind::RcvXmtForm, Qt::CaseInsensitive) == 0;
}

void importTransmitList()
{
    TConnections *connections = TConnections::Instance();
    if (!connections)
        return;
    TFileDialogRequest request;
    request.filter = ZentGetResourceString(RcvXmt_TransmitListFilter);
    request.defaultExt = QStringLiteral(".xmt");
    // Cancelling leaves the present list untouched.
    if (!FileDialogs::Execute(request))
        return;
    QString error;
    // A failed load is shown here and not thrown, in contrast to saveTransmitList.
    if (!connections->XmtMessages().LoadFromFile(request.fileName, &error))
        ConnectionsHost().ShowError(error);
}

// The main window's commands whose work lies here.
const QStringList &mainCommandNames()
{
    // Must match the names in registerMainCommands. Cleanup works from this list, so a command
    // registered there but missing here would stay registered afterwards.
    static const QStringList names{"AddConnection",       "AddMessageFilter",     "ShowHexData",
                                   "MaximizeReceiveList", "MaximizeTransmitList", "RestoreMessageLists",
                                   "ImportTransmitList"};
    return names;
}

void registerMainCommands()
{
    // Turns a plain test function into the update handler that enables or greys the action. The
    // lambdas passed to it must capture nothing, or they would not convert to a function pointer.
    auto enabledIf = [](bool (*test)()) { return [test](QAction *a) { a->setEnabled(test()); }; };
    MainCommandHandlers::Register(QStringLiteral("AddConnection"),
                                  {[] {
                                       if (ReceiveSeams().addConnectionDialog)
                                           ReceiveSeams().addConnectionDialog();
                                   },
                                   enabledIf([] {
                                       TConnections *c = TConnections::Instance();
                                       // The command greys out at the limit: with MaxConnections
                                       // connections present the comparison is false, with one
                                       // fewer it is true.
                                       return projectOpen() && c && c->Count() < TConnections::MaxConnections;
                                   })});
    MainCommandHandlers::Register(QStringLiteral("AddMessageFilter"),
                                  {[] { AddMessageFilterDialog(automation()); }, enabledIf(projectOpen)});
    MainCommandHandlers::Register(QStringLiteral("ShowHexData"), {[] {
                                                                      // Tested here as well as in the enabling test, since
                                                                      // the window may have closed in between.
                                                                      if (g_rcvXmtWindow)
                                                                          g_rcvXmtWindow->ShowSelectedHexMessage();
                                                                  },
                                                                  enabledIf([] {
                                                                      return g_rcvXmtWindow && g_rcvXmtWindow->OneMessageSelected();
                                                                  })});
    const std::pair<const char *, int> splits[] = {
        {"MaximizeReceiveList", spsReceive}, {"MaximizeTransmitList", spsTransmit}, {"RestoreMessageLists", spsBoth}};
    for (const auto &[name, state] : splits) {
        // The handler keeps its own copy of the state because the table is local to this function.
        const int split = state;
        MainCommandHandlers::Register(QLatin1String(name), {[split] {
                                                                if (g_rcvXmtWindow)
                                                                    g_rcvXmtWindow->SetSplitState(split);
                                                            },
                                                            {}});
    }
    MainCommandHandlers::Register(QStringLiteral("ImportTransmitList"), {importTransmitList, enabledIf(rcvXmtWindowActive)});
}

void unregisterMainCommands()
{
    for (const QString &name : mainCommandNames())
        MainCommandHandlers::Unregister(name);
}

// Order matters in places: the column sets must exist before the window kinds are registered,
// because a window created without them throws.
void initialize()
{
    applyLanguage();
    registerMainCommands();
    // Repeats applyLanguage on a language change for as long as this object lives, which is until
    // cleanup.
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    g_columnSets = std::make_unique<TRcvXmtColumnSets>();
    g_columnSets->ReadFromRegistry();
    TApplication *app = TApplication::Instance();
    // The J1939 sets are added after the stored settings were read, and only when the application
    // allows J1939. Otherwise openTransmitColumns has no J1939 set to offer.
    if (app && app->J1939Allowed())
        g_columnSets->CreateJ1939Sets();
    installDialogs();
    listenToAppearance(true);
    TXmtWindow::SetColumnsSource(openTransmitColumns);
    TXmtWindow::SetAddToWatch(addToWatchWindow);
    TWindowKinds::Register({WindowKind::ConnectionsWindow, QStringLiteral("TConnectionsWindow"),
                            createConnectionsWindow, QStringLiteral("Connections"), false});
    TWindowKinds::Register(
        {WindowKind::RcvXmtForm, QStringLiteral("TRcvXmtForm"), createRcvXmtWindow, QStringLiteral("RcvXmt"), false});
    // The window is looked up at each request, so the object is null while no connections window
    // is open and follows a newly created one.
    TAppObjects::Register(TAppObjectKind::ConnectionsWindow, []() -> ComPtr<IUnknown> {
        return g_connectionsWindow ? ComPtr<IUnknown>(g_connectionsWindow->toolClient()) : nullptr;
    });
}

// Commands and window kinds go first, so that nothing can ask for a new window while the things it
// needs are being taken down.
void cleanup()
{
    unregisterMainCommands();
    TAppObjects::Unregister(TAppObjectKind::ConnectionsWindow);
    listenToAppearance(false);
    TWindowKinds::Unregister(WindowKind::ConnectionsWindow);
    TWindowKinds::Unregister(WindowKind::RcvXmtForm);
    ReceiveSeams().addConnectionDialog = nullptr;
    ReceiveSeams().changeConnectionDialog = nullptr;
    TXmtMessages::SetSelectBusDialog(nullptr);
    TSelectColumnsDialog::SetHelpHandler(nullptr);
    TXmtWindow::SetColumnsSource(nullptr);
    TXmtWindow::SetAddToWatch(nullptr);
    g_xmtWindows.clear();
    // The settings are written before the sets are deleted. If initialize never got as far as
    // creating them, nothing is written.
    if (g_columnSets)
        g_columnSets->WriteToRegistry();
    g_columnSets.reset();
    g_languageListener.reset();
}

} // namespace

bool ShowMessageFilterDialog(TMessageFilter *filter)
{
    // A null filter, such as a name that was not found, counts as not confirmed and opens no
    // dialog.
    return filter && EditMessageFilterDialog(automation(), AutoObjectOf(filter));
}

void AttachTransmitWindow(TXmtWindow *window)
{
    new TWindowEvents(window);
    // Kept as a guarded pointer. The entry of a closed window remains until the next appearance
    // change clears it out.
    g_xmtWindows.emplace_back(window);
    // The element's handler reports later changes only, so the new window is given the present
    // fonts and colours right away.
    if (TUIElement *element = TFontsAndColors::Find(QString::fromLatin1(StandardElements::kRcvXmt)))
        window->UIElementChanged(appearanceOf(element));
}

void RegisterConnectionsWindows()
{
    // Nothing is set up at this point. The slot merely carries the two functions, and the
    // application runs them when it creates and cleans up the manager.
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkConnectionsWindow, std::move(slot));
}

/*
 * Keeps one record per connected add-in in a map keyed by cookie, and turns the methods an add-in
 * offers into actions found by name. RegisterAddIn has to come first, then SetAddInInfo with the
 * dispatch and the image strip, because AddCommand needs the dispatch to resolve a method and the
 * images for the icon. AddCommandBarButton then picks from the commands already added. Running an
 * action asks the add-in for its state and invokes the method by the id found earlier. The map,
 * the image size and the two keyboard map callbacks are shared by the whole program.
 */
#include "veltrix/app/AddInCommands.h"

#include <functional>

#include "common/ZentResourceStrings.h"
#include "common/controls/ControlsTexts.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Extensibility.h"
#include "veltrix/app/App.h"

#include <QIcon>
#include <QMap>
#include <QPixmap>

#include <memory>

ZENT_RESOURCESTRING(AddIns_AddInCategory, "Add-Ins");
ZENT_RESOURCESTRING(AddIns_ErrorInvalidCookie, "There is no add-in with the cookie %d: only a connected add-in may call %s.");
ZENT_RESOURCESTRING(AddIns_ErrorLoadingBitmapResourceFmt, "The command images %d of the add-in %s cannot be loaded.");
ZENT_RESOURCESTRING(AddIns_ErrorDispatchInterfaceFmt, "The add-in %s gave no command dispatch interface in SetAddInInfo, so it cannot add commands.");

namespace {

void addAddInCommandsStrings(TzentResourceStrings &s)
{
    s.Add(AddIns_AddInCategory);
    s.Add(AddIns_ErrorInvalidCookie);
    s.Add(AddIns_ErrorDispatchInterfaceFmt);
    s.Add(AddIns_ErrorLoadingBitmapResourceFmt);
}

int g_imageSize = 16;
std::function<int(const QString &)> g_commandIdLookup;
std::function<void(QAction *)> g_commandAdded;
const TzentResourceStringsRegistration addInCommandsRegistration(addAddInCommandsStrings);

// Owns the actions; the toolbar list only points into them, so no action may be deleted on its own
// while its button is listed. Both go together when the last holder lets the record go.
struct TAddInRecord {
    QString displayName;
    QString moduleName;
    ComPtr<IVTExtensibility> extensibility;
    QList<QImage> images;
    ComPtr<IDispatch> commandDispatch;
    int32_t instanceHandle = 0;
    int32_t firstImage = -1;
    bool infoGiven = false;
    // Set by an empty button name and used up by the next button that is found.
    bool nextBeginsGroup = false;
    std::vector<std::unique_ptr<TAddInAction>> actions;
    QList<TAddInAction *> toolbar;
};

// Changed on the main thread only (the add-in list and the automation
// setters run there).
QMap<int32_t, std::shared_ptr<TAddInRecord>> &addIns()
{
    // Shared pointers let a caller keep a record, and so its actions, alive past the removal of
    // its entry.
    static QMap<int32_t, std::shared_ptr<TAddInRecord>> list;
    return list;
}

// The pointer is borrowed: it holds nothing, so it must not be used after a call that may
// unregister the add-in.
TAddInRecord *record(int32_t cookie)
{
    auto it = addIns().find(cookie);
    return it == addIns().end() ? nullptr : it->get();
}

} // namespace

TAddInAction::TAddInAction(const QString &name, int32_t cookie, IDispatch *dispatch, DISPID dispId,
                           const QString &method, int32_t commandId)
    : m_pDispatch(dispatch), m_nDispId(dispId), m_strMethod(method), m_nCookie(cookie), m_nCommandId(commandId)
{
    setObjectName(name);
    // A menu or toolbar click has nobody to hand a failure to but the user.
    connect(this, &QAction::triggered, this, [this] {
        // Only a click turns a failure into a message; code that calls Execute itself gets the
        // exception.
        try {
            Execute();
        } catch (const Exception &e) {
            TApplication::ShowMessage(TMsgKind::Error, objectName(), e.message());
        }
    });
}

void TAddInAction::QueryStatus()
{
    TAddInRecord *r = record(m_nCookie);
    if (!r || !r->extensibility)
        return;
    // Held: an add-in may disconnect itself while it answers.
    const ComPtr<IVTExtensibility> extensibility = r->extensibility;
    // The add-in starts from the state shown now, so one that leaves the value alone changes
    // nothing. An enabled, latched command goes in as 3, an enabled plain one as 1.
    VtCommandStatus status = VtCommandStatus((isEnabled() ? 1 : 0) | (isChecked() ? 2 : 0));
    try {
        extensibility->QueryCommandStatus(m_nCommandId, status);
    } catch (const std::exception &) {
        // A failed query keeps the state as it was and stops neither the idle pass nor the command
        // about to run.
        return;
    }
    setEnabled((int(status) & 1) != 0);
    // Once latched, a command stays checkable: an answer of 3 checks it, a later 1 only takes the
    // check off.
    setCheckable((int(status) & 2) != 0 || isCheckable());
    setChecked((int(status) & 2) != 0);
}

void TAddInAction::Execute()
{
    QueryStatus();
    DISPPARAMS none{};
    EXCEPINFO info;
    const HRESULT hr = m_pDispatch->Invoke(m_nDispId, GUID_NULL, 2048, DISPATCH_METHOD, &none, nullptr, &info, nullptr);
    // Here the method itself failed, and the add-in's code and text are passed on. A code that is
    // no failure, such as 0, becomes E_FAIL so that the exception never carries success. Other
    // results below mean that the call did not get through, so the text names the command and the
    // method.
    if (hr == DISP_E_EXCEPTION)
        throw EOleSysError(FAILED(info.scode) ? info.scode : E_FAIL, info.bstrDescription);
    if (FAILED(hr))
        throw EOleSysError(hr, QStringLiteral("The add-in command %1 (%2) failed: %3")
                                   .arg(objectName(), m_strMethod, hresultText(hr)));
}

void TAddInCommands::RegisterAddIn(int32_t cookie, const QString &displayName, IVTExtensibility *extensibility,
                                   const QString &moduleName)
{
    auto r = std::make_shared<TAddInRecord>();
    r->displayName = displayName;
    r->moduleName = moduleName;
    r->extensibility = ComPtr<IVTExtensibility>(extensibility);
    // A cookie already in the map gets this new record in place of the old one, without commands,
    // images or dispatch.
    addIns().insert(cookie, r);
}

void TAddInCommands::UnregisterAddIn(int32_t cookie)
{
    addIns().remove(cookie);
}

bool TAddInCommands::IsRegistered(int32_t cookie)
{
    return record(cookie) != nullptr;
}

bool TAddInCommands::InfoGiven(int32_t cookie)
{
    // False both for an unknown cookie and for an add-in that has not made the call yet.
    const TAddInRecord *r = record(cookie);
    return r && r->infoGiven;
}

void TAddInCommands::SetAddInInfo(int32_t instanceHandle, IDispatch *commandDispatch, int32_t graphicsResource,
                                  int32_t graphicsOffset, int32_t cookie)
{
    TAddInRecord *r = record(cookie);
    if (!r)
        return;
    r->instanceHandle = instanceHandle;
    r->commandDispatch = ComPtr<IDispatch>(commandDispatch);
    // A negative id leaves the images as they are; any other drops them first, so a strip that
    // cannot be loaded leaves none.
    if (graphicsResource >= 0) {
        r->images.clear();
        const QImage strip(QStringLiteral(":/addins/%1/%2.png").arg(r->moduleName).arg(graphicsResource));
        if (strip.isNull() || strip.height() <= 0) {
            TApplication::ShowMessage(TMsgKind::Error, QString(),
                                      ZentFormat(AddIns_ErrorLoadingBitmapResourceFmt, {graphicsResource, r->displayName}));
        } else {
            // A strip of square images gives its height; any other is cut
            // into images of the main window's size.
            const int size = strip.width() % strip.height() == 0 ? strip.height() : g_imageSize;
            // A strip of 48 by 16 gives three images, at 0, 16 and 32. One of 50 by 20 is no row
            // of squares, so with an image size of 16 it also gives three, and the last two
            // columns are left out.
            for (int x = 0; x + size <= strip.width(); x += size)
                r->images.append(strip.copy(x, 0, size, size));
        }
    }
    r->firstImage = graphicsOffset;
    // Set even when the images failed to load: it records the call, not its success.
    r->infoGiven = true;
}

QList<QImage> TAddInCommands::Images(int32_t cookie)
{
    const TAddInRecord *r = record(cookie);
    return r ? r->images : QList<QImage>();
}

// Applies to strips cut from now on; images already cut keep their size.
void TAddInCommands::SetCommandImageSize(int size) { g_imageSize = size > 0 ? size : 16; }
int TAddInCommands::CommandImageSize() { return g_imageSize; }
void TAddInCommands::SetCommandIdLookup(std::function<int(const QString &)> lookup) { g_commandIdLookup = std::move(lookup); }
void TAddInCommands::SetCommandAdded(std::function<void(QAction *)> added) { g_commandAdded = std::move(added); }

void TAddInCommands::UpdateStatus()
{
    // Copied first: an add-in may disconnect itself while it answers.
    const QList<std::shared_ptr<TAddInRecord>> records = addIns().values();
    for (const auto &r : records) {
        if (!r->extensibility)
            continue;
        for (const auto &a : r->actions)
            a->QueryStatus();
    }
}

bool TAddInCommands::AddCommand(const QString &commandText, const QString &methodName, int32_t graphicsOffset,
                                int32_t cookie)
{
    // "Demo.Run|Run|Run it|Runs the demo" gives the name Demo.Run, the caption Run, the short hint
    // "Run it" and the long hint "Runs the demo".
    const QStringList fields = commandText.split(u'|');
    const QString name = fields.value(0);
    // Checked before the cookie, so a missing or taken name gives false even where the cookie
    // would raise.
    if (name.isEmpty() || Find(name))
        return false;
    TAddInRecord *r = record(cookie);
    if (!r)
        throw EOleSysError(E_ACCESSDENIED, ZentFormat(AddIns_ErrorInvalidCookie, {cookie, QStringLiteral("AddCommand")}));
    if (!r->commandDispatch) {
        TApplication::ShowMessage(TMsgKind::Error, QString(), ZentFormat(AddIns_ErrorDispatchInterfaceFmt, {r->displayName}));
        return false;
    }
    DISPID id = DISPID_UNKNOWN;
    // Resolved once, here; running the command later uses the id without another lookup.
    if (FAILED(r->commandDispatch->GetIDsOfNames(GUID_NULL, &methodName, 1, 2048, &id)) || id == DISPID_UNKNOWN)
        return false;
    // The graphics offset does double duty: it picks the image below and is the command id handed
    // to QueryCommandStatus.
    auto action = std::make_unique<TAddInAction>(name, cookie, r->commandDispatch.get(), id, methodName, graphicsOffset);
    // The tag: the id the keyboard map keeps for this name, so that a user's
    // key binding finds the command again after the add-in reconnects.
    action->setData(g_commandIdLookup ? g_commandIdLookup(name) : 0);
    // Must come before the callback at the end, which may give the action the user's key.
    ICommandSource::RememberDefaultShortcut(action.get());
    // An offset outside the images only costs the icon; the command is still added.
    if (!r->images.isEmpty() && graphicsOffset >= 0 && graphicsOffset < r->images.size())
        action->setIcon(QIcon(QPixmap::fromImage(r->images.at(graphicsOffset))));
    action->setProperty("category", ZentGetResourceString(AddIns_AddInCategory));
    if (fields.size() > 1)
        action->setText(fields.at(1));
    if (fields.size() > 2) {
        // The hint is "short|long": the button's tool tip shows the short
        // part and the status bar the long one, as for the program's own
        // commands; a tool tip of both showed the bar and the long text.
        const QString hint = fields.size() > 3 ? fields.at(2) + u'|' + fields.at(3) : fields.at(2);
        action->setToolTip(ControlsTexts::ShortHint(hint));
        action->setStatusTip(ControlsTexts::LongHint(hint));
    }
    QAction *added = action.get();
    r->actions.push_back(std::move(action));
    // Called last, when the record already owns the action and Find returns it.
    if (g_commandAdded)
        g_commandAdded(added);
    return true;
}

void TAddInCommands::AddCommandBarButton(const QString &commandName, int32_t cookie)
{
    TAddInRecord *r = record(cookie);
    if (!r)
        return;
    if (commandName.isEmpty()) {
        r->nextBeginsGroup = true;
        return;
    }
    // Searches this add-in's own commands only. An unknown name is ignored and leaves a pending
    // group start for the next button: after an empty name, an unknown one and then Demo.Run, the
    // group begins at Demo.Run.
    for (const auto &a : r->actions) {
        if (a->objectName().compare(commandName, Qt::CaseInsensitive) != 0)
            continue;
        a->setBeginsGroup(r->nextBeginsGroup);
        r->nextBeginsGroup = false;
        r->toolbar.append(a.get());
        return;
    }
}

TAddInAction *TAddInCommands::Find(const QString &name)
{
    // AddCommand refuses a name that is taken in any letter case, so at most one action matches.
    for (const auto &r : std::as_const(addIns()))
        for (const auto &a : r->actions)
            if (a->objectName().compare(name, Qt::CaseInsensitive) == 0)
                return a.get();
    return nullptr;
}

QList<TAddInAction *> TAddInCommands::Actions()
{
    QList<TAddInAction *> all;
    // The order is by cookie, then as each add-in added its commands.
    for (const auto &r : std::as_const(addIns()))
        for (const auto &a : r->actions)
            all.append(a.get());
    return all;
}

QList<TAddInAction *> TAddInCommands::ToolbarActions(int32_t cookie)
{
    const TAddInRecord *r = record(cookie);
    return r ? r->toolbar : QList<TAddInAction *>();
}

ICommandSource *TAddInCommands::Source()
{
    class TSource final : public ICommandSource
    {
    public:
        QList<QAction *> CommandActions() const override
        {
            QList<QAction *> actions;
            for (TAddInAction *a : TAddInCommands::Actions())
                actions.append(a);
            return actions;
        }
    };
    // One object serves all callers; it stores nothing and gathers the actions anew on each call.
    static TSource source;
    return &source;
}

bool TAddInCommands::Execute(const QString &name)
{
    TAddInAction *action = name.isEmpty() ? nullptr : Find(name);
    if (!action)
        return false;
    // Held for the call: the add-in may disconnect itself from its command.
    const int32_t cookie = action->cookie();
    std::shared_ptr<TAddInRecord> keep = addIns().value(cookie);
    action->Execute();
    // True means that the method ran without error; a failure leaves as an exception.
    return true;
}

/*
 * Keeps one table of the served classes and uses it to fill a TComServer with creators, to write
 * the registry keys and to remove them again. J1939AddInInstall chooses a registry root and goes
 * through J1939AddInRegister or J1939AddInUnregister. Both of these open a TRegistryBatch, work
 * through TClassesKeys, commit, and only then turn to the type library. Exceptions raised on the
 * way become an HRESULT.
 */
#include "addins/j1939/server/J1939AddInClasses.h"

#include "addins/j1939/server/MivoJ1939AddIn.h"
#include "addins/j1939/server/MivoJ1939AddrName.h"
#include "addins/j1939/server/MivoJ1939Filters.h"
#include "addins/j1939/server/MivoJ1939Msg.h"
#include "addins/j1939/server/MivoJ1939MsgID.h"
#include "addins/j1939/server/MivoJ1939Node.h"
#include "addins/j1939/server/MivoJ1939RcvMsg.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <QFileInfo>

const QList<TJ1939AddInClass> &J1939AddInClasses()
{
    // Built on the first call and shared by reference afterwards. Registration, unregistration and
    // the server all walk these rows, so a new row reaches all three, but it also needs its own
    // branch in creatorOf.
    static const QList<TJ1939AddInClass> classes {
        {CLSID_MivoJ1939AddrName, "J1939AddIn6.MivoJ1939AddrName", "MivoJ1939AddrName Class", "MivoJ1939AddrName Class"},
        {CLSID_MivoJ1939Node, "J1939AddIn6.MivoJ1939Node", "MivoJ1939Node Class", "MivoJ1939Node Class"},
        {CLSID_MivoJ1939MsgID, "J1939AddIn6.MivoJ1939MsgID", "MivoJ1939MsgID Class", "MivoJ1939MsgID Class"},
        {CLSID_MivoJ1939Msg, "J1939AddIn6.MivoJ1939Msg", "MivoJ1939Msg Class", "MivoJ1939Msg Class"},
        {CLSID_MivoJ1939Filters, "J1939AddIn6.MivoJ1939Filters", "MivoJ1939Filters Class", "MivoJ1939Filters Class"},
        {CLSID_MivoJ1939RcvMsg, "J1939AddIn6.MivoJ1939RcvMsg", "MivoJ1939RcvMsg Class", "MivoJ1939RcvMsg Class"},
        {CLSID_MivoJ1939AddIn, "J1939AddIn6.VTAddIn", "Veltrix J1939 Add-in Class", "Veltrix J1939 Add-in"},
        {CLSID_MivoJ1939Filter, "J1939AddIn6.MivoJ1939Filter", "MivoJ1939Filter Class", "MivoJ1939Filter Class"},
    };
    return classes;
}

namespace {

template <class T> TComServer::Creator creator(const IID &iid, const char *progId)
{
    // Objects are given the versioned ProgID, the same text that registration writes:
    // "J1939AddIn6.VTAddIn" becomes "J1939AddIn6.VTAddIn.1".
    return automationCreator<T>(QString::fromLatin1(progId) + QStringLiteral(".1"), iid);
}

TComServer::Creator creatorOf(const CLSID &clsid, const char *progId)
{
    if (clsid == CLSID_MivoJ1939AddrName)
        return creator<CMivoJ1939AddrName>(IID_IMivoJ1939AddrName, progId);
    if (clsid == CLSID_MivoJ1939Node)
        return creator<CMivoJ1939Node>(IID_IMivoJ1939Node, progId);
    if (clsid == CLSID_MivoJ1939MsgID)
        return creator<CMivoJ1939MsgID>(IID_IMivoJ1939MsgID, progId);
    if (clsid == CLSID_MivoJ1939Msg)
        return creator<CMivoJ1939Msg>(IID_IMivoJ1939Msg, progId);
    if (clsid == CLSID_MivoJ1939Filters)
        return creator<CMivoJ1939Filters>(IID_IMivoJ1939Filters, progId);
    if (clsid == CLSID_MivoJ1939RcvMsg)
        return creator<CMivoJ1939RcvMsg>(IID_IMivoJ1939RcvMsg, progId);
    if (clsid == CLSID_MivoJ1939AddIn)
        return creator<CMivoJ1939AddIn>(IID_IMivoJ1939AddIn, progId);
    // The filter class is the fallback, not a checked case: a table row without a branch above
    // would silently be created as a CMivoJ1939Filter.
    return creator<CMivoJ1939Filter>(IID_IMivoJ1939Filter, progId);
}

// The registry below one of the three roots of classes.
// The classes root is the current user's "Software\Classes": one file.
HKEY batchRoot(TJ1939RegistryRoot root)
{
    // The batch has to cover the same part of the registry that TClassesKeys writes for this root,
    // so this choice and the switch in its constructor must be changed together.
    return root == TJ1939RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

// Hides the root from the callers, who pass key names relative to the classes. "CLSID\X" is opened
// as "\CLSID\X" below the classes root, but as "\Software\Classes\CLSID\X" below the current user
// or the machine, where m_base supplies the prefix.
class TClassesKeys {
public:
    explicit TClassesKeys(TJ1939RegistryRoot root)
    {
        switch (root) {
        case TJ1939RegistryRoot::ClassesRoot: m_reg.SetRootKey(HKEY_CLASSES_ROOT); break;
        case TJ1939RegistryRoot::CurrentUser: m_reg.SetRootKey(HKEY_CURRENT_USER); m_base = QStringLiteral("\\Software\\Classes"); break;
        case TJ1939RegistryRoot::LocalMachine: m_reg.SetRootKey(HKEY_LOCAL_MACHINE); m_base = QStringLiteral("\\Software\\Classes"); break;
        }
    }
    // Writes the default value (when given) and the named values of key.
    bool write(const QString &key, const QString &defaultValue, const QList<QPair<QString, QString>> &values = {})
    {
        // The second argument lets the key be created when it is missing. Failing to open it is
        // the one case in which write returns false.
        if (!m_reg.OpenKey(m_base + QLatin1Char('\\') + key, true))
            return false;
        // A null text means that the default value is left alone, which is how callers create a
        // key that only has to exist, such as "Programmable". An empty but non-null text would be
        // written.
        if (!defaultValue.isNull())
            m_reg.WriteString(QString(), defaultValue);
        for (const auto &v : values)
            m_reg.WriteString(v.first, v.second);
        m_reg.CloseKey();
        return true;
    }
    void remove(const QString &key) { m_reg.DeleteKey(m_base + QLatin1Char('\\') + key); }

private:
    TRegistry m_reg;
    QString m_base;
};

QString appIdText() { return J1939AddInAppID.toString(); }

} // namespace

void J1939AddInRegisterClasses(TComServer &server)
{
    for (const TJ1939AddInClass &c : J1939AddInClasses()) {
        TComServer::ClassEntry entry {c.clsid, QString::fromLatin1(c.progId) + QStringLiteral(".1"),
                                      QString::fromLatin1(c.description), creatorOf(c.clsid, c.progId)};
        // The entry carries both forms: the versioned ProgID as its main one, and the plain one
        // here.
        entry.versionIndependentProgId = QString::fromLatin1(c.progId);
        server.addClass(entry);
    }
    server.setTypeLib(&J1939AddIn6TypeLib());
}

HRESULT J1939AddInRegister(const QString &modulePath, TJ1939RegistryRoot root)
{
    try {
        // Hundreds of values: one write (and sync) of the registry file.
        TRegistryBatch batch(batchRoot(root));
        // Made absolute because the path is stored under "InprocServer32" and must still lead to
        // the module when a later process has another working directory.
        const QString path = QFileInfo(modulePath).absoluteFilePath();
        TClassesKeys keys(root);
        // Two keys are linked: one named by the application id, and one named by the module's file
        // name whose "AppID" value points to the first.
        if (!keys.write(QStringLiteral("AppID\\") + appIdText(), QStringLiteral("J1939AddIn"))
            || !keys.write(QStringLiteral("AppID\\") + QFileInfo(path).fileName(), QString(),
                           {{QStringLiteral("AppID"), appIdText()}}))
            return SELFREG_E_CLASS;
        const QString libid = LIBID_J1939AddIn6.toString();
        for (const TJ1939AddInClass &c : J1939AddInClasses()) {
            const QString progId = QString::fromLatin1(c.progId), versioned = progId + QStringLiteral(".1");
            const QString clsid = c.clsid.toString(), description = QString::fromLatin1(c.description);
            const QString classKey = QStringLiteral("CLSID\\") + clsid;
            // The class key is started afresh so that entries of an earlier registration do not
            // linger among the new ones. The ProgID keys below are overwritten in place.
            keys.remove(classKey);
            // The chain stops at the first write that fails. The ProgID keys lead to the CLSID,
            // and the CLSID key leads back to both ProgIDs, so a lookup works from either side;
            // "CurVer" takes the plain ProgID to the versioned one. "Apartment" tells COM to run
            // the objects in single-threaded apartments.
            const bool ok = keys.write(versioned, description) && keys.write(versioned + QStringLiteral("\\CLSID"), clsid)
                && keys.write(progId, description) && keys.write(progId + QStringLiteral("\\CLSID"), clsid)
                && keys.write(progId + QStringLiteral("\\CurVer"), versioned)
                && keys.write(classKey, QString::fromLatin1(c.classKeyText))
                && keys.write(classKey + QStringLiteral("\\ProgID"), versioned)
                && keys.write(classKey + QStringLiteral("\\VersionIndependentProgID"), progId)
                && keys.write(classKey + QStringLiteral("\\Programmable"), QString())
                && keys.write(classKey + QStringLiteral("\\InprocServer32"), path,
                              {{QStringLiteral("ThreadingModel"), QStringLiteral("Apartment")}})
                && keys.write(classKey + QStringLiteral("\\TypeLib"), libid);
            if (!ok)
                return SELFREG_E_CLASS;
        }
        // No proxy/stub: the objects are used in process only (a node's
        // threads and events cannot cross a process boundary).
        // The type library is written by the shared automation layer, whose
        // registry state is its own: it would wait for this batch's file lock.
        batch.Commit();
        // The class keys are already committed when this step fails; J1939AddInInstall then takes
        // them out again.
        return RegisterTypeLib(J1939AddIn6TypeLib(), path) ? S_OK : SELFREG_E_TYPELIB;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

HRESULT J1939AddInUnregister(const QString &modulePath, TJ1939RegistryRoot root)
{
    try {
        // Has to cover the same root as the registration, or the keys removed would be others than
        // those written.
        TRegistryBatch batch(batchRoot(root));
        TClassesKeys keys(root);
        for (const TJ1939AddInClass &c : J1939AddInClasses()) {
            const QString progId = QString::fromLatin1(c.progId);
            keys.remove(QStringLiteral("CLSID\\") + c.clsid.toString());
            keys.remove(progId + QStringLiteral(".1"));
            keys.remove(progId);
        }
        keys.remove(QStringLiteral("AppID\\") + appIdText());
        // Only the file name counts, so a relative and an absolute path to the module name the
        // same key.
        keys.remove(QStringLiteral("AppID\\") + QFileInfo(modulePath).fileName());
        batch.Commit();
        // Comes after Commit for the same reason as in J1939AddInRegister: the type library layer
        // would wait for the batch's file lock.
        UnregisterTypeLib(J1939AddIn6TypeLib());
        return S_OK;
    } catch (...) {
        return SELFREG_E_CLASS;
    }
}

HRESULT J1939AddInInstall(bool install, const QString &commandLine, const QString &modulePath)
{
    // "User" selects the current user, while an empty text or "user" with a trailing blank selects
    // the machine.
    const TJ1939RegistryRoot root = commandLine.compare(QLatin1String("user"), Qt::CaseInsensitive) == 0
        ? TJ1939RegistryRoot::CurrentUser
        : TJ1939RegistryRoot::LocalMachine;
    if (!install)
        return J1939AddInUnregister(modulePath, root);
    const HRESULT hr = J1939AddInRegister(modulePath, root);
    // Cleans up what the failed attempt may have written. The caller still gets the code of the
    // registration, not that of the cleanup.
    if (FAILED(hr))
        J1939AddInUnregister(modulePath, root);
    return hr;
}

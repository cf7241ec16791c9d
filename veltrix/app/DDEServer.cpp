/*
 * Connects the DDE conversations to the application and to the signal list. Opening and closing a
 * conversation is logged, and for "Signals" the peer is also tracked; incoming macro lines go to
 * SystemMacro or SignalsMacro. m_listens and m_signalsPeers together decide when a publication
 * ends. Install only registers the creation and clean-up steps, and the signal list is set
 * separately, so each use of it first tests for null.
 */
#include "veltrix/app/DDEServer.h"

#include "platform/win/DdeServer.h"
#include "veltrix/app/App.h"
#include "veltrix/app/MyDekl.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

TDDEServer *g_server = nullptr;
IDdeSignalList *g_signals = nullptr;

} // namespace

TDDEServer::TDDEServer(const QString &service)
    : m_mgr(std::make_unique<TDdeMgr>(service.isEmpty()
                                          ? QFileInfo(QCoreApplication::applicationFilePath()).fileName().section(u'.', 0, 0)
                                          : service))
{
    // A failure to listen is reported and kept for ListenError, but construction goes on, so the
    // conversations exist either way.
    if (!m_mgr->Listen(&m_listenError))
        output(QStringLiteral("DDE: ") + m_listenError, 2);
    m_SystemConv = new TDdeServerConv(m_mgr.get(), QStringLiteral("System"));
    m_SignalsConv = new TDdeServerConv(m_mgr.get(), QStringLiteral("Signals"));
    // The standard items of the system topic, for clients that look before they talk.
    (new TDdeServerItem(m_SystemConv, QStringLiteral("Topics")))->SetValue(QStringLiteral("System\tSignals"));
    m_status = new TDdeServerItem(m_SystemConv, QStringLiteral("Status"));
    m_status->SetValue(QStringLiteral("Ready"));
    // Both topics share the logging; only "Signals" peers are recorded, since only they can hold
    // publications.
    for (TDdeServerConv *conv : {m_SystemConv, m_SignalsConv}) {
        connect(conv, &TDdeServerConv::opened, this, [this, conv](int peer) {
            output(QStringLiteral("DDE Open: ") + conv->Topic(), 1);
            if (conv == m_SignalsConv)
                m_signalsPeers.insert(peer);
        });
        connect(conv, &TDdeServerConv::closed, this, [this, conv](int peer) {
            output(QStringLiteral("DDE Close: ") + conv->Topic(), 1);
            if (conv == m_SignalsConv)
                signalsClosed(peer);
        });
    }
    connect(m_SystemConv, &TDdeServerConv::executeMacro, this, &TDDEServer::SystemMacro);
    connect(m_SignalsConv, &TDdeServerConv::executeMacro, this, &TDDEServer::SignalsMacro);
}

TDDEServer::~TDDEServer()
{
    // The conversations were built on the raw manager pointer, so they go first; m_mgr is
    // destroyed after this body ends.
    delete m_SignalsConv;
    delete m_SystemConv;
}

TDDEServer *TDDEServer::Instance() { return g_server; }

void TDDEServer::Install()
{
    TManagerSlot slot;
    slot.initialize = [] {
        // A repeated initialize keeps the existing server.
        if (!g_server)
            g_server = new TDDEServer;
    };
    slot.cleanup = [] {
        delete g_server;
        // Reset so that Instance answers null after clean-up and a later initialize can create a
        // new server.
        g_server = nullptr;
    };
    TApplication::SetManager(mkDDEServer, std::move(slot));
}

void TDDEServer::SetSignalList(IDdeSignalList *list) { g_signals = list; }

// Ends what the leaving peer alone held. If A listens to SPEED and B to SPEED and RPM, B's leaving
// ends RPM, while SPEED stays for A.
void TDDEServer::signalsClosed(int peer)
{
    m_signalsPeers.remove(peer);
    // With the last peer gone, one call drops all publications in place of one DDEUnlisten per
    // name.
    if (m_signalsPeers.isEmpty()) {
        m_listens.clear();
        if (g_signals)
            g_signals->OnCloseDDEConversation();
        return;
    }
    for (auto it = m_listens.begin(); it != m_listens.end();) {
        it.value().remove(peer);
        if (it.value().isEmpty()) {
            if (g_signals)
                g_signals->DDEUnlisten(it.key());
            // erase returns the next entry, so the iterator advances here or in the else branch,
            // but not in both.
            it = m_listens.erase(it);
        } else {
            ++it;
        }
    }
}

void TDDEServer::output(const QString &text, int type)
{
    if (TApplication *app = TApplication::Instance())
        app->OutputMessageSafe(text, type);
}

void TDDEServer::SplitCommand(const QString &line, QString *command, QString *parameter)
{
    // The line listen "Engine Speed" gives the command listen and the parameter Engine Speed.
    // Words after the second are not returned.
    MyDekl::ExtractQuotedWord(*command, line.trimmed(), 0, u' ');
    MyDekl::ExtractQuotedWord(*parameter, line.trimmed(), 1, u' ');
}

void TDDEServer::SystemMacro(const QStringList &lines)
{
    TApplication *app = TApplication::Instance();
    for (const QString &line : lines) {
        output(QStringLiteral("DDE Macro: ") + line, 1);
        QString command;
        QString parameter;
        SplitCommand(line, &command, &parameter);
        // The line has already been logged, so blank lines and lines that arrive without an
        // application still appear in the output.
        if (command.isEmpty() || !app)
            continue;
        // The application's own DDE macros come first; only a line it does not handle is run as a
        // command.
        if (app->ProcessDDEMacro(command, parameter))
            continue;
        try {
            // An empty Variant tells the command that no parameter was given. An exception is
            // reported for its own line, and the remaining lines still run.
            app->ExecuteCommand(command, parameter.isEmpty() ? Variant() : Variant(parameter));
        } catch (const std::exception &e) {
            output(QString::fromUtf8(e.what()), 3);
        }
    }
}

void TDDEServer::SignalsMacro(const QStringList &lines)
{
    for (const QString &line : lines) {
        output(QStringLiteral("DDE Macro: ") + line, 1);
        QString command;
        QString name;
        SplitCommand(line, &command, &name);
        // Both directions need a signal name; a line without one is logged and then ignored.
        if (name.isEmpty())
            continue;
        bool known = true;
        if (command.compare(QLatin1String("listen"), Qt::CaseInsensitive) == 0) {
            // Without a registered signal list every name counts as unknown and is reported below.
            known = g_signals && g_signals->DDEListen(name, m_SignalsConv);
            // Recorded only after the signal list accepted the name. The upper-case key makes
            // "Speed" and "SPEED" one entry, and the set counts a peer once however often it asks.
            if (known)
                m_listens[name.toUpper()].insert(m_mgr->CurrentPeer());
        } else if (command.compare(QLatin1String("discard"), Qt::CaseInsensitive) == 0 ||
                   command.compare(QLatin1String("unlisten"), Qt::CaseInsensitive) == 0) {
            known = g_signals && g_signals->DDEUnlisten(name);
            m_listens.remove(name.toUpper());
        } else
            continue;
        if (!known)
            output(QStringLiteral("DDE: Unknown signal \"%1\"").arg(name), 2);
    }
}

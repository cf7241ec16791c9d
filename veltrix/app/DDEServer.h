// TDDEServer: the program's DDE topics. "System" takes command lines: each
// line is logged to the output window, "openfile <file>" opens the file in a
// window, and every other line (and a file that could not be opened) runs as
// a program command or VBS macro of that name. "Signals" starts and stops the
// publication of a signal's value as an item of its name ("listen", and
// "unlisten" or "discard", with the signal's name).
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>

class TDdeMgr;
class TDdeServerConv;
class TDdeServerItem;

// What the DDE server asks of the signal list, which the symbols subsystem
// registers (TDDEServer::SetSignalList).
class IDdeSignalList
{
public:
    virtual ~IDdeSignalList() = default;
    // Starts publishing the signal's value on the conversation; false for an unknown name.
    virtual bool DDEListen(const QString &name, TDdeServerConv *conv) = 0;
    virtual bool DDEUnlisten(const QString &name) = 0;
    // No "Signals" conversation is open any more: drop every publication.
    virtual void OnCloseDDEConversation() = 0;
};

class TDDEServer : public QObject
{
    Q_OBJECT

public:
    // The service is the executable's name up to its first dot.
    explicit TDDEServer(const QString &service = QString());
    ~TDDEServer() override;

    static TDDEServer *Instance();
    // Registers creation and clean-up as the application's DDE-server step.
    static void Install();
    static void SetSignalList(IDdeSignalList *list);

    TDdeMgr *Manager() const { return m_mgr.get(); }
    TDdeServerConv *SystemConv() const { return m_SystemConv; }
    TDdeServerConv *SignalsConv() const { return m_SignalsConv; }
    QString ListenError() const { return m_listenError; }

    // Word 0 and 1 of a line split at blanks outside double quotes, without their quotes.
    static void SplitCommand(const QString &line, QString *command, QString *parameter);

    void SystemMacro(const QStringList &lines);
    void SignalsMacro(const QStringList &lines);

private:
    void output(const QString &text, int type);
    void signalsClosed(int peer);

    std::unique_ptr<TDdeMgr> m_mgr;
    TDdeServerConv *m_SystemConv = nullptr;
    TDdeServerConv *m_SignalsConv = nullptr;
    TDdeServerItem *m_status = nullptr;
    QString m_listenError;
    // Who asked for each published signal (upper-case name -> peers), so a
    // client that leaves ends only the publications nobody else holds.
    QHash<QString, QSet<int>> m_listens;
    QSet<int> m_signalsPeers;
};

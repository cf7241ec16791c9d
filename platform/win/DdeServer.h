// The DDE manager of a program: one local socket per process in the user's
// private DDE folder, named after the service (the executable's name up to
// its first dot) and the process id. Peers of other users are refused. The
// server topics (TDdeServerConv) take command text and serve items
// (TDdeServerItem) that clients request, poke or advise. Everything runs on
// the thread that owns the manager (the main thread): sockets are read as
// they become readable, never waited on, so a slow or broken peer cannot
// hold the program; a peer that sends a malformed or oversized frame is
// dropped, the others are served on. Peers that never open a conversation or
// leave a frame half sent are dropped after a deadline, and when every place
// is taken a new peer takes the place of the one heard from longest ago that
// waits for no advised item (of the one heard from longest ago of all when
// every peer advises), so idle peers cannot lock the others out.
#pragma once

#include "platform/win/DdeWire.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

namespace platform {
class LocalSocket;
}
class QSocketNotifier;
class QTimer;
class TDdeServerConv;
class TDdeServerItem;

class TDdeMgr : public QObject
{
    Q_OBJECT

public:
    explicit TDdeMgr(const QString &service, QObject *parent = nullptr);
    ~TDdeMgr() override;

    // Opens the endpoint; false with *error (no private folder, bind failure).
    bool Listen(QString *error);
    QString SocketPath() const { return m_path; }
    QString Service() const { return m_service; }
    int PeerCount() const { return int(m_peers.size()); }

    // How long a peer may stay connected without a conversation, and how
    // long a frame may stay half sent, before the peer is dropped (ms).
    void SetDeadlines(int idleMs, int frameMs);

    TDdeServerConv *FindTopic(const QString &topic) const;
    // The peer whose command text is being handled (inside executeMacro), else 0.
    int CurrentPeer() const { return m_currentPeer; }

private:
    friend class TDdeServerConv;
    friend class TDdeServerItem;
    struct TPeer;

    void acceptPeers();
    void readPeer(int id);
    void dropPeer(int id);
    bool makeRoom();
    void dropLatePeers();
    void handle(int id, const DdeWire::TMessage &m);
    void reply(int id, const DdeWire::TMessage &m);
    void flush(int id);
    void pushItem(TDdeServerItem *item);
    void forgetTopic(TDdeServerConv *conv);

    QString m_service;
    QString m_path;
    std::unique_ptr<platform::LocalSocket> m_listener;
    QSocketNotifier *m_acceptNotifier = nullptr;
    QHash<int, TPeer *> m_peers;
    QList<TDdeServerConv *> m_topics;
    int m_nextPeer = 1;
    int m_currentPeer = 0;
    int m_idleMs = 10000;
    int m_frameMs = 5000;
    QTimer *m_sweep = nullptr;
};

// A server topic. The manager hands received command text to
// executeMacro as its lines, and tells when a conversation opens and closes.
class TDdeServerConv : public QObject
{
    Q_OBJECT

public:
    TDdeServerConv(TDdeMgr *mgr, const QString &topic);
    ~TDdeServerConv() override;
    QString Topic() const { return m_topic; }
    TDdeMgr *Manager() const { return m_mgr; }
    // Item names match exactly (topics without regard to case).
    TDdeServerItem *FindItem(const QString &name) const;
    QList<TDdeServerItem *> Items() const { return m_items; }

signals:
    void opened(int peer);
    void closed(int peer);
    void executeMacro(const QStringList &lines);

private:
    friend class TDdeServerItem;
    friend class TDdeMgr;
    QPointer<TDdeMgr> m_mgr;
    QString m_topic;
    QList<TDdeServerItem *> m_items;
    QHash<QString, TDdeServerItem *> m_index;   // the first item of each name
};

// An item of a topic, whose value clients request or advise.
class TDdeServerItem : public QObject
{
    Q_OBJECT
    friend class TDdeMgr;

public:
    TDdeServerItem(TDdeServerConv *conv, const QString &name);
    ~TDdeServerItem() override;
    QString Name() const { return m_name; }
    QString Value() const { return m_value; }
    // Stores the value and pushes it to every peer that advised the item.
    void SetValue(const QString &value);

signals:
    // A client poked text into the item (already its value).
    void poked(const QString &value);

private:
    QPointer<TDdeServerConv> m_conv;
    QString m_name;
    QString m_value;
};

// TNewsManager: fetches the product news feed over HTTP(S), renders it into
// the local page "news.html" of the per-user data folder and counts the
// unread items. The request runs asynchronously on the main thread; it ends
// within 30 s with a result, whatever the server does (no answer, errors,
// redirect loops, bodies above 2 MB, proxy authentication).
#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkAccessManager;
#include <QNetworkReply>

struct TNewsHost {
    QString dataDir;      // per-user data folder with a trailing '/'
    QString templateFile; // the page's head ("Data/newstemplate.html")
    QString baseAddress;  // the news server, http(s) only
    bool german = false;
    std::function<bool()> ctrlHeld;
    // The proxy authentication dialog: true on OK with the entered values.
    std::function<bool(QString *user, QString *password)> askProxyCredentials;
    // Accepted credentials go back to the application's (protected) settings.
    std::function<void(const QString &user, const QString &password)> storeProxyCredentials;
    std::function<void(QString *user, QString *password, bool *enabled)> proxyCredentials;
    std::function<void()> newsChanged; // TApplication.OnNewsChanged
};

class TNewsManager : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 30000;
    static constexpr qint64 kMaxBody = 2 * 1024 * 1024;

    explicit TNewsManager(TNewsHost host, QObject *parent = nullptr);
    ~TNewsManager() override;

    // Reads the registry values and starts an update when one is due.
    void Start(const QDate &today = QDate::currentDate());
    void ReadSettings();
    void WriteSettings() const;

    void UpdateNews();
    void OnShowNews();

    bool AutoUpdate = true;
    int UpdateInterval = 7;
    QDate LastUpdate;
    QDateTime LastReadDate;
    int UnreadNews = 0;
    bool UpdateRunning() const { return m_reply != nullptr; }
    bool UpdateFinished() const { return m_bUpdateFinished; }
    bool UpdateResult() const { return m_bUpdateResult; }
    QString UpdateErrorText() const { return m_strUpdateErrorText; }
    QString URL() const { return m_host.dataDir + QStringLiteral("news.html"); }
    QString FeedAddress() const;

signals:
    void updateFinished(bool ok);

private:
    void request(const QString &user, const QString &password);
    void replyFinished();
    void finish(bool ok, const QString &error);
    bool renderAndWrite(const QByteArray &xml, QString *error);

    TNewsHost m_host;
    QNetworkAccessManager *m_network;
    QPointer<QNetworkReply> m_reply;
    bool m_dialogConfirmed = false;
    QString m_user, m_password;
    bool m_bUpdateFinished = false;
    bool m_bUpdateResult = false;
    QString m_strUpdateErrorText;
};

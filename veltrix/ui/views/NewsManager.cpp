/*
 * Runs a news update from the decision whether one is due to the finished local page. Start reads
 * the stored settings and may call UpdateNews, which sends one request through request(); the
 * reply comes back in replyFinished, which asks for proxy credentials and sends again, fails, or
 * passes the body to renderAndWrite. An update that gets past UpdateNews's first check leaves
 * through finish, which records the result and tells the listeners. m_reply marks the running
 * request: it blocks a second update and is cleared before the reply is examined.
 */
#include "veltrix/ui/views/NewsManager.h"

#include "common/Debug.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppSettings.h"
#include "veltrix/ui/views/NewsFeed.h"
#include "veltrix/ui/views/ViewsTexts.h"
#include "common/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

QString keyPath() { return QLatin1String(kRegistryRoot) + QStringLiteral("\\News"); }

// A language change in the options writes "LastNewsUpdate" 0 below
// "General": the news of the new language are fetched at the next start.
// The mark is taken once.
bool takeLanguageChangeMark()
{
    TRegistry reg;
    const QString general = QLatin1String(kRegistryRoot) + QStringLiteral("\\General");
    if (!reg.KeyExists(general) || !reg.OpenKey(general, false) || !reg.ValueExists(QStringLiteral("LastNewsUpdate")))
        return false;
    reg.DeleteValue(QStringLiteral("LastNewsUpdate"));
    return true;
}

// The update's steps in the debug log, when the user keeps one; the
// credentials never go there.
void newsLog(const QString &tag, const QString &text = QString())
{
    // Without an application object the line is still written; only an application whose log is
    // switched off silences it.
    const TApplication *app = TApplication::Instance();
    if (app && !app->DebugLogEnabled())
        return;
    if (text.isEmpty())
        DebugOut(tag);
    else
        DebugOut(tag, text);
}

const QString kRequestTag = QStringLiteral("XMLRequest.Execute");

} // namespace

TNewsManager::TNewsManager(TNewsHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_network(new QNetworkAccessManager(this))
{
}

TNewsManager::~TNewsManager()
{
    // A running request is dropped; its completion no longer reaches the manager.
    if (m_reply) {
        // Disconnected first because abort() emits finished, which would otherwise run
        // replyFinished on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void TNewsManager::ReadSettings()
{
    // Taken before the News key is opened, so the mark is used up even when that key does not
    // exist yet.
    const bool languageChanged = takeLanguageChangeMark();
    TRegistry reg(KEY_READ);
    if (!reg.OpenKeyReadOnly(keyPath()))
        return;
    auto exists = [&](const char *name) { return reg.ValueExists(QLatin1String(name)); };
    try {
        if (exists("NewsUpdate"))
            AutoUpdate = reg.ReadBool(QStringLiteral("NewsUpdate"));
        // A stored 0 or negative interval becomes 1 day.
        if (exists("NewsUpdateInterval"))
            UpdateInterval = qMax(1, reg.ReadInteger(QStringLiteral("NewsUpdateInterval")));
        // Dates are stored as whole days since 30 December 1899, so 36526 is read as 1 January
        // 2000. WriteSettings writes the same count back with daysTo.
        if (exists("LastNewsUpdate"))
            LastUpdate = QDate(1899, 12, 30).addDays(reg.ReadInteger(QStringLiteral("LastNewsUpdate")));
        if (exists("LastReadDate")) {
            // The same day count with the time of day as its fraction: 1.5 stands for 129600000 ms
            // after the base. WriteSettings divides by the same 86400000, so both must change
            // together.
            const double d = reg.ReadFloat(QStringLiteral("LastReadDate"));
            LastReadDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(d * 86400000.0));
        }
        if (exists("UnreadNews"))
            UnreadNews = qMax(0, reg.ReadInteger(QStringLiteral("UnreadNews")));
    } catch (const std::exception &) {
        // A value of the wrong type keeps its default.
    }
    // Comes last because the reads above would put the stored date back over the cleared one.
    if (languageChanged)
        LastUpdate = QDate();
}

void TNewsManager::WriteSettings() const
{
    // One write of the registry file for the whole group, not one per value.
    TRegistryBatch batch(HKEY_CURRENT_USER, std::nothrow);
    TRegistry reg;
    if (!reg.OpenKey(keyPath(), true))
        return;
    reg.WriteBool(QStringLiteral("NewsUpdate"), AutoUpdate);
    reg.WriteInteger(QStringLiteral("NewsUpdateInterval"), UpdateInterval);
    // An invalid date is left out, so a value already in the registry stays as it is.
    if (LastUpdate.isValid())
        reg.WriteInteger(QStringLiteral("LastNewsUpdate"), qint32(QDate(1899, 12, 30).daysTo(LastUpdate)));
    if (LastReadDate.isValid())
        reg.WriteFloat(QStringLiteral("LastReadDate"),
                       double(QDateTime(QDate(1899, 12, 30), QTime(0, 0)).msecsTo(LastReadDate)) / 86400000.0);
    reg.WriteInteger(QStringLiteral("UnreadNews"), UnreadNews);
}

void TNewsManager::Start(const QDate &today)
{
    ReadSettings();
    // The settings have to be read first: the switch, the interval and the last date all come from
    // them. A missing page counts as well as the date.
    if (NewsFeed::UpdateDue(AutoUpdate, LastUpdate, today, UpdateInterval, QFile::exists(URL())))
        UpdateNews();
}

QString TNewsManager::FeedAddress() const
{
    return NewsFeed::FeedAddress(m_host.baseAddress, m_host.ctrlHeld && m_host.ctrlHeld(), m_host.german);
}

void TNewsManager::UpdateNews()
{
    // A call during a running request does nothing; the caller hears updateFinished from the
    // request already under way.
    if (m_reply)
        return;
    newsLog(QStringLiteral("NewsUpdateThread.UpdateNews"));
    m_bUpdateFinished = false;
    m_dialogConfirmed = false;
    bool enabled = false;
    m_user.clear();
    m_password.clear();
    if (m_host.proxyCredentials)
        m_host.proxyCredentials(&m_user, &m_password, &enabled);
    // Credentials that are present but not enabled are dropped here, so request() sends none.
    if (!enabled)
        m_user.clear(), m_password.clear();
    // This failure is reported before UpdateNews returns: updateFinished is emitted inside the
    // call, so callers must be ready for it beforehand.
    if (!NewsFeed::UsableBaseAddress(m_host.baseAddress)) {
        finish(false, ZentGetResourceString(News_CannotAccessNewsServer));
        return;
    }
    newsLog(QStringLiteral("NewsUpdateThread.UpdateNews"), QStringLiteral("Starting XMLHTTP request"));
    request(m_user, m_password);
}

void TNewsManager::request(const QString &user, const QString &password)
{
    QNetworkRequest req{QUrl(FeedAddress())};
    // The date is fixed and does not follow LastUpdate. A "not modified" answer would count as a
    // failure, since replyFinished accepts no status but 200.
    req.setRawHeader("If-Modified-Since", "Sat, 1 Jan 2000 00:00:00 GMT");
    // The limit holds for one request; the repeat after the proxy dialog starts a new one.
    req.setTransferTimeout(kTimeoutMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    // Both parts are needed; with either one empty the request goes out without the header.
    const bool withCredentials = !user.isEmpty() && !password.isEmpty();
    newsLog(kRequestTag, withCredentials ? QStringLiteral("Opening proxy request") : QStringLiteral("Opening request"));
    if (withCredentials)
        req.setRawHeader("Proxy-Authorization", "Basic " + (user + u':' + password).toUtf8().toBase64());
    newsLog(kRequestTag, QStringLiteral("Sending request"));
    m_reply = m_network->get(req);
    // Stops an oversized body while it is still arriving. abort() emits finished, so the update
    // ends in replyFinished with an error like any other failed request.
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kMaxBody && m_reply)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &TNewsManager::replyFinished);
}

void TNewsManager::replyFinished()
{
    QNetworkReply *reply = m_reply;
    // Cleared before anything else, so request() can store the repeated request here and
    // UpdateRunning() is already false when finish calls the listeners.
    m_reply = nullptr;
    if (!reply)
        return;
    // Deletion is deferred because this method runs inside the reply's own finished signal; the
    // reply is still read below.
    reply->deleteLater();
    // Without an HTTP answer, after a timeout for instance, the attribute is empty and status
    // becomes 0, which fails the check for 200 below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    newsLog(kRequestTag, QStringLiteral("Request status=%1, statusText=%2")
                             .arg(status)
                             .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (status == 407) {
        // The dialog works on copies, so a cancel leaves the members alone. After OK the new
        // values are kept, and a further 407 shows the dialog again with them filled in.
        QString user = m_user, password = m_password;
        newsLog(kRequestTag, QStringLiteral("Showing proxy authentication dialog"));
        if (m_host.askProxyCredentials && m_host.askProxyCredentials(&user, &password)) {
            m_dialogConfirmed = true;
            m_user = user;
            m_password = password;
            request(user, password);
            return;
        }
        newsLog(kRequestTag, QStringLiteral("Proxy authentication dialog canceled"));
        finish(false, ZentGetResourceString(News_CannotAccessNewsServer));
        return;
    }
    const QByteArray body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        newsLog(kRequestTag, QStringLiteral("Error=%1").arg(reply->errorString()));
    newsLog(kRequestTag, QStringLiteral("Request complete"));
    if (reply->error() != QNetworkReply::NoError || status != 200 || body.size() > kMaxBody) {
        finish(false, ZentGetResourceString(News_CannotAccessNewsServer));
        return;
    }
    // Reached only after a 200 answer, so values the proxy refused are not stored. Values that
    // came from the settings and not from the dialog are not written back.
    if (m_dialogConfirmed && !m_user.isEmpty() && !m_password.isEmpty() && m_host.storeProxyCredentials)
        m_host.storeProxyCredentials(m_user, m_password);
    QString error;
    finish(renderAndWrite(body, &error), error);
}

bool TNewsManager::renderAndWrite(const QByteArray &xml, QString *error)
{
    QFile head(m_host.templateFile);
    if (!head.open(QIODevice::ReadOnly)) {
        *error = ZentGetResourceString(News_CannotFindNewsTemplate);
        return false;
    }
    // Every line of the head ends in CR LF, empty ones too; only the
    // nothing after the last line break is no line.
    QList<QByteArray> lines = head.readAll().split('\n');
    // A head "a\n\nb\n" splits into "a", "", "b" and ""; dropping the last leaves three lines, and
    // the empty one in the middle stays.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    QString templateHead;
    for (const QByteArray &line : std::as_const(lines))
        templateHead += QString::fromUtf8(line).remove(u'\r') + QStringLiteral("\r\n");
    const NewsFeed::TRender r = NewsFeed::Render(xml, templateHead, LastReadDate,
                                                 QUrl::fromLocalFile(m_host.dataDir + QStringLiteral("new.gif")).toString(),
                                                 m_host.german ? QLocale(QLocale::German) : QLocale());
    if (!r.ok) {
        *error = ZentGetResourceString(News_CannotAccessNewsServer);
        return false;
    }
    QDir().mkpath(m_host.dataDir);
    // The new-item image lies beside the template in the program's data folder.
    const QString image = m_host.dataDir + QStringLiteral("new.gif");
    if (!QFile::exists(image))
        QFile::copy(QFileInfo(m_host.templateFile).dir().filePath(QStringLiteral("new.gif")), image);
    // The raw feed is kept beside the page. Failing to open this file does not fail the update;
    // the result depends on the page alone.
    TSaveFile feed(m_host.dataDir + QStringLiteral("news.xml"));
    if (feed.open(QIODevice::WriteOnly)) {
        feed.write(xml);
        feed.commit();
    }
    TSaveFile page(URL());
    if (!page.open(QIODevice::WriteOnly) || page.write(r.html.toUtf8()) < 0 || !page.commit()) {
        newsLog(QStringLiteral("NewsUpdateThread.UpdateNews"), QStringLiteral("Save HTML Error=%1").arg(page.errorString()));
        *error = ZentGetResourceString(News_CannotCreateNewsHTML);
        return false;
    }
    // Set only once the page is on disk, so after a failure the old count still belongs to the old
    // page.
    UnreadNews = r.unread;
    return true;
}

// Stores the result before the callback and the signal, because listeners read it through
// UpdateResult() and UpdateErrorText(). LastUpdate moves on after a failure too, so the next
// automatic attempt waits for the interval again unless the page is missing.
void TNewsManager::finish(bool ok, const QString &error)
{
    m_bUpdateFinished = true;
    m_bUpdateResult = ok;
    m_strUpdateErrorText = ok ? QString() : error;
    newsLog(QStringLiteral("NewsManager.ThreadTerminate"),
            ok ? QStringLiteral("News update successful") : QStringLiteral("News update failed: ") + error);
    LastUpdate = QDate::currentDate();
    WriteSettings();
    if (m_host.newsChanged)
        m_host.newsChanged();
    emit updateFinished(ok);
}

// Changes the values in memory only; they reach the registry with the next WriteSettings. The next
// rendered feed counts items newer than this moment as unread.
void TNewsManager::OnShowNews()
{
    LastReadDate = QDateTime::currentDateTime();
    UnreadNews = 0;
    if (m_host.newsChanged)
        m_host.newsChanged();
}

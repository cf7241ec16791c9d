#include "veltrix/ui/views/TimingErrors.h"

#include "platform/threads/MainThread.h"
#include "projectsystem/VTAttributes.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>

namespace {

TTimingErrors *g_monitor = nullptr;

const char kColumns[] = "; Time           Bus  ID         Symbol                          Min.Int. Timeout  Period";
const char kRule[] = ";----------------------------------------------------------------------------------------";
const char kDoubleRule[] = ";========================================================================================";

QString withDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/') || path.endsWith(u'\\'))
        return path;
    return path + u'/';
}

} // namespace

TTimingErrors::TTimingErrors(TTimingErrorsHost host) : m_host(std::move(host))
{
    m_tmStart = m_host.now ? m_host.now() : QDateTime::currentDateTime();
    TAppEvents::RegisterInternalEvents(this);
}

TTimingErrors::~TTimingErrors()
{
    TAppEvents::UnregisterInternalEvents(this);
    if (m_fTimerRunning && m_host.stopTimer)
        m_host.stopTimer();
    closeLog();
    if (g_monitor == this)
        g_monitor = nullptr;
}

TTimingErrors *TTimingErrors::Initialize(TTimingErrorsHost host)
{
    if (!g_monitor)
        g_monitor = new TTimingErrors(std::move(host));
    return g_monitor;
}

void TTimingErrors::Cleanup()
{
    delete g_monitor;
    g_monitor = nullptr;
}

TTimingErrors *TTimingErrors::Instance() { return g_monitor; }

// ------------------------------------------------------------------------------------
// records

void TTimingErrors::Add(int bus, const TMsgBuff &msg, uint64_t micros, uint64_t period, TMultiplexer *mux)
{
    if (!m_fEnabled)
        return;
    m_errors.push_back(std::make_unique<TTimingError>(bus, msg, TTimingMux::Of(mux), period, micros));
    TTimingError *record = m_errors.back().get();
    if (m_log.isOpen())
        writeLine(RecordText(*record));
    if (m_iTimingTool)
        m_iTimingTool->AddError(record);
}

bool TTimingErrors::CompletePreviousTimeout(int bus, TMultiplexer *mux, uint64_t period)
{
    if (!m_fEnabled)
        return false;
    const TTimingMux key = TTimingMux::Of(mux);
    for (auto it = m_errors.rbegin(); it != m_errors.rend(); ++it) {
        TTimingError &record = **it;
        if (record.Bus() != bus || !record.Multiplexer().Is(key))
            continue;
        if (record.Period() != 0)
            return false;
        record.SetPeriod(period);
        if (m_log.isOpen())
            writeLine(RecordText(record));
        if (m_iTimingTool)
            m_iTimingTool->UpdateError(&record);
        return true;
    }
    return false;
}

void TTimingErrors::Clear()
{
    m_errors.clear();
    m_tmStart = m_host.now ? m_host.now() : QDateTime::currentDateTime();
}

QString TTimingErrors::TimeText(uint64_t micros) const
{
    return m_host.timeText ? m_host.timeText(micros) : QString::number(micros);
}

QString TTimingErrors::RecordText(const TTimingError &record) const { return record.ToString(TimeText(record.Time())); }

QString TTimingErrors::ClipboardText() const
{
    QString text = QLatin1String(kColumns) + QStringLiteral("\r\n") + QLatin1String(kRule) + QStringLiteral("\r\n");
    for (const auto &record : m_errors)
        text += RecordText(*record) + QStringLiteral("\r\n");
    return text;
}

void TTimingErrors::CopyToClipboard() const { QApplication::clipboard()->setText(ClipboardText()); }

// ------------------------------------------------------------------------------------
// settings

void TTimingErrors::SetEnabled(bool value)
{
    if (value == m_fEnabled)
        return;
    m_fEnabled = value;
    changed();
}

void TTimingErrors::SetCheckPermanently(bool value)
{
    if (value == m_fCheckPermanently)
        return;
    m_fCheckPermanently = value;
    changed();
}

void TTimingErrors::SetLogfileEnabled(bool value)
{
    if (value == m_fLogfileEnabled)
        return;
    m_fLogfileEnabled = value;
    changed();
}

void TTimingErrors::SetFilter(const QString &value)
{
    if (value == m_strFilter)
        return;
    m_strFilter = value;
    changed();
}

void TTimingErrors::SetLogfilePath(const QString &value)
{
    const QString path = withDelimiter(value);
    if (path.compare(m_strLogfilePath, Qt::CaseInsensitive) == 0)
        return;
    m_strLogfilePath = path;
    closeLog();
    changed();
}

void TTimingErrors::BeginUpdate() { ++m_nUpdateCount; }

void TTimingErrors::EndUpdate()
{
    const int count = --m_nUpdateCount;
    if (count < 0)
        m_nUpdateCount = 0;
    if (count == 0)
        platform::MainThread::run([this] { changed(); });
}

// Saves (unless inside an update bracket, a project event, or without a
// project) and applies the settings.
void TTimingErrors::changed()
{
    if (m_nUpdateCount > 0)
        return;
    const bool inProjectEvent = m_host.processingProjectEvent && m_host.processingProjectEvent();
    if (!inProjectEvent && m_host.project && m_host.project().open)
        SaveToProjectItem();
    ApplySettings();
}

void TTimingErrors::ApplySettings()
{
    const TTimingProject project = m_host.project ? m_host.project() : TTimingProject();
    const bool symbols = m_host.symbolsLoaded && m_host.symbolsLoaded();
    if (m_fEnabled && m_fLogfileEnabled && project.open && symbols) {
        if (!m_log.isOpen())
            openLog();
    } else {
        closeLog();
    }
    if (m_fEnabled && m_fCheckPermanently) {
        if (!m_fTimerRunning && m_host.startTimer) {
            m_host.startTimer(100, [this] {
                if (m_host.checkTimeouts)
                    m_host.checkTimeouts();
            });
            m_fTimerRunning = true;
        }
    } else if (m_fTimerRunning) {
        if (m_host.stopTimer)
            m_host.stopTimer();
        m_fTimerRunning = false;
    }
    if (m_iTimingTool) {
        if (!m_strFilter.isEmpty())
            m_iTimingTool->SetFilter(m_strFilter);
        m_iTimingTool->UpdateStatusText();
    }
}

void TTimingErrors::LoadFromProjectItem()
{
    Clear();
    m_fEnabled = m_fLogfileEnabled = m_fCheckPermanently = false;
    m_strLogfilePath.clear();
    m_strFilter.clear();
    const TTimingProject project = m_host.project ? m_host.project() : TTimingProject();
    if (!project.open)
        return;
    if (TVTAttributes *a = project.attributes) {
        m_fEnabled = a->getBoolAttribute(QStringLiteral("Enabled"));
        m_fLogfileEnabled = a->getBoolAttribute(QStringLiteral("LogfileEnabled"));
        m_strLogfilePath = a->value(QStringLiteral("LogfilePath"));
        m_fCheckPermanently = a->getBoolAttribute(QStringLiteral("CheckPermanently"));
        m_strFilter = a->value(QStringLiteral("Filter"));
    }
    if (m_strLogfilePath.isEmpty())
        m_strLogfilePath = project.folder;
    if (m_host.collapsePath)
        m_strLogfilePath = m_host.collapsePath(m_strLogfilePath);
    m_strLogfilePath = withDelimiter(m_strLogfilePath);
}

void TTimingErrors::SaveToProjectItem()
{
    const TTimingProject project = m_host.project ? m_host.project() : TTimingProject();
    if (!project.open || !project.attributes)
        return;
    TVTAttributes &a = *project.attributes;
    a.clear();
    a.setBoolAttribute(QStringLiteral("Enabled"), m_fEnabled);
    a.setBoolAttribute(QStringLiteral("LogfileEnabled"), m_fLogfileEnabled);
    if (!m_strLogfilePath.isEmpty())
        a.setStringAttribute(QStringLiteral("LogfilePath"), m_strLogfilePath);
    a.setBoolAttribute(QStringLiteral("CheckPermanently"), m_fCheckPermanently);
    if (!m_strFilter.isEmpty())
        a.setStringAttribute(QStringLiteral("Filter"), m_strFilter);
}

// ------------------------------------------------------------------------------------
// log

void TTimingErrors::writeLine(const QString &text)
{
    // Every line is written whole and ends in CR LF, however long it is.
    m_log.write((text + QStringLiteral("\r\n")).toUtf8());
    m_log.flush();
}

void TTimingErrors::openLog()
{
    const TTimingProject project = m_host.project ? m_host.project() : TTimingProject();
    if (!project.open)
        return;
    const QString folder = withDelimiter(m_host.expandPath ? m_host.expandPath(m_strLogfilePath) : m_strLogfilePath);
    const QString name = folder + project.name + QStringLiteral(".Timeouts.log");
    auto fail = [&](const TResStringRec &text) {
        if (m_fLogfileEnabled && m_host.warn)
            m_host.warn(ZentGetResourceString(text) + QStringLiteral("\r\n\r\n") + name);
        m_fLogfileEnabled = false;
        m_strLogfile.clear();
        if (m_iTimingTool)
            m_iTimingTool->UpdateStatusText();
    };
    if (!QFileInfo::exists(name)) {
        QDir().mkpath(folder);
        QFile create(name);
        if (!create.open(QIODevice::WriteOnly)) {
            fail(TimingWnd_ErrorCreatingLogfile);
            return;
        }
        create.write((QStringLiteral("; ") + ZentGetResourceString(TimingWnd_LoggedBy) + QStringLiteral(" Veltrix v") +
                      m_host.version + QStringLiteral("\r\n"))
                         .toUtf8());
    }
    m_log.setFileName(name);
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        fail(TimingWnd_ErrorOpeningLogfile);
        return;
    }
    m_strLogfile = name;
    writeLine(QString());
    writeLine(QLatin1String(kDoubleRule));
    writeLine(QStringLiteral("; ") + ZentGetResourceString(TimingWnd_StartTime) + u' ' +
              (m_host.startText ? m_host.startText(m_tmStart) : m_tmStart.toString(Qt::ISODate)));
    writeLine(QLatin1String(kColumns));
    writeLine(QLatin1String(kRule));
}

void TTimingErrors::closeLog()
{
    if (m_log.isOpen())
        m_log.close();
    m_strLogfile.clear();
}

// ------------------------------------------------------------------------------------
// window and events

void TTimingErrors::ShowErrors(bool show, const QString &filter)
{
    if (!m_iTimingTool && show && m_host.createWindow)
        m_host.createWindow();
    if (!m_iTimingTool)
        return;
    m_iTimingTool->SetFilter(filter);
    m_iTimingTool->ShowTool(show);
}

void TTimingErrors::ToggleTimingErrorsWindow()
{
    if (m_iTimingTool)
        m_iTimingTool->ShowTool(!m_iTimingTool->IsToolShown());
    else
        ShowErrors(true, QString());
}

void TTimingErrors::ClearFromWindow()
{
    Clear();
    if (m_host.clearReceiveMarks)
        m_host.clearReceiveMarks();
}

void TTimingErrors::OnInternalEvent(TEventKind kind, QObject *subject, int)
{
    switch (kind) {
    case evOnProjectOpen:
        LoadFromProjectItem();
        ApplySettings();
        if (m_iTimingTool)
            m_iTimingTool->OnApplicationEvent(kind, subject);
        break;
    case evOnProjectClose:
        m_fEnabled = m_fLogfileEnabled = m_fCheckPermanently = false;
        m_strLogfilePath.clear();
        ApplySettings();
        break;
    case evOnSymbolsActivate:
    case evOnSymbolsDeactivated:
        ApplySettings();
        if (m_iTimingTool)
            m_iTimingTool->OnApplicationEvent(kind, subject);
        break;
    default:
        break;
    }
}

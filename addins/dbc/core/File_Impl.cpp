/*
 * Loads DBC bytes into an in-memory model, writes the model back, and turns its message selection
 * into text and back. A load or save raises the opened flag last, once error, result and modified
 * state are settled, so a window that waits for Opened() reads finished values. TWorkThread runs
 * one such load or save on its own thread, while progress and stop requests cross threads as
 * atomics in m_progress.
 */
#include "addins/dbc/core/File_Impl.h"

#include "addins/dbc/core/DbcConvert.h"
#include "addins/dbc/core/DbcTexts.h"
#include "addins/dbc/core/DbcWriter.h"
#include "common/SaveFile.h"
#include "common/VTUtils.h"
#include "platform/threads/MainThread.h"
#include "platform/threads/QueuedCall.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace dbc {
namespace {

std::mutex g_hookLock;
// A local static, so it exists by its first use whatever the start-up order. Hold g_hookLock as
// long as the returned reference is in use.
TDBCFile::TErrorHook &hook()
{
    static TDBCFile::TErrorHook h;
    return h;
}

// UTF-16 texts become UTF-8 for the tokenizer; everything else is read as
// it stands (a token that is no UTF-8 reads as Windows-1252).
QByteArray tokenizerBytes(const QByteArray &raw)
{
    // Only a byte order mark triggers the conversion; UTF-16 without one is passed on unchanged.
    if (raw.startsWith("\xFF\xFE") || raw.startsWith("\xFE\xFF")) {
        TUTF8AwareStringList list;
        list.LoadFromBytes(raw);
        return list.Text().toUtf8();
    }
    return raw;
}

} // namespace

// Without a factory both symbols pointers stay null until a setter fills them.
TDBCFile::TDBCFile(const TSymbolsFactory &factory)
{
    RegisterDbcTexts();
    ReadParserOptions(m_options.OptimizeEnums, m_options.AssignMuxVtNames, m_options.MaxBufferSize);
    if (factory) {
        m_AllSymbols = factory();
        m_SelSymbols = factory();
    }
}

TDBCFile::~TDBCFile() = default;

int TDBCFile::Percent() const
{
    const std::int64_t count = m_progress.Count.load(std::memory_order_relaxed);
    // Count is 0 after ResetProgress(), so this also prevents a division by zero. Otherwise
    // position 512 of 2048 gives 51200 / 2048 = 25.
    if (count <= 0)
        return 0;
    return int(m_progress.ActPos.load(std::memory_order_relaxed) * 100 / count);
}

// m_loaded must be set before this call, because OpenResult() combines it with m_result. The
// release store in SetOpened() comes last and publishes the plain fields to a thread that sees
// Opened() true.
void TDBCFile::finishLoad(TReadResult result)
{
    m_result = result;
    m_fModified = !OpenResult();
    SetOpened(true);
}

bool TDBCFile::LoadFromStream(const QByteArray &bytes)
{
    m_progress.UserTerminate.store(false);
    SetOpened(false);
    m_error = TDbcError();
    m_loaded = false;
    // Empty input never reaches the parser. The old model is cleared, and m_loaded stays false, so
    // OpenResult() fails.
    if (bytes.isEmpty()) {
        m_SymObj.Clear();
        m_Networks.clear();
        m_error.File = m_strFileName;
        m_error.Line = 1;
        m_error.Column = 1;
        m_error.Text = m_error.Message = ZentGetResourceString(File_Impl_EmptyFile);
        finishLoad(TReadResult::ReadWithErrors);
        return false;
    }
    m_loaded = true;
    const TReadResult result = ReadDBC(tokenizerBytes(bytes), m_options, m_SymObj, m_Networks, m_progress, m_error);
    // ReadDBC gets bytes without a name, so the file is filled in here. After a direct call it is
    // the name that the last load or save left.
    if (m_error.isSet())
        m_error.File = m_strFileName;
    finishLoad(result);
    return OpenResult();
}

bool TDBCFile::LoadFromFile(const QString &fileName)
{
    m_strFileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_progress.UserTerminate.store(false);
        m_loaded = false;
        m_SymObj.Clear();
        m_Networks.clear();
        m_error = TDbcError();
        m_error.File = fileName;
        m_error.Text = m_error.Message = ZentFormat(File_Impl_CannotRead, {fileName, file.errorString()});
        finishLoad(TReadResult::ReadWithErrors);
        return false;
    }
    return LoadFromStream(file.readAll());
}

QByteArray TDBCFile::WriteToBytes(bool *complete)
{
    bool done = false;
    QByteArray bytes = WriteDBC(m_SymObj, m_progress, done);
    if (complete)
        *complete = done;
    return bytes;
}

bool TDBCFile::SaveToFile(const QString &fileName)
{
    SetOpened(false);
    m_loaded = false;
    m_error = TDbcError();
    if (fileName.isEmpty()) {
        SetOpened(true);
        return false;
    }
    bool complete = false;
    const QByteArray bytes = WriteToBytes(&complete);
    bool ok = false;
    // A stopped writer leaves only part of the text, so the target is not even opened then.
    if (complete) {
        TSaveFile file(fileName);
        // commit() is reached only when every byte was accepted; a short write skips it and the
        // old file stays.
        ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        if (!ok) {
            m_error.File = fileName;
            m_error.Text = m_error.Message = ZentFormat(File_Impl_CannotWrite, {fileName, file.errorString()});
        }
    }
    m_loaded = ok;
    // Complete bytes that could not be stored count as ReadWithErrors and carry an error text; a
    // stop gives Stopped with an empty error.
    m_result = ok ? TReadResult::Ok : complete ? TReadResult::ReadWithErrors : TReadResult::Stopped;
    m_fModified = !ok;
    m_strFileName = fileName;
    SetOpened(true);
    return ok;
}

bool TDBCFile::CopyImportSymbols()
{
    return ImportSymbols(*this, m_SelSymbols.get(), false);
}

bool TDBCFile::CopyImportSymbolsFromNets()
{
    return ImportSymbols(*this, m_SelSymbols.get(), true);
}

bool TDBCFile::CopyExportSymbols() { return ExportSymbols(*this, m_AllSymbols.get()); }

// Lists ids in upper-case hex, each closed by a semicolon: 0x100 and 0x1A give "100;1A;". The
// unsigned cast keeps an id with bit 31 set from printing with a minus sign.
QString TDBCFile::GetSelectedSymbols(TSelectKind kind) const
{
    int selected = 0;
    QString list;
    for (const TSymbol &s : m_SymObj.GlSyms) {
        if (!s.fSelected)
            continue;
        ++selected;
        list += QString::number(std::uint32_t(s.dbcId()), 16).toUpper() + u';';
    }
    if (kind == skAll) {
        // Tested before the zero case, so a model without messages gives "ALL".
        if (selected == int(m_SymObj.GlSyms.size()))
            return QStringLiteral("ALL");
        if (selected == 0)
            return QStringLiteral("NONE");
    }
    return list;
}

// Replaces the whole selection. "NONE" needs no case of its own: it holds no semicolon, so the
// loop ends at once with everything deselected.
void TDBCFile::SetSelectedSymbols(const QString &text)
{
    if (text.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) {
        for (TSymbol &s : m_SymObj.GlSyms)
            s.fSelected = s.Mux.MuxType != mtExtMux;
        return;
    }
    for (TSymbol &s : m_SymObj.GlSyms)
        s.fSelected = false;
    QHash<std::int64_t, int> byId;
    // insert() replaces an earlier entry, so of several messages with one id the last is selected.
    for (std::size_t i = 0; i < m_SymObj.GlSyms.size(); ++i)
        byId.insert(std::uint32_t(m_SymObj.GlSyms[i].dbcId()), int(i));
    qsizetype from = 0;
    for (;;) {
        const qsizetype semicolon = text.indexOf(u';', from);
        if (semicolon < 0)
            break;
        bool ok = false;
        const qulonglong id = text.mid(from, semicolon - from).trimmed().toULongLong(&ok, 16);
        // Moved on before the checks, so a malformed entry is skipped and the scan still advances.
        from = semicolon + 1;
        if (!ok || id > 0xFFFFFFFFull)
            continue;
        const auto it = byId.constFind(std::int64_t(id));
        if (it != byId.cend())
            m_SymObj.GlSyms[std::size_t(*it)].fSelected = true;
    }
}

void TDBCFile::SetErrorHook(TErrorHook h)
{
    std::lock_guard lock(g_hookLock);
    hook() = std::move(h);
}

void TDBCFile::ReportError(const QString &text)
{
    TErrorHook h;
    {
        std::lock_guard lock(g_hookLock);
        // The hook is copied under the lock and called outside it: a hook that shows a box or
        // calls SetErrorHook() itself cannot block on g_hookLock.
        h = hook();
    }
    if (h)
        h(text);
}

// Keeps only a reference, so the file must outlive this object.
TWorkThread::TWorkThread(TDBCFile &file, TThreadType type, const QString &fileName)
    : m_file(file), m_type(type), m_fileName(fileName)
{
}

// The wait happens after this body, when the jthread member joins. It is declared last and so
// destroyed first, while the flags its thread still writes exist.
TWorkThread::~TWorkThread()
{
    // Only work still running is stopped: the owner's continuation may run and
    // free this thread before its end is published, and a stop request set
    // then would stay on the file and cut short its next save.
    if (m_thread.joinable() && !m_workDone.load(std::memory_order_acquire))
        m_file.SetUserTerminate(true);
}

void TWorkThread::Start(QObject *owner, std::function<void()> onFinished)
{
    // The owner holds this thread and outlives it (the destructor joins).
    QObject *target = owner;
    m_finished.store(false);
    m_workDone.store(false);
    // A stop asked of an earlier run (a cancelled export) is not this run's.
    m_file.SetUserTerminate(false);
    // A window polling from now on sees this run's progress, not the last one's end.
    m_file.ResetProgress();
    m_thread = std::jthread([this, target, onFinished = std::move(onFinished)] {
        if (m_type == ttExport)
            m_file.SaveToFile(m_fileName);
        else
            m_file.LoadFromFile(m_fileName);
        m_file.SetOpened(true);
        // Set before the continuation is queued, so a destructor run from that continuation sees
        // the work as done and requests no stop.
        m_workDone.store(true, std::memory_order_release);
        // Queued before the end is published: whoever sees the thread finished
        // finds its continuation already waiting in the owner's queue.
        if (target && onFinished)
            platform::queueCall(target, onFinished);
        m_finished.store(true, std::memory_order_release);
        platform::MainThread::notify();  // a waitServing() for this end returns now
    });
}

} // namespace dbc

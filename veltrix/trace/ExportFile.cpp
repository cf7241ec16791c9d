#include "veltrix/trace/ExportFile.h"

#include "veltrix/trace/TraceExportTexts.h"

#include <QDir>
#include <QFileInfo>

namespace {
constexpr size_t kBlock = 1u << 20;
}

bool TExportFile::Open(const QString &fileName, QString &error)
{
    m_name = fileName;
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists()) {
        error = ZentFormat(Tracer_ExportFolderMissingFmt, {fileName});
        return false;
    }
    // The rename would replace a write-protected file as well: refuse it as a direct write would.
    if (info.exists() && (!info.isWritable() || info.isDir())) {
        error = ZentFormat(Tracer_ExportFileErrorFmt, {fileName, QStringLiteral("access denied")});
        return false;
    }
    m_file.setFileName(fileName);
    m_file.setDirectWriteFallback(false);
    if (!m_file.open(QIODevice::WriteOnly)) {
        error = ZentFormat(Tracer_ExportFileErrorFmt, {fileName, m_file.errorString()});
        return false;
    }
    m_buf.reserve(kBlock + 64 * 1024);
    return true;
}

bool TExportFile::flush()
{
    if (m_failed || m_buf.empty())
        return !m_failed;
    if (m_file.write(m_buf.data(), qint64(m_buf.size())) != qint64(m_buf.size()))
        m_failed = true;
    m_buf.clear();
    return !m_failed;
}

bool TExportFile::EndLine()
{
    m_buf.append("\r\n", 2);
    return m_buf.size() < kBlock || flush();
}

bool TExportFile::Commit(QString &error)
{
    if (!flush() || !m_file.commit()) {
        error = ZentFormat(Tracer_ExportFileErrorFmt, {m_name, m_file.errorString()});
        m_file.cancelWriting();
        return false;
    }
    return true;
}

void TExportFile::Cancel()
{
    m_file.cancelWriting();
    m_file.commit();  // with writing cancelled this only removes the temporary file
    m_buf.clear();
}

// Both write the digits backwards into a small buffer and append them in one go: the
// writers call them several times per exported line.
void AppendUInt(std::string &out, uint64_t v, int minDigits)
{
    char tmp[24];
    char *end = tmp + sizeof tmp, *p = end;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v);
    while (end - p < minDigits && p > tmp)
        *--p = '0';
    out.append(p, size_t(end - p));
}

void AppendHex(std::string &out, uint64_t v, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    char tmp[24];
    char *end = tmp + sizeof tmp, *p = end;
    do {
        *--p = kDigits[v & 15];
        v >>= 4;
    } while (v);
    while (end - p < digits && p > tmp)
        *--p = '0';
    out.append(p, size_t(end - p));
}

void AppendUtf8(std::string &out, const QString &text)
{
    const qsizetype n = text.size();
    const QChar *p = text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i].unicode() >= 0x80) {  // rare: let Qt encode the rest
            const QByteArray b = QStringView(p + i, n - i).toUtf8();
            out.append(b.constData(), size_t(b.size()));
            return;
        }
        out.push_back(char(p[i].unicode()));
    }
}

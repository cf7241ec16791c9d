#pragma once
// The file an export writes: bytes gathered in a large buffer and written in blocks into a
// temporary file beside the target, renamed over the target when the export ends. A target
// that exists but cannot be written, a missing folder and a failed write end in an error
// that names the path; the older file then stays as it was.

#include "common/SaveFile.h"
#include <QString>

#include <cstdint>
#include <string>

class TExportFile
{
public:
    bool Open(const QString &fileName, QString &error);
    // Writes what is gathered and renames the temporary file over the target.
    bool Commit(QString &error);
    void Cancel();

    std::string &Buffer() { return m_buf; }
    void Put(char c) { m_buf.push_back(c); }
    void Put(const std::string &s) { m_buf.append(s); }
    void Put(const char *s, size_t n) { m_buf.append(s, n); }
    void Blanks(int n) { if (n > 0) m_buf.append(size_t(n), ' '); }
    // Ends the line (CRLF) and writes a block when enough is gathered.
    bool EndLine();
    bool Failed() const { return m_failed; }

private:
    bool flush();

    TSaveFile m_file;
    QString m_name;
    std::string m_buf;
    bool m_failed = false;
};

// ASCII number helpers of the writers.
void AppendUInt(std::string &out, uint64_t v, int minDigits = 1);
void AppendHex(std::string &out, uint64_t v, int digits);
void AppendUtf8(std::string &out, const QString &text);

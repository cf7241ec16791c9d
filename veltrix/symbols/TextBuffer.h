// A caller's character buffer that texts are appended to: appends stop at
// its capacity and always leave room for the terminating zero, so a text
// that does not fit is cut, never written past the end.
#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>

class TTextBuffer
{
public:
    TTextBuffer(char16_t *buffer, int capacity) : m_buf(buffer), m_cap(capacity)
    {
        if (m_buf && m_cap > 0)
            m_buf[0] = 0;
    }
    void append(const char16_t *text, int n)
    {
        n = std::min(n, m_cap - 1 - m_len);
        if (!m_buf || n <= 0)
            return;
        std::memcpy(m_buf + m_len, text, size_t(n) * sizeof(char16_t));
        m_len += n;
        m_buf[m_len] = 0;
    }
    void append(const QString &text) { append(reinterpret_cast<const char16_t *>(text.utf16()), int(text.size())); }
    void append(char16_t c) { append(&c, 1); }
    void append(const char *latin1)
    {
        while (*latin1)
            append(char16_t(uchar(*latin1++)));
    }
    // The bytes in the message lists' hexadecimal form: two upper-case
    // digits and a blank per byte.
    void appendHexBytes(const uint8_t *bytes, int count)
    {
        static const char kDigits[] = "0123456789ABCDEF";
        for (int i = 0; i < count; ++i) {
            const char16_t byte[3] = {char16_t(kDigits[bytes[i] >> 4]), char16_t(kDigits[bytes[i] & 15]), u' '};
            append(byte, 3);
        }
    }
    int length() const { return m_len; }
    QString text() const { return m_buf ? QString::fromUtf16(m_buf, m_len) : QString(); }

private:
    char16_t *m_buf;
    int m_cap;
    int m_len = 0;
};

#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>

class QIODevice;
class QStringDecoder;
class QWidget;

// Utility functions shared by the suite's programs (class functions only).
// The window helpers (IsModifierKeyPressed and the monitor functions) live
// in veltrix_common_gui; everything else needs Qt Core alone.
class TVTUtils
{
public:
    TVTUtils() = delete;

    // "1.5 MB", "1.5 kB" (decimal units, the user's decimal separator) or "999 bytes".
    static QString SizeToText(std::uint64_t size);
    // False for folders and missing files.
    static bool GetFileSize(const QString &fileName, std::uint64_t &size);
    static QString GetFileSizeText(const QString &fileName);
    // The bytes of every file below the folder; links are not followed, so
    // a link back up cannot loop.
    static std::uint64_t GetDirectorySize(const QString &directory, bool includeSubDirs);

    // Current-user registry; true when the key opens and (reading) the value exists.
    static bool ReadFromRegistry(const QString &key, const QString &valueName, bool &value);
    static bool ReadFromRegistry(const QString &key, const QString &valueName, int &value);
    static bool ReadFromRegistry(const QString &key, const QString &valueName, QString &value);
    static bool WriteToRegistry(const QString &key, const QString &valueName, bool value);
    static bool WriteToRegistry(const QString &key, const QString &valueName, int value);
    static bool WriteToRegistry(const QString &key, const QString &valueName, double value);
    static bool WriteToRegistry(const QString &key, const QString &valueName, const QString &value);

    // Window helpers (veltrix_common_gui). The key is a Qt::KeyboardModifier.
    static bool IsModifierKeyPressed(int modifier);
    static bool IsRectFullyVisible(const QRect &rect);
    static void SetWindowSizeAndPosition(QWidget *window, QPoint location, QSize size);
    // The rectangle moved (and cut to the monitor's size) into the monitor;
    // the plain part of SetWindowSizeAndPosition.
    static QRect FitRectIntoMonitor(const QRect &rect, const QRect &monitor);

    // False for pure ASCII; otherwise whether the bytes are valid UTF-8.
    static bool IsUTF8String(const char *data, std::size_t length);
    static bool IsUTF8String(const QByteArray &bytes) { return IsUTF8String(bytes.constData(), std::size_t(bytes.size())); }

    static bool IsSymbolsFile(const QString &fileName);
    static bool IsEncryptedSymbolsFile(const QString &fileName);
    static bool IsMacroFile(const QString &fileName);
    static bool IsVBSMacroFile(const QString &fileName);
    static bool IsCANdbFile(const QString &fileName);
};

// The encodings a text file may be in, as the string list chooses them.
enum class TTextEncoding { Ansi, UTF8, UTF16LE, UTF16BE };

// A string list that loads UTF-8 without a byte-order mark as UTF-8 and
// everything else by its mark, else by the given or default encoding (the
// ANSI code page is Windows-1252).
class TUTF8AwareStringList
{
public:
    bool LoadFromStream(QIODevice &stream, const TTextEncoding *encoding = nullptr);
    bool LoadFromFile(const QString &fileName);
    void LoadFromBytes(const QByteArray &bytes, const TTextEncoding *encoding = nullptr);

    const QString &Text() const { return m_text; }
    QStringList Strings() const;
    TTextEncoding Encoding() const { return m_encoding; }
    TTextEncoding DefaultEncoding() const { return m_defaultEncoding; }
    void SetDefaultEncoding(TTextEncoding e) { m_defaultEncoding = e; }

private:
    QString m_text;
    TTextEncoding m_encoding = TTextEncoding::Ansi;
    TTextEncoding m_defaultEncoding = TTextEncoding::Ansi;
};

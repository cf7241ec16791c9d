// TWindowData: what the program remembers of a closed window, by identity,
// so that the window opened again comes back where it was: its bounds and
// the values its content wrote (name=value pairs).
#pragma once

#include <QRect>
#include <QStringList>

#include "platform/com/ComPtr.h"

class TMemIniFile;
class TWindow;
struct IStorageFile;

class TWindowData
{
public:
    explicit TWindowData(const QString &ident) : m_strIdent(ident) {}

    QString Ident() const { return m_strIdent; }
    const QStringList &Strings() const { return m_strings; }
    void SetStrings(const QStringList &strings) { m_strings = strings; }

    // Bounds and content values of the window as it closes.
    void SaveData(TWindow *window);
    // The rectangle only when Left, Top, Width and Height are all present.
    bool GetPosition(QRect *rect) const;
    // A storage over the record's pairs (valid while the record lives).
    ComPtr<IStorageFile> GetStorageFile();

    // All pairs of the section; the Ident pair becomes the identity.
    void Read(const TMemIniFile &ini, const QString &section);
    void Write(TMemIniFile &ini, const QString &section) const;

private:
    QString m_strIdent;
    QStringList m_strings;
};

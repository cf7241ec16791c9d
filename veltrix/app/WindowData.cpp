/*
 * Turns a window's bounds and its content's own values into name=value pairs and back. SaveData
 * fills m_strings, Write and Read carry the pairs to and from an ini section, and GetPosition
 * picks the rectangle out of them. The identity is kept apart from the pairs and joins them only
 * in the section, as Ident.
 */
#include "veltrix/app/WindowData.h"

#include "common/IniFile.h"
#include "veltrix/app/StorageFile.h"
#include "veltrix/app/Window.h"
#include "common/WindowContentIntf.h"

namespace {

const char *const kKeys[4] = {"Left", "Top", "Width", "Height"};

} // namespace

void TWindowData::SaveData(TWindow *window)
{
    QRect rect = window->NormalRect();
    // A floating window comes back where the user drops it next time; only
    // its size is worth keeping.
    if (window->IsToolWindow() && !window->IsDocked())
        rect.moveTo(0, 0);
    const int values[4] = {rect.left(), rect.top(), rect.width(), rect.height()};
    // Emptied before the bounds go in, so the content's values follow them and GetPosition meets
    // the bounds first.
    m_strings.clear();
    for (int i = 0; i < 4; ++i)
        m_strings << QLatin1String(kKeys[i]) + u'=' + QString::number(values[i]);
    if (auto *persistent = window->ToolInterface<IPersistentWindow>())
        persistent->OnSaveLayout(GetStorageFile().get());
}

bool TWindowData::GetPosition(QRect *rect) const
{
    int values[4];
    for (int i = 0; i < 4; ++i) {
        // The equals sign belongs to the prefix: "Left=" does not match a pair such as
        // "LeftPane=3".
        const QString prefix = QLatin1String(kKeys[i]) + u'=';
        auto it = std::find_if(m_strings.begin(), m_strings.end(),
                               [&](const QString &pair) { return pair.startsWith(prefix, Qt::CaseInsensitive); });
        if (it == m_strings.end())
            return false;
        values[i] = it->mid(prefix.size()).trimmed().toInt(); // not a number: 0
    }
    *rect = QRect(values[0], values[1], values[2], values[3]);
    return true;
}

ComPtr<IStorageFile> TWindowData::GetStorageFile() { return ComPtr<IStorageFile>(new TStorageFileWrapper(&m_strings)); }

void TWindowData::Read(const TMemIniFile &ini, const QString &section)
{
    m_strings.clear();
    for (const QString &pair : ini.ReadSectionValues(section)) {
        const QString name = pair.section(u'=', 0, 0);
        if (name.compare(QLatin1String("Ident"), Qt::CaseInsensitive) == 0)
            m_strIdent = pair.section(u'=', 1);
        else
            m_strings << pair;
    }
}

void TWindowData::Write(TMemIniFile &ini, const QString &section) const
{
    // Erased first, or keys of an earlier record would live on among the new ones.
    ini.EraseSection(section);
    ini.WriteString(section, QStringLiteral("Ident"), m_strIdent);
    for (const QString &pair : m_strings) {
        const int eq = pair.indexOf(u'=');
        // A pair without a name or without an equals sign is dropped.
        if (eq > 0)
            ini.WriteString(section, pair.left(eq), pair.mid(eq + 1));
    }
}

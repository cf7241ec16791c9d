/*
 * Saves the window arrangement to an ini file and rebuilds it from there, with ILayoutHost doing
 * whatever touches real windows. Reading goes from panel sizes to windows, then to the selected
 * tab and the dock zones, as the later steps need the windows to exist. Writing updates the
 * existing file in place of starting afresh, so stale keys and sections must be removed
 * explicitly. SaveLayout wraps the writing with the Shift test and the backup copy. Panel sizes
 * and the maximized flag are kept in the object between the two directions.
 */
#include "veltrix/ui/main/MainLayout.h"

#include "common/IniFile.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Window.h"
#include "veltrix/ui/main/MainTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QString kRoot = QStringLiteral("Root");

// A static inside a function is built on first use, so the query can be set at any point of the
// program's start.
std::function<bool()> &shiftQuery()
{
    static std::function<bool()> query;
    return query;
}

// Clears the flag on every way out of the scope. Scopes on the same flag must not nest, as the
// inner one would already clear it.
struct TLoadingScope {
    bool &flag;
    explicit TLoadingScope(bool &f) : flag(f) { flag = true; }
    ~TLoadingScope() { flag = false; }
};

} // namespace

void TMainLayout::SetShiftQuery(std::function<bool()> query)
{
    shiftQuery() = std::move(query);
}

bool TMainLayout::ShiftHeld()
{
    // A query that has been set answers alone; the keyboard is not asked then.
    if (shiftQuery())
        return shiftQuery()();
    // Without a GUI application there is no keyboard to ask, and the answer is false.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
}

// Changes only the remembered sizes; the host is not told here.
void TMainLayout::ResetPanelSizes()
{
    const QSize client = m_host->ClientSize();
    m_sizes[dpLeft] = m_sizes[dpRight] = client.width() / 5;
    m_sizes[dpTop] = m_sizes[dpBottom] = client.height() / 5;
}

namespace {

// The first names of a long list, for one line of output.
QString summaryList(const QStringList &names)
{
    constexpr int Shown = 10;
    QString text = names.mid(0, Shown).join(QStringLiteral(", "));
    if (names.size() > Shown)
        text += QStringLiteral(", …");
    return text;
}

} // namespace

int TMainLayout::clampedWindowCount(const TMemIniFile &ini) const
{
    // No more windows can be read than the file has numbered sections, so
    // a damaged count (2^31) costs nothing.
    int highest = -1;
    for (const QString &s : ini.ReadSections()) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok && n >= 0)
            highest = std::max(highest, n);
    }
    // Sections 0, 1 and 4 with a stored count of 9 give 5; the gaps are passed over by the caller.
    // Without numbered sections highest stays -1 and the result is 0, as it is for a negative
    // count.
    return std::clamp(ini.ReadInteger(kRoot, QStringLiteral("WindowCount"), 0), 0, highest + 1);
}

int TMainLayout::ReadLayoutFile(const QString &fileName)
{
    TMemIniFile ini(fileName);
    TLoadingScope loading(m_fLayoutLoading);
    const QSize client = m_host->ClientSize();
    for (int i = 0; i < dpPanelCount; ++i) {
        const TDockPanel panel = TDockPanel(i);
        const int fifth = (panel == dpLeft || panel == dpRight ? client.width() : client.height()) / 5;
        const int size = ini.ReadInteger(kRoot, DockZones::SizeKey(panel), fifth);
        // With a client 1000 wide, a stored 12 for the left panel becomes 200, while 30 is kept.
        m_sizes[i] = size < MinPanelSize ? fifth : size;
    }
    m_host->ApplyPanelSizes(m_sizes);
    m_bMaximizedWindows = ini.ReadBool(kRoot, QStringLiteral("MaximizedMDIChildren"), false);

    const QString shortName = QFileInfo(fileName).fileName();
    auto skipped = [&](const QString &section, const QString &why) {
        m_host->Output(ZentFormat(Main_LayoutSectionSkippedFmt, {shortName, section, why}), 2);
    };
    // Sections skipped for the same reason come in one line each: a damaged
    // file of thousands of sections gives a few lines, not thousands.
    QStringList noKind, missing;
    const int count = clampedWindowCount(ini);
    int restored = 0;
    int tools = 0;
    for (int i = 0; i < count; ++i) {
        const QString section = QString::number(i);
        if (!ini.SectionExists(section))
            continue;
        const QString file = ini.ReadString(section, QStringLiteral("FileName"), QString());
        // Sections without a file name skip this test and go straight to RestoreWindow.
        if (!file.isEmpty()) {
            // A relative name was written against the project folder, which
            // is the folder of the layout file: never the current folder.
            const QString full = QFileInfo(QFileInfo(fileName).absoluteDir(), file).absoluteFilePath();
            // Tested before RestoreWindow, so no window is made for a file that has gone.
            if (!QFileInfo::exists(full)) {
                missing << full;
                continue;
            }
        }
        TWindow *window = m_host->RestoreWindow(ini, section);
        if (!window) {
            noKind << section;
            continue;
        }
        ++restored;
        if (window->IsToolWindow())
            ++tools;
    }
    if (missing.size() == 1)
        m_host->Output(ZentFormat(Main_OutputFileNotFoundFmt, {missing.constFirst()}), 3);
    else if (!missing.isEmpty())
        m_host->Output(ZentFormat(Main_LayoutFilesNotFoundFmt, {shortName, int(missing.size()), summaryList(missing)}), 3);
    if (noKind.size() == 1)
        skipped(noKind.constFirst(), ZentGetResourceString(Main_LayoutNoKind));
    else if (!noKind.isEmpty())
        m_host->Output(ZentFormat(Main_LayoutSectionsSkippedFmt, {shortName, int(noKind.size()),
                                                                  ZentGetResourceString(Main_LayoutNoKind),
                                                                  summaryList(noKind)}),
                       2);
    m_host->ReadClosedWindows(ini);
    // The bounds of std::clamp must not cross, hence the test for at least one tab. A stored -1,
    // written when no tab was selected, selects the first.
    if (m_host->TabCount() > 0)
        m_host->SelectTab(std::clamp(ini.ReadInteger(kRoot, QStringLiteral("MDITabIndex"), 0), 0, m_host->TabCount() - 1));
    // Zones arrange tool windows, so without a restored one there is nothing to place.
    if (tools > 0)
        for (int i = 0; i < dpPanelCount; ++i) {
            const TDockPanel panel = TDockPanel(i);
            const QByteArray bytes = QByteArray::fromHex(ini.ReadString(kRoot, DockZones::ZonesKey(panel), QString()).toLatin1());
            // A missing key is normal, as fewer than two docked windows write none, so it is
            // passed over silently. Bytes that do not decode are reported.
            if (bytes.isEmpty())
                continue;
            if (auto zones = DockZones::Decode(bytes))
                m_host->ArrangeDocked(panel, *zones);
            else
                skipped(kRoot + QStringLiteral(".") + DockZones::ZonesKey(panel), QStringLiteral("?"));
        }
    // Comes after SelectTab, because it acts on the active window.
    m_host->MaximizeActive(m_bMaximizedWindows);
    return restored;
}

bool TMainLayout::WriteLayoutFile(const QString &fileName, QString *error)
{
    if (!QFileInfo::exists(fileName)) {
        // A new layout file starts with the byte-order mark, which the ini
        // layer then keeps.
        QFile fresh(fileName);
        if (fresh.open(QIODevice::WriteOnly))
            fresh.write("\xEF\xBB\xBF");
    }
    TMemIniFile ini(fileName);
    // Stops before any change, so a file that could not be read is not overwritten.
    if (!ini.LoadError().isEmpty()) {
        if (error)
            *error = ini.LoadError();
        return false;
    }
    for (int i = 0; i < dpPanelCount; ++i)
        ini.WriteInteger(kRoot, DockZones::SizeKey(TDockPanel(i)), m_sizes[i]);
    for (int i = 0; i < dpPanelCount; ++i) {
        const TDockPanel panel = TDockPanel(i);
        const QList<TDockZoneEntry> docked = m_host->DockedWindows(panel);
        // One docked window needs no arrangement.
        if (docked.size() >= 2)
            ini.WriteString(kRoot, DockZones::ZonesKey(panel), QString::fromLatin1(DockZones::Encode(docked).toHex().toUpper()));
        else
            ini.DeleteKey(kRoot, DockZones::ZonesKey(panel));
    }
    const int tab = m_host->SelectedTabIndex();
    ini.WriteInteger(kRoot, QStringLiteral("MDITabIndex"), tab);
    // Without a selected tab there is no window to ask, and the flag keeps its last value.
    if (tab >= 0)
        m_bMaximizedWindows = m_host->SelectedTabMaximized();
    ini.WriteBool(kRoot, QStringLiteral("MaximizedMDIChildren"), m_bMaximizedWindows);

    int n = 0;
    for (TWindow *w : m_host->WindowsInSaveOrder()) {
        if (!w->IsSavedInLayout())
            continue;
        // An unsaved text window is not kept: it has nothing to reopen.
        const bool keep = w->Document() ? !w->Document()->FullName().isEmpty()
                                        : w->ObjectKind().compare(QStringLiteral("{80FDDCF6-A897-4A13-8893-1450FCB1754F}"),
                                                                  Qt::CaseInsensitive) != 0;
        if (!keep)
            continue;
        // n advances only for windows that are kept, so the sections run from 0 without gaps: if
        // the second of three is left out, the third gets section 1.
        const QString section = QString::number(n++);
        // The number may have belonged to another window in the last save, whose keys would
        // otherwise mix with the new ones.
        ini.EraseSection(section);
        w->SaveLayoutToCustomIni(ini, section);
    }
    ini.WriteInteger(kRoot, QStringLiteral("WindowCount"), n);
    // Every numbered section from the count on is left over from an older
    // save, also those behind a gap.
    for (const QString &section : ini.ReadSections()) {
        bool number = false;
        // toInt gives 0 for a name such as "Root", which would pass the comparison when n is 0;
        // the number flag keeps such sections. With n at 3, sections 3 and 7 go.
        if (section.toInt(&number) >= n && number)
            ini.EraseSection(section);
    }
    m_host->WriteClosedWindows(ini);
    return ini.UpdateFile(error);
}

bool TMainLayout::SaveLayout(const QString &fileName, QString *error)
{
    // A skipped save counts as success, so the caller sees no error.
    if (fileName.isEmpty() || ShiftHeld())
        return true;
    if (QFileInfo::exists(fileName)) {
        const QString backup = fileName + QStringLiteral("~");
        // QFile::copy does not overwrite, so the previous backup has to go first.
        QFile::remove(backup);
        QFile::copy(fileName, backup);
    }
    return WriteLayoutFile(fileName, error);
}

/*
 * Describes one document type from a newline-separated string and creates, opens and names its
 * documents. The constructor parses the string, then lets stored settings override the defaults,
 * and only then builds the recent-files list, since the list depends on both. OpenDocumentFile
 * builds on CreateNewDocument and feeds that list. The filter functions share the parsed filter
 * strings and the count of usable entries.
 */
#include "veltrix/app/DocTemplate.h"

#include "common/ZentResourceStrings.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/App.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/DocTemplateIntf.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/app/Document.h"

#include <QFileInfo>
#include <QPixmap>

namespace {

// A short document string is allowed: fields missing at its end read as empty.
QString field(const QStringList &fields, int n) { return n < fields.size() ? fields[n] : QString(); }

} // namespace

TDocTemplate::TDocTemplate(const QString &docString, TDocumentClass classDoc, int nMRUEntries)
    : m_classDoc(std::move(classDoc)), m_strModuleName(TApplication::GetExeLongName())
{
    if (nMRUEntries > 0) {
        m_nMRUEntries = nMRUEntries;
        m_fStoreMRU = true;
        m_fStoreMRUAlways = true;
    }
    parse(docString);
    // A type whose files the user opens keeps the files he opened until he
    // switches its list off (Options > Documents): without a stored choice
    // no list was ever kept, and Recent Files stayed empty for good.
    if (m_nOpenFilterCount > 0 && !m_strRegSubKey.isEmpty())
        m_fStoreMRU = true;
    // Runs after the defaults above so that a stored StoreMRU, on or off, has the last word, and
    // after parse, which supplies the registry subkey.
    readBaseSettings();
    if (m_fStoreMRU)
        m_recentFiles = std::make_unique<TRecentFileList>(m_nMRUEntries, true, QStringLiteral("MRU"), this);
}

TDocTemplate::~TDocTemplate() = default;

// The fields are positional, so an unused one in the middle must still be present as an empty
// line.
void TDocTemplate::parse(const QString &docString)
{
    const QStringList f = docString.split(u'\n');
    if (!docString.isEmpty()) {
        m_strKind = field(f, 0);
        m_strDocName = field(f, 1);
        m_strFileNewName = field(f, 2);
        m_strOpenFilter = field(f, 3);
        m_strOpenFilterExts = field(f, 4);
        // Taken before the list is rewritten with wildcards below; a leading star is removed, so
        // "*.trc|*.log" gives ".trc".
        m_strDefaultExt = m_strOpenFilterExts.section(u'|', 0, 0);
        if (m_strDefaultExt.startsWith(u'*'))
            m_strDefaultExt.remove(0, 1);
    }
    if (!m_strOpenFilter.isEmpty() && !m_strOpenFilterExts.isEmpty()) {
        const QStringList names = m_strOpenFilter.split(u'|');
        const QStringList exts = m_strOpenFilterExts.split(u'|');
        m_nOpenFilterCount = 0;
        // Counts the leading pairs in which both name and extension are filled; the first gap ends
        // the usable list, and entries behind it cannot be reached by index.
        while (m_nOpenFilterCount < names.size() && m_nOpenFilterCount < exts.size() &&
               !names[m_nOpenFilterCount].isEmpty() && !exts[m_nOpenFilterCount].isEmpty())
            ++m_nOpenFilterCount;
        // Brings both spellings to the wildcard form: ".trc" becomes "*.trc", while "*.log"
        // becomes "**.log" and the second replacement reduces it to "*.log".
        m_strOpenFilterExts.replace(QLatin1String("."), QLatin1String("*."));
        m_strOpenFilterExts.replace(QLatin1String("**"), QLatin1String("*"));
    }
    const QStringList saveNames = field(f, 5).split(u'|');
    const QStringList saveExts = field(f, 6).split(u'|');
    QStringList pairs;
    // Stops at the first incomplete pair, as with the open filter. The name "Text" with ".txt"
    // yields "Text|*.txt".
    for (int i = 0; i < saveNames.size() && i < saveExts.size(); ++i) {
        if (saveNames[i].isEmpty() || saveExts[i].isEmpty())
            break;
        const QString ext = saveExts[i].startsWith(u'*') ? saveExts[i] : u'*' + saveExts[i];
        pairs << QStringLiteral("%1|%2").arg(saveNames[i], ext);
    }
    m_strSaveFilter = pairs.join(u'|');
    m_strCreationDescription = field(f, 7);
    m_strRegFileTypeId = field(f, 8);
    m_strRegFileTypeName = field(f, 9);
    bool ok = false;
    m_nIconNo = field(f, 10).trimmed().toInt(&ok);
    // A missing or non-numeric field means no icon, which LoadTypeIcon recognises by the negative
    // number; 0 is a valid icon.
    if (!ok)
        m_nIconNo = -1;
    m_strRegSubKey = field(f, 11);
    m_strReserved = field(f, 12);
    if (m_strDocName.isEmpty())
        m_strDocName = ZentGetResourceString(Document_Untitled);
}

QString TDocTemplate::SettingsKey() const
{
    // An empty key marks a type without stored settings; reading and writing both return early for
    // it.
    return m_strRegSubKey.isEmpty() ? QString()
                                    : QStringLiteral("\\%1\\%2").arg(QLatin1String(kSettingsRoot), m_strRegSubKey);
}

void TDocTemplate::readBaseSettings()
{
    if (m_strRegSubKey.isEmpty())
        return;
    TRegistry reg(KEY_READ);
    // Opened read-only and only if present, so reading never creates the key.
    if (!reg.KeyExists(SettingsKey()) || !reg.OpenKeyReadOnly(SettingsKey()))
        return;
    // Each value is tested on its own, so an absent one leaves the member as it was.
    if (reg.ValueExists(QStringLiteral("DefaultPath")))
        m_strDefaultPath = reg.ReadStringDef(QStringLiteral("DefaultPath"), QString());
    if (reg.ValueExists(QStringLiteral("StoreMRU")))
        m_fStoreMRU = reg.ReadBoolDef(QStringLiteral("StoreMRU"), m_fStoreMRU);
}

void TDocTemplate::WriteSettings()
{
    if (m_strRegSubKey.isEmpty())
        return;
    TRegistry reg;
    if (!reg.OpenKey(SettingsKey(), true))
        return;
    if (!m_strDefaultPath.isEmpty())
        reg.WriteString(QStringLiteral("DefaultPath"), m_strDefaultPath);
    else
        reg.DeleteValue(QStringLiteral("DefaultPath"));
    reg.WriteBool(QStringLiteral("StoreMRU"), m_fStoreMRU);
}

QIcon TDocTemplate::LoadTypeIcon() const
{
    if (m_strModuleName.isEmpty() || m_nIconNo < 0)
        return {};
    // Types other than "Tool" take their picture from the program's own icons; tools have theirs
    // in resources named after their module.
    if (m_strType.compare(QLatin1String("Tool"), Qt::CaseInsensitive) != 0)
        return DocTypeIcons::ProgramIcon(m_nIconNo);
    QString module = QFileInfo(m_strModuleName).fileName();
    if (module.endsWith(QLatin1String(".so"), Qt::CaseInsensitive))
        module.chop(3);
    // Module "/opt/x/trace.so" with icon 3 looks for ":/addins/trace/3.png" first and falls back
    // to the .svg of the same name.
    const QString base = QStringLiteral(":/addins/%1/%2").arg(module).arg(m_nIconNo);
    if (const QPixmap picture(base + QStringLiteral(".png")); !picture.isNull())
        return QIcon(picture);
    return DocTypeIcons::SvgIcon(base + QStringLiteral(".svg"));
}

IDocTemplate *TDocTemplate::Interface()
{
    // Created on first use and owned by the template, so the returned pointer is valid only as
    // long as the template lives.
    if (!m_intf)
        m_intf = std::make_unique<TDocTemplateIntf>(this);
    return m_intf.get();
}

bool TDocTemplate::IsProjectType() const { return m_strKind.compare(QLatin1String(kKindProject), Qt::CaseInsensitive) == 0; }

QStringList TDocTemplate::OpenFilterExts() const
{
    return m_strOpenFilterExts.isEmpty() ? QStringList() : m_strOpenFilterExts.split(u'|');
}

QString TDocTemplate::GetOpenFilterEntry(int index) const
{
    if (index < 0 || index >= m_nOpenFilterCount)
        return QString();
    // Gives a name and wildcard pair such as "Trace|*.trc".
    return GetOpenFilterName(index) + u'|' + OpenFilterExts().value(index);
}

QString TDocTemplate::InternGetOpenFilterExt(int index) const
{
    if (index < 0 || index >= m_nOpenFilterCount)
        return QString();
    QString ext = OpenFilterExts().value(index);
    // Undoes the wildcard that parse added: "*.trc" is returned as ".trc".
    if (ext.startsWith(u'*'))
        ext.remove(0, 1);
    return ext;
}

QString TDocTemplate::GetOpenFilterName(int index) const
{
    if (index < 0 || index >= m_nOpenFilterCount)
        return QString();
    return m_strOpenFilter.split(u'|').value(index);
}

bool TDocTemplate::MatchOpenFilterExt(const QString &ext) const
{
    // Each listed extension whole: a substring test would open "x.c" as an
    // encrypted symbol file (".c" inside ".csym").
    if (ext.isEmpty() || ext == QLatin1String("."))
        return false;
    // The extension is expected with its dot: ".TRC" matches "*.trc", but "trc" does not. The loop
    // works on copies, so removing the star leaves the list alone.
    for (QString listed : OpenFilterExts()) {
        if (listed.startsWith(u'*'))
            listed.remove(0, 1);
        if (listed.compare(ext, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TDocument *TDocTemplate::CreateNewDocument(TDocuments *collection)
{
    if (!m_classDoc)
        return nullptr;
    TDocument *doc = m_classDoc(collection);
    if (!doc)
        return nullptr;
    // The template is attached before Initialize runs, so initialization can already rely on it.
    doc->AttachTemplate(this);
    doc->Initialize();
    ++m_nFileNewCount;
    // The counter is raised first, so the first document of a type named "Trace" is called
    // "Trace1".
    doc->SetName(QStringLiteral("%1%2").arg(m_strDocName).arg(m_nFileNewCount));
    return doc;
}

TDocument *TDocTemplate::OpenDocumentFile(TDocuments *collection, const QString &fileName)
{
    TDocument *doc = CreateNewDocument(collection);
    if (!doc)
        return nullptr;
    // An opened file starts as a new document and is filled here; on failure the document is
    // deleted, so the caller gets null and has nothing to free.
    if (!doc->OpenDocument(fileName)) {
        delete doc;
        return nullptr;
    }
    // Only files that really opened are remembered, under the document's own full name and not the
    // text passed in. The list is null while it is switched off.
    if (m_recentFiles)
        m_recentFiles->Add(doc->FullName());
    return doc;
}

void TDocTemplate::DecreaseFileNewCount()
{
    // Stops at zero, so surplus calls cannot lead to names with negative numbers.
    if (m_nFileNewCount > 0)
        --m_nFileNewCount;
}

void TDocTemplate::ChangeStoreMRU(bool value)
{
    if (value == m_fStoreMRU)
        return;
    // Changes only the running state; the choice reaches the registry when WriteSettings is
    // called. Creating or destroying the list here keeps it in step with the flag, and
    // OpenDocumentFile tests the list, not the flag.
    m_fStoreMRU = value;
    if (value)
        m_recentFiles = std::make_unique<TRecentFileList>(m_nMRUEntries, true, QStringLiteral("MRU"), this);
    else
        m_recentFiles.reset();
}

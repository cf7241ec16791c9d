/*
 * Holds the text rules for tree nodes and fills the data of a project manager node. The text
 * functions work on their arguments alone and keep no state. A node for a file item reads the disk
 * once, while it is built, so size, date and state show that moment and do not follow later
 * changes.
 */
#include "packages/toolwindows/TreeNodeData.h"

#include "common/VTUtils.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"

#include <QFileInfo>
#include <QStringList>

namespace TreeNodeText {

QString ExpandTabs(const QString &text)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QString out;
    out.reserve(text.size() + 8);
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('\t')) {
            out += text[i];
            continue;
        }
        // Counts characters of the input, not of the output, so blanks from earlier tabs shift
        // nothing: "a\tb" has its tab at 2 and gets two blanks, "abc\t" has it at 4 and gets one.
        const int p = i + 1;
        out += QString(p % 4 == 0 ? 1 : p % 4, QLatin1Char(' '));
    }
    return out;
}

QString TrimAndExpandTabs(const QString &text)
{
    int begin = 0;
    int end = int(text.size());
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    // Trimming must come first, as it moves the tabs: " a\tb" gets two blanks this way, but would
    // get three if expanded untrimmed.
    return ExpandTabs(text.mid(begin, end - begin));
}

QList<TExtensionEntry> ParseExtensionList(const QString &list)
{
    QList<TExtensionEntry> entries;
    // Splitting an empty string yields one empty part, which would become a blank entry.
    if (list.isEmpty())
        return entries;
    for (const QString &part : list.split(QLatin1Char('|'))) {
        // Stays at its defaults for an incomplete part but is still added, so positions match the
        // list: "sym;3|;7|vtm;x" gives sym with 3, an empty entry with -1, and vtm with -1.
        TExtensionEntry entry;
        const QStringList fields = part.split(QLatin1Char(';'));
        if (fields.size() >= 2 && !fields[0].isEmpty() && !fields[1].isEmpty()) {
            bool ok = false;
            const int image = fields[1].trimmed().toInt(&ok);
            entry.extension = fields[0];
            entry.image = ok ? image : -1;
        }
        entries << entry;
    }
    return entries;
}

QString FormatExtensionList(const QList<TExtensionEntry> &entries)
{
    QStringList parts;
    for (const TExtensionEntry &e : entries)
        parts << e.extension + QLatin1Char(';') + QString::number(e.image);
    return parts.join(QLatin1Char('|'));
}

QString CanIdText(std::uint32_t low, std::uint32_t high)
{
    // A high that is not above low counts as a single identifier: 256 and 0 give "256".
    if (high > low)
        return QStringLiteral("%1-%2").arg(low).arg(high);
    return QString::number(low);
}

namespace {
QString hex(std::uint32_t value, bool extended)
{
    // The width is a minimum filled with zeros: 0x1F becomes "01F", or "0000001F" when extended.
    return QStringLiteral("%1").arg(value, extended ? 8 : 3, 16, QLatin1Char('0')).toUpper();
}
} // namespace

QString CanIdHexText(std::uint32_t low, std::uint32_t high, bool extended)
{
    if (high <= low)
        return hex(low, extended);
    // The last number carries no h: 0x100 to 0x1FF gives "100h-1FF".
    return hex(low, extended) + QStringLiteral("h-") + hex(high, extended);
}

QString SymbolCaption(const QString &name, std::uint32_t low, std::uint32_t high, bool extended)
{
    if (high == low)
        return QStringLiteral("%1 (%2h)").arg(name, hex(low, extended));
    // Passing all texts in one arg call keeps a "%1" inside the name from being replaced in turn.
    return QStringLiteral("%1 (%2h-%3h)").arg(name, hex(low, extended), hex(high, extended));
}

} // namespace TreeNodeText

TPrjMngrTreeNodeData::TPrjMngrTreeNodeData(TTreeNodeType type, TProjectItem *item)
    : m_item(item), m_type(type)
{
    if (type == ntProjectItem && item && item->kind() == TProjectItemKind::File) {
        if (auto *file = item->objectAs<TVTFile>())
            m_strFullName = file->fullName();
        const QFileInfo info(m_strFullName);
        if (!m_strFullName.isEmpty() && info.exists()) {
            m_strFileSize = TVTUtils::GetFileSizeText(m_strFullName);
            m_FileDate = info.lastModified();
        } else {
            // Also reached when the item holds no TVTFile, since the name is then empty.
            m_state = nsInvalid;
        }
    }
    Update();
}

TPrjMngrTreeNodeData::TPrjMngrTreeNodeData(TTreeNodeType type, QObject *object, const QString &data,
                                           const QString &fullName)
    : m_object(object), m_strFullName(fullName), m_strData(data), m_type(type)
{
}

QString TPrjMngrTreeNodeData::FileName() const
{
    return QFileInfo(m_strFullName).fileName();
}

QString TPrjMngrTreeNodeData::FileExt() const
{
    const QString name = FileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    // The dot is included: "Engine.sym" gives ".sym". Searching the bare file name keeps dots in
    // folder names out.
    return dot < 0 ? QString() : name.mid(dot);
}

void TPrjMngrTreeNodeData::Update()
{
    if (m_type == ntProjectItem)
        m_strComment.clear();
}

/*
 * Matches names by their folded form and hands them back in the case they were created with. Child
 * keys sit in a map under the folded name; values sit in a vector, with their folded names at the
 * same index of a second vector, so an insertion or removal has to touch both. Path walks go one
 * key at a time through child() or addChild().
 */
#include "platform/registry/RegistryTree.h"

#include <algorithm>

int RegValue::dataSize() const
{
    switch (type) {
    case TRegDataType::rdString:
    case TRegDataType::rdExpandString:
        // 14 characters give (14 + 1) * 2 = 30 bytes. size() counts UTF-16 units, so a surrogate
        // pair counts as two.
        return int((text.size() + 1) * 2);
    case TRegDataType::rdInteger:
        return 4;
    case TRegDataType::rdBinary:
        return int(bytes.size());
    case TRegDataType::rdUnknown:
        break;
    }
    return 0;
}

bool RegValue::operator==(const RegValue &other) const
{
    return name == other.name && type == other.type && text == other.text
        && number == other.number && bytes == other.bytes;
}

QString RegKey::foldName(const QString &name)
{
    QString folded(name);
    for (qsizetype i = 0; i < folded.size(); ++i) {
        const QChar c = folded.at(i);
        if (c.isHighSurrogate() && i + 1 < folded.size() && folded.at(i + 1).isLowSurrogate()) {
            const char32_t upper = QChar::toUpper(QChar::surrogateToUcs4(c, folded.at(i + 1)));
            // Only mappings of the same width, so that names line up.
            if (QChar::requiresSurrogates(upper)) {
                folded[i] = QChar(QChar::highSurrogate(upper));
                folded[i + 1] = QChar(QChar::lowSurrogate(upper));
            }
            // Steps over the low half, which was handled together with its high half.
            ++i;
        } else if (!c.isSurrogate()) {
            const char32_t upper = QChar::toUpper(char32_t(c.unicode()));
            if (!QChar::requiresSurrogates(upper))
                folded[i] = QChar(char16_t(upper));
        }
        // A lone surrogate stays as it is.
    }
    return folded;
}

RegKey *RegKey::child(const QString &name) const
{
    const auto it = m_children.find(foldName(name));
    return it == m_children.end() ? nullptr : it->second.get();
}

RegKey &RegKey::addChild(const QString &name)
{
    // operator[] inserts an empty pointer for a new name, so it is filled before the return. An
    // existing child keeps its own case.
    auto &slot = m_children[foldName(name)];
    if (!slot)
        slot = std::make_unique<RegKey>(name);
    return *slot;
}

bool RegKey::removeChild(const QString &name)
{
    // Destroys the whole subtree, so pointers to keys inside it become invalid.
    return m_children.erase(foldName(name)) > 0;
}

QStringList RegKey::childNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_children.size()));
    for (const auto &entry : m_children)
        names.append(entry.second->name());
    return names;
}

qsizetype RegKey::findValue(const QString &name) const
{
    const QString folded = foldName(name);
    for (size_t i = 0; i < m_foldedValueNames.size(); ++i) {
        if (m_foldedValueNames[i] == folded)
            return qsizetype(i);
    }
    return -1;
}

const RegValue *RegKey::value(const QString &name) const
{
    const qsizetype i = findValue(name);
    // Points into the vector, so a later setValue() or removeValue() can leave it dangling.
    return i < 0 ? nullptr : &m_values[size_t(i)];
}

void RegKey::setValue(RegValue value)
{
    const qsizetype i = findValue(value.name);
    if (i < 0) {
        // Has to come before the move below, which may leave value.name empty.
        m_foldedValueNames.push_back(foldName(value.name));
        m_values.push_back(std::move(value));
        return;
    }
    // The stored spelling wins: LANGUAGE written over Language stays Language, at its old index,
    // so the folded name there still fits.
    value.name = m_values[size_t(i)].name;
    m_values[size_t(i)] = std::move(value);
}

bool RegKey::removeValue(const QString &name)
{
    const qsizetype i = findValue(name);
    if (i < 0)
        return false;
    m_values.erase(m_values.begin() + i);
    m_foldedValueNames.erase(m_foldedValueNames.begin() + i);
    return true;
}

QStringList RegKey::valueNames() const
{
    QStringList names;
    names.reserve(qsizetype(m_values.size()));
    for (const RegValue &v : m_values)
        names.append(v.name);
    return names;
}

RegKey *RegKey::find(const QStringList &path)
{
    RegKey *key = this;
    for (const QString &part : path) {
        key = key->child(part);
        if (!key)
            return nullptr;
    }
    return key;
}

const RegKey *RegKey::find(const QStringList &path) const
{
    // The cast changes nothing, since the walk only reads.
    return const_cast<RegKey *>(this)->find(path);
}

RegKey &RegKey::make(const QStringList &path)
{
    RegKey *key = this;
    for (const QString &part : path)
        key = &key->addChild(part);
    return *key;
}

bool RegKey::operator==(const RegKey &other) const
{
    // Value order counts, because the vectors are compared in creation order. Child order does
    // not, because the map sorts by folded name.
    if (m_name != other.m_name || m_values != other.m_values
        || m_children.size() != other.m_children.size())
        return false;
    auto a = m_children.begin();
    auto b = other.m_children.begin();
    for (; a != m_children.end(); ++a, ++b) {
        if (a->first != b->first || !(*a->second == *b->second))
            return false;
    }
    return true;
}

QStringList splitKeyPath(const QString &path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

#include "common/LocalizerDictionary.h"

#include <algorithm>

namespace {

bool nameLess(const TLocalizerDictionary::TLine &line, const QString &name)
{
    return line.Name.compare(name, Qt::CaseInsensitive) < 0;
}

} // namespace

std::vector<TLocalizerDictionary::TLine>::iterator TLocalizerDictionary::lowerBound(const QString &name)
{
    return std::lower_bound(m_lines.begin(), m_lines.end(), name, nameLess);
}

std::vector<TLocalizerDictionary::TLine>::const_iterator TLocalizerDictionary::lowerBound(const QString &name) const
{
    return std::lower_bound(m_lines.begin(), m_lines.end(), name, nameLess);
}

int TLocalizerDictionary::IndexOfName(const QString &name) const
{
    const auto it = lowerBound(name);
    if (it == m_lines.end() || it->Name.compare(name, Qt::CaseInsensitive) != 0)
        return -1;
    return int(it - m_lines.begin());
}

bool TLocalizerDictionary::Find(const QString &name, QString &value) const
{
    const int index = IndexOfName(name);
    value = index < 0 ? QString() : m_lines[size_t(index)].Value;
    return index >= 0;
}

void TLocalizerDictionary::SetValue(const QString &name, const QString &value)
{
    const auto it = lowerBound(name);
    if (it != m_lines.end() && it->Name.compare(name, Qt::CaseInsensitive) == 0)
        it->Value = value;
    else
        m_lines.insert(it, TLine{name, value});
}

bool TLocalizerDictionary::AddIfAbsent(const QString &name, const QString &value)
{
    const auto it = lowerBound(name);
    if (it != m_lines.end() && it->Name.compare(name, Qt::CaseInsensitive) == 0)
        return false;
    m_lines.insert(it, TLine{name, value});
    return true;
}

void TLocalizerDictionary::Remove(const QString &name)
{
    const int index = IndexOfName(name);
    if (index >= 0)
        m_lines.erase(m_lines.begin() + index);
}

bool TLocalizerDictionary::operator==(const TLocalizerDictionary &other) const
{
    return std::equal(m_lines.begin(), m_lines.end(), other.m_lines.begin(), other.m_lines.end(),
                      [](const TLine &a, const TLine &b) { return a.Name == b.Name && a.Value == b.Value; });
}

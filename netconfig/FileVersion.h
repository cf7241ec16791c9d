#pragma once

// TFileVersion: a driver's four-part version with "at least" comparisons. The
// emulated drivers carry it as the text "major.minor.revision.build" in their
// "Parameters" value "Version" in place of a driver file's version resource.

#include <QString>
#include <QStringList>

namespace NetConfig {

struct TFileVersion
{
    bool m_isValid = false;
    int m_major = 0, m_minor = 0, m_revision = 0, m_build = 0;

    static TFileVersion FromText(const QString &text)
    {
        TFileVersion v;
        const QStringList parts = text.trimmed().split(QLatin1Char('.'));
        if (parts.size() < 2 || parts.size() > 4)
            return v;
        int n[4] = {0, 0, 0, 0};
        for (int i = 0; i < int(parts.size()); ++i) {
            bool ok = false;
            n[i] = parts[i].toInt(&ok);
            if (!ok || n[i] < 0)
                return v;
        }
        v = {true, n[0], n[1], n[2], n[3]};
        return v;
    }

    bool AtLeast(int major, int minor, int revision = 0, int build = 0) const
    {
        if (!m_isValid)
            return false;
        const int mine[4] = {m_major, m_minor, m_revision, m_build}, want[4] = {major, minor, revision, build};
        for (int i = 0; i < 4; ++i)
            if (mine[i] != want[i])
                return mine[i] > want[i];
        return true;
    }

    QString Text(int parts = 4) const
    {
        const int n[4] = {m_major, m_minor, m_revision, m_build};
        QStringList out;
        for (int i = 0; i < qBound(1, parts, 4); ++i)
            out << QString::number(n[i]);
        return out.join(QLatin1Char('.'));
    }
};

} // namespace NetConfig

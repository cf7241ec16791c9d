/*
 * Reads the numbers in the format version and returns a header to its starting values.
 */
#include "addins/gaugepanel/panel/FormData.h"

namespace {

// A part that is missing or not a number counts as 0.
int VersionPart(const QString &version, int part)
{
    const QStringList parts = version.split(QLatin1Char('.'));
    if (part >= parts.size())
        return 0;
    bool ok = false;
    const int n = parts[part].trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

int TFormData::VersionMain() const { return VersionPart(m_strFormatVersion, 0); }
int TFormData::VersionSub() const { return VersionPart(m_strFormatVersion, 1); }

// Repeats the member initializers of the class, so change both together.
void TFormData::Reset()
{
    m_strFormatVersion = QString::fromLatin1(CurrentFormat);
    m_fLocked = m_fSnapToGrid = m_fFullScreen = m_fPStartFullScreen = false;
    m_nSceneIndex = m_nVersion = 0;
    m_strSceneSignal.clear();
    m_bAutoFrameRate = true;
    m_nUpdateFrameRate = 20;
}

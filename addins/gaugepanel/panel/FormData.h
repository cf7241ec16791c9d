/*
 * Stores the header values as Qt properties, so code can read and write them by name. The setters
 * only store: they check no range, send no signal and leave the other fields alone. The starting
 * values stand in the member initializers and in Reset, and for six properties also in the
 * "default:" entries; these places must agree.
 */
#pragma once

#include <QObject>
#include <QString>

// The header object of a panel file: format version, mode, active scene,
// scene-switching signal and frame rate.
class TFormData : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("StreamClass", "_FormData")
    Q_PROPERTY(QString FormatVersion READ FormatVersion WRITE SetFormatVersion)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_PROPERTY(bool SnapToGrid READ SnapToGrid WRITE SetSnapToGrid)
    Q_PROPERTY(int SceneIndex READ SceneIndex WRITE SetSceneIndex)
    Q_PROPERTY(QString SceneSignal READ SceneSignal WRITE SetSceneSignal)
    Q_PROPERTY(bool FullScreen READ FullScreen WRITE SetFullScreen)
    Q_PROPERTY(bool PStartFullScreen READ PStartFullScreen WRITE SetPStartFullScreen)
    Q_PROPERTY(int Version READ Version WRITE SetVersion STORED false)
    Q_PROPERTY(bool AutoFrameRate READ AutoFrameRate WRITE SetAutoFrameRate)
    Q_PROPERTY(int UpdateFrameRate READ UpdateFrameRate WRITE SetUpdateFrameRate)
    Q_CLASSINFO("default:SnapToGrid", "False")
    Q_CLASSINFO("default:SceneIndex", "0")
    Q_CLASSINFO("default:FullScreen", "False")
    Q_CLASSINFO("default:PStartFullScreen", "False")
    Q_CLASSINFO("default:AutoFrameRate", "True")
    Q_CLASSINFO("default:UpdateFrameRate", "20")
public:
    // Used by the initializer and by Reset, so a new header answers 3 for VersionMain and 0 for
    // VersionSub.
    static constexpr const char *CurrentFormat = "3.0";

    QString FormatVersion() const { return m_strFormatVersion; }
    void SetFormatVersion(const QString &v) { m_strFormatVersion = v; }
    bool Locked() const { return m_fLocked; }
    void SetLocked(bool v) { m_fLocked = v; }
    bool SnapToGrid() const { return m_fSnapToGrid; }
    void SetSnapToGrid(bool v) { m_fSnapToGrid = v; }
    int SceneIndex() const { return m_nSceneIndex; }
    // The index is kept as given, since this class does not know the panel's scenes.
    void SetSceneIndex(int v) { m_nSceneIndex = v; }
    QString SceneSignal() const { return m_strSceneSignal; }
    void SetSceneSignal(const QString &v) { m_strSceneSignal = v; }
    bool FullScreen() const { return m_fFullScreen; }
    void SetFullScreen(bool v) { m_fFullScreen = v; }
    bool PStartFullScreen() const { return m_fPStartFullScreen; }
    void SetPStartFullScreen(bool v) { m_fPStartFullScreen = v; }
    int Version() const { return m_nVersion; }
    // Independent of FormatVersion: setting one does not change the other, and the property is
    // marked as not stored.
    void SetVersion(int v) { m_nVersion = v; }
    bool AutoFrameRate() const { return m_bAutoFrameRate; }
    void SetAutoFrameRate(bool v) { m_bAutoFrameRate = v; }
    int UpdateFrameRate() const { return m_nUpdateFrameRate; }
    void SetUpdateFrameRate(int v) { m_nUpdateFrameRate = v; }

    // The numbers before and after the first "." (0 when missing or not a number).
    int VersionMain() const;
    // Each part is a whole number, not a decimal fraction: "2.15" gives 15, which is more than the
    // 9 of "2.9". Anything after a second "." is ignored.
    int VersionSub() const;
    // Back to a new panel's header.
    void Reset();

private:
    QString m_strFormatVersion = QString::fromLatin1(CurrentFormat);
    bool m_fLocked = false;
    bool m_fSnapToGrid = false;
    int m_nSceneIndex = 0;
    QString m_strSceneSignal;
    bool m_fFullScreen = false;
    bool m_fPStartFullScreen = false;
    int m_nVersion = 0;
    // Kept apart from the rate below, so switching to automatic does not lose the number.
    bool m_bAutoFrameRate = true;
    int m_nUpdateFrameRate = 20;
};

// Project packages (TPackager): a project's files sorted into a folder tree,
// a copy of the project file pointing into it, its window layout and an
// "Instructions.txt", as a folder or a ZIP archive.
#pragma once

#include "projectsystem/ProjectHost.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TProject;

// One net used by a connection.
class TNetInfo
{
public:
    // With a client, and no hardware from the host, the client is asked
    // which hardware carries the net.
    explicit TNetInfo(const TPackConnection &connection, IPackNetClient *client = nullptr);
    // The summary line ("Bus 1: Net1 (500 kBit/s) on ..."), localized.
    QString AsString() const;
    // The line of the instructions file, always in English.
    QString ConnectionString() const;

    bool m_bIsValid;
    quint8 m_hNet = 0;
    quint8 m_hHw = 0;
    QString m_strName;
    QString m_strDevice;
    QString m_strBitrate;
    QString m_strHardwareName;
    bool m_fHasHardware;
    // 0 none, 1 non-plug-and-play card, 2 PCI card, 3 USB adapter, 4 PC Card,
    // 5 ExpressCard; kept for callers, not shown.
    int m_HardwareType = 0;
    bool m_fHasChannel;
    int m_nChannel;
    int m_nHwChannelCount = 0;
    bool m_fHasDeviceNo;
    quint32 m_dwDeviceNo;
    int m_nBus;

private:
    void lookUpHardware(IPackNetClient &client);
};

class TPackager
{
public:
    // client: the CAN access client asked for the nets' hardware, or none.
    explicit TPackager(TProject &project, IPackNetClient *client = nullptr);

    // Runs the wizard and, after OK, asks for the target and builds the package.
    void ShowDialog();
    // Builds <outDir>/<project name>; true when the package was written.
    bool CreateFolderPackage(const QString &outDir);
    // Builds the package in a temporary folder and zips it to `fullName`.
    bool CreateZipPackage(const QString &fullName);

    void readSettings();
    void writeSettings() const;

    TProject &project() const { return m_project; }
    // Inventory.
    const QStringList &files() const { return m_files; }
    const QStringList &missingFiles() const { return m_MissingFiles; }
    int totalConnections() const { return m_nTotalConnections; }
    int enabledConnections() const { return m_nEnabledConnections; }
    int invalidConnections() const { return m_nInvalidConnections; }
    int j1939Connections() const { return m_nJ1939Connections; }
    const QString &devices() const { return m_strDevices; }
    const QList<QPair<QString, TNetInfo>> &nets() const { return m_nets; }
    int filters() const { return m_nFilters; }
    int unusedFilters() const { return m_nUnusedFilters; }
    const QStringList &addIns() const { return m_AddIns; }

    // Where a file of that name goes (the map of the package folder).
    QString targetFolder(const QString &fileName) const;
    void setPackageDirectory(const QString &directory);
    const QString &packageDirectory() const { return m_strDirectory; }

    // Results of the last build.
    int copiedFiles() const { return m_nCopiedFiles; }
    int createdDirs() const { return m_nCreatedDirs; }
    const QString &errorText() const { return m_strErrorText; }
    const QStringList &failedCopies() const { return m_failedCopies; }
    // The new full name of each copied file.
    const QHash<QString, QString> &copiedNames() const { return m_newNames; }

    // The size text of the package list ("%u Bytes", "%u kB", "%.1f MB", "%.1f GB").
    static QString sizeText(qint64 size);

    QString m_strInstructionsFileName = QStringLiteral("Instructions.txt");
    QString m_strContact, m_strCompanyName, m_strAddress, m_strAddress2, m_strAddress3;
    QString m_strPhone, m_strFax, m_strEMail;
    bool m_bCreateZipFile = false;
    bool m_bShowFolder = false;
    bool m_bCreateDefaultFolderStructure = true;

private:
    void collectInventory(IPackNetClient *client);
    // The copy step for the package folder P; false when it stopped.
    bool copyStep(const QString &P, bool *cancelled);
    bool ensureFolder(const QString &folder);
    QString uniqueTarget(const QString &folder, const QString &fileName, QHash<QString, int> &taken) const;
    void copyLayoutFile(const QString &P);
    void writeInstructions(const QString &fileName);
    QString projectFileName() const;
    void report(bool zip);

    TProject &m_project;
    QStringList m_files;
    QStringList m_MissingFiles;
    int m_nTotalConnections = 0;
    int m_nEnabledConnections = 0;
    int m_nInvalidConnections = 0;
    int m_nJ1939Connections = 0;
    QString m_strDevices;
    QList<QPair<QString, TNetInfo>> m_nets;
    int m_nFilters = 0;
    int m_nUnusedFilters = 0;
    QStringList m_AddIns;
    QString m_strDirectory;
    QMap<QString, QString> m_directories;
    bool m_bMessagePromptsAllowed = false;
    int m_nCopiedFiles = 0;
    int m_nCreatedDirs = 0;
    QString m_strErrorText;
    QStringList m_failedCopies;
    QHash<QString, QString> m_newNames;
    bool m_layoutCopied = false;
};

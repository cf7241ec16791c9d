// TMsgListExportSettings: what an export of a receive or transmit list
// writes, kept per list kind (receive or transmit, CAN or J1939) in the
// registry and edited in the shared export dialog. Lists offer the two
// message modes only, absolute times only and, for transmit lists, data and
// remote frames only.
#pragma once

#include "veltrix/trace/ExportSettings.h"

#include <QStringList>

class TMsgList;

class TMsgListExportSettings final : public TExportSettingsValues
{
public:
    // `useRegistry`: read now and store when destroyed (the program has its settings).
    TMsgListExportSettings(const TMsgList &list, bool useRegistry);
    ~TMsgListExportSettings() override;

    static QString RegistryKey(bool receive, bool j1939);
    QString TextFileFilter() const override;

    bool IsReceive() const { return m_receive; }
    bool IsJ1939() const { return m_j1939; }
    void Load();
    void Store() const;

    // Shows the export dialog; true with the chosen file after OK, the name unchanged otherwise.
    bool ShowExportDialog(QString &fileName, const QStringList &recentFiles);

private:
    bool m_receive = false;
    bool m_j1939 = false;
    bool m_useRegistry = false;
};

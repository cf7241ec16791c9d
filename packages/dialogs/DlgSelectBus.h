#pragma once

// The three small dialogs that tie a file to buses of the open project:
// choosing the bus of an old file without bus numbers, and ticking the
// connections that shall use a symbols file or load its send symbols.

#include "packages/dialogs/DialogFrame.h"
#include "typelibs/Veltrix6/Application.h"

class QListWidget;
class QTreeWidget;
class TzentLabel;

enum TSelectBusFileType { sbTrace = 0, sbTransmitList = 1, sbStandardMacro = 2 };

class TSelectBusDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TSelectBusDialog(QWidget *parent = nullptr);
    void SetInputs(IVTApplication *app, TSelectBusFileType fileType);
    int Bus() const { return m_nBus; }
    void accept() override;
    void reject() override;

    TzentLabel *DescriptionLabel = nullptr;
    TzentLabel *DescriptionLabel2 = nullptr;
    QListWidget *BusListBox = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    ComPtr<IVTApplication> m_app;
    TSelectBusFileType m_FileType = sbTrace;
    int m_nBus = -1;
    bool m_bShown = false;
};

// The connection dialogs: one row per listed connection, a check box each.
class TSelectConnectionsDialog : public TDialogFrame
{
    Q_OBJECT

public:
    // sendSymbols: the send-symbols variant (enabled connections with send
    // symbols only, ticked, with their count).
    TSelectConnectionsDialog(QWidget *parent, bool sendSymbols);
    void SetInputs(IVTApplication *app, const QString &fileName);
    // The bus numbers of the ticked rows joined with ",".
    QString Selection() const;

    TzentLabel *MessageLabel = nullptr;
    TzentLabel *FileNameLabel = nullptr;
    TzentLabel *HeaderLabel = nullptr;
    QTreeWidget *ConnectionsListView = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillList();

    ComPtr<IVTApplication> m_app;
    QString m_strFileName;
    bool m_bSendSymbols;
    bool m_bShown = false;
};

// The number of symbols that are sent (direction 1 or 3).
int CountSendSymbols(IVTSymbols *symbols);
// The bus texts of the ticked rows in order, joined with ",".
QString JoinSelection(const QList<QPair<bool, QString>> &rows);

int SelectBusDialog(IVTApplication *app, TSelectBusFileType fileType);
QString SelectConnectionsDialog(IVTApplication *app, const QString &symbolsFileName);
void SelectConnections2Dialog(IVTApplication *app, QString &selection);

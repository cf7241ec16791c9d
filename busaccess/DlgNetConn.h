#pragma once

// TNetConnectDlg: the server's own dialog that lists the nets the driver
// knows (with hardware and bit rate), lets the user pick one and connects
// the client to it before it closes.

#include "busaccess/BusApi2.h"

#include <QDialog>

class QLabel;
class QTableWidget;
class TzentButton;
class TzentLabel;
class TzentResourceStrings;

class TNetConnectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TNetConnectDlg(QWidget *parent = nullptr);

    // Shows the dialog modally; on OK the chosen net is connected and its
    // handle and name returned.
    static bool Execute(TBusApi2 &busApi, uint8_t hClient, const QString &clientName, uint8_t &hNet,
                        QString &netName);
    // Connects the client to the net; any result but 0 is shown to the user
    // and gives false.
    static bool ConnectToNet(TBusApi2 &busApi, uint8_t hClient, const QString &netName, uint8_t &hNet);
    static void AddStrings(TzentResourceStrings &strings);

    QTableWidget *NetGrid = nullptr;
    TzentButton *OKButton = nullptr;
    TzentButton *CancelButton = nullptr;

    TBusApi2 *m_BusApi = nullptr;
    QString m_strNetName;
    uint8_t m_hNet = 0;
    uint8_t m_hClient = 0;

    // Fills the grid with the driver's nets; showing the dialog calls it.
    void FormShow();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The selected row, -1 when none is (rows without a name cannot be).
    int SelectedRow() const;
    void AddRow(const QString &name, const QString &hardware, const QString &bitrate, int hNet);
    // The third column takes what the first two leave of the grid's width.
    void FitLastColumn();

    TzentLabel *AvailableNetsLabel = nullptr;
    QLabel *Image1 = nullptr;
};

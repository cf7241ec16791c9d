/*
 * Shows the nets the driver knows in a modal dialog and connects the client to the one chosen.
 * Execute fills in the driver, client and preset net before exec, since showing the dialog makes
 * FormShow read the nets into the grid. OK and a double click both end in done, which closes the
 * dialog only if ConnectToNet succeeds. The caller's handle and name are written only then, so a
 * cancel leaves them unchanged.
 */
#include "busaccess/DlgNetConn.h"

#include "busaccess/Bitrate.h"
#include "busaccess/Client_Impl.h"
#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentLabel.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTableWidget>

#include <cstring>

using namespace Driver;

namespace {
ZENT_RESOURCESTRING(DlgNetConn_AvailableNets, "&Available Nets:");
ZENT_RESOURCESTRING(DlgNetConn_BitrateColumn, "Bit Rate");
ZENT_RESOURCESTRING(DlgNetConn_ButtonCancel, "Cancel");
ZENT_RESOURCESTRING(DlgNetConn_ButtonOK, "OK");
ZENT_RESOURCESTRING(DlgNetConn_ConnectToNet, "Connect to net");
ZENT_RESOURCESTRING(DlgNetConn_HardwareColumn, "Hardware");
ZENT_RESOURCESTRING(DlgNetConn_HardwareInUseFmt, "Hardware of '%s' already in use by another net!");
ZENT_RESOURCESTRING(DlgNetConn_InternalNet, "Internal Net");
ZENT_RESOURCESTRING(DlgNetConn_NameColumn, "Name");
ZENT_RESOURCESTRING(DlgNetConn_NetNotAvailableFmt, "Net '%s' not available!");
ZENT_RESOURCESTRING(DlgNetConn_None, "<None>");

QString textOf(const char *buffer, size_t size) { return QString::fromLatin1(buffer, int(strnlen(buffer, size))); }
} // namespace

// A string added above must also be entered in this list, or it is not handed to s.
void TNetConnectDlg::AddStrings(TzentResourceStrings &s)
{
    for (const TResStringRec *r :
         {&DlgNetConn_AvailableNets, &DlgNetConn_BitrateColumn, &DlgNetConn_ButtonCancel, &DlgNetConn_ButtonOK,
          &DlgNetConn_ConnectToNet, &DlgNetConn_HardwareColumn, &DlgNetConn_HardwareInUseFmt,
          &DlgNetConn_InternalNet, &DlgNetConn_NameColumn, &DlgNetConn_NetNotAvailableFmt, &DlgNetConn_None})
        s.Add(*r);
}

// Builds the fixed layout only; the nets are read when the dialog is shown. The widgets are
// children of the dialog, so Qt deletes them with it.
TNetConnectDlg::TNetConnectDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("NetConnectDlg"));
    setFixedSize(385, 271);
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(12);
    setFont(f);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 8, 33, 33);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));

    NetGrid = new QTableWidget(0, 3, this);
    NetGrid->setObjectName(QStringLiteral("NetGrid"));
    NetGrid->setGeometry(48, 26, 329, 206);
    NetGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    NetGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    NetGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NetGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NetGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    NetGrid->setWordWrap(false);
    NetGrid->verticalHeader()->hide();
    NetGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // FitLastColumn calculates with the same row height of 17, so both have to change together.
    NetGrid->verticalHeader()->setDefaultSectionSize(17);
    NetGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    NetGrid->horizontalHeader()->setHighlightSections(false);
    NetGrid->setColumnWidth(0, 119);
    NetGrid->setColumnWidth(1, 120);
    // Only a starting value, as FitLastColumn sets this width anew on each FormShow.
    NetGrid->setColumnWidth(2, 71);

    AvailableNetsLabel = new TzentLabel(this);
    AvailableNetsLabel->setObjectName(QStringLiteral("AvailableNetsLabel"));
    AvailableNetsLabel->move(48, 8);
    // The buddy makes the "&" in the label's text work as a shortcut that moves the focus to the
    // grid.
    AvailableNetsLabel->setBuddy(NetGrid);

    OKButton = new TzentButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(220, 238, 75, 25);
    OKButton->setDefault(true);
    CancelButton = new TzentButton(this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(302, 238, 75, 25);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Rows without a name are skipped here as they are for selection. The "<None>" row has a text
    // and gets through, but done turns it away.
    connect(NetGrid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (NetGrid->item(row, 0) && !NetGrid->item(row, 0)->text().isEmpty())
            accept();
    });

    // FormCreate: the captions.
    AvailableNetsLabel->setText(ZentGetResourceString(DlgNetConn_AvailableNets));
    AvailableNetsLabel->adjustSize();
    NetGrid->setHorizontalHeaderLabels({ZentGetResourceString(DlgNetConn_NameColumn),
                                        ZentGetResourceString(DlgNetConn_HardwareColumn),
                                        ZentGetResourceString(DlgNetConn_BitrateColumn)});
    OKButton->setText(ZentGetResourceString(DlgNetConn_ButtonOK));
    CancelButton->setText(ZentGetResourceString(DlgNetConn_ButtonCancel));
    NetGrid->setFocus();
}

void TNetConnectDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;  // restored from the task bar: the list stays as it is
    // Centred on the screen, as the server's dialog has no window of its own
    // program to sit on.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

// A row for a net carries its handle in the first cell. For hNet 0 no data is set, and done
// recognises by this that the row is not a net.
void TNetConnectDlg::AddRow(const QString &name, const QString &hardware, const QString &bitrate, int hNet)
{
    const int row = NetGrid->rowCount();
    NetGrid->insertRow(row);
    const QString texts[3] = {name, hardware, bitrate};
    for (int column = 0; column < 3; ++column) {
        // The grid takes ownership of the item with setItem.
        auto *item = new QTableWidgetItem(texts[column]);
        // NetGridSelectCell: a row without a name cannot be chosen.
        if (name.isEmpty())
            item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
        NetGrid->setItem(row, column, item);
    }
    if (hNet)
        NetGrid->item(row, 0)->setData(Qt::UserRole, hNet);
}

void TNetConnectDlg::FormShow()
{
    // Emptied first so that showing the dialog again does not list the nets twice.
    NetGrid->setRowCount(0);
    int selected = -1;
    // Handles are tried one by one and may have gaps: with nets 1 and 3 the rows are 0 and 1,
    // which is why the handle is stored with the row. Without a driver the loop does not run and
    // the list shows "<None>".
    for (int h = 1; m_BusApi && h <= 32; ++h) {
        char name[NameField] = {};
        if (m_BusApi->GetNetParam(uint8_t(h), ParamName, name, sizeof name) != 0)
            continue;  // no net of that handle (or none that answers)
        uint32_t hw = 0;
        // A net whose hardware cannot be read is shown like one without hardware, as an internal
        // net.
        if (m_BusApi->GetNetParam(uint8_t(h), ParamNetHw, &hw, sizeof hw) != 0)
            hw = 0;
        QString hwName = ZentGetResourceString(DlgNetConn_InternalNet);
        if (hw) {
            char text[NameField] = {};
            // Hardware is present but its name may be unreadable; the column is then blank, to
            // tell it from an internal net.
            hwName = m_BusApi->GetHwParam(uint8_t(hw), ParamName, text, sizeof text) == 0 ? textOf(text, sizeof text)
                                                                                        : QString();
        }
        QString rate;
        uint32_t w = 0;
        if (m_BusApi->GetNetParam(uint8_t(h), ParamBitrate, &w, sizeof w) == 0) {
            TBitrateInfo info;
            BitrateInfoFromBTR0BTR1(info, uint16_t(w));
            rate = BitrateInfoToText(info);
        }
        AddRow(textOf(name, sizeof name), hwName, rate, h);
        // The preset net is found by handle, not by name, and the row just added is the last one.
        if (h == m_hNet)
            selected = NetGrid->rowCount() - 1;
    }
    if (NetGrid->rowCount() == 0)
        AddRow(ZentGetResourceString(DlgNetConn_None), QString(), QString(), 0);
    // Without the preset net the first row that can be chosen.
    for (int row = 0; selected < 0 && row < NetGrid->rowCount(); ++row)
        if (!NetGrid->item(row, 0)->text().isEmpty())
            selected = row;
    // Still -1 if no row has a name; then nothing is selected and done refuses OK.
    if (selected >= 0) {
        NetGrid->selectRow(selected);
        NetGrid->scrollToItem(NetGrid->item(selected, 0));
    }
    // Comes last because the number of rows decides whether room for a scroll bar is needed.
    FitLastColumn();
}

void TNetConnectDlg::FitLastColumn()
{
    // From the grid's own size rather than its viewport, which is laid out
    // only once the dialog is on screen.
    const int frame = 2 * NetGrid->frameWidth();
    // With a frame of 1 pixel the 329 wide grid leaves 327; less the columns of 119 and 120 and 3
    // spare pixels, the last column gets 85. A scroll bar of 17 pixels would reduce that to 68.
    int client = NetGrid->width() - frame;
    // With a header of 23 pixels, 10 rows need 193 of the 204 available and fit, while 11 rows
    // need 210 and bring up the scroll bar.
    const int rowsHeight = NetGrid->horizontalHeader()->sizeHint().height() + NetGrid->rowCount() * 17;
    if (rowsHeight > NetGrid->height() - frame)
        client -= NetGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, NetGrid);
    NetGrid->setColumnWidth(2, qMax(0, client - NetGrid->columnWidth(0) - NetGrid->columnWidth(1) - 3));
}

// Returns -1 without a selection. The grid allows only a single row, so the first entry is the
// whole selection.
int TNetConnectDlg::SelectedRow() const
{
    const QModelIndexList rows = NetGrid->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// QDialog's accept and reject both arrive here, so returning without calling the base class keeps
// the dialog open. A cancel skips the checks and closes at once.
void TNetConnectDlg::done(int result)
{
    // FormCloseQuery: OK closes only once the chosen net is connected.
    if (result == QDialog::Accepted) {
        const int row = SelectedRow();
        QTableWidgetItem *item = row < 0 ? nullptr : NetGrid->item(row, 0);
        if (!item || !item->data(Qt::UserRole).isValid()) {
            QApplication::beep();  // "<None>": no net is connected, the dialog stays
            return;
        }
        m_strNetName = item->text();
        // ConnectToNet has already told the user the reason for a failure, so the dialog just
        // stays open for another choice.
        if (!ConnectToNet(*m_BusApi, m_hClient, m_strNetName, m_hNet))
            return;
    }
    QDialog::done(result);
}

bool TNetConnectDlg::ConnectToNet(TBusApi2 &busApi, uint8_t hClient, const QString &netName, uint8_t &hNet)
{
    const uint32_t r = busApi.ConnectToNet(hClient, netName, hNet);
    if (r == 0)
        return true;
    // Only 0 is success: every other result says why the net was not connected.
    QString text;
    // The mask leaves only bits 10 to 12 of the result for the comparison, so other bits that are
    // set do not matter. HwInUse, by contrast, must match the whole value.
    if ((r & 0x1C00) == IllNet)
        text = ZentFormat(DlgNetConn_NetNotAvailableFmt, {netName});
    else if (r == HwInUse)
        text = ZentFormat(DlgNetConn_HardwareInUseFmt, {netName});
    else
        text = TMivoClient::LongErrorText(r, false);
    // Makes sure the message box never appears empty when there is no text for the result.
    if (text.isEmpty())
        text = TMivoClient::UnknownErrorText();
    AfxMessageBox(text, mtError, MsgButtons({mbOK}));
    return false;
}

bool TNetConnectDlg::Execute(TBusApi2 &busApi, uint8_t hClient, const QString &clientName, uint8_t &hNet,
                             QString &netName)
{
    // The active window becomes the parent; if there is none, activeWindow returns nullptr and the
    // dialog stands alone.
    TNetConnectDlg dlg(QApplication::activeWindow());
    dlg.m_BusApi = &busApi;
    dlg.m_hClient = hClient;
    dlg.m_strNetName = netName;
    dlg.m_hNet = hNet;
    dlg.setWindowTitle(clientName + QStringLiteral(" - ") + ZentGetResourceString(DlgNetConn_ConnectToNet));
    if (dlg.exec() != QDialog::Accepted)
        return false;
    hNet = dlg.m_hNet;
    netName = dlg.m_strNetName;
    return true;
}

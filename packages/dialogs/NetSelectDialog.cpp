/*
 * Lets the user pick a net of a CAN client from a list, with one tab for each available device.
 * EnumDevices() rebuilds the tabs and sets m_strDevice, then EnumNets() points the client at that
 * device, reads and sorts its nets and passes them to FillNetList(). Tab changes, header clicks
 * and the update button all lead back to EnumNets(). Each list row stores its index into m_nets,
 * so list and m_nets have to change together. ReadListSettings() must run before InitColumns(),
 * which applies the sorting and widths it loaded.
 */
#include "packages/dialogs/NetSelectDialog.h"

#include "busaccess/BusApi2.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentLabel.h"
#include "common/controls/ZentPanel.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "packages/dialogs/DataModuleCAN.h"
#include "packages/dialogs/StdDialogsTexts.h"
#include "platform/registry/Registry.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Reading and writing the list settings share this key name, so both must keep using it.
const char *const ConnectKey = "Connect";
}

TNetSelectDialog::TNetSelectDialog(QWidget *parent, int helpContext) : TDialogFrame(parent, helpContext, false)
{
    BusDialogsTexts::Register();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    DeviceTabControl = new QTabBar(this);
    DeviceTabControl->setObjectName(QStringLiteral("DeviceTabControl"));
    DeviceTabControl->setExpanding(false);
    DeviceTabControl->setDrawBase(false);
    outer->addWidget(DeviceTabControl);
    // Without spacing the page frame sits directly under the tabs. The gap above the button row
    // therefore has to be added by hand further down.
    outer->setSpacing(0);

    m_page = new QFrame(this);
    static_cast<QFrame *>(m_page)->setFrameShape(QFrame::StyledPanel);
    auto *page = new QVBoxLayout(m_page);
    page->setContentsMargins(10, 8, 10, 8);
    AvailableNetsLabel = new TzentLabel(m_page);
    page->addWidget(AvailableNetsLabel);

    NetListPanel = new TzentPanel(m_page);
    NetListPanel->setObjectName(QStringLiteral("NetListPanel"));
    auto *panelLayout = new QVBoxLayout(NetListPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    NetListView = new QTreeWidget(NetListPanel);
    NetListView->setObjectName(QStringLiteral("NetListView"));
    NetListView->setColumnCount(3);
    NetListView->setRootIsDecorated(false);
    NetListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    NetListView->setSelectionMode(QAbstractItemView::SingleSelection);
    NetListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NetListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    NetListView->header()->setSectionsMovable(false);
    NetListView->header()->setSectionsClickable(true);
    NetListView->header()->setSortIndicatorShown(true);
    // The last section takes the remaining width, which is why only the first two widths are saved
    // and restored.
    NetListView->header()->setStretchLastSection(true);
    panelLayout->addWidget(NetListView);
    AvailableNetsLabel->setBuddy(NetListView);
    page->addWidget(NetListPanel, 1);
    // The image lies in no layout, so it needs adjustSize() for its size and SetErrorMessage() for
    // its position.
    WarningImage = new QLabel(NetListPanel);
    WarningImage->setPixmap(DialogImagesWarning());
    WarningImage->adjustSize();
    WarningImage->hide();

    // This grid starts empty. EnumDevices() hides and restores whatever widgets are put into it,
    // so extra controls placed here follow the device state by themselves.
    m_extraRows = new QGridLayout;
    m_extraRows->setContentsMargins(0, 8, 0, 0);
    page->addLayout(m_extraRows);
    EnableCheckBox = new TzentCheckBox(m_page);
    EnableCheckBox->setObjectName(QStringLiteral("EnableCheckBox"));
    EnableCheckBox->setChecked(true);
    page->addSpacing(4);
    page->addWidget(EnableCheckBox);

    auto *errorRow = new QHBoxLayout;
    ErrorImage = new QLabel(m_page);
    ErrorImage->setPixmap(DialogImagesWarning());
    ErrorLabel = new TzentLabel(m_page);
    ErrorLabel->setWordWrap(true);
    errorRow->addWidget(ErrorImage);
    errorRow->addWidget(ErrorLabel, 1);
    page->addLayout(errorRow);
    ErrorImage->hide();
    ErrorLabel->hide();
    outer->addWidget(m_page, 1);

    auto *buttons = CreateButtonRow();
    EditNetsButton = new TzentButton(this);
    EditNetsButton->setObjectName(QStringLiteral("EditNetsButton"));
    EditNetsButton->setAutoDefault(false);
    // Stays hidden until CheckNetConfigToolAvailable() has found the tool.
    EditNetsButton->hide();
    UpdateNetsButton = new TzentButton(this);
    UpdateNetsButton->setObjectName(QStringLiteral("UpdateNetsButton"));
    UpdateNetsButton->setAutoDefault(false);
    UpdateNetsButton->SetPicture(DataModuleCAN().CommonButtonImage(8));
    UpdateNetsButton->setFixedSize(30, 25);
    // Inserting at positions 0 and 1 puts both buttons before those the row already holds.
    buttons->insertWidget(0, EditNetsButton);
    buttons->insertWidget(1, UpdateNetsButton);
    outer->addSpacing(8);
    outer->addLayout(buttons);

    connect(DeviceTabControl, &QTabBar::currentChanged, this, [this](int) {
        if (m_devices.isEmpty())
            return;
        Guard([this] {
            // EnumNets() reads m_strDevice, so the new tab's device has to be stored first. The
            // empty argument asks it to keep the selected net by name.
            m_strDevice = TabIndexToDevice();
            EnumNets(QString());
        });
    });
    connect(UpdateNetsButton, &QPushButton::clicked, this, [this] {
        Guard([this] {
            // TabIndexToDevice() returns its own copy of the name, so the current device survives
            // while EnumDevices() replaces the device list and the tabs.
            EnumDevices(TabIndexToDevice(), m_strAlwaysOffer);
            EnumNets(QString());
        });
    });
    connect(EditNetsButton, &QPushButton::clicked, this, [this] { Guard([this] { RunNetConfigTool(); }); });
    connect(NetListView, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item)
            accept();
    });
    connect(NetListView->header(), &QHeaderView::sectionClicked, this, [this](int s) { HeaderClicked(s); });
    connect(NetListView->header(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
        // HeaderEndTrack: the last column takes what the others leave, none narrower than 10.
        if (section < 2 && NetListView->columnWidth(section) < 10)
            NetListView->setColumnWidth(section, 10);
    });
}

QPixmap TNetSelectDialog::DialogImagesWarning()
{
    return style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32);
}

void TNetSelectDialog::SetCommonTexts()
{
    AvailableNetsLabel->setText(ZentGetResourceString(DlgAddConnection_AvailableNets));
    NetListView->setHeaderLabels({ZentGetResourceString(DlgAddConnection_NameColumn),
                                  ZentGetResourceString(DlgAddConnection_Hardware),
                                  ZentGetResourceString(DlgAddConnection_Bitrate)});
    NetListPanel->SetCaption(ZentGetResourceString(DlgAddConnection_NoNetsAvailable));
    EnableCheckBox->setText(ZentGetResourceString(DlgAddConnection_EnableConnection));
    ErrorLabel->setText(ZentGetResourceString(DlgAddConnection_ErrorLabel));
    EditNetsButton->setText(ZentGetResourceString(DlgAddConnection_EditNetsButton));
    UpdateNetsButton->setToolTip(ZentGetResourceString(DlgAddConnection_UpdateNetsButton));
}

void TNetSelectDialog::ReadListSettings()
{
    TRegistry reg(KEY_READ);
    // Without saved settings the sort order and the widths keep the values they already have.
    if (!reg.OpenKeyReadOnly(DialogSettingsKey(ConnectKey)))
        return;
    m_SortType = NetSortTypeFromSetting(reg.ReadIntegerDef(QStringLiteral("SortType"), 0));
    m_bSortDescending = reg.ReadBoolDef(QStringLiteral("SortDescending"), false);
    // A negative or absurd width counts as not saved.
    for (int i = 0; i < 2; ++i) {
        const int w = reg.ReadIntegerDef(QStringLiteral("Col%1Width").arg(i + 1), 0);
        // Zero means not saved and makes InitColumns() choose its own widths: 3999 is kept, 4000
        // and -5 become 0.
        m_ColWidths[i] = w > 0 && w < 4000 ? w : 0;
    }
}

void TNetSelectDialog::WriteListSettings() const
{
    try {
        TRegistry reg;
        if (!reg.OpenKey(DialogSettingsKey(ConnectKey), true))
            return;
        reg.WriteInteger(QStringLiteral("SortType"), m_SortType);
        reg.WriteBool(QStringLiteral("SortDescending"), m_bSortDescending);
        // A hidden or resized list still reports its section widths, so these are the values the
        // user last saw in the header.
        reg.WriteInteger(QStringLiteral("Col1Width"), NetListView->columnWidth(0));
        reg.WriteInteger(QStringLiteral("Col2Width"), NetListView->columnWidth(1));
    } catch (const ERegistryException &) {
        // settings that cannot be written are not worth an error at closing
    }
}

void TNetSelectDialog::InitColumns()
{
    // The values of TNetSortType double as column numbers. The header only draws the arrow here;
    // the order itself comes from TNets::Sort().
    NetListView->header()->setSortIndicator(m_SortType, m_bSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // A viewport of at most 100 pixels counts as not laid out yet and is replaced by 520; a narrow
    // real one is raised to 200. The second column then gets 141 of 520, or 120 of 440.
    const int client = qMax(200, NetListView->viewport()->width() > 100 ? NetListView->viewport()->width() : 520);
    // Saved widths apply only as a pair. If one of them is 0, both columns get the computed
    // widths.
    if (m_ColWidths[0] && m_ColWidths[1]) {
        NetListView->setColumnWidth(0, m_ColWidths[0]);
        NetListView->setColumnWidth(1, m_ColWidths[1]);
    } else {
        // Room for a name of 20 wide letters beside the net's picture.
        NetListView->setColumnWidth(0, NetListView->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X')))
                                           + (NetListView->iconSize().isValid() ? NetListView->iconSize().width() : 16));
        NetListView->setColumnWidth(1, client * 3 / 11);
    }
}

void TNetSelectDialog::EnumDevices(const QString &select, const QString &alwaysOffer)
{
    m_devices = EnumAvailableDevices(m_client.get(), alwaysOffer);
    // Without the blocker, removing and adding tabs would raise currentChanged and read nets while
    // the tabs and m_devices do not match.
    const QSignalBlocker block(DeviceTabControl);
    while (DeviceTabControl->count())
        DeviceTabControl->removeTab(0);
    const bool none = m_devices.isEmpty();
    NetListView->setVisible(!none);
    NetListPanel->setVisible(!none);
    AvailableNetsLabel->setVisible(!none);
    EnableCheckBox->setVisible(!none);
    ErrorImage->setVisible(none);
    ErrorLabel->setVisible(none);
    OKButton->setEnabled(!none);
    DeviceTabControl->setVisible(!none);
    // Without a device every control of the page gives way to the error line;
    // with one again only those come back, so a control the dialog keeps
    // hidden on its own (the J1939 address for CAN) stays hidden.
    for (int i = 0; i < m_extraRows->count(); ++i) {
        QWidget *w = m_extraRows->itemAt(i)->widget();
        if (!w)
            continue;
        // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
        // for every widget while the dialog is not yet shown, and none would be marked.
        if (none && !w->isHidden()) {
            w->setProperty("veltrixHiddenWithoutDevice", true);
            w->hide();
        } else if (!none && w->property("veltrixHiddenWithoutDevice").toBool()) {
            // Clearing the mark means that only widgets hidden by the next loss of devices are
            // shown again later.
            w->setProperty("veltrixHiddenWithoutDevice", QVariant());
            w->show();
        }
    }
    if (none) {
        ErrorLabel->setText(ZentGetResourceString(DlgAddConnection_NoDevices));
        // An empty device name makes EnumNets() leave the client alone and show no nets.
        m_strDevice.clear();
        return;
    }
    // The first tab is the fallback when the wanted device is empty or no longer offered.
    int index = 0;
    for (int i = 0; i < m_devices.size(); ++i) {
        const TDeviceEntry &d = m_devices[i];
        DeviceTabControl->addTab(QIcon(DataModuleCAN().HardwareImage(GetHardwareImageIndex(d.kind))),
                                 TBusApi2::DeviceShortName(TMivoDevice(d.kind)));
        if (!select.isEmpty() && d.name.compare(select, Qt::CaseInsensitive) == 0)
            index = i;
    }
    DeviceTabControl->setCurrentIndex(index);
    // The signals are still blocked, so the tab handler cannot store the device and it is done
    // here. The nets are not read yet; EnumNets() has to follow.
    m_strDevice = m_devices[index].name;
}

QString TNetSelectDialog::TabIndexToDevice() const
{
    const int i = DeviceTabControl->currentIndex();
    // The index is -1 when there are no tabs, and the result is then an empty name.
    return i >= 0 && i < m_devices.size() ? m_devices[i].name : QString();
}

const TNet *TNetSelectDialog::SelectedNet() const
{
    const QTreeWidgetItem *item = NetListView->currentItem();
    // The current item may be deselected, and a hidden list may still have one. Neither counts as
    // a choice.
    if (!item || !item->isSelected() || NetListView->isHidden())
        return nullptr;
    const int i = item->data(0, Qt::UserRole).toInt();
    // The pointer refers into m_nets and is valid only until the nets are next cleared or read.
    return i >= 0 && i < m_nets.Count() ? &m_nets.Item(i) : nullptr;
}

void TNetSelectDialog::EnumNets(QString select)
{
    // The name has to be copied before Clear() destroys the net that SelectedNet() points to.
    if (select.isEmpty())
        if (const TNet *net = SelectedNet())
            select = net->m_strName;
    m_nets.Clear();
    if (m_client && !m_strDevice.isEmpty()) {
        // The device is set every time because EnumDevices() leaves the client at whichever device
        // it tried last. Reading it back shows a refusal, and m_nets then stays empty.
        m_client->setDevice(m_strDevice);
        if (m_client->Device().compare(m_strDevice, Qt::CaseInsensitive) != 0) {
            OnDeviceRefused();
        } else {
            m_nets.EnumNets(m_client.get());
            if (m_nets.Count())
                m_nets.Sort(m_SortType, m_bSortDescending);
            else
                OnNoNets();
        }
    }
    FillNetList(select);
}

void TNetSelectDialog::FillNetList(const QString &select)
{
    NetListView->setUpdatesEnabled(false);
    NetListView->clear();
    for (int i = 0; i < m_nets.Count(); ++i) {
        const TNet &net = m_nets.Item(i);
        auto *item = new QTreeWidgetItem(NetListView, {net.m_strName, net.HardwareText(), net.m_strBitrate});
        item->setIcon(0, QIcon(DataModuleCAN().NetListImage(net.ImageIndex())));
        // The row keeps its index into m_nets for SelectedNet(). Rows are added in the order of
        // m_nets, so FindNet() results can serve as row numbers below.
        item->setData(0, Qt::UserRole, i);
    }
    NetListView->setUpdatesEnabled(true);
    const bool visible = m_nets.Count() > 0;
    // Hiding the empty list uncovers the caption of the panel behind it.
    NetListView->setVisible(visible && !m_devices.isEmpty());
    // Leaving here keeps a warning image that was shown for this empty list; only a list with nets
    // removes it.
    if (!visible)
        return;
    WarningImage->hide();
    int row = 0;
    if (!select.isEmpty()) {
        const int found = m_nets.FindNet(select);
        if (found >= 0)
            row = found;
    }
    QTreeWidgetItem *item = NetListView->topLevelItem(row);
    NetListView->setCurrentItem(item);
    item->setSelected(true);
    NetListView->scrollToItem(item);
    WidenForBitrates();
}

// A CAN FD net's bit rates ("Nominal 500 kBit/s, Data 2 MBit/s") are longer
// than the column the dialog's first size leaves them: a shown dialog grows,
// within the screen, until the longest one is whole.
void TNetSelectDialog::WidenForBitrates()
{
    // Until the dialog is shown the viewport width is not final, so nothing is measured.
    if (!isVisible())
        return;
    // The cast is needed because QTreeView makes sizeHintForColumn() protected, while it is public
    // in QAbstractItemView.
    const int needed = NetListView->columnWidth(0) + NetListView->columnWidth(1)
                       + static_cast<const QAbstractItemView *>(NetListView)->sizeHintForColumn(2);
    const int missing = needed - NetListView->viewport()->width();
    if (missing <= 0)
        return;
    const QScreen *screen = this->screen();
    const int room = screen ? screen->availableGeometry().width() - frameGeometry().width() : missing;
    // With columns of 250 and 141, a hint of 260 and a viewport of 520, 131 pixels are missing. If
    // the screen leaves only 90, the dialog grows by 90; if it leaves none, nothing changes.
    const int grow = qMin(missing, room);
    if (grow <= 0)
        return;
    resize(width() + grow, height());
    // resize() keeps the top left corner, so the wider dialog has to be centred again.
    CenterOnMainForm();
}

void TNetSelectDialog::HeaderClicked(int section)
{
    // A second click on the same column turns the direction round. A click on another column keeps
    // the direction, so descending by name becomes descending by bit rate.
    if (section == m_SortType)
        m_bSortDescending = !m_bSortDescending;
    else
        m_SortType = NetSortTypeFromSetting(section);
    NetListView->header()->setSortIndicator(m_SortType, m_bSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The nets are read from the client again, not just re-sorted, and the selection is found
    // again by name.
    Guard([this] { EnumNets(QString()); });
}

void TNetSelectDialog::SetErrorMessage(const QString &text, bool showWarning)
{
    NetListPanel->SetCaption(text);
    if (!showWarning) {
        WarningImage->hide();
        return;
    }
    const int textWidth = NetListPanel->fontMetrics().horizontalAdvance(text);
    // Places the image 6 pixels left of the centred text. With a panel 520 wide, a text of 200 and
    // an image of 32, the text starts at 160 and the image at 122.
    WarningImage->move((NetListPanel->width() - textWidth) / 2 - WarningImage->width() - 6,
                       (NetListPanel->height() - WarningImage->height()) / 2);
    WarningImage->show();
}

ComPtr<IUserTool> TNetSelectDialog::FindNetConfigTool()
{
    auto host = m_app ? m_app.as<IApplication>() : ComPtr<IApplication>();
    // A missing application, a missing tool list, or an empty one gives a null result, which
    // callers treat as no tool.
    if (!host)
        return {};
    auto tools = host->GetUserTools().as<IUserTools>();
    if (!tools || tools->Count() == 0)
        return {};
    return tools->Item(Variant(QStringLiteral("NetConfig.exe")));
}

void TNetSelectDialog::CheckNetConfigToolAvailable()
{
    m_netConfigTool = FindNetConfigTool();
    EditNetsButton->setVisible(bool(m_netConfigTool));
    if (m_netConfigTool) {
        // The menu takes its text from the button, so SetCommonTexts() has to run first. Call this
        // once per dialog, since it creates a menu and connects it each time the tool is found.
        auto *menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("NetListPopupMenu"));
        QAction *edit = menu->addAction(EditNetsButton->text());
        connect(edit, &QAction::triggered, this, [this] { Guard([this] { RunNetConfigTool(); }); });
        // Both widgets need the menu: the list receives the click while it shows nets, the panel
        // while the list is hidden.
        for (QWidget *w : {static_cast<QWidget *>(NetListView), static_cast<QWidget *>(NetListPanel)}) {
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, menu,
                    [menu, w](const QPoint &pos) { menu->popup(w->mapToGlobal(pos)); });
        }
    }
}

void TNetSelectDialog::RunNetConfigTool()
{
    // The tool is looked up afresh instead of using m_netConfigTool, so one that has since gone
    // from the host's list simply does nothing.
    if (auto tool = FindNetConfigTool())
        tool->Run(QString());
}

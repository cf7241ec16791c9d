#include "veltrix/connections/ui/EditMessageDialog.h"

#include "common/J1939.h"
#include "common/controls/DlgEditData.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryFields.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/EditMessageTexts.h"
#include "veltrix/connections/ui/EditMessageAddressBox.h"
#include "veltrix/connections/ui/EditMessageLayout.h"
#include "veltrix/connections/ui/EditMessageNumbers.h"
#include "veltrix/connections/ui/SymbolsListDelegate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

using namespace EditMessageNumbers;

namespace {

uint8_t g_defaultDestination = 254;
// The bytes as the edit-data dialog's hexadecimal text and back; the
// dialog keeps their number.
bool editWithDataDialog(QWidget *owner, QByteArray &bytes)
{
    TEditDataDialog dialog(owner);
    dialog.SetDataValue(QString::fromLatin1(bytes.toHex().toUpper()), 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    bytes = QByteArray::fromHex(dialog.DataValue().toString().toLatin1());
    return true;
}

std::function<bool(QWidget *, QByteArray &)> g_dataEditor = editWithDataDialog;
std::function<void(int)> g_help;
std::function<bool(QWidget *)> g_addConnection;


std::vector<TConnection *> programConnections()
{
    TConnections *all = TConnections::Instance();
    return all ? all->Items() : std::vector<TConnection *>{};
}

TConnectionProtocolJ1939 *j1939Protocol(TConnection *c)
{
    return c ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol()) : nullptr;
}

} // namespace

TEditMessageDialog::TEditMessageDialog(QWidget *parent) : TEditMessageDialog(programConnections(), parent) {}

TEditMessageDialog::TEditMessageDialog(const std::vector<TConnection *> &connections, QWidget *parent)
    : QDialog(parent), m_connections(connections)
{
    setObjectName(QStringLiteral("EditMessageDialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_MsgBuff.SetDataLength(8);
    buildControls();
    readSettings();
    fillBusList();
    fillDataLengthList();
    showJ1939OptionLabel();
    setTexts();
    // The layout's minimum keeps every text readable; never smaller than 430 x 400.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);
    const QSize least = layout()->minimumSize().expandedTo(QSize(430, 400));
    if (!m_fStoredGeometry)
        resize(least.expandedTo(size()));
}

TEditMessageDialog::~TEditMessageDialog() = default;

void TEditMessageDialog::Register()
{
    TXmtMessages::SetEditDialog([](TXmtMessages::TEditRequest &request) {
        TEditMessageDialog dialog(QApplication::activeWindow());
        dialog.SetEdit(request.edit);
        dialog.SetConnection(request.connection);
        // A new message starts from the dialog's own eight-byte buffer.
        if (request.edit)
            dialog.MsgBuff().Assign(request.msg);
        dialog.SetMillisCycleTime(request.cycleTimeMs);
        dialog.SetPaused(request.paused);
        dialog.SetComment(request.comment);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        request.connection = dialog.Connection();
        request.msg.Assign(dialog.MsgBuff());
        request.cycleTimeMs = dialog.MillisCycleTime();
        request.paused = dialog.Paused();
        request.comment = dialog.Comment();
        return true;
    });
}

QString TEditMessageDialog::SettingsKey() { return QStringLiteral("Software\\Zent\\Veltrix\\6.0\\Dialogs\\EditMessage"); }

uint8_t TEditMessageDialog::DefaultDestination() { return g_defaultDestination; }
void TEditMessageDialog::SetDefaultDestination(uint8_t address) { g_defaultDestination = address; }
void TEditMessageDialog::SetDataEditor(std::function<bool(QWidget *, QByteArray &)> editor)
{
    g_dataEditor = std::move(editor);
}
void TEditMessageDialog::SetHelpHandler(std::function<void(int)> handler) { g_help = std::move(handler); }
void TEditMessageDialog::SetAddConnection(std::function<bool(QWidget *)> add) { g_addConnection = std::move(add); }

TSymbol *TEditMessageDialog::CurrentSymbol() const
{
    const TEditMsgSymbol *s = symbol();
    return s ? s->symbol : nullptr;
}

TMultiplexer *TEditMessageDialog::CurrentMultiplexer() const
{
    const TEditMsgMux *m = mux();
    return m ? m->mux : nullptr;
}

const TEditMsgSymbol *TEditMessageDialog::symbol() const
{
    return m_currentSymbol >= 0 && m_currentSymbol < int(m_symbols.size()) ? &m_symbols[size_t(m_currentSymbol)]
                                                                          : nullptr;
}

const TEditMsgMux *TEditMessageDialog::mux() const
{
    const TEditMsgSymbol *s = symbol();
    return s && m_currentMux >= 0 && m_currentMux < int(s->muxes.size()) ? &s->muxes[size_t(m_currentMux)]
                                                                         : nullptr;
}

int TEditMessageDialog::selStart() const { return symbol() ? symbol()->muxStart : 0; }
int TEditMessageDialog::selLength() const { return symbol() ? symbol()->muxLength : -1; }

bool TEditMessageDialog::isJ1939Page() const { return m_fJ1939Bus; }

// ---- building ----

void TEditMessageDialog::buildControls()
{
    EditMessageLayout::Build(*this, m_ui);
    for (QAction *a : m_ui.j1939Options)
        connect(a, &QAction::triggered, this, [this] { j1939OptionClicked(); });
    connect(m_ui.sorted, &QAction::triggered, this, [this] { filterSymbols(m_ui.search->text()); });
    m_ui.j1939DataLength->installEventFilter(this);
    for (int i = 0; i < int(m_ui.data.size()); ++i)
        connect(m_ui.data[size_t(i)], &QLineEdit::textEdited, this, [this, i] { dataEditChanged(i); });
    connect(m_ui.buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui.buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto showHelp = [] {
        if (g_help)
            g_help(HelpContext);
    };
    connect(m_ui.buttons, &QDialogButtonBox::helpRequested, this, showHelp);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, showHelp);

    // Events.
    connect(m_ui.bus, &QComboBox::activated, this, [this] { busChanged(); });
    connect(m_ui.addConnection, &QToolButton::clicked, this, [this] { addConnection(); });
    connect(m_ui.search, &QLineEdit::textChanged, this, [this](const QString &t) { filterSymbols(t); });
    m_ui.search->installEventFilter(this);
    m_ui.symbols->installEventFilter(this);
    m_ui.symbols->setItemDelegate(new TSymbolsListDelegate([this] { return m_ui.search->text(); }, m_ui.symbols));
    // The marks follow the search text, the selection colour the focus.
    connect(m_ui.search, &QLineEdit::textChanged, m_ui.symbols->viewport(), qOverload<>(&QWidget::update));
    connect(m_ui.symbols, &QListWidget::currentRowChanged, this, [this] { symbolsListSelected(); });
    connect(m_ui.symbols, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_ui.symbolsOptionsMenu->popup(m_ui.symbols->mapToGlobal(p)); });
    connect(m_ui.symbolsOptions, &QToolButton::clicked, this, [this] {
        m_ui.symbolsOptionsMenu->popup(m_ui.symbolsOptions->mapToGlobal(QPoint(m_ui.symbolsOptions->width(), 0)));
    });
    connect(m_ui.muxes, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_fUpdating)
            muxSelected(true);
    });
    connect(m_ui.id, &QLineEdit::textEdited, this, [this] { idChanged(); });
    connect(m_ui.id, &QLineEdit::editingFinished, this, [this] { idExit(); });
    connect(m_ui.extended, &QCheckBox::clicked, this, [this] { extendedClicked(); });
    connect(m_ui.rtr, &QCheckBox::clicked, this, [this] { rtrClicked(); });
    connect(m_ui.fd, &QCheckBox::clicked, this, [this] { fdClicked(true); });
    connect(m_ui.brs, &QCheckBox::clicked, this, [this] { brsClicked(); });
    connect(m_ui.esi, &QCheckBox::clicked, this, [this] { esiClicked(); });
    connect(m_ui.dataLength, &QComboBox::activated, this, [this] { dataLengthExit(); });
    connect(m_ui.dataLength->lineEdit(), &QLineEdit::editingFinished, this, [this] { dataLengthExit(); });
    connect(m_ui.j1939DataLength, &QLineEdit::editingFinished, this, [this] { j1939DataLengthExit(); });
    connect(m_ui.dataEditButton, &QPushButton::clicked, this, [this] { editData(); });
    connect(m_ui.pgn, &QLineEdit::textEdited, this, [this] { pgnChanged(); });
    connect(m_ui.pgn, &QLineEdit::editingFinished, this, [this] { pgnExit(); });
    connect(m_ui.priority, &QSpinBox::valueChanged, this, [this] {
        if (!m_fUpdating)
            priorityExit();
    });
    connect(m_ui.source, &QComboBox::activated, this, [this] { sourceExit(); });
    connect(m_ui.source->lineEdit(), &QLineEdit::editingFinished, this, [this] { sourceExit(); });
    connect(m_ui.destination, &QComboBox::activated, this, [this] { destinationExit(); });
    connect(m_ui.destination->lineEdit(), &QLineEdit::editingFinished, this, [this] { destinationExit(); });
    connect(m_ui.hex, &QCheckBox::clicked, this, [this] { hexClicked(); });
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] { m_ui.search->setFocus(); });
}

void TEditMessageDialog::setTexts()
{
    setWindowTitle(rs(DlgEditMsg_Caption));
    auto text = [this](const char *name, const TResStringRec &r) {
        if (auto *w = findChild<QLabel *>(QLatin1String(name)))
            w->setText(rs(r));
    };
    text("BusLabel", DlgEditMsg_BusLabel);
    text("SymbolsLabel", DlgEditMsg_SymbolsLabel);
    text("MuxLabel", DlgEditMsg_MuxLabel);
    text("IDLabel", DlgEditMsg_IDLabel);
    text("HexLabel", DlgEditMsg_HexLabel);
    text("PGNHexLabel", DlgEditMsg_HexLabel);
    text("DataLengthLabel", DlgEditMsg_DataLengthLabel);
    text("DataLabel", DlgEditMsg_DataLabel);
    text("CycleTimeLabel", DlgEditMsg_CycleTimeLabel);
    text("MsLabel", DlgEditMsg_Milliseconds);
    text("PGNLabel", DlgEditMsg_PGNLabel);
    text("PriorityLabel", DlgEditMsg_PriorityLabel);
    text("SourceLabel", DlgEditMsg_SourceLabel);
    text("DestinationLabel", DlgEditMsg_DestinationLabel);
    text("CommentLabel", DlgEditMsg_CommentLabel);
    m_ui.addConnection->setToolTip(rs(DlgEditMsg_AddConnectionHint));
    m_ui.search->setPlaceholderText(ZentFormat(DlgEditMsg_SearchHintFmt,
                                               {QKeySequence(QKeySequence::Find).toString(QKeySequence::NativeText)}));
    m_ui.muxes->setHeaderLabels({rs(DlgEditMsg_MuxNameColumn), rs(DlgEditMsg_MuxInfoColumn)});
    m_ui.paused->setText(rs(DlgEditMsg_PausedCheckBox));
    findChild<QGroupBox *>(QStringLiteral("MsgTypeGroupBox"))->setTitle(rs(DlgEditMsg_MsgTypeGroupBox));
    m_ui.extended->setText(rs(DlgEditMsg_ExtendedCheckBox));
    m_ui.rtr->setText(rs(DlgEditMsg_RTRCheckBox));
    m_ui.singleShot->setText(rs(DlgEditMsg_SingleShotCheckBox));
    m_ui.brs->setText(rs(DlgEditMsg_BRSCheckBox));
    m_ui.esi->setText(rs(DlgEditMsg_ESICheckBox));
    m_ui.hex->setText(rs(DlgEditMsg_HexCheckBox));
    auto item = [this](const char *name, const TResStringRec &r) {
        findChild<QAction *>(QLatin1String(name))->setText(rs(r));
    };
    item("SortedItem", DlgEditMsg_MenuSorted);
    item("AcronymItem", DlgEditMsg_MenuAcronym);
    item("LongNameItem", DlgEditMsg_MenuLongName);
    item("DecPGNItem", DlgEditMsg_MenuDecPGN);
    item("HexPGNItem", DlgEditMsg_MenuHexPGN);
    findChild<QPushButton *>(QStringLiteral("OkButton"))->setText(rs(DlgEditMsg_OKButton));
    findChild<QPushButton *>(QStringLiteral("CancelButton"))->setText(rs(DlgEditMsg_CancelButton));
    findChild<QPushButton *>(QStringLiteral("HelpButton"))->setText(rs(DlgEditMsg_HelpButton));
    setProperty("helpContext", HelpContext);
}

// ---- settings ----

void TEditMessageDialog::readSettings()
{
    bool sorted = false, hexValues = false;
    int option = 0, left = 0, topPos = 0, width = -1, height = -1, nameColumn = 124;
    TRegistry reg(KEY_READ);
    if (reg.OpenKeyReadOnly(SettingsKey())) {
        RegistryFields::ReadBool(reg, "SortSymbols", sorted);
        RegistryFields::ReadEnum(reg, "J1939SymbolsOption", 3, option);
        auto readInt = [&reg](const char *name, int &field) {
            if (reg.ValueExists(QLatin1String(name)))
                field = reg.ReadIntegerDef(QLatin1String(name), field);
        };
        readInt("Left", left);
        readInt("Top", topPos);
        readInt("Width", width);
        readInt("Height", height);
        readInt("MuxNameColumn", nameColumn);
        if (reg.ValueExists(QStringLiteral("Connection")))
            m_strLastConnection = reg.ReadString(QStringLiteral("Connection"));
        RegistryFields::ReadBool(reg, "HexValues", hexValues);
    }
    findChild<QAction *>(QStringLiteral("SortedItem"))->setChecked(sorted);
    m_J1939SymbolsOption = TJ1939SymbolsOption(option);
    static const char *const items[] = {"AcronymItem", "LongNameItem", "DecPGNItem", "HexPGNItem"};
    findChild<QAction *>(QLatin1String(items[option]))->setChecked(true);
    m_ui.hex->setChecked(hexValues);
    m_ui.muxes->setColumnWidth(0, std::max(20, nameColumn));
    m_fStoredGeometry = width != -1 && height != -1;
    if (m_fStoredGeometry) {
        // Keep the dialog inside the desktop.
        const QRect desk = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableVirtualGeometry()
                                                            : QRect(0, 0, 1920, 1080);
        width = std::max(width, 430);
        height = std::max(height, 400);
        if (left + width > desk.right() + 1)
            left = desk.right() + 1 - width;
        if (left < desk.left())
            left = desk.left();
        if (topPos + height > desk.bottom() + 1)
            topPos = desk.bottom() + 1 - height;
        if (topPos < desk.top())
            topPos = desk.top();
        // Left and Top are the frame's, as written: the window manager puts
        // the frame there. Placed as the client's, the dialog came back a
        // title bar higher at every opening.
        resize(width, height);
        move(left, topPos);
    }
}

void TEditMessageDialog::writeSettings()
{
    TRegistry reg;
    if (!reg.OpenKey(SettingsKey(), true))
        return;
    reg.WriteBool(QStringLiteral("SortSymbols"), findChild<QAction *>(QStringLiteral("SortedItem"))->isChecked());
    reg.WriteInteger(QStringLiteral("J1939SymbolsOption"), int(m_J1939SymbolsOption));
    reg.WriteInteger(QStringLiteral("Left"), x());
    reg.WriteInteger(QStringLiteral("Top"), y());
    reg.WriteInteger(QStringLiteral("Width"), width());
    reg.WriteInteger(QStringLiteral("Height"), height());
    if (m_connection)
        reg.WriteString(QStringLiteral("Connection"), m_connection->Name());
    else
        reg.DeleteValue(QStringLiteral("Connection"));
    reg.WriteBool(QStringLiteral("HexValues"), m_ui.hex->isChecked());
    reg.WriteInteger(QStringLiteral("MuxNameColumn"), m_ui.muxes->columnWidth(0));
}

void TEditMessageDialog::done(int result)
{
    // The settings are kept whatever the result.
    writeSettings();
    QDialog::done(result);
}

// ---- bus list ----

void TEditMessageDialog::fillBusList()
{
    m_ui.bus->clear();
    m_ui.bus->addItem(rs(DlgEditMsg_None));
    for (TConnection *c : m_connections) {
        m_ui.bus->addItem(QStringLiteral(" %1 - %2").arg(c->Bus()).arg(c->Name()),
                          QVariant::fromValue(static_cast<void *>(c)));
        if (!m_strLastConnection.isEmpty() && c->Name() == m_strLastConnection)
            m_connection = c;
    }
}

void TEditMessageDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    PrepareShow();
}

void TEditMessageDialog::PrepareShow()
{
    if (m_fShown)
        return;
    m_fShown = true;
    if (!m_fStoredGeometry && parentWidget()) {
        const QRect p = parentWidget()->window()->geometry();
        move(p.center() - rect().center());
    }
    formShow();
}

void TEditMessageDialog::formShow()
{
    if (!m_fEdit && m_connections.size() == 1 && !m_connection)
        m_connection = m_connections.front();
    const auto it = std::find(m_connections.begin(), m_connections.end(), m_connection);
    m_ui.bus->setCurrentIndex(it == m_connections.end() ? 0 : int(it - m_connections.begin()) + 1);
    busChanged();
    if (m_fEdit) {
        m_ui.search->hide();
        m_ui.comment->setText(m_strComment);
    } else if (m_connection) {
        if (m_connection->ListenOnly())
            m_ui.paused->setChecked(true);
        if (!m_symbols.empty())
            m_ui.symbols->setFocus();
        if (m_fJ1939Bus) {
            m_ui.extended->setChecked(true);
            initUserSource();
            m_MsgBuff.SetIsExtended(true);
            J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, m_bUserSource);
            J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, g_defaultDestination);
            showAddress(m_ui.source, m_bUserSource);
            showAddress(m_ui.destination, g_defaultDestination);
            showId();
            m_ui.j1939DataLength->setText(QString::number(m_MsgBuff.DataLength()));
        } else {
            m_ui.dataLength->setEditText(QString::number(m_MsgBuff.DataLength()));
        }
    }
    if (!m_MsgBuff.IsJ1939()) {
        m_ui.fd->setChecked(m_MsgBuff.IsFD());
        m_ui.brs->setChecked(m_MsgBuff.IsBRS());
        m_ui.esi->setChecked(m_MsgBuff.IsESI());
        fdClicked(false);
    }
    if (m_ui.muxes->topLevelItemCount() > 0 && !m_ui.muxes->currentItem()) {
        m_ui.muxes->setCurrentItem(m_ui.muxes->topLevelItem(0));
    }
    if (m_fJ1939Bus) {
        showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
        showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
    }
}

void TEditMessageDialog::busChanged()
{
    const int index = m_ui.bus->currentIndex();
    m_connection = index < 1 ? nullptr : static_cast<TConnection *>(m_ui.bus->itemData(index).value<void *>());
    m_fJ1939Bus = false;
    if (m_connection) {
        m_connection->UpdateControllerOptions();
        m_fJ1939Bus = m_connection->Protocol() == vtProtocolJ1939;
    }
    m_MsgBuff.SetIsJ1939(m_fJ1939Bus);
    if (!m_fEdit) {
        buildSymbolList();
        filterSymbols(m_ui.search->text());
    } else {
        buildSymbolList();
    }
    if (m_fJ1939Bus)
        initUserSource();
    m_currentSymbol = -1;
    m_currentMux = -1;
    setupCustomMessage();
    if (m_fEdit)
        loadEditedMessage();
}

void TEditMessageDialog::addConnection()
{
    if (!g_addConnection || !g_addConnection(this))
        return;
    m_connections = programConnections();
    fillBusList();
    if (!m_fEdit && m_connections.size() == 1 && !m_connection)
        m_connection = m_connections.front();
    const auto it = std::find(m_connections.begin(), m_connections.end(), m_connection);
    m_ui.bus->setCurrentIndex(it == m_connections.end() ? 0 : int(it - m_connections.begin()) + 1);
    busChanged();
}

void TEditMessageDialog::initUserSource()
{
    if (m_fUserSourceSet || !m_connection)
        return;
    if (!m_connection->ConnectionProtocol())
        return;
    m_fUserSourceSet = true;
    TConnectionProtocolJ1939 *p = j1939Protocol(m_connection);
    m_bUserSource = p && p->AddressClaimStatus() == tcsClaimed ? p->ClaimedAddress()
                                                               : m_connection->GetPreferredAddress();
}

// ---- editing an existing row ----

void TEditMessageDialog::loadEditedMessage()
{
    m_ui.paused->setChecked(m_ui.paused->isEnabled() ? m_fPaused : true);
    m_ui.rtr->setChecked(m_MsgBuff.IsRTR());
    m_ui.extended->setChecked(m_MsgBuff.IsExtended());
    m_ui.singleShot->setChecked(m_MsgBuff.IsSingleShot());
    TSymbol *sym = nullptr;
    TMultiplexer *mx = nullptr;
    int found = -1;
    if (m_connection && EditMsgSymbols::Source() &&
        EditMsgSymbols::Source()->FindForMessage(m_connection, m_MsgBuff, sym, mx)) {
        for (size_t i = 0; i < m_symbols.size(); ++i)
            if (m_symbols[i].symbol == sym)
                found = int(i);
    }
    m_fUpdating = true;
    m_ui.symbols->clear();
    m_fUpdating = false;
    const uint16_t length = m_MsgBuff.DataLength();
    QByteArray data(reinterpret_cast<const char *>(m_MsgBuff.GetDataPointer()), length);
    if (found >= 0) {
        auto *item = new QListWidgetItem(m_symbols[size_t(found)].Caption(m_J1939SymbolsOption, m_fJ1939Bus));
        item->setData(Qt::UserRole, found);
        item->setIcon(TSymbolsListDelegate::EntryImage(found));
        m_fShowing = true;
        m_ui.symbols->addItem(item);
        m_currentSymbol = -2;
        m_ui.symbols->setCurrentRow(0);
        m_fShowing = false;
        // Select the row's multiplexer; a remote-frame multiplexer by its length.
        const TEditMsgSymbol &s = m_symbols[size_t(found)];
        QTreeWidgetItem *select = nullptr;
        for (int i = 0; i < m_ui.muxes->topLevelItemCount(); ++i) {
            QTreeWidgetItem *it = m_ui.muxes->topLevelItem(i);
            const int m = it->data(0, Qt::UserRole).toInt();
            if (m >= 0 && s.muxes[size_t(m)].mux == mx)
                select = it;
        }
        const int n = m_ui.muxes->topLevelItemCount();
        if (!select && n > 0 && m_ui.muxes->topLevelItem(n - 1)->data(0, Qt::UserRole).toInt() < 0)
            select = m_ui.muxes->topLevelItem(n - 1);
        // The row keeps its data and length: the selection is the dialog's own.
        m_MsgBuff.SetDataLength(length);
        m_MsgBuff.SetData(reinterpret_cast<const uint8_t *>(data.constData()), length);
        if (select) {
            m_fUpdating = true;
            m_ui.muxes->setCurrentItem(select);
            m_fUpdating = false;
            muxSelected(false);
        }
    } else {
        auto *item = new QListWidgetItem(rs(DlgEditMsg_CustomMessage));
        item->setData(Qt::UserRole, -1);
        item->setIcon(TSymbolsListDelegate::EntryImage(-1));
        m_fUpdating = true;
        m_ui.symbols->addItem(item);
        m_ui.symbols->setCurrentRow(0);
        m_fUpdating = false;
        m_currentSymbol = -1;
        if (m_MsgBuff.IsJ1939())
            m_ui.j1939DataLength->setText(QString::number(length));
        else
            m_ui.dataLength->setEditText(QString::number(length));
        setupCustomMessage();
        m_MsgBuff.SetData(reinterpret_cast<const uint8_t *>(data.constData()), length);
        if (m_connections.size() == 1)
            m_ui.id->setFocus();
    }
    m_ui.cycleTime->setText(QString::number(m_dwCycleTime));
    showData(8);
}

void TEditMessageDialog::updateSymbolComment()
{
    if (const TEditMsgSymbol *s = symbol()) {
        m_ui.symbolComment->setPlainText(s->comment);
        return;
    }
    TSymbol *sym = nullptr;
    TMultiplexer *mx = nullptr;
    QString text;
    if (m_connection && EditMsgSymbols::Source() &&
        EditMsgSymbols::Source()->FindForMessage(m_connection, m_MsgBuff, sym, mx)) {
        for (const TEditMsgSymbol &s : m_symbols)
            if (s.symbol == sym)
                text = s.comment.isEmpty() ? s.name : QStringLiteral("%1 - %2").arg(s.name, s.comment);
    }
    m_ui.symbolComment->setPlainText(text);
}

void TEditMessageDialog::editData()
{
    if (!g_dataEditor)
        return;
    QByteArray data(reinterpret_cast<const char *>(m_MsgBuff.GetDataPointer()), m_MsgBuff.DataLength());
    if (!g_dataEditor(this, data))
        return;
    m_MsgBuff.SetData(reinterpret_cast<const uint8_t *>(data.constData()), uint16_t(data.size()));
    showData(m_MsgBuff.DataLength());
}

// ---- closing ----

void TEditMessageDialog::runExitOf(QWidget *focused)
{
    if (focused == m_ui.id)
        idExit();
    else if (focused == m_ui.dataLength || focused == m_ui.dataLength->lineEdit())
        dataLengthExit();
    else if (focused == m_ui.j1939DataLength)
        j1939DataLengthExit();
    else if (focused == m_ui.pgn)
        pgnExit();
    else if (focused == m_ui.source || focused == m_ui.source->lineEdit())
        sourceExit();
    else if (focused == m_ui.destination || focused == m_ui.destination->lineEdit())
        destinationExit();
}

void TEditMessageDialog::closeQuery()
{
    runExitOf(focusWidget());
    const int index = m_ui.bus->currentIndex();
    m_connection = index < 1 ? nullptr : static_cast<TConnection *>(m_ui.bus->itemData(index).value<void *>());
    m_MsgBuff.SetID(hexOf(m_ui.id->text()));
    const int64_t length = m_MsgBuff.IsJ1939() ? numberOf(m_ui.j1939DataLength->text())
                                               : numberOf(m_ui.dataLength->currentText());
    m_MsgBuff.SetDataLength(uint16_t(std::clamp<int64_t>(length, 0, 0xFFFF)));
    for (int i = 0; i < 8; ++i) {
        if (!m_ui.data[size_t(i)]->text().isEmpty())
            m_MsgBuff.SetData8(i, uint8_t(hexOf(m_ui.data[size_t(i)]->text())));
    }
    if (!m_MsgBuff.IsJ1939()) {
        m_MsgBuff.SetIsRTR(m_ui.rtr->isChecked());
        m_MsgBuff.SetIsSingleShot(m_ui.singleShot->isChecked());
    }
    bool ok = false;
    const qlonglong cycle = m_ui.cycleTime->text().trimmed().toLongLong(&ok);
    m_dwCycleTime = ok ? uint32_t(std::min<qlonglong>(std::llabs(cycle), 0xFFFFFFFFll)) : 0;
    m_fPaused = m_ui.paused->isChecked();
    m_strComment = m_ui.comment->text();
}

void TEditMessageDialog::accept()
{
    closeQuery();
    QDialog::accept();
}

bool TEditMessageDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_ui.search) {
        if (key->key() == Qt::Key_Escape && !m_ui.search->text().isEmpty()) {
            m_ui.search->clear();
            m_ui.symbols->setFocus();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            m_ui.symbols->setFocus();
            QApplication::sendEvent(m_ui.symbols, event);
            return true;
        }
    } else if (watched == m_ui.symbols) {
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && !key->text().isEmpty() && key->text().at(0).isPrint() && m_ui.search->isVisible()) {
            m_ui.search->setFocus();
            m_ui.search->insert(key->text());
            return true;
        }
    } else if (watched == m_ui.j1939DataLength) {
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepJ1939DataLength(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            j1939DataLengthExit();
            if (!m_ui.data[0]->isHidden())
                m_ui.data[0]->setFocus();
            else
                m_ui.cycleTime->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

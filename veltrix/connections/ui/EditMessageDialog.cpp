#include "veltrix/connections/ui/EditMessageDialog.h"

#include "common/J1939.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryFields.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionProtocolJ1939.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/J1939Helpers.h"
#include "veltrix/connections/XmtMessages.h"
#include "veltrix/connections/ui/EditMessageTexts.h"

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

namespace {

uint8_t g_defaultDestination = 254;
std::function<bool(QWidget *, QByteArray &)> g_dataEditor;
std::function<bool(QWidget *)> g_addConnection;

constexpr int kHelpContext = 10500;

std::vector<TConnection *> programConnections()
{
    TConnections *all = TConnections::Instance();
    return all ? all->Items() : std::vector<TConnection *>{};
}

QString rs(const TResStringRec &r) { return ZentGetResourceString(r); }

// Decimal, or hexadecimal with a trailing "h"; -1 when unreadable.
int64_t numberOf(QString text)
{
    text = text.trimmed();
    bool ok = false;
    int64_t v = 0;
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)) {
        text.chop(1);
        v = text.toLongLong(&ok, 16);
    } else {
        v = text.toLongLong(&ok, 10);
    }
    return ok && v >= 0 ? v : -1;
}

uint32_t hexOf(const QString &text)
{
    bool ok = false;
    const uint32_t v = text.trimmed().toUInt(&ok, 16);
    return ok ? v : 0;
}

QString hex2(uint8_t b) { return QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper(); }

QString binaryHint(uint8_t b) { return QStringLiteral("%1b|").arg(b, 8, 2, QLatin1Char('0')); }

bool validPGN(int64_t pgn) { return pgn >= 0 && pgn <= 0x3FFFF; }

TConnectionProtocolJ1939 *j1939Protocol(TConnection *c)
{
    return c ? dynamic_cast<TConnectionProtocolJ1939 *>(c->ConnectionProtocol()) : nullptr;
}

// The comment memos: the button face lightened (255 - 0.8 * (255 - c), truncated).
QColor memoColor(const QColor &face)
{
    auto light = [](int c) { return int(255.0 - 0.8 * (255 - c)); };
    return QColor(light(face.red()), light(face.green()), light(face.blue()));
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
    auto *top = new QVBoxLayout(this);

    auto *busRow = new QHBoxLayout;
    auto *busLabel = new QLabel(this);
    busLabel->setObjectName(QStringLiteral("BusLabel"));
    m_ui.bus = new QComboBox(this);
    m_ui.bus->setObjectName(QStringLiteral("BusComboBox"));
    m_ui.bus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    busLabel->setBuddy(m_ui.bus);
    m_ui.addConnection = new QToolButton(this);
    m_ui.addConnection->setObjectName(QStringLiteral("AddConnectionButton"));
    m_ui.addConnection->setText(QStringLiteral("+"));
    busRow->addWidget(busLabel);
    busRow->addWidget(m_ui.bus, 1);
    busRow->addWidget(m_ui.addConnection);
    top->addLayout(busRow);

    // Symbols and multiplexers side by side.
    auto *lists = new QGridLayout;
    auto *symbolsHead = new QHBoxLayout;
    auto *symbolsLabel = new QLabel(this);
    symbolsLabel->setObjectName(QStringLiteral("SymbolsLabel"));
    m_ui.j1939OptionLabel = new QLabel(this);
    m_ui.symbolsOptions = new QToolButton(this);
    m_ui.symbolsOptions->setObjectName(QStringLiteral("SymbolsOptionsButton"));
    m_ui.symbolsOptions->setText(QStringLiteral("..."));
    symbolsHead->addWidget(symbolsLabel);
    symbolsHead->addWidget(m_ui.j1939OptionLabel);
    symbolsHead->addStretch(1);
    symbolsHead->addWidget(m_ui.symbolsOptions);
    m_ui.search = new QLineEdit(this);
    m_ui.search->setObjectName(QStringLiteral("SearchEdit"));
    m_ui.search->setClearButtonEnabled(true);
    m_ui.symbols = new QListWidget(this);
    m_ui.symbols->setObjectName(QStringLiteral("SymbolsListView"));
    m_ui.symbols->setContextMenuPolicy(Qt::CustomContextMenu);
    symbolsLabel->setBuddy(m_ui.symbols);
    m_ui.symbolComment = new QPlainTextEdit(this);
    m_ui.muxComment = new QPlainTextEdit(this);
    for (QPlainTextEdit *memo : {m_ui.symbolComment, m_ui.muxComment}) {
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setFixedHeight(fontMetrics().height() * 3 + 8);
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, memoColor(palette().color(QPalette::Button)));
        memo->setPalette(p);
    }
    m_ui.symbolComment->setObjectName(QStringLiteral("SymbolCommentMemo"));
    m_ui.muxComment->setObjectName(QStringLiteral("MuxCommentMemo"));
    auto *muxLabel = new QLabel(this);
    muxLabel->setObjectName(QStringLiteral("MuxLabel"));
    m_ui.muxes = new QTreeWidget(this);
    m_ui.muxes->setObjectName(QStringLiteral("MuxListView"));
    m_ui.muxes->setColumnCount(2);
    m_ui.muxes->setRootIsDecorated(false);
    m_ui.muxes->setSelectionMode(QAbstractItemView::SingleSelection);
    muxLabel->setBuddy(m_ui.muxes);
    lists->addLayout(symbolsHead, 0, 0);
    lists->addWidget(muxLabel, 0, 1);
    lists->addWidget(m_ui.search, 1, 0);
    lists->addWidget(m_ui.symbols, 2, 0);
    lists->addWidget(m_ui.muxes, 1, 1, 2, 1);
    lists->addWidget(m_ui.symbolComment, 3, 0);
    lists->addWidget(m_ui.muxComment, 3, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    top->addLayout(lists, 1);

    m_ui.symbolsOptionsMenu = new QMenu(this);
    m_ui.symbolsOptionsMenu->setObjectName(QStringLiteral("SymbolsOptionsPopupMenu"));
    QAction *sorted = m_ui.symbolsOptionsMenu->addAction(QString());
    sorted->setObjectName(QStringLiteral("SortedItem"));
    sorted->setCheckable(true);
    m_ui.symbolsOptionsMenu->addSeparator();
    auto *group = new QActionGroup(this);
    for (const char *name : {"AcronymItem", "LongNameItem", "DecPGNItem", "HexPGNItem"}) {
        QAction *a = m_ui.symbolsOptionsMenu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this] { j1939OptionClicked(); });
    }
    connect(sorted, &QAction::triggered, this, [this] { filterSymbols(m_ui.search->text()); });

    // The message fields.
    auto *fields = new QGridLayout;
    int row = 0;
    auto addRow = [&](const char *labelName, QWidget *field, QLabel *after = nullptr) {
        auto *label = new QLabel(this);
        label->setObjectName(QLatin1String(labelName));
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        auto *h = new QHBoxLayout;
        h->addWidget(field);
        if (after)
            h->addWidget(after);
        h->addStretch(1);
        fields->addLayout(h, row, 1);
        ++row;
        return h;
    };
    m_ui.id = new QLineEdit(this);
    m_ui.id->setObjectName(QStringLiteral("IdEdit"));
    m_ui.id->setMaxLength(8);
    m_ui.id->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    auto *hexLabel = new QLabel(this);
    hexLabel->setObjectName(QStringLiteral("HexLabel"));
    addRow("IDLabel", m_ui.id, hexLabel);

    m_ui.pgn = new QLineEdit(this);
    m_ui.pgn->setObjectName(QStringLiteral("PGNEdit"));
    m_ui.pgn->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
    m_ui.pgnHexLabel = new QLabel(this);
    m_ui.pgnHexLabel->setObjectName(QStringLiteral("PGNHexLabel"));
    addRow("PGNLabel", m_ui.pgn, m_ui.pgnHexLabel);
    m_ui.pgnLabel = findChild<QLabel *>(QStringLiteral("PGNLabel"));

    m_ui.dataLength = new QComboBox(this);
    m_ui.dataLength->setObjectName(QStringLiteral("DataLengthComboBox"));
    m_ui.dataLength->setEditable(true);
    m_ui.dataLength->setMaxVisibleItems(16);
    m_ui.dataLength->setInsertPolicy(QComboBox::NoInsert);
    m_ui.dataLength->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 24);
    m_ui.j1939DataLength = new QLineEdit(this);
    m_ui.j1939DataLength->setObjectName(QStringLiteral("J1939DataLengthEdit"));
    m_ui.j1939DataLength->setMaxLength(4);
    m_ui.j1939DataLength->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_ui.j1939DataLength));
    m_ui.j1939DataLength->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
    m_ui.j1939DataLength->setText(QStringLiteral("8"));
    m_ui.j1939DataLength->installEventFilter(this);
    QHBoxLayout *lengthRow = addRow("DataLengthLabel", m_ui.dataLength);
    lengthRow->insertWidget(1, m_ui.j1939DataLength);

    auto *dataRow = new QHBoxLayout;
    dataRow->setSpacing(2);
    auto *bytes = new QGridLayout;
    bytes->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DataEdit%1").arg(i));
        edit->setMaxLength(2);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
        edit->setProperty("tag", i);
        auto *label = new QLabel(QString::number(i), this);
        label->setObjectName(QStringLiteral("DataLabel%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        bytes->addWidget(label, 0, i);
        bytes->addWidget(edit, 1, i);
        m_ui.data[size_t(i)] = edit;
        m_ui.dataLabels[size_t(i)] = label;
        connect(edit, &QLineEdit::textEdited, this, [this, i] { dataEditChanged(i); });
    }
    dataRow->addLayout(bytes);
    m_ui.dataEditButton = new QPushButton(QStringLiteral("..."), this);
    m_ui.dataEditButton->setObjectName(QStringLiteral("DataEditButton"));
    m_ui.dataEditButton->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    dataRow->addWidget(m_ui.dataEditButton, 0, Qt::AlignBottom);
    dataRow->addStretch(1);
    m_ui.dataLabel = new QLabel(this);
    m_ui.dataLabel->setObjectName(QStringLiteral("DataLabel"));
    m_ui.dataLabel->setBuddy(m_ui.data[0]);
    fields->addWidget(m_ui.dataLabel, row, 0, Qt::AlignBottom);
    fields->addLayout(dataRow, row, 1);
    ++row;

    m_ui.cycleTime = new QLineEdit(this);
    m_ui.cycleTime->setObjectName(QStringLiteral("CycleTimeEdit"));
    m_ui.cycleTime->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
    auto *ms = new QLabel(this);
    ms->setObjectName(QStringLiteral("MsLabel"));
    QHBoxLayout *cycleRow = addRow("CycleTimeLabel", m_ui.cycleTime, ms);
    m_ui.paused = new QCheckBox(this);
    m_ui.paused->setObjectName(QStringLiteral("PausedCheckBox"));
    cycleRow->insertWidget(2, m_ui.paused);
    cycleRow->insertSpacing(2, 12);

    // The notebook: message type, or the J1939 fields.
    m_ui.notebook = new QStackedWidget(this);
    m_ui.notebook->setObjectName(QStringLiteral("Notebook"));
    auto *typeBox = new QGroupBox(this);
    typeBox->setObjectName(QStringLiteral("MsgTypeGroupBox"));
    auto *typeLayout = new QGridLayout(typeBox);
    auto check = [&](const char *name, int r, int c) {
        auto *b = new QCheckBox(typeBox);
        b->setObjectName(QLatin1String(name));
        typeLayout->addWidget(b, r, c);
        return b;
    };
    m_ui.extended = check("ExtendedCheckBox", 0, 0);
    m_ui.rtr = check("RTRCheckBox", 1, 0);
    m_ui.singleShot = check("SingleShotCheckBox", 2, 0);
    m_ui.fd = check("FDCheckBox", 0, 1);
    m_ui.brs = check("BRSCheckBox", 1, 1);
    m_ui.esi = check("ESICheckBox", 2, 1);
    m_ui.fd->setText(QStringLiteral("CAN FD"));
    m_ui.brs->setText(QStringLiteral("Bit Rate Switch"));
    m_ui.esi->setText(QStringLiteral("Error State Indicator"));
    m_ui.notebook->addWidget(typeBox);
    auto *j1939Page = new QWidget(this);
    auto *j1939Layout = new QGridLayout(j1939Page);
    j1939Layout->setContentsMargins(0, 0, 0, 0);
    auto j1939Label = [&](const char *name, QWidget *buddy, int r) {
        auto *l = new QLabel(j1939Page);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        j1939Layout->addWidget(l, r, 0);
        j1939Layout->addWidget(buddy, r, 1);
    };
    m_ui.priority = new QSpinBox(j1939Page);
    m_ui.priority->setObjectName(QStringLiteral("PriorityEdit"));
    m_ui.priority->setRange(0, 7);
    m_ui.source = new QComboBox(j1939Page);
    m_ui.source->setObjectName(QStringLiteral("SourceComboBox"));
    m_ui.destination = new QComboBox(j1939Page);
    m_ui.destination->setObjectName(QStringLiteral("DestinationComboBox"));
    for (QComboBox *box : {m_ui.source, m_ui.destination}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
    }
    m_ui.hex = new QCheckBox(j1939Page);
    m_ui.hex->setObjectName(QStringLiteral("HexCheckBox"));
    j1939Label("PriorityLabel", m_ui.priority, 0);
    j1939Label("SourceLabel", m_ui.source, 1);
    j1939Label("DestinationLabel", m_ui.destination, 2);
    j1939Layout->addWidget(m_ui.hex, 3, 1);
    m_ui.notebook->addWidget(j1939Page);
    auto *notebookColumn = new QVBoxLayout;
    notebookColumn->addWidget(m_ui.notebook);
    notebookColumn->addStretch(1);
    fields->addLayout(notebookColumn, 0, 2, row, 1);
    fields->setColumnStretch(2, 1);
    top->addLayout(fields);

    auto *commentLabel = new QLabel(this);
    commentLabel->setObjectName(QStringLiteral("CommentLabel"));
    m_ui.comment = new QLineEdit(this);
    m_ui.comment->setObjectName(QStringLiteral("CommentEdit"));
    m_ui.comment->setMaxLength(4000);
    commentLabel->setBuddy(m_ui.comment);
    auto *commentRow = new QHBoxLayout;
    commentRow->addWidget(commentLabel);
    commentRow->addWidget(m_ui.comment, 1);
    top->addLayout(commentRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QString(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    buttons->addButton(QString(), QDialogButtonBox::HelpRole)->setObjectName(QStringLiteral("HelpButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);

    // Events.
    connect(m_ui.bus, &QComboBox::activated, this, [this] { busChanged(); });
    connect(m_ui.addConnection, &QToolButton::clicked, this, [this] { addConnection(); });
    connect(m_ui.search, &QLineEdit::textChanged, this, [this](const QString &t) { filterSymbols(t); });
    m_ui.search->installEventFilter(this);
    m_ui.symbols->installEventFilter(this);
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
    setProperty("helpContext", kHelpContext);
}

// ---- settings ----

void TEditMessageDialog::readSettings()
{
    bool sorted = false, hexValues = false;
    int option = 0, left = 0, topPos = 0, width = -1, height = -1, nameColumn = 100;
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
        setGeometry(left, topPos, width, height);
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

// ---- symbols ----

void TEditMessageDialog::buildSymbolList()
{
    m_symbols.clear();
    if (m_connection && EditMsgSymbols::Source())
        m_symbols = EditMsgSymbols::Source()->SendSymbols(m_connection);
}

void TEditMessageDialog::filterSymbols(const QString &text)
{
    if (m_fEdit)
        return;
    m_filtered.clear();
    if (text.isEmpty())
        m_filtered.push_back(-1);
    for (size_t i = 0; i < m_symbols.size(); ++i) {
        const TEditMsgSymbol &s = m_symbols[i];
        if (s.j1939 && !m_fJ1939Bus)
            continue;
        if (!text.isEmpty() && !s.MatchesSearchText(text, m_J1939SymbolsOption, m_fJ1939Bus))
            continue;
        m_filtered.push_back(int(i));
    }
    if (findChild<QAction *>(QStringLiteral("SortedItem"))->isChecked()) {
        TEditMsgSymbol custom;
        custom.name = rs(DlgEditMsg_CustomMessage);
        auto of = [&](int i) -> const TEditMsgSymbol & { return i < 0 ? custom : m_symbols[size_t(i)]; };
        std::stable_sort(m_filtered.begin(), m_filtered.end(), [&](int a, int b) {
            return TEditMsgSymbol::Less(of(a), of(b), m_J1939SymbolsOption, m_fJ1939Bus);
        });
    }
    const int keep = m_currentSymbol;
    m_fUpdating = true;
    m_ui.symbols->clear();
    for (int i : m_filtered) {
        auto *item = new QListWidgetItem(
            i < 0 ? rs(DlgEditMsg_CustomMessage) : m_symbols[size_t(i)].Caption(m_J1939SymbolsOption, m_fJ1939Bus),
            m_ui.symbols);
        item->setData(Qt::UserRole, i);
    }
    m_fUpdating = false;
    if (m_filtered.empty())
        return;
    const auto it = std::find(m_filtered.begin(), m_filtered.end(), keep);
    m_ui.symbols->setCurrentRow(it == m_filtered.end() ? 0 : int(it - m_filtered.begin()));
    m_ui.symbols->scrollToItem(m_ui.symbols->currentItem());
}

void TEditMessageDialog::symbolsListSelected()
{
    if (m_fUpdating)
        return;
    QListWidgetItem *item = m_ui.symbols->currentItem();
    if (!item)
        return;
    const int s = item->data(Qt::UserRole).toInt();
    if (s == m_currentSymbol)
        return;
    m_ui.muxComment->clear();
    m_fUpdating = true;
    m_ui.muxes->clear();
    m_fUpdating = false;
    selectSymbol(s);
    if (!m_fShowing && m_ui.muxes->topLevelItemCount() > 0)
        m_ui.muxes->setCurrentItem(m_ui.muxes->topLevelItem(0));
    m_ui.muxes->setFocusPolicy(m_ui.muxes->topLevelItemCount() > 1 ? Qt::StrongFocus : Qt::NoFocus);
}

void TEditMessageDialog::selectSymbol(int s)
{
    if (s == m_currentSymbol)
        return;
    m_currentSymbol = s;
    m_currentMux = -1;
    if (s == -1)
        setupCustomMessage();
    else if (s >= 0)
        setupSymbolMessage();
}

int TEditMessageDialog::lengthFromControls() const
{
    const int64_t v = m_MsgBuff.IsJ1939() ? numberOf(m_ui.j1939DataLength->text())
                                          : numberOf(m_ui.dataLength->currentText());
    return v < 0 ? -1 : int(std::min<int64_t>(v, 0xFFFF));
}

void TEditMessageDialog::showId()
{
    m_ui.id->setText(m_MsgBuff.IsExtended() ? QStringLiteral("%1").arg(m_MsgBuff.ID(), 8, 16, QLatin1Char('0')).toUpper()
                                            : QStringLiteral("%1").arg(m_MsgBuff.ID(), 3, 16, QLatin1Char('0')).toUpper());
}

void TEditMessageDialog::showPGN()
{
    if (!m_MsgBuff.IsExtended()) {
        m_ui.pgn->clear();
        return;
    }
    const uint32_t pgn = J1939Helpers::MsgBuffGetPGN(m_MsgBuff);
    m_ui.pgn->setText(m_ui.hex->isChecked() ? QStringLiteral("%1").arg(pgn, 4, 16, QLatin1Char('0')).toUpper()
                                            : QString::number(pgn));
}

void TEditMessageDialog::updateMessageKind()
{
    const bool hasSymbols = !m_symbols.empty();
    const bool j1939 = m_MsgBuff.IsJ1939();
    m_ui.symbolsOptions->setVisible(hasSymbols);
    m_ui.muxes->setEnabled(hasSymbols);
    for (const char *name : {"AcronymItem", "LongNameItem", "DecPGNItem", "HexPGNItem"})
        findChild<QAction *>(QLatin1String(name))->setVisible(j1939);
    m_ui.j1939OptionLabel->setVisible(j1939);
    showId();
    if (!hasSymbols && m_connections.size() == 1) {
        if (m_ui.id->isEnabled())
            m_ui.id->setFocus();
        else
            m_ui.symbols->setFocus();
    }
    m_fUpdating = true;
    m_ui.dataLength->setVisible(!j1939);
    m_ui.j1939DataLength->setVisible(j1939);
    if (j1939) {
        fillAddressBox(m_ui.source, false);
        fillAddressBox(m_ui.destination, true);
        showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
        showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
        m_ui.notebook->setCurrentIndex(1);
    } else {
        fillDataLengthList();
        m_ui.extended->setChecked(m_MsgBuff.IsExtended());
        m_ui.rtr->setChecked(m_MsgBuff.IsRTR());
        m_ui.singleShot->setChecked(m_MsgBuff.IsSingleShot());
        m_ui.fd->setChecked(m_MsgBuff.IsFD());
        m_ui.brs->setChecked(m_MsgBuff.IsBRS());
        m_ui.esi->setChecked(m_MsgBuff.IsESI());
        m_ui.rtr->setEnabled(!m_MsgBuff.IsFD());
        m_ui.brs->setEnabled(m_MsgBuff.IsFD());
        m_ui.esi->setEnabled(m_MsgBuff.IsFD());
        m_ui.notebook->setCurrentIndex(0);
    }
    m_fUpdating = false;
    showDataBytes(m_MsgBuff.DataLength(), selStart(), symbol() ? selLength() : -1);
    m_ui.pgn->setVisible(j1939);
    m_ui.pgnLabel->setVisible(j1939);
    m_ui.pgnHexLabel->setVisible(j1939 && m_ui.hex->isChecked());
    if (m_connection) {
        m_ui.extended->setEnabled(m_connection->PeliCAN());
        m_ui.paused->setEnabled(!m_connection->ListenOnly());
    } else {
        m_ui.extended->setEnabled(true);
        m_ui.paused->setEnabled(true);
    }
}

void TEditMessageDialog::setupCustomMessage()
{
    m_ui.id->setEnabled(true);
    updateMessageKind();
    if (m_MsgBuff.IsJ1939()) {
        m_ui.j1939DataLength->setEnabled(true);
        m_ui.pgn->setEnabled(true);
        m_ui.priority->setEnabled(true);
        m_ui.source->setEnabled(true);
        const int sa = addressOf(m_ui.source);
        if (sa >= 0 && sa <= 254) {
            J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, uint8_t(sa));
        } else {
            J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, m_bUserSource);
            showAddress(m_ui.source, m_bUserSource);
        }
        const bool pdu1 = J1939::IDtoPDUFormat(m_MsgBuff.ID()) < J1939::PDU2Start;
        if (pdu1 && m_ui.destination->isEnabled()) {
            const int da = addressOf(m_ui.destination);
            const uint8_t address = da >= 0 && da <= 255 ? uint8_t(da) : g_defaultDestination;
            J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, address);
            showAddress(m_ui.destination, address);
        } else {
            updateDestinationBox();
        }
        showPGN();
        m_fUpdating = true;
        m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
        m_fUpdating = false;
        const int64_t n = numberOf(m_ui.j1939DataLength->text());
        showData(int(std::min<int64_t>(n < 0 ? 8 : n, MaxJ1939Length)));
    } else {
        m_ui.dataLength->setEnabled(true);
        m_ui.extended->setEnabled(m_connection ? m_connection->PeliCAN() : true);
        m_ui.fd->setEnabled(true);
        const int64_t n = numberOf(m_ui.dataLength->currentText());
        m_MsgBuff.SetDataLength(uint16_t(n < 0 ? 8 : n));
    }
    showId();
    showDataBytes(m_MsgBuff.DataLength(), 0, -1);
    for (QLineEdit *e : m_ui.data) {
        e->setReadOnly(false);
        e->setPalette(QPalette());
        e->setFocusPolicy(Qt::StrongFocus);
    }
    if (m_connection && m_connection->ListenOnly())
        m_ui.paused->setChecked(true);
    else if (!m_fEdit)
        m_ui.paused->setChecked(false);
    m_ui.muxes->setEnabled(false);
    updateSymbolComment();
}

void TEditMessageDialog::setupSymbolMessage()
{
    const TEditMsgSymbol &s = *symbol();
    m_ui.muxes->setEnabled(true);
    m_fUpdating = true;
    m_ui.muxes->clear();
    bool anyFlexible = false;
    for (size_t i = 0; i < s.muxes.size(); ++i) {
        const TEditMsgMux &m = s.muxes[i];
        if (m.isRTR)
            continue;
        anyFlexible = anyFlexible || m.validForAllDataLengths || m.dynamicDataLength;
        auto *item = new QTreeWidgetItem(m_ui.muxes);
        item->setText(0, m.name);
        item->setText(1, m.validForAllDataLengths ? rs(DlgEditMsg_MuxAllDataLengths)
                                                  : rs(DlgEditMsg_LengthCaption) + QLatin1Char('=') +
                                                        QString::number(m.dataLength));
        item->setData(0, Qt::UserRole, int(i));
    }
    if (!s.muxes.empty() && !anyFlexible) {
        auto *item = new QTreeWidgetItem(m_ui.muxes);
        item->setText(0, rs(DlgEditMsg_Other));
        item->setData(0, Qt::UserRole, -1);
    }
    m_fUpdating = false;
    m_MsgBuff.SetIsExtended(s.extended);
    if (s.fd)
        m_MsgBuff.SetIsFD(true);
    m_MsgBuff.SetIsJ1939(s.j1939 && m_fJ1939Bus);
    updateMessageKind();
    if (s.j1939 && m_fJ1939Bus) {
        setupJ1939Symbol();
    } else if (m_fEdit) {
        m_MsgBuff.SetID((m_MsgBuff.ID() & ~s.idMask) | (s.canId & s.idMask));
    } else {
        m_MsgBuff.SetID(s.canId);
    }
    showId();
    m_ui.id->setEnabled(false);
    if (!m_MsgBuff.IsJ1939()) {
        m_ui.extended->setChecked(s.extended);
        m_ui.extended->setEnabled(false);
        m_ui.fd->setChecked(s.fd);
        m_ui.fd->setEnabled(false);
        m_ui.brs->setEnabled(s.fd);
        m_ui.brs->setChecked(s.fd && s.brs);
        m_ui.esi->setEnabled(s.fd);
        if (s.fd)
            m_MsgBuff.SetIsBRS(s.brs);
    }
    showDataBytes(-1, s.muxStart, s.muxLength);
    updateSymbolComment();
}

void TEditMessageDialog::setupJ1939Symbol()
{
    const TEditMsgSymbol &s = *symbol();
    const uint32_t old = m_MsgBuff.ID();
    J1939Helpers::MsgBuffSetPGN(m_MsgBuff, s.pgn);
    const bool pdu1 = J1939::PGNtoPDUFormat(s.pgn) < J1939::PDU2Start;
    if (s.j1939Fixed & efDestination) {
        J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, s.destinationAddress);
        showAddress(m_ui.destination, s.destinationAddress);
        m_ui.destination->setEnabled(false);
    } else if (pdu1) {
        if (!m_ui.destination->isEnabled()) {
            J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, g_defaultDestination);
        } else {
            const int da = addressOf(m_ui.destination);
            if (da >= 0 && da <= 255)
                J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, uint8_t(da));
        }
        m_ui.destination->setEnabled(true);
        updateDestinationBox();
    } else {
        updateDestinationBox();
    }
    if (s.j1939Fixed & efSource) {
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, s.sourceAddress);
        showAddress(m_ui.source, s.sourceAddress);
        m_ui.source->setEnabled(false);
    } else {
        if (!m_ui.source->isEnabled()) {
            m_ui.source->setEnabled(true);
            showAddress(m_ui.source, m_bUserSource);
        }
        const int sa = addressOf(m_ui.source);
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, sa >= 0 && sa <= 254 ? uint8_t(sa) : m_bUserSource);
    }
    J1939Helpers::MsgBuffSetPriority(m_MsgBuff, m_fEdit ? uint8_t(J1939::IDtoPriority(old)) : s.priority);
    const bool priorityFree = !(s.j1939Fixed & efPriority);
    m_ui.priority->setEnabled(priorityFree);
    m_fUpdating = true;
    m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
    m_fUpdating = false;
    m_ui.pgn->setEnabled(false);
    m_ui.pgn->setText(m_ui.hex->isChecked() ? QStringLiteral("%1").arg(s.pgn, 4, 16, QLatin1Char('0')).toUpper()
                                            : QString::number(s.pgn));
}

void TEditMessageDialog::muxSelected(bool byUser)
{
    QTreeWidgetItem *item = m_ui.muxes->currentItem();
    if (!item)
        return;
    m_currentMux = item->data(0, Qt::UserRole).toInt();
    const TEditMsgMux *m = mux();
    const TEditMsgSymbol *s = symbol();
    const bool listenOnly = m_connection && m_connection->ListenOnly();
    if (!m) {
        m_ui.cycleTime->setText(QStringLiteral("0"));
        if (!m_fEdit && !listenOnly)
            m_ui.paused->setChecked(false);
        showData(m_MsgBuff.DataLength());
        if (byUser)
            showDataBytes(m_MsgBuff.DataLength(), 0, 0);
        m_ui.dataLength->setEnabled(true);
        m_ui.j1939DataLength->setEnabled(true);
        m_ui.muxComment->clear();
        return;
    }
    m_ui.cycleTime->setText(QString::number(m->cycleTimeMs));
    const bool flexible = m->validForAllDataLengths || m->dynamicDataLength;
    if (!(m_fEdit && flexible))
        m_MsgBuff.SetDataLength(m->validForAllDataLengths ? m->defaultXmtDataLength : m->dataLength);
    if (!m_fEdit && !listenOnly)
        m_ui.paused->setChecked(m->paused);
    if (!m_fEdit) {
        const QByteArray &d = m->defaultData;
        for (int i = 0; i < m_MsgBuff.DataLength(); ++i)
            m_MsgBuff.SetData8(i, i < d.size() ? uint8_t(d[i]) : 0);
    }
    const uint64_t mask = s ? s->SelectorMask() : 0;
    for (int i = 0; i < 8; ++i) {
        const uint8_t maskByte = uint8_t(mask >> (8 * i));
        if (maskByte)
            m_MsgBuff.SetData8(i, uint8_t((m_MsgBuff.GetData8(i) & ~maskByte) | (uint8_t(m->muxData >> (8 * i)) & maskByte)));
    }
    if (m_MsgBuff.IsJ1939())
        m_ui.j1939DataLength->setText(QString::number(m_MsgBuff.DataLength()));
    else
        m_ui.dataLength->setEditText(QString::number(m_MsgBuff.DataLength()));
    showData(m_MsgBuff.DataLength());
    showDataBytes(m_MsgBuff.DataLength(), s ? s->muxStart : 0, byUser && s ? s->muxLength : 0);
    m_ui.dataLength->setEnabled(flexible);
    m_ui.j1939DataLength->setEnabled(flexible);
    m_ui.muxComment->setPlainText(m->comment);
    if (m_MsgBuff.IsJ1939())
        updateDestinationBox();
}

// ---- data ----

void TEditMessageDialog::showDataBytes(int length, int selStart, int selLength)
{
    if (length < 0)
        length = lengthFromControls();
    const bool hidden = !m_MsgBuff.IsJ1939() && m_ui.rtr->isChecked();
    for (int i = 0; i < 8; ++i) {
        const bool visible = !hidden && i < length;
        m_ui.data[size_t(i)]->setVisible(visible);
        m_ui.dataLabels[size_t(i)]->setVisible(visible);
    }
    m_fUpdating = true;
    if (length >= 0) {
        if (m_MsgBuff.IsJ1939())
            m_ui.j1939DataLength->setText(QString::number(length));
        else
            m_ui.dataLength->setEditText(QString::number(length));
    }
    m_fUpdating = false;
    const bool showExtras = length > 0 && !hidden;
    m_ui.dataLabel->setVisible(showExtras);
    m_ui.dataEditButton->setVisible(showExtras);
    if (hidden || selLength < 0)
        return;
    const uint64_t bits = selLength >= 64 ? ~uint64_t(0) : (uint64_t(1) << selLength) - 1;
    const uint64_t mask = selStart >= 0 && selStart < 64 ? bits << selStart : 0;
    for (int i = 0; i < 8; ++i) {
        QLineEdit *e = m_ui.data[size_t(i)];
        const bool covered = uint8_t(mask >> (8 * i)) == 0xFF;
        e->setReadOnly(covered);
        e->setFocusPolicy(covered ? Qt::NoFocus : Qt::StrongFocus);
        QPalette p;
        if (covered)
            p.setColor(QPalette::Base, palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

void TEditMessageDialog::showData(int length)
{
    for (int i = 0; i < std::min(length, 8); ++i) {
        const uint8_t b = m_MsgBuff.GetData8(i);
        m_ui.data[size_t(i)]->setText(hex2(b));
        m_ui.data[size_t(i)]->setToolTip(binaryHint(b));
    }
}

void TEditMessageDialog::dataEditChanged(int index)
{
    QLineEdit *e = m_ui.data[size_t(index)];
    if (e->cursorPosition() != 2)
        return;
    bool ok = false;
    uint8_t value = uint8_t(e->text().toUInt(&ok, 16));
    if (!ok)
        value = 0;
    if (mux() && symbol()) {
        const uint8_t maskByte = uint8_t(symbol()->SelectorMask() >> (8 * index));
        value = uint8_t((value & ~maskByte) | (uint8_t(mux()->muxData >> (8 * index)) & maskByte));
        e->setText(hex2(value));
    }
    e->setToolTip(binaryHint(value));
    m_MsgBuff.SetData8(index, value);
    for (int i = index + 1; i < 8; ++i) {
        QLineEdit *next = m_ui.data[size_t(i)];
        if (!next->isHidden() && !next->isReadOnly()) {
            next->setFocus();
            next->selectAll();
            return;
        }
    }
    if (m_ui.cycleTime->isEnabled())
        m_ui.cycleTime->setFocus();
    else
        focusNextChild();
}

void TEditMessageDialog::idChanged()
{
    const uint32_t typed = hexOf(m_ui.id->text());
    const bool wasExtended = m_MsgBuff.IsExtended();
    m_MsgBuff.SetID(typed);
    QPalette p = m_ui.id->palette();
    p.setColor(QPalette::Text, typed > m_MsgBuff.ID() ? QColor(Qt::red) : palette().color(QPalette::Text));
    m_ui.id->setPalette(p);
    if (m_MsgBuff.IsExtended() && !wasExtended && !m_ui.extended->isChecked() && m_ui.extended->isEnabled())
        m_ui.extended->setChecked(true);
    if (isJ1939Page()) {
        showPGN();
        m_fUpdating = true;
        m_ui.priority->setValue(J1939Helpers::MsgBuffGetPriority(m_MsgBuff));
        m_fUpdating = false;
        showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
        updateDestinationBox();
        updateSymbolComment();
    }
}

void TEditMessageDialog::idExit()
{
    showId();
    m_ui.id->setPalette(QPalette());
}

void TEditMessageDialog::extendedClicked()
{
    m_MsgBuff.SetIsExtended(m_ui.extended->isChecked());
    if (m_ui.extended->isChecked() && m_ui.id->text().size() == 3)
        m_ui.id->setText(QStringLiteral("00000") + m_ui.id->text());
    else if (!m_ui.extended->isChecked())
        showId();
}

void TEditMessageDialog::rtrClicked()
{
    m_MsgBuff.SetIsRTR(m_ui.rtr->isChecked());
    if (m_ui.rtr->isChecked()) {
        showDataBytes(-1, 0, -1);
        return;
    }
    TSymbol *sym = nullptr;
    TMultiplexer *mx = nullptr;
    if (m_connection && EditMsgSymbols::Source() &&
        EditMsgSymbols::Source()->FindForMessage(m_connection, m_MsgBuff, sym, mx) && mux()) {
        muxSelected(true);
    } else {
        showDataBytes(m_MsgBuff.DataLength(), 0, -1);
        showData(m_MsgBuff.DataLength());
    }
}

void TEditMessageDialog::fdClicked(bool byUser)
{
    if (byUser)
        m_MsgBuff.SetIsFD(m_ui.fd->isChecked());
    if (m_ui.fd->isChecked()) {
        m_ui.rtr->setChecked(false);
        m_ui.rtr->setEnabled(false);
        m_ui.brs->setEnabled(true);
        m_ui.esi->setEnabled(true);
    } else {
        m_ui.dataLength->setEditText(QString::number(m_MsgBuff.DataLength()));
        m_ui.rtr->setEnabled(true);
        m_ui.brs->setChecked(false);
        m_ui.esi->setChecked(false);
        m_MsgBuff.SetIsBRS(false);
        m_MsgBuff.SetIsESI(false);
        m_ui.brs->setEnabled(false);
        m_ui.esi->setEnabled(false);
    }
    fillDataLengthList();
    if (byUser)
        showDataBytes(m_MsgBuff.DataLength(), selStart(), mux() ? selLength() : -1);
}

void TEditMessageDialog::brsClicked()
{
    m_MsgBuff.SetIsBRS(m_ui.brs->isChecked());
}

void TEditMessageDialog::esiClicked()
{
    m_MsgBuff.SetIsESI(m_ui.esi->isChecked());
}

void TEditMessageDialog::fillDataLengthList()
{
    const QString current = m_ui.dataLength->currentText();
    const bool was = m_fUpdating;
    m_fUpdating = true;
    m_ui.dataLength->clear();
    for (int i = 0; i <= 8; ++i)
        m_ui.dataLength->addItem(QString::number(i));
    if (m_MsgBuff.IsFD())
        for (int n : {12, 16, 20, 24, 32, 48, 64})
            m_ui.dataLength->addItem(QString::number(n));
    const int index = m_ui.dataLength->findText(current);
    if (index >= 0)
        m_ui.dataLength->setCurrentIndex(index);
    m_ui.dataLength->setEditText(current.isEmpty() ? QString::number(m_MsgBuff.DataLength()) : current);
    m_fUpdating = was;
}

void TEditMessageDialog::dataLengthExit()
{
    if (m_fUpdating)
        return;
    int64_t v = numberOf(m_ui.dataLength->currentText());
    uint16_t code = 0;
    if (v < 0 || (m_MsgBuff.IsFD() && !FD_DataLengthToDLC(uint16_t(std::min<int64_t>(v, 0xFFFF)), code)) ||
        (!m_MsgBuff.IsFD() && v > 8))
        v = m_MsgBuff.DataLength();
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    m_MsgBuff.SetDataLength(uint16_t(v));
    showData(int(v));
}

void TEditMessageDialog::j1939DataLengthExit()
{
    int64_t v = numberOf(m_ui.j1939DataLength->text());
    if (v < 0)
        v = m_MsgBuff.DataLength();
    m_MsgBuff.SetIsJ1939(m_fJ1939Bus);
    v = std::min<int64_t>(v, m_fJ1939Bus ? MaxJ1939Length : 8);
    m_MsgBuff.SetDataLength(uint16_t(v));
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    showData(int(v));
    if (isJ1939Page())
        updateDestinationBox();
}

void TEditMessageDialog::stepJ1939DataLength(int delta)
{
    const int64_t v = std::max<int64_t>(numberOf(m_ui.j1939DataLength->text()), 0) + delta;
    if (v < 0 || v > MaxJ1939Length)
        return;
    m_ui.j1939DataLength->setText(QString::number(v));
    m_MsgBuff.SetDataLength(uint16_t(v));
    showDataBytes(int(v), selStart(), mux() ? selLength() : -1);
    showData(int(v));
    updateDestinationBox();
}

// ---- J1939 ----

void TEditMessageDialog::pgnChanged()
{
    const QString text = m_ui.pgn->text().trimmed();
    int64_t v = -1;
    if (m_ui.hex->isChecked()) {
        bool ok = false;
        v = text.toLongLong(&ok, 16);
        if (!ok)
            v = -1;
    } else {
        v = numberOf(text);
    }
    QPalette p = m_ui.pgn->palette();
    if (validPGN(v)) {
        J1939Helpers::MsgBuffSetPGN(m_MsgBuff, uint32_t(v));
        showId();
        p.setColor(QPalette::Text, palette().color(QPalette::Text));
    } else {
        p.setColor(QPalette::Text, Qt::red);
    }
    m_ui.pgn->setPalette(p);
    updateSymbolComment();
    updateDestinationBox();
}

void TEditMessageDialog::pgnExit()
{
    showPGN();
    m_ui.pgn->setPalette(QPalette());
}

void TEditMessageDialog::priorityExit()
{
    J1939Helpers::MsgBuffSetPriority(m_MsgBuff, uint8_t(m_ui.priority->value()));
    if (!m_ui.id->hasFocus())
        showId();
}

void TEditMessageDialog::sourceExit()
{
    if (m_fUpdating)
        return;
    const int sa = addressOf(m_ui.source);
    if (sa >= 0 && sa <= 254) {
        m_bUserSource = uint8_t(sa);
        J1939Helpers::MsgBuffSetSourceAddress(m_MsgBuff, m_bUserSource);
        showId();
    }
    showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
}

void TEditMessageDialog::destinationExit()
{
    if (m_fUpdating || !m_ui.destination->isEnabled())
        return;
    const int da = addressOf(m_ui.destination);
    if (da >= 0 && da <= 255) {
        g_defaultDestination = uint8_t(da);
        J1939Helpers::MsgBuffSetDestinationAddress(m_MsgBuff, uint8_t(da));
        showId();
    }
    updateDestinationBox();
}

void TEditMessageDialog::updateDestinationBox()
{
    const bool pdu1 = J1939::IDtoPDUFormat(m_MsgBuff.ID()) < J1939::PDU2Start;
    const TEditMsgSymbol *s = symbol();
    const bool fixed = s && (s->j1939Fixed & efDestination);
    if (pdu1 || m_MsgBuff.DataLength() > 8) {
        m_ui.destination->setEnabled(!fixed);
        showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
    } else {
        showAddress(m_ui.destination, 255);
        m_ui.destination->setEnabled(false);
    }
}

void TEditMessageDialog::fillAddressBox(QComboBox *box, bool withGlobal)
{
    const bool hex = m_ui.hex->isChecked();
    const bool was = m_fUpdating;
    m_fUpdating = true;
    box->clear();
    box->addItem(J1939Helpers::AddressText(254, hex), 254);
    if (withGlobal)
        box->addItem(J1939Helpers::AddressText(255, hex), 255);
    for (int a = 0; a <= 253; ++a)
        box->addItem(J1939Helpers::AddressText(uint8_t(a), hex), a);
    m_fUpdating = was;
}

void TEditMessageDialog::showAddress(QComboBox *box, uint8_t address)
{
    const bool was = m_fUpdating;
    m_fUpdating = true;
    const int index = box->findData(int(address));
    if (index >= 0)
        box->setCurrentIndex(index);
    box->setEditText(J1939Helpers::AddressText(address, m_ui.hex->isChecked()));
    m_fUpdating = was;
}

int TEditMessageDialog::addressOf(const QComboBox *box)
{
    const QString text = box->currentText();
    const int index = box->findText(text);
    if (index >= 0)
        return box->itemData(index).toInt();
    return J1939Helpers::StrToAddressValue(text.trimmed(), -1);
}

void TEditMessageDialog::hexClicked()
{
    showPGN();
    m_ui.pgnHexLabel->setVisible(m_MsgBuff.IsJ1939() && m_ui.hex->isChecked());
    const bool sourceEnabled = m_ui.source->isEnabled(), destinationEnabled = m_ui.destination->isEnabled();
    fillAddressBox(m_ui.source, false);
    fillAddressBox(m_ui.destination, true);
    showAddress(m_ui.source, J1939Helpers::MsgBuffGetSourceAddress(m_MsgBuff));
    showAddress(m_ui.destination, J1939Helpers::MsgBuffGetDestinationAddress(m_MsgBuff));
    m_ui.source->setEnabled(sourceEnabled);
    m_ui.destination->setEnabled(destinationEnabled);
}

void TEditMessageDialog::showJ1939OptionLabel()
{
    static const TResStringRec *const texts[] = {&DlgEditMsg_Acronym, &DlgEditMsg_LongName, &DlgEditMsg_DecPGN,
                                                 &DlgEditMsg_HexPGN};
    m_ui.j1939OptionLabel->setText(rs(*texts[m_J1939SymbolsOption]));
}

void TEditMessageDialog::j1939OptionClicked()
{
    if (findChild<QAction *>(QStringLiteral("LongNameItem"))->isChecked())
        m_J1939SymbolsOption = soLongName;
    else if (findChild<QAction *>(QStringLiteral("DecPGNItem"))->isChecked())
        m_J1939SymbolsOption = soDecPGN;
    else if (findChild<QAction *>(QStringLiteral("HexPGNItem"))->isChecked())
        m_J1939SymbolsOption = soHexPGN;
    else
        m_J1939SymbolsOption = soAcronym;
    showJ1939OptionLabel();
    if (m_fEdit) {
        for (int i = 0; i < m_ui.symbols->count(); ++i) {
            const int s = m_ui.symbols->item(i)->data(Qt::UserRole).toInt();
            if (s >= 0)
                m_ui.symbols->item(i)->setText(m_symbols[size_t(s)].Caption(m_J1939SymbolsOption, m_fJ1939Bus));
        }
    } else {
        filterSymbols(m_ui.search->text());
    }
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

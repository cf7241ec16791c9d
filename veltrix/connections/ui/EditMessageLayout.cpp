#include "veltrix/connections/ui/EditMessageLayout.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The comment memos: the button face lightened (255 - 0.8 * (255 - c), truncated).
QColor memoColor(const QColor &face)
{
    auto light = [](int c) { return int(255.0 - 0.8 * (255 - c)); };
    return QColor(light(face.red()), light(face.green()), light(face.blue()));
}

} // namespace

namespace EditMessageLayout {

void Build(QDialog &dialog, TEditMessageControls &ui)
{
    auto *top = new QVBoxLayout(&dialog);

    auto *busRow = new QHBoxLayout;
    auto *busLabel = new QLabel(&dialog);
    busLabel->setObjectName(QStringLiteral("BusLabel"));
    ui.bus = new QComboBox(&dialog);
    ui.bus->setObjectName(QStringLiteral("BusComboBox"));
    ui.bus->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    busLabel->setBuddy(ui.bus);
    ui.addConnection = new QToolButton(&dialog);
    ui.addConnection->setObjectName(QStringLiteral("AddConnectionButton"));
    ui.addConnection->setText(QStringLiteral("+"));
    busRow->addWidget(busLabel);
    busRow->addWidget(ui.bus, 1);
    busRow->addWidget(ui.addConnection);
    top->addLayout(busRow);

    // Symbols and multiplexers side by side.
    auto *lists = new QGridLayout;
    auto *symbolsHead = new QHBoxLayout;
    auto *symbolsLabel = new QLabel(&dialog);
    symbolsLabel->setObjectName(QStringLiteral("SymbolsLabel"));
    ui.j1939OptionLabel = new QLabel(&dialog);
    ui.symbolsOptions = new QToolButton(&dialog);
    ui.symbolsOptions->setObjectName(QStringLiteral("SymbolsOptionsButton"));
    ui.symbolsOptions->setText(QStringLiteral("..."));
    symbolsHead->addWidget(symbolsLabel);
    symbolsHead->addWidget(ui.j1939OptionLabel);
    symbolsHead->addStretch(1);
    symbolsHead->addWidget(ui.symbolsOptions);
    ui.search = new QLineEdit(&dialog);
    ui.search->setObjectName(QStringLiteral("SearchEdit"));
    ui.search->setClearButtonEnabled(true);
    ui.symbols = new QListWidget(&dialog);
    ui.symbols->setObjectName(QStringLiteral("SymbolsListView"));
    ui.symbols->setContextMenuPolicy(Qt::CustomContextMenu);
    symbolsLabel->setBuddy(ui.symbols);
    ui.symbolComment = new QPlainTextEdit(&dialog);
    ui.muxComment = new QPlainTextEdit(&dialog);
    for (QPlainTextEdit *memo : {ui.symbolComment, ui.muxComment}) {
        memo->setReadOnly(true);
        memo->setFocusPolicy(Qt::NoFocus);
        memo->setFixedHeight(dialog.fontMetrics().height() * 3 + 8);
        QPalette p = memo->palette();
        p.setColor(QPalette::Base, memoColor(dialog.palette().color(QPalette::Button)));
        memo->setPalette(p);
    }
    ui.symbolComment->setObjectName(QStringLiteral("SymbolCommentMemo"));
    ui.muxComment->setObjectName(QStringLiteral("MuxCommentMemo"));
    auto *muxLabel = new QLabel(&dialog);
    muxLabel->setObjectName(QStringLiteral("MuxLabel"));
    ui.muxes = new QTreeWidget(&dialog);
    ui.muxes->setObjectName(QStringLiteral("MuxListView"));
    ui.muxes->setColumnCount(2);
    ui.muxes->setRootIsDecorated(false);
    ui.muxes->setSelectionMode(QAbstractItemView::SingleSelection);
    muxLabel->setBuddy(ui.muxes);
    lists->addLayout(symbolsHead, 0, 0);
    lists->addWidget(muxLabel, 0, 1);
    lists->addWidget(ui.search, 1, 0);
    lists->addWidget(ui.symbols, 2, 0);
    lists->addWidget(ui.muxes, 1, 1, 2, 1);
    lists->addWidget(ui.symbolComment, 3, 0);
    lists->addWidget(ui.muxComment, 3, 1);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(1, 1);
    top->addLayout(lists, 1);

    ui.symbolsOptionsMenu = new QMenu(&dialog);
    ui.symbolsOptionsMenu->setObjectName(QStringLiteral("SymbolsOptionsPopupMenu"));
    QAction *sorted = ui.symbolsOptionsMenu->addAction(QString());
    sorted->setObjectName(QStringLiteral("SortedItem"));
    sorted->setCheckable(true);
    ui.symbolsOptionsMenu->addSeparator();
    auto *group = new QActionGroup(&dialog);
    static const char *const names[] = {"AcronymItem", "LongNameItem", "DecPGNItem", "HexPGNItem"};
    for (const char *const &name : names) {
        QAction *a = ui.symbolsOptionsMenu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        group->addAction(a);
        ui.j1939Options[size_t(&name - &names[0])] = a;
    }
    ui.sorted = sorted;

    // The message fields.
    auto *fields = new QGridLayout;
    int row = 0;
    auto addRow = [&](const char *labelName, QWidget *field, QLabel *after = nullptr) {
        auto *label = new QLabel(&dialog);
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
    ui.id = new QLineEdit(&dialog);
    ui.id->setObjectName(QStringLiteral("IdEdit"));
    ui.id->setMaxLength(8);
    ui.id->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWW")));
    auto *hexLabel = new QLabel(&dialog);
    hexLabel->setObjectName(QStringLiteral("HexLabel"));
    addRow("IDLabel", ui.id, hexLabel);

    ui.pgn = new QLineEdit(&dialog);
    ui.pgn->setObjectName(QStringLiteral("PGNEdit"));
    ui.pgn->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
    ui.pgnHexLabel = new QLabel(&dialog);
    ui.pgnHexLabel->setObjectName(QStringLiteral("PGNHexLabel"));
    addRow("PGNLabel", ui.pgn, ui.pgnHexLabel);
    ui.pgnLabel = dialog.findChild<QLabel *>(QStringLiteral("PGNLabel"));

    ui.dataLength = new QComboBox(&dialog);
    ui.dataLength->setObjectName(QStringLiteral("DataLengthComboBox"));
    ui.dataLength->setEditable(true);
    ui.dataLength->setMaxVisibleItems(16);
    ui.dataLength->setInsertPolicy(QComboBox::NoInsert);
    ui.dataLength->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 24);
    ui.j1939DataLength = new QLineEdit(&dialog);
    ui.j1939DataLength->setObjectName(QStringLiteral("J1939DataLengthEdit"));
    ui.j1939DataLength->setMaxLength(4);
    ui.j1939DataLength->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), ui.j1939DataLength));
    ui.j1939DataLength->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")));
    ui.j1939DataLength->setText(QStringLiteral("8"));
    QHBoxLayout *lengthRow = addRow("DataLengthLabel", ui.dataLength);
    lengthRow->insertWidget(1, ui.j1939DataLength);

    auto *dataRow = new QHBoxLayout;
    dataRow->setSpacing(2);
    auto *bytes = new QGridLayout;
    bytes->setSpacing(2);
    for (int i = 0; i < 8; ++i) {
        auto *edit = new QLineEdit(&dialog);
        edit->setObjectName(QStringLiteral("DataEdit%1").arg(i));
        edit->setMaxLength(2);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 10);
        edit->setProperty("tag", i);
        auto *label = new QLabel(QString::number(i), &dialog);
        label->setObjectName(QStringLiteral("DataLabel%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        bytes->addWidget(label, 0, i);
        bytes->addWidget(edit, 1, i);
        ui.data[size_t(i)] = edit;
        ui.dataLabels[size_t(i)] = label;
    }
    dataRow->addLayout(bytes);
    ui.dataEditButton = new QPushButton(QStringLiteral("..."), &dialog);
    ui.dataEditButton->setObjectName(QStringLiteral("DataEditButton"));
    ui.dataEditButton->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    dataRow->addWidget(ui.dataEditButton, 0, Qt::AlignBottom);
    dataRow->addStretch(1);
    ui.dataLabel = new QLabel(&dialog);
    ui.dataLabel->setObjectName(QStringLiteral("DataLabel"));
    ui.dataLabel->setBuddy(ui.data[0]);
    fields->addWidget(ui.dataLabel, row, 0, Qt::AlignBottom);
    fields->addLayout(dataRow, row, 1);
    ++row;

    ui.cycleTime = new QLineEdit(&dialog);
    ui.cycleTime->setObjectName(QStringLiteral("CycleTimeEdit"));
    ui.cycleTime->setFixedWidth(dialog.fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWW")));
    auto *ms = new QLabel(&dialog);
    ms->setObjectName(QStringLiteral("MsLabel"));
    QHBoxLayout *cycleRow = addRow("CycleTimeLabel", ui.cycleTime, ms);
    ui.paused = new QCheckBox(&dialog);
    ui.paused->setObjectName(QStringLiteral("PausedCheckBox"));
    cycleRow->insertWidget(2, ui.paused);
    cycleRow->insertSpacing(2, 12);

    // The notebook: message type, or the J1939 fields.
    ui.notebook = new QStackedWidget(&dialog);
    ui.notebook->setObjectName(QStringLiteral("Notebook"));
    auto *typeBox = new QGroupBox(&dialog);
    typeBox->setObjectName(QStringLiteral("MsgTypeGroupBox"));
    auto *typeLayout = new QGridLayout(typeBox);
    auto check = [&](const char *name, int r, int c) {
        auto *b = new QCheckBox(typeBox);
        b->setObjectName(QLatin1String(name));
        typeLayout->addWidget(b, r, c);
        return b;
    };
    ui.extended = check("ExtendedCheckBox", 0, 0);
    ui.rtr = check("RTRCheckBox", 1, 0);
    ui.singleShot = check("SingleShotCheckBox", 2, 0);
    ui.fd = check("FDCheckBox", 0, 1);
    ui.brs = check("BRSCheckBox", 1, 1);
    ui.esi = check("ESICheckBox", 2, 1);
    ui.fd->setText(QStringLiteral("CAN FD"));
    ui.notebook->addWidget(typeBox);
    auto *j1939Page = new QWidget(&dialog);
    auto *j1939Layout = new QGridLayout(j1939Page);
    j1939Layout->setContentsMargins(0, 0, 0, 0);
    auto j1939Label = [&](const char *name, QWidget *buddy, int r) {
        auto *l = new QLabel(j1939Page);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        j1939Layout->addWidget(l, r, 0);
        j1939Layout->addWidget(buddy, r, 1);
    };
    ui.priority = new QSpinBox(j1939Page);
    ui.priority->setObjectName(QStringLiteral("PriorityEdit"));
    ui.priority->setRange(0, 7);
    ui.source = new QComboBox(j1939Page);
    ui.source->setObjectName(QStringLiteral("SourceComboBox"));
    ui.destination = new QComboBox(j1939Page);
    ui.destination->setObjectName(QStringLiteral("DestinationComboBox"));
    for (QComboBox *box : {ui.source, ui.destination}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(20);
    }
    ui.hex = new QCheckBox(j1939Page);
    ui.hex->setObjectName(QStringLiteral("HexCheckBox"));
    j1939Label("PriorityLabel", ui.priority, 0);
    j1939Label("SourceLabel", ui.source, 1);
    j1939Label("DestinationLabel", ui.destination, 2);
    j1939Layout->addWidget(ui.hex, 3, 1);
    ui.notebook->addWidget(j1939Page);
    auto *notebookColumn = new QVBoxLayout;
    notebookColumn->addWidget(ui.notebook);
    notebookColumn->addStretch(1);
    fields->addLayout(notebookColumn, 0, 2, row, 1);
    fields->setColumnStretch(2, 1);
    top->addLayout(fields);

    auto *commentLabel = new QLabel(&dialog);
    commentLabel->setObjectName(QStringLiteral("CommentLabel"));
    ui.comment = new QLineEdit(&dialog);
    ui.comment->setObjectName(QStringLiteral("CommentEdit"));
    ui.comment->setMaxLength(4000);
    commentLabel->setBuddy(ui.comment);
    auto *commentRow = new QHBoxLayout;
    commentRow->addWidget(commentLabel);
    commentRow->addWidget(ui.comment, 1);
    top->addLayout(commentRow);

    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    buttons->addButton(QString(), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("CancelButton"));
    QPushButton *help = buttons->addButton(QString(), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setIcon(dialog.style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ui.buttons = buttons;
    top->addWidget(buttons);
}

} // namespace EditMessageLayout

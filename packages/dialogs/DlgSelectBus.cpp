/*
 * Lets the user tie a file to buses of the open project, in one modal form that yields a single
 * bus number and another that yields a comma-separated list of them. The three free functions at
 * the ends of the sections are the entry points: each builds a form on the stack, hands over its
 * inputs, runs it and reads the result while the form still exists. The lists are filled from the
 * application's connections at the first show event, so SetInputs has to come before execution.
 * TSelectConnectionsDialog serves two variants, fixed by a constructor flag.
 */
#include "packages/dialogs/DlgSelectBus.h"

#include "common/controls/ZentBevel.h"
#include "common/controls/ZentButton.h"
#include "common/controls/ZentColors.h"
#include "common/controls/ZentLabel.h"
#include "packages/dialogs/BusDialogsTexts.h"
#include "packages/dialogs/DialogImages.h"
#include "typelibs/Veltrix6/HostPrivate.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

// Symbols that are both sent and received count as send symbols too. Null entries are passed over,
// but the collection itself must exist; FillList tests that before the call.
int CountSendSymbols(IVTSymbols *symbols)
{
    int count = 0;
    for (int j = 1, n = symbols->Count(); j <= n; ++j)
        if (ComPtr<IVTSymbol> s = symbols->Item(Variant(int32_t(j)))) {
            const int d = s->XferDirection();
            if (d == vtXferSend || d == vtXferBidirectional)
                ++count;
        }
    return count;
}

// The rows (true, "1"), (false, "2"), (true, "4") give "1,4". The comma goes in front of each text
// but the first, so there is none at the end, and no ticked row gives an empty string.
QString JoinSelection(const QList<QPair<bool, QString>> &rows)
{
    QString selection;
    for (const auto &row : rows)
        if (row.first) {
            if (!selection.isEmpty())
                selection += QLatin1Char(',');
            selection += row.second;
        }
    return selection;
}

// ---------------------------------------------------------------- select bus

TSelectBusDialog::TSelectBusDialog(QWidget *parent) : TDialogFrame(parent, 0, false)
{
    // The texts of these dialogs are registered before the first of them is looked up further
    // down.
    BusDialogsTexts::Register();
    setObjectName(QStringLiteral("SelectBusDialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    auto *white = new QWidget(this);
    // A plain child widget does not paint its own background by default; without this the white
    // palette colour would have no effect.
    white->setAutoFillBackground(true);
    QPalette pal = white->palette();
    pal.setColor(QPalette::Window, Qt::white);
    white->setPalette(pal);
    auto *g = new QGridLayout(white);
    g->setContentsMargins(12, 12, 12, 12);
    auto *image = new QLabel(white);
    image->setPixmap(DialogImages::Picture(DialogImages::piQuestion, 32));
    DescriptionLabel = new TzentLabel(white);
    DescriptionLabel->setObjectName(QStringLiteral("DescriptionLabel"));
    DescriptionLabel->setWordWrap(true);
    QFont big = font();
    big.setPixelSize(16);
    DescriptionLabel->setFont(big);
    QPalette navy = DescriptionLabel->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    DescriptionLabel->setPalette(navy);
    DescriptionLabel2 = new TzentLabel(white);
    DescriptionLabel2->setObjectName(QStringLiteral("DescriptionLabel2"));
    DescriptionLabel2->setWordWrap(true);
    BusListBox = new QListWidget(white);
    BusListBox->setObjectName(QStringLiteral("BusListBox"));
    g->addWidget(image, 0, 0, Qt::AlignTop);
    g->addWidget(DescriptionLabel, 0, 1);
    g->addWidget(DescriptionLabel2, 1, 1);
    g->addWidget(BusListBox, 2, 1);
    g->setColumnStretch(1, 1);
    outer->addWidget(white, 1);
    auto *bevel = new TzentBevel(this);
    bevel->SetShape(bsTopLine);
    bevel->setFixedHeight(2);
    // The line colour is derived from the button colour of the current palette, so the bevel fits
    // the colour scheme in use when the dialog is built.
    const QColor line = ScaleColor(palette().color(QPalette::Button), 93);
    bevel->SetColor(ZentColors::MakeRGB(line.red(), line.green(), line.blue()));
    outer->addWidget(bevel);
    auto *buttons = CreateButtonRow();
    buttons->setContentsMargins(10, 6, 10, 0);
    outer->addLayout(buttons);
    OKButton->setObjectName(QStringLiteral("OkButton"));
    setWindowTitle(ZentGetResourceString(DlgSelectBus_Caption));
    resize(441, 292);
    // This reaches the override below, so a double click passes the same selection test as OK.
    connect(BusListBox, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

// Has to run before the dialog is shown, because showEvent reads both values and uses m_app to
// fill the list.
void TSelectBusDialog::SetInputs(IVTApplication *app, TSelectBusFileType fileType)
{
    m_app = app;
    m_FileType = fileType;
}

void TSelectBusDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    // Later show events must not run the rest again: the loop below appends to the list and would
    // double the entries.
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    // Transmit lists and trace files share the second text about messages; macros have one about
    // commands. The default branch serves sbTrace.
    switch (m_FileType) {
    case sbTransmitList:
        DescriptionLabel->setText(ZentGetResourceString(DlgSelectBus_OldTransmitList));
        DescriptionLabel2->setText(ZentGetResourceString(DlgSelectBus_MapMessages));
        break;
    case sbStandardMacro:
        DescriptionLabel->setText(ZentGetResourceString(DlgSelectBus_OldStandardMacro));
        DescriptionLabel2->setText(ZentGetResourceString(DlgSelectBus_MapCommands));
        break;
    default:
        DescriptionLabel->setText(ZentGetResourceString(DlgSelectBus_OldTraceFile));
        DescriptionLabel2->setText(ZentGetResourceString(DlgSelectBus_MapMessages));
        break;
    }
    Guard([this] {
        ComPtr<IVTConnections> connections = m_app->Connections();
        for (int i = 1, n = connections->Count(); i <= n; ++i)
            if (ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i)))) {
                // The item is appended to the list box, which owns it. The number is put in before
                // the name, so a percent sign in a connection name cannot be taken for a
                // placeholder.
                auto *item = new QListWidgetItem(QStringLiteral("%1 - %2").arg(c->Bus()).arg(c->Name()), BusListBox);
                // The number is kept apart from the display text, so accept reads it back without
                // parsing "1 - Name".
                item->setData(Qt::UserRole, c->Bus());
            }
        // Preselects the first entry so that OK works at once. An empty list has no current item,
        // and then only Cancel closes the dialog.
        if (BusListBox->count())
            BusListBox->setCurrentRow(0);
    });
}

void TSelectBusDialog::accept()
{
    // An item can be current without being selected, so both are tested. With a click that takes
    // the selection away, the current item remains but is no longer a choice.
    QListWidgetItem *item = BusListBox->currentItem();
    if (!item || !item->isSelected())
        return; // OK without an entry stays open
    // The bus is stored before the base class closes the dialog, since the caller reads Bus()
    // right after execution.
    m_nBus = item->data(Qt::UserRole).toInt();
    TDialogFrame::accept();
}

void TSelectBusDialog::reject()
{
    // Puts back the value for "no bus", whatever was stored before.
    m_nBus = -1;
    TDialogFrame::reject();
}

// Returns the chosen bus number, or -1 after Cancel and without an application. activeWindow may
// be null; the form then has no parent.
int SelectBusDialog(IVTApplication *app, TSelectBusFileType fileType)
{
    if (!app)
        return -1;
    TSelectBusDialog form(QApplication::activeWindow());
    form.SetInputs(app, fileType);
    return ExecPackageDialog(form) == QDialog::Accepted ? form.Bus() : -1;
}

// -------------------------------------------------------- select connections

TSelectConnectionsDialog::TSelectConnectionsDialog(QWidget *parent, bool sendSymbols)
    : TDialogFrame(parent, 0, false), m_bSendSymbols(sendSymbols)
{
    // The flag decides layout, texts and columns here and the choice of rows in FillList, so it is
    // fixed for the life of the form. Both variants keep the check box in column 0 and the bus
    // number in column 1; Selection depends on that order.
    BusDialogsTexts::Register();
    setObjectName(sendSymbols ? QStringLiteral("SelectConnections2Dialog") : QStringLiteral("SelectConnectionsDialog"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(10, 10, 10, 10);
    auto *image = new QLabel(this);
    image->setPixmap(DialogImages::Picture(DialogImages::piQuestion, 32));
    MessageLabel = new TzentLabel(this);
    MessageLabel->setWordWrap(true);
    FileNameLabel = new TzentLabel(this);
    QFont bold = font();
    bold.setBold(true);
    FileNameLabel->setFont(bold);
    HeaderLabel = new TzentLabel(this);
    HeaderLabel->setWordWrap(true);
    ConnectionsListView = new QTreeWidget(this);
    ConnectionsListView->setObjectName(QStringLiteral("ConnectionsListView"));
    ConnectionsListView->setRootIsDecorated(false);
    ConnectionsListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ConnectionsListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ConnectionsListView->header()->setSectionsClickable(false);
    ConnectionsListView->header()->setStretchLastSection(true);
    if (sendSymbols) {
        g->addWidget(HeaderLabel, 0, 0, 1, 2);
        // These three are created in both variants but get no place in the layout here. Left
        // visible they would lie over the other controls in the corner. FileNameLabel has to exist
        // all the same, as showEvent sets its text.
        MessageLabel->hide();
        FileNameLabel->hide();
        image->hide();
        setWindowTitle(ZentGetResourceString(DlgSelectConns2_Caption));
        HeaderLabel->setText(ZentGetResourceString(DlgSelectConns2_Header));
        ConnectionsListView->setHeaderLabels({QString(), ZentGetResourceString(DlgSelectConns2_Bus),
                                              ZentGetResourceString(DlgSelectConns2_Name),
                                              ZentGetResourceString(DlgSelectConns2_CurrentSymbols),
                                              ZentGetResourceString(DlgSelectConns2_SendSymbols)});
        resize(563, 243);
    } else {
        g->addWidget(image, 0, 0, 2, 1, Qt::AlignTop);
        g->addWidget(MessageLabel, 0, 1);
        g->addWidget(FileNameLabel, 1, 1);
        g->addWidget(HeaderLabel, 2, 0, 1, 2);
        setWindowTitle(ZentGetResourceString(DlgSelectConns_Caption));
        MessageLabel->setText(ZentGetResourceString(DlgSelectConns_Message));
        HeaderLabel->setText(ZentGetResourceString(DlgSelectConns_Header));
        ConnectionsListView->setHeaderLabels({QString(), ZentGetResourceString(DlgSelectConns_Bus),
                                              ZentGetResourceString(DlgSelectConns_Name),
                                              ZentGetResourceString(DlgSelectConns_CurrentSymbols)});
        resize(480, 290);
    }
    ConnectionsListView->setColumnWidth(0, 28);
    ConnectionsListView->setColumnWidth(1, 50);
    ConnectionsListView->setColumnWidth(2, 150);
    ConnectionsListView->setColumnWidth(3, 150);
    g->addWidget(ConnectionsListView, 3, 0, 1, 2);
    // Row 3 with the list takes all extra height; the rows of text above keep their natural size.
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    g->addLayout(CreateButtonRow(), 4, 0, 1, 2);
}

// Call this before the dialog is shown. The file name is shown as a label and decides the ticks in
// FillList; the send-symbols variant passes an empty one.
void TSelectConnectionsDialog::SetInputs(IVTApplication *app, const QString &fileName)
{
    m_app = app;
    m_strFileName = fileName;
}

void TSelectConnectionsDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown || event->spontaneous())
        return;
    m_bShown = true;
    CenterOnMainForm();
    FileNameLabel->setText(QFileInfo(m_strFileName).fileName());
    Guard([this] { FillList(); });
}

// Appends one row per listed connection, so it must run once per form; m_bShown in showEvent sees
// to that. The application must have been set.
void TSelectConnectionsDialog::FillList()
{
    ComPtr<IVTConnections> connections = m_app->Connections();
    for (int i = 1, n = connections->Count(); i <= n; ++i) {
        ComPtr<IVTConnection> c = connections->Item(Variant(int32_t(i)));
        if (!c)
            continue;
        // Column 0 has no text, as it carries the check box only.
        QStringList columns{QString(), QString::number(c->Bus())};
        bool ticked = false;
        if (m_bSendSymbols) {
            // Disabled connections and those with nothing to send are left out of this variant,
            // and whatever remains starts ticked.
            if (!c->IsEnabled())
                continue;
            ComPtr<IVTSymbols> symbols = c->Symbols();
            const int count = symbols ? CountSendSymbols(symbols.get()) : 0;
            if (count <= 0)
                continue;
            columns << c->Name() << c->SymbolsFileName() << QString::number(count);
            ticked = true;
        } else {
            // Here disabled connections are listed as well, marked by a prefix in front of the
            // name.
            columns << (c->IsEnabled() ? c->Name() : ZentGetResourceString(DlgSelectConns_Inactive) + QLatin1Char(' ') + c->Name())
                    << c->SymbolsFileName();
            // Ticks the connections that use the file already, comparing full names without regard
            // to case. The test for an empty name keeps connections without a symbols file from
            // matching an empty argument. If the private interface is not available, the row
            // starts unticked.
            if (auto priv = c.as<IConnection>())
                ticked = !m_strFileName.isEmpty() &&
                         priv->GetSymbolsFullName().compare(m_strFileName, Qt::CaseInsensitive) == 0;
        }
        auto *row = new QTreeWidgetItem(ConnectionsListView, columns);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        // The box is drawn only once a check state has been set, so unticked rows need the
        // explicit Unchecked.
        row->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Reads the ticks straight from the widget, in row order, taking the number from the text of
// column 1. With buses 1, 2 and 3 listed and 2 unticked it returns "1,3".
QString TSelectConnectionsDialog::Selection() const
{
    QList<QPair<bool, QString>> rows;
    for (int i = 0; i < ConnectionsListView->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = ConnectionsListView->topLevelItem(i);
        rows.append({row->checkState(0) == Qt::Checked, row->text(1)});
    }
    return JoinSelection(rows);
}

// An empty string stands for Cancel, for a missing application and for OK without a tick; callers
// cannot tell these apart.
QString SelectConnectionsDialog(IVTApplication *app, const QString &symbolsFileName)
{
    if (!app)
        return {};
    TSelectConnectionsDialog form(QApplication::activeWindow(), false);
    form.SetInputs(app, symbolsFileName);
    return ExecPackageDialog(form) == QDialog::Accepted ? form.Selection() : QString();
}

void SelectConnections2Dialog(IVTApplication *app, QString &selection)
{
    // Cleared before anything else, so Cancel or a missing application leaves an empty string and
    // not the caller's old value.
    selection.clear();
    if (!app)
        return;
    TSelectConnectionsDialog form(QApplication::activeWindow(), true);
    form.SetInputs(app, QString());
    if (ExecPackageDialog(form) == QDialog::Accepted)
        selection = form.Selection();
}

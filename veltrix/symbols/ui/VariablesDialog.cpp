#include "veltrix/symbols/ui/VariablesDialog.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/Variable.h"

#include "common/Format.h"
#include "common/controls/HexEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::function<void(QWidget *, const QString &)> g_errorBox = [](QWidget *parent, const QString &text) {
    QMessageBox::critical(parent, QString(), text);
};

QString res(const TResStringRec &r) { return ZentGetResourceString(r); }

// A value cell of a row with a value table or a bit offers the list; the
// user may still type a value.
class TValueDelegate final : public QStyledItemDelegate
{
public:
    TValueDelegate(TVariablesPresenter &p, QObject *parent) : QStyledItemDelegate(parent), m_presenter(p) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QStringList list = m_presenter.PickList(index.row(), 1, true);
        if (list.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(list);
        box->setMaxVisibleItems(12);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setEditText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            QString text = box->currentText();
            QString tableText;
            if (TVariablesPresenter::ParsePickEntry(text, &tableText))
                text = tableText;
            model->setData(index, text);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    TVariablesPresenter &m_presenter;
};

} // namespace

void TVariablesDialog::SetErrorBox(std::function<void(QWidget *, const QString &)> box) { g_errorBox = std::move(box); }

TVariablesDialog::TVariablesDialog(TMultiplexer &mux, const TDataBuff &data, bool readOnly, QWidget *parent)
    : QDialog(parent),
      m_presenter(mux, data, readOnly),
      m_pages(new QTabWidget(this)),
      m_grid(new QTableWidget(this)),
      m_longName(new QPlainTextEdit(this)),
      m_hint(new QLabel(res(DlgVariables_HintLabel), this)),
      m_rawBox(new QComboBox(this)),
      m_hex(new THexEditor(this)),
      m_size(new QLabel(this)),
      m_load(new QToolButton(this)),
      m_save(new QToolButton(this)),
      m_clear(new QToolButton(this)),
      m_ok(new QPushButton(res(Veltrix_OKButton), this)),
      m_cancel(new QPushButton(res(Veltrix_CancelButton), this))
{
    setObjectName(QStringLiteral("VariablesDialog"));
    setMinimumSize(150, 100);
    const QString symbol = mux.Symbol() ? mux.Symbol()->Name() : QString();
    const bool namedMux = mux.Name() != QLatin1String("<Empty>") && !mux.Name().isEmpty();
    const TResStringRec &caption = readOnly ? (namedMux ? DlgVariables_InspectSymbolAndMuxFmt : DlgVariables_InspectSymbolFmt)
                                            : (namedMux ? DlgVariables_EditSymbolAndMuxFmt : DlgVariables_EditSymbolFmt);
    setWindowTitle(namedMux ? ZentFormat(caption, {symbol, mux.Name()}) : ZentFormat(caption, {symbol}));

    auto *varPage = new QWidget(this);
    auto *varLayout = new QVBoxLayout(varPage);
    varLayout->addWidget(m_grid, 1);
    m_longName->setReadOnly(true);
    m_longName->setMaximumHeight(m_longName->fontMetrics().height() * 3);
    varLayout->addWidget(m_longName);
    varLayout->addWidget(m_hint);
    m_hint->setVisible(!readOnly);
    m_pages->addTab(varPage, res(DlgVariables_TabVariables));

    auto *rawPage = new QWidget(this);
    auto *rawLayout = new QVBoxLayout(rawPage);
    auto *top = new QHBoxLayout;
    auto *variableLabel = new QLabel(res(DlgVariables_VariableLabel), rawPage);
    variableLabel->setBuddy(m_rawBox);
    top->addWidget(variableLabel);
    top->addWidget(m_rawBox, 1);
    rawLayout->addLayout(top);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_hex, 1);
    auto *tools = new QVBoxLayout;
    for (auto [button, text] : {std::pair{m_load, &DlgVariables_MenuLoad}, std::pair{m_save, &DlgVariables_MenuSave},
                                std::pair{m_clear, &DlgVariables_MenuClear}}) {
        button->setText(res(*text).remove(u'&'));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    tools->addStretch();
    middle->addLayout(tools);
    rawLayout->addLayout(middle, 1);
    rawLayout->addWidget(m_size);
    m_pages->addTab(rawPage, res(DlgVariables_TabRawData));
    m_hex->SetNoSizeChange(true);
    m_load->setVisible(!readOnly);
    m_clear->setVisible(!readOnly);
    for (const TVariable *v : m_presenter.RawVariables())
        m_rawBox->addItem(v->Name());
    m_pages->setTabVisible(1, !m_presenter.RawVariables().empty());
    connect(m_rawBox, &QComboBox::currentIndexChanged, this, [this](int i) { ShowRawVariable(i); });
    connect(m_hex, &THexEditor::DataChanged, this, [this] { writeRawBack(); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_hex->ZeroAll();
        writeRawBack();
    });
    connect(m_load, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this);
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly))
            LoadBytes(f.readAll());
    });
    connect(m_save, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this);
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::WriteOnly))
            f.write(m_hex->Data());
    });

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TVariablesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TVariablesDialog::reject);
    if (readOnly) {
        m_ok->hide();
        m_cancel->setText(res(Veltrix_CloseButton));
        m_cancel->setDefault(true);
    } else {
        m_ok->setDefault(true);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
    buildGrid();
    if (!m_presenter.RawVariables().empty())
        ShowRawVariable(0);
    resize(std::max(width(), m_grid->horizontalHeader()->length() + 60), 360);
}

TVariablesDialog::~TVariablesDialog() = default;

void TVariablesDialog::buildGrid()
{
    m_filling = true;
    QStringList headers{res(DlgVariables_ColumnName)};
    if (m_presenter.HasSpnColumn())
        headers << res(DlgVariables_SPNColumn);
    headers << res(DlgVariables_ColumnValue) << res(DlgVariables_ColumnUnit) << res(DlgVariables_ColumnType)
            << res(DlgVariables_ColumnRange);
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(m_presenter.Count());
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegateForColumn(ValueColumn(), new TValueDelegate(m_presenter, m_grid));
    m_grid->setEditTriggers(m_presenter.ReadOnly() ? QAbstractItemView::NoEditTriggers
                                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                         QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < m_presenter.Count(); ++r) {
        const TVariable &v = *m_presenter.Variable(r);
        QStringList cells{v.Name()};
        if (m_presenter.HasSpnColumn())
            cells << (v.SPN() >= 0 ? QString::number(v.SPN()) : QString());
        cells << m_presenter.ValueText(r) << v.Unit() << TSignal::DataTypeToKeyword(v.DataType())
              << m_presenter.RangeText(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (c == ValueColumn()) {
                f |= Qt::ItemIsSelectable;
                if (m_presenter.Editable(r))
                    f |= Qt::ItemIsEditable;
            }
            item->setFlags(f);
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->resizeColumnsToContents();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setVisible(m_presenter.Count() > 0);
    if (m_presenter.Count() > 0)
        m_grid->setCurrentCell(0, ValueColumn());
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        m_longName->setPlainText(row >= 0 && row < m_presenter.Count() ? m_presenter.Variable(row)->LongName()
                                                                        : QString());
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == ValueColumn())
            CommitValue(item->row(), item->text());
    });
    m_filling = false;
}

void TVariablesDialog::showError(const QString &text)
{
    if (!text.isEmpty() && g_errorBox)
        g_errorBox(this, text);
}

bool TVariablesDialog::CommitValue(int row, const QString &text)
{
    QString error;
    const bool ok = m_presenter.Accept(row, text, &error);
    m_refused = !ok;
    m_filling = true;
    if (QTableWidgetItem *item = m_grid->item(row, ValueColumn())) {
        item->setText(m_presenter.AcceptedText(row));
        if (ok && m_presenter.Changed(row))
            item->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    m_filling = false;
    if (!ok)
        showError(error);
    return ok;
}

void TVariablesDialog::ShowRawVariable(int rawIndex)
{
    const QByteArray bytes = m_presenter.RawBytes(rawIndex);
    const QSignalBlocker block(m_hex);
    m_hex->SetData(bytes);
    m_size->setText(ZentFormat(DlgVariables_ByteCountFmt, {int(bytes.size())}));
}

void TVariablesDialog::writeRawBack()
{
    const int i = m_rawBox->currentIndex();
    m_presenter.WriteRawBytes(i, m_hex->Data());
    const TVariable *v = i >= 0 && i < int(m_presenter.RawVariables().size()) ? m_presenter.RawVariables()[size_t(i)]
                                                                              : nullptr;
    for (int r = 0; v && r < m_presenter.Count(); ++r)
        if (m_presenter.Variable(r) == v && v->BitCount() <= 64) {
            m_filling = true;
            m_grid->item(r, ValueColumn())->setText(m_presenter.AcceptedText(r));
            m_filling = false;
        }
}

void TVariablesDialog::LoadBytes(const QByteArray &file)
{
    if (file.isEmpty() || m_presenter.ReadOnly())
        return;
    const QSignalBlocker block(m_hex);
    m_hex->SetData(TVariablesPresenter::FitLoadedBytes(file, m_hex->DataSize()));
    writeRawBack();
}

// A value refused at OK keeps the dialog open, with the error shown.
void TVariablesDialog::accept()
{
    if (m_presenter.ReadOnly())
        return;
    m_refused = false;
    // An open value editor hands its text over first, as leaving the cell would.
    QWidget *editor = QApplication::focusWidget();
    if (editor && editor != m_grid && m_grid->isAncestorOf(editor))
        if (QAbstractItemDelegate *d = m_grid->itemDelegateForColumn(ValueColumn())) {
            emit d->commitData(editor);
            emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    if (m_refused)
        return;
    if (m_hex->hasFocus())
        writeRawBack();
    m_presenter.FinishOk();
    QDialog::accept();
}

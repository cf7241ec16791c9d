#include "veltrix/app/CallbackLibraryWnd.h"

#include "veltrix/app/AddInTexts.h"
#include "veltrix/app/CallbackLibrary.h"
#include "veltrix/app/CallbackLibraryManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Events of each page: General 0-1, Transmit 2-6, Receive 7-8.
constexpr int kFirstEvent[3] = {ceOnEnable, ceOnBeforeTransmit, ceOnReceive};
constexpr int kEventCount[3] = {2, 5, 2};
const char *const kInterface[3] = {"IVTCallbackLibraryEvent", "IVTTransmitEvent", "IVTReceiveEvent"};

// The value column offers the library's exports.
class TExportDelegate final : public QStyledItemDelegate
{
public:
    TExportDelegate(const TCallbackLibraryWindow *window, QObject *parent) : QStyledItemDelegate(parent), m_window(window) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItem(QString());
        if (const TCallbackLibrary *library = m_window->Library())
            box->addItems(library->Exports());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentText());
    }

private:
    const TCallbackLibraryWindow *m_window;
};

QString colored(const QString &text, const char *color) { return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(QLatin1String(color), text.toHtmlEscaped()); }

} // namespace

TCallbackLibraryWindow::TCallbackLibraryWindow(TCallbackLibrary *library, QWidget *parent)
    : QWidget(parent), m_library(library)
{
    setObjectName(QStringLiteral("CallbackLibraryWindow"));
    setWindowTitle(QStringLiteral("."));
    auto *layout = new QVBoxLayout(this);
    m_infoLabel = new QLabel(this);
    m_infoLabel->setObjectName(QStringLiteral("DllInfoLabel"));
    m_info = new QTableWidget(7, 2, this);
    m_info->setObjectName(QStringLiteral("DllInfoValueList"));
    m_info->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_info->horizontalHeader()->hide();
    m_info->verticalHeader()->hide();
    m_info->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_info->horizontalHeader()->setStretchLastSection(true);
    m_info->setSelectionMode(QAbstractItemView::NoSelection);
    const int rowHeight = fontMetrics().height() + 8;
    m_info->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_enabled = new QCheckBox(this);
    m_enabled->setObjectName(QStringLiteral("EnabledCheckBox"));
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    const char *const pageNames[3] = {"General", "Transmit", "Receive"};
    for (int p = 0; p < 3; ++p) {
        auto *page = new QWidget(m_pages);
        page->setObjectName(QLatin1String(pageNames[p]) + QStringLiteral("TabSheet"));
        auto *pageLayout = new QVBoxLayout(page);
        m_editors[p] = new QTableWidget(kEventCount[p], 2, page);
        m_editors[p]->setObjectName(QLatin1String(pageNames[p]) + QStringLiteral("ValueListEditor"));
        m_editors[p]->verticalHeader()->hide();
        m_editors[p]->verticalHeader()->setDefaultSectionSize(rowHeight);
        m_editors[p]->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        m_editors[p]->horizontalHeader()->setStretchLastSection(true);
        m_editors[p]->setItemDelegateForColumn(1, new TExportDelegate(this, m_editors[p]));
        m_labels[p] = new QLabel(page);
        m_labels[p]->setObjectName(QLatin1String(pageNames[p]) + QStringLiteral("FunctionLabel"));
        m_memos[p] = new QTextEdit(page);
        m_memos[p]->setObjectName(QLatin1String(pageNames[p]) + QStringLiteral("FunctionMemo"));
        m_memos[p]->setReadOnly(true);
        m_memos[p]->setFixedHeight(m_memos[p]->fontMetrics().height() * 3 + 12);
        pageLayout->addWidget(m_editors[p], 1);
        pageLayout->addWidget(m_labels[p]);
        pageLayout->addWidget(m_memos[p]);
        m_pages->addTab(page, QString());
        connect(m_editors[p], &QTableWidget::cellChanged, this, [this, p](int row, int column) { onCellChanged(p, row, column); });
    }
    // Only now: the filter reads every memo.
    for (QTextEdit *memo : m_memos)
        memo->viewport()->installEventFilter(this);
    layout->addWidget(m_infoLabel);
    layout->addWidget(m_info);
    layout->addWidget(m_enabled);
    layout->addWidget(m_pages, 1);
    m_info->setFixedHeight(m_info->verticalHeader()->defaultSectionSize() * 7 + 4);

    connect(m_enabled, &QCheckBox::clicked, this, [this](bool on) {
        if (m_library)
            m_library->SetIsEnabled(on);
    });
    if (m_library) {
        // The check box follows a switch made elsewhere (a failed export).
        m_library->OnEnabledChanged = [guard = QPointer<TCallbackLibraryWindow>(this)](bool on) {
            if (guard)
                guard->m_enabled->setChecked(on);
        };
        m_library->OnDestroying = [guard = QPointer<TCallbackLibraryWindow>(this)] {
            if (!guard)
                return;
            guard->m_library = nullptr;
            guard->UpdateTexts();
        };
    }
    UpdateTexts();
}

TCallbackLibraryWindow::~TCallbackLibraryWindow()
{
    if (m_library) {
        m_library->OnEnabledChanged = nullptr;
        m_library->OnDestroying = nullptr;
    }
}

TCallbackLibraryWindow *TCallbackLibraryWindow::CreateForFile(const QString &fileName, QWidget *parent)
{
    TCallbackLibraryManager *manager = TCallbackLibraryManager::Instance();
    return new TCallbackLibraryWindow(manager ? manager->Find(fileName) : nullptr, parent);
}

void TCallbackLibraryWindow::UpdateTexts()
{
    m_infoLabel->setText(ZentGetResourceString(CallbackLibraryWindow_DllInformation));
    m_enabled->setText(ZentGetResourceString(CallbackLibraryWindow_Enabled));
    m_pages->setTabText(0, ZentGetResourceString(CallbackLibraryWindow_TabGeneral));
    m_pages->setTabText(1, ZentGetResourceString(CallbackLibraryWindow_TabTransmit));
    m_pages->setTabText(2, ZentGetResourceString(CallbackLibraryWindow_TabReceive));
    for (int p = 0; p < 3; ++p) {
        m_editors[p]->setHorizontalHeaderLabels({ZentGetResourceString(CallbackLibraryWindow_Event),
                                                 ZentGetResourceString(CallbackLibraryWindow_DllFunction)});
        m_labels[p]->setText(ZentGetResourceString(CallbackLibraryWindow_FunctionPrototype));
    }
    fillInformation();
    m_fFilling = true;
    fillEditors();
    m_fFilling = false;
    applyScheme();
}

void TCallbackLibraryWindow::fillInformation()
{
    const TResStringRec *titles[7] = {&CallbackLibraryWindow_Version, &CallbackLibraryWindow_Description,
                                      &CallbackLibraryWindow_Company, &CallbackLibraryWindow_Copyright,
                                      &CallbackLibraryWindow_FileDate, &CallbackLibraryWindow_FileSize,
                                      &CallbackLibraryWindow_Exports};
    QString values[7];
    if (m_library) {
        const QLocale locale;
        values[0] = m_library->Version();
        values[1] = m_library->Description();
        values[2] = m_library->Company();
        values[3] = m_library->Copyright();
        if (m_library->FileDate().isValid())
            values[4] = locale.toString(m_library->FileDate().date(), QLocale::ShortFormat) + u' '
                        + locale.toString(m_library->FileDate().time(), QLocale::ShortFormat);
        values[5] = m_library->FileSizeText();
        values[6] = QString::number(m_library->GetExportsCount());
        for (QString &v : values)
            if (v.isEmpty())
                v = ZentGetResourceString(Veltrix_NotAvailableAbbrev);
    } else {
        for (QString &v : values)
            v = QStringLiteral(" ");
    }
    for (int r = 0; r < 7; ++r) {
        m_info->setItem(r, 0, new QTableWidgetItem(ZentGetResourceString(*titles[r])));
        auto *value = new QTableWidgetItem(values[r]);
        // A library without exports can have no callbacks: the count shows red.
        if (r == 6 && m_library && m_library->GetExportsCount() == 0)
            value->setForeground(Qt::red);
        m_info->setItem(r, 1, value);
    }
    m_info->clearSelection();
}

void TCallbackLibraryWindow::fillEditors()
{
    m_enabled->setEnabled(m_library != nullptr);
    m_enabled->setChecked(m_library && m_library->IsEnabled());
    for (int p = 0; p < 3; ++p) {
        m_editors[p]->setEnabled(m_library != nullptr);
        for (int r = 0; r < kEventCount[p]; ++r) {
            const int event = kFirstEvent[p] + r;
            auto *key = new QTableWidgetItem(m_library ? CallbackEventShownName(event) : QString());
            key->setFlags(key->flags() & ~Qt::ItemIsEditable);
            m_editors[p]->setItem(r, 0, key);
            m_editors[p]->setItem(r, 1, new QTableWidgetItem(m_library ? m_library->GetFunctionName(event) : QString()));
        }
    }
}

void TCallbackLibraryWindow::onCellChanged(int page, int row, int column)
{
    if (m_fFilling || !m_library || column != 1 || row < 0 || row >= kEventCount[page])
        return;
    const int event = kFirstEvent[page] + row;
    m_library->SetFunctionName(event, m_editors[page]->item(row, 1)->text());
    // A name the library does not export is not kept: show what is.
    m_fFilling = true;
    m_editors[page]->item(row, 1)->setText(m_library->GetFunctionName(event));
    m_fFilling = false;
}

void TCallbackLibraryWindow::SetRowFunction(int page, int row, const QString &name)
{
    if (QTableWidgetItem *item = m_editors[page]->item(row - 1, 1))
        item->setText(name);
}

void TCallbackLibraryWindow::ToggleScheme()
{
    m_fDark = !m_fDark;
    applyScheme();
}

void TCallbackLibraryWindow::applyScheme()
{
    const char *background = m_fDark ? "#000000" : "#F8F9FA";
    const char *plain = m_fDark ? "#DCDCDC" : "#000000";
    const char *type = m_fDark ? "#4EC9B0" : "#BA2121";
    const char *keyword = m_fDark ? "#569CD6" : "#408080";
    const char *function = m_fDark ? "#FFFFFF" : "#0000FF";
    for (int p = 0; p < 3; ++p) {
        const QString html = QStringLiteral("<pre style=\"margin:0\">") + colored(QStringLiteral("extern \"C\""), keyword)
                             + colored(QStringLiteral(" "), plain) + colored(QStringLiteral("HRESULT"), type)
                             + colored(QStringLiteral(" "), plain) + colored(QStringLiteral("FunctionName"), function)
                             + colored(QStringLiteral("(VTCallbackEvents::"), plain)
                             + colored(QLatin1String(kInterface[p]), type) + colored(QStringLiteral(" *pEvent);"), plain)
                             + QStringLiteral("</pre>");
        m_memos[p]->setHtml(html);
        m_memos[p]->setStyleSheet(QStringLiteral("QTextEdit { background: %1; border: %2; }")
                                      .arg(QLatin1String(background),
                                           m_fDark ? QStringLiteral("1px inset #404040") : QStringLiteral("1px solid #C8C8C8")));
    }
}

bool TCallbackLibraryWindow::eventFilter(QObject *watched, QEvent *event)
{
    for (QTextEdit *memo : m_memos) {
        if (!memo || watched != memo->viewport())
            continue;
        if (event->type() == QEvent::MouseButtonDblClick) {
            ToggleScheme();
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // A click removes any selection: the prototype is for reading.
            QTextCursor c = memo->textCursor();
            c.clearSelection();
            memo->setTextCursor(c);
        }
    }
    return QWidget::eventFilter(watched, event);
}

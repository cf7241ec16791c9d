/*
 * Builds a page of three lists, four links and a drop target, and turns what the user picks into a
 * status event or a help call. The constructor makes the widgets without texts; Initialize fills
 * them and sets the accepted file types, so it has to run before use and again after a language
 * change. A click and Enter both end in Choose, which reads the data stored on the item, while a
 * dropped file reaches the same event as a recent one through FileDropped. One event filter serves
 * the page and its lists: it handles the keys that cross list borders and keeps the selection with
 * the focused list.
 */
#include "symedit/ui/FrmStartup.h"

#include "symedit/model/SymRules.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/texts/FormStartupTexts.h"
#include "symedit/ui/texts/LocalizeTexts.h"

#include "common/HelpOpener.h"
#include "common/controls/ZentDropTarget.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace symedit {

namespace {

QString Text(const TResStringRec &r) { return ZentGetResourceString(r); }

// The order is shared with the captions array in Initialize and with m_links, and the ids are the
// ones OpenLink compares, so a change here has to be made in all of these places.
const char *const kLinkIds[] = {"userinterface", "howto", "homepage", "tutorials"};

// The recent list's two groups, files and "Open file...", stand apart by a gap above the
// first item of the second group (its group number in kGroupRole).
constexpr int kGroupRole = Qt::UserRole + 1;
constexpr int kGroupGap = 10;

// Makes the item that starts the second group taller and draws it lower by the same amount, so the
// gap belongs to that item's row and no dummy entry disturbs the row numbers.
class TGroupGapDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        return startsGroup(index) ? size + QSize(0, kGroupGap) : size;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted(option);
        // Only the top edge moves down. The height added in sizeHint is used up by this, and the
        // item is drawn at its normal height below the gap.
        if (startsGroup(index))
            shifted.rect.setTop(shifted.rect.top() + kGroupGap);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    // An item without a group number reads as 0. With three recent files "Open file..." is row 3,
    // in group 1 after a group 0 row, and gets the gap; with no recent files it is row 0 and gets
    // none.
    static bool startsGroup(const QModelIndex &index)
    {
        return index.row() > 0 && index.data(kGroupRole).toInt() == 1 &&
               index.sibling(index.row() - 1, 0).data(kGroupRole).toInt() == 0;
    }
};

// The icons come from the application's style. An index outside 0 to 3 gives an empty icon, and
// the item then shows its text alone.
QIcon ListImage(int index)
{
    QStyle *s = QApplication::style();
    switch (index) {
    case 0: return s->standardIcon(QStyle::SP_DirOpenIcon);
    case 1: return s->standardIcon(QStyle::SP_FileIcon);
    case 2: return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    case 3: return s->standardIcon(QStyle::SP_FileDialogContentsView);
    default: return {};
    }
}

// The list owns the new item, since it is passed as the parent. Without data the item holds an
// invalid QVariant, which Choose uses to tell "Open file..." from a recent path.
void AddItem(QListWidget *list, const QString &text, int image, const QVariant &data = {})
{
    auto *item = new QListWidgetItem(ListImage(image), text, list);
    item->setData(Qt::UserRole, data);
}

} // namespace

TStartupForm::TStartupForm(QWidget *parent) : QWidget(parent)
{
    setProperty("helpContext", 9000);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(pal);
    auto *panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    // The panel keeps this size and stays centred; a larger window just shows more of the grey
    // around it. The outer columns are fixed as well, so the recent list gets the width that
    // remains.
    panel->setFixedSize(650, 475);
    auto *outer = new QGridLayout(this);
    outer->addWidget(panel, 0, 0, Qt::AlignCenter);

    m_pTitle = new QLabel(panel);
    m_pTitle->setAutoFillBackground(true);
    QPalette strip = m_pTitle->palette();
    strip.setColor(QPalette::Window, QColor(245, 246, 247));
    strip.setColor(QPalette::WindowText, QColor(101, 133, 167));
    m_pTitle->setPalette(strip);
    m_pTitle->setFixedHeight(85);
    QFont titleFont = m_pTitle->font();
    titleFont.setPixelSize(32);
    titleFont.setBold(true);
    m_pTitle->setFont(titleFont);
    m_pTitle->setContentsMargins(12, 0, 0, 0);
    m_pIcon = new QLabel(panel);
    m_pIcon->setObjectName(QStringLiteral("imgAppIcon"));
    m_pIcon->setAutoFillBackground(true);
    m_pIcon->setPalette(strip);
    m_pIcon->setFixedHeight(85);
    m_pIcon->setContentsMargins(20, 0, 0, 0);
    m_pIcon->setPixmap(QIcon(QStringLiteral(":/SymEditImages/app.svg")).pixmap(48, 48));

    m_pNewLabel = new QLabel(panel);
    m_pRecentLabel = new QLabel(panel);
    m_pExternLabel = new QLabel(panel);
    m_pNew = makeList();
    m_pRecent = makeList();
    m_pRecent->setItemDelegate(new TGroupGapDelegate(m_pRecent));
    m_pExtern = makeList();
    auto *columns = new QGridLayout;
    columns->setContentsMargins(12, 8, 12, 0);
    columns->addWidget(m_pNewLabel, 0, 0);
    columns->addWidget(m_pRecentLabel, 0, 1);
    columns->addWidget(m_pExternLabel, 0, 2);
    columns->addWidget(m_pNew, 1, 0);
    columns->addWidget(m_pRecent, 1, 1);
    columns->addWidget(m_pExtern, 1, 2);
    m_pNew->setFixedWidth(200);
    m_pExtern->setFixedWidth(197);
    for (QLabel *l : {m_pNewLabel, m_pRecentLabel, m_pExternLabel}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    m_pLearnMore = new QLabel(panel);
    m_pResources = new QLabel(panel);
    auto *bottom = new QGridLayout;
    bottom->setContentsMargins(12, 6, 12, 8);
    bottom->addWidget(m_pLearnMore, 0, 0);
    bottom->addWidget(m_pResources, 0, 1);
    for (size_t i = 0; i < m_links.size(); ++i) {
        m_links[i] = new QLabel(panel);
        m_links[i]->setTextFormat(Qt::RichText);
        connect(m_links[i], &QLabel::linkActivated, this, [this](const QString &id) { OpenLink(id); });
        // Fills column by column: links 0 and 1 go to rows 1 and 2 under the "learn more" heading,
        // links 2 and 3 to the same rows under the resources heading.
        bottom->addWidget(m_links[i], 1 + int(i % 2), int(i / 2));
    }

    auto *box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto *titleStrip = new QHBoxLayout;
    titleStrip->setSpacing(0);
    titleStrip->addWidget(m_pIcon);
    titleStrip->addWidget(m_pTitle, 1);
    box->addLayout(titleStrip);
    // The lists were created as children of the form; joining the panel's layout makes them
    // children of the panel.
    box->addLayout(columns, 1);
    box->addLayout(bottom);

    m_pDrop = new TzentDropTarget(this);
    connect(m_pDrop, &TzentDropTarget::OnDrop, this, [this](TzentDropTarget *, const QString &f) { FileDropped(f); });
    // The form filters its own events too, so arrow keys work while the page itself has the focus
    // and no list does.
    installEventFilter(this);
}

QListWidget *TStartupForm::makeList()
{
    auto *list = new QListWidget(this);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setMouseTracking(true);
    list->setIconSize(QSize(16, 16));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setTextElideMode(Qt::ElideRight);
    QFont f = list->font();
    f.setPixelSize(12);
    list->setFont(f);
    list->installEventFilter(this);
    // The click has already updated the current item and the selection when this signal arrives,
    // so Choose sees the clicked item.
    connect(list, &QListWidget::itemClicked, this, [this, list] { Choose(list); });
    return list;
}

// Can be called repeatedly, as each list is cleared before it is filled. The order of the items
// matters: Choose tells the two imports apart by row, and the group gap needs "Open file..." last.
void TStartupForm::Initialize(const QVector<TRecentFileList::TEntry> &recent, bool arxmlLoaded, bool german)
{
    m_fGerman = german;
    m_pDrop->SetAssociate(this);
    m_pDrop->SetAcceptedFileExts(QStringLiteral(".sym .dbc"));
    m_pTitle->setText(Text(FormStartup_Caption));
    m_pNewLabel->setText(Text(FormStartup_Label_FileNewFormat));
    m_pNew->clear();
    // The format number is stored with the item and becomes the value of sstNewFile, so the
    // visible text can be translated freely.
    for (int v : {kFormat60, kFormat50, kFormat31})
        AddItem(m_pNew, ZentFormat(FormStartup_FormatItem, {FormatVersionToText(v)}), 1, v);
    m_pRecentLabel->setText(Text(FormStartup_Label_FileOpenLast));
    m_pRecent->clear();
    for (int i = 0; i < recent.size() && i < 10; ++i) {
        // At most ten entries are shown. Image 0 is the folder of "Open file...", so file images
        // start at 1: an ImageIndex of -1 or 0 gives image 1, and 2 gives image 3.
        AddItem(m_pRecent, recent[i].Caption, 1 + std::max(0, recent[i].ImageIndex), recent[i].Path);
        m_pRecent->item(i)->setStatusTip(recent[i].Path);   // the path in the status bar
    }
    AddItem(m_pRecent, Text(FormStartup_Cmd_File_Open), 0);
    m_pRecent->item(m_pRecent->count() - 1)->setData(kGroupRole, 1);
    m_pExternLabel->setText(Text(FormStartup_Label_Extern));
    m_pExtern->clear();
    AddItem(m_pExtern, Text(FormStartup_Cmd_File_ImportCANdb), 2);
    if (arxmlLoaded)
        AddItem(m_pExtern, Text(FormStartup_Cmd_File_ImportARXML), 3);
    m_pExtern->setEnabled(true);
    // The first items carry the focus mark but are not chosen: Enter alone chooses nothing.
    for (QListWidget *l : {m_pNew, m_pRecent, m_pExtern}) {
        // NoUpdate moves the current row without selecting it. Clearing rememberedRow matters as
        // well, or the next FocusIn would select a row remembered from the former contents.
        l->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        l->clearSelection();
        l->setProperty("rememberedRow", QVariant());
    }
    m_pLearnMore->setText(Text(FormStartup_Label_LearnMore));
    m_pResources->setText(Text(FormStartup_Label_InternetResources));
    const TResStringRec *captions[] = {&FormStartup_Label_UserInterface, &FormStartup_Label_HowTo,
                                       &FormStartup_Label_Homepage, &FormStartup_Label_Tutorials};
    for (size_t i = 0; i < m_links.size(); ++i)
        m_links[i]->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(kLinkIds[i]), Text(*captions[i]).toHtmlEscaped()));
    // Comes last, when the remembered rows are gone, so that taking the focus selects nothing.
    m_pNew->setFocus();
}

void TStartupForm::raise(TStartupStatusType type, const QVariant &value)
{
    if (OnStatusChanged)
        OnStatusChanged(this, type, value);
}

// Acts on a current item only if it is also selected, which keeps Enter without effect on a
// freshly filled page. In the recent list valid data means a path to open, invalid data means
// "Open file...".
void TStartupForm::Choose(QListWidget *list)
{
    QListWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return;
    if (list == m_pNew)
        raise(sstNewFile, item->data(Qt::UserRole).toInt());
    else if (list == m_pRecent)
        item->data(Qt::UserRole).isValid() ? raise(sstOpenLastFile, item->data(Qt::UserRole).toString())
                                           : raise(sstOpenFile, QString());
    else if (list == m_pExtern)
        raise(m_pExtern->row(item) == 0 ? sstExternDBC : sstExternARXML, QString());
}

// Checks the extension against the drop target's own list, so a direct call is filtered like a
// real drop. Other files are ignored without a message.
void TStartupForm::FileDropped(const QString &fileName)
{
    if (!TzentDropTarget::IsAcceptedFile(fileName, m_pDrop->AcceptedFileExts()))
        return;
    m_sDropFileToOpen = fileName;
    // The owner opens the file after the drop handling has returned.
    QTimer::singleShot(0, this, [this] { raise(sstOpenLastFile, m_sDropFileToOpen); });
}

// Translates a link id into a topic of the help file in the current language, for example "howto"
// into topic 2000 of SymEdit_deu.html when German is set. An unknown id does nothing.
void TStartupForm::OpenLink(const QString &id)
{
    QString topic = id;
    if (id == QLatin1String("userinterface"))
        topic = QStringLiteral("1000");
    else if (id == QLatin1String("howto"))
        topic = QStringLiteral("2000");
    else if (id == QLatin1String("homepage"))
        topic = Text(FormStartup_Link_Homepage);
    else if (id == QLatin1String("tutorials"))
        topic = Text(FormStartup_Link_Tutorials);
    else
        return;
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/SymEdit_") +
                         (m_fGerman ? QStringLiteral("deu") : QStringLiteral("enu")) + QStringLiteral(".html");
    ZentShowHelpFile(path, topic, Text(Localize_SHelpFileMissing));
}

// Goes round the three lists in a ring and leaves out the import list while it is disabled, as it
// could not take the focus. With no list given, right leads to the new-file list and left to the
// recent list.
QListWidget *TStartupForm::neighbour(QListWidget *list, bool right) const
{
    if (right) {
        if (list == m_pNew)
            return m_pRecent;
        if (list == m_pRecent)
            return m_pExtern->isEnabled() ? m_pExtern : m_pNew;
        return m_pNew;
    }
    if (list == m_pNew)
        return m_pExtern->isEnabled() ? m_pExtern : m_pRecent;
    if (list == m_pRecent)
        return m_pNew;
    return m_pRecent;
}

// True means the key is used up; false lets the list do its normal handling. Up and Down are
// therefore taken only at the ends: in a list of four, Down on row 3 goes to row 0, while Down on
// row 1 is left to Qt.
bool TStartupForm::handleKey(QListWidget *list, int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!list || list->count() <= 1)
            return false;
        const int row = list->currentRow();
        if (key == Qt::Key_Up && row == 0)
            list->setCurrentRow(list->count() - 1);
        else if (key == Qt::Key_Down && row == list->count() - 1)
            list->setCurrentRow(0);
        else
            return false;
        return true;
    }
    case Qt::Key_Right:
    case Qt::Key_Left:
        neighbour(list, key == Qt::Key_Right)->setFocus();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (list)
            Choose(list);
        // Enter in a list counts as used even when Choose found nothing selected.
        return list != nullptr;
    default: return false;
    }
}

bool TStartupForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *list = qobject_cast<QListWidget *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (list || watched == this)
            if (handleKey(list, static_cast<QKeyEvent *>(event)->key()))
                return true;
        break;
    case QEvent::FocusOut:
        // The list remembers its row and shows no selection while another has the focus.
        if (list) {
            // The row has to be stored before the selection is cleared. An invalid value records
            // that nothing was selected, so coming back does not select a row the user never
            // chose.
            list->setProperty("rememberedRow", list->selectedItems().isEmpty() ? QVariant() : QVariant(list->currentRow()));
            list->clearSelection();
        }
        break;
    case QEvent::FocusIn:
        if (list && list->property("rememberedRow").isValid()) {
            const int row = list->property("rememberedRow").toInt();
            if (row >= 0 && row < list->count())
                list->setCurrentRow(row);
        }
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace symedit

/*
 * Shows a navigator node: a property page on top, with header and hint, and lists in the tabs
 * below. ShowNode drives it: fillNodePage writes the page and the lists for the node's kind,
 * applyState sets tabs and actions, and showPage brings the page to the front. The fill comes
 * first because showPage looks at the enum list's current row. Pages are addressed by
 * TPropertyPage as index in the stack, and m_kind remembers the kind shown so that Retranslate can
 * rebuild the header. Clear returns to the empty page.
 */
#include "symedit/ui/PropertyArea.h"

#include "common/ZentResourceStrings.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/NodeImages.h"
#include "symedit/ui/PageEdits.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/NavigatorNode.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

namespace symedit {

namespace {

QWidget *tabPage(QTabWidget *tabs, int index, QLayout **layout)
{
    QWidget *page = tabs->widget(index);
    // The column is made on the first call for a tab and reused later. The index must name an
    // existing tab.
    if (!page->layout()) {
        auto *col = new QVBoxLayout(page);
        col->setContentsMargins(2, 2, 2, 2);
    }
    *layout = page->layout();
    return page;
}

// Only a change goes to Qt: QTabBar::setTabVisible with the visibility a tab
// already has clears the relayout that a new tab text asked for while the
// bar was hidden, and the tab then shows at its old text's width ("ymbo" for
// "Symbols" in a tab sized for "Items").
void showTab(QTabWidget *tabs, int index, bool shown)
{
    if (tabs->isTabVisible(index) != shown)
        tabs->setTabVisible(index, shown);
}

// The same for a tab's text: QTabBar takes any text, the one it shows too, as a new one,
// lays its tabs out anew and has the whole tab widget, the list in it included, repainted.
void setTabText(QTabWidget *tabs, int index, const QString &text)
{
    if (tabs->tabText(index) != text)
        tabs->setTabText(index, text);
}

} // namespace

namespace {

constexpr int kHeaderIconSize = 20, kHintIconSize = 16;

// A picture label at the left of a label, whose text then starts right of it.
QLabel *IconBefore(QLabel *label, const QString &name, int size)
{
    auto *icon = new QLabel(label);
    icon->setObjectName(name);
    icon->setFixedSize(size, size);
    // Mouse events pass through to the label, as if the picture were part of it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(label);
    row->setContentsMargins(4, 0, 0, 0);
    row->addWidget(icon, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    // The row starts 4 pixels in, so a 20-pixel picture ends at 24 and the text, indented by 26,
    // keeps 2 pixels of distance.
    label->setIndent(size + 6);
    return icon;
}

// The header's pictures 0 to 8 (folder, enum, symbol, multiplexer, variable, virtual
// variable, signal, message signal, key) are the navigator's pictures of those kinds.
QPixmap HeaderPicture(int icon)
{
    // The position is the header icon and the value the navigator's picture; picture 1 is skipped,
    // so header icon 3 is picture 4.
    static const int nodeImages[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
    // -1, the answer for kinds without an icon, gives an empty pixmap, which clears the label's
    // picture.
    if (icon < 0 || icon >= int(std::size(nodeImages)))
        return {};
    return NodeImage(nodeImages[icon]).pixmap(kHeaderIconSize, kHeaderIconSize);
}

} // namespace

TPropertyArea::TPropertyArea(TMainForm &form, TAppSymbols &model, QObject *parent)
    : QObject(parent), m_form(form), m_model(model)
{
    auto *notebook = form.findChild<QScrollArea *>(QStringLiteral("Notebook"));
    m_header = form.findChild<QLabel *>(QStringLiteral("TopHeaderGradient"));
    // Without a parent until setWidget below hands it to the scroll area, which then owns it.
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("PropertyPages"));
    m_pages = new TPropertyPages(m_stack, this);
    notebook->setWidget(m_stack);
    // The hint panel sits between the header and the pages.
    m_hint = new QLabel(notebook->parentWidget());
    m_hint->setObjectName(QStringLiteral("ErrorHintPanel"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->hide();
    m_hintIcon = IconBefore(m_hint, QStringLiteral("ErrorHintIcon"), kHintIconSize);
    if (m_header)
        m_headerIcon = IconBefore(m_header, QStringLiteral("TopHeaderIcon"), kHeaderIconSize);
    // Inserting at the notebook's own index pushes the notebook down, so the hint lands directly
    // above it.
    if (auto *col = qobject_cast<QVBoxLayout *>(notebook->parentWidget()->layout()))
        col->insertWidget(col->indexOf(notebook), m_hint);

    m_tabs = form.BottomTabs();
    QLayout *layout = nullptr;
    QWidget *elements = tabPage(m_tabs, tabElements, &layout);
    auto *view = new QTreeView(elements);
    view->setObjectName(QStringLiteral("ElementList"));
    layout->addWidget(view);
    m_list = new TElementList(view, model, this);
    QWidget *linked = tabPage(m_tabs, tabLinked, &layout);
    m_linked = new TLinkedListView(linked);
    m_linked->setObjectName(QStringLiteral("LinkedList"));
    layout->addWidget(m_linked);
    QWidget *attributes = tabPage(m_tabs, tabAttributes, &layout);
    m_attributes = new QTreeWidget(attributes);
    m_attributes->setObjectName(QStringLiteral("AttributeList"));
    m_attributes->setRootIsDecorated(false);
    m_attributes->setColumnCount(3);
    // F2 edits a row's value; the edit commits through the page edits.
    m_attributes->setEditTriggers(QAbstractItemView::EditKeyPressed);
    layout->addWidget(m_attributes);
    Retranslate();
    Clear();
    // Comes last because it receives this object, whose pages and lists must exist by then.
    m_edits = new TPageEdits(form, model, *this);
}

TPropertyArea::~TPropertyArea() = default;

// Valid while the stack holds its pages in the order of TPropertyPage.
TPropertyPage TPropertyArea::CurrentPage() const { return TPropertyPage(m_stack->currentIndex()); }

bool TPropertyArea::TabShown(TTab tab) const { return m_tabs->isTabVisible(int(tab)); }

void TPropertyArea::Retranslate()
{
    m_pages->RetranslateTexts();
    // The elements tab is left out here: its text depends on the node and is set by Clear and
    // fillNodePage.
    m_tabs->setTabText(tabLayout, ZentGetResourceString(Doc_TabLayout));
    m_tabs->setTabText(tabLinked, ZentGetResourceString(Doc_TabLinked));
    m_tabs->setTabText(tabAttributes, ZentGetResourceString(Doc_TabAttributes));
    m_attributes->setHeaderLabels({ZentGetResourceString(Doc_AttrValue), ZentGetResourceString(Doc_AttrName),
                                   ZentGetResourceString(Doc_AttrDescription)});
    if (m_kind != nkNone && m_header)
        m_header->setText(HeaderCaption(m_kind));
}

void TPropertyArea::setElementsCaption(const QString &text) { setTabText(m_tabs, tabElements, text); }

void TPropertyArea::HideHint() { m_hint->hide(); }

void TPropertyArea::Clear()
{
    m_kind = nkNone;
    m_list->Clear();
    m_stack->setCurrentIndex(ppEmpty);
    setElementsCaption(ZentGetResourceString(Doc_TabItems));
    // The elements tab is made visible and current before the others are hidden; hiding the
    // current tab would make Qt choose another one itself.
    showTab(m_tabs, tabElements, true);
    m_tabs->setCurrentIndex(tabElements);
    showTab(m_tabs, tabLayout, false);
    showTab(m_tabs, tabLinked, false);
    showTab(m_tabs, tabAttributes, false);
    if (m_header) {
        m_header->setText(QString());
    }
    HideHint();
}

void TPropertyArea::showPage(TNodeKind kind)
{
    m_kind = kind;
    const int page = PageOfKind(kind);
    // The scroll area sizes to the shown page only (the enum page fills it): after the first
    // time only the page left and the page shown change.
    if (page != m_sizedPage) {
        // A stacked layout takes the largest size hint of its pages but counts an Ignored page as
        // zero. Going from page 4 to page 6 sets 4 to Ignored and 6 to Preferred; while
        // m_sizedPage is negative, each page gets its policy.
        for (int i = 0; i < m_stack->count(); ++i)
            if (m_sizedPage < 0 || i == m_sizedPage || i == page)
                m_stack->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                                  i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
        m_sizedPage = page;
    }
    m_stack->setCurrentIndex(page);
    m_stack->updateGeometry();
    if (m_header) {
        m_header->setText(HeaderCaption(kind));
        m_headerIcon->setPixmap(HeaderPicture(HeaderIconOfKind(kind)));
    }
    const bool isEnum = kind == nkEnum;
    for (const char *name : {"Edit_EnumAddValue", "Edit_EnumSortByValuesAsc", "Edit_EnumSortByValuesDesc",
                             "Edit_EnumShowHexValue"})
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(isEnum);
    // The list is read only for an enum; deleting and editing need a current row, while adding and
    // sorting do not.
    const bool valueRow = isEnum && m_pages->Control<QTreeWidget>("EnumVarList")->currentItem();
    for (const char *name : {"Edit_EnumDelValue", "Edit_EnumEditValue"})
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(valueRow);
}

void TPropertyArea::ShowErrorHint(QTreeWidgetItem *node, TNodeKind kind)
{
    const TTreeNodeData *d = NodeDataOf(node);
    const TErrorObject *object = nullptr;
    // The symbols root stands for the model's own error; another node must carry an object of the
    // kind asked for. Kinds without a case below, such as enums and keys, end with no object and a
    // hidden hint.
    if (kind == nkSymbols)
        object = &m_model;
    else if (d && d->_Object() && d->Kind() == kind) {
        switch (kind) {
        case nkSymbol: object = d->_ObjectAsSymbol(); break;
        case nkMux: object = d->_ObjectAsMultiplexer(); break;
        case nkVariable: object = d->_ObjectAsVariable(); break;
        case nkSignal: object = d->_ObjectAsSignal(); break;
        case nkMsgSignal: object = d->_ObjectAsMessageSignal(); break;
        default: break;
        }
    }
    if (!object || !object->Error()) {
        HideHint();
        return;
    }
    const QString text = object->ErrorText();
    // A hint counts as such only at the root; elsewhere the same error type gets the warning
    // colour and icon.
    const bool isHint = kind == nkSymbols && object->Type_() == errHint;
    // A CR alone and a CR LF pair both end as one LF, since the LF is dropped before CR is turned
    // into it. The height below is taken from the raw text because HintPanelHeight counts carriage
    // returns; three lines give 60 pixels.
    m_hint->setText(QString(text).remove(QLatin1Char('\n')).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    m_hint->setFixedHeight(HintPanelHeight(text));
    // The selector names the panel, so the border does not reach the icon label inside it.
    m_hint->setStyleSheet(QStringLiteral("QLabel#ErrorHintPanel{border:1px solid %1;padding:2px;}").arg(HintBorderColor(isHint)));
    m_hintIcon->setPixmap(m_hint->style()
                              ->standardIcon(isHint ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning)
                              .pixmap(kHintIconSize, kHintIconSize));
    m_hint->show();
}

void TPropertyArea::applyState(const TNodeViewState &st)
{
    m_state = st;
    showTab(m_tabs, tabElements, st.ElementsTab);
    showTab(m_tabs, tabLayout, st.LayoutTab);
    showTab(m_tabs, tabLinked, st.LinkedTab);
    showTab(m_tabs, tabAttributes, st.AttributesTab);
    const std::pair<const char *, bool> actions[] = {
        {"Edit_AddEnum", st.AddEnum}, {"Edit_AddSymbol", st.AddSymbol}, {"Edit_AddMsgKey", st.AddMsgKey},
        {"Edit_AddMacroKey", st.AddMacroKey}, {"Edit_AddMultiplexer", st.AddMultiplexer},
        {"Edit_AddVariable", st.AddVariable}, {"Edit_AddAssignedSignal", st.InsertSignal},
        {"Edit_AddSignal", st.AddSignal}, {"Edit_AddVirtualVariable", st.AddVirtualVariable},
        {"Edit_DeleteAllItems", st.DeleteAll}, {"Edit_CloneItem", st.Clone}, {"Edit_RenameItem", st.Rename},
        {"Edit_DeleteItem", st.Delete}};
    for (const auto &[name, on] : actions)
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(on);
}

void TPropertyArea::showJ1939Attributes(int kind, const TCustomSignal &object)
{
    m_attributes->clear();
    const bool variable = kind == nkVariable;
    auto *slot = new QTreeWidgetItem(m_attributes, {object.Slot(), QStringLiteral("SLOT"), ZentGetResourceString(Doc_AttrSlot)});
    // The tag differs for variables and signals, so that an edited row can be traced to its field.
    slot->setData(0, Qt::UserRole, variable ? int(tags::VarSlot) : int(tags::SigSlot));
    auto *spn = new QTreeWidgetItem(m_attributes, {object.SPN(), QStringLiteral("SPN"), ZentGetResourceString(Doc_AttrSpn)});
    spn->setData(0, Qt::UserRole, variable ? int(tags::VarSPN) : int(tags::SigSPN));
    // Tree items are not editable by default, and without the flag the F2 trigger set in the
    // constructor has no effect.
    for (QTreeWidgetItem *row : {slot, spn})
        row->setFlags(row->flags() | Qt::ItemIsEditable);
}

void TPropertyArea::ShowNode(QTreeWidgetItem *node, bool recomputeMinMax)
{
    if (!node)
        return;
    // The guard must have a name: it then lives to the end of the call and spans filling, tabs and
    // page, while a temporary would end on this line.
    TPageEdits::TFilling filling(*m_edits);
    // Enums and keys do not reach ShowErrorHint, so the previous node's hint is removed first.
    HideHint();
    const TTreeNodeData *d = NodeDataOf(node);
    const TNodeKind kind = d ? d->Kind() : nkNone;
    const int format = m_model.FormatVersionAsInt();
    fillNodePage(node, kind, recomputeMinMax);
    applyState(NodeViewState(node, format));
    showPage(kind);
}

void TPropertyArea::fillNodePage(QTreeWidgetItem *node, TNodeKind kind, bool recompute)
{
    const TTreeNodeData *d = NodeDataOf(node);
    const int format = m_model.FormatVersionAsInt();
    // For nodes without a list of their own: empties the list and gives the tab its neutral
    // caption.
    auto items = [this] {
        m_list->Clear();
        setElementsCaption(ZentGetResourceString(Doc_TabItems));
    };
    switch (kind) {
    case nkEnums:
    case nkVirtualVars:
    case nkSignals:
    case nkMsgKeys:
    case nkMacroKeys: {
        // Holds the text records, not the texts, so the caption is fetched anew at each call.
        // value() gives null for an unknown kind and is dereferenced, so a kind added to the cases
        // above needs an entry here.
        static const QHash<int, const TResStringRec *> captions = {
            {nkEnums, &SYMObj_CatEnums}, {nkVirtualVars, &SYMObj_CatVirtualVars}, {nkSignals, &SYMObj_CatSignals},
            {nkMsgKeys, &SYMObj_CatMsgKeys}, {nkMacroKeys, &SYMObj_CatMacroKeys}};
        setElementsCaption(ZentGetResourceString(*captions.value(kind)));
        m_list->ShowRootList(kind);
        break;
    }
    case nkSymbols:
        m_pages->FillSymbolsPage(m_model);
        setElementsCaption(ZentGetResourceString(SYMObj_CatSymbols));
        m_list->ShowRootList(nkSymbols);
        ShowErrorHint(node, nkSymbols);
        break;
    case nkSymbol: {
        TSymbol &s = *d->_ObjectAsSymbol();
        m_pages->FillSymbolPage(s, format, m_model.NumberFormat() == nfHexadecimal);
        // Runs before the caption is chosen, because ListKind() below tells whether the symbol has
        // a list at all.
        m_list->ShowSymbolList(s);
        if (m_list->ListKind() == lkNone)
            setElementsCaption(ZentGetResourceString(Doc_TabItems));
        else if (s.IsMuxSymbol())
            setElementsCaption(ZentGetResourceString(Doc_TabMultiplexers));
        else
            setElementsCaption(ZentGetResourceString(format == kFormat60 ? Doc_TabVarsAndSignals : Doc_TabVariables));
        ShowErrorHint(node, nkSymbol);
        break;
    }
    case nkMux:
        m_pages->FillMultiplexerPage(*d->_ObjectAsMultiplexer(), format);
        setElementsCaption(ZentGetResourceString(format == kFormat60 ? Doc_TabVarsAndSignals : Doc_TabVariables));
        m_list->ShowMultiplexerList(*d->_ObjectAsMultiplexer());
        ShowErrorHint(node, nkMux);
        break;
    case nkVariable:
    case nkVirtualVar: {
        TVariable &v = *d->_ObjectAsVariable();
        // Done before the page is filled so that it shows the new limits. Limits without automatic
        // calculation are left alone.
        if (recompute && v.AutoCalcMinMax())
            v.RefreshMinMaxValues();
        m_pages->FillVariablePage(v, kind == nkVirtualVar, format);
        if (kind == nkVariable && v.IsJ1939())
            showJ1939Attributes(nkVariable, v);
        items();
        ShowErrorHint(node, kind);
        break;
    }
    case nkSignal:
    case nkMsgSignal: {
        const TMessageSignal *ms = kind == nkMsgSignal ? d->_ObjectAsMessageSignal() : nullptr;
        // A placed signal shows the page of the signal it refers to; ms is passed along so that
        // the page can tell the two cases apart.
        TSignal *s = ms ? ms->Signal() : d->_ObjectAsSignal();
        if (!s)
            break;
        m_pages->FillSignalPage(*s, ms, format);
        // The assigned items and the attributes belong to the signal itself, so a placed one
        // leaves both lists untouched.
        if (!ms) {
            QStringList names;
            std::vector<const void *> objects;
            m_model.GetAssignedSignals(s, names, &objects);
            QVector<TLinkedListView::TEntry> entries;
            // names and objects run in parallel: entry i pairs a caption with its object. The
            // const_cast is there because an entry takes a plain void pointer.
            for (int i = 0; i < names.size(); ++i)
                entries.append({names[i], const_cast<void *>(objects[size_t(i)])});
            m_linked->ClearItems();
            m_linked->Add(entries, true);
            setTabText(m_tabs, tabLinked, ZentGetResourceString(Doc_TabAssignedItems));
            showJ1939Attributes(nkSignal, *s);
        }
        items();
        ShowErrorHint(node, kind);
        break;
    }
    case nkEnum: {
        const TEnum &e = *d->_ObjectAsEnum();
        items();
        m_pages->FillEnumPage(e, format);
        QStringList names;
        std::vector<const void *> objects;
        // Cleared before the test, so an enum that nothing uses shows an empty list instead of the
        // previous node's items.
        m_linked->ClearItems();
        if (m_model.GetUsedVariables(&e, names, &objects)) {
            QVector<TLinkedListView::TEntry> entries;
            for (int i = 0; i < names.size(); ++i)
                entries.append({names[i], const_cast<void *>(objects[size_t(i)])});
            m_linked->Add(entries, true);
        }
        // Signals and enums share this tab, so each sets its caption anew.
        setTabText(m_tabs, tabLinked, ZentGetResourceString(Doc_TabUsedItems));
        break;
    }
    case nkMsgKey:
    case nkMacroKey: {
        items();
        QStringList freeKeys;
        m_model.Keys().GetFreeFunctionKeys(freeKeys);
        if (kind == nkMsgKey) {
            const auto &key = *static_cast<const TMessageKey *>(d->_Object());
            m_pages->FillMessageKeyPage(key, freeKeys, m_model.NumberFormat() == nfHexadecimal);
            m_pages->FillMsgKeyCombos(key, m_model);
        } else
            m_pages->FillMacroKeyPage(*d->_ObjectAsMacroKey(), freeKeys);
        break;
    }
    default: items(); break;
    }
}

} // namespace symedit

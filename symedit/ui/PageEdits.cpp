#include "symedit/ui/PageEdits.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/dialogs/DlgColumns.h"
#include "symedit/ui/dialogs/IdentifierCommands.h"
#include "symedit/ui/dialogs/ItemCommands.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>

namespace symedit {

namespace {

// How an edit's text reaches the model.
enum TEditCommit { ecText, ecName, ecCanId, ecIndex, ecPlaces, ecFloat, ecDefault };

TEditCommit editCommitOf(int tag)
{
    static const QHash<int, TEditCommit> kinds = [] {
        QHash<int, TEditCommit> k;
        for (int t : {4, 16, 28, 70, 300})
            k.insert(t, ecName);
        for (int t : {5, 6, 51, 80})
            k.insert(t, ecCanId);
        for (int t : {10, 13, 14, 20, 24, 25, 142, 251, 17, 18, 35, 36, 305, 320, 52})
            k.insert(t, ecIndex);
        for (int t : {48, 71, 316})
            k.insert(t, ecPlaces);
        for (int t : {40, 41, 309, 310})
            k.insert(t, ecFloat);
        for (int t : {43, 312, 321})
            k.insert(t, ecDefault);
        return k;
    }();
    return kinds.value(tag, ecText);
}

// Tags whose commit changes which controls of the page apply: the page is filled again.
bool refillsPage(int tag)
{
    static const QSet<int> tags = {50, 52, 53, 54, 55, 56, 57, 58, 59, 60, 63, 7, 8, 10, 18, 20, 30, 32, 33, 302, 303, 304, 42, 311, 62, 100, 130, 131, 132, 113, 115};
    return tags.contains(tag);
}

int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// The CAN ID typed in the number format, as the model reads it.
QString canIdText(QString text, bool hex)
{
    text = text.trimmed();
    if (!hex || text.isEmpty() || text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)
        || text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return text;
    return text + QLatin1Char('h');
}

int canIdNumber(QString text, bool hex)
{
    text = text.trimmed();
    bool ok = false;
    if (!hex)
        return text.toInt(&ok, 10);
    if (text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive))
        text.chop(1);
    const int n = text.toInt(&ok, 16);
    return ok ? n : 0;
}

int tagOf(const QWidget *w) { return w->property("tag").toInt(); }

} // namespace

TPageEdits::TPageEdits(TMainForm &form, TAppSymbols &model, TPropertyArea &area)
    : QObject(&area), m_form(form), m_model(model), m_area(area)
{
    m_commit = std::make_unique<TPropertyCommit>(model, &form.Misc(), *this);
    const auto controls = area.Pages().Stack()->findChildren<QWidget *>();
    for (QWidget *w : controls)
        if (w->property("tag").isValid())
            wire(w);
    form.CommitActiveEdit = [this] { CommitActiveEdit(); };
    area.List().Rows().SetCellCommit(
        [this](const TTreeNodeData &row, int tag, QString &text) {
            bool taken = true;
            guarded([&] { taken = commitCell(row, tag, text); });
            return taken;
        });
    if (auto *j1939 = area.Pages().Control<QAbstractButton>("btnEditJ1939IDFrom"))
        connect(j1939, &QAbstractButton::clicked, this, &TPageEdits::EditJ1939Id);
    if (auto *reset = area.Pages().Control<QAbstractButton>("btnSymbolsCanIdMaskReset"))
        connect(reset, &QAbstractButton::clicked, this, &TPageEdits::ResetMask);
    if (QAction *a = form.Action(QStringLiteral("Elements_ConfigureColumns")))
        connect(a, &QAction::triggered, this, &TPageEdits::ConfigureListColumns);
    if (QAction *a = form.Action(QStringLiteral("Elements_ResetColumns")))
        connect(a, &QAction::triggered, this, &TPageEdits::ResetListColumns);
}

void TPageEdits::ConfigureListColumns()
{
    QTreeWidgetItem *item = m_form.Misc().ActNode();
    const TTreeNodeData *node = NodeDataOf(item);
    if (!node)
        return;
    const TSymbolType type = ListTypeOf(item, m_model.FormatVersionAsInt());
    TMyColumns columns = m_model.Settings().GetColumns(node->Kind(), type);
    if (columns.isEmpty() || !ConfigureColumns(m_area.Pages().Stack()->window(), columns))
        return;
    m_model.Settings().SetColumns(node->Kind(), type, columns);
    showPageAgain();
}

void TPageEdits::ResetListColumns()
{
    QTreeWidgetItem *item = m_form.Misc().ActNode();
    const TTreeNodeData *node = NodeDataOf(item);
    if (!node)
        return;
    m_model.Settings().ResetColumns(node->Kind(), ListTypeOf(item, m_model.FormatVersionAsInt()));
    static const QSet<int> listed = {nkEnums, nkSymbols, nkSymbol, nkMux, nkVirtualVars, nkMsgKeys, nkMacroKeys};
    if (listed.contains(node->Kind()))
        showPageAgain();
}

void TPageEdits::EditJ1939Id()
{
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node || node->Kind() != nkSymbol)
        return;
    EditJ1939Identifier(m_area.Pages().Stack()->window(), *node->_ObjectAsSymbol(),
                        m_form.EditOptions().EditJ1939CanIdDlgHex, node, *this);
}

void TPageEdits::ResetMask()
{
    auto *mask = m_area.Pages().Control<TzentEdit>("eSymbolsCanIdMaskEx");
    // A typed mask is not lost to the reset.
    if (mask && mask->window()->focusWidget() == mask)
        mask->Commit();
    if (!ResetCANIdMask(m_model, &m_form.Misc()) || !mask)
        return;
    TFilling hold(*this);
    mask->setText(TPropertyPages::MaskText(m_model.CANIdMaskAsInt(), m_model.NumberFormat() == nfHexadecimal));
}

TPageEdits::~TPageEdits()
{
    m_form.CommitActiveEdit = nullptr;
}

void TPageEdits::wire(QWidget *control)
{
    if (auto *edit = qobject_cast<TzentEdit *>(control)) {
        connect(edit, &TzentEdit::OnUpdate, this, [this, edit] { guarded([&] { commitEdit(edit); }); });
        connect(edit, &TzentEdit::OnChange, this, [this, edit] { guarded([&] { editChanged(edit); }); });
    } else if (auto *colors = qobject_cast<TzentColorBox *>(control)) {
        connect(colors, &TzentColorBox::OnSelect, this, [this, colors] { guarded([&] { colorChosen(colors); }); });
    } else if (auto *combo = qobject_cast<TzentComboBox *>(control)) {
        connect(combo, &TzentComboBox::OnChange, this, [this, combo] { guarded([&] { choiceChanged(combo); }); });
    } else if (auto *check = qobject_cast<TzentCheckBox *>(control)) {
        connect(check, &QCheckBox::clicked, this, [this, check] { guarded([&] { checkClicked(check); }); });
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // Typed digits commit when confirmed, not per key.
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [this, spin](int v) { guarded([&] { spinChanged(spin, v); }); });
    }
}

// An exception must not leave a Qt event handler (it ends the program): the model's text
// goes to an error box and the page shows what the model holds.
void TPageEdits::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        AfxMessageBox(QString::fromStdString(e.what()), mtError, MsgButtons({mbOK}));
        showPageAgain();
    }
}

bool TPageEdits::blocked() const { return m_filling || m_form.Automatic() || m_commit->automatic; }

const TTreeNodeData *TPageEdits::activeNode() const { return NodeDataOf(m_form.Misc().ActNode()); }

void TPageEdits::CommitActiveEdit()
{
    // The window's own focus: it stands while another window is active, too.
    auto *edit = qobject_cast<TzentEdit *>(m_area.Pages().Stack()->window()->focusWidget());
    if (edit && m_area.Pages().Stack()->isAncestorOf(edit))
        edit->Commit();
}

void TPageEdits::editChanged(TzentEdit *edit)
{
    if (blocked())
        return;
    const int tag = tagOf(edit);
    if (tag == tags::MsgKeyDLC) {
        commitEdit(edit);
        return;
    }
    if ((tag != tags::SymbolCanIdFrom && tag != tags::SymbolCanIdTo) || !activeNode()
        || activeNode()->Kind() != nkSymbol)
        return;
    // An identifier beyond 11 bits needs the extended type: shown at once, committed with the type.
    if (canIdNumber(edit->text(), m_model.NumberFormat() == nfHexadecimal) < 2048)
        return;
    auto *type = m_area.Pages().Control<QComboBox>("cbSymbolType");
    if (!type || (type->currentIndex() != stStandard && type->currentIndex() != stFDStandard))
        return;
    TFilling hold(*this);
    type->setCurrentIndex(type->currentIndex() + 1);
}

TCommitResult TPageEdits::commitTyped(const TTreeNodeData *node, int tag, QString &text, TTyped &how)
{
    TCommitResult r;
    switch (editCommitOf(tag)) {
    case ecName:
        if (RejectNewName(node, text)) {
            how = tyNameRefused;
            return r;
        }
        r = m_commit->CommitText(node, text, tag);
        how = tyName;
        break;
    case ecCanId:
        text = canIdText(text, m_model.NumberFormat() == nfHexadecimal);
        r = m_commit->CommitText(node, text, tag);
        how = tyCanId;
        break;
    case ecIndex:
    case ecPlaces: {
        int value = numberOr(text, editCommitOf(tag) == ecPlaces ? 0 : -1);
        r = m_commit->CommitIndex(node, value, tag);
        text = QString::number(value);
        break;
    }
    case ecFloat: {
        bool ok = false;
        double value = QLocale().toDouble(text.trimmed(), &ok);
        if (!ok)
            value = text.trimmed().toDouble(&ok);
        if (!ok) {
            how = tyNoNumber;
            return r;
        }
        r = m_commit->CommitFloat(node, value, tag);
        text = TzentEdit::FloatToText(value);
        break;
    }
    case ecDefault: {
        QVariant value(text);
        r = m_commit->CommitDefault(node, value, tag);
        text = value.toString();
        break;
    }
    case ecText: r = m_commit->CommitText(node, text, tag); break;
    }
    return r;
}

void TPageEdits::commitEdit(TzentEdit *edit)
{
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    const int tag = tagOf(edit);
    QString text = edit->text();
    TTyped how = tyPlain;
    const TCommitResult r = commitTyped(node, tag, text, how);
    if (how == tyNameRefused) {
        AfxMessageBox(ZentGetResourceString(Doc_NameInUse), mtError, MsgButtons({mbOK}));
        TFilling hold(*this);
        edit->setText(text);
        return;
    }
    if (how == tyNoNumber) {
        showPageAgain();
        return;
    }
    if (!r.error.isEmpty()) {
        afterCommit(r, tag);
        return;
    }
    if ((how == tyName && r.accepted && r.changed) || (how == tyCanId && r.changed))
        refreshNodeText(how == tyName ? text : QString());
    if (!r.accepted || how == tyCanId) {
        TFilling hold(*this);
        edit->setText(text);
        edit->selectAll();
    }
    afterCommit(r, tag);
}

bool TPageEdits::commitCell(const TTreeNodeData &row, int tag, QString &text)
{
    if (blocked())
        return true;
    static const QSet<int> checks = {11, 12, 22, 23, 45, 46, 101, 130, 131, 132, 133, 134, 201, 314};
    TCommitResult r;
    TTyped how = tyPlain;
    if (checks.contains(tag)) {
        r = m_commit->CommitCheck(&row, text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0, tag);
    } else {
        r = commitTyped(&row, tag, text, how);
        if (how == tyNameRefused) {
            AfxMessageBox(ZentGetResourceString(Doc_NameInUse), mtError, MsgButtons({mbOK}));
            return false;
        }
    }
    if (!r.error.isEmpty())
        AfxMessageBox(r.error, mtError, MsgButtons({mbOK}));
    if (r.changed && r.accepted && how == tyName)
        if (QTreeWidgetItem *item = TSymbolHelper::GetNodeFromObject(row._Object(), m_form.MainTree()))
            item->setText(0, row.Kind() == nkSymbol ? TNavigatorTree::SymbolNodeText(*row._ObjectAsSymbol()) : text);
    return true;
}

void TPageEdits::choiceChanged(QWidget *w)
{
    auto *box = static_cast<QComboBox *>(w);
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node || box->currentIndex() < 0)
        return;
    const int tag = tagOf(box);
    const int at = box->currentIndex();
    TCommitResult r;
    static const QSet<int> byText = {31, 44, 313, 50, 63, 64, 100};
    if (tag == tags::SymbolsDecSep) {
        static const QString fixed[] = {QString(), QStringLiteral("."), QStringLiteral(",")};
        QString text = at == 0 ? QString(QLocale().decimalPoint()) : fixed[std::min(at, 2)];
        r = m_commit->CommitText(node, text, tag);
    } else if (byText.contains(tag)) {
        QString text = box->itemText(at);
        r = m_commit->CommitText(node, text, tag);
    } else if (tag == tags::MuxDFormat || tag == tags::VarDFormat || tag == tags::SigDFormat) {
        r = m_commit->CommitCheck(node, at == 1, tag);
    } else if (tag == tags::SymbolDataLen || tag == tags::MuxDataLen) {
        int value = numberOr(box->itemText(at), -1);
        r = m_commit->CommitIndex(node, value, tag);
    } else {
        int value = at;
        r = m_commit->CommitIndex(node, value, tag);
    }
    if (!r.accepted && r.error.isEmpty())
        showPageAgain();
    afterCommit(r, tag);
}

void TPageEdits::colorChosen(QWidget *w)
{
    auto *box = static_cast<TzentColorBox *>(w);
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    const TCommitResult r = m_commit->CommitColor(node, int(box->Selected()), tagOf(box));
    if (!r.accepted && r.error.isEmpty())
        showPageAgain();
    afterCommit(r, tagOf(box));
}

void TPageEdits::spinChanged(QWidget *w, int position)
{
    auto *spin = static_cast<QSpinBox *>(w);
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    const int tag = tagOf(spin);
    int value = position;
    const TCommitResult r = m_commit->CommitIndex(node, value, tag);
    if (!r.accepted && r.error.isEmpty()) {
        // A refused position does not stand: the up-down shows what the model holds.
        TFilling hold(*this);
        spin->setValue(value);
    }
    afterCommit(r, tag);
}

void TPageEdits::checkClicked(QWidget *w)
{
    auto *box = static_cast<QCheckBox *>(w);
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    const int tag = tagOf(box);
    const bool on = box->isChecked();
    const TCommitResult r = m_commit->CommitCheck(node, on, tag);
    if (!r.accepted && r.error.isEmpty()) {
        showPageAgain();
        return;
    }
    if (!r.changed)
        return;
    if (tag == tags::SymbolsUniqueVars && on && node->Kind() == nkSymbols)
        AfxMessageBox(ZentGetResourceString(Doc_UniqueVarsHint), mtInformation, MsgButtons({mbOK}));
    const bool customPlaces = (tag == tags::SymbolsCustomFloat && node->Kind() == nkSymbols)
                              || tag == tags::VarUseFloat || tag == tags::SigUseFloat;
    if (customPlaces)
        setDecimalPlacesControls(tag, on);
    afterCommit(r, tag, on);
}

void TPageEdits::setDecimalPlacesControls(int tag, bool on)
{
    const char *group = tag == tags::VarUseFloat ? "Var" : tag == tags::SigUseFloat ? "Sig" : "Symbols";
    const TPropertyPages &pages = m_area.Pages();
    auto *spin = pages.Control<QSpinBox>(QStringLiteral("ud%1FloatPrecision").arg(QLatin1String(group)));
    auto *label = pages.Control<QWidget>(QStringLiteral("lbl%1FloatPrecision").arg(QLatin1String(group)));
    TFilling hold(*this);
    if (spin) {
        if (!on)
            spin->setValue(0);
        spin->setEnabled(on);
    }
    if (label)
        label->setEnabled(on);
}

void TPageEdits::afterCommit(const TCommitResult &r, int tag, bool on)
{
    if (!r.error.isEmpty()) {
        // The model's own words; the controls show again what it holds.
        AfxMessageBox(r.error, mtError, MsgButtons({mbOK}));
        showPageAgain();
        return;
    }
    if (!r.changed)
        return;
    const bool automaticMinMaxOn = (tag == tags::VarAutoMinMax || tag == tags::SigAutoMinMax) && on;
    if (refillsPage(tag) && (r.accepted || automaticMinMaxOn))
        showPageAgain();
}

void TPageEdits::showPageAgain()
{
    if (QTreeWidgetItem *node = m_form.Misc().ActNode()) {
        TFilling hold(*this);
        m_area.ShowNode(node, false);
    }
}

// ------------------------------------------------------------ refresh port --

void TPageEdits::Refresh(TRefreshStep step, void *object, int kind, const QString &oldName)
{
    Q_UNUSED(object);
    Q_UNUSED(oldName);
    switch (step) {
    case rsErrorHint:
        if (QTreeWidgetItem *node = m_form.Misc().ActNode())
            m_area.ShowErrorHint(node, TNodeKind(kind));
        break;
    case rsListIcons: m_area.List().Rows().RefreshAll(); break;
    case rsCanIdFields: refreshNodeText(); showPageAgain(); break;
    case rsShowPageAgain:
    case rsMinMaxShown: showPageAgain(); break;
    case rsSymbolNode:
    case rsMsgKeyNode: refreshNodeText(); break;
    case rsEnumLists: m_area.Pages().RefreshEnumCombos(m_model); break;
    default: break;
    }
}

void TPageEdits::refreshNodeText(const QString &name)
{
    QTreeWidgetItem *item = m_form.Misc().ActNode();
    const TTreeNodeData *d = NodeDataOf(item);
    if (!d)
        return;
    switch (d->Kind()) {
    case nkSymbol: item->setText(0, TNavigatorTree::SymbolNodeText(*d->_ObjectAsSymbol())); break;
    case nkMsgKey: item->setText(0, TNavigatorTree::MessageKeyNodeText(*static_cast<TMessageKey *>(d->_Object()))); break;
    default:
        if (!name.isEmpty())
            item->setText(0, name);
        break;
    }
}

bool TPageEdits::IsShownNode(const TTreeNodeData *node) const { return node && node == activeNode(); }

} // namespace symedit

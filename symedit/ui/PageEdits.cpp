/*
 * Carries input from the property page's controls and the element list's cells into the model
 * through one TPropertyCommit, then brings the display back in line with the result. The
 * constructor wires the controls that have a "tag" property, and that tag picks the conversion,
 * the commit call and the follow-up. Page controls act on the active tree node, list cells on
 * their own row. Value changes run through guarded, and their handlers return while blocked() is
 * true. Code that writes to controls itself holds a TFilling, so that its own writes are not
 * committed as input.
 */
#include "symedit/ui/PageEdits.h"

#include "common/AfxMessageBox.h"
#include "common/controls/DlgEditData.h"
#include "common/ZentResourceStrings.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentComboBox.h"
#include "common/controls/ZentEdit.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/model/SymTypes.h"
#include "symedit/ui/ElementList.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/NavigatorTree.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/PropertyTags.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/ui/dialogs/DlgColumns.h"
#include "symedit/ui/dialogs/DlgEditVariables.h"
#include "symedit/ui/dialogs/MsgKeyBinding.h"
#include "symedit/ui/dialogs/IdentifierCommands.h"
#include "symedit/ui/dialogs/ItemCommands.h"
#include "symedit/ui/dialogs/LabelRename.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"
#include "symedit/views/core/IdText.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>

namespace symedit {

namespace {

// How an edit's text reaches the model.
enum TEditCommit { ecText, ecName, ecCanId, ecIndex, ecPlaces, ecFloat, ecDefault };

// An unlisted tag falls back to ecText, so the tag of a new number, name or ID field has to be
// entered here; otherwise its text goes to CommitText as typed. The table is built once, on the
// first call.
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
    static const QSet<int> tags = {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 63, 7, 8, 10, 18, 20, 30, 32, 33, 302, 303, 304, 38, 308, 42, 311, 62, 100, 130, 131, 132, 113, 115};
    return tags.contains(tag);
}

// Surrounding blanks are ignored, but the rest must be a whole decimal number: " 12 " gives 12,
// while "12h" or an empty text gives the fallback.
int numberOr(const QString &text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

// The CAN ID typed in the number format, as the model writes it: hexadecimal digits get the
// identifier's digit count and "h" (field: the edit's tag).
QString canIdText(QString text, bool hex, int field, bool extended)
{
    text = text.trimmed();
    // Text that already carries a hexadecimal mark, and text in decimal format, passes as typed; a
    // second "h" would spoil it.
    if (!hex || text.isEmpty() || text.endsWith(QLatin1Char('h'), Qt::CaseInsensitive)
        || text.startsWith(QLatin1Char('$')) || text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        return text;
    // ConvertIdText changes text in place. Where it returns false, the typed digits are kept and
    // get just the "h", so CommitText still receives them as hexadecimal. Tag 51 is converted
    // under field 5, the same as in idEditFocus.
    if (!ConvertIdText(text, 1, field == 51 ? 5 : field, extended, true))
        text += QLatin1Char('h');
    return text;
}

// Whether the node's element is extended (the identifier's digit count depends on it).
bool extendedElement(const TTreeNodeData *node)
{
    if (node && node->Kind() == nkSymbol)
        return node->_ObjectAsSymbol()->IsExtended();
    if (node && node->Kind() == nkMsgKey)
        return static_cast<TMessageKey *>(node->_Object())->IsExtended();
    return false;
}

// Reads an ID for the range test in editChanged. Unreadable text gives 0, which lies below the
// limit of 2048, so half-typed input switches nothing. In hexadecimal format "7FFh" gives 2047 and
// leaves the type alone, while "800h" gives 2048 and asks for the extended type.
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

bool isIdEdit(int tag) { return tag == 5 || tag == 6 || tag == 51 || tag == 80; }

// The symbol and multiplexer properties that bound message keys follow.
bool keysFollow(int tag)
{
    static const QSet<int> tags = {4, 7, 8, 10, 18, 20, 101, 201};
    return tags.contains(tag);
}

} // namespace

TPageEdits::TPageEdits(TMainForm &form, TAppSymbols &model, TPropertyArea &area)
    : QObject(&area), m_form(form), m_model(model), m_area(area)
{
    // Must exist before the wiring below, because blocked() reads m_commit and the handlers call
    // it first.
    m_commit = std::make_unique<TPropertyCommit>(model, &form.Misc(), *this);
    // The search runs once, here: a control added to the pages later, or given its tag later, is
    // not wired.
    const auto controls = area.Pages().Stack()->findChildren<QWidget *>();
    for (QWidget *w : controls)
        if (w->property("tag").isValid())
            wire(w);
    form.CommitActiveEdit = [this] { CommitActiveEdit(); };
    area.List().Rows().SetCellCommit(
        [this](const TTreeNodeData &row, int tag, QString &text) {
            // Starts as true, so a commit that throws counts as taken: guarded has then shown the
            // error, and the assignment never happens.
            bool taken = true;
            guarded([&] { taken = commitCell(row, tag, text); });
            return taken;
        });
    area.List().Rows().SetChoiceCommit([this](const TTreeNodeData &row, int tag, int index, QString &text) {
        guarded([&] { commitChoiceCell(row, tag, index, text); });
    });
    area.List().Rows().SetColorCommit([this](const TTreeNodeData &row, int tag, int color) {
        guarded([&] {
            if (blocked())
                return;
            const TCommitResult r = m_commit->CommitColor(&row, color, tag);
            if (!r.error.isEmpty())
                AfxMessageBox(r.error, mtError, MsgButtons({mbOK}));
        });
    });
    if (auto *j1939 = area.Pages().Control<QAbstractButton>("btnEditJ1939IDFrom"))
        connect(j1939, &QAbstractButton::clicked, this, &TPageEdits::EditJ1939Id);
    if (auto *reset = area.Pages().Control<QAbstractButton>("btnSymbolsCanIdMaskReset"))
        connect(reset, &QAbstractButton::clicked, this, &TPageEdits::ResetMask);
    // The "Convert..." link beside the format runs the Convert command (its checks included).
    if (auto *convert = area.Pages().Control<QAbstractButton>("lblSymbolsConvert"))
        connect(convert, &QAbstractButton::clicked, this, [this] {
            if (QAction *a = m_form.Action(QStringLiteral("File_Convert")); a && a->isEnabled())
                a->trigger();
        });
    // The tag is captured by an initialiser because C++17 does not let a lambda capture a
    // structured binding by name.
    for (auto [name, tag] : {std::pair{"btnVarEditDefData", 43}, std::pair{"btnSigEditDefData", 312},
                             std::pair{"btnMsgSigEditDefData", 321}})
        if (auto *b = area.Pages().Control<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, [this, tag = tag] { guarded([&] { EditDefaultData(tag); }); });
    if (auto *sym = area.Pages().Control<TzentComboBox>("cbMsgKey_Sym"))
        connect(sym, &TzentComboBox::OnChange, this, [this] { guarded([&] { MsgKeySymbolChosen(); }); });
    if (auto *mux = area.Pages().Control<TzentComboBox>("cbMsgKey_Mux"))
        connect(mux, &TzentComboBox::OnChange, this, [this] { guarded([&] { MsgKeyMuxChosen(); }); });
    if (auto *values = area.Pages().Control<QAbstractButton>("btnMsgKeyEditValues"))
        connect(values, &QAbstractButton::clicked, this, [this] { guarded([&] { EditKeyVariableValues(); }); });
    // The J1939 attribute rows: a changed value commits under the row's tag.
    connect(area.Attributes(), &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *row, int column) {
        // attributeChanged reads both the value and the tag from column 0, so a change in another
        // column is no commit.
        if (column == 0)
            guarded([&] { attributeChanged(row); });
    });
    // The two editors are kept as functions that can be replaced. EditDefaultData and
    // EditKeyVariableValues call them and take false as "nothing to store".
    EditData = [this](QWidget *owner, QVariant &value, int maxBits) {
        return EditDataBytes(owner, value, maxBits, [this](int context) { m_form.ShowHelp(context); });
    };
    EditKeyValues = [](QWidget *owner, TMessageKey &key, const TMultiplexor *mux) {
        return EditMessageKeyValues(owner, key, mux);
    };
    if (QAction *a = form.Action(QStringLiteral("Elements_ConfigureColumns")))
        connect(a, &QAction::triggered, this, &TPageEdits::ConfigureListColumns);
    form.BindContextPopup(area.List().View(), CmdContextPopupColumnMenu);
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
    // No dialog opens for an empty column set. The dialog edits the local set, which reaches the
    // settings only after it returns true, so a cancelled dialog leaves them as they were.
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
    // The text comes from the model's mask in the current number format; the hold keeps the
    // rewrite from being handled as typing.
    TFilling hold(*this);
    mask->setText(TPropertyPages::MaskText(m_model.CANIdMaskAsInt(), m_model.NumberFormat() == nfHexadecimal));
}

TPageEdits::~TPageEdits()
{
    // The function set in the constructor captures this object, so the form must not keep it any
    // longer than the object lives.
    m_form.CommitActiveEdit = nullptr;
}

void TPageEdits::wire(QWidget *control)
{
    const int tag = tagOf(control);
    // These controls also need focus events: ID edits change their form on entering and leaving,
    // and the data length boxes are checked for an empty entry on leaving.
    if (isIdEdit(tag) || tag == tags::SymbolDataLen || tag == tags::MuxDataLen)
        control->installEventFilter(this);
    // The first cast that fits decides, so a control class derived from another one in this chain
    // has to be tested before its base.
    if (auto *edit = qobject_cast<TzentEdit *>(control)) {
        connect(edit, &TzentEdit::OnUpdate, this, [this, edit] { guarded([&] { commitEdit(edit); }); });
        connect(edit, &TzentEdit::OnChange, this, [this, edit] { guarded([&] { editChanged(edit); }); });
    } else if (auto *colors = qobject_cast<TzentColorBox *>(control)) {
        connect(colors, &TzentColorBox::OnSelect, this, [this, colors] { guarded([&] { colorChosen(colors); }); });
    } else if (auto *combo = qobject_cast<TzentComboBox *>(control)) {
        connect(combo, &TzentComboBox::OnChange, this, [this, combo] { guarded([&] { choiceChanged(combo); }); });
    } else if (auto *check = qobject_cast<TzentCheckBox *>(control)) {
        // clicked is emitted for the user's action and not for setChecked, so filling the page
        // does not raise it; toggled would be emitted for both.
        connect(check, &QCheckBox::clicked, this, [this, check] { guarded([&] { checkClicked(check); }); });
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // Typed digits commit when confirmed, not per key.
        spin->setKeyboardTracking(false);
        // valueChanged is emitted for setValue as well. Code that sets the box therefore needs a
        // TFilling, or the value would go through a commit.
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

// True while m_filling is set, while the form reports Automatic() or while the commit object has
// its automatic flag set. Handlers that test it return before they touch the model, which stops a
// change of the display from coming back as a new commit.
bool TPageEdits::blocked() const { return m_filling || m_form.Automatic() || m_commit->automatic; }

const TTreeNodeData *TPageEdits::activeNode() const { return NodeDataOf(m_form.Misc().ActNode()); }

void TPageEdits::CommitActiveEdit()
{
    // The window's own focus: it stands while another window is active, too.
    auto *edit = qobject_cast<TzentEdit *>(m_area.Pages().Stack()->window()->focusWidget());
    // An edit that has the focus elsewhere in the window is not this class's to commit, hence the
    // test against the page stack.
    if (edit && m_area.Pages().Stack()->isAncestorOf(edit))
        edit->Commit();
}

void TPageEdits::editChanged(TzentEdit *edit)
{
    if (blocked())
        return;
    const int tag = tagOf(edit);
    // The key's DLC is committed on each change, while the other edits wait for OnUpdate.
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
    // Compares the box position with the type values directly, so the first entries of the box
    // have to keep the order of those values. A box that already shows an extended type is left
    // alone.
    if (!type || (type->currentIndex() != stStandard && type->currentIndex() != stFDStandard))
        return;
    TFilling hold(*this);
    // Relies on each extended type standing directly after its standard one. The hold stops
    // choiceChanged from committing the type before the ID itself is committed.
    type->setCurrentIndex(type->currentIndex() + 1);
}

// Shared by page edits and list cells. text goes in as typed and comes out as it should be
// displayed. how tells what kind of text it was, or that no commit took place (tyNameRefused,
// tyNoNumber); plain kinds do not set it, so the caller has to pass it in as tyPlain.
TCommitResult TPageEdits::commitTyped(const TTreeNodeData *node, int tag, QString &text, TTyped &how)
{
    TCommitResult r;
    switch (editCommitOf(tag)) {
    case ecName:
        // A refused name never reaches CommitText, so r carries no result of a commit and how has
        // to be looked at first.
        if (RejectNewName(node, text)) {
            how = tyNameRefused;
            return r;
        }
        r = m_commit->CommitText(node, text, tag);
        how = tyName;
        break;
    case ecCanId:
        // Has to come before the commit, as the digit count depends on whether this node's element
        // is extended.
        text = canIdText(text, m_model.NumberFormat() == nfHexadecimal, tag, extendedElement(node));
        r = m_commit->CommitText(node, text, tag);
        how = tyCanId;
        break;
    case ecIndex:
    case ecPlaces: {
        // Unreadable text becomes 0 for decimal places and -1 for the other index tags.
        // CommitIndex may correct value, so the text is made from it afterwards: the caller then
        // shows what was kept, not what was typed.
        int value = numberOr(text, editCommitOf(tag) == ecPlaces ? 0 : -1);
        r = m_commit->CommitIndex(node, value, tag);
        text = QString::number(value);
        break;
    }
    case ecFloat: {
        bool ok = false;
        // The locale's notation is tried first and wins where both could read the text. The second
        // try accepts a decimal point that the locale's own rules reject, for example where the
        // locale uses a comma.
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
    // Nothing was committed, so filling the page again replaces the unreadable text with the
    // model's number.
    if (how == tyNoNumber) {
        showPageAgain();
        return;
    }
    // With an error afterCommit shows the message and fills the page again, so the tree text and
    // the edit are not touched here.
    if (!r.error.isEmpty()) {
        afterCommit(r, tag);
        return;
    }
    // A name has to be accepted as well as changed before the tree shows it; for a CAN ID a change
    // is enough. The ID passes no text of its own for the node.
    if ((how == tyName && r.accepted && r.changed) || (how == tyCanId && r.changed))
        refreshNodeText(how == tyName ? text : QString());
    // A CAN ID is written back even when accepted, because canIdText may have added leading digits
    // and the "h" to what was typed.
    if (!r.accepted || how == tyCanId) {
        TFilling hold(*this);
        edit->setText(text);
    }
    edit->selectAll();
    // Comes last, since it may fill the whole page again, over the text and selection set above.
    afterCommit(r, tag);
}

// Returns false just for a refused name. A commit that ends with an error message still counts as
// taken, and so does a call that arrives while blocked.
bool TPageEdits::commitCell(const TTreeNodeData &row, int tag, QString &text)
{
    if (blocked())
        return true;
    // Cells of these tags hold a check state as text: "True" in upper or lower case means on, and
    // anything else means off.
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
    // The row's node shows the name and, for a symbol, what the model now holds of the cell.
    if (r.changed && ((how == tyName && r.accepted) || row.Kind() == nkSymbol))
        refreshElementNode(row._Object());
    // Passes the row and not the active node: the edited element is an entry of the list, and the
    // active node may be its parent.
    if (r.changed && r.accepted)
        updateMsgKeys(&row, tag);
    return true;
}

void TPageEdits::commitChoiceCell(const TTreeNodeData &row, int tag, int index, QString &text)
{
    if (blocked())
        return;
    // The tag decides which part of the choice counts: its text, its position as an on/off value,
    // or a number. A tag in none of the sets goes to CommitIndex with its position.
    static const QSet<int> byText = {44, 313, 106, 107, 125, 126};
    static const QSet<int> byOrder = {26, 37, 306};
    // The start and length choices also take a typed number.
    static const QSet<int> byNumber = {17, 18, 35, 36, 305};
    TCommitResult r;
    if (byText.contains(tag)) {
        r = m_commit->CommitText(&row, text, tag);
    } else if (byOrder.contains(tag)) {
        r = m_commit->CommitCheck(&row, index == 1, tag);   // entry 1 is Motorola
    } else {
        // byNumber is tested before the negative index is dropped, so a typed number that matches
        // no entry still counts: tag 17 with index -1 and text "24" commits 24. For the symbol
        // type the position alone is not enough, as its meaning depends on the J1939 columns
        // setting.
        int value = index;
        if (byNumber.contains(tag))
            value = numberOr(text, -1);
        else if (tag == tags::SymbolType)
            value = TSymbolHelper::IndexToSymbolType(index, m_model.Settings().ColumnsJ1939());
        else if (tag == tags::MuxDMode && index == 1)
            value = 2;   // the list offers Off and On (Standard) only
        else if (index < 0)
            return;
        r = m_commit->CommitIndex(&row, value, tag);
    }
    if (!r.error.isEmpty())
        AfxMessageBox(r.error, mtError, MsgButtons({mbOK}));
    if (!r.changed || !r.accepted)
        return;
    if (row.Kind() == nkSymbol)
        refreshElementNode(row._Object());
    updateMsgKeys(&row, tag);
    // A field's start or byte order moves the start cells of its neighbours too.
    if (tag == tags::MuxStart || tag == tags::MuxLength || tag == tags::MuxDFormat || tag == tags::VarDFormat)
        m_area.List().Rows().RefreshAll();
}

void TPageEdits::choiceChanged(QWidget *w)
{
    auto *box = static_cast<QComboBox *>(w);
    const TTreeNodeData *node = activeNode();
    // A box without a selection, as after it was cleared, has no value to commit.
    if (blocked() || !node || box->currentIndex() < 0)
        return;
    const int tag = tagOf(box);
    const int at = box->currentIndex();
    TCommitResult r;
    static const QSet<int> byText = {31, 44, 313, 50, 63, 64, 100};
    if (tag == tags::SymbolsDecSep) {
        // Entry 0 stands for the locale's separator and is resolved here, so the commit gets the
        // character itself: with a decimal comma locale, entry 0 and entry 2 both commit ",".
        // Positions above 2 are treated as 2, which keeps the array access in range.
        static const QString fixed[] = {QString(), QStringLiteral("."), QStringLiteral(",")};
        QString text = at == 0 ? QString(QLocale().decimalPoint()) : fixed[std::min(at, 2)];
        r = m_commit->CommitText(node, text, tag);
    } else if (byText.contains(tag)) {
        QString text = box->itemText(at);
        r = m_commit->CommitText(node, text, tag);
    } else if (tag == tags::MuxDFormat || tag == tags::VarDFormat || tag == tags::SigDFormat) {
        r = m_commit->CommitCheck(node, at == 1, tag);
    } else if (tag == tags::SymbolDataLen || tag == tags::MuxDataLen) {
        // The entry's text is committed and not its position, because the two can differ: in a
        // list built like DataLengthList for an FD type, entry 9 is length 12.
        int value = numberOr(box->itemText(at), -1);
        r = m_commit->CommitIndex(node, value, tag);
    } else {
        int value = at;
        r = m_commit->CommitIndex(node, value, tag);
    }
    // A refusal without a message would leave the refused entry standing in the box. With a
    // message, afterCommit fills the page again.
    if (!r.accepted && r.error.isEmpty())
        showPageAgain();
    if ((tag == tags::MsgKeyKey || tag == tags::MacroKeyKey) && r.changed && r.accepted)
        refreshElementNode(node->_Object());
        if ((tag == tags::VarEnum || tag == tags::SigEnum) && r.changed && r.accepted) {
        // A message signal gives null and thereby a disabled button. A kind other than the two
        // signal kinds is read as a variable, so such a node has to be one.
        const TCustomSignal *element = node->Kind() == nkSignal ? static_cast<const TCustomSignal *>(node->_ObjectAsSignal())
                                       : node->Kind() == nkMsgSignal ? nullptr
                                                                     : node->_ObjectAsVariable();
        if (auto *go = m_area.Pages().Control<QWidget>(tag == tags::VarEnum ? "btnVarEditEnum" : "btnSigEditEnum"))
            go->setEnabled(element && element->EnumAssigned());
    }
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
    // clicked is emitted after the box has switched, so this is already the new state.
    const bool on = box->isChecked();
    const TCommitResult r = m_commit->CommitCheck(node, on, tag);
    if (!r.accepted && r.error.isEmpty()) {
        showPageAgain();
        return;
    }
    // Ends a click that left the model as it was, before the hint and before the decimal places
    // controls are switched.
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
    // The name part is put into both control names: VarUseFloat leads to "udVarFloatPrecision" and
    // "lblVarFloatPrecision". A tag that is neither of the two tested means the symbols page.
    const char *group = tag == tags::VarUseFloat ? "Var" : tag == tags::SigUseFloat ? "Sig" : "Symbols";
    const TPropertyPages &pages = m_area.Pages();
    auto *spin = pages.Control<QSpinBox>(QStringLiteral("ud%1FloatPrecision").arg(QLatin1String(group)));
    auto *label = pages.Control<QWidget>(QStringLiteral("lbl%1FloatPrecision").arg(QLatin1String(group)));
    TFilling hold(*this);
    if (spin) {
        // Switching off also puts the shown places to 0. It happens under the hold, so spinChanged
        // does not commit that 0 as a value the user chose.
        if (!on)
            spin->setValue(0);
        spin->setEnabled(on);
    }
    if (label)
        label->setEnabled(on);
}

// Common end of the page commits. An error or an unchanged model ends it early. Otherwise the
// bound message keys are updated first and the page is filled after that, so that it shows the
// state at the end of both.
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
    if (r.accepted)
        updateMsgKeys(activeNode(), tag);
    const bool automaticMinMaxOn = (tag == tags::VarAutoMinMax || tag == tags::SigAutoMinMax) && on;
    if (refillsPage(tag) && (r.accepted || automaticMinMaxOn))
        showPageAgain();
}

void TPageEdits::showPageAgain()
{
    if (QTreeWidgetItem *node = m_form.Misc().ActNode()) {
        // ShowNode sets the page's controls, and their signals would run the commit handlers
        // without this hold. A caller that wants to change single controls afterwards has to do so
        // after this call, as the refill covers them.
        TFilling hold(*this);
        m_area.ShowNode(node, false);
    }
}

bool TPageEdits::IsShownNode(const TTreeNodeData *node) const { return node && node == activeNode(); }

void TPageEdits::ShowName(const TTreeNodeData &node)
{
    static const QHash<int, const char *> fields = {{nkEnum, "eEnumName"},  {nkSymbol, "eSymbolName"},
                                                    {nkMux, "eMuxName"},    {nkVariable, "eVarName"},
                                                    {nkVirtualVar, "eVarName"}, {nkSignal, "eSigName"}};
    auto *edit = m_area.Pages().Control<TzentEdit>(QLatin1String(fields.value(node.Kind(), "")));
    if (!edit)
        return;
    // The name shown here is read back from the node, so the edit's own change must not be
    // committed again.
    TFilling hold(*this);
    edit->SetAsString(node.Kind() == nkSymbol ? node._ObjectAsSymbol()->Name() : RenamedNodeText(node));
}

// --------------------------------------------------------- focus and leave --

bool TPageEdits::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut)
        return QObject::eventFilter(watched, event);
    if (auto *edit = qobject_cast<TzentEdit *>(watched)) {
        idEditFocus(edit, type == QEvent::FocusIn);
    } else if (auto *box = qobject_cast<QComboBox *>(watched); box && type == QEvent::FocusOut && !blocked()) {
        // A data length left empty shows the page again, with the length the model holds.
        if (box->currentIndex() < 0 || box->currentText().isEmpty())
            guarded([&] { showPageAgain(); });
    }
    // The event is watched and not consumed: the base class returns false, so the control still
    // handles its own focus change.
    return QObject::eventFilter(watched, event);
}

// Switches an ID edit between two forms of the same number: conversion 0 when the focus comes in
// and conversion 1, the one canIdText uses for commits, when it leaves. In decimal format there is
// just one form and nothing happens.
void TPageEdits::idEditFocus(TzentEdit *edit, bool in)
{
    if (blocked() || !edit->isEnabled() || m_model.NumberFormat() != nfHexadecimal)
        return;
    const int tag = tagOf(edit);
    const bool extended = extendedElement(activeNode());
    QString text = edit->text();
    // Leaving with the digits untouched brings the shown form back; a typed text is committed
    // by the edit itself right after this.
    if (!in && text != edit->CommittedText())
        return;
    TFilling hold(*this);
    if (ConvertIdText(text, in ? 0 : 1, tag == 51 ? 5 : tag, extended, true))
        edit->SetAsString(text);
    // Runs once the current event is done, because a mouse click that brings the focus places the
    // cursor afterwards and would drop the selection. With the edit as context object, the call is
    // dropped if the edit is destroyed first.
    if (in)
        QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}

void TPageEdits::attributeChanged(QTreeWidgetItem *row)
{
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    const int tag = row->data(0, Qt::UserRole).toInt();
    QString text = row->text(0);
    const TCommitResult r = m_commit->CommitText(node, text, tag);
    if (!r.error.isEmpty())
        AfxMessageBox(r.error, mtError, MsgButtons({mbOK}));
    // Changed but not accepted means that the model holds something other than the typed text, and
    // CommitText has left that value in text.
    if (r.changed && !r.accepted) {
        // The row shows what the element holds; its own change must not commit again.
        TFilling hold(*this);
        // Blocks the signals of the tree widget itself, so itemChanged is not emitted; its view
        // still hears of the new text from the item model and repaints.
        QSignalBlocker quiet(row->treeWidget());
        row->setText(0, text);
    } else if (r.changed && (tag == tags::VarSPN || tag == tags::SigSPN)) {
        showPageAgain();
    }
}

// ---------------------------------------------------------------- message keys --

void TPageEdits::updateMsgKeys(const TTreeNodeData *node, int tag)
{
    // Keys are brought along for format kFormat31 alone, and just for the tags in keysFollow;
    // another commit leaves them untouched.
    if (!node || !keysFollow(tag) || m_model.FormatVersionAsInt() != kFormat31)
        return;
    TSymbol *symbol = nullptr;
    const TMultiplexor *mux = nullptr;
    if (node->Kind() == nkSymbol) {
        symbol = node->_ObjectAsSymbol();
    } else if (node->Kind() == nkMux) {
        mux = node->_ObjectAsMultiplexer();
        // UpdateMsgKeys needs the symbol too, so a multiplexer brings its parent. For another node
        // kind symbol stays null and no key is looked at.
        symbol = mux->ParentSymbol();
    }
    if (!symbol)
        return;
    // The callback redraws the tree node and the list row of the key it is given. It also marks
    // the file as modified, so without an updated key this method leaves that flag alone.
    UpdateMsgKeys(m_model.Keys(), tag, *symbol, mux, [this](TMessageKey *key, TKeyUpdate) {
        Refresh(rsMsgKeyNode, key, nkMsgKey, QString());
        m_area.List().Rows().RefreshObject(key);
        m_form.Misc().SetFileModified(true);
    });
}

void TPageEdits::MsgKeySymbolChosen()
{
    const TTreeNodeData *node = activeNode();
    auto *sym = m_area.Pages().Control<QComboBox>("cbMsgKey_Sym");
    if (blocked() || !node || node->Kind() != nkMsgKey || !sym || sym->currentText().isEmpty())
        return;
    auto *key = static_cast<TMessageKey *>(node->_Object());
    // Entry 0 is "<None>": the key becomes free.
    const TKeySymbolChoice c = ChooseKeySymbol(*key, m_model, sym->currentIndex() > 0 ? sym->currentText() : QString());
    m_form.Misc().SetFileModified(true);
    Refresh(rsMsgKeyNode, key, nkMsgKey, QString());
    // Comes before the multiplexer box is set up, because filling the page afterwards would
    // overwrite the entries and the enabled states set below.
    showPageAgain();
    TFilling hold(*this);
    auto *mux = m_area.Pages().Control<QComboBox>("cbMsgKey_Mux");
    // Enabled first: a disabled choice forgets its item.
    mux->setEnabled(c.muxListEnabled);
    mux->clear();
    mux->addItems(c.muxNames);
    // A symbol that was found but leaves no choice of multiplexer shows its first entry. Otherwise
    // nothing is selected, and the user's pick goes through MsgKeyMuxChosen.
    mux->setCurrentIndex(c.found && !c.muxListEnabled ? 0 : -1);
    // A remote frame carries no data bytes, so an RTR key has no variable values to edit.
    m_area.Pages().Control<QWidget>("btnMsgKeyEditValues")->setEnabled(c.variablesEnabled && !key->IsRTR());
}

void TPageEdits::MsgKeyMuxChosen()
{
    const TTreeNodeData *node = activeNode();
    auto *box = m_area.Pages().Control<QComboBox>("cbMsgKey_Mux");
    if (blocked() || !node || node->Kind() != nkMsgKey || !box || box->currentIndex() < 0)
        return;
    auto *key = static_cast<TMessageKey *>(node->_Object());
    const TSymbol *symbol = key->Symbol();
    // Looks the multiplexer up by the shown name and not by position, so the box need not list the
    // entries in the symbol's order. A key without a symbol ends here.
    const TMultiplexor *chosen = symbol ? symbol->Multiplexors().GetMultiplexor(symbol->IndexOf(box->currentText())) : nullptr;
    if (!chosen)
        return;
    // Kept in a copy because showPageAgain may fill the box anew; the name then finds the entry
    // again, wherever it stands.
    const QString name = box->currentText();
    ChooseKeyMultiplexer(*key, *chosen);
    m_form.Misc().SetFileModified(true);
    showPageAgain();
    TFilling hold(*this);
    box->setCurrentIndex(box->findText(name));
    m_area.Pages().Control<QWidget>("btnMsgKeyEditValues")->setEnabled(!key->IsRTR());
}

void TPageEdits::EditKeyVariableValues()
{
    const TTreeNodeData *node = activeNode();
    // The key stays null for another node kind and goes to CheckKeyVariables like that, so this
    // check has to come before the key is dereferenced for the editor.
    TMessageKey *key = node && node->Kind() == nkMsgKey ? static_cast<TMessageKey *>(node->_Object()) : nullptr;
    auto *box = m_area.Pages().Control<QComboBox>("cbMsgKey_Mux");
    // With nothing selected the first entry's name is used, so the values can be edited without an
    // explicit choice in the box.
    const QString muxName = box->currentIndex() >= 0 ? box->currentText() : box->itemText(0);
    const TMultiplexor *mux = nullptr;
    const QString error = CheckKeyVariables(key, muxName, mux);
    if (!error.isEmpty()) {
        AfxMessageBox(error, mtError, MsgButtons({mbOK}));
        return;
    }
    // mux is filled by CheckKeyVariables through its reference parameter. The editor works on the
    // key itself, and the file is marked as modified only if it returns true.
    if (!mux || !EditKeyValues(m_area.Pages().Stack()->window(), *key, mux))
        return;
    m_form.Misc().SetFileModified(true);
    TFilling hold(*this);
    m_area.Pages().ShowDataBytes(*key);
    m_area.List().Rows().RefreshObject(key);
}

// ------------------------------------------------------------- default data --

void TPageEdits::EditDefaultData(int tag)
{
    const TTreeNodeData *node = activeNode();
    if (blocked() || !node)
        return;
    QVariant value;
    int bits = 0;
    const TNodeKind kind = node->Kind();
    // Each button passes the tag of its own default value field. Tag and node kind have to fit
    // together; if they do not, the method ends without opening an editor.
    if (tag == 43 && (kind == nkVariable || kind == nkVirtualVar)) {
        value = node->_ObjectAsVariable()->DefaultValue();
        bits = node->_ObjectAsVariable()->BitLength();
    } else if (tag == 312 && kind == nkSignal) {
        value = node->_ObjectAsSignal()->DefaultValue();
        bits = node->_ObjectAsSignal()->BitLength();
    } else if (tag == 321 && kind == nkMsgSignal && node->_ObjectAsMessageSignal()->Signal()) {
        // The default value belongs to the message signal, but the length comes from the signal it
        // refers to, which is why the condition first checks that there is one.
        value = node->_ObjectAsMessageSignal()->DefaultValue();
        bits = node->_ObjectAsMessageSignal()->Signal()->BitLength();
    } else {
        return;
    }
    // The bit length goes along as the editor's limit, and value is changed in place. After a
    // cancel nothing is committed.
    if (!EditData(m_area.Pages().Stack()->window(), value, bits))
        return;
    m_commit->CommitDefault(node, value, tag);
    // Filled again whatever the commit did, so the page shows the default value the model now
    // holds and not the one from the editor.
    showPageAgain();
}

} // namespace symedit

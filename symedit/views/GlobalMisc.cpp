/*
 * Keeps the editor state shared by the views: the active node, the file status, the layout colours
 * and options, and the one hint window. Setters store a value and then pass it on, by a signal or
 * through applyGridOptions, which writes all grid options at once. Layout requests are forwarded
 * to m_binding, which must be told of each change of grid or combo box. Options set while there is
 * no grid are kept and applied when SetLayoutGrid attaches one.
 */
#include "symedit/views/GlobalMisc.h"

#include "common/AfxTools.h"
#include "common/MyHintWindow.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentColors.h"
#include "common/controls/ZentControls.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/ArxmlInterface.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Symbol.h"
#include "symedit/views/BitGrid.h"
#include "symedit/views/GridBinding.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/core/MacroParser.h"
#include "symedit/views/core/WindowSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

namespace symedit {

namespace {

// 70 % silver, 30 % the window colour: the cells behind the data length.
TLayoutColor beyondDataColor()
{
    return GetMiddleRGB(ZentColors::clSilver, ZentColors::clWindow, 70);
}

} // namespace

TGLMisc::TGLMisc(TAppSymbols *model, QObject *parent)
    : QObject(parent), m_pModel(model), m_VarColor(beyondDataColor())
{
    m_binding = new TGridBinding(this);
    ResetColorDefinition();
    m_recentFiles = std::make_unique<TRecentFileList>(
        20, true, QStringLiteral("MRU"), QStringList{QStringLiteral(".sym"), QStringLiteral(".dbc"), QStringLiteral(".arxml")});
}

// The hint goes first, while its timer and window members still exist. The binding is then
// detached from the grid and the combo box, so it no longer holds widgets that this object is
// giving up.
TGLMisc::~TGLMisc()
{
    HideHint();
    m_recentFiles.reset();
    m_binding->SetGrid(nullptr);
    m_binding->SetMuxCombo(nullptr);
    m_LayoutGrid = nullptr;
    m_LayoutMuxCombo = nullptr;
}

void TGLMisc::SetVarSelected(int index, bool on)
{
    if (index >= 0 && index < TLayoutColors::kCount)
        m_VarSelected[size_t(index)] = on;
}

void TGLMisc::ResetColorDefinition()
{
    m_VarColor.Reset(beyondDataColor());
    m_LayoutTColor = ZentColors::ColorToRGB(ZentColors::clWindowText);
    m_LayoutSColor = 0;
}

// The table is reset to the beyond-data colour before the stream is read. The text colour and
// m_LayoutSColor are separate members and keep their values.
int TGLMisc::ReadColorFromStream(const QByteArray &stream, int size)
{
    m_VarColor.Reset(beyondDataColor());
    return m_VarColor.ReadFromStream(stream, size);
}

// The node is stored in every case, but its kind is kept only up to nkMsgSignal; a later kind, or
// a node without data, gives nkNone. The test depends on the order of the enum, so a new kind must
// be placed on the right side of that limit.
void TGLMisc::SetActNode(QTreeWidgetItem *node)
{
    m_actNode = node;
    const TTreeNodeData *data = NodeDataOf(node);
    m_actNodeKind = data && data->KindAsInt() <= nkMsgSignal ? data->Kind() : nkNone;
}

void TGLMisc::SetFileType(TFileType t)
{
    const bool changed = m_FileType != t;
    m_FileType = t;
    // Emitted after the member is set, so a slot that reads the type back gets the new one.
    if (changed)
        emit FileStatusChanged();
}

void TGLMisc::SetFileState(TFileState s)
{
    const bool changed = m_FileState != s;
    m_FileState = s;
    // The model receives the state on each call, even an unchanged one, and before the signal goes
    // out; the views are notified only of a real change.
    if (m_pModel)
        m_pModel->SetFileState(s);
    if (changed)
        emit FileStatusChanged();
}

// Without a file type the flag can be neither set nor cleared, so a caller that wants to clear it
// has to do so before setting ftNone.
void TGLMisc::SetFileModified(bool on)
{
    if (m_FileType == ftNone || m_fFileChanged == on)
        return;
    m_fFileChanged = on;
    emit FileStatusChanged();
}

QString TGLMisc::OpenFileNameShort() const
{
    // The parts are joined without a separator, so the path must already end in one. Only this
    // local copy is shortened; the members keep the full name.
    QString name = m_strFilePath + m_strFileName;
    AfxAbbreviateName(name, 30, true);
    return name;
}

void TGLMisc::SetLanguage(int language)
{
    m_nLanguage = language;
    if (m_LayoutGrid)
        m_LayoutGrid->Grid()->SetLanguage(GetCurrentLanguage());
    // The ARXML interface gets the language only if its library is already loaded; one that is
    // loaded later learns nothing from this call.
    if (ArxmlInterface().IsDllLoaded())
        ArxmlInterface().SetLanguage(language);
}

// German gives 7; every other system language falls back to 9.
int TGLMisc::SystemLanguage()
{
    return QLocale::system().language() == QLocale::German ? 7 : 9;
}

void TGLMisc::SetLayoutGrid(TzentBitGrid *grid)
{
    if (m_LayoutGrid == grid)
        return;
    m_LayoutGrid = grid;
    if (grid)
        grid->Grid()->setWhatsThis(QStringLiteral("12000"));   // the help context of the layout
    // A null grid also passes through here: the binding lets go of the old one, and
    // applyGridOptions returns at once. The member must be set before that call, since it is what
    // applyGridOptions works on.
    m_binding->SetGrid(grid);
    applyGridOptions();
}

void TGLMisc::SetLayoutMuxCombo(QComboBox *combo)
{
    if (m_LayoutMuxCombo == combo)
        return;
    m_LayoutMuxCombo = combo;
    m_binding->SetMuxCombo(combo);
}

void TGLMisc::SetEditorWindow(IEditorWindow *window) { m_binding->SetWindow(window); }
void TGLMisc::ReadLayoutInfo(QTreeWidgetItem *node, bool force) { m_binding->ReadLayoutInfo(node, force); }
void TGLMisc::RefreshLayout(TSymbol *symbol) { m_binding->RefreshLayout(symbol); }
void TGLMisc::RefreshLayoutMuxCombo(const TMultiplexors *muxes) { m_binding->RefreshLayoutMuxCombo(muxes); }
void TGLMisc::RefreshGridDataLength(int length, bool automatic) { m_binding->RefreshGridDataLength(length, automatic); }

void TGLMisc::RefreshMuxInGrid(const QString &name, int bitStart, int bitLength, bool motorola)
{
    m_binding->RefreshMuxInGrid(name, bitStart, bitLength, motorola);
}

void TGLMisc::RefreshVarOrSigInGrid(const QString &name, int bitStart, int bitLength, bool motorola,
                                    const QString &oldName)
{
    m_binding->RefreshVarOrSigInGrid(name, bitStart, bitLength, motorola, oldName);
}

void TGLMisc::SetLayoutGridAutoSize(bool on)
{
    if (m_fLGridAutoSize == on)
        return;
    m_fLGridAutoSize = on;
    applyGridOptions();
}

void TGLMisc::SetLayoutGridAutoDataLen(bool on)
{
    if (m_fLGridAutoDataLen == on)
        return;
    m_fLGridAutoDataLen = on;
    applyGridOptions();
}

void TGLMisc::SetLayoutTextStyle(TLayoutTextStyle style)
{
    if (style > ltsBoth || style == m_LTextStyle)
        return;
    auto drawsText = [](TLayoutTextStyle s) { return s == ltsText || s == ltsBoth; };
    // Only a change in whether text is drawn needs a repaint. Going from ltsText to ltsBoth stores
    // the style without a signal, as both draw text.
    const bool repaint = drawsText(style) != drawsText(m_LTextStyle);
    m_LTextStyle = style;
    if (repaint)
        emit LayoutChanged();
}

void TGLMisc::SetLayoutBitIndex(int index)
{
    if ((index != 0 && index != 1) || index == m_nLGridBIndex)
        return;
    m_nLGridBIndex = index;
    applyGridOptions();
}

void TGLMisc::SetDispFrmtMotorola(TMotorolaFormat f)
{
    if (f == m_MotorolaFrmt)
        return;
    m_MotorolaFrmt = f;
    applyGridOptions();
}

void TGLMisc::SetDispFrmtIntel(TIntelFormat f)
{
    if (f == m_IntelFrmt)
        return;
    m_IntelFrmt = f;
    applyGridOptions();
}

// Writes the whole set rather than the one changed option, so a newly attached grid and a single
// setter take the same path. A new option needs its line here, before the closing Refresh.
void TGLMisc::applyGridOptions()
{
    if (!m_LayoutGrid)
        return;
    TCustomBitGrid *g = m_LayoutGrid->Grid();
    // Only the csRow bit is switched; the other auto-size bits of the grid stay as they were.
    g->SetCellAutoSize(m_fLGridAutoSize ? g->CellAutoSize() | csRow : g->CellAutoSize() & ~unsigned(csRow));
    g->SetAutoDataLength(m_fLGridAutoDataLen);
    g->SetBitIndex(m_nLGridBIndex == 1 ? biInvert : biNormal);
    g->SetLanguage(GetCurrentLanguage());
    g->Variables().SetMotorolaFormat(m_MotorolaFrmt);
    g->Variables().SetIntelFormat(m_IntelFrmt);
    g->Refresh();
}

void TGLMisc::ActivateHint(QWidget *owner, const QString &hint, int x, int y)
{
    // A repeated request for the hint already shown changes nothing: it neither moves the window
    // nor restarts its timer, so small mouse moves don't make it flicker or last longer. If the
    // owner has deleted the window, the pointer is null and the hint is built again.
    if (hint == m_strHintText && m_wndHint)
        return;
    HideHint();
    if (hint.isEmpty())
        return;
    m_wndHint = new TMyHintWindow(owner);
    QPalette pal = m_wndHint->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    m_wndHint->setPalette(pal);
    QRect r = m_wndHint->CalcHintRect(200, hint);
    r.moveTo(x, y);
    m_wndHint->ActivateHint(r, hint);
    // Stored after HideHint, which clears the text, so that the next call can recognise the same
    // hint.
    m_strHintText = hint;
    // The timer is created with the first hint and then reused, so the connection to HideHint is
    // made once.
    if (!m_idHintTimer) {
        m_idHintTimer = new QTimer(this);
        m_idHintTimer->setSingleShot(true);
        connect(m_idHintTimer, &QTimer::timeout, this, &TGLMisc::HideHint);
    }
    m_idHintTimer->start(m_iHintIntervall);
}

// Can be called with no hint shown; timer and window are each tested first. Deleting the window
// resets the guarded pointer, and clearing the text lets the same hint appear again later.
void TGLMisc::HideHint()
{
    if (m_idHintTimer)
        m_idHintTimer->stop();
    if (m_wndHint) {
        m_wndHint->hide();
        delete m_wndHint.data();
    }
    m_strHintText.clear();
}

bool TGLMisc::IsHintShown() const { return m_wndHint && m_wndHint->isVisible(); }

TVariable *TGLMisc::GetVariableAtRow(int row, const QString &muxName) const
{
    if (!m_pModel || m_actNodeKind != nkMsgKey || !m_actNode || !m_actNode->parent())
        return nullptr;
    // The position of the node under its parent serves as the index of the message key in the
    // model, so the tree must list the keys in model order, with no other nodes between them. The
    // way then leads from key to symbol, to the multiplexer with the given name, and to the
    // variable at the row; a miss on the way gives nullptr.
    const int keyIndex = m_actNode->parent()->indexOfChild(m_actNode);
    TMessageKey *key = m_pModel->Keys().GetMessageKey(keyIndex);
    TSymbol *symbol = key ? key->Symbol() : nullptr;
    if (!symbol)
        return nullptr;
    const int muxIndex = symbol->IndexOf(muxName);
    TMultiplexor *mux = muxIndex >= 0 ? symbol->Multiplexors().GetMultiplexor(muxIndex) : nullptr;
    return mux ? mux->Variables().GetVariable(row) : nullptr;
}

// The namespace qualifier is needed: without it the name would find this member again and the call
// would never end. The window settings methods below do the same.
QStringList TGLMisc::ParseMacroFile(const QString &fileName) { return symedit::ParseMacroFile(fileName); }

bool TGLMisc::ReadWindowSettings(const QString &regPath, int &width, int &height, int &propValue1, int &propValue2)
{
    return symedit::ReadWindowSettings(regPath, width, height, propValue1, propValue2);
}

bool TGLMisc::ReadWindowSettings(const QString &regPath, int &width, int &height)
{
    return symedit::ReadWindowSettings(regPath, width, height);
}

bool TGLMisc::WriteWindowSettings(const QString &regPath, int width, int height, int propValue1, int propValue2)
{
    return symedit::WriteWindowSettings(regPath, width, height, propValue1, propValue2);
}

void ScaleColorBoxes(QWidget *control)
{
    if (!control)
        return;
    const QScreen *screen = control->screen() ? control->screen() : QGuiApplication::primaryScreen();
    // 96 dpi counts as scale 1. At 144 dpi the factor is 1.5, so an icon height of 16 becomes 24,
    // while the width stays; fractions are cut off. The factor multiplies the size already set, so
    // a second call on the same control would enlarge the boxes again.
    const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
    for (TzentColorBox *box : control->findChildren<TzentColorBox *>()) {
        QSize size = box->iconSize();
        size.setHeight(int(size.height() * scale));
        box->setIconSize(size);
    }
}

bool IntInArray(int value, const QList<int> &values) { return values.contains(value); }

} // namespace symedit

#pragma once
// TGLMisc: the symbol editor's program-wide view state, one per process next to the model root:
// the layout grid's colours and options, the start-bit display formats, the current navigator
// node, the open file's name, type and state, the language, a small hint, dialog sizes in the
// registry, the recently used files and the macro-file parser. The window reads and writes the
// public fields directly (as its options dialog does).

#include "symedit/model/SymTypes.h"
#include "symedit/views/core/LayoutColors.h"
#include "symedit/views/core/RecentFileList.h"

#include <QComboBox>
#include <QObject>
#include <QPointer>

#include "common/MyHintWindow.h"
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QTimer;
class QTreeWidgetItem;
class QWidget;

namespace symedit {

class TAppSymbols;
class TVariable;
class TzentBitGrid;
class TGridBinding;
class IEditorWindow;
class TSymbol;
class TMultiplexors;

class TGLMisc : public QObject
{
    Q_OBJECT
public:
    // model: the root whose file state and layout the editor state follows (may be nullptr in
    // tools). Reads the recent files from the registry.
    explicit TGLMisc(TAppSymbols *model = nullptr, QObject *parent = nullptr);
    ~TGLMisc() override;   // writes the recent files

    TAppSymbols *Model() const { return m_pModel; }

    // Layout colours (0xBBGGRR).
    int ColorCnt() const { return m_VarColor.Count(); }
    TLayoutColor GetVarColor(int index) const { return m_VarColor.Get(index); }
    void SetVarColor(int index, TLayoutColor value) { m_VarColor.Set(index, value); }
    bool VarSelected(int index) const { return index >= 0 && index < TLayoutColors::kCount && m_VarSelected[size_t(index)]; }
    void SetVarSelected(int index, bool on);
    void ResetColorDefinition();
    // The registry value "LayoutColors"; see TLayoutColors::ReadFromStream.
    int ReadColorFromStream(const QByteArray &stream, int size);
    QByteArray WriteColorToStream() const { return m_VarColor.WriteToStream(); }
    const TLayoutColors &Colors() const { return m_VarColor; }
    TLayoutColor LayoutTextColor() const { return m_LayoutTColor; }
    void SetLayoutTextColor(TLayoutColor c) { m_LayoutTColor = c; }
    TLayoutColor LayoutSelectedColor() const { return m_LayoutSColor; }
    void SetLayoutSelectedColor(TLayoutColor c) { m_LayoutSColor = c; }

    // The current navigator node; its kind is taken from the node's data.
    QTreeWidgetItem *ActNode() const { return m_actNode; }
    void SetActNode(QTreeWidgetItem *node);
    TNodeKind ActNodeKind() const { return m_actNodeKind; }
    TCellKind CellKind() const { return m_CellKind; }
    void SetCellKind(TCellKind k) { m_CellKind = k; }

    // The open file.
    TFileType FileType() const { return m_FileType; }
    void SetFileType(TFileType t);
    TFileState FileState() const { return m_FileState; }
    void SetFileState(TFileState s);
    bool FileModified() const { return m_fFileChanged; }
    // Ignored while no file type is set.
    void SetFileModified(bool on);
    const QString &DefaultPath() const { return m_strSymbolsPath; }
    void SetDefaultPath(const QString &p) { m_strSymbolsPath = p; }
    const QString &MacroPath() const { return m_strMacroPath; }
    void SetMacroPath(const QString &p) { m_strMacroPath = p; }
    const QString &OpenFileName() const { return m_strFileName; }
    void SetOpenFileName(const QString &n) { m_strFileName = n; }
    // The folder with its trailing separator.
    const QString &OpenFilePath() const { return m_strFilePath; }
    void SetOpenFilePath(const QString &p) { m_strFilePath = p; }
    QString OpenFileNameShort() const;
    bool ConfirmedReadOnly() const { return m_fConfirmedReadOnly; }
    void SetConfirmedReadOnly(bool on) { m_fConfirmedReadOnly = on; }
    TRecentFileList &RecentFiles() { return *m_recentFiles; }

    // Language: 0 follows the system, 7 German, 9 English.
    int Language() const { return m_nLanguage; }
    // Also hands the language to the ARXML import library when it is loaded.
    void SetLanguage(int language);
    static int SystemLanguage();
    int GetCurrentLanguage() const { return m_nLanguage != 0 ? m_nLanguage : SystemLanguage(); }
    // Themed drawing always applies here.
    static bool WinXPThemed() { return true; }

    // The grid's binding to the model (see TGridBinding).
    TGridBinding *Binding() const { return m_binding; }
    void SetEditorWindow(IEditorWindow *window);
    void ReadLayoutInfo(QTreeWidgetItem *node, bool forceReadLayout);
    void RefreshLayout(TSymbol *symbol);
    void RefreshLayoutMuxCombo(const TMultiplexors *muxes);
    void RefreshGridDataLength(int dataLength, bool autoDataLength);
    void RefreshMuxInGrid(const QString &name, int bitStart, int bitLength, bool motorola);
    void RefreshVarOrSigInGrid(const QString &name, int bitStart, int bitLength, bool motorola, const QString &oldName);

    // Layout options; each reaches the grid when one is attached.
    TzentBitGrid *LayoutGrid() const { return m_LayoutGrid; }
    void SetLayoutGrid(TzentBitGrid *grid);
    QComboBox *LayoutMuxCombo() const { return m_LayoutMuxCombo; }
    void SetLayoutMuxCombo(QComboBox *combo);
    bool LayoutGridAutoSize() const { return m_fLGridAutoSize; }
    void SetLayoutGridAutoSize(bool on);
    bool LayoutGridAutoDataLen() const { return m_fLGridAutoDataLen; }
    void SetLayoutGridAutoDataLen(bool on);
    TLayoutTextStyle LayoutTextStyle() const { return m_LTextStyle; }
    void SetLayoutTextStyle(TLayoutTextStyle style);
    int LayoutBitIndex() const { return m_nLGridBIndex; }
    void SetLayoutBitIndex(int index);
    TMotorolaFormat DispFrmtMotorola() const { return m_MotorolaFrmt; }
    void SetDispFrmtMotorola(TMotorolaFormat f);
    TIntelFormat DispFrmtIntel() const { return m_IntelFrmt; }
    void SetDispFrmtIntel(TIntelFormat f);
    bool AskedAutoDataLen() const { return m_fAskAutoDataLen; }
    void SetAskedAutoDataLen(bool on) { m_fAskAutoDataLen = on; }

    bool StatusBarVisible() const { return m_fSBarVisible; }
    void SetStatusBarVisible(bool on) { m_fSBarVisible = on; }
    bool UseLargeImages() const { return m_fUseLargeImages; }
    void SetUseLargeImages(bool on) { m_fUseLargeImages = on; }
    TNumberFormat NumberFormat() const { return m_NumberFrmt; }
    void SetNumberFormat(TNumberFormat f) { m_NumberFrmt = f; }
    TMouseState MouseState() const { return m_actMouseState; }
    void SetMouseState(TMouseState s) { m_actMouseState = s; }
    TAppColorStyle AppColorStyle() const { return m_AppColorStyle; }
    void SetAppColorStyle(TAppColorStyle s) { m_AppColorStyle = s; }
    bool CANdb_OptimizeEnums() const { return m_fCANdbOptimizeEnums; }
    void SetCANdb_OptimizeEnums(bool on) { m_fCANdbOptimizeEnums = on; }
    bool CANdb_AssignMuxVtNames() const { return m_fCANdbAssignMuxVtNames; }
    void SetCANdb_AssignMuxVtNames(bool on) { m_fCANdbAssignMuxVtNames = on; }

    // The settings object's own small hint: shown at the screen point (x, y), at most 200 pixels
    // wide, hidden after the hint interval. The same text again changes nothing.
    void ActivateHint(QWidget *owner, const QString &hint, int x, int y);
    void HideHint();
    const QString &HintText() const { return m_strHintText; }
    bool IsHintShown() const;
    int HintInterval() const { return m_iHintIntervall; }
    void SetHintInterval(int ms) { m_iHintIntervall = ms; }

    // The variable at row of the multiplexer muxName in the symbol that the current message-key
    // node's key uses; nullptr when anything is missing.
    TVariable *GetVariableAtRow(int row, const QString &muxName) const;
    // The procedures of a macro file (caller owns the list).
    static QStringList ParseMacroFile(const QString &fileName);

    // Window settings (registry path kWindowsRegKey + dialog name).
    static bool ReadWindowSettings(const QString &regPath, int &width, int &height, int &propValue1, int &propValue2);
    static bool ReadWindowSettings(const QString &regPath, int &width, int &height);
    static bool WriteWindowSettings(const QString &regPath, int width, int height, int propValue1, int propValue2);

    // Fields the window and its dialogs use directly.
    bool m_fSBarVisible = true;
    int m_nLanguage = 0;
    TNumberFormat m_NumberFrmt = nfHexadecimal;
    TAppColorStyle m_AppColorStyle = acsBlue;
    bool m_fLGridAutoSize = true;
    bool m_fLGridAutoDataLen = true;
    TLayoutTextStyle m_LTextStyle = ltsText;
    int m_nLGridBIndex = 0;
    TLayoutColor m_LayoutTColor = 0x1FFFFFFF;
    TLayoutColor m_LayoutSColor = 0x1FFFFFFF;
    bool m_fCANdbOptimizeEnums = true;
    bool m_fCANdbAssignMuxVtNames = true;
    bool m_fConfirmedReadOnly = false;
    QString m_strSymbolsPath;
    std::unique_ptr<TRecentFileList> m_recentFiles;
    QTreeWidgetItem *m_actNode = nullptr;
    TNodeKind m_actNodeKind = nkNone;
    QString m_strFileName;
    QString m_strFilePath;

signals:
    // The grid's look changed (captions on or off, colours): the window repaints it.
    void LayoutChanged();
    // The open file's type, state or modified flag changed: the window's status follows.
    void FileStatusChanged();

private:
    void applyGridOptions();

    TAppSymbols *m_pModel;
    QPointer<QComboBox> m_LayoutMuxCombo;
    TzentBitGrid *m_LayoutGrid = nullptr;
    TGridBinding *m_binding = nullptr;
    TLayoutColors m_VarColor;
    std::array<bool, TLayoutColors::kCount> m_VarSelected{};
    TCellKind m_CellKind = ckNone;
    TFileType m_FileType = ftNone;
    TFileState m_FileState = fsNone;
    QTimer *m_idHintTimer = nullptr;
    QPointer<TMyHintWindow> m_wndHint;
    int m_iHintIntervall = 2500;
    QString m_strHintText;
    QString m_strMacroPath;
    bool m_fFileChanged = false;
    bool m_fAskAutoDataLen = false;
    bool m_fUseLargeImages = false;
    TMouseState m_actMouseState = msNone;
    bool m_fWinXPThemed = true;
    TMotorolaFormat m_MotorolaFrmt = mfForwardMSB;
    TIntelFormat m_IntelFrmt = ifStandard;
};

// Multiplies the item height of every colour box below control by the screen's dots per inch
// / 96, descending into every child widget.
void ScaleColorBoxes(QWidget *control);
bool IntInArray(int value, const QList<int> &values);

} // namespace symedit

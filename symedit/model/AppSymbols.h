#pragma once
// TAppSymbols: the editor's in-memory symbol file. It owns the symbols, value tables, virtual
// variables, signals and function keys, the defaults for new objects, the validation with its
// indexes, and the loading and saving through the symbols library.

#include "symedit/model/ColumnSets.h"
#include "symedit/model/Enums.h"
#include "symedit/model/ErrorObject.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Signal.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/SymRules.h"
#include "symedit/model/SymbolIndex.h"
#include "symedit/model/Variable.h"

#include "platform/com/ComPtr.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct ISymbols;

namespace symedit {

class IModelUi;

// The defaults for new objects and the Elements list's column sets.
class TSettings : public TColumnSettings
{
public:
    explicit TSettings(TAppSymbols *owner) : m_pOwner(owner) {}
    TAppSymbols *Owner() const { return m_pOwner; }

    QString DefaultFormat() const;
    void SetDefaultFormat(const QString &text);
    int DefaultFormatAsInt() const { return m_nDefFormat; }
    void SetDefaultFormatAsInt(int v) { m_nDefFormat = v; }
    int DefaultNewSymbolLength() const { return m_nDefNewSymLen; }
    void SetDefaultNewSymbolLength(int v);
    int DefaultNewSymbolType() const { return m_nDefNewSymType; }
    void SetDefaultNewSymbolType(int v);
    int DefaultNewMultiplexerLength() const { return m_nDefNewMuxLen; }
    void SetDefaultNewMultiplexerLength(int v) { if (v >= 1 && v <= 8) m_nDefNewMuxLen = v; }
    int DefaultNewVariableLength() const { return m_nDefNewVarLen; }
    void SetDefaultNewVariableLength(int v) { if (v > 0) m_nDefNewVarLen = v; }
    int DefaultNewVariableType() const { return m_nDefNewVarType; }
    void SetDefaultNewVariableType(int v);
    int DefaultNewSignalLength() const { return m_nDefNewSigLen; }
    int DefaultNewSignalType() const { return m_nDefNewSigType; }
    void AssignDefaults(const TSettings &source);

private:
    TAppSymbols *m_pOwner;
    int m_nDefFormat = kFormat60;
    int m_nDefNewSymLen = 8;
    int m_nDefNewSymType = stStandard;
    int m_nDefNewMuxLen = 8;
    int m_nDefNewVarLen = 8;
    int m_nDefNewVarType = dtUnsigned;
    int m_nDefNewSigLen = 8;
    int m_nDefNewSigType = dtSigned;
};

class TAppSymbols : public TErrorObject
{
public:
    using TLibraryFactory = std::function<bool(ComPtr<ISymbols> &, QString &)>;

    TAppSymbols();
    ~TAppSymbols() override;

    // Symbols.
    int Count() const { return int(m_SymLst.size()); }
    TSymbol *GetSymbol(int i) const { return i >= 0 && i < Count() ? m_SymLst[size_t(i)].get() : nullptr; }
    TSymbol *Add();
    TSymbol *Add(ISymbol *item);
    void Delete(TSymbol *s);
    int IndexOf(const TSymbol *s) const;
    TSymbol *FindSymbol(const QString &name) const;
    TSymbol *FindSymbol(const TCANMessage &msg, TMultiplexor *&mux) const;
    bool ExistingSymbol(const QString &name) const { return FindSymbol(name) != nullptr; }
    void GetSortedSymbolNames(QStringList &list, bool noReceive) const;
    auto begin() const { return m_SymLst.begin(); }
    auto end() const { return m_SymLst.end(); }

    TVariables &VirtualVariables() { return m_pVars; }
    const TVariables &VirtualVariables() const { return m_pVars; }
    TSignals &Signals() { return m_pSigs; }
    const TSignals &Signals() const { return m_pSigs; }
    TEnums &Enums() { return m_pEnums; }
    const TEnums &Enums() const { return m_pEnums; }
    TKeys &Keys() { return m_pKeys; }
    const TKeys &Keys() const { return m_pKeys; }
    TSettings &Settings() { return m_Settings; }
    const TSettings &Settings() const { return m_Settings; }

    void Clear();
    void Assign(const TAppSymbols *source);
    void ResetToDefault();

    TEnum *CloneEnum(const TEnum *e) { return m_pEnums.Clone(e); }
    TSignal *CloneSignal(const TSignal *s) { return m_pSigs.Clone(s); }
    TSymbol *CloneSymbol(const TSymbol *s);
    TMultiplexor *CloneMultiplexer(const TMultiplexor *m);
    TVariable *CloneVariable(const TVariable *v);
    void DeleteEnum(TEnum *e);
    void RemoveMessageSignals(const TSignal *s);
    // With objects, each name's element (the variable or signal; the placement) is added beside it.
    bool GetUsedVariables(const TEnum *e, QStringList &names, std::vector<const void *> *objects = nullptr) const;
    bool GetAssignedSignals(const TSignal *s, QStringList &names, std::vector<const void *> *objects = nullptr) const;

    // File settings.
    QString FormatVersion() const;
    void SetFormatVersion(const QString &text);
    // As SetFormatVersion without the validation, for a caller that validates later anyway.
    bool ChangeFormatVersion(const QString &text);
    int FormatVersionAsInt() const { return m_nFormat; }
    // Stores the number as it is (loading); no title rule, no validation.
    void SetFormatVersionAsInt(int v) { m_nFormat = v; MarkRootDirty(true); }
    const QString &Title() const { return m_strTitel; }
    void SetTitle(const QString &v) { m_strTitel = v; MarkRootDirty(false); }
    const QString &MuxChar() const { return m_strMuxChar; }
    void SetMuxChar(const QString &v) { m_strMuxChar = v; MarkRootDirty(false); }
    const QString &DecimalSeparator() const { return m_strDecSeparator; }
    void SetDecimalSeparator(const QString &v) { m_strDecSeparator = v; MarkRootDirty(false); }
    const QString &Comment() const { return m_strComment; }
    void SetComment(const QString &v) { m_strComment = v; MarkRootDirty(false); }
    bool UniqueVariables() const { return m_fUniqueVars; }
    void SetUniqueVariables(bool on);
    bool UseFloatDecimalPlaces() const { return m_nFloatDecimalPlaces >= 0; }
    void SetUseFloatDecimalPlaces(bool on);
    int FloatDecimalPlaces() const { return m_nFloatDecimalPlaces < 0 ? 0 : m_nFloatDecimalPlaces; }
    int StoredFloatDecimalPlaces() const { return m_nFloatDecimalPlaces; }
    void SetFloatDecimalPlaces(int v) { m_nFloatDecimalPlaces = v; MarkRootDirty(false); }
    bool DefaultBRS() const { return m_fDefaultBRS; }
    void SetDefaultBRS(bool v) { m_fDefaultBRS = v; MarkRootDirty(false); }
    bool AutoCalcMinMax() const { return m_fAutoCalcMinMax; }
    void SetAutoCalcMinMax(bool v) { m_fAutoCalcMinMax = v; }
    TFileState FileState() const { return m_FileState; }
    void SetFileState(TFileState s) { m_FileState = s; }
    TMotorolaFormat MotorolaFormat() const { return m_MotorolaFrmt; }
    void SetMotorolaFormat(TMotorolaFormat f) { m_MotorolaFrmt = f; }
    TIntelFormat IntelFormat() const { return m_IntelFrmt; }
    void SetIntelFormat(TIntelFormat f) { m_IntelFrmt = f; }
    TNumberFormat NumberFormat() const { return m_NumberFrmt; }
    void SetNumberFormat(TNumberFormat f) { m_NumberFrmt = f; }
    QString CANIdMask() const;
    void SetCANIdMask(const QString &text);
    std::int32_t CANIdMaskAsInt() const { return m_nCANIDMask; }
    void SetCANIdMaskAsInt(std::int32_t v) { m_nCANIDMask = v; MarkRootDirty(false); }
    bool J1939Support() const { return m_fJ1939Support; }
    // Also marks the J1939 columns of the column sets supported or not.
    void SetJ1939Support(bool on);
    const QString &OpenFileName() const { return m_sOpenFileName; }
    double FileDate() const { return m_tmFileDate; }

    // Name and identifier rules the symbols use.
    bool CheckSymbolName(const TSymbol *s, const QString &name) const;
    bool CheckDoubleId(TSymbol *s);
    static bool IsDistinctSymbol(const TSymbol &a, const TSymbol &b);
    static bool IsDistinctId(const TSymbol &a, const TSymbol &b);
    bool IsVariableNameUsed(const QString &name, const TVariable *v) const;

    // Validation (ModelValidation.cpp).
    // Full pass: every object, indexes rebuilt.
    void Validate();
    // Incremental pass: the objects marked since the last pass and those that share an index
    // entry with them; a format change validates everything. Returns the objects whose flag changed.
    std::vector<TErrorObject *> ValidateChanged();
    bool AnyErrors() const;
    bool BuildWarningList(QList<struct TWarningEntry> *list) const;
    bool ShowErrorsOfFile(TErrorShowType type);
    bool CheckDBCSyntax(std::vector<TSyntaxConflict> &conflicts) const;
    void AutoCorrectDBC(const std::vector<TSyntaxConflict> &conflicts, QStringList *report);
    static bool IsDBCName(const QString &name, const TCharSet &set);
    bool IsUniqueDBCId(const TSymbol *s) const;
    QString ErrorText() const override;
    TErrorType Type_() const override;
    const TSymbolIndex &Index() const { return m_index; }
    TSymbolIndex &IndexRef() { return m_index; }

    // Storage (AppSymbolsStorage.cpp).
    // whileReading runs once before the call returns: while the library reads the file on its
    // thread when the read starts, else before the call gives up.
    bool LoadFromFile(const QString &fileName, TFileType type, QString &errorText, TParseErrorInfo &parseError,
                      const std::function<void()> &whileReading = {});
    bool LoadFromInterface(ISymbols *lib);
    // The whole model, or for the DBC export the reduced form: header values, value tables,
    // signals and symbols, without the file's CAN ID mask, comment and bit-rate switch, the
    // virtual variables and the keys (a DBC file has no place for them).
    enum TLibraryWrite { lwWhole, lwDbcExport };
    bool WriteToLibrary(const QString &title, ISymbols *lib, QString &errorText, TLibraryWrite what = lwWhole) const;
    bool SaveToFile(const QString &fileName, QString &errorText, TSaveStyle style);
    bool SaveToString(const QString &fileName, QString &text, QString &errorText, TSaveStyle style);
    // Takes the model's text now as the kept text of the file.
    void UpdateFileBuffer(const QString &fileName, TSaveStyle style);
    bool IsSameAsFileBuffer(const QString &fileName, TSaveStyle style, bool defaultResult);
    bool IsModified(TSaveStyle style, const QString &fileName = QString());
    bool ImportFromLibrary(ISymbols *lib, bool maySetFormat, std::vector<TConflict> &conflicts);
    bool OldImportDBCFile(bool maySetFormat, std::vector<TConflict> &conflicts);
    bool ImportARXMLFile(void *ownerWindow, std::vector<TConflict> &conflicts);
    bool OldImportDBCFileEx(const QString &fileName);
    bool LoadARXMLFile(const QString &fileName);
    bool OldExportDBCFile();
    bool CheckFileDateModified() const;
    void UpdateFileDate();
    // The text the file held as last read or written (empty when there is none); made from the
    // kept library object on the first call that needs it.
    const QByteArray &FileBuffer();

    void SetUi(IModelUi *ui) { m_pUi = ui; }
    IModelUi *Ui() const;
    void SetLibraryFactory(TLibraryFactory f) { m_libraryFactory = std::move(f); }
    const TLibraryFactory &LibraryFactory() const { return m_libraryFactory; }
    // The gateway to the DBC add-in (the process's own one when none is set).
    void SetInterfaceHelper(class TIInterfaceHelper *helper) { m_pHelper = helper; }
    class TIInterfaceHelper &InterfaceHelper() const;
    bool GetISymbolsObject(ComPtr<ISymbols> &lib, QString &errorText) const;

    // Bookkeeping of changes.
    void NoteSymbolDirty(TSymbol *s);
    void MarkRootDirty(bool all);
    std::uint64_t Revision() const { return m_nRevision; }

private:
    void validateRoot();
    void keepFileLibrary(ComPtr<ISymbols> lib, bool read, const QString &fileName);
    bool loadOpenedFile(ISymbols *lib);
    void countNames();
    double fileTimeOf(const QString &fileName) const;

    // Empties the symbols list; the symbols are freed in the background where they can be.
    void releaseSymbols();
    std::vector<std::unique_ptr<TSymbol>> m_SymLst;
    TVariables m_pVars{this};
    TSignals m_pSigs{this};
    TEnums m_pEnums{this};
    int m_nFormat = kFormat60;
    QString m_strTitel;
    QString m_strMuxChar = QStringLiteral("*");
    QString m_strDecSeparator = QStringLiteral(".");
    QString m_strComment;
    bool m_fUniqueVars = false;
    int m_nFloatDecimalPlaces = -1;
    bool m_fDefaultBRS = true;
    TKeys m_pKeys{this};
    double m_tmFileDate = 0;
    QString m_sOpenFileName;
    bool m_fAutoCalcMinMax = true;
    TFileState m_FileState = fsNone;
    TMotorolaFormat m_MotorolaFrmt = mfForwardMSB;
    TIntelFormat m_IntelFrmt = ifStandard;
    TNumberFormat m_NumberFrmt = nfHexadecimal;
    std::int32_t m_nCANIDMask = 0x1FFFFFFF;
    TSettings m_Settings{this};
    bool m_fJ1939Support = false;
    QByteArray m_FileBuffer;
    // Until a question needs the kept text: the library object the file was read into (written
    // through a model of its own, as the load wrote it) or written from (its text as it is).
    ComPtr<ISymbols> m_fileLibrary;
    bool m_fileLibraryRead = false;
    bool m_fileLibraryJ1939 = false;

    IModelUi *m_pUi = nullptr;
    TLibraryFactory m_libraryFactory;
    class TIInterfaceHelper *m_pHelper = nullptr;
    TSymbolIndex m_index;
    std::vector<TSymbol *> m_dirtySymbols;
    bool m_fAllDirty = true;
    bool m_fRootDirty = true;
    std::uint64_t m_nRevision = 1;
    std::uint64_t m_nSavedRevision = 0;
    QString m_savedName;
};

// The root of any model object, or none.
TAppSymbols *FindAppSymbols(const TErrorObject *object);
TAppSymbols *FindAppSymbols(const TEnum *table);
// First start bit 0..63 (display numbering) where the variable fits; -1 and false when none.
bool FindFreeBitStart(const TMultiplexor *mux, const TVariable *var, int &start);
int GetVariableEndBit(const TVariable *v);
int GetMultiplexerEndBit(const TMultiplexor *m);

} // namespace symedit

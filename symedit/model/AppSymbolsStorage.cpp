// Loading, saving, import and export of TAppSymbols through the symbols library.
#include "symedit/model/AppSymbols.h"
#include "symedit/model/ArxmlInterface.h"
#include "symedit/model/InterfaceHelper.h"

#include "symedit/model/ModelUi.h"
#include "symedit/model/Obfuscate.h"
#include "symedit/model/SymEditTexts.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <QFileInfo>

#include <exception>

namespace symedit {

namespace {

QString messageOf(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The title a format below 5.0 takes: the file name without folder and extension.
QString titleFor(const QString &fileName)
{
    // The cut takes a fixed four characters, a dot and three letters: "Motor.sym" has nine, so the
    // first five, "Motor", remain. A name shorter than four characters gives an empty title,
    // because max keeps the length from going negative, which left() would answer with the whole
    // string.
    const QString name = QFileInfo(fileName).fileName();
    return name.left(std::max<qsizetype>(0, name.size() - 4));
}

} // namespace

namespace {
// The busy cursor for as long as a scope runs, also when a call raises.
struct TBusyScope
{
    explicit TBusyScope(IModelUi *ui) : m_ui(ui) { m_ui->BeginBusy(); }
    ~TBusyScope() { m_ui->EndBusy(); }
    IModelUi *m_ui;
};
} // namespace

// Reads the file into a library object, waits for it, then copies it through LoadFromInterface. A
// parse error is reported through err and an exception through errorText; both give false.
bool TAppSymbols::LoadFromFile(const QString &fileName, TFileType type, QString &errorText, TParseErrorInfo &err,
                               const std::function<void()> &whileReading)
{
    // Run once, also when a call below raises or the read does not start.
    struct TOnce
    {
        // A reference to the caller's function, so this object must not outlive the call.
        const std::function<void()> &Run;
        bool Done = false;
        void operator()()
        {
            if (!Done && Run) {
                // Set before the call: if Run raises, neither a later whileRead() nor the
                // destructor starts it a second time.
                Done = true;
                Run();
            }
        }
        // Covers the ways out that pass no explicit whileRead(), such as the return for an empty
        // file name.
        ~TOnce() { (*this)(); }
    } whileRead{whileReading};
    errorText.clear();
    err = TParseErrorInfo();
    // This return comes before the Clear() at the end, so an empty name leaves the model's content
    // as it was.
    if (fileName.isEmpty())
        return false;
    bool result = false;
    ComPtr<ISymbols> lib;
    if (GetISymbolsObject(lib, errorText)) {
        try {
            lib->SetLanguage(Ui()->CurrentLanguage());
            // The type is only compared with ftNone, which reads nothing and also skips the
            // Clear() at the end. A true answer means the read has started, not that it has
            // finished.
            if (type != ftNone && lib->LoadFromFile(fileName)) {
                whileRead();
                {
                    TBusyScope busy(Ui());
                    Ui()->WaitUntil([&lib] { return lib->GetLoadFinished(); });
                    // Must be set before LoadFromInterface, which does not read the format itself
                    // but chooses by m_nFormat which parts to copy. It may only be asked for once
                    // the wait above is over.
                    m_nFormat = lib->GetFormatVersion();
                    m_strComment = lib->GetComment();
                }
                ComPtr<ISymbolsError> e = lib->GetLastError();
                if (e->GetType() == 0) {
                    m_sOpenFileName = fileName;
                    m_tmFileDate = fileTimeOf(fileName);
                    // A model holding nothing but the file is what a second model read from
                    // the same library object holds: its text can wait until it is asked for.
                    const bool onlyTheFile = m_SymLst.empty() && m_pEnums.Count() == 0 && m_pSigs.Count() == 0 &&
                                             m_pVars.Count() == 0 && m_pKeys.MessageCount() == 0 &&
                                             m_pKeys.MacroCount() == 0;
                    // The copy adds to the lists the model already has, which is why onlyTheFile
                    // is worked out before this call and not after it.
                    result = LoadFromInterface(lib.get());
                    if (result && onlyTheFile) {
                        // As the save of the text would name it.
                        if (m_nFormat < kFormat50)
                            m_strTitel = titleFor(fileName);
                        keepFileLibrary(lib, true, fileName);
                    } else if (result) {
                        // The model held other objects before the load, so the library object does
                        // not describe it completely and cannot stand in for its text. The text is
                        // written at once instead.
                        UpdateFileBuffer(fileName, ssNormal);
                    }
                }
                // Filled for a clean read as well as a failed one, so the caller finds the
                // position and text of a parse error here even though errorText stays empty.
                err.nType = e->GetType();
                err.nLine = e->GetLine();
                err.nIndex = e->GetIndex();
                err.nLength = e->GetLength();
                err.sDescription = e->GetText();
            }
        } catch (const std::exception &ex) {
            errorText = ZentFormat(SYMObj_UnhandledException, {messageOf(ex)});
            // Needed although result starts as false: a call after the successful copy, such as
            // reading the error details, can still raise.
            result = false;
        }
    }
    whileRead();
    // A load that did not succeed leaves no part of a file behind.
    if (!result && type != ftNone)
        Clear();
    return result;
}

// Copies a finished library object into the model, adding to the existing lists. The caller must
// have set m_nFormat: 6.0 takes signals, 5.0 virtual variables, anything below 5.0 the function
// keys, and 5.0 and above the CAN ID mask.
bool TAppSymbols::LoadFromInterface(ISymbols *lib)
{
    if (!lib)
        return false;
    try {
        m_strTitel = lib->GetTitle();
        m_strComment = lib->GetComment();
        m_strDecSeparator = lib->GetDecimalSeparator();
        m_fUniqueVars = lib->GetUniqueVariables();
        m_nFloatDecimalPlaces = lib->GetFloatDecimalPlaces();
        m_fDefaultBRS = lib->GetDefaultBRS();
        // The file's mark character is the one the next save writes.
        m_strMuxChar = lib->GetMuxChar();
        if (m_nFormat == kFormat60)
            m_pSigs.LoadFrom(lib);
        if (m_nFormat >= kFormat50) {
            try {
                // The mask has its own try so that a library that cannot supply it does not end
                // the whole load. The fallback has all 29 identifier bits set, the same value the
                // member starts with.
                m_nCANIDMask = lib->GetCANIdMask();
            } catch (const std::exception &) {
                m_nCANIDMask = 0x1FFFFFFF;
            }
        }
        const int n = lib->GetSymbolCount();
        m_SymLst.reserve(size_t(n));
        // The library counts its items from 1, while GetSymbol of this class counts from 0. The
        // same holds for the enums below.
        for (int i = 1; i <= n; ++i)
            Add(lib->GetSymbol(i).get());
        ComPtr<IEnums> enums = lib->GetEnums();
        // A library without an enum collection is treated as one with no tables.
        const int ne = enums ? enums->GetCount() : 0;
        for (int i = 1; i <= ne; ++i)
            m_pEnums.Add(enums->GetItem(Variant(int32_t(i))).get());
        if (m_nFormat == kFormat50)
            m_pVars.LoadFrom(lib->GetVirtualVariables().get());
        // Each key from 2 to 12 becomes at most one entry: a message takes precedence, and the
        // macro is only asked for when there is none. A key with neither adds nothing.
        if (m_nFormat < kFormat50)
            for (int key = 2; key <= 12; ++key) {
                TCANMessage m;
                if (lib->GetMessageKey(key, m.CanId, m.DLC, m.MsgType, m.DataLo, m.DataHi))
                    m_pKeys.AddMessageKey(key, m);
                else if (const QString macro = lib->GetMacroKey(key); !macro.isEmpty())
                    m_pKeys.AddMacroKey(key, macro);
            }
    } catch (const std::exception &) {
        // A half copy is no model: leave the file settings and drop the items.
        const TFileState state = m_FileState;
        const QString name = m_sOpenFileName;
        const double date = m_tmFileDate;
        // LoadFromFile clears once more after a false return, but loadOpenedFile just passes the
        // false on, so for DBC and ARXML files this is the step that removes the partial copy.
        // State, name and date are saved around it because they belong to the document, not to the
        // copy.
        Clear();
        m_FileState = state;
        m_sOpenFileName = name;
        m_tmFileDate = date;
        return false;
    }
    // Has to come before keepFileLibrary or UpdateFileBuffer in the caller, which record the
    // revision that counts as unchanged.
    MarkRootDirty(true);
    return true;
}

// Fills the library object from the model without changing the model. The title is a parameter
// because below 5.0 the callers derive it from the file name, and a preview must not store it.
bool TAppSymbols::WriteToLibrary(const QString &title, ISymbols *lib, QString &errorText, TLibraryWrite what) const
{
    const bool whole = what == lwWhole;
    errorText.clear();
    try {
        lib->SetFormatVersion(m_nFormat);
        lib->SetTitle(title);
        lib->SetMuxChar(m_strMuxChar);
        lib->SetDecimalSeparator(m_strDecSeparator);
        lib->SetUniqueVariables(m_fUniqueVars);
        lib->SetFloatDecimalPlaces(m_nFloatDecimalPlaces);
        if (whole && m_nFormat > 0x4FF) {
            // A refusal here is noted in errorText but does not stop the writing; the settings
            // after the refused one are left out. The method can therefore return true with a text
            // in errorText, so callers must go by the return value.
            try {
                lib->SetCANIdMask(m_nCANIDMask);
                lib->SetComment(m_strComment);
                lib->SetDefaultBRS(m_fDefaultBRS);
            } catch (const std::exception &e) {
                errorText = ZentFormat(SYMObj_WriteLibraryError, {messageOf(e)});
            }
        }
        m_pEnums.WriteToLibrary(lib);
        // The branches exclude each other and mirror the format checks in LoadFromInterface. A
        // change to what a format stores has to be made in both places, or a saved file loses data
        // when it is read back.
        if (m_nFormat == kFormat60) {
            m_pSigs.WriteToLibrary(lib);
        } else if (whole && m_nFormat == kFormat50) {
            m_pVars.WriteVirtualToLibrary(lib);
        } else if (whole && m_nFormat < kFormat50) {
            for (int i = 0; i < m_pKeys.MessageCount(); ++i) {
                const TMessageKey *k = m_pKeys.GetMessageKey(i);
                const TCANMessage &m = k->CANMsg();
                lib->SetMessageKey(k->KeyIndex_(), m.CanId, m.DLC, m.MsgType, m.DataLo, m.DataHi);
            }
            // Empty macros are left out; LoadFromInterface makes no key from an empty macro text
            // either.
            for (int i = 0; i < m_pKeys.MacroCount(); ++i)
                if (const TMacroKey *k = m_pKeys.GetMacroKey(i); !k->Macro().isEmpty())
                    lib->SetMacroKey(k->KeyIndex_(), k->Macro());
        }
        for (const auto &s : m_SymLst)
            s->WriteToLibrary(lib);
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_WriteLibraryError, {messageOf(e)});
        return false;
    }
    return true;
}

// Checks for errors, writes the model into a fresh library object and lets that object write the
// file. With ssPreview the error check is skipped and the model's title and open file name stay as
// they are.
bool TAppSymbols::SaveToFile(const QString &fileName, QString &errorText, TSaveStyle style)
{
    if (fileName.isEmpty())
        return false;
    errorText.clear();
    if (style == ssObfuscate) {
        // The model stays as it is until the user agrees; a copy takes the random texts.
        TAppSymbols copy;
        // The nested SaveToFile needs the same user interface and library source as this model.
        copy.SetUi(m_pUi);
        copy.SetLibraryFactory(m_libraryFactory);
        copy.Assign(this);
        copy.Validate();
        QString why;
        if (!Obfuscate(copy, why)) {
            errorText = why;
            return false;
        }
        // Asks about this model, not the copy, so the errors are shown with the user's own names
        // and not with the random texts.
        if (ShowErrorsOfFile(estBeforeSaving))
            return false;
        // ssPreview keeps the copy from asking about errors a second time. The copy's kept library
        // and file date vanish with it, so this model's open file name, kept text and saved
        // revision stay untouched.
        return copy.SaveToFile(fileName, errorText, ssPreview);
    }
    if (style != ssPreview && ShowErrorsOfFile(estBeforeSaving))
        return false;
    bool result = false;
    try {
        ComPtr<ISymbols> lib;
        if (!GetISymbolsObject(lib, errorText))
            return false;
        lib->SetFormatVersion(m_nFormat);
        QString title = m_strTitel;
        if (m_nFormat < kFormat50)
            title = titleFor(fileName);
        // Assigned directly and not through SetTitle, so taking the title from the file name does
        // not call MarkRootDirty.
        if (style != ssPreview)
            m_strTitel = title;
        if (!WriteToLibrary(title, lib.get(), errorText))
            return false;
        if (lib->SaveToFile(fileName)) {
            if (style != ssPreview)
                m_sOpenFileName = fileName;
            m_tmFileDate = fileTimeOf(fileName);
            // The library holds what was just written; its text is the file's.
            keepFileLibrary(lib, false, fileName);
            result = true;
        } else {
            errorText = lib->GetLastError()->GetText();
        }
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_SaveException, {fileName, messageOf(e)});
    }
    return result;
}

bool TAppSymbols::SaveToString(const QString &fileName, QString &text, QString &errorText, TSaveStyle style)
{
    text.clear();
    errorText.clear();
    ComPtr<ISymbols> lib;
    if (!GetISymbolsObject(lib, errorText))
        return false;
    try {
        QString title = m_strTitel;
        if (m_nFormat < kFormat50)
            title = titleFor(fileName);
        if (style != ssPreview)
            m_strTitel = title;
        // On failure text is still empty from the start of the method, and errorText says why.
        if (!WriteToLibrary(title, lib.get(), errorText))
            return false;
        text = lib->GetText();
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_WriteLibraryError, {messageOf(e)});
        return false;
    }
    return true;
}

void TAppSymbols::UpdateFileBuffer(const QString &fileName, TSaveStyle style)
{
    m_FileBuffer.clear();
    // The kept object must go too: while it is set, FileBuffer() would replace the new text with
    // the one made from the old object.
    m_fileLibrary = nullptr;
    QString text, why;
    if (SaveToString(fileName, text, why, style)) {
        m_FileBuffer = text.toUtf8();
        // Recorded only on success. After a failure the buffer is empty and no library is kept, so
        // IsModified cannot take its shortcut.
        m_nSavedRevision = m_nRevision;
        m_savedName = fileName;
    }
}

// Writing the whole model into a library and reading its text back costs as much as the load
// itself, and most documents are closed unchanged, which the revision counter answers: the
// object the file went through stands in for its text until a question needs the text.
void TAppSymbols::keepFileLibrary(ComPtr<ISymbols> lib, bool read, const QString &fileName)
{
    // While m_fileLibrary is set the buffer is empty and waits to be filled; FileBuffer() ends
    // that state.
    m_FileBuffer.clear();
    m_fileLibrary = std::move(lib);
    m_fileLibraryRead = read;
    // The option may be switched between the load and the first need for the text. The value of
    // the load is kept so that the later reading runs under the same one.
    m_fileLibraryJ1939 = m_fJ1939Support;
    // Must follow the last change a load or save makes to the model, since later revisions count
    // as edits.
    m_nSavedRevision = m_nRevision;
    m_savedName = fileName;
}

const QByteArray &TAppSymbols::FileBuffer()
{
    if (!m_fileLibrary)
        return m_FileBuffer;
    // The object is taken out before the work, so the conversion is tried once. If it fails, this
    // call and later ones return an empty text.
    const ComPtr<ISymbols> lib = std::move(m_fileLibrary);
    QString text;
    if (m_fileLibraryRead) {
        // The text the load would have written: a model read from the same object, under the
        // options that took part in the reading.
        TAppSymbols copy;
        copy.SetUi(m_pUi);
        copy.SetLibraryFactory(m_libraryFactory);
        copy.SetJ1939Support(m_fileLibraryJ1939);
        try {
            // The same preparation LoadFromFile makes: LoadFromInterface depends on the format
            // being set.
            copy.m_nFormat = lib->GetFormatVersion();
            copy.m_strComment = lib->GetComment();
        } catch (const std::exception &) {
            return m_FileBuffer;
        }
        QString why;
        // The saved name gives the copy the same title below 5.0 as the load gave this model.
        // Writing through the copy also leaves this model's own title alone.
        if (!copy.LoadFromInterface(lib.get()) || !copy.SaveToString(m_savedName, text, why, ssNormal))
            text.clear();
    } else {
        try {
            text = lib->GetText();
        } catch (const std::exception &) {
            text.clear();
        }
    }
    m_FileBuffer = text.toUtf8();
    return m_FileBuffer;
}

bool TAppSymbols::IsSameAsFileBuffer(const QString &fileName, TSaveStyle style, bool defaultResult)
{
    // This call also fills m_FileBuffer from a kept library object, which the direct comparison at
    // the end relies on. An empty buffer means there is nothing to compare with, so the caller's
    // default decides.
    if (FileBuffer().isEmpty())
        return defaultResult;
    QString text, why;
    if (!SaveToString(fileName, text, why, style))
        return defaultResult;
    return text.toUtf8() == m_FileBuffer;
}

// Answers from the revision counter where it can and compares texts only where it must.
bool TAppSymbols::IsModified(TSaveStyle style, const QString &fileName)
{
    // Without an opened file no text is compared: a new document counts as modified even before
    // the first edit, any other state as unmodified.
    if (m_FileState != fsOpen)
        return m_FileState == fsNew;
    const QString name = fileName.isEmpty() ? m_sOpenFileName : fileName;
    // Nothing changed since the kept text was made: no text needs writing.
    if (m_nRevision == m_nSavedRevision && name == m_savedName && style == ssNormal &&
        (m_fileLibrary || !m_FileBuffer.isEmpty()))
        return false;
    // Writing the text could itself change the model, so the saved revision only moves when this
    // number still holds afterwards. Example: saved at 7, an edit and its reversal lead to 9; the
    // texts match, 9 becomes the saved revision, and the next call returns without writing a text.
    const std::uint64_t revision = m_nRevision;
    // The default false makes a missing kept text or a failed write count as modified, so that
    // changes are not passed over silently.
    const bool same = IsSameAsFileBuffer(name, style, false);
    if (same && style == ssNormal && name == m_savedName && revision == m_nRevision)
        m_nSavedRevision = m_nRevision; // edits that cancelled out
    return !same;
}

// Merges a library object into the model, unlike LoadFromInterface, which copies it whole. Symbols
// that collide are skipped and reported in conflicts, which is added to and not cleared here. True
// does not mean that a symbol was taken: all of them may have ended up as conflicts.
bool TAppSymbols::ImportFromLibrary(ISymbols *lib, bool maySetFormat, std::vector<TConflict> &conflicts)
{
    if (!lib || lib->GetSymbolCount() <= 0)
        return false;
    ComPtr<ISymbolsError> e = lib->GetLastError();
    if (e && e->GetType() != 0) {
        Ui()->ShowMessage(IModelUi::mbError, e->GetText());
        return false;
    }
    // Header values are only taken while the document is not an opened file and has no symbols;
    // otherwise its own settings stay.
    if (m_FileState != fsOpen && m_SymLst.empty()) {
        m_strTitel = lib->GetTitle();
        m_strMuxChar = lib->GetMuxChar();
        m_strDecSeparator = lib->GetDecimalSeparator();
        m_fUniqueVars = lib->GetUniqueVariables();
        m_nFloatDecimalPlaces = lib->GetFloatDecimalPlaces();
        // A new document keeps its chosen format unless the caller allows the change.
        if (m_FileState != fsNew || maySetFormat)
            m_nFormat = lib->GetFormatVersion();
    }
    m_pSigs.LoadFrom(lib);
    QSet<QString> skippedTables, takenTables;
    // Collects the names of the value tables a symbol's variables use, in lower case because the
    // table filter below looks them up that way.
    auto tablesOf = [](ISymbol *s, QSet<QString> &into) {
        ComPtr<IMultiplexers> muxes = s->GetMultiplexers();
        const int nm = muxes ? muxes->GetCount() : 0;
        for (int m = 1; m <= nm; ++m) {
            ComPtr<IVariables> vars = muxes->GetItem(Variant(int32_t(m)))->GetVariables();
            const int nv = vars ? vars->GetCount() : 0;
            for (int v = 1; v <= nv; ++v)
                if (const QString e = vars->GetItem(Variant(int32_t(v)))->GetEnumName(); !e.isEmpty())
                    into.insert(e.toLower());
        }
    };
    const int n = lib->GetSymbolCount();
    for (int i = 1; i <= n; ++i) {
        ComPtr<ISymbol> item = lib->GetSymbol(i);
        const std::int32_t id = item->GetID();
        const bool extended = item->GetExtended();
        const QString name = item->GetName();
        std::uint8_t type = 0;
        // The first symbol in list order that matches decides, with the identifier tested before
        // the name. Type 1 is the same identifier and frame kind, so 0x100 standard and 0x100
        // extended do not collide; type 2 is the same name, case included. Symbols added earlier
        // in this loop take part, so duplicates within the library are reported as well.
        for (const auto &s : m_SymLst) {
            if (s->CANIdAsInt() == id && s->IsExtended() == extended) {
                type = 1;
                break;
            }
            if (s->Name() == name) {
                type = 2;
                break;
            }
        }
        if (type) {
            conflicts.push_back({type, name, id});
            tablesOf(item.get(), skippedTables);
        } else {
            Add(item.get());
            tablesOf(item.get(), takenTables);
        }
    }
    // Tables of skipped symbols stay out only when no taken symbol uses them.
    ComPtr<IEnums> enums = lib->GetEnums();
    const int ne = enums ? enums->GetCount() : 0;
    for (int i = 1; i <= ne; ++i) {
        ComPtr<IEnum> e = enums->GetItem(Variant(int32_t(i)));
        const QString key = e->GetName().toLower();
        // A table used only by skipped symbols is left out, one used by skipped and taken symbols
        // is added, and one that no symbol uses is added too.
        if (skippedTables.contains(key) && !takenTables.contains(key))
            continue;
        m_pEnums.Add(e.get());
    }
    MarkRootDirty(true);
    return true;
}

bool TAppSymbols::OldImportDBCFile(bool maySetFormat, std::vector<TConflict> &conflicts)
{
    conflicts.clear();
    TIInterfaceHelper &helper = InterfaceHelper();
    if (helper.GetUsedCANdbVersion() != 6) {
        Ui()->ShowMessage(IModelUi::mbError, ZentGetResourceString(SYMObj_ErrCANdbNotInstalled));
        return false;
    }
    ComPtr<ISymbols> lib;
    QString errorText;
    switch (helper.ImportCANdb(m_fJ1939Support, lib, errorText)) {
    case resOK: return ImportFromLibrary(lib.get(), maySetFormat, conflicts);
    case resError: Ui()->ShowMessage(IModelUi::mbError, errorText); return false;
    // Cancelling was the user's own choice, so no message follows.
    case resCanceled: return false;
    }
    return false;
}

bool TAppSymbols::ImportARXMLFile(void *ownerWindow, std::vector<TConflict> &conflicts)
{
    conflicts.clear();
    TArxmlInterface &arxml = ArxmlInterface();
    if (!arxml.IsDllLoaded() || !arxml.HasImport()) {
        Ui()->ShowMessage(IModelUi::mbError, ZentGetResourceString(SYMObj_ImportNotInstalled));
        return false;
    }
    ComPtr<ISymbols> lib;
    QString errorText;
    if (!GetISymbolsObject(lib, errorText)) {
        Ui()->ShowMessage(IModelUi::mbError, errorText);
        return false;
    }
    if (TIInterfaceHelper::RunArxmlImport(arxml, static_cast<QWidget *>(ownerWindow), m_nFormat, lib) != resOK)
        return false;   // cancelled in the library's dialog, or refused there with its own message
    // With true, a new document without symbols takes over the library's format version.
    return ImportFromLibrary(lib.get(), true, conflicts);
}

bool TAppSymbols::OldImportDBCFileEx(const QString &fileName)
{
    // The add-in answers a missing file with an empty object, which would open as an empty file.
    if (!QFileInfo(fileName).isFile()) {
        Ui()->ShowMessage(IModelUi::mbWarning, ZentFormat(SYMObj_OpenFileMissing, {fileName}));
        return false;
    }
    ComPtr<ISymbols> lib;
    QString errorText;
    if (!InterfaceHelper().OpenCANdb(fileName, m_fJ1939Support, lib, errorText)) {
        if (!errorText.isEmpty())
            Ui()->ShowMessage(IModelUi::mbWarning, errorText);
        return false;
    }
    // The add-in's object is complete at this point, so there is no wait as in LoadFromFile.
    return loadOpenedFile(lib.get());
}

// A DBC or ARXML file opened as the document is copied whole, as a symbol file is: a file
// without messages opens empty, and messages of one identifier stay side by side.
bool TAppSymbols::loadOpenedFile(ISymbols *lib)
{
    try {
        // Read first because LoadFromInterface branches on it. File name, file date and kept text
        // are not set in this method or in its two callers, unlike in LoadFromFile.
        m_nFormat = lib->GetFormatVersion();
    } catch (const std::exception &e) {
        Ui()->ShowMessage(IModelUi::mbError, ZentFormat(SYMObj_UnhandledException, {messageOf(e)}));
        return false;
    }
    return LoadFromInterface(lib);
}

bool TAppSymbols::LoadARXMLFile(const QString &fileName)
{
    TArxmlInterface &arxml = ArxmlInterface();
    if (!arxml.IsDllLoaded() || !arxml.HasLoad()) {
        Ui()->ShowMessage(IModelUi::mbWarning, ZentGetResourceString(SYMObj_ImportNotInstalled));
        return false;
    }
    ComPtr<ISymbols> lib;
    QString errorText;
    // The load only runs once there is a library object to fill; a failure of either step is
    // reported through the same errorText.
    if (!GetISymbolsObject(lib, errorText) ||
        !TIInterfaceHelper::RunArxmlLoad(arxml, fileName, lib, errorText, nullptr)) {
        Ui()->ShowMessage(IModelUi::mbError, errorText);
        return false;
    }
    // Has to precede the title check, since the copy sets the title from the library. The fallback
    // drops only the last suffix: "net.v2.arxml" becomes "net.v2".
    if (!loadOpenedFile(lib.get()))
        return false;
    // Read without clusters the file has no bus name: it is named after the file, as a DBC file is.
    if (m_strTitel.isEmpty())
        m_strTitel = QFileInfo(fileName).completeBaseName();
    return true;
}

bool TAppSymbols::OldExportDBCFile()
{
    TIInterfaceHelper &helper = InterfaceHelper();
    if (helper.GetUsedCANdbVersion() != 6) {
        Ui()->ShowMessage(IModelUi::mbWarning, ZentGetResourceString(SYMObj_ErrCANdbNotInstalled));
        return false;
    }
    ComPtr<ISymbols> lib;
    QString errorText;
    try {
        {
            // The inner block ends the busy cursor before ExportCANdb, which asks the user for a
            // file.
            const TBusyScope busy(Ui());
            if (!GetISymbolsObject(lib, errorText) || !WriteToLibrary(m_strTitel, lib.get(), errorText, lwDbcExport)) {
                if (!errorText.isEmpty())
                    Ui()->ShowMessage(IModelUi::mbError, errorText);
                return false;
            }
        }
        // The add-in asks for the file; what it refuses it words itself.
        if (!helper.ExportCANdb(lib.get(), m_fJ1939Support, errorText)) {
            // An empty errorText ends the export without a message.
            if (!errorText.isEmpty())
                Ui()->ShowMessage(IModelUi::mbWarning, errorText);
            return false;
        }
    } catch (const std::exception &e) {
        Ui()->ShowMessage(IModelUi::mbError, ZentFormat(SYMObj_UnhandledException, {messageOf(e)}));
        return false;
    }
    return true;
}

} // namespace symedit

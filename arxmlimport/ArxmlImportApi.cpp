/*
 * Offers C functions that read an ARXML file into an ISymbols object, by dialog or by file name,
 * or convert it to a saved symbol file. The three import functions run inside guarded, so no
 * exception leaves the library. Their codes name the stage: 1 nothing chosen, 3 no such file, 4
 * failed read, 5 failed save, 6 no symbols object. The text for a failure is kept in g_lastError
 * until the next import call clears it, and GetLastErrors fetches it. It is shared by all threads.
 */
#include "arxmlimport/ArxmlImportApi.h"

#include "arxmlimport/InterfaceHelper.h"
#include "arxmlimport/XmlTree.h"
#include "arxmlimport/SymbolConversion.h"
#include "arxmlimport/formats_impl.h"
#include "arxmlimport/ui/DataModule.h"
#include "arxmlimport/ui/DlgImport.h"
#include "common/CodePage.h"
#include "mivosym/automation/MivoSymIntf.h"

#include <QApplication>
#include <QFileInfo>
#include <QMutex>

#include <cstring>

#define ARXML_EXPORT __attribute__((visibility("default")))

namespace {

// The parser is readied when the library is loaded, before any thread reads.
const bool g_parserReady = [] {
    arxml::InitXmlParser();
    return true;
}();

// The only state the library keeps between calls.
QMutex g_errorLock;
QString g_lastError;

void setLastError(const QString &text)
{
    QMutexLocker lock(&g_errorLock);
    g_lastError = text;
}

QString lastError()
{
    // The copy is made under the lock, so the caller's text stays whole when another thread sets a
    // new one.
    QMutexLocker lock(&g_errorLock);
    return g_lastError;
}

// A null pointer becomes an empty name, which fileExists refuses.
QString text(const char16_t *p) { return p ? QString::fromUtf16(p) : QString(); }

bool fileExists(const QString &name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

// Passes on the code the body returns; an exception becomes code 4, with its message kept as the
// last error.
template <class F>
uint32_t guarded(F body)
{
    try {
        return body();
    } catch (const std::exception &e) {
        setLastError(QString::fromUtf8(e.what()));
    } catch (...) {
        setLastError(QStringLiteral("Unexpected failure in the ARXML import"));
    }
    return 4;
}

// A cluster chosen in the dialog without a bus name (clusters ignored) is named after its file, as
// a DBC file is, so that the document it becomes has a name.
void nameAfterFile(ISymbols *symbols, uint32_t code, const QString &fileName)
{
    // completeBaseName cuts only the last suffix: "bus.v2.arxml" gives "bus.v2".
    if (code == 0 && symbols->GetTitle().isEmpty())
        symbols->SetTitle(QFileInfo(fileName).completeBaseName());
}

uint32_t load(const QString &fileName, int32_t formatVersion, ISymbols *symbols)
{
    setLastError(QString());
    if (!symbols)
        return 6;
    if (!fileExists(fileName))
        return 3;
    arxml::TcmFormats formats;
    formats.SetKeepDebug(false);
    // Cleared only after the checks above, so codes 6 and 3 leave the caller's symbols as they
    // were, while a failed read leaves them empty.
    symbols->Clear();
    if (!formats.LoadARXML(fileName, true)) {
        setLastError(arxml::JoinErrors(formats.LastErrors()));
        return 4;
    }
    // Only a single cluster is converted. With none or several the result is also 0, and the
    // symbols stay cleared.
    if (formats.Count() != 1)
        return 0;
    QString error;
    const uint32_t code = arxml::ConvertMatrixToSymbols(formats.Cluster(0), formatVersion, symbols, nullptr, &error);
    if (!error.isEmpty())
        setLastError(error);
    return code;
}

} // namespace

extern "C" {

ARXML_EXPORT uint32_t ImportARXML(QWidget *owner, int32_t LangID, int32_t FormatVersion, ISymbols **iSymbols)
{
    return guarded([&]() -> uint32_t {
        setLastError(QString());
        if (!iSymbols || !*iSymbols)
            return 6;
        // The cast gives null both without an application object and with one that has no widgets.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
            // without a widget application no dialog can be shown: nothing was chosen
            setLastError(QStringLiteral("The import dialog needs the caller's application window"));
            return 1;
        }
        arxml::DataModule().RefreshLanguage(LangID);
        arxml::TImportDlg dlg(owner);
        dlg.setWindowIcon(QApplication::windowIcon());
        dlg.RestoreLocation(owner);
        if (dlg.exec() != QDialog::Accepted)
            return 1;
        QStringList names;
        canmatrix::TcanMatrix *cluster = nullptr;
        // An accepted dialog without frames or bus returns 0 and leaves the symbols untouched.
        if (!dlg.GetSelectedFrames(&names) || !dlg.GetSelectedBus(&cluster))
            return 0;
        QString error;
        const uint32_t code = arxml::ConvertMatrixToSymbols(cluster, FormatVersion, *iSymbols, &names, &error);
        if (!error.isEmpty())
            setLastError(error);
        nameAfterFile(*iSymbols, code, dlg.FileName());
        return code;
    });
}

ARXML_EXPORT uint32_t LoadARXML(const char16_t *FileName, int32_t, int32_t FormatVersion, ISymbols **iSymbols)
{
    return guarded([&]() -> uint32_t { return load(text(FileName), FormatVersion, iSymbols ? *iSymbols : nullptr); });
}

ARXML_EXPORT uint32_t ConvertARXML(const char16_t *ArXMLFile, int32_t LangID, int32_t FormatVersion,
                                   const char16_t *SymbolsFile)
{
    return guarded([&]() -> uint32_t {
        setLastError(QString());
        const QString file = text(ArXMLFile);
        if (!fileExists(file))
            return 3;
        ComPtr<ISymbols> symbols;
        {
            // The helper lives only in this block, so its error text has to be fetched here.
            arxml::TIInterfaceHelper helper(true);
            if (!helper.GetISymbolsObject(symbols)) {
                setLastError(helper.LastError());
                return 6;
            }
        }
        // A borrowed pointer for the call below; symbols keeps the ownership.
        ISymbols *raw = symbols.get();
        uint32_t code = LoadARXML(ArXMLFile, LangID, FormatVersion, &raw);
        // After a failed load nothing is saved, and the error text the load set is left in place.
        if (code == 0 && !symbols->SaveToFile(text(SymbolsFile))) {
            code = 5;
            ComPtr<ISymbolsError> e = symbols->GetLastError();
            setLastError(e ? e->GetText() : QStringLiteral("The symbol file could not be saved"));
        }
        return code;
    });
}

ARXML_EXPORT uint32_t GetLastErrors(char *Buffer, uint32_t BufferSize)
{
    try {
        const QString textNow = lastError();
        // Without a text the buffer is not written at all, so the caller must go by the returned
        // length.
        if (!Buffer || BufferSize == 0 || textNow.isEmpty())
            return 0;
        const QByteArray bytes = CodePage::Encode(textNow, 1252);
        // One byte is kept for the final zero: with a buffer of 10, a text of 25 bytes is cut to
        // 9. Code page 1252 has one byte per character, so the cut splits none.
        const uint32_t n = std::min<uint32_t>(uint32_t(bytes.size()), BufferSize - 1);
        std::memcpy(Buffer, bytes.constData(), n);
        Buffer[n] = 0;
        return n;
    } catch (...) {
        return 0;
    }
}

} // extern "C"

/*
 * Drives the model's ARXML import end to end: the model asks the registered TArxmlInterface, which
 * calls the exports of a library found in a folder and hands back an ISymbols object or an error
 * code. A library steered by environment variables plays most cases, and the last case loads the
 * real one. The environment outlives a single test in the process, so a test sets or unsets the
 * variables it depends on before it calls. The interface is registered globally through
 * SetArxmlInterface, so it is set in each case that goes through the model or the helper, and is
 * dropped again by the fixture.
 */
#include "symedit/model/AppSymbols.h"
#include "symedit/model/ArxmlInterface.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelUi.h"
#include "symedit/model/SymEditTexts.h"

#include "mivosym/automation/MivoSymIntf.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

const QString kFakeFolder = QStringLiteral(FAKE_ARXML_FOLDER);

// The members' order matters: the model is destroyed first, while the ui and the helper it was
// given in the constructor still exist. The factory lambda captures the fixture and creates the
// ISymbols object through the helper when the model needs one.
struct ArxmlBridge : ::testing::Test
{
    TIInterfaceHelper helper{false, QStringLiteral(MIVOSYM_SERVER_MODULE)};
    TSilentModelUi ui;
    TAppSymbols model;
    ArxmlBridge()
    {
        model.SetUi(&ui);
        model.SetLibraryFactory([this](ComPtr<ISymbols> &lib, QString &e) { return helper.GetISymbolsObject(lib, e); });
    }
    // The tests register an interface that lives on their own stack. Setting null here keeps the
    // next test from finding that pointer, and it happens before the model is destroyed.
    ~ArxmlBridge() override { SetArxmlInterface(nullptr); }
};

TEST(ArxmlCodes, EnglishAndGermanTexts)
{
    // Codes 0 and 1 have empty texts because success and a cancelled import are nothing to report;
    // 7 lies past the known codes and also gives an empty text instead of failing.
    struct { std::uint32_t code; const char *english; const char *german; } cases[] = {
        {0, "", ""},
        {1, "", ""},
        {2, "General Error", "Allgemeiner Fehler"},
        {3, "File not found", "Datei existiert nicht"},
        {4, "File not loaded successfully", "Datei konnte nicht geladen werden"},
        {5, "File not saved successfully", "Datei konnte nicht gespeichert werden"},
        {6, "Symbols file object not assigned", "Symbols Objekt nicht initialisiert"},
        {7, "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TArxmlInterface::CodeText(c.code, 9), QString::fromUtf8(c.english)) << c.code;
        // Language 0 falls back to English just as 9 selects it; of the languages asked here only
        // 7 gives German.
        EXPECT_EQ(TArxmlInterface::CodeText(c.code, 0), QString::fromUtf8(c.english)) << c.code;
        EXPECT_EQ(TArxmlInterface::CodeText(c.code, 7), QString::fromUtf8(c.german)) << c.code;
    }
}

TEST_F(ArxmlBridge, MissingLibraryIsNotInstalled)
{
    TArxmlInterface missing(QStringLiteral("/nonexistent/folder"));
    EXPECT_FALSE(missing.IsDllLoaded());
    ISymbols *none = nullptr;
    EXPECT_FALSE(missing.Load("x.arxml", kFormat60, &none));
    // The error stays 0 because the library was never called: a missing library is told by
    // IsDllLoaded, not by an error code.
    EXPECT_EQ(missing.LastError(), 0u);
    QStringList lines;
    EXPECT_FALSE(missing.GetLastErrorList(&lines));
    SetArxmlInterface(&missing);
    std::vector<TConflict> conflicts;
    EXPECT_FALSE(model.ImportARXMLFile(nullptr, conflicts));
    // The model turns the missing library into its own message, so the user sees why nothing was
    // imported.
    EXPECT_EQ(ui.LastMessage, ZentGetResourceString(SYMObj_ImportNotInstalled));
    EXPECT_FALSE(model.LoadARXMLFile("x.arxml"));
}

TEST_F(ArxmlBridge, ImportMergesWhatTheLibraryConverted)
{
    qunsetenv("FAKE_ARXML_CODE");
    TArxmlInterface arxml(kFakeFolder);
    ASSERT_TRUE(arxml.IsDllLoaded()) << arxml.FilePath().toStdString();
    arxml.SetLanguage(7);
    SetArxmlInterface(&arxml);
    std::vector<TConflict> conflicts;
    ASSERT_TRUE(model.ImportARXMLFile(nullptr, conflicts));
    // The library records language and format as decimal numbers: language 7 as set above and
    // 1536, which is 0x600, the format a new model starts with.
    EXPECT_EQ(qgetenv("FAKE_ARXML_SEEN"), "7/1536");
    ASSERT_EQ(model.Count(), 1);
    EXPECT_EQ(model.GetSymbol(0)->Name(), "FromArxml");
    // Again: the same identifier is a conflict, not a second symbol.
    ASSERT_TRUE(model.ImportARXMLFile(nullptr, conflicts));
    EXPECT_EQ(model.Count(), 1);
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].ConflictType, 1);
    // The library is asked for the model's own format, 3.1 and 5.0 alike.
    for (const auto &[format, seen] : {std::pair{kFormat31, "7/769"}, std::pair{kFormat50, "7/1280"}}) {
        // The format constants show up in decimal: 0x301 is 769 and 0x500 is 1280. The import's
        // result is left unchecked, since the library notes what it was asked before it adds a
        // symbol.
        model.SetFormatVersionAsInt(format);
        model.ImportARXMLFile(nullptr, conflicts);
        EXPECT_EQ(qgetenv("FAKE_ARXML_SEEN"), seen);
    }
}

TEST_F(ArxmlBridge, CancelledImportChangesNothingAndHasNoText)
{
    // Code 1 means the user cancelled. It has to end as a quiet false: no symbol, no message and
    // no error text.
    qputenv("FAKE_ARXML_CODE", "1");
    qunsetenv("FAKE_ARXML_TEXT");
    TArxmlInterface arxml(kFakeFolder);
    SetArxmlInterface(&arxml);
    std::vector<TConflict> conflicts;
    ui.LastMessage.clear();
    EXPECT_FALSE(model.ImportARXMLFile(nullptr, conflicts));
    EXPECT_EQ(model.Count(), 0);
    EXPECT_TRUE(ui.LastMessage.isEmpty());
    QString text;
    EXPECT_FALSE(arxml.GetLastErrorText(text));
    EXPECT_TRUE(text.isEmpty());
    ComPtr<ISymbols> lib;
    QString error;
    // The helper reports a cancel as its own result, so that callers can tell it from a failure,
    // and the object pointer stays empty.
    EXPECT_EQ(helper.ImportARXML(nullptr, kFormat60, lib, error), resCanceled);
    EXPECT_FALSE(lib);
}

TEST_F(ArxmlBridge, FailedLoadShowsCodeTextAndLibraryLines)
{
    qputenv("FAKE_ARXML_CODE", "4");
    // The text starts with a line break on purpose: the message keeps it as it came, while the
    // list of lines must not begin with an empty entry.
    qputenv("FAKE_ARXML_TEXT", "\r\nFrame 'A' has no length.\r\nSignal 'B' lies outside.");
    TArxmlInterface arxml(kFakeFolder);
    SetArxmlInterface(&arxml);
    EXPECT_FALSE(model.LoadARXMLFile("/data/bus.arxml"));
    EXPECT_EQ(arxml.LastError(), 4u);
    // The message is the text of code 4, then "\n\r", then the library's text unchanged, which is
    // why "\r\n" follows directly.
    EXPECT_EQ(ui.LastMessage, "File not loaded successfully\n\r\r\nFrame 'A' has no length.\r\nSignal 'B' lies outside.");
    QStringList lines;
    ASSERT_TRUE(arxml.GetLastErrorList(&lines));
    EXPECT_EQ(lines, (QStringList{"Frame 'A' has no length.", "Signal 'B' lies outside."}));
    // The language is changed after the failure. The German text shows that only the code is kept
    // and its wording is looked up when the text is asked for.
    arxml.SetLanguage(7);
    QString german;
    ASSERT_TRUE(arxml.GetLastErrorText(german));
    EXPECT_TRUE(german.startsWith("Datei konnte nicht geladen werden\n\r"));
}

TEST_F(ArxmlBridge, FullTextBufferIsReadByItsCount)
{
    // LONG makes the library offer 5000 bytes. It fills the buffer to its end and writes no
    // terminator, so the reader has to take the length from the returned count; reading up to a
    // zero byte would run past the buffer.
    qputenv("FAKE_ARXML_CODE", "2");
    qputenv("FAKE_ARXML_TEXT", "LONG");
    TArxmlInterface arxml(kFakeFolder);
    ISymbols *none = nullptr;
    EXPECT_FALSE(arxml.Load("x", kFormat60, &none));
    QStringList lines;
    ASSERT_TRUE(arxml.GetLastErrorList(&lines));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].size(), 4096);
}

TEST_F(ArxmlBridge, OpenHandsOutTheLibrarysObject)
{
    qunsetenv("FAKE_ARXML_CODE");
    TArxmlInterface arxml(kFakeFolder);
    SetArxmlInterface(&arxml);
    ComPtr<ISymbols> lib;
    QString error;
    QStringList lines;
    // The helper hands over the ISymbols object itself, without merging it into the model. No
    // language was set and no format is passed, so the record shows the defaults, 9 and 1536.
    ASSERT_TRUE(helper.OpenARXML("/data/bus.arxml", lib, error, &lines));
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->GetSymbolCount(), 1);
    EXPECT_EQ(qgetenv("FAKE_ARXML_SEEN"), "9/1536");
}

// Opened as the document, the file is copied whole: with no symbol at all, and with two of one
// identifier; its comment and mask come along, and without a bus name it is named after the file.
TEST_F(ArxmlBridge, OpeningAFileCopiesItWhole)
{
    qunsetenv("FAKE_ARXML_CODE");
    TArxmlInterface arxml(kFakeFolder);
    SetArxmlInterface(&arxml);
    for (const char *count : {"0", "2"}) {
        // Both symbols of the second round carry the identifier 0x123. An import would report the
        // second as a conflict, whereas opening keeps both.
        qputenv("FAKE_ARXML_SYMBOLS", count);
        // Without the reset, the title, comment and mask of the first round could pass for values
        // read in the second.
        model.Clear();
        model.ResetToDefault();
        ASSERT_TRUE(model.LoadARXMLFile("/data/bus.arxml")) << count << " " << ui.LastMessage.toStdString();
        EXPECT_EQ(model.Count(), std::atoi(count));
        EXPECT_EQ(model.Title(), QStringLiteral("bus"));
        EXPECT_EQ(model.Comment(), QStringLiteral("Bus comment"));
        EXPECT_EQ(model.CANIdMaskAsInt(), 0x7FF);
    }
    // Later tests count on the library's default of one symbol.
    qunsetenv("FAKE_ARXML_SYMBOLS");
}


// The real import library, found in its folder as the editor finds it beside itself: the
// bridge's load reaches the model, and a missing file comes back as the library's code.
TEST_F(ArxmlBridge, TheRealLibraryLoadsAFileIntoTheModel)
{
    // The interface takes a folder and finds the library's file in it, so only the path of the
    // module is passed.
    TArxmlInterface arxml(QFileInfo(QStringLiteral(ARXML_IMPORT_MODULE)).absolutePath());
    ASSERT_TRUE(arxml.IsDllLoaded() && arxml.HasLoad()) << arxml.FilePath().toStdString();
    SetArxmlInterface(&arxml);
    model.SetFormatVersionAsInt(kFormat60);
    ASSERT_TRUE(model.LoadARXMLFile(QStringLiteral(ARXML_SAMPLE_FILE))) << ui.LastMessage.toStdString();
    QStringList names;
    for (int i = 0; i < model.Count(); ++i)
        names << model.GetSymbol(i)->Name();
    EXPECT_TRUE(names.contains(QStringLiteral("Engine"))) << names.join(' ').toStdString();
    const TSymbol *engine = model.FindSymbol(QStringLiteral("Engine"));
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->CANIdAsInt(), 256);
    EXPECT_EQ(model.FormatVersionAsInt(), kFormat60);
    EXPECT_EQ(model.Title(), QStringLiteral("ar4"));   // clusters ignored: no bus name

    const int before = model.Count();
    EXPECT_FALSE(model.LoadARXMLFile(QStringLiteral("/nonexistent/folder/bus.arxml")));
    // Code 3 is "File not found". The message is compared by its beginning only, because the
    // library's own lines may follow the code's text.
    EXPECT_EQ(arxml.LastError(), 3u);
    EXPECT_TRUE(ui.LastMessage.startsWith(TArxmlInterface::CodeText(3, 9))) << ui.LastMessage.toStdString();
    EXPECT_EQ(model.Count(), before) << "a failed load changes nothing";
}

} // namespace

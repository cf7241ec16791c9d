// The symbol-file language of text documents: the template of a new file,
// keywords and highlighting of plain files only, the title from the
// document's name, read-only encrypted files, errors with their line, and
// the compile-error texts of symbol commands, and errors listed in the
// output window at their place.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/app/SymbolsLanguage.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"
#include "veltrix/app/App.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/TextDocument.h"
#include "common/AfxMessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SymbolsLanguage : public testing::Test
{
protected:
    void SetUp() override { testfiles::useLibrary(); }
    void TearDown() override { SymbolsLibrary::SetModulePath(QString()); }
};

} // namespace

TEST_F(SymbolsLanguage, ANewFileGetsTheTemplateAndPlainFilesTheirKeys)
{
    TTextDocument doc(nullptr);
    TSymbolsLanguage lang(&doc, false);
    const QStringList lines = doc.GetText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("FormatVersion=6.0 // Do not edit this line!"));
    EXPECT_EQ(lines[10], QStringLiteral("[Symbol]"));
    EXPECT_EQ(TSymbolsLanguage::BuiltInTemplate().size(), 14);
    QString keyword;
    EXPECT_TRUE(lang.GetKeyword(0, &keyword));
    EXPECT_FALSE(keyword.isEmpty());
    TStartStopKey key;
    ASSERT_TRUE(lang.GetStartStopKey(2, &key));
    EXPECT_EQ(key.strStart, QStringLiteral("//"));
    EXPECT_FALSE(lang.GetStartStopKey(5, &key));
    EXPECT_FALSE(lang.IsReadOnly());
}

TEST_F(SymbolsLanguage, ParsingTitlesByTheDocumentNameAndKeepsTheLastGoodCollection)
{
    TTextDocument doc(nullptr);
    doc.SetName(QStringLiteral("Engine.sym"));
    doc.SetText(testfiles::read("Engine.sym"));
    TSymbolsLanguage lang(&doc, false);
    TParseErrorInfo err;
    ASSERT_TRUE(lang.Parse(&err)) << err.text.toStdString();
    ASSERT_TRUE(lang.Symbols());
    EXPECT_EQ(lang.Symbols()->Title(), QStringLiteral("Engine"));
    TSymbols *good = lang.Symbols();
    doc.SetText(QStringLiteral("FormatVersion=6.0\n{RECEIVE}\n[X]\nID=zz\n"));
    EXPECT_FALSE(lang.Parse(&err));
    EXPECT_EQ(err.line, 4);
    EXPECT_EQ(lang.Symbols(), good);
}

TEST_F(SymbolsLanguage, EncryptedFilesAreReadOnlyWithoutKeysOrErrorPositions)
{
    TTextDocument doc(nullptr);
    doc.SetName(QStringLiteral("Engine.csym"));
    TSymbolsLanguage lang(&doc, true);
    EXPECT_TRUE(lang.IsReadOnly());
    EXPECT_TRUE(doc.GetText().isEmpty()); // no template
    QString keyword;
    EXPECT_FALSE(lang.GetKeyword(0, &keyword));
    TStartStopKey key;
    EXPECT_FALSE(lang.GetStartStopKey(0, &key));
    doc.SetText(QString::fromLatin1(mivosym::CsymCipher::encrypt(
        QByteArray("FormatVersion=6.0\n{RECEIVE}\n[X]\nID=zz\n"), mivosym::MivoSymSettings::passPhrase())));
    TParseErrorInfo err;
    EXPECT_FALSE(lang.Parse(&err));
    EXPECT_NE(err.type, 0);
    EXPECT_EQ(err.index, 0);
    EXPECT_EQ(err.length, 0);
}

TEST_F(SymbolsLanguage, CompileErrorTexts)
{
    struct TCase {
        int type;
        bool known;
    };
    for (const TCase &c : {TCase{41, true}, TCase{222, true}, TCase{223, true}, TCase{5, false}}) {
        TParseErrorInfo info;
        info.type = c.type;
        info.text = QStringLiteral("own");
        EXPECT_EQ(TranslateParseError(info), c.known);
        EXPECT_EQ(info.text.isEmpty(), !c.known);
    }
}

namespace {

// The output window's editor pane as the language reaches it.
struct TRecordingOutput final : IOutputTool {
    void ClearMessagesPane() override {}
    void PrintToMessagesPane(const QString &, int) override {}
    void ClearEditorPane() override
    {
        errors.clear();
        ++clears;
    }
    void AddErrorToEditorPane(const QString &fileName, const TParseErrorInfo *error) override
    {
        errors.push_back({fileName, *error});
    }
    void ClearMacroPane() override {}
    void PrintToMacroPane(const QString &) override {}
    void ClearEventsPane() override {}
    void PrintToEventsPane(const QString &, int, quint64) override {}
    int GetActivePaneIndex() override { return pane; }
    void SetActivePaneIndex(int index) override { pane = index; }
    void ProcessEvents() override {}
    void ShowTool() override { shown = true; }
    std::vector<std::pair<QString, TParseErrorInfo>> errors;
    int clears = 0, pane = 0;
    bool shown = false;
};

} // namespace

TEST_F(SymbolsLanguage, AnErrorIsListedForTheFileAtTheFaultyText)
{
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    TRecordingOutput output;
    OutputTool::CurrentRef() = &output;
    TTextDocument doc(nullptr);
    doc.SetName(QStringLiteral("Engine.sym"));
    const QString text = QStringLiteral("FormatVersion=6.0\n{RECEIVE}\n[X]\nID=zz\n");
    doc.SetText(text);
    TSymbolsLanguage lang(&doc, false);
    TParseErrorInfo err;
    EXPECT_FALSE(lang.Parse(&err));
    OutputTool::CurrentRef() = nullptr;
    ASSERT_EQ(output.errors.size(), 1u);
    EXPECT_EQ(output.errors[0].first, QStringLiteral("Engine.sym"));
    const TParseErrorInfo &listed = output.errors[0].second;
    EXPECT_EQ(listed.line, 4);
    // The position lies on the faulty line, so that opening the error puts the caret there.
    ASSERT_GE(listed.index, 0);
    ASSERT_LE(listed.index, text.size());
    EXPECT_EQ(text.left(listed.index).count(u'\n'), 3);
    EXPECT_EQ(output.pane, int(opEditor));
    EXPECT_TRUE(output.shown);

    // A good text clears the list again.
    doc.SetText(testfiles::read("Engine.sym"));
    OutputTool::CurrentRef() = &output;
    EXPECT_TRUE(lang.Parse(&err));
    OutputTool::CurrentRef() = nullptr;
    EXPECT_TRUE(output.errors.empty());
    EXPECT_EQ(output.clears, 2);
    app.CleanUp();
}

// A symbol file far larger than any real one is not opened as a document:
// the box names the file and the limit, and nothing of it is read.
TEST_F(SymbolsLanguage, AFileLargerThanTheLimitIsNotOpened)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath(QStringLiteral("Huge.sym"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testfiles::read("Engine.sym").toUtf8());
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1)); // sparse: no disk needed
    }
    QStringList boxes;
    const TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Instruction + QLatin1Char('|') + r.Content;
        return int(mrOk);
    });
    TLanguage::RegisterFactory(QString::fromLatin1(TSymbolsLanguage::kName), [](TTextDocument *doc, const QString &) {
        return std::unique_ptr<TLanguage>(new TSymbolsLanguage(doc, false));
    });
    TTextDocument doc(nullptr);
    doc.AssignLanguage(QString::fromLatin1(TSymbolsLanguage::kName));
    ASSERT_TRUE(doc.Language());
    EXPECT_FALSE(doc.OpenDocument(huge));
    SetMessageBoxPresenter(previous);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(huge)) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains(QLatin1String("larger than the 16 MiB a symbol file may have"))) << boxes[0].toStdString();
}

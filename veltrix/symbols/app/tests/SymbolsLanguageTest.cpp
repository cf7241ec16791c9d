// The symbol-file language of text documents: the template of a new file,
// keywords and highlighting of plain files only, the title from the
// document's name, read-only encrypted files, errors with their line, and
// the compile-error texts of symbol commands.
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/app/SymbolsLanguage.h"
#include "veltrix/symbols/tests/TestFiles.h"

#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"
#include "veltrix/app/TextDocument.h"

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

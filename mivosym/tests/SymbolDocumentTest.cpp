#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"
#include "mivosym/SymbolDocument.h"
#include "mivosym/tests/Fixtures.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace mivosym;

namespace {

bool waitForLoad(SymbolDocument &doc) {
  for (int i = 0; i < 12000 && !doc.loadFinished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return doc.loadFinished();
}

QByteArray readAll(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SymbolDocument, LoadsAsynchronouslyAndSavesTheSameText) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Engine.sym");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fixtures::kFile60);
  }
  SymbolDocument doc;
  EXPECT_FALSE(doc.loadFromFile(QString()));
  ASSERT_TRUE(doc.loadFromFile(path));
  ASSERT_TRUE(waitForLoad(doc));
  EXPECT_FALSE(doc.lastError().failed()) << doc.lastError().text.toStdString();
  EXPECT_EQ(doc.file().symbols.size(), 6u);

  const QString copy = dir.filePath("Copy.sym");
  ASSERT_TRUE(doc.saveToFile(copy));
  EXPECT_EQ(readAll(copy), QByteArray(fixtures::kFile60));
}

TEST(SymbolDocument, BadFileGivesErrorItemAndFailedSaveKeepsOldFile) {
  QTemporaryDir dir;
  SymbolDocument doc;
  ASSERT_TRUE(doc.loadFromFile(dir.filePath("missing.sym")));
  ASSERT_TRUE(waitForLoad(doc));
  EXPECT_EQ(doc.lastError().kind, ErrorKind::File);
  EXPECT_TRUE(doc.lastError().text.contains("missing.sym"));

  const QString path = dir.filePath("Keep.sym");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old content");
  }
  Symbol bad;
  bad.name = "S";
  bad.id = 0x800;  // too large for a Standard symbol
  doc.file().symbols.push_back(bad);
  EXPECT_FALSE(doc.saveToFile(path));
  EXPECT_TRUE(doc.lastError().failed());
  EXPECT_EQ(readAll(path), "old content");
  doc.file().symbols.clear();
  EXPECT_FALSE(doc.saveToFile(dir.filePath("no/such/folder/x.sym")));
  EXPECT_EQ(doc.lastError().kind, ErrorKind::File);
}

TEST(SymbolDocument, EncryptedFileRoundTripAndWrongPassPhrase) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Secret.csym");
  SymbolDocument doc;
  ASSERT_TRUE(doc.parse(fixtures::kFile50));
  ASSERT_TRUE(doc.saveToFile(path));
  EXPECT_TRUE(CsymCipher::isEncrypted(readAll(path)));

  SymbolDocument back;
  ASSERT_TRUE(back.loadFromFile(path));
  ASSERT_TRUE(waitForLoad(back));
  EXPECT_FALSE(back.lastError().failed()) << back.lastError().text.toStdString();
  EXPECT_EQ(back.file().virtualVariables.size(), 2u);

  // Another pass phrase in the settings: the file no longer opens, and says why.
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(MivoSymSettings::kKey), true));
    reg.WriteString(QString::fromLatin1(MivoSymSettings::kPassPhraseValue), QStringLiteral("Other-Phrase"));
  }
  EXPECT_EQ(MivoSymSettings::passPhrase(), "Other-Phrase");
  SymbolDocument wrong;
  wrong.setLanguage(kGerman);
  ASSERT_TRUE(wrong.loadFromFile(path));
  ASSERT_TRUE(waitForLoad(wrong));
  EXPECT_EQ(wrong.lastError().kind, ErrorKind::File);
  EXPECT_TRUE(wrong.lastError().text.startsWith(QString::fromUtf8("Die verschlüsselte Datei")));
  EXPECT_TRUE(wrong.file().symbols.empty());
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(QString::fromLatin1(MivoSymSettings::kKey), false));
  reg.DeleteValue(QString::fromLatin1(MivoSymSettings::kPassPhraseValue));
}

// A file far larger than any real symbol file is refused before it is read,
// with its name and the limit, in the caller's language.
TEST(SymbolDocument, AFileLargerThanTheLimitIsRefusedWithItsNameAndTheLimit) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Huge.sym");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(fixtures::kFile60);
    ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));  // sparse: no disk needed
  }
  const struct {
    int language;
    const char *limit;
  } cases[] = {{kEnglish, "larger than the 16 MiB a symbol file may have"},
               {kGerman, "größer als die 16 MiB, die eine Symboldatei haben darf"}};
  for (const auto &c : cases) {
    SymbolDocument doc;
    doc.setLanguage(c.language);
    ASSERT_TRUE(doc.loadFromFile(path));
    ASSERT_TRUE(waitForLoad(doc));
    EXPECT_EQ(doc.lastError().kind, ErrorKind::File);
    EXPECT_TRUE(doc.lastError().text.contains(path)) << doc.lastError().text.toStdString();
    EXPECT_TRUE(doc.lastError().text.contains(QString::fromUtf8(c.limit))) << doc.lastError().text.toStdString();
    EXPECT_TRUE(doc.file().symbols.empty());
  }
}

#include "mivosym/CsymCipher.h"
#include "mivosym/MivoSymSettings.h"

#include <gtest/gtest.h>

using namespace mivosym;

TEST(CsymCipher, RoundTripWithThePassPhrase) {
  const QByteArray plain = "FormatVersion=6.0 // Do not edit this line!\n{SEND}\n[S]\nID=1h\n";
  const QString phrase = MivoSymSettings::passPhrase();
  EXPECT_EQ(phrase.size(), 12);
  QByteArray sealed = CsymCipher::encrypt(plain, phrase);
  ASSERT_TRUE(CsymCipher::isEncrypted(sealed));
  EXPECT_FALSE(sealed.contains("FormatVersion"));
  EXPECT_NE(sealed, CsymCipher::encrypt(plain, phrase));  // fresh salt and nonce per file
  QByteArray back;
  ASSERT_TRUE(CsymCipher::decrypt(sealed, phrase, back));
  EXPECT_EQ(back, plain);
}

TEST(CsymCipher, WrongPassPhraseOrChangedByteFailsWithoutText) {
  const QByteArray plain = "secret text";
  QByteArray sealed = CsymCipher::encrypt(plain, QStringLiteral("abcdefghijkl"));
  QByteArray back = "stale";
  EXPECT_FALSE(CsymCipher::decrypt(sealed, QStringLiteral("abcdefghijkm"), back));
  EXPECT_TRUE(back.isEmpty());
  for (qsizetype at : {qsizetype(9), qsizetype(30), sealed.size() - 1}) {
    QByteArray changed = sealed;
    changed[at] = char(changed[at] ^ 1);
    EXPECT_FALSE(CsymCipher::decrypt(changed, QStringLiteral("abcdefghijkl"), back)) << at;
  }
  EXPECT_FALSE(CsymCipher::decrypt(sealed.left(40), QStringLiteral("abcdefghijkl"), back));
  EXPECT_FALSE(CsymCipher::decrypt(sealed + "!", QStringLiteral("abcdefghijkl"), back));
  EXPECT_FALSE(CsymCipher::decrypt("plain text", QStringLiteral("abcdefghijkl"), back));
}

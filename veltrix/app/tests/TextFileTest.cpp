// Text documents' encodings as found from their bytes: a text that begins
// with U+FEFF after its byte-order mark keeps that character through a load
// and a save, in each marked encoding.
#include "veltrix/app/TextFile.h"

#include <gtest/gtest.h>

TEST(TextFile, ACharacterFeffAfterTheMarkIsTextAndSurvivesSaveAndLoad)
{
    const QString first = QString(QChar(0xFEFF)) + QStringLiteral("Dim x");
    const struct {
        TTextFileEncoding encoding;
        const char *name;
    } cases[] = {{TTextFileEncoding::Utf8Bom, "UTF-8"}, {TTextFileEncoding::Utf16LE, "UTF-16LE"},
                 {TTextFileEncoding::Utf16BE, "UTF-16BE"}};
    for (const auto &c : cases) {
        TTextFileContent content;
        content.encoding = c.encoding;
        content.lines = {first, QStringLiteral("x = 1")};
        QByteArray bytes = TextFile::Encode(content);
        for (int round = 0; round < 2; ++round) {
            TTextFileContent read;
            QString error;
            ASSERT_TRUE(TextFile::Decode(bytes, true, &read, &error)) << c.name << error.toStdString();
            EXPECT_EQ(read.encoding, c.encoding) << c.name;
            EXPECT_EQ(read.lines, content.lines) << c.name << " round " << round;
            bytes = TextFile::Encode(read);
        }
    }
}

#include "common/vtcore/ModuleInfo.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ModuleInfo, ReadsTheSectionOfABuiltModuleWithoutLoadingIt)
{
    const TModuleInfo info = TModuleInfo::FromFile(QStringLiteral(VTCORE_INFO_FIXTURE));
    EXPECT_EQ(info.Text(QStringLiteral("DisplayName"), 1033), QStringLiteral("Info Fixture"));
    EXPECT_EQ(info.Text(QStringLiteral("DisplayName"), 1031), QStringLiteral("Info-Vorlage"));
    EXPECT_EQ(info.Text(QStringLiteral("description"), 1033), QStringLiteral("English description"));
    // No German text: the neutral language 0 comes before any other.
    EXPECT_EQ(info.Text(QStringLiteral("Description"), 1031), QStringLiteral("Neutral"));
    EXPECT_EQ(info.Text(QStringLiteral("FileVersion"), 1031), QStringLiteral("6.1.2.3"));
    EXPECT_TRUE(info.Text(QStringLiteral("Key"), 1033).isEmpty());
    EXPECT_TRUE(info.Text(QStringLiteral("CompanyName"), 1033).isEmpty());
}

TEST(ModuleInfo, AModuleWithoutTheSectionHasNoTexts)
{
    EXPECT_TRUE(TModuleInfo::FromFile(QStringLiteral(VTCORE_EXPORTS_FIXTURE)).IsEmpty());
}

TEST(ModuleInfo, ForeignTruncatedAndMissingFilesNameFileAndProblem)
{
    QTemporaryDir dir;
    QFile module(QStringLiteral(VTCORE_INFO_FIXTURE));
    ASSERT_TRUE(module.open(QIODevice::ReadOnly));
    const QByteArray whole = module.readAll();
    struct Case {
        const char *name;
        QByteArray data;
        const char *problem;
    } cases[] = {
        {"text.so", QByteArray("just text, no module"), "not an ELF file"},
        {"cut.so", whole.left(48), "ends inside"},
    };
    for (const Case &c : cases) {
        try {
            TModuleInfo::FromElf(c.data, QString::fromLatin1(c.name));
            ADD_FAILURE() << c.name;
        } catch (const EModuleInfoError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.name))) << qPrintable(e.message());
            EXPECT_TRUE(e.message().contains(QLatin1String(c.problem))) << qPrintable(e.message());
        }
    }
    EXPECT_THROW(TModuleInfo::FromFile(dir.filePath(QStringLiteral("missing.so"))), EModuleInfoError);
}

#include "common/Format.h"
#include "common/ZentLanguage.h"
#include "common/ZentResourceStrings.h"
#include "symedit/ui/ImagesModule.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// The editor's own texts, by name: the groups of its SymEdit file. Read from the editor's own
// registration, not from the process-wide list: the dialogs register texts of the same groups
// (their own file's) once any window of the editor has been made in the process.
QMap<QString, const TResStringRec *> EditorTexts()
{
    RegisterSymEditTexts();
    TzentResourceStrings own;
    AddEditorTexts(own);
    QMap<QString, const TResStringRec *> texts;
    own.ForEach([&](const QString &name, const TResStringRec *record) {
        for (const char *group : {"FormMain_", "Localize_", "DlgHint_", "DlgInfo_", "Dlg_", "SymEdit_", "DlgConvert_", "DlgSymError_", "Localize_SSymError", "FormStartup_", "DlgOptions_"})
            if (name.startsWith(QLatin1String(group)))
                texts.insert(name, record);
    });
    return texts;
}

QStringList Placeholders(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("%[-0-9.:]*[a-zA-Z%]"));
    QStringList found;
    for (auto it = re.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace

TEST(Texts, GermanAndBackRestoresEveryText)
{
    const QMap<QString, const TResStringRec *> texts = EditorTexts();
    ASSERT_GT(texts.size(), 150);
    QMap<QString, QString> english;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        english.insert(it.key(), ZentGetResourceString(*it.value()));
    TImagesModule images;
    EXPECT_TRUE(images.ChangeLanguage(ZENT_LANGUAGE_GERMAN));
    EXPECT_FALSE(images.ChangeLanguage(ZENT_LANGUAGE_GERMAN));
    QStringList untranslated;
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QString german = ZentGetResourceString(*it.value());
        // Placeholders keep their number, kind and order.
        EXPECT_EQ(Placeholders(german), Placeholders(english[it.key()])) << it.key().toStdString();
        if (german == english[it.key()] && english[it.key()].contains(QRegularExpression(QStringLiteral("[a-z]{3}"))))
            untranslated << it.key();
    }
    // Names, product words and "OK" may read the same; whole sentences may not.
    for (const QString &name : untranslated)
        EXPECT_FALSE(ZentGetResourceString(*texts[name]).contains(QLatin1Char(' '))
                     && !name.contains(QLatin1String("Caption")) && !name.contains(QLatin1String("Copyright")))
            << "no German text: " << name.toStdString();
    EXPECT_EQ(ZentGetResourceString(*texts[QStringLiteral("SymEdit_HelpFile")]), QStringLiteral("SymEdit_deu.html"));
    EXPECT_TRUE(images.ChangeLanguage(ZENT_LANGUAGE_ENGLISH));
    EXPECT_FALSE(images.ChangeLanguage(ZENT_LANGUAGE_ENGLISH));
    for (auto it = texts.begin(); it != texts.end(); ++it)
        EXPECT_EQ(ZentGetResourceString(*it.value()), english[it.key()]) << it.key().toStdString();
}

TEST(Texts, ResourceNamesEveryGermanLine)
{
    // A German line whose name is no entry is a typo that would stay English.
    QFile file(QStringLiteral(":/ZENTLOCALIZATION/SymEdit"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QMap<QString, const TResStringRec *> texts = EditorTexts();
    int lines = 0;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq <= 0 || line.startsWith(QLatin1Char('[')))
            continue;
        ++lines;
        EXPECT_TRUE(texts.contains(line.left(eq))) << line.left(eq).toStdString();
    }
    EXPECT_EQ(lines, texts.size());
}

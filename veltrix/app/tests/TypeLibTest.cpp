/*
 * Checks that the type library's identifiers, constants table and generated script text agree with
 * the C++ declarations and with the script engine that reads them. The tests share no state.
 */
#include "platform/script/ScriptControl.h"
#include "platform/script/ScriptConvert.h"
#include "typelibs/Veltrix6/Application.h"
#include "veltrix/app/AppTypeLib.h"
#include "typelibs/Veltrix6Constants.h"
#include "typelibs/Veltrix6Events.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(TypeLib, IdentitiesOfTheApplicationInterfaces)
{
    EXPECT_EQ(iidOf<IVTApplication>(), IID_IVTApplication);
    EXPECT_EQ(GUID::parse(kApplicationCLSID), CLSID_Application);
    EXPECT_EQ(GUID::parse(kIVTApplicationEventsIID), IID_IVTApplicationEvents);
    EXPECT_EQ(GUID::parse(Veltrix6::LibraryId), LIBID_Veltrix6);
    const GUID ids[] = {IID_IVTApplication, IID_IApplication, IID_IThreadSyncHelper, IID_IVTWindows, IID_IVTWindow,
                        IID_IVTDocuments, IID_IVTDocument, IID_IVTConnections, IID_IVTApplicationEvents};
    // The set drops duplicates, so an id used for two interfaces makes it smaller than the array.
    QSet<QString> texts;
    for (const GUID &g : ids)
        texts.insert(g.toString());
    EXPECT_EQ(texts.size(), int(std::size(ids)));
}

TEST(TypeLib, ConstantsTableMatchesTheEnumerations)
{
    int startActions = 0;
    // The table is one flat list in which each entry carries its enumeration's name, so members
    // are counted by comparing that name.
    for (const auto &c : Veltrix6Constants) {
        if (QLatin1String(c.enumName) == QLatin1String("VtStartAction"))
            ++startActions;
    }
    EXPECT_EQ(startActions, 6);
    EXPECT_EQ(vtStartActionShowNewProject, 5);
    EXPECT_EQ(vtLastLine, -1);
    EXPECT_STREQ(vtWindowKindMainWindow, "{7BF0CC9B-1632-4935-AD9A-ACE17D48E2C9}");
}

TEST(TypeLib, ConstantDeclarationsReadAsScriptWithQuotesDoubled)
{
    // Script strings escape a quote by doubling it: say "hi" becomes "say ""hi""" with the outer
    // quotes.
    EXPECT_EQ(StringConstantLine(QStringLiteral("q"), QStringLiteral("say \"hi\"")), QStringLiteral("const q=\"say \"\"hi\"\"\""));
    // Parses the whole generated text, so one malformed declaration fails here with its line.
    const auto error = vbs::ScriptControl::checkSyntax(TypeLibConstantsText());
    EXPECT_FALSE(error.has_value()) << (error ? qPrintable(error->description + QStringLiteral(" line ") + QString::number(error->line)) : "");
    vbs::ScriptEngine engine;
    // The round trip through the engine shows that the doubled quote is read back as a single one.
    engine.addCode(StringConstantLine(QStringLiteral("q"), QStringLiteral("a\"b")));
    EXPECT_EQ(vbs::toStr(engine.eval(QStringLiteral("q"))), QStringLiteral("a\"b"));
}

} // namespace

// Finding and binding the driver interface library.

#include "addins/j1939/CANEngine.h"
#include "addins/j1939/MivoApiBinding.h"

#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

namespace {
void registerProgram(const QString &path)
{
    // ASSERT_TRUE on a failed OpenKey leaves just this helper, so the calling test runs on and
    // fails at its own path checks.
    TRegistry reg;
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("TypeLib\\{77AF6706-E4F8-4192-AF33-AA09B3206786}\\1.0\\0\\win32"), true));
    reg.WriteString(QString(), path);
}
} // namespace

TEST(MivoApiBinding, LibraryPathTable)
{
    EXPECT_EQ(clsMivoApi::LibraryPathFromProgram("/opt/tools/Veltrix"), "/opt/tools/MivoApi.so");
    EXPECT_EQ(clsMivoApi::LibraryPathFromProgram("/opt/tools/veltrix"), "") << "case matters";
    EXPECT_EQ(clsMivoApi::LibraryPathFromProgram("/opt/Veltrix/bin/run"), "") << "only the last component";
    EXPECT_EQ(clsMivoApi::LibraryPathFromProgram(""), "");
    // Trailing slashes are dropped before the file name is joined on, so the result has a single
    // separator.
    EXPECT_EQ(clsMivoApi::LibraryPathInFolder("/opt/tools///"), "/opt/tools/MivoApi.so");
    registerProgram("/opt/tools/Veltrix");
    EXPECT_EQ(clsMivoApi::GetDefaultLibraryPath(), "/opt/tools/MivoApi.so");
    // The registered name differs in case from the accepted one, so the answer must come from
    // elsewhere: an absolute path that ends in the library's name but lies outside the folder
    // registered before.
    registerProgram("/opt/tools/VELTRIX");
    const QString fallback = clsMivoApi::GetDefaultLibraryPath();
    EXPECT_TRUE(fallback.startsWith('/') && fallback.endsWith("/MivoApi.so")) << qPrintable(fallback);
    EXPECT_NE(fallback, "/opt/tools/MivoApi.so");
}

TEST(MivoApiBinding, BindsTheRealLibraryAndRefusesAnIncompleteOne)
{
    clsMivoApi real;
    EXPECT_TRUE(real.BindFunctions(QStringLiteral(MIVOAPI_DIR "//")));
    EXPECT_TRUE(real.IsBound());
    char text[MIVO_ERRTEXT_SIZE];
    // Calling through the table shows that binding filled in a working entry, which IsBound()
    // alone would not prove.
    real.Functions().MIVO_GetErrText(0, 0x20000, text);
    EXPECT_STREQ(text, "ILLFUNCTION");

    clsMivoApi incomplete;
    // A library that loads but lacks expected functions must be refused as a whole, with the
    // object left unbound.
    EXPECT_FALSE(incomplete.BindFunctions(QStringLiteral(INCOMPLETE_MIVOAPI_DIR)));
    EXPECT_FALSE(incomplete.IsBound());
    clsMivoApi missing;
    EXPECT_FALSE(missing.BindFunctions(QStringLiteral("/nonexistent/folder")));
}

TEST(MivoApiBinding, UnboundEngineAnswersNoDriver)
{
    TMivoApiTable empty;
    platform::Clock &clock = platform::Clock::system();
    clsCANEngine engine(7, QStringLiteral("Virtual1"), empty, nullptr, clock);
    EXPECT_FALSE(engine.IsBound());
    // Starts at 0 so that the 512 checked below can have come from Connect alone.
    uint32_t error = 0;
    EXPECT_FALSE(engine.Connect(&error));
    EXPECT_EQ(error, 512u);
    EXPECT_EQ(engine.GetStatus(), 512u);
}

// An add-in module of the tests. It registers one class whose ProgID holds
// "VTAddIn", connects through the add-in contract (SetAddInInfo with a strip
// of command images, three commands, toolbar buttons with a group break,
// latched status) and reads how to misbehave from the environment:
// VELTRIX_TEST_ADDIN_MODE = refuse | noinfo | throw | throwcmd | abort;
// VELTRIX_TEST_ADDIN_IMAGES = the graphics id of its strip (default 1).
// What the host did is counted and read by the tests through the exports.
#include "common/vtcore/ModuleInfo.h"
#include "platform/com/ComObject.h"
#include "platform/com/OleException.h"
#include "platform/com/ServerExports.h"
#include "platform/com/TypeLib.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Extensibility.h"

#include <QByteArray>

#include <cstdlib>

// Builds a loadable COM server with one add-in class whose behaviour can be switched from outside.
// The server exports create a TTestAddIn through registerClasses; OnConnection then gives the host
// a TCommands object and registers commands under the method names which that object can resolve.
// A command runs by turning its name into an id in GetIDsOfNames and passing the id to Invoke.
// Counters and the latch are module globals, shared by all instances, and keep their values across
// connections until TestAddInReset.
VELTRIX_MODULE_INFO("DisplayName=Test Add-In\nDisplayName[1031]=Test-Add-In\nDescription=An add-in of the tests\n"
                    "ShortName=Test\nFileVersion=6.3.2.1\n");

namespace {

constexpr CLSID CLSID_TestAddIn = GUID::parse("{5B0E3F1A-7C2D-4E8B-9A61-3D5F0C7B2E94}");

int g_disconnects[2];     // [lastTime]
int g_commandRuns;
int g_statusQueries;
// Flipped by the third command and read back in QueryCommandStatus, so a test can watch a command
// change its own status.
bool g_latched;

// The environment is read again on each call, so a test can change the mode between two calls
// without loading the module anew.
QByteArray mode() { return qgetenv("VELTRIX_TEST_ADDIN_MODE"); }

// The command dispatch: three methods without arguments.
class TCommands final : public ComObject<IDispatch>
{
public:
    // Reporting no type information leaves callers with late binding through the names below.
    HRESULT GetTypeInfoCount(uint32_t *count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    // Ids are the position in the table plus one, compared without regard to case: "togglelatch"
    // is at index 2 and gets 3. The first unknown name ends the loop, so the ids after it are not
    // written.
    HRESULT GetIDsOfNames(const IID &, const QString *names, uint32_t count, LCID, DISPID *ids) override
    {
        static const QString methods[] = {QStringLiteral("RunFirst"), QStringLiteral("RunSecond"),
                                          QStringLiteral("ToggleLatch")};
        for (uint32_t i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            for (int m = 0; m < 3; ++m)
                if (names[i].compare(methods[m], Qt::CaseInsensitive) == 0)
                    ids[i] = m + 1;
            if (ids[i] == DISPID_UNKNOWN)
                return DISP_E_UNKNOWNNAME;
        }
        return S_OK;
    }
    HRESULT Invoke(DISPID id, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *info, uint32_t *) override
    {
        // The failure comes before the counter, so a failed call does not count as a run. Callers
        // may pass no EXCEPINFO, and then only the return code tells of the error.
        if (mode() == "throwcmd") {
            if (info) {
                info->scode = E_FAIL;
                info->bstrDescription = QStringLiteral("The test command failed on purpose.");
            }
            return DISP_E_EXCEPTION;
        }
        ++g_commandRuns;
        // The id 3 is ToggleLatch, as assigned in GetIDsOfNames; reordering the table would move
        // the latch to another command.
        if (id == 3)
            g_latched = !g_latched;
        return S_OK;
    }
};

class TTestAddIn final : public ComObject<IVTExtensibility>
{
public:
    // The server stays locked for the life of the object, so the module isn't regarded as unused
    // while an add-in still exists.
    explicit TTestAddIn(TComServer &server) : m_server(server) { m_server.lock(); }
    ~TTestAddIn() override { m_server.unlock(); }

    // The modes cover distinct ways to fail: abort ends the whole process, throw leaves by an
    // exception, refuse answers false, and noinfo connects but registers nothing.
    bool OnConnection(IDispatch *pApp, bool, int32_t cookie) override
    {
        const QByteArray m = mode();
        if (m == "abort")
            std::abort();
        if (m == "throw")
            throw EOleSysError(E_FAIL, QStringLiteral("The test add-in refuses with an exception."));
        if (m == "refuse")
            return false;
        if (m == "noinfo")
            return true;
        ComPtr<IVTApplication> app = ComPtr<IDispatch>(pApp).as<IVTApplication>();
        if (!app)
            return false;
        const QByteArray images = qgetenv("VELTRIX_TEST_ADDIN_IMAGES");
        ComPtr<IDispatch> commands(new TCommands);
        // The command object and the image strip are announced before the commands that use them.
        // The cookie received from the host is passed back with each call so that it can tell
        // which add-in is speaking. An image setting that is not a number becomes 0, not 1.
        app->SetAddInInfo(0, commands.get(), images.isEmpty() ? 1 : images.toInt(), 0, cookie);
        app->AddCommand(QStringLiteral("TestFirst|First|Runs the first|Long help of the first"),
                        QStringLiteral("RunFirst"), 0, cookie);
        app->AddCommand(QStringLiteral("TestSecond"), QStringLiteral("RunSecond"), 1, cookie);
        app->AddCommand(QStringLiteral("TestLatch|Latch"), QStringLiteral("ToggleLatch"), 2, cookie);
        app->AddCommandBarButton(QStringLiteral("TestFirst"), cookie);
        // The empty name makes the group break between the two buttons. The second command gets no
        // button.
        app->AddCommandBarButton(QString(), cookie);
        app->AddCommandBarButton(QStringLiteral("TestLatch"), cookie);
        return true;
    }
    void OnDisconnection(bool lastTime) override { ++g_disconnects[lastTime ? 1 : 0]; }
    // Offsets follow the order in which the commands were added, starting at 0. For the latch the
    // value is 1 when off and 1 | 2 = 3 when on.
    void QueryCommandStatus(int32_t offset, VtCommandStatus &status) override
    {
        ++g_statusQueries;
        // The second command is always off; the latch shows its state.
        if (offset == 1)
            status = vtCommandStatusDisabled;
        else if (offset == 2)
            status = VtCommandStatus(1 | (g_latched ? 2 : 0));
        else
            status = vtCommandStatusEnabled;
    }

private:
    TComServer &m_server;
};

void registerClasses(TComServer &server)
{
    // The cast to the interface comes first, so the pointer returned as IUnknown belongs to the
    // add-in interface of the object.
    server.addClass({CLSID_TestAddIn, QStringLiteral("VTTestAddIn.VTAddIn"), QStringLiteral("Test add-in"),
                     [](TComServer &s) -> IUnknown * { return static_cast<IVTExtensibility *>(new TTestAddIn(s)); }});
}

} // namespace

VELTRIX_COM_SERVER_EXPORTS(registerClasses)

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

TEST_EXPORT const TypeLib *VeltrixAddInTypeLib()
{
    // Built on the first call and kept until the module goes away; callers get a pointer they must
    // not free or use after unloading.
    static const TypeLib lib(GUID::parse("{1F0C9A4E-3B2D-4C5E-8F71-A6B9D0E2C3F4}"), QStringLiteral("TestAddIn"), 1, 0,
                             {}, {TypeLibEnum{GUID{}, QStringLiteral("TestColors"),
                                              {{QStringLiteral("testRed"), 1}, {QStringLiteral("testBlue"), 2}}}});
    return &lib;
}
// Any value other than 0 selects the last-time counter, so the index stays within the two entries.
TEST_EXPORT int TestAddInDisconnects(int lastTime) { return g_disconnects[lastTime ? 1 : 0]; }
TEST_EXPORT int TestAddInCommandRuns() { return g_commandRuns; }
TEST_EXPORT int TestAddInStatusQueries() { return g_statusQueries; }
// Clears the counters and the latch only; the mode lives in the environment and is unaffected.
TEST_EXPORT void TestAddInReset()
{
    g_disconnects[0] = g_disconnects[1] = g_commandRuns = g_statusQueries = 0;
    g_latched = false;
}

/*
 * Loads the built server module as a client would and checks it through its COM interfaces and
 * exported entry points alone. One test works on two projects from the class object, one calls the
 * exports by hand to follow the module's lifetime count, and one registers and unregisters the
 * type library. The tests share only modulePath(), so each needs the module to be built already.
 */
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/registry/Registry.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The module lies in the programs' folder, beside the tests' folder.
QString modulePath()
{
    QString bin = qEnvironmentVariable("VELTRIX_TEST_BIN");
    // An unset variable and an empty one both fall back to the bin folder next to the folder of
    // the test program.
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir(bin).filePath(QStringLiteral("ProjectSystem.so"));
}

TEST(ProjectSystemServer, LoadedByFileNameServesIndependentProjects)
{
    // Declared before the two pointers, so both projects are released before the loader is
    // destroyed.
    TCOMObjectLoader loader(modulePath());
    ComPtr<IVTProject> a;
    ComPtr<IVTProject> b;
    ASSERT_TRUE(loader.GetObjectInterface(CLSID_Project, a)) << loader.lastError().toStdString();
    ASSERT_TRUE(loader.GetObjectInterface(CLSID_Project, b));
    a->setName(QStringLiteral("First"));
    EXPECT_TRUE(b->Name().isEmpty());
    EXPECT_TRUE(b->IsSaved());

    QTemporaryDir dir;
    a->AddItem(QStringLiteral("CAN1"), QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindConnection));
    ASSERT_TRUE(a->SaveAs(dir.filePath(QStringLiteral("First.vtproj")))) << a->LastErrorText().toStdString();
    // The second project reads what the first one wrote; until then its empty name shows that the
    // two share no state.
    ASSERT_TRUE(b->Open(dir.filePath(QStringLiteral("First.vtproj"))));
    EXPECT_EQ(b->Connections()->Count(), 1);
    EXPECT_TRUE(b->Close(Variant(int32_t(VT6ProjectSystem::vtSaveChangesNo))));
}

TEST(ProjectSystemServer, OtherClassesAreNotAvailable)
{
    QLibrary library(modulePath());
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto get = reinterpret_cast<DllGetClassObjectFunc>(library.resolve("DllGetClassObject"));
    auto canUnload = reinterpret_cast<DllCanUnloadNowFunc>(library.resolve("DllCanUnloadNow"));
    ASSERT_TRUE(get && canUnload);
    void *factory = nullptr;
    // A valid GUID that names the library and not a class must be refused, with the out pointer
    // left null.
    EXPECT_EQ(get(LIBID_VT6ProjectSystem, IID_IClassFactory, &factory), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);

    ASSERT_EQ(get(CLSID_Project, IID_IClassFactory, &factory), S_OK);
    auto *classFactory = static_cast<IClassFactory *>(factory);
    void *object = nullptr;
    ASSERT_EQ(classFactory->CreateInstance(nullptr, IID_IVTProject, &object), S_OK);
    // With the factory released, the project alone keeps the module in use, so the S_FALSE below
    // comes from the object and turns to S_OK with its release.
    classFactory->Release();
    EXPECT_EQ(canUnload(), S_FALSE);
    static_cast<IVTProject *>(object)->Release();
    EXPECT_EQ(canUnload(), S_OK);
}


// Registration writes the class with its type library and the library's own
// key, which points at the module; unregistering removes both.
TEST(ProjectSystemServer, RegistrationWritesTheTypeLibrary)
{
    QLibrary library(modulePath());
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto reg = reinterpret_cast<DllRegisterServerFunc>(library.resolve("DllRegisterServer"));
    // Both exports have the same signature, so one function type serves for the two.
    auto unreg = reinterpret_cast<DllRegisterServerFunc>(library.resolve("DllUnregisterServer"));
    ASSERT_TRUE(reg && unreg);
    ASSERT_EQ(reg(), S_OK);
    // canonicalPath resolves the ".." that modulePath() may contain, so that two spellings of one
    // file compare equal.
    EXPECT_EQ(QDir(RegisteredTypeLibPath(LIBID_VT6ProjectSystem, 1, 0)).canonicalPath(),
              QDir(modulePath()).canonicalPath());
    {
        TRegistry r(KEY_READ);
        r.SetRootKey(HKEY_CLASSES_ROOT);
        ASSERT_TRUE(r.OpenKeyReadOnly("\\CLSID\\" + CLSID_Project.toString() + "\\TypeLib"));
        // An empty value name reads the key's default value.
        EXPECT_EQ(r.ReadString(QString()), LIBID_VT6ProjectSystem.toString());
        r.CloseKey();
        ASSERT_TRUE(r.OpenKeyReadOnly("\\TypeLib\\" + LIBID_VT6ProjectSystem.toString() + "\\1.0"));
        EXPECT_EQ(r.ReadString(QString()), "VT6ProjectSystem");
    }
    ASSERT_EQ(unreg(), S_OK);
    EXPECT_TRUE(RegisteredTypeLibPath(LIBID_VT6ProjectSystem, 1, 0).isEmpty());
}

} // namespace

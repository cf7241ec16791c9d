// The automation form: its face answers for it while it lives and reports
// the form gone afterwards; a counted form lives by the face's references;
// freeing it from a worker returns at once and the form goes on the main
// thread.
#include "common/automation/AutoForm.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"
#include "typelibs/TypeLibDecl.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

struct IFormFace : IDispatch
{
    virtual QString Caption() = 0;
};
VELTRIX_DECLARE_INTERFACE(IFormFace, IDispatch, "{6A4E2C19-8D3B-4F70-A1E5-2B9C7D604E11}")

namespace {

// Static, because each face is handed its address.
const TypeLib &FormTypeLib()
{
    static const TypeLib lib("{6A4E2C19-8D3B-4F70-A1E5-2B9C7D604E10}"_guid, "FormLib", 1, 0, {{IID_IFormFace, "IFormFace"}});
    return lib;
}

class TTestForm;

class TTestFace final : public TAutoFormFace<IFormFace>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IFormFace")
    Q_PROPERTY(QString Caption READ Caption)
public:
    explicit TTestFace(TAutoForm *form) : TAutoFormFace(form, &FormTypeLib(), IID_IFormFace) {}
    QString Caption() override
    {
        // The check comes first because a held face can outlive its form, and the next line reads
        // through the form.
        checkConnected();
        return Owner()->Form()->windowTitle();
    }
};

class TTestForm final : public QWidget, public TAutoForm
{
public:
    explicit TTestForm(Qt::HANDLE *destroyedOn = nullptr) : TAutoForm(this), m_destroyedOn(destroyedOn)
    {
        setWindowTitle(QStringLiteral("Gauges"));
    }
    // The thread is noted in the destructor, so the tests see where the form really died. The
    // pointer is optional, and its target must outlive the form.
    ~TTestForm() override
    {
        if (m_destroyedOn)
            *m_destroyedOn = QThread::currentThreadId();
    }
    IDispatch *face()
    {
        // The face is made on the first call and reused afterwards. The pointer returned carries
        // no reference for the caller, who must take one to count.
        if (!Face())
            (new TTestFace(this))->adoptInto(Face());
        return Dispatch();
    }

private:
    Qt::HANDLE *m_destroyedOn;
};

} // namespace

TEST(AutoForm, AnUncountedFormOutlivesEveryReleaseAndItsFaceReportsItGone)
{
    auto *form = new TTestForm;
    QPointer<QWidget> alive(form);
    EXPECT_FALSE(form->CountedObject());
    // An uncounted form answers 1 to both calls however often they are made, so three releases in
    // a row never bring it to zero.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form->ObjRelease(), 1u);
    EXPECT_EQ(form->ObjAddRef(), 1u);
    ComPtr<IDispatch> held(form->face());
    EXPECT_EQ(dispatchGet(held.get(), QStringLiteral("Caption")).toString(), "Gauges");
    // This gives up the reference that held owns; the AddRef puts it back, so that held's own
    // release at the end stays balanced.
    held->Release();
    held->AddRef();
    EXPECT_TRUE(alive) << "references to the face never free an uncounted form";

    ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(held->QueryInterface(IID_ISupportErrorInfo, errors.putVoid()), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IFormFace), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
    // Starts as a non-null dummy, so the null check below proves that the failing call cleared it.
    ITypeInfo *info = reinterpret_cast<ITypeInfo *>(1);
    EXPECT_EQ(held->GetTypeInfo(1, 0, &info), DISP_E_BADINDEX);
    EXPECT_EQ(info, nullptr);

    TAutoForm::Free(nullptr);
    TAutoForm::Free(form);
    EXPECT_FALSE(alive) << "freed at once on the main thread";
    Variant result;
    EXCEPINFO excep {};
    uint32_t argErr = 0;
    const DISPID id = 1;
    // The face is still alive through held although its form is gone, so the call must come back
    // with an error code instead of reaching the window.
    EXPECT_EQ(tryDispatchInvoke(held.get(), id, DISPATCH_PROPERTYGET, {}, &result, &excep, &argErr), RPC_E_DISCONNECTED);
}

TEST(AutoForm, ACountedFormLivesByItsFacesReferences)
{
    auto *form = new TTestForm;
    form->SetCountedObject(true);
    QPointer<QWidget> alive(form);
    ComPtr<IDispatch> first(form->face());
    ComPtr<IDispatch> second = first;
    // Two holders give two; the form's own hold on its face is not in this count, or dropping both
    // could not free the form.
    EXPECT_EQ(form->RefCount(), 2);
    first = {};
    EXPECT_TRUE(alive);
    second = {};
    EXPECT_FALSE(alive) << "the last reference freed the form";
}

TEST(AutoForm, FreedOnAWorkerTheFormGoesOnTheMainThreadAfterTheCallReturned)
{
    Qt::HANDLE destroyedOn = nullptr;
    auto *form = new TTestForm(&destroyedOn);
    QPointer<QWidget> alive(form);
    // The main thread is blocked in join here, so a Free that waited for it would hang the test.
    std::thread([form] { TAutoForm::Free(form); }).join();
    EXPECT_TRUE(alive) << "the worker did not wait for the main thread";
    // The deletion needs the main thread's event loop, which runs only here. The loop stops once
    // the form is gone, and the limit of 100 passes turns a form that never goes into a failure,
    // not an endless wait.
    for (int i = 0; i < 100 && alive; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(destroyedOn, QThread::currentThreadId());

    // A counted form whose last reference goes on a worker, likewise.
    auto *counted = new TTestForm(&destroyedOn);
    counted->SetCountedObject(true);
    alive = counted;
    IDispatch *face = counted->face();
    // Taken by hand on a raw pointer, so that the worker's Release drops the last reference and no
    // ComPtr on this thread holds another.
    face->AddRef();
    // Cleared, or the thread noted for the first form would satisfy the final check by itself.
    destroyedOn = nullptr;
    std::thread([face] { face->Release(); }).join();
    EXPECT_TRUE(alive);
    for (int i = 0; i < 100 && alive; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(destroyedOn, QThread::currentThreadId());
}

#include "AutoFormTest.moc"

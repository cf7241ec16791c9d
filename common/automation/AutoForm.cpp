#include "common/automation/AutoForm.h"

#include "platform/threads/MainThread.h"
#include "platform/threads/QueuedCall.h"

#include <QPointer>
#include <QWidget>

IDispatch *TAutoForm::Dispatch() const
{
    auto *face = dynamic_cast<TAutoIntfObjectExBase *>(m_face.get());
    return face ? face->dispatch() : nullptr;
}

uint32_t TAutoForm::ObjAddRef()
{
    if (!CountedObject())
        return 1;
    return uint32_t(m_RefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32_t TAutoForm::ObjRelease()
{
    if (!CountedObject())
        return 1;
    const int32_t left = m_RefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0)
        Free(this);
    return uint32_t(left);
}

void TAutoForm::Free(TAutoForm *form)
{
    if (!form)
        return;
    QWidget *widget = form->Form();
    if (platform::MainThread::isMainThread()) {
        delete widget;
        return;
    }
    // The form's own thread runs the deletion; an owner that frees the form
    // first drops the queued call with it.
    platform::queueCall(widget, [widget] { delete widget; });
}

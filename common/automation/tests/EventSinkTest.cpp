// The event sink on a source of our own: advising once, dropping events
// while disabled, unadvising on destruction, and a handler's error shown.
#include "common/automation/EventSink.h"

#include "common/AfxMessageBox.h"
#include "platform/com/ComObject.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

// An empty interface is enough, since the sink needs no more than an id and gets its events by
// number.
struct ITestEvents : IDispatch
{
};
VELTRIX_DECLARE_INTERFACE(ITestEvents, IDispatch, "{7C1F2D8E-5A43-4B7A-9E0C-3D2B8F61A901}")

namespace {

// A minimal event source with a single connection point. The pointer point refers to an entry kept
// by points, so it is valid as long as the source is.
class TSource final : public ComObject<IConnectionPointContainer>
{
public:
    TSource() { point = points.add(this, iidOf<ITestEvents>()); }
    HRESULT FindConnectionPoint(const IID &iid, IConnectionPoint **p) override { return points.find(iid, p); }
    // Sends the event without arguments. The typed callback does nothing, so an event counts in
    // these tests only when it arrives through Invoke.
    void fire(DISPID id) { point->fire<ITestEvents>(id, {}, [](ITestEvents *) {}); }
    TConnectionPoints points;
    TConnectionPoint *point = nullptr;
};

} // namespace

TEST(EventSink, ConnectsOnceDropsEventsWhileDisabledAndUnadvisesWhenDestroyed)
{
    ComPtr<TSource> source(new TSource);
    ComPtr<TSource> other(new TSource);
    QList<DISPID> got;
    {
        TEventSink sink(iidOf<ITestEvents>(), [&](TEventSink *, DISPID id, DISPPARAMS *, Variant *) { got << id; });
        // A new sink is disabled. Connect enables it, which is why event 7 below arrives without a
        // call to Enable.
        EXPECT_FALSE(sink.Enabled());
        sink.Disconnect(); // not connected: nothing
        sink.Connect(source.get());
        sink.Connect(other.get());
        EXPECT_EQ(source->point->sinkCount(), 1);
        EXPECT_EQ(other->point->sinkCount(), 0) << "the second Connect keeps the first source";
        source->fire(7);
        sink.Disable();
        // Fired while the sink is disabled, so it is dropped. It is not kept for later either:
        // after Enable only 9 is added.
        source->fire(8);
        sink.Enable();
        source->fire(9);
        // The sink starts with a count of 1, so the pair gives 2 and then 1. It lives on the
        // stack, and the calls have to balance.
        EXPECT_EQ(sink.AddRef(), 2u);
        EXPECT_EQ(sink.Release(), 1u);
    }
    EXPECT_EQ(got, (QList<DISPID> {7, 9}));
    EXPECT_EQ(source->point->sinkCount(), 0) << "destruction unadvises";
}

TEST(EventSink, AnswersItsInterfaceAndNoTypeInformation)
{
    TEventSink sink(iidOf<ITestEvents>(), {});
    void *object = nullptr;
    EXPECT_EQ(sink.QueryInterface(iidOf<IDispatch>(), &object), S_OK);
    EXPECT_EQ(object, static_cast<IDispatch *>(&sink));
    EXPECT_EQ(sink.QueryInterface(iidOf<ITestEvents>(), &object), E_NOINTERFACE)
        << "events come through Invoke, never as typed calls";
    EXPECT_EQ(sink.QueryInterface(iidOf<IConnectionPoint>(), &object), E_NOINTERFACE);
    // Starts non-null so that the check below shows the refused call has cleared it.
    ITypeInfo *info = reinterpret_cast<ITypeInfo *>(&sink);
    EXPECT_EQ(sink.GetTypeInfo(0, 0, &info), E_NOTIMPL);
    EXPECT_EQ(info, nullptr);
    uint32_t count = 5;
    EXPECT_EQ(sink.GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    // Enabled first, so that the missing handler is what the next call meets, not the disabled
    // state.
    sink.Enable();
    EXPECT_EQ(sink.Invoke(1, IID {}, 0, 0, nullptr, nullptr, nullptr, nullptr), S_OK) << "no handler";
}

TEST(EventSink, AHandlersMessageIsShownAsAnErrorAndTheCallSucceeds)
{
    QStringList boxes;
    // The replacement records the text and answers as if the user had pressed OK, so no window
    // opens and the test does not wait.
    TMessageBoxPresenter previous = SetMessageBoxPresenter([&](const TMessageBoxRequest &r) {
        boxes << r.Content;
        return int(mrOk);
    });
    TEventSink sink(iidOf<ITestEvents>(), [](TEventSink *, DISPID, DISPPARAMS *, Variant *) {
        throw Exception(QStringLiteral("handler failed"));
    });
    sink.Enable();
    // The exception must not cross the COM call: the source gets S_OK, and the text goes to the
    // message box.
    EXPECT_EQ(sink.Invoke(3, IID {}, 0, 0, nullptr, nullptr, nullptr, nullptr), S_OK);
    // The presenter refers to the local list boxes, so the former one has to be back before this
    // function ends.
    SetMessageBoxPresenter(previous);
    EXPECT_EQ(boxes, QStringList {QStringLiteral("handler failed")});
}

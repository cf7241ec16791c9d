// Cost of a call on an automation object: typed through its interface (what
// in-process callers and the receive path use) against late binding by
// dispid and by name (what macros use).
#include "common/automation/ComObjEx.h"
#include "platform/com/DispatchCall.h"

#include <chrono>
#include <cstdio>

struct ICounter : IDispatch
{
    virtual int32_t Add(int32_t value) = 0;
};
VELTRIX_DECLARE_INTERFACE(ICounter, IDispatch, "{2F4C7A90-3B1D-4E6F-8A2B-5C9D0E1F2A01}")

namespace {

const TypeLib &benchLib()
{
    static const TypeLib lib("{2F4C7A90-3B1D-4E6F-8A2B-5C9D0E1F2A00}"_guid, "Bench", 1, 0, {{IID_ICounter, "ICounter"}});
    return lib;
}

class TCounter final : public TAutoIntfObjectEx<ICounter>
{
    Q_OBJECT
public:
    TCounter() : TAutoIntfObjectEx(&benchLib(), IID_ICounter) {}
    Q_INVOKABLE int32_t Add(int32_t value) override { return m_total += value; }
    int32_t m_total = 0;
};

template <typename Body>
double nsPerCall(int calls, Body body)
{
    for (int i = 0; i < calls / 10; ++i)
        body(i);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        body(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

} // namespace

int main()
{
    TCounter counter;
    // Read through a volatile slot so the compiler cannot see the object's
    // type and turn the virtual call into a direct one.
    ICounter *volatile typedSlot = &counter;
    IDispatch *disp = counter.dispatch();
    const DISPID id = dispatchId(disp, "Add");
    const double typedNs = nsPerCall(20'000'000, [&](int i) { typedSlot->Add(i & 1); });
    Variant arg;
    Variant result;
    DISPPARAMS params{&arg, nullptr, 1, 0};
    const double dispidNs = nsPerCall(1'000'000, [&](int i) {
        arg = Variant(int32_t(i & 1));
        disp->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    });
    const double nameNs = nsPerCall(200'000, [&](int i) { dispatchCall(disp, "Add", {Variant(int32_t(i & 1))}); });
    std::printf("BENCH com_typed_call %.2f ns\n", typedNs);
    std::printf("BENCH com_invoke_by_dispid %.2f ns\n", dispidNs);
    std::printf("BENCH com_call_by_name %.2f ns\n", nameNs);
    std::printf("BENCH com_invoke_to_typed_ratio %.1f x\n", dispidNs / typedNs);
    return counter.m_total == -1 ? 1 : 0;
}

#include "ComCallBench.moc"

/*
 * The tests play both sides of a safe call. calleeThatThrows turns an exception into a result code
 * and leaves its text and source in the thread's error info, and OleCheck builds an exception from
 * the two again. The steps must follow each other on one thread, because the info belongs to the
 * thread and reading it takes it away.
 */
#include "platform/com/ErrorInfo.h"
#include "platform/com/OleException.h"

#include <gtest/gtest.h>

#include <thread>

namespace {
const IID kIID = "{11111111-2222-3333-4444-555555555555}"_guid;

HRESULT calleeThatThrows(const std::function<void()> &body)
{
    try {
        body();
        return S_OK;
    } catch (...) {
        // Has to be called inside the catch block: no exception is passed to it, so it can only
        // look at the one being handled.
        return handleSafeCallException(kIID, QStringLiteral("Test.Source"));
    }
}
} // namespace

TEST(ErrorInfo, SafeCallRoundTripKeepsCodeTextAndSource)
{
    struct Case
    {
        std::function<void()> raise;
        HRESULT code;
        QString text;
    };
    const Case cases[] = {
        {[] { throw EOleSysError(E_INVALIDARG, "Bad index 7", 12); }, E_INVALIDARG, "Bad index 7"},
        // a positive code is no failure result: the caller sees E_UNEXPECTED
        {[] { throw EOleSysError(S_FALSE, "odd"); }, E_UNEXPECTED, "odd"},
        {[] { throw Exception("plain"); }, E_UNEXPECTED, "plain"},
        {[] { throw std::runtime_error("std"); }, E_UNEXPECTED, "std"},
        {[] { throw 42; }, E_UNEXPECTED, ""},
    };
    for (const Case &c : cases) {
        const HRESULT hr = calleeThatThrows(c.raise);
        EXPECT_EQ(hr, c.code);
        try {
            OleCheck(hr);
            FAIL();
        } catch (const EOleException &e) {
            EXPECT_EQ(e.errorCode(), c.code);
            // The thrown 42 carries no text, so the caller gets the standard text of E_UNEXPECTED
            // instead.
            EXPECT_EQ(e.message(), c.text.isEmpty() ? hresultText(c.code) : c.text);
            EXPECT_EQ(e.source(), "Test.Source");
        }
    }
}

TEST(ErrorInfo, AbortPassesSilentlyAndInfoIsPerThread)
{
    const HRESULT hr = calleeThatThrows([] { throw EAbort("stopped"); });
    EXPECT_EQ(hr, E_SILENT_ABORT);
    EXPECT_THROW(OleCheck(hr), EAbort);

    setErrorInfo(kIID, "main", "on main");
    std::thread([] {
        ComPtr<IErrorInfo> info;
        // S_FALSE means that this thread has no info, although the main thread set its own just
        // before.
        EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
    }).join();
    ComPtr<IErrorInfo> info;
    ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
    QString text;
    info->GetDescription(&text);
    EXPECT_EQ(text, "on main");
    // taking it clears it
    EXPECT_EQ(GetErrorInfo(0, info.put()), S_FALSE);
}

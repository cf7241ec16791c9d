#pragma once
// An object of the main thread as a script on a worker thread sees it:
// every call on it (and on the objects and enumerators its calls return)
// runs on the main thread through the main-thread queue, cancelled by the
// run's stop token, and its last release happens on the main thread too.

#include "platform/com/Dispatch.h"

#include <stop_token>

namespace vbs {

class ScriptMainThreadProxy
{
public:
    // A new reference to a proxy for inner (which is kept until the proxy dies).
    static IDispatch *wrap(IDispatch *inner, std::stop_token stop);
    // A result variant with its objects wrapped (called on the main thread).
    static void wrapResult(Variant &v, const std::stop_token &stop);
};

} // namespace vbs

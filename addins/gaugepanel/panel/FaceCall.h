#pragma once
// How the automation faces of instruments and their settings reach their
// model: every member, getters too, runs on the main thread through the
// panel's thread-safe call, and checks there (where models are freed) that
// its model still exists, so a script thread never touches freed memory.

#include "addins/gaugepanel/panel/PanelThreads.h"
#include "platform/com/OleException.h"

#include <exception>
#include <optional>
#include <type_traits>

namespace PanelAutomation {

// Runs work on the main thread when alive() holds there, else throws
// RPC_E_DISCONNECTED; an exception of work is thrown on the caller's thread.
template <class Alive, class Work>
auto OnMainThread(Alive &&alive, Work &&work) -> decltype(work())
{
    using R = decltype(work());
    if (!alive())
        throw EOleSysError(RPC_E_DISCONNECTED);
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result {};
    PanelThreads::ThreadSafeCall([&] {
        try {
            if (!alive())
                throw EOleSysError(RPC_E_DISCONNECTED);
            if constexpr (std::is_void_v<R>)
                work();
            else
                result.emplace(work());
        } catch (...) {
            error = std::current_exception();
        }
    });
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<R>)
        return std::move(*result);
}

} // namespace PanelAutomation

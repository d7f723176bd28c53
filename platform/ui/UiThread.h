#pragma once
// Calls from worker threads into the UI thread. invokeAsync never blocks a worker (log lines,
// progress, toolbar states); invokeSync waits for the answer and is kept for calls that need one,
// such as a message box. Calls queued from one thread run on the UI thread in the order queued.
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace tarvix::UiThread {

bool isCurrent();

// On the UI thread: calls fn now. Elsewhere: queues fn to the UI thread and returns at once.
void invokeAsync(std::function<void()> fn);

// On the UI thread: calls fn now. Elsewhere: runs fn on the UI thread and waits for it. The UI
// thread never blocks without pumping events, so the call is always served.
void invokeSyncVoid(const std::function<void()>& fn);

template <class F>
auto invokeSync(F&& fn) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
        invokeSyncVoid(std::forward<F>(fn));
    } else {
        std::optional<R> result;
        invokeSyncVoid([&] { result.emplace(fn()); });
        return std::move(*result);
    }
}

} // namespace tarvix::UiThread

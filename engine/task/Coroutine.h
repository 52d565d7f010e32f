#pragma once
// The coroutine support library under one name, engine::coro: the standard <coroutine> where the
// standard library ships it, otherwise its pre-standard form <experimental/coroutine> (the libc++
// of Emscripten 3.1.6), which that compiler looks up for co_await and co_return alike. Engine and
// game code name coroutine handles and trivial awaitables only through this namespace.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif

#pragma once
// The one place the standard coroutine header is included, so another toolchain's header
// can stand in for it (older libc++ keeps it under experimental/).
#if __has_include(<coroutine>)
#include <coroutine>
namespace pw::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pw::co
#else
#include <experimental/coroutine>
namespace pw::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pw::co
#endif

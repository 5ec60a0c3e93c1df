// The C++20 coroutine header, wherever the standard library keeps it. The browser
// build's C++ library (LLVM 14's libc++) still has it only as
// <experimental/coroutine>; the names the engine uses are brought into std there.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

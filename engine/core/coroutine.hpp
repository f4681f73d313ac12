#pragma once

// C++20 coroutines from the standard library. The web build's C++ library (the toolchain's libc++ 13)
// still keeps them under std::experimental, where the compiler finds them too; this gives them their
// standard names there, so routines are written once.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

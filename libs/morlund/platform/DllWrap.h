// Binds functions of a system DLL by name on their first use, so that their absence does not stop the
// program from loading:
//
//     namespace Bound { MORLUND_DLL_FUNCTION(SetThreadLocale); }
//     DllWrap<Bound::SetThreadLocale> kernel(nullptr, "kernel32.dll");
//     kernel.SetThreadLocale(lcid);
#pragma once

#include <windows.h>

#include <atomic>
#include <type_traits>

#include "morlund/base/owner.h"
#include "morlund/text/trace.h"

namespace MorlundS301 {

// A DLL that is loaded when it is first needed and stays loaded for the life of the object.
class LazyDll {
public:
    // Gives the result of a call whose function is missing.
    using FailureHandler = int (*)(const char* functionName, const char* dllName);

    constexpr LazyDll(FailureHandler onFailure, const char* dllName)
        : m_onFailure(onFailure), m_dllName(dllName) {}
    ~LazyDll() { OwnedModule(m_module.load()).reset(); }

    bool Load() {
        if (m_module)
            return true;
        OwnedModule loaded(LoadLibraryA(m_dllName));
        HMODULE none = nullptr;
        if (m_module.compare_exchange_strong(none, loaded.get()))
            loaded.release();
        return m_module != nullptr;
    }

    void* GetProcAddress(const char* functionName) {
        return Load() ? reinterpret_cast<void*>(::GetProcAddress(m_module, functionName)) : nullptr;
    }

    int ReportMissingFunction(const char* functionName) const {
        if (m_onFailure)
            return m_onFailure(functionName, m_dllName);
        MORLUND_TRACE_STRING("Unable to locate function %s in %s\n", functionName, m_dllName);
        return 0;
    }

private:
    FailureHandler m_onFailure;
    const char* m_dllName;
    std::atomic<HMODULE> m_module = nullptr;
};

// One function of a LazyDll. A function that is missing is asked for again at each call.
template <class Pointer>
class LazyFunction {
public:
    template <class... Args>
    std::invoke_result_t<Pointer, Args...> Call(LazyDll& dll, const char* name, Args... args) {
        if (!m_function)
            m_function = reinterpret_cast<Pointer>(dll.GetProcAddress(name));
        const Pointer function = m_function;
        return function ? function(args...) : dll.ReportMissingFunction(name);
    }

private:
    std::atomic<Pointer> m_function = nullptr;
};

template <class... Functions>
class DllWrap : public LazyDll, public Functions::template Member<DllWrap<Functions...>>... {
public:
    using LazyDll::LazyDll;
};

}  // namespace MorlundS301

// Describes the global function `Name` for DllWrap, which thereby gets a member of that name.
#define MORLUND_DLL_FUNCTION(Name)                                                                         \
    struct Name {                                                                                          \
        template <class Wrap>                                                                              \
        class Member {                                                                                     \
            ::MorlundS301::LazyFunction<decltype(&::Name)> m_function;                                     \
                                                                                                           \
        public:                                                                                            \
            auto Name(auto... args) { return m_function.Call(static_cast<Wrap&>(*this), #Name, args...); } \
        };                                                                                                 \
    }

// Sends one module's calls of an imported function to a replacement, for as long as the object lives:
//
//     int ShortRead(int fd, void* bytes, unsigned count) {
//         return ImportRedirect<ShortRead>::real(fd, bytes, count - 1);
//     }
//     const ImportRedirect<ShortRead> reads("_read");
#pragma once

#include <windows.h>

#include <string_view>

// Returns where the calls went before. Throws if the module does not import the function.
void* ExchangeImport(HMODULE module, std::string_view function, void* target);

template <auto Replacement>
class ImportRedirect {
public:
    // The function that has been replaced.
    static inline decltype(Replacement) real = nullptr;

    // By default the module is the test program, which has the library linked into it.
    explicit ImportRedirect(const char* function, HMODULE module = GetModuleHandleW(nullptr))
        : m_function(function), m_module(module) {
        real = Exchange(Replacement);
    }
    ~ImportRedirect() { Exchange(real); }
    ImportRedirect(const ImportRedirect&) = delete;
    ImportRedirect& operator=(const ImportRedirect&) = delete;

private:
    using Function = decltype(Replacement);

    Function Exchange(Function target) const {
        return reinterpret_cast<Function>(
            ExchangeImport(m_module, m_function, reinterpret_cast<void*>(target)));
    }

    const char* m_function;
    HMODULE m_module;
};

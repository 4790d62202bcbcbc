// Reads the tables of a program or DLL that is loaded into this process.
#pragma once

#include <windows.h>

#include <span>

class ModuleImage {
public:
    explicit ModuleImage(HMODULE module) : m_base(reinterpret_cast<char*>(module)) {}

    // The tables give addresses relative to the start of the module.
    template <class T>
    T* At(DWORD address) const {
        return reinterpret_cast<T*>(m_base + address);
    }

    const IMAGE_EXPORT_DIRECTORY& Exports() const {
        return *Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    }

    // One for each DLL that the module imports from.
    std::span<const IMAGE_IMPORT_DESCRIPTOR> Imports() const {
        const auto* const first = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
        const auto* end = first;
        while (end->Name)
            ++end;
        return {first, end};
    }

private:
    template <class T>
    const T* Directory(int index) const {
        const auto* headers = At<IMAGE_NT_HEADERS>(At<IMAGE_DOS_HEADER>(0)->e_lfanew);
        return At<T>(headers->OptionalHeader.DataDirectory[index].VirtualAddress);
    }

    char* m_base;
};

// Owners for the automation types, BSTR and VARIANT, and the flag type's conversion.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <new>
#include <string_view>
#include <utility>

namespace comkit {

constexpr VARIANT_BOOL ToVariantBool(bool flag) {
    return flag ? VARIANT_TRUE : VARIANT_FALSE;
}

class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text) : m_text(SysAllocStringLen(text.data(), text.size())) {
        if (!m_text)
            throw std::bad_alloc();
    }
    Bstr(Bstr&& other) noexcept : m_text(other.Detach()) {}
    Bstr& operator=(Bstr other) noexcept {
        std::swap(m_text, other.m_text);
        return *this;
    }
    ~Bstr() { SysFreeString(m_text); }

    BSTR Get() const { return m_text; }

    // A null string reads as the empty text.
    const wchar_t* Text() const { return m_text ? m_text : L""; }
    std::wstring_view View() const { return {Text(), SysStringLen(m_text)}; }

    // Frees the text and offers its place as the output of a call.
    BSTR* Put() {
        SysFreeString(Detach());
        return &m_text;
    }

    // Hands the text to a new owner.
    BSTR Detach() { return std::exchange(m_text, nullptr); }

private:
    BSTR m_text = nullptr;
};

struct Variant : VARIANT {
    Variant() : VARIANT{} {}
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(this); }

    // Frees the content and offers its place as the output of a call.
    VARIANT* Put() {
        VariantClear(this);
        return this;
    }

    // Converts in place. A content that cannot be converted stays as it is.
    bool ChangeType(VARTYPE type) { return SUCCEEDED(VariantChangeType(this, this, 0, type)); }
};

}  // namespace comkit

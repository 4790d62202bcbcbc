// Reading the host's parameter objects. A call that the host refuses gives false, an empty text or null.
//
//     if (ReadFlag(value, &ISReportParameterValue::get_IsNull))
//
// The object of a Read function is an interface pointer, plain or owned, and not null.
#pragma once

#include <windows.h>

#include <iterator>
#include <memory>
#include <optional>

#include "comkit/automation.h"
#include "comkit/comptr.h"
#include "morlund/text/sstring.h"
#include "prompt/interfaces/kestrin.h"

template <class Interface, class Output>
using Getter = HRESULT (STDMETHODCALLTYPE Interface::*)(Output*);

// The whole text, by its length: a null unit within it is no end. Empty for null.
inline MorlundS301::SWCharString BstrToWideString(BSTR text) {
    return MorlundS301::SWCharString(std::wstring_view(text ? text : L"", SysStringLen(text)));
}

// The Try forms give nothing where the host refuses.
template <class Interface>
std::optional<bool> TryReadFlag(const auto& object, Getter<Interface, VARIANT_BOOL> getter) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    return SUCCEEDED((std::to_address(object)->*getter)(&flag)) ? std::optional(flag != VARIANT_FALSE)
                                                                : std::nullopt;
}

template <class Interface>
std::optional<MorlundS301::SWCharString> TryReadText(const auto& object, Getter<Interface, BSTR> getter) {
    comkit::Bstr text;
    return SUCCEEDED((std::to_address(object)->*getter)(text.Put()))
               ? std::optional(BstrToWideString(text.Get()))
               : std::nullopt;
}

template <class Interface>
bool ReadFlag(const auto& object, Getter<Interface, VARIANT_BOOL> getter, bool whenRefused = false) {
    return TryReadFlag(object, getter).value_or(whenRefused);
}

template <class Interface>
MorlundS301::SWCharString ReadText(const auto& object, Getter<Interface, BSTR> getter) {
    return TryReadText(object, getter).value_or(L"");
}

// Serves the parameter's two factories as well.
template <class Interface, class Result>
comkit::ComPtr<Result> ReadObject(const auto& object, Getter<Interface, Result*> getter) {
    Result* result = nullptr;
    return SUCCEEDED((std::to_address(object)->*getter)(&result)) ? comkit::Adopt(result) : nullptr;
}

// The values of a collection from its start, for a range-based for. The walk ends early where the host
// fails or delivers nothing, which IsWhole then tells apart. No collection has no values.
class EachValue {
public:
    class Iterator {
    public:
        Iterator(ISReportParameterValues* values, bool& failed);

        const comkit::ComPtr<ISReportParameterValue>& operator*() const { return m_value; }
        Iterator& operator++();
        bool operator==(std::default_sentinel_t) const { return !m_value; }

    private:
        ISReportParameterValues* m_values;
        bool& m_failed;
        comkit::ComPtr<ISReportParameterValue> m_value;
    };

    explicit EachValue(const comkit::ComPtr<ISReportParameterValues>& values) : m_values(values) {}

    Iterator begin() const { return Iterator(m_values.Get(), m_failed); }
    std::default_sentinel_t end() const { return {}; }

    // After a walk: whether it reached the end of a collection, rather than a failure of the host.
    bool IsWhole() const { return m_values && !m_failed; }

private:
    comkit::ComPtr<ISReportParameterValues> m_values;
    mutable bool m_failed = false;
};

// The description of a value that is to be shown by its description alone; else empty.
MorlundS301::SWCharString ShownDescription(ISReportParameterSingleValue* value);

// Copies the NULL flag, the value, the description and whether the description alone is shown. False if
// either object is missing, or if the host refuses the flag or the value; it may refuse the last two.
bool CopyParameterSingleValue(ISReportParameterSingleValue* destination,
                              ISReportParameterSingleValue* source);

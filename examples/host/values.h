// The values of a parameter: single values, ranges, and collections of them.
#pragma once

#include <string>
#include <vector>

#include "examples/host/object.h"
#include "prompt/interfaces/kestrin.h"

namespace host {

using ValueList = std::vector<ComPtr<ISReportParameterValue>>;

// What single values and ranges share.
template <class Interface>
class Value : public Object<Interface, ISReportParameterValue> {
public:
    bool isNull = false;

    STDMETHODIMP get_IsSingleValue(VARIANT_BOOL* out) override { return this->Give(out, kIsSingle); }
    STDMETHODIMP get_IsRangeValue(VARIANT_BOOL* out) override { return this->Give(out, !kIsSingle); }
    STDMETHODIMP get_IsNull(VARIANT_BOOL* out) override { return this->Give(out, isNull); }
    STDMETHODIMP put_IsNull(VARIANT_BOOL flag) override { return this->Take(isNull, flag); }
    STDMETHODIMP get_SingleValue(ISReportParameterSingleValue**) override { return E_NOINTERFACE; }

    STDMETHODIMP get_RangeValue(ISReportParameterRangeValue**) override { return E_NOTIMPL; }
    STDMETHODIMP MakeDisplayString(TzReportVariableValueType, BSTR*) override { return E_NOTIMPL; }

private:
    static constexpr bool kIsSingle = std::is_same_v<Interface, ISReportParameterSingleValue>;
};

class SingleValue : public Value<ISReportParameterSingleValue> {
public:
    std::wstring text;
    std::wstring description;
    bool showDescriptionOnly = false;

    STDMETHODIMP get_SingleValue(ISReportParameterSingleValue** out) override { return Give(out, this); }
    STDMETHODIMP get_Value(BSTR* out) override { return Give(out, text); }
    STDMETHODIMP put_Value(BSTR value) override { return Take(text, value); }
    STDMETHODIMP get_Description(BSTR* out) override { return Give(out, description); }
    STDMETHODIMP put_Description(BSTR value) override { return Take(description, value); }
    STDMETHODIMP get_ShowDescriptionOnly(VARIANT_BOOL* out) override {
        return Give(out, showDescriptionOnly);
    }
    STDMETHODIMP put_ShowDescriptionOnly(VARIANT_BOOL flag) override {
        return Take(showDescriptionOnly, flag);
    }
};

class RangeValue : public Value<ISReportParameterRangeValue> {
public:
    struct Bound {
        ComPtr<SingleValue> value = Make<SingleValue>();
        bool included = false;
        bool open = false;
    };
    Bound lower;
    Bound upper;

    STDMETHODIMP get_FromValue(ISReportParameterSingleValue** out) override {
        return Give(out, lower.value.Get());
    }
    STDMETHODIMP get_ToValue(ISReportParameterSingleValue** out) override {
        return Give(out, upper.value.Get());
    }
    STDMETHODIMP get_IncludesLowerBound(VARIANT_BOOL* out) override { return Give(out, lower.included); }
    STDMETHODIMP put_IncludesLowerBound(VARIANT_BOOL flag) override { return Take(lower.included, flag); }
    STDMETHODIMP get_IncludesUpperBound(VARIANT_BOOL* out) override { return Give(out, upper.included); }
    STDMETHODIMP put_IncludesUpperBound(VARIANT_BOOL flag) override { return Take(upper.included, flag); }
    STDMETHODIMP get_HasNoLowerBound(VARIANT_BOOL* out) override { return Give(out, lower.open); }
    STDMETHODIMP put_HasNoLowerBound(VARIANT_BOOL flag) override { return Take(lower.open, flag); }
    STDMETHODIMP get_HasNoUpperBound(VARIANT_BOOL* out) override { return Give(out, upper.open); }
    STDMETHODIMP put_HasNoUpperBound(VARIANT_BOOL flag) override { return Take(upper.open, flag); }
};

class Values : public Object<ISReportParameterValues> {
public:
    explicit Values(ValueList initialItems = {}) : items(std::move(initialItems)) {}

    ValueList items;

    STDMETHODIMP Reset() override { return Take(m_next, 0); }
    STDMETHODIMP Next(LONG count, ISReportParameterValue** out, LONG* fetched) override;
    STDMETHODIMP Clear() override { return Take(items, ValueList()); }
    STDMETHODIMP Add(ISReportParameterValue* value) override;

    STDMETHODIMP Skip(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP Clone(ISReportParameterValues**) override { return E_NOTIMPL; }
    STDMETHODIMP Delete(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_Count(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_Item(LONG, ISReportParameterValue**) override { return E_NOTIMPL; }
    STDMETHODIMP get__NewEnum(IUnknown**) override { return E_NOTIMPL; }

private:
    size_t m_next = 0;
};

ComPtr<SingleValue> Single(std::wstring text, std::wstring description = {},
                           bool showDescriptionOnly = false);
ComPtr<SingleValue> Null();

// Includes both bounds. An empty text leaves the range open on its side.
ComPtr<RangeValue> Range(std::wstring from, std::wstring to);

// One text for each value: "12.5", "NULL", "[1 .. 5)" for a range that includes only its start, "(* .. 5]"
// for one that has no start.
std::vector<std::wstring> Describe(const ValueList& values);

}  // namespace host

#include "examples/host/values.h"

namespace host {
namespace {

std::wstring Describe(const SingleValue& value) {
    return value.isNull ? L"NULL" : value.text;
}

std::wstring Describe(const RangeValue::Bound& bound) {
    return bound.open ? L"*" : Describe(*bound.value.Get());
}

std::wstring Describe(const RangeValue& range) {
    return (range.lower.included ? L"[" : L"(") + Describe(range.lower) + L" .. " + Describe(range.upper) +
           (range.upper.included ? L"]" : L")");
}

RangeValue::Bound MakeBound(std::wstring text) {
    const bool open = text.empty();
    return {.value = Single(std::move(text)), .included = !open, .open = open};
}

}  // namespace

STDMETHODIMP Values::Next(LONG count, ISReportParameterValue** out, LONG* fetched) {
    return Call([&] {
        LONG given = 0;
        while (given < count && m_next < items.size())
            Convert(items[m_next++].Get(), out[given++]);
        if (fetched)
            *fetched = given;
        return given == count ? S_OK : S_FALSE;
    });
}

STDMETHODIMP Values::Add(ISReportParameterValue* value) {
    return Call([&] {
        if (!value)
            return E_POINTER;
        items.emplace_back(value);
        return S_OK;
    });
}

ComPtr<SingleValue> Single(std::wstring text, std::wstring description, bool showDescriptionOnly) {
    const ComPtr<SingleValue> value = Make<SingleValue>();
    value->text = std::move(text);
    value->description = std::move(description);
    value->showDescriptionOnly = showDescriptionOnly;
    return value;
}

ComPtr<SingleValue> Null() {
    const ComPtr<SingleValue> value = Make<SingleValue>();
    value->isNull = true;
    return value;
}

ComPtr<RangeValue> Range(std::wstring from, std::wstring to) {
    const ComPtr<RangeValue> range = Make<RangeValue>();
    range->lower = MakeBound(std::move(from));
    range->upper = MakeBound(std::move(to));
    return range;
}

// The prompt makes no value objects of its own, so every value is of one of our two classes.
std::vector<std::wstring> Describe(const ValueList& values) {
    std::vector<std::wstring> texts;
    for (const ComPtr<ISReportParameterValue>& value : values) {
        const auto* range = dynamic_cast<const RangeValue*>(value.Get());
        texts.push_back(range ? Describe(*range) : Describe(dynamic_cast<const SingleValue&>(*value.Get())));
    }
    return texts;
}

}  // namespace host

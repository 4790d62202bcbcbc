#include "prompt/values/parameterhelpers.h"

using Single = ISReportParameterSingleValue;

EachValue::Iterator::Iterator(ISReportParameterValues* values) : m_values(values) {
    if (!m_values)
        return;
    m_values->Reset();
    ++*this;
}

EachValue::Iterator& EachValue::Iterator::operator++() {
    LONG fetched = 0;
    const HRESULT result = m_values->Next(1, m_value.ReleaseAndGetAddressOf(), &fetched);
    if (FAILED(result) || result == S_FALSE)
        m_value.Reset();
    return *this;
}

MorlundS301::SWCharString ShownDescription(Single* value) {
    return ReadFlag(value, &Single::get_ShowDescriptionOnly) ? ReadText(value, &Single::get_Description)
                                                             : L"";
}

bool CopyParameterSingleValue(Single* destination, Single* source) {
    if (!destination || !source)
        return false;

    const std::optional<bool> isNull = TryReadFlag(source, &Single::get_IsNull);
    comkit::Bstr text;
    if (!isNull || FAILED(destination->put_IsNull(comkit::ToVariantBool(*isNull))) ||
        FAILED(source->get_Value(text.Put())) || FAILED(destination->put_Value(text.Get())))
        return false;

    destination->put_Description(comkit::Bstr(ReadText(source, &Single::get_Description).view()).Get());
    destination->put_ShowDescriptionOnly(
        comkit::ToVariantBool(ReadFlag(source, &Single::get_ShowDescriptionOnly)));
    return true;
}

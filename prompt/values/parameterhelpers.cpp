#include "prompt/values/parameterhelpers.h"

using Single = ISReportParameterSingleValue;

EachValue::Iterator::Iterator(ISReportParameterValues* values, bool& failed)
    : m_values(values), m_failed(failed) {
    m_failed = false;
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
    m_failed = FAILED(result) || (result == S_OK && !m_value);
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

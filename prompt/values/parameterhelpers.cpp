#include "prompt/values/parameterhelpers.h"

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

bool CopyParameterSingleValue(ISReportParameterSingleValue* destination,
                              ISReportParameterSingleValue* source) {
    if (!destination || !source)
        return false;

    using Value = ISReportParameterSingleValue;
    destination->put_IsNull(comkit::ToVariantBool(ReadFlag(source, &Value::get_IsNull)));
    destination->put_Value(ReadBstr(source, &Value::get_Value).Get());
    destination->put_Description(ReadBstr(source, &Value::get_Description).Get());
    destination->put_ShowDescriptionOnly(
        comkit::ToVariantBool(ReadFlag(source, &Value::get_ShowDescriptionOnly)));
    return true;
}

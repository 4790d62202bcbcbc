// A report parameter, as the prompt expects it of its host.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "examples/host/values.h"

namespace host {

// A number, a value text such as "Date( 2024, 1, 31 )", or any VARIANT, which stays the caller's.
// The limits of a string are lengths.
using Limit = std::variant<double, std::wstring, VARIANT>;

struct Limits {
    Limit minimum;
    Limit maximum;
};

struct ParameterInfo {
    std::wstring name{};
    std::wstring prompt{};
    std::wstring reportName{};
    TzReportVariableValueType type = tzRVString;
    bool discrete = true;
    bool ranges = false;
    bool multiple = false;
    bool nullable = false;
    bool disallowEditing = false;
    std::wstring editMask{};
    std::optional<Limits> limits{};
    // The prompt asks for the pick list only if it has a name.
    std::wstring pickListName{};
};

struct ParameterValues {
    ValueList defaults{};
    ValueList pickList{};
    ValueList current{};
};

class Parameter : public Object<ISReportParameter> {
public:
    Parameter(ParameterInfo initialInfo, ParameterValues values);

    ParameterInfo info;
    ComPtr<Values> defaults;
    ComPtr<Values> pickList;
    ComPtr<Values> current;

    STDMETHODIMP get_ParameterName(BSTR* out) override { return Give(out, info.name); }
    STDMETHODIMP get_Prompt(BSTR* out) override { return Give(out, info.prompt); }
    STDMETHODIMP get_ReportName(BSTR* out) override { return Give(out, info.reportName); }
    STDMETHODIMP get_EditMask(BSTR* out) override { return Give(out, info.editMask); }
    STDMETHODIMP get_PickListFileName(BSTR* out) override { return Give(out, info.pickListName); }
    STDMETHODIMP get_ValueType(TzReportVariableValueType* out) override { return Give(out, info.type); }

    STDMETHODIMP get_IsDefaultValueSet(VARIANT_BOOL* out) override { return Give(out, HasItems(defaults)); }
    STDMETHODIMP get_IsCurrentValueSet(VARIANT_BOOL* out) override { return Give(out, HasItems(current)); }
    STDMETHODIMP get_EnableRangeLimit(VARIANT_BOOL* out) override {
        return Give(out, info.limits.has_value());
    }
    STDMETHODIMP get_DisallowEditing(VARIANT_BOOL* out) override { return Give(out, info.disallowEditing); }
    STDMETHODIMP get_EnableNullValue(VARIANT_BOOL* out) override { return Give(out, info.nullable); }
    STDMETHODIMP get_EnableMultipleValues(VARIANT_BOOL* out) override { return Give(out, info.multiple); }
    STDMETHODIMP get_SupportsDiscreteValues(VARIANT_BOOL* out) override { return Give(out, info.discrete); }
    STDMETHODIMP get_SupportsRangeValues(VARIANT_BOOL* out) override { return Give(out, info.ranges); }

    STDMETHODIMP get_MinimumValue(VARIANT* out) override;
    STDMETHODIMP get_MaximumValue(VARIANT* out) override;

    STDMETHODIMP get_DefaultValues(ISReportParameterValues** out) override {
        return Give(out, defaults.Get());
    }
    STDMETHODIMP get_CurrentValues(ISReportParameterValues** out) override {
        return Give(out, current.Get());
    }
    STDMETHODIMP get_PicklistValues(ISReportParameterValues** out) override {
        return Give(out, pickList.Get());
    }

    STDMETHODIMP CreateSingleValue(ISReportParameterSingleValue** out) override;
    STDMETHODIMP CreateRangeValue(ISReportParameterRangeValue** out) override;

    // The prompt never calls the rest.
    STDMETHODIMP put_PickListFileName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP get_PartOfGroup(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_GroupNumber(LONG*) override { return E_NOTIMPL; }
    STDMETHODIMP get_EnableExclusiveGroup(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_ValueDisplayString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_EnableShowDescriptionOnly(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_PickListSortMethod(TzParameterPickListSortMethod*) override { return E_NOTIMPL; }
    STDMETHODIMP get_EnableSortBasedOnDesc(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_PromptOnDemandViewing(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_InUse(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_HasDynamicCascadePrompt(VARIANT_BOOL*) override { return E_NOTIMPL; }
    STDMETHODIMP get_DynamicCascadePromptData(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP get_DynamicCascadePromptGroupID(BSTR*) override { return E_NOTIMPL; }

private:
    static bool HasItems(const ComPtr<Values>& values) { return values && !values->items.empty(); }
    HRESULT CopyLimit(Limit Limits::*which, VARIANT* out) const;
};

inline ComPtr<Parameter> MakeParameter(ParameterInfo info, ParameterValues values = {}) {
    return Make<Parameter>(std::move(info), std::move(values));
}

}  // namespace host

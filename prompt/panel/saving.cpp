// Writing the panel's values back into the parameter: all of them, or none.

#include <algorithm>

#include "morlund/base/check.h"
#include "prompt/panel/reportpromptinfoctrl.h"
#include "prompt/resources/resource.h"
#include "prompt/values/localresstring.h"
#include "prompt/values/parameterhelpers.h"

using comkit::ComPtr;

namespace {

using Collection = ComPtr<ISReportParameterValues>;
using ValueList = std::vector<ComPtr<ISReportParameterValue>>;

// Each entry is held by its own ComPtr, so the values outlive a Clear() of the collection and can
// be added again.
ValueList ContentsOf(const Collection& collection) {
    ValueList values;
    for (const ComPtr<ISReportParameterValue>& value : EachValue(collection))
        values.push_back(value);
    return values;
}

// As far as the host lets it. Adding to what could not be cleared would only make matters worse.
void PutBack(const Collection& collection, const ValueList& earlier) {
    // A Clear() that reports failure but left nothing behind is good enough. If one of three
    // values stayed, adding the three again would make four, so the collection is then left as it
    // is.
    if (FAILED(collection->Clear()) && !ContentsOf(collection).empty())
        return;
    for (const ComPtr<ISReportParameterValue>& value : earlier)
        collection->Add(value.Get());
}

// True means that the collection now holds exactly the new values. On false the earlier ones have
// been put back as far as the host allowed.
bool Replace(const Collection& collection, const ValueList& values) {
    const ValueList earlier = ContentsOf(collection);
    if (FAILED(collection->Clear())) {
        // A refused Clear() may still have removed some values. If the count has not dropped,
        // nothing was lost and the collection is not touched again.
        if (ContentsOf(collection).size() < earlier.size())
            PutBack(collection, earlier);
        return false;
    }

    // Stops at the first refused Add(), when the values before it are already in the collection;
    // PutBack clears those first. An empty list counts as added, which leaves the collection
    // empty.
    const bool added = std::ranges::all_of(
        values, [&](const auto& value) { return SUCCEEDED(collection->Add(value.Get())); });
    if (!added)
        PutBack(collection, earlier);
    return added;
}

}  // namespace

STDMETHODIMP CReportPromptInfoCtrl::SaveChanges() {
    return Guarded([&] { return ReplaceCurrentValues(); });
}

HRESULT CReportPromptInfoCtrl::ReplaceCurrentValues() {
    if (!m_pParameter || !Window() || !m_bShowsParameter)
        return E_FAIL;
    const Collection current = ReadObject(m_pParameter, &ISReportParameter::get_CurrentValues);
    if (!MORLUND_CHECK(current, "Failed to get current values for parameter.  Aborting..."))
        return E_FAIL;

    // Build every value before touching the collection, so that a refused entry costs nothing.
    const std::optional<ValueList> values = BuildValuesToSave();
    // Without a complete list Replace is not called, so the host's collection stays as it was and
    // the caller gets E_FAIL.
    return values && Replace(current, *values) ? S_OK : E_FAIL;
}

// Gives nullopt when a needed value could not be built, which is not the same as an empty list:
// that one is saved.
std::optional<ValueList> CReportPromptInfoCtrl::BuildValuesToSave() {
    ValueList values;
    // The answer tells whether there was a value, so a Create method that returns null makes the
    // entry incomplete.
    const auto add = [&](Value* value) {
        if (value)
            values.emplace_back(value);
        return value != nullptr;
    };

    bool complete;
    // A checked NULL box comes before everything else: the other controls are not even read.
    if (m_bNullable && IsChecked(IDC_SET_TO_NULL)) {
        complete = add(CreateNullValue().Get());
    } else if (m_bAllowMultipleValues) {
        const EntryList list = SelectedValues();
        for (int index = 0, count = list.Count(); index < count; ++index)
            add(list.ValueAt(index).Get());
        complete = list.Count() > 0;
        if (!complete)
            MessageBoxW(Window(), LocalResString(IDS_INVALID_VALUE).GetString().getString(), nullptr, MB_OK);
    } else {
        // The single value goes in before the range, and a failure there means that the range is
        // not built. A part that is unsupported or left out counts as complete and adds nothing.
        complete = (!m_bSupportsDiscrete || IsLeftOut(false) || add(CreateDiscreteInfo().Get())) &&
                   (!m_bSupportsRange || IsLeftOut(true) || add(CreateRangeInfo().Get()));
    }
    return complete ? std::optional(std::move(values)) : std::nullopt;
}

// Null if the host refuses to create the value or to mark it as NULL, and the save then fails.
ComPtr<ISReportParameterValue> CReportPromptInfoCtrl::CreateNullValue() const {
    const ComPtr<SingleValue> value = ReadObject(m_pParameter, &ISReportParameter::CreateSingleValue);
    return value && SUCCEEDED(value->put_IsNull(VARIANT_TRUE)) ? comkit::Query<Value>(value) : nullptr;
}

// The controls of the panel's three sections, from top to bottom. A section is shown and moved as a whole.
#pragma once

#include "prompt/resources/resource.h"

constexpr int kDiscreteSection[] = {IDC_STATIC_DISCRETE_LINE, IDC_DISCRETE_LABEL, IDC_DISCRETE_EDIT,
                                    IDC_DISCRETE_COMBO,       IDC_DISCRETE_DATE,  IDC_DISCRETE_TIME,
                                    IDC_DISCRETE_SELECT};

constexpr int kRangeSection[] = {
    IDC_STATIC_RANGE_LINE, IDC_RANGE_LABEL,      IDC_RANGE_FROM_EDIT,    IDC_RANGE_FROM_COMBO,
    IDC_RANGE_FROM_DATE,   IDC_RANGE_FROM_TIME,  IDC_RANGE_FROM_INCLUDE, IDC_RANGE_FROM_NO_LIMIT,
    IDC_RANGE_AND_LABEL,   IDC_RANGE_TO_EDIT,    IDC_RANGE_TO_COMBO,     IDC_RANGE_TO_DATE,
    IDC_RANGE_TO_TIME,     IDC_RANGE_TO_INCLUDE, IDC_RANGE_TO_NO_LIMIT,  IDC_RANGE_SELECT};

constexpr int kListSection[] = {IDC_STATIC_LIST_LINE, IDC_LIST_LABEL, IDC_SELECTED_VALUES, IDC_REMOVE};

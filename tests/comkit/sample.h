// The numbers of the sample control's template.
#pragma once

#define IDD_SAMPLE 100
#define IDC_FIRST_LABEL 10
#define IDC_FIRST_EDIT 11
#define IDC_HIDDEN_BOX 12
#define IDC_SECOND_LABEL 13
#define IDC_SECOND_EDIT 14
#define IDC_BOX 15

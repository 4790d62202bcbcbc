// What the resource DLLs of the tests hold.
#pragma once

#define IDS_WORD 1     // the word that the DLL was built with
#define IDS_PATTERN 2  // the word and a placeholder
#define IDS_LONG 3     // 600 units
#define IDS_NEUTRAL_ONLY 4
#define IDS_NOWHERE 5
#define IDR_PAGE 10
#define IDR_DATA 11

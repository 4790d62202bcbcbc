/*
 * Checks the texts for system errors, COM errors and run-time errors. RaiseComError leaves an
 * error object with the thread, which the next GetComErrorText uses up.
 */
#include "morlund/platform/errortext.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "support/texts.h"

using namespace MorlundS301;
using Microsoft::WRL::ComPtr;

namespace {

void RaiseComError(std::wstring description) {
    ComPtr<ICreateErrorInfo> maker;
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(CreateErrorInfo(&maker), S_OK);
    maker->SetDescription(description.data());
    maker.As(&error);
    // SetErrorInfo takes its own reference, so the object outlives both pointers.
    SetErrorInfo(0, error.Get());
}

TEST(ErrorText, SystemTextKeepsItsLineEndAndItsInserts) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Text(GetSystemErrorText(kLastError)), L"File not found.\r\n");
    EXPECT_NE(Text(GetSystemErrorText(ERROR_BAD_EXE_FORMAT)).find(L"%1"), std::wstring::npos);
    EXPECT_EQ(Text(GetSystemErrorText(0x2FFFFFFF)), L"");
}

TEST(ErrorText, ComDescriptionServesOnceAndThenTheSystemText) {
    // An empty description still counts as one: the first call returns it, and only the second
    // falls back to the system's text.
    for (const std::wstring description : {L"größe", L""}) {
        RaiseComError(description);
        EXPECT_EQ(Text(GetComErrorText(ERROR_FILE_NOT_FOUND)), description);
        EXPECT_EQ(Text(GetComErrorText(ERROR_FILE_NOT_FOUND)), L"File not found.\r\n");
    }
}

TEST(ErrorText, RunTimeTextIsCutToItsBuffer) {
    char buffer[] = "xxxxxxxxx";
    EXPECT_EQ(StrError(buffer, 8, ENOENT), 0);
    EXPECT_STREQ(buffer, "No such");
    // This character lies just past the size passed in, so it shows that nothing was written
    // beyond it.
    EXPECT_EQ(buffer[8], 'x');
    EXPECT_EQ(StrError(buffer, 0, ENOENT), EINVAL);
    EXPECT_EQ(StrError(nullptr, 8, ENOENT), EINVAL);
}

}  // namespace

// Lets tests compare the library's strings unit by unit. Their own == collates, and would pass texts that
// differ: write EXPECT_EQ(Text(string), L"...").
#pragma once

#include <string>
#include <vector>

#include "morlund/text/simplebuffer.h"
#include "morlund/text/sstring.h"

using Texts = std::vector<std::wstring>;

template <class Traits>
std::basic_string<typename Traits::Unit> Text(const MorlundS301::SString<Traits>& string) {
    return std::basic_string(string.view());
}

inline std::string Bytes(const MorlundS301::SSimpleBuffer& buffer) {
    return std::string(buffer.getData(), buffer.getData() + buffer.getSize());
}

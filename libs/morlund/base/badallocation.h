// The exception with which the library reports an exhausted heap or an impossible size.
#pragma once

#include <new>

namespace MorlundS301 {

class BadAllocation : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace MorlundS301

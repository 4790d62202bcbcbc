// The run-time's asctime, into a buffer of the caller's.
#pragma once

#include <cstddef>
#include <ctime>

namespace MorlundS301 {

// Cuts the text to fit, and always terminates it. Returns 0, or EINVAL (which is then errno too) for a
// missing buffer or a time that the run-time cannot write.
int SAscTime(char* buffer, std::size_t size, const std::tm* time);

}  // namespace MorlundS301

#include "morlund/platform/asctime.h"

#include <cerrno>
#include <cstring>

namespace MorlundS301 {

int SAscTime(char* buffer, std::size_t size, const std::tm* time) {
    if (!buffer || size == 0)
        return errno = EINVAL;

    const char* text = time ? std::asctime(time) : nullptr;
    std::strncpy(buffer, text ? text : "", size - 1);
    buffer[size - 1] = '\0';
    return text ? 0 : (errno = EINVAL);
}

}  // namespace MorlundS301

// The members of SFile that take and give 64-bit positions.

#include <io.h>

#include "morlund/base/check.h"
#include "morlund/files/sfile.h"

namespace MorlundS301 {

std::int64_t SFile::seek64(int origin, std::int64_t offset) {
    MORLUND_CHECK(m_fd != -1);
    requireOpen(SFileException::Type::Seek);
    return checked(SFileException::Type::Seek, _lseeki64(m_fd, offset, origin));
}

std::int64_t SFile::size64() {
    const std::int64_t position = seek64(SEEK_CURRENT, 0);
    const std::int64_t end = seek64(SEEK_END, 0);
    seek64(SEEK_BEGIN, position);
    return end;
}

}  // namespace MorlundS301

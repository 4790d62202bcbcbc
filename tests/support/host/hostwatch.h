// Follows the example host's objects on the current thread, and makes their calls fail.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "examples/host/parameter.h"

namespace support {

// Fails the test if a host object made during its life outlives it, so it belongs first in a fixture.
// Members go by their C++ names: "get_Value", "put_IsNull", "Add", "QueryInterface".
class HostWatch final : private host::Observer {
public:
    HostWatch();
    HostWatch(const HostWatch&) = delete;
    HostWatch& operator=(const HostWatch&) = delete;
    ~HostWatch();

    size_t LiveObjects() const { return m_live.size(); }

    // The members called so far, failed or not, in order.
    const std::vector<std::string>& Calls() const { return m_calls; }

    // Each of these replaces the one before. A failed call answers E_FAIL and does nothing.
    void FailCall(size_t nth);                        // the nth call from now on; 1 is the next
    void FailMember(std::string member);              // every call of the member
    void FailMember(std::string member, size_t nth);  // its nth call from now on
    void FailWhen(std::function<bool(const std::string& member)> shouldFail);
    void StopFailing() { FailWhen(nullptr); }

    // Whether a call has been made to fail since the failures were last chosen.
    bool HasFailed() const { return m_hasFailed; }

private:
    void Created(const void* object) override { m_live.insert(object); }
    void Destroyed(const void* object) override { m_live.erase(object); }
    bool Allows(const char* member) override;

    host::Observer* m_previous;
    std::set<const void*> m_live;
    std::vector<std::string> m_calls;
    std::function<bool(const std::string&)> m_shouldFail;
    bool m_hasFailed = false;
};

}  // namespace support

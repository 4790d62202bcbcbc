/*
 * Records the host's calls as their observer and decides which of them fail. Each Fail function
 * only builds a predicate for FailWhen, and Allows asks it once per call.
 */
#include "support/host/hostwatch.h"

#include <utility>

#include <gtest/gtest.h>

namespace support {

HostWatch::HostWatch() : m_previous(std::exchange(host::g_observer, static_cast<host::Observer*>(this))) {}

// Restores the previous observer, so nested watches must end in reverse order.
HostWatch::~HostWatch() {
    host::g_observer = m_previous;
    EXPECT_EQ(LiveObjects(), 0u) << "host objects are still referenced";
}

void HostWatch::FailCall(size_t nth) {
    FailWhen([nth](const std::string&) mutable { return --nth == 0; });
}

void HostWatch::FailMember(std::string member) {
    FailWhen([member](const std::string& called) { return called == member; });
}

void HostWatch::FailMember(std::string member, size_t nth) {
    // The name is compared first, so calls of other members do not count down.
    FailWhen([member, nth](const std::string& called) mutable { return called == member && --nth == 0; });
}

void HostWatch::FailWhen(std::function<bool(const std::string&)> shouldFail) {
    m_shouldFail = std::move(shouldFail);
    m_hasFailed = false;
}

bool HostWatch::Allows(const char* member) {
    m_calls.push_back(member);
    const bool fails = m_shouldFail && m_shouldFail(member);
    m_hasFailed |= fails;
    return !fails;
}

}  // namespace support

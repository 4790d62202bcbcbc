#include "comkit/events.h"

#include <olectl.h>

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "comkit/module.h"
#include "comkit/object.h"

namespace {

using comkit::ComPtr;

constexpr IID kEvents{0x5a17c0de, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class Source : public comkit::ComObject, public comkit::EventSource {
public:
    Source() : EventSource(kEvents) {}
    using EventSource::FireEvent;

private:
    IUnknown* FindInterface(REFIID id) override { return comkit::Offer<IConnectionPointContainer>(id, this); }
};

class Events : public testing::Test {
protected:
    // The sink writes down its number, and then acts.
    void Connect(
        int number, std::function<void()> action = [] {}) {
        const auto handler = [=, this](DISPID, DISPPARAMS&) {
            m_heard += std::to_string(number);
            action();
        };
        ASSERT_EQ(subscriptions[number].Connect(source.Get(), kEvents, handler), S_OK);
    }

    std::string Fire() {
        source->FireEvent(1, {});
        return std::exchange(m_heard, {});
    }

    ComPtr<comkit::Instance<Source>> source = comkit::Make<Source>();
    comkit::Subscription subscriptions[4];

private:
    std::string m_heard;
};

TEST_F(Events, ReachEverySinkEvenAfterOneFails) {
    Connect(0, [] { throw std::runtime_error("sink failed"); });
    Connect(1);
    Connect(2);
    EXPECT_EQ(Fire(), "012");
    EXPECT_EQ(subscriptions[1].Disconnect(), S_OK);
    EXPECT_EQ(Fire(), "02");
}

TEST_F(Events, SinkMayChangeTheConnections) {
    Connect(0, [&] {
        Connect(3);
        subscriptions[0].Disconnect();
        subscriptions[1].Disconnect();
    });
    Connect(1);
    Connect(2);
    EXPECT_EQ(Fire(), "02");
    EXPECT_EQ(Fire(), "23");
}

TEST_F(Events, SinkMayReleaseTheSource) {
    Connect(0, [&] {
        subscriptions[0].Disconnect();
        source.Reset();
    });
    EXPECT_EQ(Fire(), "0");
    EXPECT_FALSE(comkit::IsModuleLocked());
}

TEST_F(Events, ConnectionsCanBeListed) {
    for (const int number : {0, 1, 2})
        Connect(number);
    subscriptions[1].Disconnect();

    ComPtr<IEnumConnectionPoints> points;
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(source->EnumConnectionPoints(&points), S_OK);
    ASSERT_EQ(points->Next(1, &point, nullptr), S_OK);
    EXPECT_EQ(points->Skip(1), S_FALSE);

    ComPtr<IEnumConnections> connections, clone;
    ASSERT_EQ(point->EnumConnections(&connections), S_OK);
    connections->Skip(1);
    ASSERT_EQ(connections->Clone(&clone), S_OK);
    CONNECTDATA rest[2];
    ULONG fetched = 0;
    EXPECT_EQ(clone->Next(2, rest, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    const ComPtr<IUnknown> sink = comkit::Adopt(rest[0].pUnk);
    EXPECT_EQ(point->Unadvise(rest[0].dwCookie), S_OK);
    EXPECT_EQ(Fire(), "0");
    EXPECT_EQ(point->Unadvise(rest[0].dwCookie), CONNECT_E_NOCONNECTION);
}

TEST_F(Events, OtherInterfacesAreRefused) {
    ComPtr<IConnectionPoint> point;
    EXPECT_EQ(source->FindConnectionPoint(IID_IDispatch, &point), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(source->FindConnectionPoint(kEvents, &point), S_OK);
    DWORD cookie;
    EXPECT_EQ(point->Advise(source.Get(), &cookie), CONNECT_E_CANNOTCONNECT);
}

}  // namespace

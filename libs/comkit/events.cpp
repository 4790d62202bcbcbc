/*
 * Carries events from a source to its sinks, and from a source to a C++ function. A source keeps
 * its sinks in numbered slots: Advise fills one, Unadvise empties it, and FireEvent walks them in
 * order. On the other end, Subscription wraps the function in a Sink, passes it to the source's
 * connection point, and keeps the point and the cookie for the disconnect.
 */
#include "comkit/events.h"

#include <olectl.h>

#include <algorithm>

#include "comkit/dispatch.h"
#include "comkit/enumerator.h"

namespace comkit {
namespace {

struct Connection {
    ComPtr<IUnknown> sink;
    DWORD cookie;

    void CopyTo(CONNECTDATA* out) const {
        sink.CopyTo(&out->pUnk);
        out->dwCookie = cookie;
    }
};

using PointEnumerator = Enumerator<IEnumConnectionPoints, IConnectionPoint*, ComPtr<IConnectionPoint>>;
using ConnectionEnumerator = Enumerator<IEnumConnections, CONNECTDATA, Connection>;

class Sink : public ComObject, public NumberedDispatch {
public:
    Sink(REFIID eventsId, Subscription::Handler handler)
        : m_eventsId(eventsId), m_handler(std::move(handler)) {}

private:
    IUnknown* FindInterface(REFIID id) override {
        // A dispinterface has no methods beyond those of IDispatch, so the same pointer serves for
        // the event interface.
        return id == m_eventsId ? this : Offer<IDispatch>(id, this);
    }

    HRESULT OnInvoke(DISPID event, DISPPARAMS* arguments, VARIANT*) override {
        if (!arguments)
            return E_POINTER;
        // An exception from the handler becomes a failure code in NumberedDispatch::Invoke and
        // does not reach the source.
        m_handler(event, *arguments);
        return S_OK;
    }

    const IID m_eventsId;
    const Subscription::Handler m_handler;
};

}  // namespace

STDMETHODIMP EventSource::EnumConnectionPoints(IEnumConnectionPoints** out) {
    return Guarded([&] { return PointEnumerator::Create({&Point()}, out); });
}

STDMETHODIMP EventSource::FindConnectionPoint(REFIID id, IConnectionPoint** out) {
    return id == EventsId() ? StoreReference(out, &m_point) : StoreNothing(out, CONNECT_E_NOCONNECTION);
}

void EventSource::FireEvent(DISPID event, std::span<VARIANT> arguments) {
    // A sink may release the last outside reference to the source, whose slots the loop still
    // reads.
    const ComPtr<IConnectionPointContainer> self = this;
    // Sinks can connect meanwhile, which moves the slots.
    for (size_t slot = 0, count = m_point.slots.size(); slot < count; ++slot) {
        // Made anew for each sink, so that a change to the structure does not reach the next one.
        // The variants themselves are shared.
        DISPPARAMS parameters{arguments.data(), nullptr, arguments.size(), 0};
        // The copy keeps the sink alive if it disconnects itself during the call. Slots are
        // emptied but not removed, so the index stays valid.
        if (const ComPtr<IDispatch> sink = m_point.slots[slot])
            sink->Invoke(event, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, nullptr,
                         nullptr);
    }
}

STDMETHODIMP EventSource::ConnectionPoint::QueryInterface(REFIID wanted, void** out) {
    if (!Offer<IConnectionPoint, IUnknown>(wanted, this))
        return StoreNothing(out, E_NOINTERFACE);
    return StoreReference(reinterpret_cast<IConnectionPoint**>(out), this);
}

STDMETHODIMP EventSource::ConnectionPoint::GetConnectionInterface(IID* out) {
    return Store(out, id);
}

STDMETHODIMP EventSource::ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    return StoreReference(out, &source);
}

STDMETHODIMP EventSource::ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    // The cookie starts as 0, which Unadvise refuses, so a failed call leaves no usable number
    // behind.
    if (FAILED(Store(cookie, 0)) || !sink)
        return E_POINTER;
    ComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(id, &events)))
        return CONNECT_E_CANNOTCONNECT;
    return Guarded([&] {
        // The first free slot is used again. With slots {A, null, C} the new sink takes index 1
        // and gets cookie 2; with no free slot it would get cookie 4.
        auto slot = std::ranges::find(slots, nullptr, &ComPtr<IDispatch>::Get);
        if (slot == slots.end())
            slot = slots.emplace(slot);
        *slot = events;
        return Store(cookie, slot - slots.begin() + 1);
    });
}

STDMETHODIMP EventSource::ConnectionPoint::Unadvise(DWORD cookie) {
    if (cookie == 0 || cookie > slots.size() || !slots[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    // Erasing the slot instead would shift those after it and make their cookies wrong.
    slots[cookie - 1].Reset();
    return S_OK;
}

STDMETHODIMP EventSource::ConnectionPoint::EnumConnections(IEnumConnections** out) {
    return Guarded([&] {
        std::vector<Connection> connections;
        for (DWORD slot = 0; slot < slots.size(); ++slot) {
            if (slots[slot])
                connections.push_back({slots[slot], slot + 1});
        }
        return ConnectionEnumerator::Create(std::move(connections), out);
    });
}

HRESULT Subscription::Connect(IUnknown* source, REFIID eventsId, Handler handler) {
    // The new connection overwrites m_cookie, so the old one must end first. It stays ended even
    // if the new one fails.
    Disconnect();
    const auto container = Query<IConnectionPointContainer>(source);
    if (!container)
        return E_NOINTERFACE;
    ComPtr<IConnectionPoint> point;
    HRESULT hr = container->FindConnectionPoint(eventsId, &point);
    if (SUCCEEDED(hr))
        hr = point->Advise(Make<Sink>(eventsId, std::move(handler)).Get(), &m_cookie);
    // The point is kept only after Advise succeeds, so a point in m_point means that m_cookie
    // belongs to it.
    if (SUCCEEDED(hr))
        m_point = point;
    return hr;
}

HRESULT Subscription::Disconnect() {
    // Taken out of the member before Unadvise, which can run other code; the local keeps the point
    // alive until that returns.
    const ComPtr<IConnectionPoint> point = std::move(m_point);
    return point ? point->Unadvise(m_cookie) : CONNECT_E_NOCONNECTION;
}

}  // namespace comkit

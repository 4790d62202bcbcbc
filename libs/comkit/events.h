// Both ends of an event interface: the object that raises the events, and a subscription to them.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <functional>
#include <span>
#include <vector>

#include "comkit/comptr.h"

namespace comkit {

// The part of an object that offers one connection point, for a dispinterface.
class EventSource : public IConnectionPointContainer {
public:
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override;
    STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** out) override;

protected:
    explicit EventSource(REFIID eventsId) : m_point(*this, eventsId) {}

    REFIID EventsId() const { return m_point.id; }
    IConnectionPoint& Point() { return m_point; }

    // Calls every sink, whatever the others answer. The arguments go last first. A sink may do anything,
    // such as disconnect, call back, or close the object.
    void FireEvent(DISPID event, std::span<VARIANT> arguments);

private:
    // Has an identity of its own, but shares the life of its source.
    struct ConnectionPoint final : IConnectionPoint {
        ConnectionPoint(EventSource& owner, REFIID eventsId) : source(owner), id(eventsId) {}

        STDMETHODIMP QueryInterface(REFIID wanted, void** out) override;
        STDMETHODIMP_(ULONG) AddRef() override { return source.AddRef(); }
        STDMETHODIMP_(ULONG) Release() override { return source.Release(); }

        STDMETHODIMP GetConnectionInterface(IID* out) override;
        STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** out) override;
        STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
        STDMETHODIMP Unadvise(DWORD cookie) override;
        STDMETHODIMP EnumConnections(IEnumConnections** out) override;

        EventSource& source;
        const IID id;
        // A cookie is the number of a slot, counted from 1. A free slot is null.
        std::vector<ComPtr<IDispatch>> slots;
    };

    ConnectionPoint m_point;
};

// Passes the events of a source to a function, from Connect until Disconnect or destruction.
class Subscription {
public:
    using Handler = std::function<void(DISPID event, DISPPARAMS& arguments)>;

    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    HRESULT Connect(IUnknown* source, REFIID eventsId, Handler handler);
    HRESULT Disconnect();

private:
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
};

}  // namespace comkit

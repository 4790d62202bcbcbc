// A COM enumerator over a snapshot of items.
#pragma once

#include <algorithm>
#include <vector>

#include "comkit/object.h"

namespace comkit {

// `Item` owns what it holds; its CopyTo(Element*) hands out an element with references of its own.
template <class Interface, class Element, class Item>
class Enumerator : public ComObject, public Interface {
public:
    explicit Enumerator(std::vector<Item> items, size_t next = 0) : m_items(std::move(items)), m_next(next) {}

    static HRESULT Create(std::vector<Item> items, Interface** out, size_t next = 0) {
        return StoreReference(out, Make<Enumerator>(std::move(items), next).Get());
    }

    STDMETHODIMP Next(ULONG count, Element* out, ULONG* fetched) override {
        // COM lets a caller leave out `fetched` only when it asks for a single element.
        if (!out || (!fetched && count > 1))
            return E_POINTER;
        const ULONG given = Available(count);
        for (ULONG i = 0; i < given; ++i)
            m_items[m_next + i].CopyTo(out + i);
        if (fetched)
            *fetched = given;
        // Skip moves the position only after the copying, and picks the result. With 2 items left
        // and a count of 5, two are copied, `fetched` is 2 and the answer is S_FALSE.
        return Skip(count);
    }

    STDMETHODIMP Skip(ULONG count) override {
        const ULONG skipped = Available(count);
        m_next += skipped;
        return skipped == count ? S_OK : S_FALSE;
    }

    STDMETHODIMP Reset() override {
        m_next = 0;
        return S_OK;
    }

    STDMETHODIMP Clone(Interface** out) override {
        // The clone copies the items and starts at the current position; from then on the two move
        // independently.
        return Guarded([&] { return Create(m_items, out, m_next); });
    }

private:
    IUnknown* FindInterface(REFIID id) override { return Offer<Interface>(id, this); }
    // The subtraction needs m_next to stay within the size, which Skip keeps by adding no more
    // than this returns.
    ULONG Available(ULONG wanted) const { return std::min<ULONG>(wanted, m_items.size() - m_next); }

    std::vector<Item> m_items;
    size_t m_next;
};

}  // namespace comkit

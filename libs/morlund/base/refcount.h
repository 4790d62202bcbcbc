// The base of the library's reference-counted objects, and the pointer that holds one reference.
#pragma once

#include <concepts>
#include <utility>

#include "morlund/base/check.h"
#include "morlund/base/interlocked.h"

namespace MorlundS301 {

// An object is born with one reference, which belongs to its creator.
class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) = delete;
    CRefCount& operator=(const CRefCount&) = delete;

    // Both return the new count.
    virtual long AddRef() { return SInterlockedExchangeAdd(m_lRefCount, 1) + 1; }

    [[gnu::noinline]] virtual long Release() {
        const long count = SInterlockedExchangeAdd(m_lRefCount, -1) - 1;
        if (count == 0)
            delete this;
        return count;
    }

    virtual ~CRefCount() { MORLUND_CHECK(SNonInterlockedRead(&m_lRefCount) == 0); }

private:
    long m_lRefCount = 1;
};

// A plain pointer that is given to it hands over its reference; a copy takes a reference of its own.
template <class T>
class CSmartRefCountPtr {
public:
    CSmartRefCountPtr() = default;
    explicit CSmartRefCountPtr(T* adopted) : m_object(adopted) {}

    CSmartRefCountPtr(const CSmartRefCountPtr& other) : m_object(other.m_object) {
        if (m_object)
            m_object->AddRef();
    }

    template <std::derived_from<T> Derived>
    CSmartRefCountPtr(const CSmartRefCountPtr<Derived>& other) : m_object(other.get()) {
        if (m_object)
            m_object->AddRef();
    }

    ~CSmartRefCountPtr() {
        if (m_object)
            m_object->Release();
    }

    CSmartRefCountPtr& operator=(CSmartRefCountPtr other) {
        std::swap(m_object, other.m_object);
        return *this;
    }

    CSmartRefCountPtr& operator=(T* adopted) {
        if (adopted != m_object)
            *this = CSmartRefCountPtr(adopted);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object = nullptr;
};

}  // namespace MorlundS301

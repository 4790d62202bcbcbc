// The part of a control that saves and loads its extent, the only state that it keeps.
#pragma once

#include <windows.h>

#include <ocidl.h>

namespace comkit {

// The stored form is "_cx" and then "_cy", each a 4-byte unsigned integer. In a storage they are the
// stream "Contents".
class PersistentExtent : public IPersistStreamInit, public IPersistStorage {
public:
    STDMETHODIMP GetClassID(CLSID* out) override;
    STDMETHODIMP IsDirty() override { return m_dirty ? S_OK : S_FALSE; }

    // IPersistStreamInit
    STDMETHODIMP InitNew() override;
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* out) override;

    // IPersistStorage. The storage is not kept between calls.
    STDMETHODIMP InitNew(IStorage*) override { return InitNew(); }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

protected:
    PersistentExtent(REFCLSID classId, SIZE extent) : m_classId(classId), m_extent(extent) {}

    REFCLSID ClassId() const { return m_classId; }

    // The control's size in HIMETRIC units. Storing it resizes no window.
    const SIZE& Extent() const { return m_extent; }
    void StoreExtent(SIZE extent);

private:
    const CLSID m_classId;
    SIZE m_extent;
    bool m_dirty = false;
};

}  // namespace comkit

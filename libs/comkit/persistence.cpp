#include "comkit/persistence.h"

#include <cstdint>

#include "comkit/object.h"

namespace comkit {
namespace {

constexpr wchar_t kStreamName[] = L"Contents";

struct StoredExtent {
    uint32_t _cx;
    uint32_t _cy;
};

}  // namespace

void PersistentExtent::StoreExtent(SIZE extent) {
    m_dirty |= extent.cx != m_extent.cx || extent.cy != m_extent.cy;
    m_extent = extent;
}

STDMETHODIMP PersistentExtent::GetClassID(CLSID* out) {
    return Store(out, m_classId);
}

STDMETHODIMP PersistentExtent::InitNew() {
    m_dirty = true;
    return S_OK;
}

STDMETHODIMP PersistentExtent::Load(IStream* stream) {
    if (!stream)
        return E_POINTER;
    StoredExtent stored{};
    ULONG read = 0;
    if (const HRESULT hr = stream->Read(&stored, sizeof stored, &read); FAILED(hr))
        return hr;
    if (read != sizeof stored)
        return STG_E_READFAULT;
    m_extent = {static_cast<LONG>(stored._cx), static_cast<LONG>(stored._cy)};
    m_dirty = false;
    return S_OK;
}

STDMETHODIMP PersistentExtent::Save(IStream* stream, BOOL clearDirty) {
    if (!stream)
        return E_POINTER;
    const StoredExtent stored{static_cast<uint32_t>(m_extent.cx), static_cast<uint32_t>(m_extent.cy)};
    const HRESULT hr = stream->Write(&stored, sizeof stored, nullptr);
    if (SUCCEEDED(hr) && clearDirty)
        m_dirty = false;
    return hr;
}

STDMETHODIMP PersistentExtent::GetSizeMax(ULARGE_INTEGER* out) {
    return Store(out, {.QuadPart = sizeof(StoredExtent)});
}

STDMETHODIMP PersistentExtent::Load(IStorage* storage) {
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT hr =
        storage->OpenStream(kStreamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    return FAILED(hr) ? hr : Load(stream.Get());
}

STDMETHODIMP PersistentExtent::Save(IStorage* storage, BOOL sameAsLoad) {
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT hr =
        storage->CreateStream(kStreamName, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &stream);
    return FAILED(hr) ? hr : Save(stream.Get(), sameAsLoad);
}

}  // namespace comkit

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>

// Releases a GDI object (a brush, a font, a bitmap) with DeleteObject.
void DeleteGdiObject(void* handle);
// Releases an icon that was loaded, not shared, with DestroyIcon.
void DestroyIconHandle(void* handle);

// Owns one handle and releases it when replaced or destroyed.
template <class Handle, void (*Release)(void*)> class OwnedHandle {
public:
    OwnedHandle() = default;
    explicit OwnedHandle(Handle handle) : m_handle(handle) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(OwnedHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.m_handle, nullptr));
        }
        return *this;
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    void Reset(Handle handle = nullptr) {
        if (m_handle != nullptr) {
            Release(m_handle);
        }
        m_handle = handle;
    }

private:
    Handle m_handle = nullptr;
};

template <class Handle> using GdiHandle = OwnedHandle<Handle, DeleteGdiObject>;
template <class Handle> using IconHandle = OwnedHandle<Handle, DestroyIconHandle>;

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A handle from CreateFileW or FindFirstFileExW, closed when the object goes.
// Kept free of windows.h: the .cpp files that use it include winapi.h.
class OwnedHandle final {
public:
    using Closer = int(__stdcall*)(void*);

    OwnedHandle() = default;
    OwnedHandle(void* handle, Closer close) : m_handle(handle), m_close(close) {}
    ~OwnedHandle() { Reset(); }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    OwnedHandle(OwnedHandle&& other) noexcept : m_handle(other.m_handle), m_close(other.m_close) {
        other.m_handle = Invalid();
    }
    OwnedHandle& operator=(OwnedHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = other.m_handle;
            m_close = other.m_close;
            other.m_handle = Invalid();
        }
        return *this;
    }

    // INVALID_HANDLE_VALUE, the failure value of both calls.
    static void* Invalid() { return reinterpret_cast<void*>(static_cast<long long>(-1)); }

    bool Valid() const { return m_handle != Invalid() && m_handle != nullptr; }
    void* Get() const { return m_handle; }

    // Hands the handle over, to be closed by whoever takes it.
    void* Release() {
        void* handle = m_handle;
        m_handle = Invalid();
        return handle;
    }

    void Reset() {
        if (Valid() && m_close != nullptr) {
            m_close(m_handle);
        }
        m_handle = Invalid();
    }

private:
    void* m_handle = Invalid();
    Closer m_close = nullptr;
};

#pragma once

#include <memory>

// Owns at most one drawing object of kind T (a brush, a font): releases it
// when it is replaced and when the owner is destroyed, and counts how many of
// its kind are alive in the process, so a test can see that none leaks.
template <class T> class COwnedObject {
public:
    COwnedObject(const COwnedObject&) = delete;
    COwnedObject& operator=(const COwnedObject&) = delete;

    // Releases the object held; nothing when there is none.
    void DeleteObject() {
        if (m_object) {
            m_object.reset();
            --Live();
        }
    }

    const T* GetSafeHandle() const { return m_object.get(); }

    // Objects of this kind alive in the process, made by any owner.
    static int LiveCount() { return Live(); }

protected:
    COwnedObject() = default;
    ~COwnedObject() { DeleteObject(); }

    // Releases the object held, if any, and takes the new one.
    void Replace(T object) {
        DeleteObject();
        m_object = std::make_unique<T>(std::move(object));
        ++Live();
    }

private:
    static int& Live() {
        static int live = 0;
        return live;
    }

    std::unique_ptr<T> m_object;
};

#pragma once
#include <memory>

namespace eng {

// Base of everything a weak handle can point at. The shared cell outlives the
// object and reads null once the object is gone, so a Ref never dangles.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (cell_) *cell_ = nullptr;
    }

    // Made with the first handle: most objects never get one.
    const std::shared_ptr<Object*>& Cell() const {
        if (!cell_) cell_ = std::make_shared<Object*>(const_cast<Object*>(this));
        return cell_;
    }

private:
    mutable std::shared_ptr<Object*> cell_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), cell_(p ? p->Cell() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.get()), cell_(o.get() ? o.get()->Cell() : nullptr) {}

    T* get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { ptr_ = nullptr; cell_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Object*> cell_;
};

}  // namespace eng

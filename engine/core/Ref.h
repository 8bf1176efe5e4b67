#pragma once
// Weak handles to scene objects and components: a Ref tests false once its target is destroyed.
#include <memory>
#include <unordered_map>

namespace engine {

class Object;
// Original -> copy, filled while a hierarchy is instantiated, so copied components can point at copied objects.
using CloneMap = std::unordered_map<const Object*, Object*>;

// Base of everything a Ref can point at. Copies get an identity of their own.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) : life_(std::make_shared<char>(0)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;
    const std::shared_ptr<char>& LifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    // The copy of the target when it was copied along with the holder, else the target itself.
    Ref Remapped(const CloneMap& map) const {
        if (!ptr_) return {};
        auto it = map.find(static_cast<const Object*>(ptr_));
        if (it == map.end()) return *this;
        return Ref(static_cast<T*>(it->second));
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine

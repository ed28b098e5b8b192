#pragma once
// Base of everything the scene owns (objects and components), and the weak reference type the
// game uses to hold them. A Ref reads as null once its target is destroyed: every Object takes a
// slot in a table on construction and bumps the slot's generation on destruction.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t handleIndex() const { return handleIndex_; }
    uint32_t handleGeneration() const { return handleGeneration_; }

    // The live object in a slot, or null when the generation no longer matches.
    static Object* Resolve(uint32_t index, uint32_t generation);

private:
    uint32_t handleIndex_;
    uint32_t handleGeneration_;
};

// Generation-checked weak reference. Copyable, comparable, never owns.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            const Object* o = static_cast<const Object*>(target);
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (generation_ == 0) return nullptr;
        Object* o = Object::Resolve(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { index_ = 0; generation_ = 0; }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 = never set
};

}  // namespace engine

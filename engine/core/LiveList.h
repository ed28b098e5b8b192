#pragma once
// The live (active and enabled) components of one kind, in the order they went live, so that
// frequent queries (the main camera, the ray cast) need no walk of the scene. A component adds
// itself in OnEnable and removes itself in OnDisable.
#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    static void Add(T* c) { items().push_back(c); }
    static void Remove(T* c) { std::erase(items(), c); }
    static const std::vector<T*>& all() { return items(); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine

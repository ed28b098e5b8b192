#pragma once
// Engine-internal: waking, enabling, disabling and destroying components and objects, so that every
// path (AddComponent, SetActive, SetEnabled, SetParent, templates, destruction) follows one set of
// lifecycle rules.
#include <vector>

namespace engine {
class Component;
class GameObject;
}

namespace engine::detail {

// Brings the component's live state (Awake / OnEnable / OnDisable) in line with its enabled flag
// and its object's activeInHierarchy. Idempotent.
void SyncComponent(Component* c);
// Same for every component of the object and its descendants, parents first.
void SyncTree(GameObject* go);

void OnComponentAttached(Component* c);

// Builds nest (a template instantiated inside another template's build); components added while
// any build runs wake when the outermost build ends, tree by tree, parents first.
void BeginBuild();
void EndBuild(const std::vector<GameObject*>& trees);

void DestroyObjectImmediate(GameObject* go);
void DestroyComponentImmediate(Component* c);

// Start queue of the live engine (no-op without one).
void QueueStart(Component* c);

}  // namespace engine::detail

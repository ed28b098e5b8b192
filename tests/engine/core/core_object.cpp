// Scene objects: transform composition, re-parenting, sibling order, activation, finding, and
// weak references that read null after destruction.
#include "../core_fixture.h"

namespace coretest {
namespace {

using namespace engine;

class ObjectTest : public CoreTest {};

// Every level passes its scale down: a child's offset is multiplied by the scales of its ancestors
// but not by its own.
TEST_F(ObjectTest, WorldPositionComposesScaleAndAnchorDownTheChain) {
    GameObject* canvas = Make("Canvas");
    canvas->SetSize({720, 1280});
    canvas->SetLocalPosition({1, 2, 0});
    canvas->SetLocalScale({0.01f, 0.01f, 1});
    GameObject* bar = Make("Bar", canvas);
    bar->SetAnchor({0.5f, 1});  // top centre
    bar->SetLocalPosition({0, -100, 0});
    bar->SetLocalScale({2, 2, 1});
    GameObject* icon = Make("Icon", bar);
    icon->SetLocalPosition({10, 0, 0});

    // The canvas rectangle is centred on its position, so its top edge is 640 units up. Less 100
    // that is 540, and at canvas scale 0.01 it adds 5.4 to y 2, giving 7.4. The bar's own scale of
    // 2 plays no part here.
    EXPECT_NEAR(bar->worldPosition().x, 1, 1e-5);
    EXPECT_NEAR(bar->worldPosition().y, 2 + 0.01f * (640 - 100), 1e-5);
    // The scales above the icon multiply to 0.01 * 2 = 0.02, so 10 local units move it 0.2, to x
    // 1.2.
    EXPECT_NEAR(icon->worldPosition().x, 1 + 0.02f * 10, 1e-5);
    EXPECT_NEAR(icon->worldPosition().y, bar->worldPosition().y, 1e-5);
    EXPECT_EQ(icon->worldScale(), Vector3(0.02f, 0.02f, 1));

    // Setting a world position has to undo the whole chain of scales and offsets; reading it back
    // checks that the two directions agree.
    icon->SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(icon->worldPosition().x, 0, 1e-5);
    EXPECT_NEAR(icon->worldPosition().y, 0, 1e-5);
}

TEST_F(ObjectTest, StretchGrowsTheParentRectangle) {
    GameObject* p = Make("P");
    p->SetSize({720, 1280});
    GameObject* c = Make("C", p);
    c->SetStretch(true);
    // With stretch on, the size is a difference from the parent's size: 720 - 20 = 700 wide and
    // 1280 + 0 high.
    c->SetSize({-20, 0});
    EXPECT_EQ(c->rectSize(), Vector2(700, 1280));
}

TEST_F(ObjectTest, SetParentKeepsWorldValuesOrLocalValues) {
    GameObject* a = Make("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 1});
    GameObject* b = Make("B");
    b->SetLocalPosition({4, 6, 0});

    // To keep the world position, the local one becomes the distance to the parent divided by its
    // scale: (4 - 10) / 2 = -3 and (6 - 0) / 2 = 3. The world scale staying 1 means that the local
    // scale is halved.
    b->SetParent(a);  // world stays
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(b->worldPosition(), Vector3(4, 6, 0));
    EXPECT_EQ(b->localPosition(), Vector3(-3, 3, 0));
    EXPECT_EQ(b->worldScale(), Vector3(1, 1, 1));

    GameObject* c = Make("C");
    c->SetLocalPosition({1, 1, 0});
    // The local values are now read in a's space, so the object jumps: 10 + 2 * 1 = 12 and 0 + 2 *
    // 1 = 2.
    c->SetParent(a, false);  // local stays
    EXPECT_EQ(c->localPosition(), Vector3(1, 1, 0));
    EXPECT_EQ(c->worldPosition(), Vector3(12, 2, 0));

    // A null parent makes the object a root again, placed last among the roots, with its world
    // position kept by default.
    c->SetParent(nullptr);
    EXPECT_EQ(c->parent(), nullptr);
    EXPECT_EQ(c->worldPosition(), Vector3(12, 2, 0));
    EXPECT_EQ(scene().roots().back(), c);
}

TEST_F(ObjectTest, SetParentRefusesACycle) {
    GameObject* a = Make("A");
    GameObject* b = Make("B", a);
    // b already hangs under a, so this would close a loop. The call leaves both links as they were
    // and logs one error.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ObjectTest, SiblingOrder) {
    GameObject* p = Make("P");
    GameObject* a = Make("a", p);
    GameObject* b = Make("b", p);
    GameObject* c = Make("c", p);
    // Moving a child shifts the others without changing their relative order: a b c becomes b c a,
    // then c b a.
    a->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{b, c, a}));
    c->SetAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<GameObject*>{c, b, a}));
    EXPECT_EQ(a->GetSiblingIndex(), 2);
    EXPECT_EQ(p->GetChild(0), c);
}

TEST_F(ObjectTest, ActiveInHierarchyAndFinding) {
    GameObject* p = Make("P");
    GameObject* c = Make("C", p);
    GameObject* g = Make("G", c);
    auto* rec = g->AddComponent<Recorder>("g");
    EXPECT_TRUE(g->activeInHierarchy());
    // Only p's own flag changes. g keeps its flag, but it counts as inactive because an ancestor
    // is, and so does its component.
    p->SetActive(false);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_FALSE(rec->isActiveAndEnabled());

    // The scene-wide searches skip whatever is inactive in the hierarchy. FindChild includes
    // inactive objects unless told otherwise, and looks below the direct children, as G is a
    // grandchild of p.
    EXPECT_EQ(FindObject("G"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(p->FindChild("G"), g);
    EXPECT_EQ(p->FindChild("G", false), g);  // inactive only through p itself
    // Now an object between p and G is switched off itself, so the search limited to active
    // objects no longer reaches G.
    c->SetActive(false);
    EXPECT_EQ(p->FindChild("G", false), nullptr);
    p->SetActive(true);
    c->SetActive(true);
    EXPECT_EQ(FindObject("G"), g);
    EXPECT_EQ(FindObjectOfType<Recorder>(), rec);
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), rec);
}

TEST_F(ObjectTest, FindObjectOfTypeReturnsTheFirstInSceneOrder) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    // B's component is created before the one under A, so a search in creation order would return
    // the wrong one. A's whole subtree comes before B.
    auto* inB = b->AddComponent<Recorder>("b");
    auto* inChildOfA = Make("A1", a)->AddComponent<Recorder>("a1");
    EXPECT_EQ(FindObjectOfType<Recorder>(), inChildOfA);
    inChildOfA->gameObject()->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), inB);
}

TEST_F(ObjectTest, RefsReadNullAfterDestroyAtTheEndOfTheFrame) {
    GameObject* go = Make("G");
    auto* rec = go->AddComponent<Recorder>("r");
    Ref<GameObject> ref(go);
    Ref<Recorder> recRef(rec);
    // A reference converted to the base type follows the same object, so it has to turn null
    // together with recRef.
    Ref<Component> base = recRef;
    // Destroy only marks the object. Until the frame ends it can still be reached through
    // references and found by name.
    Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->markedForDestroy());
    EXPECT_EQ(FindObject("G"), go);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(recRef);
    EXPECT_FALSE(base);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(FindObject("G"), nullptr);
    // A new object may reuse the slot; the old reference stays null.
    GameObject* fresh = Make("F");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<GameObject>(fresh) == fresh);
}

TEST_F(ObjectTest, RefsReadNullRightAfterDestroyImmediate) {
    GameObject* p = Make("P");
    GameObject* c = Make("C", p);
    Ref<GameObject> pr(p), cr(c);
    // No Step is needed here: the child goes with its parent, and both references are null when
    // the call returns.
    DestroyImmediate(p);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_TRUE(scene().roots().empty());
    EXPECT_EQ(scene().objectCount(), 0);
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_FALSE(Ref<GameObject>(nullptr));
}

}  // namespace
}  // namespace coretest

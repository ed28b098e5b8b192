/*
 * Boots the game's registered content on a headless platform with in-memory preferences and copies
 * what dealing needs into plain values: shapes, weights and the spawner's settings. The engine
 * lives only in the inner block, so the returned catalogue holds copies for the simulated games to
 * use after it is gone.
 */
#include "app/sim/SimCatalogue.h"

#include <memory>

#include "content/scenes/Content.h"
#include "content/scenes/ShapeCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/services/Preferences.h"
#include "platform/headless/HeadlessPlatform.h"
#include "rules/BoardSnapshot.h"
#include "screens/StackManager.h"
#include "shapes/BlockShapeSpawner.h"
#include "shapes/ShapeBlockList.h"

namespace sim {
namespace {
constexpr const char* kReaderScene = "SimCatalogueReader";
}  // namespace

SimCatalogue SimCatalogue::FromGame() {
    SimCatalogue catalogue;
    content::RegisterAll();
    headless::HeadlessPlatform platform(std::make_unique<engine::MemoryPreferenceStore>());
    {
        engine::Engine engine(platform);
        engine::SceneManager::Register(kReaderScene, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(kReaderScene);

        const game::ShapeBlockList* list = content::NormalCatalogue();
        const std::vector<game::FinderShape> shapes = game::BoardSnapshot::CatalogueShapes(*list);
        // Shapes and weights are paired by index, and the loop stops at the shorter of the two
        // lists.
        for (size_t i = 0; i < shapes.size() && i < list->ShapeBlocks.size(); ++i)
            catalogue.entries.push_back({shapes[i], list->ShapeBlocks[i].spawnProbability});

        // The spawner as the play screen sets it up.
        if (const engine::Template* playScreen = engine::Templates::Find(game::StackManager::GAMEPLAY_TEMPLATE_PATH)) {
            engine::GameObject* screen = engine::Instantiate(*playScreen);
            // Without the template or its spawner the struct's defaults stay: three containers, no
            // constant refill, a pool count of 1.
            if (auto* spawner = screen->GetComponent<game::BlockShapeSpawner>()) {
                catalogue.containers = static_cast<int>(spawner->ShapeContainers.size());
                catalogue.keepFilledAlways = spawner->keepFilledAlways;
                catalogue.poolCount = spawner->shapeBlockPoolCount;
            }
            engine::DestroyImmediate(screen);
        }
    }
    return catalogue;
}

// The pointer leads into entries, so it holds only while the catalogue lives and entries is
// unchanged.
const game::FinderShape* SimCatalogue::Find(int shapeID) const {
    for (const Entry& e : entries)
        if (e.shape.id() == shapeID) return &e.shape;
    return nullptr;
}

}  // namespace sim

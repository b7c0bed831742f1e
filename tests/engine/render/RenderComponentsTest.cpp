/*
 * Once the render components are registered, the registry must create each by its type name, and
 * the result must report that same name.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"

TEST(RenderComponentsTest, RegistersCameraAndShapeRendererUnderTheirTypeNames) {
    eng::ComponentRegistry registry;
    eng::RegisterRenderComponents(registry);
    for (const char* name : {"Camera", "ShapeRenderer"}) {
        auto c = registry.Create(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->TypeName(), name);
    }
}

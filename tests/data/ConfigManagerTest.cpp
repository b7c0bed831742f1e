/*
 * Runs the configuration load from start to end against the shipped texts and against small
 * resource roots written to a temporary directory. LoadFrom() sets the root, starts ConfigManager
 * and steps the engine until the tables are ready or the frames run out. The tests then read the
 * name, plusweight and multiweight tables and search the captured log for the expected messages.
 * The manager, the tables and the resource root are global, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/ConfigManager.h"
#include "data/Configs.h"
#include "data/ResourceManager.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "fixtures/TestSupport.h"

namespace {

using namespace QVBaseCore;

// The configuration load as the start-up sequence runs it: a ResourceManager in the scene,
// the configuration template read from a resource root, frames until Inited().
struct ConfigManagerTest : ::testing::Test {
    // Declared before the engine, so the directory is removed only after the engine is gone.
    bctest::TempDir assets;
    eng::Engine engine;

    ConfigManagerTest() {
        // The template names its component by the text "Configs", so the type has to be registered
        // before a template is loaded.
        eng::ComponentRegistry::Global().Register<Configs>();
        eng::GameObject::Create("ResourceManager")->AddComponent<ResourceManager>();
        // These singletons outlive a test. Without Depose() a table filled by an earlier test
        // could satisfy, or spoil, the checks of the next one.
        ConfigManager::Depose();
        nameLD::Depose();
        plusweightLD::Depose();
        multiweightLD::Depose();
    }
    // The root is process-wide; putting the source assets back keeps later tests from reading a
    // deleted temporary directory.
    ~ConfigManagerTest() override { eng::Resources::SetRoot(BC_SOURCE_ASSETS); }

    // Loads with `root` as the resource root; true once Inited() (within a few frames).
    bool LoadFrom(const std::string& root) {
        eng::Resources::SetRoot(root);
        ConfigManager::instance().StartLoadConfig();
        EXPECT_FALSE(ConfigManager::instance().Inited());  // the template arrives on a later frame
        // The limit of ten frames turns a load that never finishes into a false result instead of
        // an endless loop.
        for (int i = 0; i < 10 && !ConfigManager::instance().Inited(); ++i) engine.Frame(1.0 / 60);
        return ConfigManager::instance().Inited();
    }
    // A resource root holding the configuration template listing `listed` and the given texts.
    std::string Root(const std::vector<std::string>& listed,
                     const std::map<std::string, std::string>& texts) {
        // Going through a JSON value lets dump() add the quotes, commas and escapes, giving for
        // example ["configs/name","later/name"].
        nlohmann::json paths = listed;
        bctest::WriteFile(assets / "configs/Config.json",
                          R"({"name":"Config","components":[{"type":"Configs","mConfigs":)" +
                              paths.dump() + "}]}");
        // Listed paths carry no extension, while the files do: "configs/name" is written as
        // configs/name.txt.
        for (const auto& [path, text] : texts) bctest::WriteFile(assets / (path + ".txt"), text);
        return assets.path();
    }
};

TEST_F(ConfigManagerTest, ShippedTextsLoadIntoUsableTables) {
    bctest::LogCapture log;
    ASSERT_TRUE(LoadFrom(BC_SOURCE_ASSETS));
    // The streamed front() is evaluated only when the expectation fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(log.Matching("[error]").empty()) << log.Matching("[error]").front();
    EXPECT_TRUE(log.Matching("[warning]").empty()) << log.Matching("[warning]").front();

    // Asserted before drawing, since an empty table answers GetRandomName() with a blank name and
    // would blur the check below.
    ASSERT_GE(nameLD::instance().Count(), 60u);
    std::set<std::string> names;
    for (int i = 0; i < 2000; ++i) names.insert(nameLD::instance().GetRandomName().name);
    EXPECT_FALSE(names.contains(""));

    struct Table {
        const char* name;
        // Refers to the rows inside the singleton, without a copy. Both tables use the same row
        // type, so one loop can check them with different inclusive limits.
        const std::vector<plusweightModel>& rows;
        int lo, hi;
    };
    for (const Table& t : {Table{"plusweight", plusweightLD::instance()._models, 3, 9},
                           Table{"multiweight", multiweightLD::instance()._models, 2, 9}}) {
        ASSERT_FALSE(t.rows.empty()) << t.name;
        std::set<int> ids;
        for (const plusweightModel& row : t.rows) {
            EXPECT_GE(row._value(), t.lo) << t.name;
            EXPECT_LE(row._value(), t.hi) << t.name;
            EXPECT_EQ(row.value, row._value()) << t.name << ": a whole number of balls";
            EXPECT_GT(row._weight(), 0) << t.name;
            // insert() returns false in second when the id is already in the set, which is how a
            // duplicate shows.
            EXPECT_TRUE(ids.insert(row._id()).second) << t.name << ": id " << row._id();
        }
        // Small bonuses are more likely than big ones.
        for (const plusweightModel& a : t.rows)
            for (const plusweightModel& b : t.rows)
                if (a.value < b.value) {
                    // The comparison is strict, so rows of different value may not share a weight.
                    // Rows of equal value are not compared with each other.
                    EXPECT_GT(a._weight(), b._weight())
                        << t.name << ": value " << a.value << " vs " << b.value;
                }
    }
    for (int i = 0; i < 200; ++i) {
        const int plus = plusweightLD::instance().GetRandomModel()._value();
        const int multi = multiweightLD::instance().GetRandomModel()._value();
        EXPECT_TRUE(plus >= 3 && plus <= 9) << plus;
        EXPECT_TRUE(multi >= 2 && multi <= 9) << multi;
    }
}

TEST_F(ConfigManagerTest, ATextListedTwiceIsReplacedByTheLaterOneWithOneWarning) {
    // Both configs/name and later/name fill the name table, so the last part of the path picks the
    // table and the position in the list decides which text wins.
    const std::string root =
        Root({"configs/name", "configs/plusweight", "configs/multiweight", "later/name"},
             {{"configs/name", R"([{"id":1,"name":"Early"}])"},
              {"later/name", R"([{"id":1,"name":"Late"}])"},
              {"configs/plusweight", R"([{"id":1,"value":4,"weight":1}])"},
              {"configs/multiweight", R"([{"id":1,"value":3,"weight":1}])"}});
    bctest::LogCapture log;
    bool called = false;
    // Set before the load starts. By the time the handler runs, Inited() must already be true, so
    // a handler may use the tables.
    ConfigManager::instance().OnConfigLoaded = [&] {
        EXPECT_TRUE(ConfigManager::instance().Inited());
        called = true;
    };
    ASSERT_TRUE(LoadFrom(root));
    EXPECT_TRUE(called);
    EXPECT_EQ(log.Matching("[warning] config be Loaded twice").size(), 1u);
    // One row, not two: the later text replaces the earlier rows instead of adding to them.
    EXPECT_EQ(nameLD::instance().Count(), 1u);
    EXPECT_EQ(nameLD::instance().GetRandomName().name, "Late");
    EXPECT_EQ(plusweightLD::instance().GetRandomModel()._value(), 4);
    EXPECT_EQ(multiweightLD::instance().GetRandomModel()._value(), 3);
}

TEST_F(ConfigManagerTest, BrokenTextsAreLoggedAndLeaveHarmlessTables) {
    // name: not an array; plusweight: not JSON; multiweight: not listed at all.
    const std::string root = Root({"configs/name", "configs/plusweight", "configs/nothing"},
                                  {{"configs/name", R"({"id":1,"name":"Solo"})"},
                                   {"configs/plusweight", R"([{"id":1,"value":4,)"}});
    bctest::LogCapture log;
    ASSERT_TRUE(LoadFrom(root));  // the start-up sequence still goes on
    EXPECT_EQ(log.Matching("config table \"name\" must be a JSON array").size(), 1u);
    EXPECT_EQ(log.Matching("config table \"plusweight\" is not valid JSON").size(), 1u);
    EXPECT_EQ(log.Matching("config table \"multiweight\": no text asset").size(), 1u);
    // This path is listed but no text was written for it, so the asset itself is reported. The
    // multiweight message above has another cause: no listed path ends in that name.
    EXPECT_EQ(log.Matching("no asset at \"configs/nothing\"").size(), 1u);

    EXPECT_EQ(nameLD::instance().Count(), 0u);
    EXPECT_EQ(nameLD::instance().GetRandomName().name, "");
    // An empty offer table offers nothing extra and multiplies by one.
    EXPECT_EQ(plusweightLD::instance().GetRandomModel()._value(), 0);
    EXPECT_EQ(multiweightLD::instance().GetRandomModel()._value(), 1);
}

// A configuration that can't load once left the start waiting for it for ever; now it says
// so, naming the asset, and the start ends on it.
TEST_F(ConfigManagerTest, ATemplateThatCantLoadIsAFailureNamingIt) {
    const struct {
        const char* text;  // null: no file
        const char* logged;
    } cases[] = {
        {nullptr, "configs/Config can't be loaded from"},
        {"not json {", "template configs/Config is not a JSON object"},
        {"[1, 2]", "template configs/Config is not a JSON object"},
    };
    for (const auto& c : cases) {
        // Removing a file that does not exist is no error, so the first pass needs no special
        // case. For the null case the file then stays absent.
        std::filesystem::remove(assets / "configs/Config.json");
        if (c.text) bctest::WriteFile(assets / "configs/Config.json", c.text);
        // A new manager for each case, so a Failure() text left by the previous one can't pass the
        // check.
        ConfigManager::Depose();
        bctest::LogCapture log;
        EXPECT_FALSE(LoadFrom(assets.path())) << c.logged;
        EXPECT_EQ(log.Matching(c.logged).size(), 1u) << c.logged;
        // Failure() must name the asset in addition to the log line, because a caller can read it
        // without searching the log.
        EXPECT_NE(ConfigManager::instance().Failure().find("configs/Config"), std::string::npos)
            << c.logged;
    }
}

TEST_F(ConfigManagerTest, ATemplateWithoutConfigsIsReportedButTheLoadFinishes) {
    // This is a proper JSON object, unlike the failing templates above. It lacks only the
    // component, so the load ends with empty tables rather than a failure.
    bctest::WriteFile(assets / "configs/Config.json", R"({"name":"Config"})");
    bctest::LogCapture log;
    EXPECT_TRUE(LoadFrom(assets.path()));
    EXPECT_EQ(log.Matching("has no Configs component").size(), 1u);
    EXPECT_EQ(nameLD::instance().Count(), 0u);
}

TEST_F(ConfigManagerTest, NoAssetLoaderIsReportedAndNothingIsLoaded) {
    // Takes away the loader that the fixture made, so the load has nobody to ask for the template.
    eng::GameObject::Destroy(engine.FindRoot("ResourceManager"));
    engine.Frame(1.0 / 60);
    bctest::LogCapture log;
    EXPECT_FALSE(LoadFrom(BC_SOURCE_ASSETS));
    EXPECT_EQ(log.Matching("no asset loader exists").size(), 1u);
}

}  // namespace

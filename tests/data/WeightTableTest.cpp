// The weighted draw of the offer tables (plusweightLD, multiweightLD) and the uniform draw of
// the rival names (nameLD).
#include <gtest/gtest.h>

#include <map>

#include "data/ConfigManager.h"
#include "data/multiweightLD.h"
#include "data/nameLD.h"
#include "data/plusweightLD.h"
#include "engine/assets/Asset.h"
#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "fixtures/TestSupport.h"

namespace {

using namespace QVBaseCore;

struct WeightTableTest : ::testing::Test {
    eng::Engine engine;

    WeightTableTest() {
        ConfigManager::Depose();
        plusweightLD::Depose();
        multiweightLD::Depose();
        nameLD::Depose();
    }
    // Files `text` under `asset` and has the table read it, as the configuration load does.
    template <class Table>
    Table& Load(const std::string& asset, const std::string& text) {
        ConfigManager::instance().AddConfigData(
            asset, std::make_shared<eng::TextAsset>("configs/" + asset, text));
        Table::Depose();
        Table::instance().StartLoad();
        return Table::instance();
    }
};

// For every seed, the draw picks the row whose running sum is the first above r, with r the
// generator's next number in [0, total): `rowFor` says which row that is for each r.
void ExpectDraws(const plusweightLD& table, int total, const std::vector<size_t>& rowFor) {
    for (uint32_t seed = 0; seed < 300; ++seed) {
        eng::Random probe(seed);
        const int r = probe.Range(0, total);
        eng::Engine::Current().random().Seed(seed);
        const plusweightModel got = table.GetRandomModel();
        const plusweightModel& want = table._models[rowFor[static_cast<size_t>(r)]];
        EXPECT_EQ(got.id, want.id) << "r = " << r;
        EXPECT_EQ(got.value, want.value) << "r = " << r;
    }
}

TEST_F(WeightTableTest, DrawPicksTheRowWhoseRunningSumFirstExceedsTheRandomNumber) {
    auto& t = Load<plusweightLD>("plusweight", R"([{"id":1,"value":3,"weight":1},
        {"id":2,"value":4,"weight":0}, {"id":3,"value":5,"weight":3}])");
    ExpectDraws(t, 4, {0, 2, 2, 2});

    // Weights are truncated: 2.9 counts 2, 0.5 counts 0 (never drawn).
    auto& u = Load<plusweightLD>("plusweight", R"([{"id":1,"value":3,"weight":2.9},
        {"id":2,"value":4,"weight":0.5}, {"id":3,"value":5,"weight":1}])");
    ExpectDraws(u, 3, {0, 0, 2});

    // All weights 0: the first row, every time.
    auto& z = Load<plusweightLD>("plusweight", R"([{"id":7,"value":6,"weight":0},
        {"id":8,"value":9,"weight":0}])");
    ExpectDraws(z, 0, {0});
}

TEST_F(WeightTableTest, DrawFrequenciesFollowTheWeights) {
    auto& t = Load<multiweightLD>("multiweight", R"([{"id":1,"value":2,"weight":6},
        {"id":2,"value":3,"weight":3}, {"id":3,"value":4,"weight":1}])");
    std::map<int, int> seen;
    const int n = 20000;
    for (int i = 0; i < n; ++i) ++seen[t.GetRandomModel()._value()];
    EXPECT_NEAR(seen[2] / double(n), 0.6, 0.02);
    EXPECT_NEAR(seen[3] / double(n), 0.3, 0.02);
    EXPECT_NEAR(seen[4] / double(n), 0.1, 0.02);
}

TEST_F(WeightTableTest, RowFieldsReadAsTruncatedIntegers) {
    auto& t = Load<plusweightLD>("plusweight", R"([{"id":4.7,"value":2.5,"weight":3.99}])");
    ASSERT_EQ(t._models.size(), 1u);
    EXPECT_EQ(t._models[0]._id(), 4);
    EXPECT_EQ(t._models[0]._value(), 2);
    EXPECT_EQ(t._models[0]._weight(), 3);
}

TEST_F(WeightTableTest, MalformedRowsAreSkippedAndSharedIdsWarned) {
    bctest::LogCapture log;
    auto& t = Load<plusweightLD>("plusweight", R"([
        {"id":1,"value":3,"weight":1},
        "not a row",
        {"id":2,"value":"four","weight":1},
        {"id":1,"value":9,"weight":5},
        {"id":1,"value":8,"weight":0}])");
    ASSERT_EQ(t._models.size(), 3u);
    EXPECT_EQ(log.Matching("config table \"plusweight\": row 1 is skipped").size(), 1u);
    EXPECT_EQ(log.Matching("config table \"plusweight\": row 2 is skipped").size(), 1u);
    // Two rows of nonzero weight share id 1: warned once; only the first of them is ever drawn.
    EXPECT_EQ(log.Matching("id 1 is used by more than one row").size(), 1u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(t.GetRandomModel().value, 3);
}

// Numbers the draw can't hold as 32-bit integers, beyond the range of a double, negative
// weights and weights whose total would pass 32 bits cost only their own row.
TEST_F(WeightTableTest, RowsWithNumbersOutOfRangeAreSkippedWithTheReason) {
    struct Case {
        std::string row;
        std::string reason;
    };
    const Case cases[] = {
        {R"({"id":2,"value":4,"weight":1e10})",
         "\"weight\" 10000000000 is beyond the range of a 32-bit"},
        {R"({"id":2,"value":-1e10,"weight":1})", "\"value\" -10000000000 is beyond the range"},
        {R"({"id":3e9,"value":4,"weight":1})", "\"id\" 3000000000 is beyond the range"},
        {R"({"id":2,"value":4,"weight":-3})", "\"weight\" -3 is negative"},
        {R"({"id":2,"value":4,"weight":2147483647})",
         "its weight would take the total beyond 2147483647"},
        {R"({"id":2,"value":1e400,"weight":1})",
         "the number 1e400 is beyond the range of a double"},
        {R"({"id":2,"value":4,"weight":-1E+999})", "the number -1E+999 is beyond the range"},
    };
    for (const Case& c : cases) {
        bctest::LogCapture log;
        // The bad row sits among good ones; "1e400" in a string is just text.
        auto& t =
            Load<plusweightLD>("plusweight", R"([{"id":1,"value":3,"weight":1}, )" + c.row +
                                                 R"(, {"id":9,"value":1,"weight":0,"note":"1e400"},
                                                       {"id":5,"value":7,"weight":2}])");
        EXPECT_EQ(log.Matching("row 1 is skipped: " + c.reason).size(), 1u) << c.row;
        EXPECT_EQ(log.Matching("is skipped").size(), 1u) << c.row;
        ASSERT_EQ(t._models.size(), 3u) << c.row;
        EXPECT_EQ(t._models[0].id, 1) << c.row;
        EXPECT_EQ(t._models[1].id, 9) << c.row;
        EXPECT_EQ(t._models[2].id, 5) << c.row;
        ExpectDraws(t, 3, {0, 2, 2});
    }
    // A table of nothing but such numbers is refused as a whole rather than read forever.
    std::string many = "[";
    for (int i = 0; i < 100; ++i) many += std::string(i ? "," : "") + "1e999";
    bctest::LogCapture log;
    EXPECT_TRUE(Load<plusweightLD>("plusweight", many + "]")._models.empty());
    EXPECT_EQ(log.Matching("config table \"plusweight\" is not valid JSON").size(), 1u);
}

TEST_F(WeightTableTest, RowsAccumulateOverASecondLoad) {
    auto& t = Load<plusweightLD>("plusweight", R"([{"id":1,"value":3,"weight":1}])");
    t.StartLoad();
    EXPECT_EQ(t._models.size(), 2u);
    EXPECT_EQ(t.Data().size(), 1u);
}

TEST_F(WeightTableTest, NameDrawIsUniformOverTheRows) {
    auto& one = Load<nameLD>("name", R"([{"id":1,"name":"Only"}])");
    for (int i = 0; i < 50; ++i) EXPECT_EQ(one.GetRandomName().name, "Only");

    auto& t = Load<nameLD>("name", R"([{"id":1,"name":"A"},{"id":2,"name":"B"},
        {"id":3,"name":"C"},{"id":4,"name":"D"}])");
    const char* names[] = {"A", "B", "C", "D"};
    for (uint32_t seed = 0; seed < 100; ++seed) {
        eng::Random probe(seed);
        engine.random().Seed(seed);
        EXPECT_EQ(t.GetRandomName().name, names[probe.Range(0, 4)]);
    }

    auto& empty = Load<nameLD>("name", "[]");
    const nameModel none = empty.GetRandomName();
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.name, "");
}

}  // namespace

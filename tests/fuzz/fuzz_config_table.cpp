// A configuration table's text, read as both a weight table and a name table, then drawn from.
#include "data/ConfigManager.h"
#include "data/nameLD.h"
#include "data/plusweightModel.h"
#include "engine/assets/Asset.h"
#include "engine/scene/Engine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace QVBaseCore;
    static eng::Engine engine;  // the shared random generator
    ConfigManager::instance().AddConfigData(
        "table", std::make_shared<eng::TextAsset>("configs/table", bcfuzz::Text(data, size)));
    const std::vector<nlohmann::json> rows = ParseConfigTable("table");
    std::vector<plusweightModel> offers;
    MapWeightRows(rows, "table", offers);
    for (uint32_t seed = 0; seed < 4; ++seed) {
        engine.random().Seed(seed);
        if (auto drawn = DrawWeighted(offers, engine.random())) {
            (void)drawn->_value();
        } else if (!offers.empty()) {
            std::abort();
        }
    }
    std::vector<nameModel> names;
    MapNameRows(rows, "table", names);
    return 0;
}

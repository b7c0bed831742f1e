#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Trace.h"
#include "engine/scene/Engine.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::Trace;
using eng::TraceValue;

// Opens a trace in a fresh folder; Lines() closes it and returns what was written.
struct TraceTest : ::testing::Test {
    bctest::TempDir dir;
    TraceTest() { EXPECT_TRUE(Trace::Open(dir / "t.jsonl")); }
    ~TraceTest() override { Trace::Close(); }
    std::string Lines() {
        EXPECT_TRUE(Trace::Close());
        return bctest::ReadFile(dir / "t.jsonl");
    }
};

// A line as the JSON library writes it from an object of these fields, stamped 0 at 0.
std::string LibraryLine(std::string_view kind, const nlohmann::json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = 0;
    line["time"] = 0.0;
    line["kind"] = kind;
    for (auto& [k, v] : fields.items()) line[k] = v;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Every kind of value is written exactly as the JSON library writes it, so traces read the
// same whichever way a line was built.
TEST_F(TraceTest, ValuesAreWrittenAsTheJsonLibraryWritesThem) {
    const nlohmann::json payload = {{"z", 1}, {"a", {1.5, "\xff"}}};
    struct Case {
        const char* what;
        TraceValue value;
        nlohmann::json want;
    } cases[] = {
        {"null", {}, nullptr},
        {"null text", static_cast<const char*>(nullptr), nullptr},
        {"bool", true, true},
        {"int", -7, -7},
        {"smallest int", std::numeric_limits<std::int64_t>::min(),
         std::numeric_limits<std::int64_t>::min()},
        {"unsigned", std::numeric_limits<std::uint64_t>::max(),
         std::numeric_limits<std::uint64_t>::max()},
        {"float", 0.1f, 0.1f},
        {"tiny", 1e-7, 1e-7},
        {"huge", 1e20, 1e20},
        {"whole", 3.0, 3.0},
        {"minus zero", -0.0, -0.0},
        {"not a number", std::nan(""), std::nan("")},
        {"infinity", -HUGE_VAL, -HUGE_VAL},
        {"plain text", "Prefabs/UI/MainUI ~!", "Prefabs/UI/MainUI ~!"},
        {"escapes", "q\"b\\n\n\t\x01\x7f", "q\"b\\n\n\t\x01\x7f"},
        {"utf-8", std::string("caf\xc3\xa9"), "caf\xc3\xa9"},
        {"invalid utf-8", std::string_view("a\xff\xc3"), "a\xff\xc3"},
        {"json", TraceValue::FromJson(payload), payload},
        {"empty raw json", TraceValue::RawJson(""), nullptr},
    };
    std::string want;
    for (const Case& c : cases) {
        Trace::Write("v", {{"value", c.value}});
        want += LibraryLine("v", {{"value", c.want}});
    }
    const std::string got = Lines();
    // Line by line, so a failure names the case.
    size_t g = 0, w = 0;
    for (const Case& c : cases) {
        const size_t ge = got.find('\n', g), we = want.find('\n', w);
        ASSERT_NE(ge, std::string::npos) << c.what;
        EXPECT_EQ(got.substr(g, ge - g), want.substr(w, we - w)) << c.what;
        g = ge + 1;
        w = we + 1;
    }
    EXPECT_EQ(g, got.size());
}

TEST_F(TraceTest, FieldsAreInNameOrderEachNameOnceAndTheStampIsNotOverwritten) {
    Trace::Write("load", {{"path", "a"}, {"key", 3}, {"ok", false}, {"key", 4}, {"kind", "x"}});
    Trace::Write("empty");
    EXPECT_EQ(Lines(),
              "{\"frame\":0,\"time\":0.0,\"kind\":\"load\",\"key\":3,\"ok\":false,\"path\":\"a\"}\n"
              "{\"frame\":0,\"time\":0.0,\"kind\":\"empty\"}\n");
}

// The engine stamps lines with its frame and game time while it exists, and only then.
TEST_F(TraceTest, LinesCarryTheEnginesFrameAndTimeWhileItExists) {
    std::string want;
    {
        eng::Engine engine;
        engine.Frame(1.0 / 60);
        engine.Frame(1.0 / 60);
        Trace::Write("during");
        nlohmann::ordered_json line;
        line["frame"] = engine.time().frameCount;
        line["time"] = engine.time().time;
        line["kind"] = "during";
        want = line.dump() + '\n';
        EXPECT_EQ(engine.time().frameCount, 2);
        EXPECT_GT(engine.time().time, 0);
    }
    Trace::Write("after");
    EXPECT_EQ(Lines(), want + "{\"frame\":0,\"time\":0.0,\"kind\":\"after\"}\n");
}

// Gathered lines reach the file whole at a flush, at the end (Close) or once gathering stops;
// a sink takes each line as it is written, and the file none of them.
TEST_F(TraceTest, GatheredLinesAreWrittenAtAFlushAndTheEndAndASinkTakesEachAsItComes) {
    const auto file = [this] { return bctest::ReadFile(dir / "t.jsonl"); };
    const std::string a = "{\"frame\":0,\"time\":0.0,\"kind\":\"a\"}\n";
    const std::string b = "{\"frame\":0,\"time\":0.0,\"kind\":\"b\"}\n";
    Trace::Gather(true);
    Trace::Write("a");
    EXPECT_EQ(file(), "");
    Trace::Flush();
    EXPECT_EQ(file(), a);
    std::string sunk;
    Trace::SetSink([&sunk](std::string_view line) { sunk += line; });
    Trace::Write("b");
    Trace::SetSink(nullptr);
    EXPECT_EQ(sunk, b);
    Trace::Write("b");
    Trace::Gather(false);
    EXPECT_EQ(file(), a + b);
    Trace::Gather(true);
    Trace::Write("a");
    EXPECT_EQ(Lines(), a + b + a);
    Trace::Gather(false);
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace {

// A folder of the running test's own: ctest runs these tests side by side, and one test
// rewriting an image another is reading gives that one a torn file.
std::string TestDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = ::testing::TempDir() + "image-decode-test-" + info->name() + "/";
    std::filesystem::create_directories(dir);
    return dir;
}

std::string SavedImage(const std::string& name, int w, int h) {
    auto painter = eng::Renderer::CreateOffscreen(w, h);
    painter->Clear({0.2f, 0.6f, 0.9f, 1});
    const std::string path = TestDir() + name;
    EXPECT_TRUE(painter->SavePNG(path));
    return path;
}

// Uploads until nothing is to come, or gives up after a few seconds.
bool UploadAll(eng::Renderer& r) {
    for (int i = 0; i < 400; ++i) {
        if (r.UploadDecodedImages(1.0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Images read on the worker are the ones LoadImage would have made: kept under their path,
// a missing file reported once and remembered; one loaded meanwhile is kept as it is.
TEST(ImageDecodeTest, ImagesReadAheadAreTheOnesLoadImageGives) {
    auto r = eng::Renderer::CreateOffscreen(20, 20);
    ASSERT_NE(r, nullptr);
    const std::string wide = SavedImage("wide.png", 30, 10);
    const std::string tall = SavedImage("tall.png", 7, 25);
    const std::string missing = TestDir() + "missing.png";
    const int errors = eng::Log::ErrorCount();

    eng::Texture* early = r->LoadImage(tall);  // before the worker gets to it
    ASSERT_NE(early, nullptr);
    r->DecodeImages({wide, missing, tall});
    ASSERT_TRUE(UploadAll(*r));
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);

    eng::Texture* read = r->LoadImage(wide);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->width(), 30);
    EXPECT_EQ(read->height(), 10);
    EXPECT_EQ(r->LoadImage(tall), early);
    EXPECT_EQ(r->LoadImage(missing), nullptr);
    EXPECT_EQ(eng::Log::ErrorCount(), errors + 1);
    EXPECT_EQ(r->UploadDecodedImages(1.0), 0u);
}

// A renderer dropped while its worker still reads frees what it read and stops.
TEST(ImageDecodeTest, DroppedWhileReading) {
    const std::string wide = SavedImage("wide.png", 30, 10);
    auto r = eng::Renderer::CreateOffscreen(20, 20);
    r->DecodeImages({wide, wide, wide, wide});
    r.reset();
}

}  // namespace

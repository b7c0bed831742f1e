#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data/Settings.h"
#include "engine/platform/FileUtil.h"
#include "fixtures/TestSupport.h"

namespace {

using eng::FileUtil;
namespace fs = std::filesystem;

// The mask drops the file type and keeps the permission, set-id and sticky bits. If stat fails,
// the expectation records it and the zeroed struct yields mode 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Sets the process umask for one scope.
struct Umask {
    mode_t old;
    // umask() sets the new mask and returns the old one in the same call. The mask is shared by
    // the whole process, so it has to be put back.
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
};

TEST(FileUtilTest, WrittenFilesHonourTheUmaskAndOwnerOnlyIsNeverWider) {
    struct Case {
        mode_t umask;
        FileUtil::Access access;
        int existing;  // the mode of the file replaced, or -1 for a new file
        mode_t expected;
    };
    using A = FileUtil::Access;
    // A new shared file gets 0666 without the umask's bits: 027 leaves 0640. Owner-only keeps just
    // the owner's bits of a replaced file, so 0644 becomes 0600, while 0400 stays 0400 and isn't
    // widened to 0600.
    const Case cases[] = {
        {022, A::Shared, -1, 0644},      {077, A::Shared, -1, 0600},
        {027, A::Shared, -1, 0640},      {022, A::Shared, 0640, 0640},
        {077, A::Shared, 0644, 0644},  // a replaced file keeps the mode it was given
        {022, A::OwnerOnly, -1, 0600},   {000, A::OwnerOnly, -1, 0600},
        {022, A::OwnerOnly, 0644, 0600}, {022, A::OwnerOnly, 0400, 0400},
    };
    for (const Case& c : cases) {
        bctest::TempDir dir;
        const std::string path = dir / "f";
        if (c.existing >= 0) {
            bctest::WriteFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.existing)), 0);
        }
        {
            // The umask covers the write alone; preparing the file and the checks run under the
            // normal one.
            Umask scope(c.umask);
            FileUtil::WriteAtomic(path, "new", c.access);
        }
        EXPECT_EQ(ModeOf(path), c.expected)
            << std::oct << "umask " << c.umask << " existing " << c.existing;
        EXPECT_EQ(bctest::ReadFile(path), "new");
        // The exact listing also shows that no temporary file is left beside the target.
        EXPECT_EQ(dir.List(), std::vector<std::string>{"f"});
    }
}

TEST(FileUtilTest, ASymlinkedFileIsWrittenThroughItsLink) {
    bctest::TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "data");
    struct Case {
        const char* link;    // in data/
        std::string target;  // as the link holds it
        std::string lands;   // where the bytes must go
    };
    // The order matters: "chain" points at the link "rel", made by the case before it. Relative
    // targets resolve from data/, where the links are, and new.txt doesn't exist until the write
    // through "dangling" creates it.
    const Case cases[] = {
        {"abs", dir / "real/abs.txt", dir / "real/abs.txt"},
        {"rel", "../real/rel.txt", dir / "real/rel.txt"},
        {"chain", "rel", dir / "real/rel.txt"},  // a link to a link
        {"dangling", "../real/new.txt", dir / "real/new.txt"},
    };
    bctest::WriteFile(dir / "real/abs.txt", "old");
    bctest::WriteFile(dir / "real/rel.txt", "old");
    for (const Case& c : cases) {
        const std::string link = dir / (std::string("data/") + c.link);
        fs::create_symlink(c.target, link);
        FileUtil::WriteAtomic(link, std::string("via ") + c.link);
        EXPECT_TRUE(fs::is_symlink(link)) << c.link;
        EXPECT_EQ(bctest::ReadFile(c.lands), std::string("via ") + c.link) << c.link;
    }
    std::vector<std::string> real;
    for (const auto& e : fs::directory_iterator(dir / "real"))
        real.push_back(e.path().filename().string());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"abs.txt", "new.txt", "rel.txt"}));
}

TEST(FileUtilTest, RestrictToOwnerTakesAwayGroupAndOtherBits) {
    bctest::TempDir dir;
    const std::string path = dir / "f";
    std::string why;
    EXPECT_TRUE(FileUtil::RestrictToOwner(path, why));  // nothing there
    for (const auto& [before, after] : std::vector<std::pair<mode_t, mode_t>>{
             {0644, 0600}, {0777, 0700}, {0600, 0600}, {0400, 0400}}) {
        bctest::WriteFile(path, "x");
        ASSERT_EQ(::chmod(path.c_str(), before), 0);
        EXPECT_TRUE(FileUtil::RestrictToOwner(path, why)) << why;
        EXPECT_EQ(ModeOf(path), after) << std::oct << before;
    }
    // Never through a link: its target may be any file at all.
    const std::string link = dir / "link";
    fs::create_symlink(path, link);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_FALSE(FileUtil::RestrictToOwner(link, why));
    EXPECT_NE(why.find("symbolic link"), std::string::npos) << why;
    EXPECT_EQ(ModeOf(path), 0644u);
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    EXPECT_TRUE(FileUtil::RestrictToOwner(link, why));  // nothing to take away: no complaint
}

// What is written in place (a lock, an appended log) is never reached through a link, and
// nothing but a regular file is opened: the file a link leads to stays as it was.
TEST(FileUtilTest, OpenInPlaceTakesOnlyARegularFile) {
    bctest::TempDir dir;
    const std::string target = dir / "target";
    bctest::WriteFile(target, "someone's file\n");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink(target, dir / "link");
    fs::create_symlink(dir / "absent", dir / "dangling");
    struct Case {
        const char* name;
        bool opens;
        const char* why;  // part of the reason when refused
    };
    const Case cases[] = {
        {"target", true, ""},
        {"new", true, ""},
        {"link", false, "symbolic link"},
        {"dangling", false, "symbolic link"},
        {"folder", false, "folder"},
        {"pipe", false, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::string why;
        const int fd = FileUtil::OpenInPlace(dir / c.name, O_RDWR | O_CREAT, 0644, why);
        EXPECT_EQ(fd >= 0, c.opens) << c.name;
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << c.name;
            ::close(fd);
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        }
    }
    EXPECT_EQ(bctest::ReadFile(target), "someone's file\n");
    EXPECT_FALSE(fs::exists(dir / "absent"));
}

// The settings file holds keys: an existing one that others can read is tightened on load.
TEST(FileUtilTest, ASettingsFileReadableByOthersIsTightenedWhenLoaded) {
    bctest::TempDir dir;
    const std::string path = dir / "settings.json";
    bctest::WriteFile(path, "{}");
    // Set explicitly, so the starting mode doesn't depend on the umask the tests run under.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    std::vector<std::string> problems;
    QVBaseCore::Settings::Load(path, problems);
    EXPECT_EQ(ModeOf(path), 0600u);
    // Tightening the mode is not reported as a problem with the settings.
    EXPECT_TRUE(problems.empty());
}

}  // namespace

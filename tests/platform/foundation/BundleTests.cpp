#include <gtest/gtest.h>

#include <fstream>

#include "TempDir.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Environment.h"
#include "platform/foundation/FileManager.h"

using platform::Bundle;

class BundleTest : public ::testing::Test {
protected:
    platform::EnvironmentScope environment;
    void touch(const std::string& name) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        std::ofstream(dir.file(name)) << "x";
    }
    TempDir dir;
};

TEST_F(BundleTest, VersionsComeFromTheLaunchInfoAndCanBeOverridden) {
    const Bundle::LaunchInfo info = Bundle::launchInfo();
    EXPECT_FALSE(info.shortVersion.empty());  // the program handed its build's versions over at start
    auto& bundle = Bundle::main();
    EXPECT_EQ(bundle.shortVersionString(), info.shortVersion);
    EXPECT_EQ(bundle.buildVersion(), info.buildVersion);
    EXPECT_EQ(*bundle.objectForInfoDictionaryKey("CFBundleVersion")->text(), info.buildVersion);
    bundle.setShortVersionString("2.0");
    EXPECT_EQ(bundle.shortVersionString(), "2.0");
    EXPECT_EQ(*bundle.objectForInfoDictionaryKey("CFBundleShortVersionString")->text(), "2.0");
    EXPECT_FALSE(bundle.objectForInfoDictionaryKey("NoSuchKey"));
    platform::EnvironmentScope fresh;
    EXPECT_EQ(Bundle::main().shortVersionString(), info.shortVersion);
}

TEST_F(BundleTest, FindsResourcesWithOrWithoutExtension) {
    for (const char* f : {"zhuce.html", "logo@2x.png", "logo.png", "photo.jpg", "flat.png", "sub/deep.html"}) touch(f);
    Bundle::main().setResourcePath(dir.path);
    struct Case {
        std::string name, ext;
        std::optional<std::string> file;
    };
    const std::vector<Case> resources = {
        {"zhuce", "html", "zhuce.html"}, {"zhuce.html", "", "zhuce.html"}, {"zhuce", ".html", "zhuce.html"},
        {"zhuce", "", std::nullopt},     {"missing", "png", std::nullopt}, {"deep", "html", "sub/deep.html"},
        {"../etc/passwd", "", std::nullopt}, {"logo", "png", "logo.png"}, {"logo", "", "logo@2x.png"},
        {"photo", "png", "photo.jpg"},    {"flat", "jpg", "flat.png"}};
    for (const auto& c : resources) {
        const auto path = Bundle::main().pathForResource(c.name, c.ext);
        EXPECT_EQ(path, c.file ? std::optional(dir.file(*c.file)) : std::nullopt) << c.name;
    }
    const std::vector<Case> images = {{"logo", "", "logo@2x.png"},   {"logo.png", "", "logo@2x.png"},
                                      {"photo", "", "photo.jpg"},    {"flat", "", "flat.png"},
                                      {"missing", "", std::nullopt}, {"", "", std::nullopt}};
    for (const auto& c : images) {
        const auto path = Bundle::main().pathForImageResource(c.name);
        EXPECT_EQ(path, c.file ? std::optional(dir.file(*c.file)) : std::nullopt) << c.name;
    }
}

TEST_F(BundleTest, DefaultResourceFolderHoldsTheApplicationImages) {
    EXPECT_TRUE(Bundle::main().pathForImageResource("guide_one"));
}

// Which addresses a web view loads: the network over http and https, the bundle's own files and nothing else of
// the device, the URL opener for calls and messages, and every hostile address refused.

#include "platform/web/WebViewLoadPolicy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using platform::ui::WebLoad;
using platform::ui::WebViewLoadPolicy;

// Builds a throwaway resource folder under the temp directory, holding real pages, a sibling
// folder whose name extends the resource path, and symlinks pointing out to /etc.
class WebViewLoadPolicyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(resources / "pages");
        std::filesystem::create_directories(resources.string() + "-evil");
        std::ofstream(resources / "zhuce.html") << "<p>协议</p>";
        std::ofstream(resources / "pages" / "a b.html") << "<p>页</p>";
        // Links inside the bundle that lead to system files check that a path is judged by where
        // it leads, not by how it is spelled.
        std::filesystem::create_symlink("/etc/passwd", resources / "passwd.html");
        std::filesystem::create_directory_symlink("/etc", resources / "etc");
    }
    void TearDown() override {
        // Removes the whole root, including the -evil sibling, so the next test starts fresh.
        std::filesystem::remove_all(root);
    }

    // The process id in the name keeps separate test processes out of each other's folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("web-policy-" + std::to_string(::getpid()));
    const std::filesystem::path resources = root / "app" / "Resources";
};

TEST_F(WebViewLoadPolicyTest, EachAddressIsLoadedOpenedOrRefusedByItsSchemeAndPlace) {
    const std::string res = resources.string();
    struct Case {
        std::string address;
        WebLoad load;
    };
    // Scheme case does not matter, and a missing bundle file still counts as a bundle load.
    // Escaped dots, '..' steps, symlinks, a sibling folder sharing the prefix, an escaped NUL and
    // a foreign host are all refused.
    const Case cases[] = {
        {"http://127.0.0.1:8780/details/box.html", WebLoad::Network},
        {"https://example.test/a?b=c", WebLoad::Network},
        {"HTTP://EXAMPLE/Path?q=A", WebLoad::Network},
        {"HtTpS://example.test/", WebLoad::Network},
        {"tel:028-85551234", WebLoad::Opener},
        {"TEL://10086", WebLoad::Opener},
        {"mailto:a@example.test", WebLoad::Opener},
        {"sms:10086", WebLoad::Opener},
        // The bundle's own pages, however the address spells them.
        {"file://" + res + "/zhuce.html", WebLoad::BundleFile},
        {"FILE://" + res + "/zhuce.html", WebLoad::BundleFile},
        {"file://localhost" + res + "/zhuce.html", WebLoad::BundleFile},
        {"file://" + res + "/pages/a%20b.html", WebLoad::BundleFile},
        {"file://" + res + "/pages/../zhuce.html", WebLoad::BundleFile},
        {"file://" + res + "/missing.html", WebLoad::BundleFile},
        {"file://" + res + "/zhuce.html#part", WebLoad::BundleFile},
        // Every other file of the device.
        {"file:///etc/passwd", WebLoad::Refused},
        {"FILE:///etc/passwd", WebLoad::Refused},
        {"File:/etc/passwd", WebLoad::Refused},
        {"file://localhost/etc/passwd", WebLoad::Refused},
        {"file://attacker.example/etc/passwd", WebLoad::Refused},
        {"file://attacker.example" + res + "/zhuce.html", WebLoad::Refused},
        {"file://" + root.string() + "/app/home/Library/Preferences/defaults.json", WebLoad::Refused},
        {"file://" + res + "/../../../../../../../etc/passwd", WebLoad::Refused},
        {"file://" + res + "/%2e%2e/%2E%2E/secret", WebLoad::Refused},
        {"file://" + res + "/..", WebLoad::Refused},
        {"file://" + res + "-evil/zhuce.html", WebLoad::Refused},
        {"file://" + res + "/passwd.html", WebLoad::Refused},
        {"file://" + res + "/etc/passwd", WebLoad::Refused},
        {"file://" + res + "/zhuce.html%00", WebLoad::Refused},
        {"file:", WebLoad::Refused},
        {"file://", WebLoad::Refused},
        // Scripts, inline documents and anything else.
        {"javascript:alert(1)", WebLoad::Refused},
        {"JavaScript://%0Aalert(1)", WebLoad::Refused},
        {"data:text/html,<h1>x</h1>", WebLoad::Refused},
        {"DATA:text/html;base64,PGgxPng8L2gxPg==", WebLoad::Refused},
        {"about:blank", WebLoad::Refused},
        {"ftp://example.test/a", WebLoad::Refused},
        {"zhuce.html", WebLoad::Refused},
        {"", WebLoad::Refused},
    };
    for (const auto& c : cases) {
        // decide gives the category of one address, judged against the resource folder path.
        EXPECT_EQ(WebViewLoadPolicy::decide(c.address, res), c.load) << c.address;
        // A resource folder written with a trailing separator is the same folder.
        EXPECT_EQ(WebViewLoadPolicy::decide(c.address, res + "/"), c.load) << c.address;
    }
}

TEST_F(WebViewLoadPolicyTest, WithoutAResourceFolderNoFileLoads) {
    // An empty resource folder refuses every file address, while network addresses still load.
    EXPECT_EQ(WebViewLoadPolicy::decide("file://" + resources.string() + "/zhuce.html", ""), WebLoad::Refused);
    EXPECT_EQ(WebViewLoadPolicy::decide("http://example.test/", ""), WebLoad::Network);
}

}  // namespace

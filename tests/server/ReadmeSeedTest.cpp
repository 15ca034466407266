// The README's table of seed accounts against the seed itself: every account listed, each with the password that
// signs it in.

#include "ServerTestClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

TEST(ReadmeSeedTest, EverySeedAccountIsListedWithThePasswordThatSignsIn)
{
    const auto root = server::StandInServer::defaultSeedPath().parent_path().parent_path();
    std::ifstream readme(root / "README.md");
    ASSERT_TRUE(readme) << root / "README.md";
    // Table rows "| 13800000000 | 123456 | ... |".
    const std::regex row(R"(^\|\s*(1\d{10})\s*\|\s*([^|\s]+)\s*\|)");
    std::map<std::string, std::string> listed;
    for (std::string line; std::getline(readme, line);) {
        std::smatch match;
        if (std::regex_search(line, match, row)) listed[match[1]] = match[2];
    }

    std::ifstream seedFile(server::StandInServer::defaultSeedPath());
    const auto seed = nlohmann::json::parse(seedFile, nullptr, false);
    ASSERT_TRUE(seed.is_object() && seed["accounts"].is_array());
    ASSERT_EQ(listed.size(), seed["accounts"].size());

    server::StandInServer server;
    ASSERT_TRUE(server.start(0));
    ServerTestClient client(server);
    for (const auto& [mobile, password] : listed) {
        EXPECT_FALSE(client.login(mobile, password).empty()) << mobile << " / " << password;
    }
}

}  // namespace

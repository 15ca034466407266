// The include graph of the tree follows the layers: each folder includes only folders of its own layer or below,
// the platform never reaches the app, the stand-in server shares no code with either, and no two folders include
// each other (directly or round about). The rules are by folder, so new files and new subfolders are checked
// without being listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

#ifndef MERCHANT_SOURCE_DIR
#define MERCHANT_SOURCE_DIR "."
#endif

// The folders that hold the program's code (tests, benchmarks and fuzzers may include anything).
const char* const kCodeRoots[] = {"platform", "OtherLibrarys", "common", "account", "marketing", "app", "server"};

// Layers, lowest first. A folder takes the layer of its deepest listed ancestor, so a new subfolder joins the
// layer of the folder it sits in. Within the platform the order is DESIGN.md's; the app's folders sit above all
// of the platform, and the server stands apart (see serverRules).
const std::pair<const char*, int> kLayers[] = {
    {"platform/foundation", 0},
    {"platform/signals", 1},  {"platform/crypto", 1},  {"platform/net", 1},       {"platform/mapping", 1},
    {"platform/ui/geometry", 1},
    {"platform/ui/text", 2},  {"platform/ui/layout", 2},
    {"platform/ui", 3},
    {"platform", 4},  // media, render, sdk and any new platform folder
    {"platform/testing", 5},
    {"OtherLibrarys", 10},
    {"common", 11},
    {"account", 12},
    {"marketing", 13},
    {"app", 14},
};

struct Include {
    std::string file;    // the including file, relative to the tree
    std::string target;  // the included file, relative to the tree
};

std::string folderOf(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

bool within(const std::string& folder, const std::string& root) {
    return folder == root || folder.rfind(root + "/", 0) == 0;
}

std::optional<int> layerOf(const std::string& folder) {
    std::optional<int> layer;
    std::size_t depth = 0;
    for (const auto& [root, rank] : kLayers) {
        const std::string r = root;
        if (within(folder, r) && r.size() >= depth) {
            depth = r.size();
            layer = rank;
        }
    }
    return layer;
}

// Every quoted include of the code folders that names a file of the tree (from the tree's root, or beside the file).
std::vector<Include> readIncludes(const fs::path& tree) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> out;
    for (const char* root : kCodeRoots) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(tree / root, ec), end; !ec && it != end; it.increment(ec)) {
            const auto ext = it->path().extension();
            if (!it->is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp")) continue;
            const std::string file = fs::relative(it->path(), tree).generic_string();
            std::ifstream in(it->path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, kInclude)) continue;
                const std::string name = m[1];
                if (fs::exists(tree / name)) {
                    out.push_back({file, fs::path(name).lexically_normal().generic_string()});
                } else if (fs::exists(it->path().parent_path() / name)) {
                    out.push_back({file, fs::relative(it->path().parent_path() / name, tree).lexically_normal()
                                             .generic_string()});
                }
            }
        }
    }
    return out;
}

// Why the include breaks a rule, or none.
std::optional<std::string> brokenRule(const Include& include) {
    const std::string from = folderOf(include.file);
    const std::string to = folderOf(include.target);
    if (from == to) return std::nullopt;
    const bool fromServer = within(from, "server");
    const bool toServer = within(to, "server");
    if (fromServer != toServer) return std::string("the stand-in server shares no code with the app or the platform");
    if (fromServer) return std::nullopt;
    if (within(from, "platform") && !within(to, "platform")) return std::string("the platform includes app code");
    const auto fromLayer = layerOf(from);
    const auto toLayer = layerOf(to);
    if (!fromLayer || !toLayer) return "a folder outside the layers: " + (fromLayer ? to : from);
    if (*toLayer > *fromLayer) return "includes a higher layer (" + to + ")";
    return std::nullopt;
}

TEST(IncludeGraph, EveryIncludeKeepsToItsLayer) {
    const auto includes = readIncludes(MERCHANT_SOURCE_DIR);
    ASSERT_GT(includes.size(), 100u) << "the tree was not found at " << MERCHANT_SOURCE_DIR;
    std::ostringstream broken;
    for (const auto& include : includes)
        if (auto why = brokenRule(include)) broken << include.file << " -> " << include.target << ": " << *why << "\n";
    EXPECT_TRUE(broken.str().empty()) << broken.str();
}

TEST(IncludeGraph, NoTwoFoldersReachEachOther) {
    // folder -> folder -> one include that makes the edge
    std::map<std::string, std::map<std::string, Include>> edges;
    for (const auto& include : readIncludes(MERCHANT_SOURCE_DIR)) {
        const std::string from = folderOf(include.file);
        const std::string to = folderOf(include.target);
        if (from != to) edges[from].try_emplace(to, include);
    }
    auto reaches = [&edges](const std::string& start, const std::string& goal) {
        std::set<std::string> seen;
        std::vector<std::string> stack{start};
        while (!stack.empty()) {
            const std::string folder = stack.back();
            stack.pop_back();
            if (folder == goal) return true;
            if (!seen.insert(folder).second) continue;
            if (auto it = edges.find(folder); it != edges.end())
                for (const auto& [next, _] : it->second) stack.push_back(next);
        }
        return false;
    };
    std::ostringstream cycles;
    for (const auto& [from, targets] : edges)
        for (const auto& [to, include] : targets)
            if (reaches(to, from))
                cycles << from << " -> " << to << " (" << include.file << " includes " << include.target
                       << ") while " << to << " reaches back\n";
    EXPECT_TRUE(cycles.str().empty()) << cycles.str();
}

// The checks themselves, on made-up includes: what they must refuse and what they must let through.
TEST(IncludeGraph, RulesRefuseUpwardAndCrossingIncludes) {
    const struct {
        const char* file;
        const char* target;
        bool allowed;
    } cases[] = {
        {"platform/ui/views/View.cpp", "platform/foundation/RunLoop.h", true},
        {"platform/ui/text/Font.h", "platform/ui/geometry/Geometry.h", true},
        {"platform/ui/text/Font.h", "platform/ui/views/View.h", false},
        {"platform/foundation/Bundle.cpp", "platform/net/HttpClient.h", false},
        {"platform/media/New.cpp", "common/AppConfig.h", false},
        {"platform/newfolder/New.cpp", "platform/ui/views/View.h", true},
        {"common/ZPWUserInfoManagerShared.cpp", "account/ZPWLoginViewModel.h", false},
        {"account/New.cpp", "common/ZPWLoginModel.h", true},
        {"marketing/sub/New.cpp", "account/New.h", true},
        {"app/New.cpp", "server/StandInServer.h", false},
        {"server/New.cpp", "platform/foundation/Value.h", false},
        {"server/tool/main.cpp", "server/StandInServer.h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!brokenRule({c.file, c.target}).has_value(), c.allowed) << c.file << " -> " << c.target;
}

}  // namespace

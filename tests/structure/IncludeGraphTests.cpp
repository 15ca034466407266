// The include graph of the tree follows the layers: each folder includes only folders of its own layer or below,
// the platform never reaches the app, the stand-in server shares no code with either, no two folders include
// each other (directly or round about), and no files do (a header and its sources counting as one) beyond the
// few circles the phone's API makes. The layer rules are by folder, so new files and new subfolders are checked
// without being listed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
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
// layer of the folder it sits in. The order is the one ARCHITECTURE.md draws; the app's folders sit above all of
// the platform, and the server stands apart (see serverRules). platform/ui holds only folders: a file in it, or a
// new folder under it, is outside the layers until this table places it.
constexpr int kFoldersOnly = -1;
const std::pair<const char*, int> kLayers[] = {
    {"platform/foundation", 0},
    {"platform/signals", 1},  {"platform/crypto", 1},  {"platform/net", 1},       {"platform/mapping", 1},
    {"platform/ui/geometry", 1},
    {"platform/ui/text", 2},  {"platform/ui/layout", 2},
    {"platform/ui", kFoldersOnly},
    {"platform/ui/graphics", 3},
    {"platform/ui/views", 4},
    {"platform/ui/gestures", 5},
    {"platform/ui/controls", 6},
    {"platform/ui/lists", 7},
    {"platform/ui/controllers", 8},
    {"platform/ui/textinput", 9},
    {"platform/web", 10},
    {"platform", 11},  // media, render, sdk and any new platform folder
    {"platform/testing", 12},
    {"OtherLibrarys", 20},
    {"common", 21},
    {"account", 22},
    {"marketing", 23},
    {"app", 24},
};

// The circles of files allowed, each by its members (a header and its sources are one member, named without
// the extension), with why. Any other circle fails, and so does a listed one that is gone or has grown.
const struct {
    std::vector<std::string> members;
    const char* why;
} kAllowedCircles[] = {
    {{"platform/ui/views/View", "platform/ui/views/Responder", "platform/ui/views/Touch",
      "platform/ui/views/GestureRecognizer", "platform/ui/views/LayoutConstraint", "platform/ui/views/ConstraintLayout"},
     "the phone's API: a view is a responder holding recognisers and constraints, each naming its view"},
    {{"platform/ui/controllers/ViewController", "platform/ui/controllers/NavigationController",
      "platform/ui/controllers/TabBarController", "platform/ui/controllers/Window"},
     "the phone's API: a controller knows its navigation and tab bar controllers, a window its root controller"},
    {{"platform/ui/lists/TableView", "platform/ui/lists/TableViewCell"},
     "the phone's API: a table dequeues its cells, a cell finds its table"},
    {{"app/ZPWRootViewController", "app/ZPWTableBarController"},
     "the app's flow: the root screen opens the tab bar, which opens the root screen again"},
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
    if (layer == kFoldersOnly) return std::nullopt;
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

// A header and its sources are one node: the file's path without its extension.
std::string nodeOf(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / p.stem()).generic_string();
}

// The circles of files: the strongly connected components of more than one node (Tarjan's algorithm), each
// sorted, in a stable order.
std::vector<std::vector<std::string>> fileCircles(const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& include : includes) {
        const std::string from = nodeOf(include.file);
        const std::string to = nodeOf(include.target);
        edges[to];
        if (from != to) edges[from].insert(to);
    }
    std::map<std::string, std::size_t> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> circles;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        index[node] = low[node] = index.size();
        stack.push_back(node);
        onStack.insert(node);
        for (const auto& next : edges[node]) {
            if (!index.count(next)) {
                visit(next);
                low[node] = std::min(low[node], low[next]);
            } else if (onStack.count(next)) {
                low[node] = std::min(low[node], index[next]);
            }
        }
        if (low[node] != index[node]) return;
        std::vector<std::string> component;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            component.push_back(member);
        } while (member != node);
        if (component.size() > 1) {
            std::sort(component.begin(), component.end());
            circles.push_back(std::move(component));
        }
    };
    for (const auto& [node, _] : edges)
        if (!index.count(node)) visit(node);
    std::sort(circles.begin(), circles.end());
    return circles;
}

// What is wrong with the circles found, against the allowed ones; empty when nothing is.
std::string unallowedCircles(const std::vector<std::vector<std::string>>& circles) {
    std::ostringstream out;
    std::set<std::vector<std::string>> allowed;
    for (const auto& circle : kAllowedCircles) {
        auto members = circle.members;
        std::sort(members.begin(), members.end());
        allowed.insert(members);
    }
    std::set<std::vector<std::string>> found(circles.begin(), circles.end());
    for (const auto& circle : circles) {
        if (allowed.count(circle)) continue;
        out << "files include each other round about:";
        for (const auto& member : circle) out << " " << member;
        out << "\n";
    }
    for (const auto& circle : allowed) {
        if (found.count(circle)) continue;
        out << "an allowed circle is gone or changed (take it off the list):";
        for (const auto& member : circle) out << " " << member;
        out << "\n";
    }
    return out.str();
}

TEST(IncludeGraph, NoFilesIncludeEachOtherBeyondTheAllowedCircles) {
    const std::string wrong = unallowedCircles(fileCircles(readIncludes(MERCHANT_SOURCE_DIR)));
    EXPECT_TRUE(wrong.empty()) << wrong;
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
        {"platform/ui/views/View.cpp", "platform/ui/textinput/Keyboard.h", false},
        {"platform/ui/lists/ScrollView.cpp", "platform/ui/gestures/PanGestureRecognizer.h", true},
        {"platform/ui/controls/Button.h", "platform/web/WebView.h", false},
        {"platform/web/WebView.h", "platform/ui/lists/ScrollView.h", true},
        {"platform/media/New.cpp", "platform/web/WebView.h", true},
        {"platform/web/New.cpp", "platform/media/ImageLoader.h", false},
        {"platform/ui/New.cpp", "platform/ui/views/View.h", false},
        {"platform/ui/newfolder/New.cpp", "platform/foundation/Object.h", false},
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

TEST(IncludeGraph, CircleCheckFindsCirclesOfAnyLength) {
    const std::vector<Include> planted = {
        // three files round about, a header reaching its neighbour's source through its own
        {"platform/ui/views/A.h", "platform/ui/views/B.h"},
        {"platform/ui/views/B.cpp", "platform/ui/views/C.h"},
        {"platform/ui/views/C.cpp", "platform/ui/views/A.h"},
        // a header and its source are one node, not a circle
        {"platform/ui/views/D.cpp", "platform/ui/views/D.h"},
        {"platform/ui/views/D.cpp", "platform/ui/views/A.h"},
    };
    const auto circles = fileCircles(planted);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], (std::vector<std::string>{"platform/ui/views/A", "platform/ui/views/B",
                                                    "platform/ui/views/C"}));
    EXPECT_NE(unallowedCircles(circles).find("platform/ui/views/A platform/ui/views/B platform/ui/views/C"),
              std::string::npos);
}

}  // namespace

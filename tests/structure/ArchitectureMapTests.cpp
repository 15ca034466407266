// The map (ARCHITECTURE.md) names only what is there: every path it writes in backticks under one of the tree's
// folders exists (as written, or as a header or source), and every app class it names (the ZPW classes and the
// screens' bases) has its file in one of the app's folders.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

const char* const kTreeFolders[] = {"platform", "app",   "common", "account", "marketing", "OtherLibrarys",
                                    "server",   "tests", "bench",  "fuzz",    "scripts",   "resources"};
const char* const kAppFolders[] = {"app", "common", "account", "marketing"};
const char* const kBases[] = {"BaseViewController", "NavigationBarController", "BaseModel", "SuccessBaseModel",
                              "BaseViewModel", "LoadDataService", "Httphelper"};

std::vector<std::string> backticked(const std::string& text) {
    std::vector<std::string> names;
    const std::regex span("`([^`\\s]+)`");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), span); it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

bool underTree(const std::string& name) {
    for (const char* folder : kTreeFolders)
        if (name.rfind(std::string(folder) + "/", 0) == 0) return true;
    return false;
}

bool pathExists(const fs::path& root, const std::string& name) {
    for (const char* suffix : {"", ".h", ".cpp"})
        if (fs::exists(root / (name + suffix))) return true;
    return false;
}

bool isAppClass(const std::string& name) {
    if (std::regex_match(name, std::regex("ZPW[A-Za-z]+"))) return true;
    for (const char* base : kBases)
        if (name == base) return true;
    return false;
}

TEST(ArchitectureMap, EveryFileAndClassItNamesExists) {
    const fs::path root = MERCHANT_SOURCE_DIR;
    std::ifstream in(root / "ARCHITECTURE.md");
    ASSERT_TRUE(in) << "ARCHITECTURE.md not found at " << root;
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string> missing;
    int checked = 0;
    for (const auto& name : backticked(text.str())) {
        if (name.find_first_of("<>*:") != std::string::npos) continue;
        if (underTree(name)) {
            ++checked;
            if (!pathExists(root, name)) missing.insert(name);
            continue;
        }
        if (!isAppClass(name)) continue;
        ++checked;
        bool found = false;
        for (const char* folder : kAppFolders) found = found || pathExists(root / folder, name);
        if (!found) missing.insert(name);
    }
    EXPECT_GT(checked, 50);
    for (const auto& name : missing) ADD_FAILURE() << "ARCHITECTURE.md names " << name << ", which is not in the tree";
}

}  // namespace

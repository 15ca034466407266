// The README's examples of MERCHANT_SERVER_ARGS, run as a person pastes them: the shell line with scripts/run
// replaced by scripts/server-args (which splits the words for scripts/run), then merchant-server started with those
// words, and each switched route asked: it fails as switched, and --log-requests logs each answer.

#include "ToolRun.h"

#include "server/Failure.h"
#include "server/StandInServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRoot = server::StandInServer::defaultSeedPath().parent_path().parent_path();

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The command lines of the README that set MERCHANT_SERVER_ARGS for scripts/run: lines of code blocks, and code
// spans of the text.
std::vector<std::string> readmeExamples()
{
    std::ifstream readme(kRoot / "README.md");
    std::vector<std::string> examples;
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (trim(line).rfind("```", 0) == 0) {
            inBlock = !inBlock;
            continue;
        }
        std::vector<std::string> code;
        if (inBlock) {
            code.push_back(trim(line));
        } else {
            for (auto open = line.find('`'); open != std::string::npos; open = line.find('`', open + 1)) {
                const auto close = line.find('`', open + 1);
                if (close == std::string::npos) break;
                code.push_back(line.substr(open + 1, close - open - 1));
                open = close;
            }
        }
        for (const auto& text : code)
            if (text.rfind("MERCHANT_SERVER_ARGS=", 0) == 0 && text.find(" scripts/run") != std::string::npos)
                examples.push_back(text);
    }
    return examples;
}

// The words scripts/run gives merchant-server for `example`, by the shell and scripts/server-args.
std::vector<std::string> serverWords(const std::string& example, int& status)
{
    const std::string command = example.substr(0, example.find(" scripts/run")) + " scripts/server-args";
    ToolRun shell("/bin/bash", {"-c", "cd \"$1\" && " + command, "bash", kRoot.string()});
    std::vector<std::string> words;
    if (!shell.started()) return words;
    const std::string output = shell.output();
    status = shell.exitStatus();
    for (std::size_t start = 0; start < output.size();) {
        const auto end = output.find('\0', start);
        if (end == std::string::npos) break;
        words.push_back(output.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Asks `route` as the app does, with a query of its own after the route's, and checks that `failure` answers it;
// the status it got.
int checkSwitchedRoute(httplib::Client& http, const std::string& route, const server::Failure& failure)
{
    const auto answer = http.Get("/" + route + (route.find('?') == std::string::npos ? "?" : "&") + "page=1");
    if (!answer) {
        ADD_FAILURE() << route << ": no answer";
        return 0;
    }
    using Kind = server::Failure::Kind;
    const auto json = nlohmann::json::parse(answer->body, nullptr, false);
    switch (failure.kind) {
    case Kind::ServerError:
        EXPECT_EQ(answer->status, 500) << route;
        break;
    case Kind::Code:
        EXPECT_EQ(answer->status, 200) << route;
        EXPECT_TRUE(json.is_object()) << route << ": " << answer->body;
        if (!json.is_object()) break;
        EXPECT_EQ(json.value("code", 0), failure.code) << route;
        EXPECT_EQ(json.value("message", ""), failure.message) << route;
        break;
    case Kind::Body:
        EXPECT_EQ(answer->body, failure.body) << route;
        break;
    default:
        ADD_FAILURE() << route << ": the README shows a failure this test does not check yet";
    }
    return answer->status;
}

TEST(ReadmeServerExamplesTest, EachExampleSwitchesItsRoutesAsTheReadmeSays)
{
    const auto examples = readmeExamples();
    ASSERT_GE(examples.size(), 3u) << "README.md shows fewer MERCHANT_SERVER_ARGS examples than expected";
    bool messageWithBlank = false;
    bool logged = false;
    for (const auto& example : examples) {
        SCOPED_TRACE(example);
        int status = -1;
        const auto words = serverWords(example, status);
        ASSERT_EQ(status, 0);
        ASSERT_FALSE(words.empty());

        std::vector<std::string> arguments = {"--port", "0"};
        arguments.insert(arguments.end(), words.begin(), words.end());
        ToolRun run(arguments);
        ASSERT_TRUE(run.started());
        const int port = ToolRun::portOf(run.firstLine());
        ASSERT_GT(port, 0) << run.errors();
        httplib::Client http("127.0.0.1", port);

        std::string expectedLog;
        const bool logging = std::find(words.begin(), words.end(), "--log-requests") != words.end();
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i] != "--fail") continue;
            const auto switched = server::FailureSwitch::parse(words[i + 1]);
            ASSERT_TRUE(switched) << words[i + 1];
            messageWithBlank = messageWithBlank || (switched->failure.kind == server::Failure::Kind::Code &&
                                                    switched->failure.message.find(' ') != std::string::npos);
            const int answered = checkSwitchedRoute(http, switched->route, switched->failure);
            expectedLog += "GET " + switched->route + " " + std::to_string(answered) + "\n";
        }
        run.terminate();
        EXPECT_EQ(run.exitStatus(), 0);
        if (logging) {
            EXPECT_EQ(run.errors(), expectedLog);
        }
        logged = logged || logging;
    }
    EXPECT_TRUE(messageWithBlank) << "no example answers with a message that holds a blank";
    EXPECT_TRUE(logged) << "no example logs the requests";
}

TEST(ReadmeServerExamplesTest, AQuoteLeftOpenIsRefusedAndNothingIsPassed)
{
    ToolRun shell("/bin/bash", {"-c", "cd \"$1\" && MERCHANT_SERVER_ARGS=\"--fail 'legal/notice/list=500\" "
                                      "scripts/server-args",
                                "bash", kRoot.string()});
    ASSERT_TRUE(shell.started());
    EXPECT_EQ(shell.output(), "");
    EXPECT_EQ(shell.exitStatus(), 2);
    EXPECT_NE(shell.errors().find("MERCHANT_SERVER_ARGS leaves a quote open"), std::string::npos) << shell.errors();
}

}  // namespace

// merchant-server's words to the person who starts it: --help on standard output with every default and exit
// status, arguments it does not understand refused on standard error, and one line per answer with --log-requests.

#include "ToolRun.h"

#include "server/StandInServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A plain substring test.
bool mentions(const std::string& text, const std::string& fragment) { return text.find(fragment) != std::string::npos; }

TEST(ServerUsageTest, HelpGoesToStandardOutputWithEveryDefaultAndExitStatus)
{
    // Both spellings must give the same help.
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        ToolRun run({flag});
        ASSERT_TRUE(run.started());
        const std::string text = run.output();
        EXPECT_EQ(run.exitStatus(), 0);
        EXPECT_EQ(run.errors(), "");
        // rfind at position 0 only matches when the text starts with the usage line.
        EXPECT_EQ(text.rfind("usage: merchant-server", 0), 0u) << text;
        // The seed path is taken from the server's own default, so the help must agree with the
        // library; the other fragments cover the port default, the delay default of 11000 ms, the
        // oversize failure and each exit status, 0, 1 and 2.
        for (const std::string& fragment :
             {std::string("(default 8780;"), "(default " + server::StandInServer::defaultSeedPath().string() + ")",
              std::string("--log-requests"), std::string("delay[:MS] (default 11000)"),
              std::string("oversize[:BYTES]"), std::string("Exit status: 0"), std::string(", 1 when"),
              std::string("2 for arguments")})
            EXPECT_TRUE(mentions(text, fragment)) << fragment << "\n" << text;
    }
}

TEST(ServerUsageTest, ArgumentsItDoesNotUnderstandAreRefusedOnStandardError)
{
    // Each case pairs the arguments with the words that must follow "merchant-server: ". 70000 is
    // above 65535, and "=501" is refused while the other tests take "=500".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--verbose"}, "unknown argument \"--verbose\""},
        {{"--port", "eighty"}, "--port takes a number from 0 to 65535, not \"eighty\""},
        {{"--port", "70000"}, "--port takes a number from 0 to 65535, not \"70000\""},
        {{"--port"}, "--port needs a value"},
        {{"--fail", "legal/notice/list"}, "--fail takes ROUTE=FAILURE, not \"legal/notice/list\""},
        {{"--fail", "legal/notice/list=501"}, "--fail takes ROUTE=FAILURE, not \"legal/notice/list=501\""},
    };
    for (const auto& [arguments, said] : cases) {
        SCOPED_TRACE(said);
        ToolRun run(arguments);
        ASSERT_TRUE(run.started());
        // A refusal writes nothing on standard output, exits with 2, and adds the usage after its
        // message on standard error.
        EXPECT_EQ(run.output(), "");
        EXPECT_EQ(run.exitStatus(), 2);
        EXPECT_TRUE(mentions(run.errors(), "merchant-server: " + said)) << run.errors();
        EXPECT_TRUE(mentions(run.errors(), "usage: merchant-server")) << run.errors();
    }
}

TEST(ServerUsageTest, LogRequestsWritesMethodRouteAndStatusOfEachAnswer)
{
    // The same run is made with and without the switch; without it standard error must stay empty.
    for (const bool logged : {true, false}) {
        SCOPED_TRACE(logged ? "--log-requests" : "without --log-requests");
        std::vector<std::string> arguments = {"--port", "0", "--fail", "manager/index.php?mod=coupon&act=use=500"};
        if (logged) arguments.push_back("--log-requests");
        ToolRun run(arguments);
        ASSERT_TRUE(run.started());
        const int port = ToolRun::portOf(run.firstLine());
        ASSERT_GT(port, 0) << run.errors();

        httplib::Client http("127.0.0.1", port);
        // The logged route drops "?page=1" here, while the mod and act of index.php stay in its
        // line.
        ASSERT_TRUE(http.Get("/legal/notice/list?page=1"));
        ASSERT_TRUE(http.Post("/manager/index.php?mod=coupon&act=use", httplib::Params{{"couponId", "1"}}));
        // A picture that does not exist is logged with 404.
        ASSERT_TRUE(http.Get("/images/no-such-picture.png"));
        // The tool must end first: exitStatus collects standard error only until it closes, which
        // happens when the tool exits.
        run.terminate();
        EXPECT_EQ(run.exitStatus(), 0);
        const std::string expected = "GET legal/notice/list 200\n"
                                     "POST manager/index.php?mod=coupon&act=use 500\n"
                                     "GET images/no-such-picture.png 404\n";
        EXPECT_EQ(run.errors(), logged ? expected : "");
    }
}

}  // namespace

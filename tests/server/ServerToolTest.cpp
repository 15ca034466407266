// merchant-server as a program: failure switches from its command line, and a port that is already taken.

#include "ServerTestClient.h"
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServerToolTest, RoutesWithAQueryAreSwitchedFromTheCommandLine)
{
    // Both switches hold more than one '=': the route of the first carries a query, and the answer
    // of the second carries "a=b", so the test shows each switch is still split into the route and
    // failure meant.
    ToolRun run({"--port", "0", "--fail", "manager/index.php?mod=notice&act=detail=500", "--fail",
                 R"(user/login=body:{"code":100001,"message":"a=b"})"});
    ASSERT_TRUE(run.started());
    // Port 0 lets the tool take a free port, which its first line reports; portOf gives 0 when
    // that line never comes, and the assertion then shows what the tool wrote on standard error.
    const int port = ToolRun::portOf(run.firstLine());
    ASSERT_GT(port, 0) << run.errors();

    httplib::Client http("127.0.0.1", port);
    // The request adds id=1 to the switched query and still gets 500.
    const auto notice = http.Get("/manager/index.php?mod=notice&act=detail&id=1");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->status, 500);
    const auto login = http.Post("/user/login", httplib::Params{{"mobile", "13800000000"}, {"passwd", "123456"}});
    ASSERT_TRUE(login);
    // The body written after "body:" comes back unchanged.
    EXPECT_EQ(login->body, R"({"code":100001,"message":"a=b"})");
    // Routes without a switch answer as usual.
    const auto other = http.Get("/manager/index.php?mod=advertising&act=detail");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 200);

    // SIGTERM must end the tool with status 0.
    run.terminate();
    EXPECT_EQ(run.exitStatus(), 0);
}

TEST(ServerToolTest, ABusyPortEndsTheToolWithAMessage)
{
    // An in-process server takes a free port first, so the tool is started on a port that is
    // already bound.
    server::StandInServer first;
    ASSERT_TRUE(first.start(0));
    ToolRun second({"--port", std::to_string(first.port())});
    ASSERT_TRUE(second.started());
    // exitStatus reads standard error until it closes, so errors() holds the whole message only
    // after this call.
    EXPECT_EQ(second.exitStatus(), 1);
    EXPECT_NE(second.errors().find("cannot listen on 127.0.0.1:" + std::to_string(first.port())), std::string::npos)
        << second.errors();
}

}  // namespace

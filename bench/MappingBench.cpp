// Answer decoding and model mapping against a bare JSON parse of the same bytes: the published box (the seed's
// box in its answer envelope) and a 100-row ad list. Prints the ratio of each pair; the target is at most 2x.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/BenchSupport.h"
#include "common/BaseModel.h"
#include "marketing/ZPWADManageModel.h"
#include "marketing/ZPWBoxInfoModel.h"
#include "platform/foundation/Value.h"

namespace {

std::string boxAnswer() {
    std::ifstream in(std::string(MERCHANT_SOURCE_DIR) + "/server/seed.json");
    std::stringstream text;
    text << in.rdbuf();
    const auto seed = nlohmann::json::parse(text.str(), nullptr, false);
    nlohmann::json box = nlohmann::json::object();
    if (seed.is_object() && seed.contains("accounts") && !seed["accounts"].empty())
        box = seed["accounts"][0].value("box", nlohmann::json::object());
    return nlohmann::json{{"code", 100000}, {"message", "成功"}, {"resultCode", box}}.dump();
}

std::string listAnswer(int rows) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < rows; ++i) {
        list.push_back({{"title", "老街味道小馆开业三周年 " + std::to_string(i)},
                        {"region", "成都市锦江区"},
                        {"pics", "ad/wide.jpg,ad/tall.png,ad/square.jpg"},
                        {"pubtime", "2016-06-" + std::to_string(10 + i % 20) + " 12:30:00"},
                        {"idStr", std::to_string(5000 + i)},
                        {"storeName", "老街味道小馆"},
                        {"remain_packet", i % 7}});
    }
    return nlohmann::json{{"code", 100000}, {"message", "成功"}, {"resultCode", list}}.dump();
}

const std::string& boxBytes() {
    static const std::string bytes = boxAnswer();
    return bytes;
}
const std::string& listBytes() {
    static const std::string bytes = listAnswer(100);
    return bytes;
}

void BareParse_Box(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(boxBytes()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * boxBytes().size()));
}
void DecodeAndMap_Box(benchmark::State& state) {
    for (auto _ : state) {
        auto answer = platform::Value::parseJson(boxBytes());
        benchmark::DoNotOptimize(BaseModel::singleModel<ZPWBoxInfoModel>(answer.value_or(platform::Value())));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * boxBytes().size()));
}
void BareParse_List100(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(listBytes()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listBytes().size()));
}
void DecodeAndMap_List100(benchmark::State& state) {
    for (auto _ : state) {
        auto answer = platform::Value::parseJson(listBytes());
        benchmark::DoNotOptimize(BaseModel::modelList<ZPWADManageModel>(answer.value_or(platform::Value()), true));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * listBytes().size()));
}
BENCHMARK(BareParse_Box);
BENCHMARK(DecodeAndMap_Box);
BENCHMARK(BareParse_List100);
BENCHMARK(DecodeAndMap_List100);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* subject : {"Box", "List100"}) {
        const auto bare = reporter.times.find(std::string("BareParse_") + subject);
        const auto mapped = reporter.times.find(std::string("DecodeAndMap_") + subject);
        if (bare == reporter.times.end() || mapped == reporter.times.end() || bare->second <= 0) continue;
        std::printf("%-8s decode+map %.1f vs bare parse %.1f: %.2fx (target at most 2x)\n", subject, mapped->second,
                    bare->second, mapped->second / bare->second);
    }
    benchmark::Shutdown();
    return 0;
}

// The harness: registers every form of every row with Google Benchmark, or,
// with --count, runs each under callgrind's collection for a count of
// instructions per call.
//
//   vistrel_bench [--settled-calls=N] [--warm-calls=N] [--build-calls=N] [benchmark flags]
//   valgrind --tool=callgrind --collect-atstart=no vistrel_bench --count=N [--count-builds=N] [--filter=TEXT]

#include "harness.hpp"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

namespace {

struct Row {
    std::string scenario;
    std::string form;
    Kind kind;
    Case (*setup)();
};

std::vector<Row>& rows() {
    static std::vector<Row> all;
    return all;
}

struct Options {
    std::int64_t settled_calls = 200;
    std::int64_t warm_calls = 2000;
    std::int64_t build_calls = 3;
    long count = 0;  // instructions mode when > 0
    long count_builds = 3;
    std::string filter;
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

namespace {

// Each call timed alone; with `settle_each`, Tk settles (untimed) before it.
void run_timed(benchmark::State& state, Case (*setup)(), bool settle_each) {
    Case c = setup();
    if (!settle_each) c.settle();
    std::uint64_t i = 0;
    for (auto _ : state) {
        if (settle_each) c.settle();
        const auto t0 = Clock::now();
        c.op(i);
        const auto t1 = Clock::now();
        state.SetIterationTime(seconds(t0, t1));
        c.after(i++);
    }
    c.settle();
}

}  // namespace

// Each call alone, Tk settled (untimed) before it.
void run_settled(benchmark::State& state, Case (*setup)()) { run_timed(state, setup, true); }

// Each call alone, one after the other with nothing settled in between:
// what a host that changes many properties in one go sees.
void run_warm(benchmark::State& state, Case (*setup)()) { run_timed(state, setup, false); }

// Too cheap to time alone: the loop is timed whole.
void run_batch(benchmark::State& state, Case (*setup)()) {
    Case c = setup();
    std::uint64_t i = 0;
    for (auto _ : state) c.op(i++);
}

void register_all(const Options& o) {
    for (const Row& r : rows()) {
        const std::string base = r.scenario + "/" + r.form;
        Case (*setup)() = r.setup;
        switch (r.kind) {
            case Kind::Change:
                benchmark::RegisterBenchmark((base + "/settled").c_str(),
                                             [setup](benchmark::State& s) { run_settled(s, setup); })
                    ->Iterations(o.settled_calls)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
                benchmark::RegisterBenchmark((base + "/warm").c_str(),
                                             [setup](benchmark::State& s) { run_warm(s, setup); })
                    ->Iterations(o.warm_calls)
                    ->UseManualTime()
                    ->Unit(benchmark::kMicrosecond);
                break;
            case Kind::Read:
                benchmark::RegisterBenchmark((base + "/warm").c_str(),
                                             [setup](benchmark::State& s) { run_batch(s, setup); });
                break;
            case Kind::Build:
                benchmark::RegisterBenchmark((base + "/settled").c_str(),
                                             [setup](benchmark::State& s) { run_settled(s, setup); })
                    ->Iterations(o.build_calls)
                    ->UseManualTime()
                    ->Unit(benchmark::kMillisecond);
                break;
        }
    }
}

// Under callgrind with --collect-atstart=no: only the operation itself is
// collected, each call toggled on and off around it, and each row's total
// is dumped under its name. An empty operation, counted the same way, gives
// what the toggling itself costs.
void count_one(const std::string& name, Case c, long calls, bool settle) {
    std::uint64_t i = 0;
    for (int w = 0; w < 2; ++w) {  // first-use work (lookups cached, fonts made) is not the row's
        if (settle) c.settle();
        c.op(i);
        c.after(i++);
    }
    CALLGRIND_ZERO_STATS;
    for (long n = 0; n < calls; ++n) {
        if (settle) c.settle();
        CALLGRIND_TOGGLE_COLLECT;
        c.op(i);
        CALLGRIND_TOGGLE_COLLECT;
        c.after(i++);
    }
    if (settle) c.settle();
    const std::string label = name + " calls=" + std::to_string(calls);
    CALLGRIND_DUMP_STATS_AT(label.c_str());
}

int count_all(const Options& o) {
    if (!RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "--count runs under valgrind --tool=callgrind --collect-atstart=no\n");
        return 2;
    }
    count_one("empty/cpp", Case{[](std::uint64_t) {}, [](std::uint64_t) {}, [] {}, nullptr}, o.count, false);
    for (const Row& r : rows()) {
        const std::string name = r.scenario + "/" + r.form;
        if (!o.filter.empty() && name.find(o.filter) == std::string::npos) continue;
        const long calls = r.kind == Kind::Build ? o.count_builds : o.count;
        count_one(name, r.setup(), calls, r.kind != Kind::Read);
    }
    return 0;
}

bool flag(std::string_view arg, std::string_view name, std::string& value) {
    if (arg.substr(0, name.size()) != name || arg.size() <= name.size() || arg[name.size()] != '=') return false;
    value = std::string(arg.substr(name.size() + 1));
    return true;
}

}  // namespace

bool add_row(const char* scenario, const char* form, Kind kind, Case (*setup)()) {
    rows().push_back(Row{scenario, form, kind, setup});
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    bench::Options o;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string v;
        const std::string_view a = argv[i];
        if (bench::flag(a, "--settled-calls", v))
            o.settled_calls = std::atol(v.c_str());
        else if (bench::flag(a, "--warm-calls", v))
            o.warm_calls = std::atol(v.c_str());
        else if (bench::flag(a, "--build-calls", v))
            o.build_calls = std::atol(v.c_str());
        else if (bench::flag(a, "--count", v))
            o.count = std::atol(v.c_str());
        else if (bench::flag(a, "--count-builds", v))
            o.count_builds = std::atol(v.c_str());
        else if (bench::flag(a, "--filter", v))
            o.filter = v;
        else
            rest.push_back(argv[i]);
    }
    if (o.count > 0) return bench::count_all(o);
    bench::register_all(o);
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

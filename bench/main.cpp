// The benchmark program's entry. Debian's Google Benchmark is compiled optimised but without
// NDEBUG, so the library warns that it "was built as DEBUG": that concerns the library's own
// checks around the timed loops (pausing, resuming, the reports), not the loops themselves, which
// are this program's code inlined from the header and built Release. The run's context says so
// next to the warning, so that nobody takes the figures for a debug build's.
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef NDEBUG
  benchmark::AddCustomContext("timed code", "Release (-O2, NDEBUG): this program's loops");
#else
  benchmark::AddCustomContext("timed code", "NOT Release: this program was built without NDEBUG");
#endif
  benchmark::AddCustomContext("benchmark library",
                              "the system's; a DEBUG warning below means it keeps its own checks (Debian's "
                              "build is optimised), which run outside the timed loops");
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

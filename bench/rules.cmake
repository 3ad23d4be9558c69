# The rule engine's cost per call: build with -DZORVIK_BENCH=ON (the default) and run
#   <build>/bench/rules_bench
# in a RelWithDebInfo or Release build.
add_executable(rules_bench rules_bench.cpp)
target_link_libraries(rules_bench PRIVATE zorvik_core benchmark::benchmark)

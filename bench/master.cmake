# The master player's benchmark: Google Benchmark runs at a fixed node count, plus the `depth`,
# `vcf` and `match` modes (see the top of master_bench.cpp).
add_executable(master_bench master_bench.cpp)
target_link_libraries(master_bench PRIVATE zorvik_position_suite benchmark::benchmark)

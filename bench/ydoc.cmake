zem_add_bench(ydoc DEPS zem_ydoc)
target_compile_definitions(bench_ydoc PRIVATE
  ZEM_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZEM_NODE_MODULES="${CMAKE_BINARY_DIR}/node/node_modules")

zem_add_bench(graph DEPS zem_compute_graph)

zem_add_bench(render DEPS zem_core_storage)

zem_add_bench(stores DEPS zem_core_storage)

zem_add_bench(document DEPS zem_core_storage)

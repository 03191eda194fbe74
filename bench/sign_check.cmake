zem_add_bench(sign_check DEPS zem_core_storage)

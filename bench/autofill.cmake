zem_add_bench(autofill DEPS zem_compute_fill)

zem_add_bench(doc_maps DEPS zem_domain_types zem_ydoc)

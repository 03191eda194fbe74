zem_add_bench(json_records DEPS zem_json)

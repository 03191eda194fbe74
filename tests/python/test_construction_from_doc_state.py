import json
import os
import subprocess
import unittest

from zem import _native
from workbooks import Book, address, build, position, reported

# Writes the document a workbook description asks for with the Yjs package,
# and prints its state as one update, in hexadecimal.
WRITE_DOCUMENT = r"""
const Y = require('yjs');
const spec = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const doc = new Y.Doc();
const workbook = doc.getMap('workbook');
const sheets = doc.getMap('sheets');
const attach = (map, key, type) => { map.set(key, type); return type; };
doc.transact(() => {
  if (spec.withoutOrder) return;
  const order = attach(workbook, 'sheetOrder', new Y.Array());
  const names = attach(workbook, 'namedRanges', new Y.Map());
  const tables = attach(workbook, 'tables', new Y.Map());
  for (const sheet of spec.sheets) {
    order.push([sheet.id]);
    const map = attach(sheets, sheet.id, new Y.Map());
    attach(map, 'meta', new Y.Map()).set('name', sheet.name);
    attach(map, 'rowOrder', new Y.Array()).push(sheet.rows);
    attach(map, 'colOrder', new Y.Array()).push(sheet.cols);
    const positions = attach(map, 'cellPos', new Y.Map());
    const grid = attach(map, 'cellGrid', new Y.Map());
    const cells = attach(map, 'cells', new Y.Map());
    for (const cell of sheet.cells) {
      const at = sheet.rows[cell.row] + ':' + sheet.cols[cell.col];
      positions.set(cell.id, at);
      grid.set(at, cell.id);
      const content = attach(cells, cell.id, new Y.Map());
      content.set('v', cell.v);
      if (cell.f !== undefined) content.set('f', cell.f);
    }
  }
  spec.names.forEach((name, i) => {
    const map = attach(names, name.key, new Y.Map());
    for (const [key, value] of Object.entries(name.fields)) map.set(key, value);
    map.set('order', i);
  });
  for (const [key, table] of Object.entries(spec.tables)) {
    if (typeof table === 'string') { tables.set(key, table); continue; }
    const map = attach(tables, key, new Y.Map());
    for (const [field, value] of Object.entries(table)) map.set(field, value);
  }
});
process.stdout.write(Buffer.from(Y.encodeStateAsUpdate(doc)).toString('hex'));
"""


def hex_id(kind, n):
    return f"{kind:08x}0000400080000000{n:08x}"


class Document:
    """Sheets of a document by name; cells given as {address: value or "=formula"}."""

    def __init__(self):
        self.sheets, self.names, self.tables = [], [], {}
        self.without_order = False

    def sheet(self, name, cells, rows=5, cols=5):
        number = len(self.sheets) + 1
        record = {"id": hex_id(1, number), "name": name, "cells": [],
                  "rows": [hex_id(2, number * 1000 + r) for r in range(rows)],
                  "cols": [hex_id(3, number * 1000 + c) for c in range(cols)]}
        for at, content in cells.items():
            row, col = position(at)
            cell = {"id": hex_id(4, number * 1000 + row * cols + col), "row": row, "col": col, "v": None}
            if isinstance(content, str) and content.startswith("="):
                cell["f"] = content[1:] if number % 2 else content  # stored with and without its sign
            else:
                cell["v"] = content
            record["cells"].append(cell)
        self.sheets.append(record)
        return record["id"]

    def name(self, text, refers_to, scope=None):
        fields = {"id": f"n{len(self.names)}", "name": text, "refersTo": refers_to}
        if scope is not None:
            fields["scope"] = scope
        self.names.append({"key": text.upper() + (":" + scope if scope else ""), "fields": fields})

    def state(self):
        spec = {"sheets": self.sheets, "names": self.names, "tables": self.tables, "withoutOrder": self.without_order}
        done = subprocess.run(["node", "-e", WRITE_DOCUMENT], input=json.dumps(spec), text=True,
                              capture_output=True, check=True, timeout=60)
        return bytes.fromhex(done.stdout)

    def values(self, engine):
        names = {s["id"]: s["name"] for s in self.sheets}
        result = json.loads(engine.take_lifecycle_result())
        return {f"{names[c['sheetId']]}!{address(c['row'], c['col'])}": c["value"] for c in result["changedCells"]}


class EnginesFromDocumentStates(unittest.TestCase):
    def test_formulas_names_and_tables_of_the_document_are_computed(self):
        document = Document()
        first = document.sheet("First", {"A1": 3, "A2": "=A1*Rate", "A3": "=Second!B2+Local",
                                         "B1": "Qty", "B2": 4, "B3": 6, "C1": "=SUM(Stock[Qty])",
                                         "C2": "=SUM(Listed[Qty])", "C3": "=SUM(Reversed[Qty])"})
        document.sheet("Second", {"B2": "=First!A2+1", "B3": "=Local"})
        document.name("Rate", "=10")
        document.name("Local", "=First!A1*100", scope=first)
        columns = json.dumps([{"id": "1", "name": "Qty", "index": 0}])
        document.tables = {
            "t1": {"id": "t1", "name": "Stock", "sheetId": first, "rangeRef": "B1:B3", "columns": columns},
            "t2": json.dumps({"name": "Listed", "columns": ["Qty"], "sheet": first, "start_row": 0, "start_col": 1,
                              "end_row": 2, "end_col": 1, "has_headers": True, "has_totals": False}),
            "t3": {"id": 7, "name": "Reversed", "sheetId": first, "startRow": 2, "endRow": 0, "startCol": 1,
                   "endCol": 1, "columns": json.dumps([{"id": 1, "name": "Qty"}])},
            "unread": {"name": "NoId", "sheetId": first, "rangeRef": "B1:B3"},
        }
        engine = _native.ComputeEngine.init_from_doc_state(document.state())
        values = document.values(engine)
        self.assertEqual(values["First!A2"], 30)
        self.assertEqual(values["Second!B2"], 31)
        self.assertEqual(values["First!A3"], 331)  # the sheet's own name
        self.assertEqual(values["Second!B3"]["type"], "error")  # a name of another sheet
        for at in ("First!C1", "First!C2", "First!C3"):
            self.assertEqual(values[at], 10, at)
        self.assertIsNone(engine.take_lifecycle_result())

    def test_documents_without_a_workbook_give_empty_engines(self):
        document = Document()
        document.without_order = True
        for state in (document.state(), b"\x00\x00"):
            with self.subTest(state=state):
                engine = _native.ComputeEngine.init_from_doc_state(state)
                result = json.loads(engine.take_lifecycle_result())
                self.assertEqual(result["changedCells"], [])

    def test_states_that_do_not_read_are_refused(self):
        cases = [
            (b"\x01", "Evaluation error: from_doc_state: Failed to decode update: "),
            (bytes([1, 1, 5, 0, 8]), "Evaluation error: from_doc_state: Failed to decode update: "),
        ]
        for state, start in cases:
            with self.subTest(state=state):
                with self.assertRaises(RuntimeError) as caught:
                    _native.ComputeEngine.init_from_doc_state(state)
                self.assertTrue(str(caught.exception).startswith(start), str(caught.exception))


class TheDocumentOfAnEngine(unittest.TestCase):
    def test_builds_an_engine_with_the_same_first_values(self):
        book = Book()
        book.sheet("Inputs", {"A1": 4, "A2": 6, "B1": "=Report!A1*2", "C1": "=1+"})
        book.sheet("Report", {"A1": "=SUM(Inputs!A1:A2)", "A2": "=A1&\" units\"", "A3": "=IF(A1>5,\"many\",\"few\")"})
        book.sheet("Third", {})
        book.sheets[2]["cells"] = [{
            "cellId": book.new_cell_id(), "row": 0, "col": 0, "value": None,
            "identityFormula": {"template": "{0}*10", "refs": [{"Cell": {
                "id": book.cell_id("Inputs", "A2"), "row_absolute": False, "col_absolute": False}}],
                "is_dynamic_array": False, "is_volatile": False}}]
        _, first = build(book)
        tool = os.environ["ZEM_DOC_STATE_OF_SNAPSHOT"]
        done = subprocess.run([tool], input=book.text(), text=True, capture_output=True, check=True, timeout=60)
        engine = _native.ComputeEngine.init_from_doc_state(bytes.fromhex(done.stdout))
        second = json.loads(engine.take_lifecycle_result())
        values = reported(first, book.names_by_id())
        self.assertEqual(values, {"Inputs!C1": {"type": "error", "value": "Name"}, "Report!A1": 10,
                                  "Inputs!B1": 20, "Report!A2": "10 units", "Report!A3": "many", "Third!A1": 60})
        self.assertEqual(reported(second, book.names_by_id()), values)


if __name__ == "__main__":
    unittest.main()

#include <gtest/gtest.h>

#include <functional>

#include "compute/core/crates/compute-document/src/hex.hpp"
#include "compute/core/crates/compute-document/src/observe.hpp"
#include "platform/base/src/fatal_fault.hpp"

namespace zem::doc {
namespace {

using cell::CellId;
using cell::SheetId;
using value::CellValue;

const std::string sheet_key(id_hex(0x5).view());
const std::string cell_key(id_hex(0xc1).view());
const std::string plain_cell_key(id_hex(0xc2).view());
const SheetId sheet(0x5);

// A document with one sheet holding a cell map (v = 1) and a plain-valued cell
// (= 7), observed by both callbacks; setup changes are drained.
struct Observed {
  DocHandles handles = create_doc_schema();
  ObserverContext context{std::make_shared<DocChangeLog>(), std::make_shared<ObserverMute>(0)};
  DocObservers observers = register_doc_observers(*handles.doc, handles.roots, context);

  Observed() {
    auto txn = handles.doc->write();
    ydoc::MapRef s = txn.insert_map(handles.roots.sheets, sheet_key);
    ydoc::MapRef cells = txn.insert_map(s, "cells");
    txn.insert_map(cells, cell_key, {{"v", 1.0}});
    txn.set(cells, plain_cell_key, 7.0);
    for (const char* name : {"merges", "cellGrid", "properties"}) txn.insert_map(s, name);
    txn.insert_map(txn.insert_map(s, "rowHeights"), "nested");
    txn.insert_map(txn.insert_map(txn.insert_map(s, "filters"), "f1"), "inner");
    txn.insert_map(txn.insert_map(txn.insert_map(s, "meta"), "nested"), "deeper");
    txn.insert_array(s, "rowOrder");
    txn.commit();
    take_doc_changes(*context.log);
  }
  ydoc::MapRef sheet_entry(const ydoc::Txn& txn, std::string_view name) {
    return *txn.get(*txn.get(handles.roots.sheets, sheet_key).map(), name).map();
  }
};

struct ObserverCase {
  std::string name;
  std::function<void(Observed&, ydoc::WriteTxn&)> change;
  std::function<void(DocChanges&)> expect;  // fills the expected log
};

TEST(DocObservers, RecordForeignChangesByKind) {
  const ObserverCase cases[] = {
      {"value changed in place",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(*t.get(o.sheet_entry(t, "cells"), cell_key).map(), "v", "#n/a"); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc1), CellValue::number(1), false}); }},
      {"value of a plain cell replaced",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(o.sheet_entry(t, "cells"), plain_cell_key, 8.0); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc2), CellValue::number(7), false}); }},
      {"plain cell removed keeps its last value",
       [](Observed& o, ydoc::WriteTxn& t) { t.remove(o.sheet_entry(t, "cells"), plain_cell_key); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc2), CellValue::number(7), true}); }},
      {"cell map removed",
       [](Observed& o, ydoc::WriteTxn& t) { t.remove(o.sheet_entry(t, "cells"), cell_key); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc1), std::nullopt, true}); }},
      {"new cell has no previous value",
       [](Observed& o, ydoc::WriteTxn& t) { t.insert_map(o.sheet_entry(t, "cells"), std::string(id_hex(0xc3)), {{"v", 2.0}}); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc3), std::nullopt, false}); }},
      {"unreadable cell key skipped",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(o.sheet_entry(t, "cells"), "not-a-cell", 1.0); },
       [](DocChanges&) {}},
      {"other key of a cell map: no previous value",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(*t.get(o.sheet_entry(t, "cells"), cell_key).map(), "f", "=1"); },
       [](DocChanges& e) { e.cells.push_back({sheet, CellId(0xc1), std::nullopt, false}); }},
      {"sheet added and removed",
       [](Observed& o, ydoc::WriteTxn& t) {
         t.insert_map(o.handles.roots.sheets, std::string(id_hex(0x6)));
         t.remove(o.handles.roots.sheets, sheet_key);
       },
       [](DocChanges& e) {
         e.sheets_changed.push_back(SheetId(0x6));
         e.sheets_removed.push_back(sheet);
       }},
      {"entry set directly in the sheet map",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(*t.get(o.handles.roots.sheets, sheet_key).map(), "tabColor", "red"); },
       [](DocChanges&) {}},
      {"positions alone",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(o.sheet_entry(t, "cellGrid"), "a:b", cell_key); },
       [](DocChanges&) {}},
      {"row order",
       [](Observed& o, ydoc::WriteTxn& t) {
         t.push(*t.get(*t.get(o.handles.roots.sheets, sheet_key).map(), "rowOrder").array(), {"x"});
       },
       [](DocChanges& e) { e.order_changes.push_back(sheet); }},
      {"properties",
       [](Observed& o, ydoc::WriteTxn& t) { t.set(o.sheet_entry(t, "properties"), cell_key, "{}"); },
       [](DocChanges& e) { e.properties.push_back({sheet, CellId(0xc1), false}); }},
      {"keyed entries at their depths",
       [](Observed& o, ydoc::WriteTxn& t) {
         auto nested = [&](std::string_view entry, std::string_view key) { return *t.get(o.sheet_entry(t, entry), key).map(); };
         t.set(o.sheet_entry(t, "merges"), "m1", "{}");
         t.set(o.sheet_entry(t, "rowHeights"), "3", 20.0);
         t.set(nested("rowHeights", "nested"), "k", 1.0);            // below a flat entry: ignored
         t.set(*t.get(nested("filters", "f1"), "inner").map(), "k", 1.0);  // any depth, named by its key
         t.set(nested("meta", "nested"), "k", 1.0);
         t.set(*t.get(nested("meta", "nested"), "deeper").map(), "k", 1.0);  // too deep for meta
       },
       [](DocChanges& e) {
         e.merges.push_back({sheet, "m1", false});
         e.row_heights.push_back({sheet, "3", false});
         e.filters.push_back({sheet, "f1", false});
         e.meta.push_back({sheet, "nested", false});
       }},
  };
  for (const auto& c : cases) {
    Observed observed;
    {
      auto txn = observed.handles.doc->write("user");
      c.change(observed, txn);
    }
    DocChanges expected;
    c.expect(expected);
    EXPECT_EQ(take_doc_changes(*observed.context.log), expected) << c.name;
  }
}

TEST(DocObservers, SkipTheEnginesOwnWrites) {
  Observed observed;
  auto change = [&](std::optional<std::string> origin) {
    auto txn = observed.handles.doc->write(std::move(origin));
    txn.set(*txn.get(observed.sheet_entry(txn, "cells"), cell_key).map(), "v", 5.0);
  };
  change("formula");
  observed.context.mute->fetch_add(1);
  change(std::nullopt);
  observed.context.mute->fetch_sub(1);
  EXPECT_TRUE(take_doc_changes(*observed.context.log).empty());
  change("formulas");
  EXPECT_EQ(take_doc_changes(*observed.context.log).cells.size(), 1u);
}

TEST(DocObservers, RecordTablesAndDefinedNamesOfTheWorkbook) {
  Observed observed;
  {
    auto txn = observed.handles.doc->write();
    ydoc::MapRef tables = *txn.get(observed.handles.roots.workbook, "tables").map();
    ydoc::MapRef names = *txn.get(observed.handles.roots.workbook, "namedRanges").map();
    txn.insert_map(tables, "T1");
    txn.set(names, "TOTAL", "{}");
    txn.set(*txn.get(observed.handles.roots.workbook, "slicers").map(), "s", 1.0);
  }
  {
    auto txn = observed.handles.doc->write();
    ydoc::MapRef tables = *txn.get(observed.handles.roots.workbook, "tables").map();
    txn.set(*txn.get(tables, "T1").map(), "name", "Sales");
    txn.remove(*txn.get(observed.handles.roots.workbook, "namedRanges").map(), "TOTAL");
  }
  DocChanges expected;
  expected.tables = {{"T1", false}, {"T1", false}};
  expected.defined_names = {{SheetId(), "TOTAL", false}, {SheetId(), "TOTAL", true}};
  EXPECT_EQ(take_doc_changes(*observed.context.log), expected);
}

TEST(DocObservers, DrainingTwiceGivesTheChangesOnce) {
  Observed observed;
  {
    auto txn = observed.handles.doc->write();
    txn.set(observed.sheet_entry(txn, "cells"), plain_cell_key, 1.0);
  }
  EXPECT_FALSE(take_doc_changes(*observed.context.log).empty());
  EXPECT_TRUE(take_doc_changes(*observed.context.log).empty());
}

TEST(DocObservers, AHolderThatStopsPoisonsTheLog) {
  DocChangeLog log;
  EXPECT_THROW(log.edit([](DocChanges&) { throw 1; }), int);
  try {
    take_doc_changes(log);
    FAIL() << "the poisoned log was drained";
  } catch (const FatalFault& fault) {
    EXPECT_EQ(fault.message(), "observer lock poisoned");
  }
}

}  // namespace
}  // namespace zem::doc

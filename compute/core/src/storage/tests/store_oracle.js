// The Yjs side of the store tests. Usage: node store_oracle.js <case> [hex] [script]
// "read": prints the formats, properties, names and meta that a state holds.
// "write": prints the state of a workbook that Yjs writes with the store's keys.
// "edit": applies a state, runs one edit script as another replica would, prints the update.
const Y = require('yjs')

const unhex = (s) => new Uint8Array(Buffer.from(s, 'hex'))
const hex = (u8) => Buffer.from(u8).toString('hex')
const id = (n) => n.toString(16).padStart(32, '0')
const out = (line) => process.stdout.write(line + '\n')
const plain = (v) => v instanceof Y.Map ? Object.fromEntries([...v.entries()].sort().map(([k, x]) => [k, plain(x)])) : v

const load = (state) => {
  const doc = new Y.Doc()
  Y.applyUpdate(doc, unhex(state))
  return doc
}

// A new document filled in one transaction; prints its state.
const build = (fill) => {
  const doc = new Y.Doc()
  doc.transact(() => fill(doc.getMap('workbook'), doc.getMap('sheets')))
  out('state ' + hex(Y.encodeStateAsUpdate(doc)))
}

const dump = (prefix, map) => {
  if (!(map instanceof Y.Map)) return
  for (const key of [...map.keys()].sort()) out(`${prefix} ${key} ${JSON.stringify(plain(map.get(key)))}`)
}

const cases = {
  read: (state) => {
    const doc = load(state)
    const workbook = doc.getMap('workbook')
    dump('palette', workbook.get('stylePalette'))
    dump('name', workbook.get('namedRanges'))
    out('order ' + workbook.get('sheetOrder').toArray().join(','))
    const sheet = doc.getMap('sheets').get(workbook.get('sheetOrder').get(0))
    dump('meta', sheet.get('meta'))
    dump('prop', sheet.get('properties'))
    dump('rowFormat', sheet.get('rowFormats'))
  },

  // Sheet a1 ("Plan") with a palette reference, a property map, a row format,
  // print and view settings; sheet b2 ("Other"); two defined names.
  write: () => build((workbook, sheets) => {
    const order = new Y.Array()
    workbook.set('sheetOrder', order)
    order.push([id(0xa1), id(0xb2)])
    workbook.set('stylePalette', new Y.Map([['0', '{"bold":true,"fontSize":10.5}']]))
    const names = new Y.Map()
    workbook.set('namedRanges', names)
    names.set('SALES', new Y.Map([['id', 'n1'], ['name', 'Sales'], ['refersTo', '=Plan!$A$1'], ['visible', true],
      ['scope', null], ['comment', null], ['order', 1]]))
    names.set('TOTAL:' + id(0xa1), '{"id":"n2","name":"Total","refersTo":"=SUM(A:A)","scope":"' + id(0xa1) + '"}')
    const plan = new Y.Map()
    sheets.set(id(0xa1), plan)
    plan.set('meta', new Y.Map([['name', 'Plan'], ['frozenRows', 2], ['tabColor', '#00FF00'],
      ['printArea', '{"startRow":0,"startCol":0,"endRow":9,"endCol":3}'], ['zoomScale', 120]]))
    const props = new Y.Map()
    plan.set('properties', props)
    props.set(id(0xc1), '{"s":0,"cm":true}')
    props.set(id(0xc2), new Y.Map([['it', true], ['fs', 12000], ['bd', '{"top":{"style":"thin"}}'], ['pv', 'feed']]))
    const rowFormats = new Y.Map()
    plan.set('rowFormats', rowFormats)
    rowFormats.set(id(0x101), new Y.Map([['bg', '#FFFF00'], ['xi', 3]]))
    const other = new Y.Map()
    sheets.set(id(0xb2), other)
    other.set('meta', new Y.Map([['name', 'Other']]))
  }),

  // An imported sheet as hydration lays it out: sheet 1, rows 2 and 3,
  // column 4, cells 5 and 6, with a palette of three formats.
  hydrated: () => build((workbook, sheets) => {
    const order = new Y.Array()
    workbook.set('sheetOrder', order)
    order.push([id(1)])
    workbook.set('namedRanges', new Y.Map())
    workbook.set('stylePalette', new Y.Map([['0', '{}'], ['1', '{}'], ['2', '{"bold":true}']]))
    const sheet = new Y.Map()
    sheets.set(id(1), sheet)
    sheet.set('meta', new Y.Map([['name', 'Imported'], ['rows', 2], ['cols', 1]]))
    const cells = new Y.Map()
    sheet.set('cells', cells)
    const rows = new Y.Array()
    sheet.set('rowOrder', rows)
    rows.insert(0, [id(2), id(3)])
    const cols = new Y.Array()
    sheet.set('colOrder', cols)
    cols.insert(0, [id(4)])
    cells.set(id(5), new Y.Map([['v', 1]]))
    cells.set(id(6), new Y.Map([['v', null], ['f', 'SUM(A1)']]))
    sheet.set('properties', new Y.Map([[id(5), '{"s":2}']]))
    sheet.set('rowHeights', new Y.Map([[id(2), 30]]))
    sheet.set('hiddenRows', new Y.Map([['1', true]]))
    sheet.set('rowFormats', new Y.Map([[id(3), new Y.Map([['bo', true], ['xi', 2]])]]))
  }),

  // Sheet a1 with drawing objects as another replica writes them: integers,
  // small and large floats, a 64-bit integer, nested JSON texts and strokes.
  floating: () => build((workbook, sheets) => {
    const sheet = new Y.Map()
    sheets.set(id(0xa1), sheet)
    const objects = new Y.Map()
    sheet.set('floatingObjects', objects)
    sheet.set('floatingObjectGroups', new Y.Map())
    const head = (type, key) => [['type', type], ['id', key], ['sheetId', id(0xa1)]]
    objects.set('c1', new Y.Map([...head('chart', 'c1'), ['anchorRow', 3], ['anchorCol', 2], ['anchorMode', 'twoCell'],
      ['endRow', 12], ['extentCx', 2 ** 40], ['width', 480.5], ['height', 0.1], ['zIndex', 7], ['visible', false],
      ['name', 'Sales'], ['createdAt', 1700000000000], ['anchorColOffset', BigInt(5)], ['chartType', 'line'],
      ['subType', 'smoothMarkers'], ['gapWidth', 150], ['colorScheme', 3], ['legend', '{"position":"right"}'],
      ['colors', '["#ff0000"]'], ['showLines', true]]))
    objects.set('d1', new Y.Map([...head('drawing', 'd1'), ['stroke:s2', '{"points":[[1,2]]}'],
      ['stroke:s1', '{"points":[]}'], ['toolState', '{"activeTool":"marker","toolSettings":{}}']]))
    objects.set('t1', new Y.Map([...head('textbox', 't1'), ['content', 'Note'], ['verticalAlign', 'bottom'],
      ['defaultFormat', '{"italic":true}']]))
  }),

  edit: (state, script) => {
    const doc = load(state)
    const updates = []
    doc.on('update', u => updates.push(u))
    const workbook = doc.getMap('workbook')
    const sheets = doc.getMap('sheets')
    const plan = sheets.get(id(0xa1))
    const scripts = {
      cells: () => {
        const cells = plan.get('cells')
        cells.get(id(0xc1)).set('v', 'x')
        cells.set(id(0xc9), new Y.Map([['v', 1]]))
        cells.delete(id(0xc2))
        cells.set('not-an-id', new Y.Map([['v', 2]]))
      },
      formats: () => {
        plan.get('properties').set(id(0xc1), new Y.Map([['bo', true]]))
        plan.get('properties').delete(id(0xc2))
        plan.get('rowFormats').delete(id(0x101))
        plan.get('colFormats').set(id(0x201), new Y.Map([['it', true]]))
      },
      names: () => {
        const names = workbook.get('namedRanges')
        names.set('NEW', new Y.Map([['id', 'n3'], ['name', 'New'], ['refersTo', '=1'], ['visible', true]]))
        names.delete('SALES')
      },
      sheets: () => {
        sheets.set(id(0xc3), new Y.Map([['meta', new Y.Map([['name', 'Third']])]]))
        sheets.delete(id(0xb2))
        plan.get('meta').set('name', 'Renamed')
        plan.get('rowOrder').push([id(0x1ff)])
      },
    }
    doc.transact(scripts[script])
    out('update ' + hex(Y.mergeUpdates(updates)))
  }
}

const [name, ...args] = process.argv.slice(2)
cases[name](...args)

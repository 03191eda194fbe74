// The Yjs side of the document schema tests. Usage: node schema_oracle.js <case> [hex]
// "read": prints what Yjs sees in a document state written by the engine.
// "write": prints the state of a workbook that Yjs writes with the same schema.
// "edit": applies a state, edits it as another replica would, prints the update.
// "reencode": applies a state and prints the state Yjs encodes from it.
const Y = require('yjs')

const unhex = (s) => new Uint8Array(Buffer.from(s, 'hex'))
const hex = (u8) => Buffer.from(u8).toString('hex')
const id = (n) => n.toString(16).padStart(32, '0')
const show = (v) => v instanceof Y.Map ? 'Map' : v instanceof Y.Array ? 'Array' : v === undefined ? '-' : JSON.stringify(v)
const out = (line) => process.stdout.write(line + '\n')

const load = (state) => {
  const doc = new Y.Doc()
  Y.applyUpdate(doc, unhex(state))
  return doc
}

const cases = {
  read: (state) => {
    const doc = load(state)
    const workbook = doc.getMap('workbook')
    const sheets = doc.getMap('sheets')
    out('workbook ' + [...workbook.keys()].sort().map(k => k + '=' + show(workbook.get(k))).join(' '))
    const order = workbook.get('sheetOrder').toArray()
    out('order ' + order.join(','))
    for (const key of order) {
      const sheet = sheets.get(key)
      out(`sheet ${key} name=${sheet.get('meta').get('name')} keys=${[...sheet.keys()].sort().join(',')}`)
      out(`rows ${sheet.get('rowOrder').toArray().join(',')}`)
      out(`cols ${sheet.get('colOrder').toArray().join(',')}`)
      const cells = sheet.get('cells')
      for (const cellKey of [...cells.keys()].sort()) {
        const cell = cells.get(cellKey)
        const fields = ['v', 'f', 'ft', 'fr', 'fda', 'fv'].map(k => `${k}=${show(cell.get(k))}`).join(' ')
        const pos = sheet.get('cellPos').get(cellKey)
        const back = pos === undefined ? '-' : sheet.get('cellGrid').get(pos)
        out(`cell ${cellKey} ${fields} pos=${pos === undefined ? '-' : pos} grid=${back}`)
      }
    }
  },

  write: () => {
    const doc = new Y.Doc()
    const workbook = doc.getMap('workbook')
    const sheets = doc.getMap('sheets')
    doc.transact(() => {
      const order = new Y.Array()
      workbook.set('sheetOrder', order)
      for (const k of ['workbookSettings', 'namedRanges', 'tables', 'slicers', 'powerQuery', 'scenarios',
        'documentProperties', 'fileVersion', 'fileSharing']) workbook.set(k, new Y.Map())
      const key = id(0xa5)
      order.push([key])
      const sheet = new Y.Map()
      sheets.set(key, sheet)
      sheet.set('meta', new Y.Map([['name', 'From Yjs']]))
      const rows = new Y.Array()
      const cols = new Y.Array()
      sheet.set('rowOrder', rows)
      sheet.set('colOrder', cols)
      rows.insert(0, [id(0x101), id(0x102), id(0x103)])
      cols.insert(0, [id(0x201), id(0x202)])
      const grid = new Y.Map()
      const pos = new Y.Map()
      const cells = new Y.Map()
      sheet.set('cellGrid', grid)
      sheet.set('cellPos', pos)
      sheet.set('cells', cells)
      const place = (cell, row, col) => {
        const k = id(0x101 + row) + ':' + id(0x201 + col)
        grid.set(k, id(cell))
        pos.set(id(cell), k)
      }
      cells.set(id(0xc1), new Y.Map([['v', 42]]))
      place(0xc1, 0, 0)
      cells.set(id(0xc2), new Y.Map([['v', '#DIV/0!'], ['f', '1/0']]))
      place(0xc2, 2, 1)
      const refs = JSON.stringify([{ Cell: { id: id(0xc1), row_absolute: false, col_absolute: true } }])
      cells.set(id(0xc3), new Y.Map([['v', 'text'], ['f', '=A1'], ['ft', '{0}'], ['fr', refs], ['fda', true]]))
      place(0xc3, 1, 0)
      cells.set(id(0xc4), new Y.Map([['v', -0], ['x', 'kept']]))
      cells.set(id(0xc5), new Y.Map([['v', 2n ** 40n]]))
      cells.set(id(0xc6), 7)
    })
    out('state ' + hex(Y.encodeStateAsUpdate(doc)))
  },

  reencode: (state) => {
    out('state ' + hex(Y.encodeStateAsUpdate(load(state))))
  },

  edit: (state) => {
    const doc = load(state)
    const updates = []
    doc.on('update', u => updates.push(u))
    const sheets = doc.getMap('sheets')
    const first = doc.getMap('workbook').get('sheetOrder').get(0)
    doc.transact(() => {
      const cells = sheets.get(first).get('cells')
      const keys = [...cells.keys()].sort()
      cells.get(keys[0]).set('v', 99)
      cells.delete(keys[1])
      sheets.set(id(0xbeef), new Y.Map())
    })
    out('update ' + hex(Y.mergeUpdates(updates)))
  }
}

const [name, ...args] = process.argv.slice(2)
cases[name](...args)

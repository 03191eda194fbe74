// The Yjs side of the interoperability tests. Usage: node oracle.js <case> [hex ...]
// Prints "key value" lines; values of documents use the canonical form that
// tests/support.cpp produces for ours.
const Y = require('yjs')

const hex = (u8) => Buffer.from(u8).toString('hex')
const unhex = (s) => new Uint8Array(Buffer.from(s, 'hex'))
const out = (key, value) => process.stdout.write(`${key} ${value}\n`)

const canonical = (v) => {
  if (v === undefined) return 'undefined'
  if (v === null) return 'null'
  if (typeof v === 'boolean') return String(v)
  if (typeof v === 'number') {
    const b = Buffer.alloc(8)
    b.writeDoubleBE(Number.isNaN(v) ? NaN : v)
    return 'f:' + b.toString('hex')
  }
  if (typeof v === 'bigint') return v.toString() + 'n'
  if (typeof v === 'string') return 's:' + Buffer.from(v, 'utf8').toString('hex')
  if (v instanceof Uint8Array) return 'b:' + Buffer.from(v).toString('hex')
  if (v instanceof Y.Map) return 'M{' + [...v.entries()].map(([k, x]) => k + ':' + canonical(x)).sort().join(',') + '}'
  if (v instanceof Y.Array) return 'A[' + v.toArray().map(canonical).join(',') + ']'
  if (v instanceof Y.AbstractType || v instanceof Y.Doc) return 'other'
  if (Array.isArray(v)) return '[' + v.map(canonical).join(',') + ']'
  return '{' + Object.keys(v).map(k => k + ':' + canonical(v[k])).sort().join(',') + '}'
}

const dump = (doc, roots) => roots.map(name => `${name}=${canonical(doc.getMap(name))};`).join('')

const newDoc = (client, gc = true) => {
  const doc = new Y.Doc({ gc })
  doc.clientID = client
  return doc
}

// Documents the tests rebuild on our side from the printed updates.
const builders = {
  values: () => {
    const doc = newDoc(1)
    const m = doc.getMap('m')
    doc.transact(() => {
      m.set('int', 42)
      m.set('big31', 2147483648)
      m.set('f32', 1.5)
      m.set('f64', 0.1)
      m.set('negzero', -0)
      m.set('nan', NaN)
      m.set('inf', Infinity)
      m.set('ninf', -Infinity)
      m.set('bigint', 2n ** 40n)
      m.set('bytes', new Uint8Array([1, 2, 255]))
      m.set('null', null)
      m.set('undef', undefined)
      m.set('astral', '😀a')
      m.set('plain', { b: 1, 1: [true, null, 'x', { z: -1 }], a: new Uint8Array([9]) })
      const nested = new Y.Map()
      m.set('nested', nested)
      const arr = new Y.Array()
      nested.set('list', arr)
      arr.insert(0, [1, 2, 3, 'four', new Uint8Array([5])])
      arr.push([new Y.Map()])
      arr.get(5).set('deep', 'yes')
    })
    doc.transact(() => {
      m.get('nested').get('list').delete(1, 2)
      m.get('nested').get('list').insert(1, ['mid'])
      m.set('int', 43)
      m.delete('null')
    })
    return [doc]
  },
  foreign: () => {
    const doc = newDoc(5)
    const m = doc.getMap('sheets')
    doc.transact(() => {
      const text = new Y.Text()
      m.set('text', text)
      text.insert(0, 'hello 😀 world')
      text.format(0, 5, { bold: true })
      text.insertEmbed(3, { image: 'x.png' })
      const frag = new Y.XmlFragment()
      m.set('frag', frag)
      const el = new Y.XmlElement('p')
      el.setAttribute('class', 'c1')
      frag.insert(0, [el])
      el.insert(0, [new Y.XmlText('inner')])
      m.set('sub', new Y.Doc({ guid: 'sub-guid' }))
      m.set('bin', new Uint8Array([7, 8]))
      m.set('v', 1)
    })
    doc.transact(() => {
      m.get('text').delete(2, 5)
      m.get('text').insert(1, 'Z')
    })
    return [doc]
  },
  concurrent: () => {
    const a = newDoc(100)
    const b = newDoc(200)
    for (const d of [a, b]) {
      d.transact(() => {
        d.getMap('m').set('k', 'base')
        const arr = new Y.Array()
        d.getMap('m').set('list', arr)
      })
    }
    Y.applyUpdate(b, Y.encodeStateAsUpdate(a))
    Y.applyUpdate(a, Y.encodeStateAsUpdate(b))
    a.transact(() => {
      a.getMap('m').set('k', 'fromA')
      a.getMap('m').get('list').insert(0, ['a1', 'a2'])
      a.getMap('m').set('cell', new Y.Map([['v', 1]]))
    })
    b.transact(() => {
      b.getMap('m').set('k', 'fromB')
      b.getMap('m').get('list').insert(0, ['b1'])
      b.getMap('m').set('cell', new Y.Map([['v', 2]]))
      b.getMap('m').delete('k')
    })
    return [a, b]
  }
}

// Deep events on "sheets" as text: step|kind|path|key:action:old:new,...|delta
const describeEvents = (step, events) => events.map(e => {
  const kind = e.target instanceof Y.Map ? 'map' : e.target instanceof Y.Array ? 'array' : 'other'
  const path = e.path.map(p => typeof p === 'number' ? '#' + p : p).join('/')
  const keys = kind !== 'map' ? '' : [...e.keys.entries()]
    .map(([k, c]) => `${k}:${c.action}:${canonical(c.oldValue)}:${c.action === 'delete' ? 'undefined' : canonical(e.target.get(k))}`)
    .sort().join(',')
  const delta = kind !== 'array' ? '' : e.changes.delta
    .map(d => d.retain !== undefined ? 'r' + d.retain : d.delete !== undefined ? 'd' + d.delete : 'i[' + d.insert.map(canonical).join(',') + ']')
    .join(',')
  return `${step}|${kind}|${path}|${keys}|${delta}`
})

// Edits made on one replica, each sent as its own update.
const editSteps = [
  (s) => s.get('S1').get('cells').get('C1').set('v', 2),
  (s) => s.get('S1').get('cells').set('C1', new Y.Map([['v', 3]])),
  (s) => s.get('S1').get('cells').delete('C1'),
  (s) => s.doc.transact(() => {
    s.get('S1').get('cells').set('C2', new Y.Map([['v', 5]]))
    s.get('S1').get('rowOrder').insert(1, ['rX'])
  }),
  (s) => s.get('S2').get('rules').get(0).set('x', 'changed'),
  (s) => s.get('S1').get('rowOrder').delete(0, 2),
  (s) => s.doc.transact(() => {
    s.get('S2').set('name', 'renamed')
    s.delete('S2')
  })
]

const cases = {
  // An edit script under an undo manager; prints the document and the stack
  // depths after every step, and the remote update it applied on the way.
  undo: () => {
    const doc = newDoc(1)
    const sheets = doc.getMap('sheets')
    const workbook = doc.getMap('workbook')
    doc.transact(() => {
      const s1 = new Y.Map()
      sheets.set('S1', s1)
      s1.set('cells', new Y.Map())
      const rows = new Y.Array()
      s1.set('rowOrder', rows)
      rows.insert(0, ['r1', 'r2'])
    })
    const um = new Y.UndoManager([sheets, workbook], { trackedOrigins: new Set(['user', 'structure']), captureTimeout: 1e12 })
    const cells = () => sheets.get('S1').get('cells')
    let grouping = false
    const write = (origin, f) => {
      if (!grouping) um.stopCapturing()
      doc.transact(f, origin)
    }
    const steps = [
      () => write('user', () => cells().set('C1', new Y.Map([['v', 1]]))),
      () => write('user', () => cells().set('C1', new Y.Map([['v', 2]]))),
      () => write(null, () => workbook.set('x', 'untracked')),
      () => write('structure', () => sheets.get('S1').get('rowOrder').insert(1, ['rX'])),
      () => um.undo(),
      () => um.undo(),
      () => um.redo(),
      () => {
        grouping = true
        um.stopCapturing()
        write('user', () => cells().set('C2', new Y.Map([['v', 5]])))
        write('user', () => workbook.set('name', 'n'))
        grouping = false
        um.stopCapturing()
      },
      () => um.undo(),
      () => um.redo(),
      () => {
        const remote = newDoc(500)
        Y.applyUpdate(remote, Y.encodeStateAsUpdate(doc))
        const sv = Y.encodeStateVector(remote)
        remote.getMap('sheets').get('S1').get('cells').set('C1', new Y.Map([['v', 9]]))
        const update = Y.encodeStateAsUpdate(remote, sv)
        out('remote', hex(update))
        Y.applyUpdate(doc, update)
      },
      () => um.undo(),
      () => um.undo(),
      () => um.undo(),
      () => write('user', () => sheets.get('S1').get('rowOrder').delete(0, 1)),
      () => um.undo(),
      () => um.redo()
    ]
    steps.forEach((step, i) => {
      step()
      out('after', `${i}|${dump(doc, ['sheets', 'workbook'])}|${um.undoStack.length}|${um.redoStack.length}`)
    })
    out('state', hex(Y.encodeStateAsUpdate(doc)))
  },
  // A base state, one update per edit step, and the events a replica observes.
  events: () => {
    const a = newDoc(10)
    const sheets = a.getMap('sheets')
    a.transact(() => {
      const s1 = new Y.Map()
      sheets.set('S1', s1)
      const cells = new Y.Map()
      s1.set('cells', cells)
      cells.set('C1', new Y.Map([['v', 1]]))
      const rows = new Y.Array()
      s1.set('rowOrder', rows)
      rows.insert(0, ['r1', 'r2'])
      const s2 = new Y.Map()
      sheets.set('S2', s2)
      const rules = new Y.Array()
      s2.set('rules', rules)
      rules.push([new Y.Map([['x', 'first']])])
    })
    out('base', hex(Y.encodeStateAsUpdate(a)))
    const b = newDoc(11)
    Y.applyUpdate(b, Y.encodeStateAsUpdate(a))
    let step = 0
    b.getMap('sheets').observeDeep(events => describeEvents(step, events).forEach(line => out('event', line)))
    editSteps.forEach((edit, i) => {
      const updates = []
      const listener = u => updates.push(u)
      a.on('update', listener)
      edit(sheets)
      a.off('update', listener)
      const update = Y.mergeUpdates(updates)
      out('step', hex(update))
      step = i
      Y.applyUpdate(b, update)
    })
  },

  // Prints every builder document's full state and its dump.
  build: (name, roots) => {
    const docs = builders[name]()
    docs.forEach(d => out('state', hex(Y.encodeStateAsUpdate(d))))
    const merged = newDoc(999)
    docs.forEach(d => Y.applyUpdate(merged, Y.encodeStateAsUpdate(d)))
    out('dump', dump(merged, roots.split(',')))
  },
  // Applies updates in order to a fresh document; prints its dump, state vector and state.
  apply: (roots, ...updates) => {
    const doc = newDoc(999)
    updates.forEach(u => Y.applyUpdate(doc, unhex(u)))
    out('dump', dump(doc, roots.split(',')))
    out('sv', hex(Y.encodeStateVector(doc)))
    out('state', hex(Y.encodeStateAsUpdate(doc)))
  },
  // Appends at the end of a list, after trailing deletions and across
  // transactions whose items merge; prints the state.
  appends: () => {
    const doc = newDoc(7)
    const list = doc.getMap('m').set('list', new Y.Array())
    doc.transact(() => { for (let i = 0; i < 5; i++) list.insert(list.length, [`a${i}`]) })
    doc.transact(() => { list.delete(3, 2); list.insert(list.length, ['b']) })
    doc.transact(() => { list.push(['c', 'd']); list.delete(list.length - 1, 1); list.insert(list.length, [new Y.Map([['k', 1]])]) })
    doc.transact(() => { list.delete(0, list.length); list.insert(list.length, ['e']); list.insert(0, ['f']); list.insert(list.length, ['g']) })
    out('state', hex(Y.encodeStateAsUpdate(doc)))
  },
  // Two updates of one client, for delivery out of order.
  sequence: () => {
    const doc = newDoc(3)
    const updates = []
    doc.on('update', u => updates.push(u))
    const m = doc.getMap('m')
    m.set('a', 1)
    m.set('b', 2)
    m.delete('a')
    const arr = new Y.Array()
    m.set('list', arr)
    arr.insert(0, ['x', 'y', 'z'])
    arr.delete(1, 1)
    updates.forEach(u => out('update', hex(u)))
    out('merged', hex(Y.mergeUpdates([updates[0], updates[2], updates[4]])))
    out('dump', dump(doc, ['m']))
  }
}

const [name, ...args] = process.argv.slice(2)
cases[name](...args)

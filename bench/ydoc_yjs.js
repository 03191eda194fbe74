// The Yjs side of bench/ydoc.cpp: the same workload, printed as "name value" lines
// (milliseconds, and bytes of heap per cell). Run with --expose-gc.
const Y = require('yjs')
const { performance } = require('perf_hooks')

const CELLS = 100000
const EDITS = 1000
const key = (i) => {
  const h = (n) => (n >>> 0).toString(16).padStart(8, '0')
  return h(0x5a17) + h(1) + h(2) + h(3) + ':' + h(i * 2654435761) + h(i) + h(~i) + h(i ^ 0xabcdef)
}
const time = (name, f, repeat = 5) => {
  let best = Infinity
  let result
  for (let r = 0; r < repeat; r++) {
    const start = performance.now()
    result = f()
    best = Math.min(best, performance.now() - start)
  }
  console.log(`${name} ${best.toFixed(3)}`)
  return result
}
const build = () => {
  const doc = new Y.Doc()
  doc.clientID = 1
  const cells = doc.getMap('cells')
  doc.transact(() => {
    for (let i = 0; i < CELLS; i++) {
      const cell = new Y.Map()
      cells.set(key(i), cell)
      cell.set('v', i * 1.5)
      if (i % 3 === 0) cell.set('t', 'text ' + i)
    }
  })
  return doc
}

global.gc()
const heapBefore = process.memoryUsage().heapUsed
const kept = build()
global.gc()
console.log(`bytes_per_cell ${((process.memoryUsage().heapUsed - heapBefore) / CELLS).toFixed(1)}`)

const doc = time('write', build)
const state = time('encode', () => Y.encodeStateAsUpdate(doc))
time('apply', () => {
  const fresh = new Y.Doc()
  Y.applyUpdate(fresh, state)
  return fresh
})
const half = Y.encodeStateVector(new Map([[1, Math.floor(Y.getState(doc.store, 1) / 2)]]))
time('diff', () => Y.encodeStateAsUpdate(doc, half))
// Each edit travels as the diff against the state vector before it, as replicas sync.
const edits = []
for (let e = 0; e < EDITS; e++) {
  const before = Y.encodeStateVector(doc)
  doc.getMap('cells').set(key(e * 97 % CELLS), new Y.Map([['v', e]]))
  edits.push(Y.encodeStateAsUpdate(doc, before))
}
let bestEdits = Infinity
for (let r = 0; r < 5; r++) {
  const replica = new Y.Doc()
  Y.applyUpdate(replica, state)
  const start = performance.now()
  edits.forEach(u => Y.applyUpdate(replica, u))
  bestEdits = Math.min(bestEdits, performance.now() - start)
}
console.log(`edits ${bestEdits.toFixed(3)}`)

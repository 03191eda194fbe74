// Prints the "sheets" root of a document state as Yjs reads it: one line of
// JSON, object keys sorted. Usage: node doc_maps_oracle.js <hex state>
const Y = require('yjs')

const sorted = (v) => {
  if (Array.isArray(v)) return v.map(sorted)
  if (v !== null && typeof v === 'object') {
    const out = {}
    for (const k of Object.keys(v).sort()) out[k] = sorted(v[k])
    return out
  }
  return v
}

const doc = new Y.Doc()
Y.applyUpdate(doc, new Uint8Array(Buffer.from(process.argv[2], 'hex')))
process.stdout.write(JSON.stringify(sorted(doc.getMap('sheets').toJSON())) + '\n')

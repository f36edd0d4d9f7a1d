// Where the memory of a start goes, not a test: each process's resident
// memory by the kind of mapping it sits in, at the first frame of the
// settled editor, a second later (where the page benchmark reads its peak)
// and once the palettes' staged fields are all made; the engine's own
// memory categories; and the JavaScript heap at the first frame, from a heap
// snapshot of the inspector, by the class of its cells. Run through
// tests/bench/page/profile_run.
//
// QUILLARY_HEAP_ROUNDS: starts (default 3); the figures are medians.
import { execFileSync } from 'node:child_process'
import { readFileSync } from 'node:fs'
import { sleep } from '../../e2e/helpers.js'
import { median } from './figures.js'
import { startProgram, untilSettled } from './inspectedProgram.js'
import { connectInspector } from './inspector.js'

const ROUNDS = Number(process.env.QUILLARY_HEAP_ROUNDS ?? 3)
const line = (text) => console.log(`bench: ${text}`)
const MIB = 1024 * 1024

// A mapping's kind, from its path.
const KINDS = [
  ['Mesa software GL and LLVM', /libLLVM|swrast_dri|libgallium|_mesa\.so|libglapi/],
  ['WebKit and JavaScriptCore', /libwebkit2gtk|libjavascriptcoregtk/],
  ['fonts', /\.(ttf|ttc|otf|woff2?)$|fontconfig/],
  ['speech synthesis (flite)', /libflite/],
  ['shared memory', /^\/(SYSV|memfd:|dev\/shm)/],
  ['other libraries and files', /^\//],
  ['anonymous (engine heaps, JavaScript, DOM, style, malloc)', /./],
]

function residentByKind(pid) {
  const kinds = new Map(KINDS.map(([kind]) => [kind, 0]))
  let kind = null
  for (const text of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const mapping = text.match(/^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/)
    if (mapping) kind = KINDS.find(([, pattern]) => pattern.test(mapping[1] || '[anon]'))[0]
    else if (text.startsWith('Rss:')) kinds.set(kind, kinds.get(kind) + Number(text.split(/\s+/)[1]) * 1024)
  }
  return kinds
}

function processes(program) {
  const children = (name) =>
    execFileSync('pgrep', ['-P', String(program.child.pid), name], { encoding: 'utf8' })
      .trim()
      .split('\n')[0]
  return { program: program.child.pid, web: children('WebKitWebProces'), network: children('WebKitNetworkPr') }
}

const fieldCount = async (page) =>
  (await page.send('Runtime.evaluate', { expression: `document.querySelectorAll('math-field').length` })).result.value

// Resident memory of the three processes, with the page's field count.
async function moment(program, page) {
  const memory = Object.fromEntries(
    Object.entries(processes(program)).map(([name, pid]) => [name, residentByKind(pid)]),
  )
  return { memory, fields: await fieldCount(page) }
}

// The snapshot's live cells by class: [class, count, bytes].
function cellsByClass(snapshot) {
  const { nodes, nodeClassNames } = JSON.parse(snapshot)
  const classes = new Map()
  // Each node: id, size, class name index, flags.
  for (let i = 0; i < nodes.length; i += 4) {
    const name = nodeClassNames[nodes[i + 2]]
    const [count, bytes] = classes.get(name) ?? [0, 0]
    classes.set(name, [count + 1, bytes + nodes[i + 1]])
  }
  return classes
}

const CELL_GROUPS = [
  ['bytecode and code of the functions that ran', /CodeBlock|Executable$|SymbolTable/],
  ['strings', /^string$/],
  ['structures (object shapes)', /^Structure|PropertyTable/],
  ['plain objects, arrays, functions, scopes', /^(Object|Array|Function|Immutable Butterfly|JSLexicalEnvironment)$/],
  ['DOM and CSS wrappers', /^(HTML|SVG|CSS|DOM|Text|Comment|Shadow|Node|Element|Event)/],
  ['the rest (library classes, maps, sets, promises)', /./],
]

// A second after the first frame, and once the staged fields are made.
async function timedStart() {
  const program = startProgram()
  try {
    const page = await connectInspector(program.port)
    await untilSettled(page)
    await sleep(1000)
    const second = await moment(program, page)
    // Staged fields come a batch per idle slot: done when the count holds
    // for a second.
    let count = -1
    while (count !== (count = await fieldCount(page))) await sleep(1000)
    const staged = await moment(program, page)
    page.close()
    return { second, staged }
  } finally {
    program.stop()
  }
}

async function profileOnce() {
  const program = startProgram()
  try {
    const page = await connectInspector(program.port)
    const categories = []
    page.on('Memory.trackingUpdate', ({ event }) => categories.push(event))
    await page.send('Memory.startTracking')
    await untilSettled(page)
    const first = await moment(program, page)
    // The engine reports its categories about once a second; the first
    // report after the frame stands for it.
    const reported = categories.length
    while (categories.length === reported) await sleep(20)
    const engine = new Map(categories.at(-1).categories.map(({ type, size }) => [type, size]))
    await page.send('Memory.stopTracking')
    await page.send('Heap.enable')
    const { snapshotData } = await page.send('Heap.snapshot')
    page.close()
    return { first, engine, cells: cellsByClass(snapshotData) }
  } finally {
    program.stop()
  }
}

const mib = (bytes) => (bytes / MIB).toFixed(1).padStart(7)

const runs = []
// The snapshot takes its time: the moments after the frame come from a
// start of their own.
for (let round = 0; round < ROUNDS; round++) runs.push({ ...(await profileOnce()), ...(await timedStart()) })

line(`heap profile, ${ROUNDS} starts (medians, MiB):`)
line(
  `resident memory by mapping: at the first frame / a second later / every staged field made (read-only fields: ${median(runs.map((r) => r.first.fields))} / ${median(runs.map((r) => r.second.fields))} / ${median(runs.map((r) => r.staged.fields))})`,
)
for (const name of ['program', 'web', 'network']) {
  const total = (at) => median(runs.map((r) => [...r[at].memory[name].values()].reduce((a, b) => a + b, 0)))
  line(`  ${name} process ${mib(total('first'))} / ${mib(total('second'))} / ${mib(total('staged'))}`)
  for (const [kind] of KINDS) {
    const at = (when) => median(runs.map((r) => r[when].memory[name].get(kind)))
    if (at('staged') >= MIB / 2)
      line(`    ${kind.padEnd(58)} ${mib(at('first'))} / ${mib(at('second'))} / ${mib(at('staged'))}`)
  }
}
line("the engine's own categories, first report after the first frame:")
for (const type of runs[0].engine.keys()) {
  const size = median(runs.map((r) => r.engine.get(type) ?? 0))
  if (size) line(`  ${type.padEnd(58)} ${mib(size)}`)
}
const classes = new Map()
for (const run of runs)
  for (const [name, [count, bytes]] of run.cells) classes.set(name, [...(classes.get(name) ?? []), { count, bytes }])
for (const values of classes.values()) while (values.length < ROUNDS) values.push({ count: 0, bytes: 0 })
const bytesOf = (name) => median(classes.get(name).map((v) => v.bytes))
const cellTotal = median(runs.map((r) => [...r.cells.values()].reduce((sum, [, bytes]) => sum + bytes, 0)))
line(`JavaScript heap at the first frame, live cells of a heap snapshot: ${mib(cellTotal).trim()} MiB`)
const groups = new Map()
for (const name of classes.keys()) {
  const [group] = CELL_GROUPS.find(([, pattern]) => pattern.test(name))
  groups.set(group, (groups.get(group) ?? 0) + bytesOf(name))
}
for (const [group, bytes] of [...groups].sort((a, b) => b[1] - a[1])) line(`  ${group.padEnd(58)} ${mib(bytes)}`)
line('  the 12 largest classes:')
for (const name of [...classes.keys()].sort((a, b) => bytesOf(b) - bytesOf(a)).slice(0, 12))
  line(
    `    ${name.slice(0, 40).padEnd(40)} ${String(median(classes.get(name).map((v) => v.count))).padStart(7)} cells ${mib(bytesOf(name))}`,
  )

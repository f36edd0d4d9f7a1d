// Where the page's start goes, not a test: a profile of the web process's
// main thread from navigation start to the first paint after the page shows
// its start-up formula in its fonts and the palette bar drawn, taken through
// the engine's own inspector (Timeline records, the JavaScript sampling
// profiler, the heap's collections). Run through
// tests/bench/page/profile_run, which builds the page once more with source
// maps (the same chunks) so that each sample is put to its module.
//
// The inspector can only attach to a running page, so each profiled start
// is a reload of the page with the memory cache off, in a fresh program each
// round: the page's own work as at a real start, without the process's
// start (which the bare window measures). Parse and bytecode-compile times
// come from one real start with the engine's own reports of them
// (JSC_reportParseTimes, JSC_reportBytecodeCompileTimes), cut when the page
// is settled.
//
// QUILLARY_PROFILE_ROUNDS: profiled starts (default 5); the figures are
// medians over them. QUILLARY_PROFILE_MAPS: the source-mapped build.
import { readFileSync, readdirSync } from 'node:fs'
import { join } from 'node:path'
import { SourceMapConsumer } from 'source-map-js'
import { sleep } from '../../e2e/helpers.js'
import { median } from './figures.js'
import { SETTLED, startProgram, untilSettled } from './inspectedProgram.js'
import { connectInspector } from './inspector.js'

const ROUNDS = Number(process.env.QUILLARY_PROFILE_ROUNDS ?? 5)
const { QUILLARY_DIST: dist, QUILLARY_PROFILE_MAPS: maps } = process.env
const line = (text) => console.log(`bench: ${text}`)

// Runs before the page's scripts: marks where navigation started in the
// timeline's clock, then checks once per frame for the settled page.
const BOOTSTRAP = `console.timeStamp('profile-start ' + performance.now())
  const check = () => (${SETTLED} ? console.timeStamp('profile-settled') : requestAnimationFrame(check))
  requestAnimationFrame(check)`

// Script, style, layout, paint: the Timeline record types by kind.
const KIND = {
  EvaluateScript: 'script: top-level evaluation',
  FunctionCall: 'script: callbacks (promises, events, timers, frames)',
  EventDispatch: 'script: callbacks (promises, events, timers, frames)',
  TimerFire: 'script: callbacks (promises, events, timers, frames)',
  FireAnimationFrame: 'script: callbacks (promises, events, timers, frames)',
  ObserverCallback: 'script: callbacks (promises, events, timers, frames)',
  RecalculateStyles: 'style',
  InvalidateStyles: 'style',
  Layout: 'layout',
  InvalidateLayout: 'layout',
  Paint: 'paint',
  Composite: 'paint',
}

async function profileOnce() {
  const program = startProgram()
  try {
    const page = await connectInspector(program.port)
    const records = []
    const collections = []
    const fonts = new Map()
    let samples = null
    let settled
    const settledSeen = new Promise((resolve) => (settled = resolve))
    const isSettled = (r) =>
      (r.type === 'TimeStamp' && r.data?.message === 'profile-settled') || (r.children ?? []).some(isSettled)
    page.on('Timeline.eventRecorded', ({ record }) => {
      records.push(record)
      if (isSettled(record)) settled()
    })
    page.on('Heap.garbageCollected', ({ collection }) => collections.push(collection))
    page.on('ScriptProfiler.trackingComplete', (params) => (samples = params.samples))
    page.on('Network.requestWillBeSent', ({ requestId, request, timestamp }) => {
      if (/\.(woff2?|ttf)$/.test(request.url)) fonts.set(requestId, { url: request.url, start: timestamp })
    })
    page.on('Network.loadingFinished', ({ requestId, timestamp }) => {
      if (fonts.has(requestId)) fonts.get(requestId).end = timestamp
    })
    // The first start is not profiled; its page has to be up to reload it.
    await untilSettled(page)
    await page.send('Page.enable')
    await page.send('Network.enable')
    await page.send('Network.setResourceCachingDisabled', { disabled: true })
    await page.send('Heap.enable')
    await page.send('Page.setBootstrapScript', { source: BOOTSTRAP })
    // Enabled before its instruments are set: enabling resets them.
    await page.send('Timeline.enable')
    await page.send('Timeline.setInstruments', { instruments: ['ScriptProfiler', 'Timeline'] })
    await page.send('Timeline.setAutoCaptureEnabled', { enabled: true })
    await page.send('Page.reload', { ignoreCache: true })
    let timer
    const late = new Promise(
      (resolve, reject) => (timer = setTimeout(() => reject(new Error('page not settled after reload')), 20000)),
    )
    await Promise.race([settledSeen, late])
    clearTimeout(timer)
    await sleep(300)
    await page.send('Timeline.stop')
    await page.send('ScriptProfiler.stopTracking')
    for (let tries = 0; !samples && tries < 100; tries++) await sleep(50)
    page.close()
    return { records, collections, samples, fonts: [...fonts.values()] }
  } finally {
    program.stop()
  }
}

// The window: from navigation start to the end of the first paint that
// follows the settled mark.
function window(records) {
  const flat = []
  const walk = (r) => (flat.push(r), (r.children ?? []).forEach(walk))
  records.forEach(walk)
  const start = flat.find((r) => r.type === 'TimeStamp' && r.data?.message?.startsWith('profile-start'))
  const settledAt = flat.find((r) => r.type === 'TimeStamp' && r.data?.message === 'profile-settled')
  const navigation = start.startTime - Number(start.data.message.split(' ')[1]) / 1000
  const paint = flat
    .filter((r) => r.type === 'Paint' && r.startTime >= settledAt.startTime)
    .sort((a, b) => a.startTime - b.startTime)[0]
  return { from: navigation, to: paint?.endTime ?? settledAt.startTime }
}

const clip = (a, b, { from, to }) => Math.max(0, Math.min(b, to) - Math.max(a, from))

function byKind(records, collections, span) {
  const kinds = new Map()
  const add = (kind, ms) => kinds.set(kind, (kinds.get(kind) ?? 0) + ms)
  // Self time: a record's span less the spans of its children.
  const walk = (r) => {
    const children = r.children ?? []
    if (r.endTime !== undefined && KIND[r.type]) {
      const own =
        clip(r.startTime, r.endTime, span) -
        children.reduce((sum, c) => sum + (c.endTime !== undefined ? clip(c.startTime, c.endTime, span) : 0), 0)
      add(KIND[r.type], own * 1000)
    } else if (r.endTime !== undefined && r.type !== 'RenderingFrame' && r.type !== 'TimeStamp')
      add(
        `other: ${r.type}`,
        (clip(r.startTime, r.endTime, span) -
          children.reduce((sum, c) => sum + (c.endTime !== undefined ? clip(c.startTime, c.endTime, span) : 0), 0)) *
          1000,
      )
    children.forEach(walk)
  }
  records.forEach(walk)
  const recorded = [...kinds.values()].reduce((a, b) => a + b, 0)
  add('no record (module fetch and parse, HTML, waiting)', (span.to - span.from) * 1000 - recorded)
  const gc = collections.reduce((sum, c) => sum + clip(c.startTime, c.endTime, span), 0) * 1000
  return { kinds, gc }
}

// Source-mapped chunks of the profile build, where they equal the served ones.
function loadMaps() {
  const consumers = new Map()
  const assets = join(maps, 'assets')
  for (const file of readdirSync(assets).filter((f) => f.endsWith('.js'))) {
    let served
    try {
      served = readFileSync(join(dist, 'assets', file), 'utf8')
    } catch {
      continue
    }
    if (served !== readFileSync(join(assets, file), 'utf8')) continue
    consumers.set(file, new SourceMapConsumer(JSON.parse(readFileSync(join(assets, `${file}.map`), 'utf8'))))
  }
  return consumers
}

const MODULES = [
  [/\/mathjax-full\/js\/output\/(svg|common)\/fonts\//, 'MathJax: SVG font data'],
  [/\/mathjax-full\/js\/output\//, 'MathJax: SVG output'],
  [/\/mathjax-full\/js\/input\/|\/mhchemparser\//, 'MathJax: TeX input and packages'],
  [/\/mathjax-full\//, 'MathJax: core, adaptor, handler'],
  [/\/mathlive\//, 'MathLive'],
  [/\/@vue\/compiler-/, 'Vue: template compiler'],
  [/\/(@vue|vue)\//, 'Vue: runtime'],
  [/\/@element-plus\/icons-vue\//, 'Element Plus: icons'],
  [
    /\/(element-plus|@element-plus|@floating-ui|@popperjs|lodash-es|lodash|@vueuse|@ctrl|async-validator|dayjs|memoize-one|normalize-wheel-es)\//,
    'Element Plus',
  ],
  [/\/pinia\//, 'pinia'],
  [/\/katex\//, 'KaTeX'],
  [/virtual:palette-markup/, 'palette markup (built)'],
  [/\/web\/src\/data\/|formulaData/, 'our page code: data files'],
  [/\/web\/src\//, 'our page code'],
]

// A frame's place in the sources: null outside the served chunks, else the
// mapped position ({ source, line, name }) or a text that says why there is
// none ({ missing }).
function sourceOf(frame, consumers) {
  const file = frame.url?.match(/\/assets\/([^/?#]+\.js)/)?.[1]
  if (!file) return null
  const consumer = consumers.get(file)
  if (!consumer) return { missing: `chunk ${file} (no map)` }
  const at = consumer.originalPositionFor({ line: frame.line, column: Math.max(0, frame.column - 1) })
  return at.source ? at : { missing: `chunk ${file} (unmapped)` }
}

function moduleOf(frame, consumers) {
  const found = sourceOf(frame, consumers)
  if (!found) return null
  if (found.missing) return found.missing
  const { source } = found
  return MODULES.find(([pattern]) => pattern.test(source))?.[1] ?? `other: ${source.replace(/^.*node_modules\//, '')}`
}

// The module of a sample's innermost frame in a served chunk: a sample in
// the engine's own code counts for the module that called it.
function innermostModule(trace, consumers) {
  for (const frame of trace.stackFrames) {
    const module = moduleOf(frame, consumers)
    if (module) return module
  }
  return null
}

// The engine stamps the samples it takes while the page loads with 0 (those
// after, with their time): they count in the window, each as one sampling
// interval. Tracking starts just before the reload, on an idle page.
const SAMPLE_MS = 1
// The samples of the window, counted by what `owner` names for each (none
// for null).
function countSamples(samples, span, owner) {
  const counts = new Map()
  for (const trace of samples.stackTraces) {
    if (!(trace.timestamp === 0 || (trace.timestamp >= span.from && trace.timestamp <= span.to))) continue
    const name = owner(trace)
    if (name !== null) counts.set(name, (counts.get(name) ?? 0) + SAMPLE_MS)
  }
  return counts
}

const byModule = (samples, span, consumers) =>
  countSamples(
    samples,
    span,
    (trace) =>
      innermostModule(trace, consumers) ??
      (trace.stackFrames.length
        ? `engine code: ${trace.stackFrames[0].name || '(anonymous)'}`
        : 'engine code: no frame'),
  )

// The same samples by the innermost function of a served chunk, named by
// its source file and line.
const byFunction = (samples, span, consumers) =>
  countSamples(samples, span, (trace) => {
    for (const frame of trace.stackFrames) {
      const at = sourceOf(frame, consumers)
      if (!at) continue
      if (at.missing) return at.missing
      const file = at.source.replace(/^.*node_modules\//, '').replace(/^.*\/web\/src\//, '')
      return `${file}:${at.line} ${at.name ?? frame.name ?? ''}`.trim()
    }
    return null
  })

// The same samples by the page code that led to them: the innermost frame
// of our own page code, the component or module whose work (with the
// libraries it calls) the sample is part of; samples with no page frame on
// their stack go under the module of their innermost frame.
const byPageFile = (samples, span, consumers) =>
  countSamples(samples, span, (trace) => {
    for (const frame of trace.stackFrames) {
      const source = sourceOf(frame, consumers)?.source
      if (source && /\/web\/src\//.test(source))
        return `${source.replace(/^.*\/web\/src\//, '')}: ${frame.name || '(anonymous)'}`
    }
    return `no page frame: ${innermostModule(trace, consumers) ?? 'engine code'}`
  })

// One real start: parse and bytecode-compile times the engine reports, up
// to the moment the page is settled (asked every 50 ms).
async function parseAndCompile() {
  const program = startProgram({ JSC_reportParseTimes: '1', JSC_reportBytecodeCompileTimes: '1' })
  let text = ''
  program.child.stderr.on('data', (chunk) => (text += chunk))
  try {
    const page = await connectInspector(program.port)
    let at
    for (;;) {
      const { result } = await page.send('Runtime.evaluate', {
        expression: `${SETTLED} && performance.now()`,
        returnByValue: true,
      })
      if (result.value) {
        at = result.value
        break
      }
      await sleep(50)
    }
    const until = text
    page.close()
    const sum = (pattern) => [...until.matchAll(pattern)].reduce((s, m) => s + Number(m[1]), 0)
    return { at, parse: sum(/^Parsed .* in ([\d.]+) ms\.$/gm), compile: sum(/^Compiled .* in ([\d.]+) ms\.$/gm) }
  } finally {
    program.stop()
  }
}

// Rows under 2 ms go together.
function table(title, rows, total) {
  line(title)
  const kept = new Map()
  for (const [name, values] of rows) {
    const group = median(values) >= 2 ? name : name.startsWith('engine code') ? 'engine code: the rest' : 'the rest'
    const sums = kept.get(group) ?? values.map(() => 0)
    kept.set(
      group,
      sums.map((sum, i) => sum + values[i]),
    )
  }
  for (const [name, values] of [...kept].sort((a, b) => median(b[1]) - median(a[1]))) {
    const ms = median(values)
    line(`  ${name.padEnd(56)} ${ms.toFixed(0).padStart(6)} ms  ${((ms / total) * 100).toFixed(1).padStart(5)} %`)
  }
}
// The rows with the most time, as a mean over the rounds: one function's
// share is too small for a median.
function topRows(title, rows, count, total) {
  line(title)
  const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length
  for (const [name, values] of [...rows].sort((a, b) => mean(b[1]) - mean(a[1])).slice(0, count)) {
    const ms = mean(values)
    line(
      `  ${name.slice(0, 80).padEnd(80)} ${ms.toFixed(1).padStart(6)} ms  ${((ms / total) * 100).toFixed(1).padStart(5)} %`,
    )
  }
}
const gather = (into, map) => {
  for (const [k, v] of map) into.set(k, [...(into.get(k) ?? []), v])
}

const consumers = loadMaps()
const kinds = new Map()
const modules = new Map()
const pageFiles = new Map()
const functions = new Map()
const windows = []
const gcs = []
const fontSpans = []
for (let round = 0; round < ROUNDS; round++) {
  const run = await profileOnce()
  const span = window(run.records)
  const ms = (span.to - span.from) * 1000
  windows.push(ms)
  const kind = byKind(run.records, run.collections, span)
  gather(kinds, kind.kinds)
  gcs.push(kind.gc)
  const module = byModule(run.samples, span, consumers)
  const sampled = [...module.values()].reduce((a, b) => a + b, 0)
  module.set('no JavaScript running', ms - sampled)
  gather(modules, module)
  gather(pageFiles, byPageFile(run.samples, span, consumers))
  gather(functions, byFunction(run.samples, span, consumers))
  fontSpans.push(run.fonts.filter((f) => f.end && f.start <= span.to).length)
}
// A row missing from a round counts 0 there.
for (const rows of [kinds, modules, pageFiles, functions])
  for (const values of rows.values()) while (values.length < ROUNDS) values.push(0)

const total = median(windows)
line(
  `start-up profile, ${ROUNDS} reloads: navigation start to the first paint of the settled page, median ${total.toFixed(0)} ms (min ${Math.min(...windows).toFixed(0)}, max ${Math.max(...windows).toFixed(0)})`,
)
table("main thread by kind (self time of the engine's records; medians):", kinds, total)
line(
  `  of which garbage collection (inside the records above)      ${median(gcs).toFixed(0).padStart(6)} ms  ${((median(gcs) / total) * 100).toFixed(1).padStart(5)} %`,
)
line(`  font files loaded before that paint: ${median(fontSpans)}`)
table(
  "main thread by module (JavaScript samples, each put to the innermost frame of the page's code; medians):",
  modules,
  total,
)
table(
  'the same samples by the page code that led to them (innermost frame in web/src, with the library code it called; medians):',
  pageFiles,
  total,
)
topRows('the 30 functions with the most samples (innermost frame of a served chunk; means):', functions, 30, total)
const cold = await parseAndCompile()
line(
  `one real start, to the settled page (${cold.at.toFixed(0)} ms after navigation start): parse ${cold.parse.toFixed(0)} ms, bytecode compile ${cold.compile.toFixed(0)} ms`,
)

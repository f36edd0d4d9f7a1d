// Figures for the page, not a test. Run through tests/bench/page/run, which
// builds the helpers and provides the display.
//
// Start-up: from the fork of the process to the first frame on screen that
// equals the settled window, formula and fonts drawn (frame_probe watches the
// X server's damage; nothing is asked of the program meanwhile). Two floors
// run beside the program: a bare WebKitGTK window of ours on a page of one
// coloured block (timed to its first frame showing the block), and the same
// window on our dist/ read from plain files (no asset table, no
// shell). Confirm: from a click on the confirm button to the hand-off line,
// for five formulas, the first confirm of each process, a second after its
// frame was shown. Memory: the summed peak resident sets of each program's
// processes just before that click.
//
// Each round starts every configuration once, in an order rotated round by
// round; the first round only warms caches and is dropped. Ratios are taken
// round by round against the floors of the same round, so a machine that
// slows down for a while slows both sides.
//
// QUILLARY_BENCH_ROUNDS: measured rounds (default 11).
// QUILLARY_BENCH_VARIANTS: more configurations of the program to set beside
//   it, "NAME:VAR=VALUE,VAR=VALUE;NAME:..." (environment) or "NAME:@BINARY"
//   (another build), e.g. "no-dmabuf:WEBKIT_DISABLE_DMABUF_RENDERER=1".
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, relative } from 'node:path'
import { makeHome, startApp } from '../../e2e/helpers.js'
import { probeRun as probeProgram } from './frameProbe.js'
import { median } from './figures.js'

const ROUNDS = Number(process.env.QUILLARY_BENCH_ROUNDS ?? 11)
const IDLE_MS = 1000
const { QUILLARY_BINARY: program, QUILLARY_BARE_WINDOW: bare, QUILLARY_DIST: dist } = process.env
const probe = process.env.QUILLARY_FRAME_PROBE
const work = mkdtempSync(join(tmpdir(), 'quillary-bench-'))

const FORMULAS = {
  'x^2': 'x^2',
  quadratic: 'x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}',
  '3x3 matrix': '\\begin{pmatrix} a & b & c \\\\ d & e & f \\\\ g & h & i \\end{pmatrix}',
  chemical: '2\\mathrm{H_2} + \\mathrm{O_2} \\xrightarrow{\\text{点燃}} 2\\mathrm{H_2O}',
  aligned: '\\begin{aligned} f(x) &= (x+1)^2 \\\\ &= x^2 + 2x + 1 \\\\ &\\geq 0 \\end{aligned}',
}

// The floor's page shows one coloured block: a white page would equal the
// web view's own white background, which GTK draws when the window maps,
// before the page has loaded (measured: matched about 1 s before the load
// started), so its first frame would be an earlier event than the program's.
const blockPage = join(work, 'block')
mkdirSync(blockPage)
writeFileSync(
  join(blockPage, 'index.html'),
  '<!doctype html><html><head><title></title></head><body><div style="width:120px;height:40px;background:#626aef"></div></body></html>',
)

const HANDOFF = '{"path":'
const configs = [
  { name: 'bare window, block page', floor: true, block: true, binary: bare, args: () => [blockPage] },
  { name: 'bare window, dist/', floor: true, binary: bare, args: () => [dist], line: 'save_svg' },
  // The renderer settings the program picks for itself without a GPU.
  {
    name: 'bare window, block, as set',
    floor: true,
    block: true,
    binary: bare,
    args: () => [blockPage],
    env: { WEBKIT_DISABLE_DMABUF_RENDERER: '1', WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
  },
  { name: 'quillary', binary: program, args: (out) => ['path', out], line: HANDOFF, formula: 'quadratic' },
]
for (const spec of (process.env.QUILLARY_BENCH_VARIANTS ?? '').split(';').filter(Boolean)) {
  const [name, setting] = [spec.slice(0, spec.indexOf(':')), spec.slice(spec.indexOf(':') + 1)]
  const env = setting.startsWith('@') ? {} : Object.fromEntries(setting.split(',').map((s) => s.split('=')))
  const binary = setting.startsWith('@') ? setting.slice(1) : program
  configs.push({
    name: `quillary ${name}`,
    variant: true,
    binary,
    env,
    args: (out) => ['path', out],
    line: HANDOFF,
    formula: 'quadratic',
  })
}
for (const formula of Object.keys(FORMULAS).filter((f) => f !== 'quadratic')) {
  const args = (out) => ['latex', FORMULAS[formula], 'path', out]
  configs.push({ name: `quillary latex ${formula}`, binary: program, args, line: HANDOFF, formula })
}
for (const [i, config] of configs.entries()) {
  config.home = makeHome()
  config.out = join(config.home.home, 'out')
  config.reference = join(work, `reference-${i}`)
}

const probeRun = (config, ...args) =>
  probeProgram(
    probe,
    { binary: config.binary, argv: config.args(config.out), env: { ...config.home.env, ...config.env } },
    ...args,
  )

// Where the confirm button is, in window pixels, asked once of the program's
// page; every configuration that clicks shows the same page.
async function confirmButton() {
  const app = await startApp({ args: ['path', join(work, 'out')] })
  try {
    for (;;) {
      const at = await app.driver.executeScript(`const b = document.querySelector('.custom-btn')
        if (!b) return null
        const r = b.getBoundingClientRect(), zoom = Number(document.body.style.zoom || 1)
        return [Math.round((r.left + r.width / 2) * zoom), Math.round((r.top + r.height / 2) * zoom)]`)
      if (at) return at
      await new Promise((resolve) => setTimeout(resolve, 50))
    }
  } finally {
    await app.quit()
  }
}

async function measure(config, [x, y]) {
  const click = config.line ? [x, y, config.line] : [-1, -1, '-']
  try {
    return await probeRun(config, 'run', config.reference, IDLE_MS, ...click)
  } catch (failure) {
    line(`failed: ${config.name}: ${String(failure.stderr ?? failure).trim()}`)
    return null
  }
}

// The first Brotli decode of each asset, in one real start of the program.
async function decodeTimes() {
  const config = configs.find((c) => c.name === 'quillary')
  const log = join(work, 'decode.log')
  const env = { QUILLARY_BENCH_DECODE_LOG: log, LD_PRELOAD: process.env.QUILLARY_DECODE_TIMING }
  await probeRun({ ...config, env }, 'run', config.reference, 0, -1, -1, '-')
  const names = new Map()
  const walk = (dir) =>
    readdirSync(dir).forEach((entry) => {
      const path = join(dir, entry)
      if (statSync(path).isDirectory()) return walk(path)
      const size = statSync(path).size
      names.set(size, [...(names.get(size) ?? []), `/${relative(dist, path)}`])
    })
  walk(dist)
  return readFileSync(log, 'utf8')
    .trim()
    .split('\n')
    .map((line) => line.split(' ').map(Number))
    .map(([bytes, us]) => ({ bytes, us, name: (names.get(bytes) ?? ['?']).join(' or ') }))
}

const spread = (values, digits = 0, unit = '') => {
  if (!values.length) return 'no runs'
  const f = (v) => `${v.toFixed(digits)}${unit}`
  return `${f(Math.min(...values))} / ${f(median(values))} / ${f(Math.max(...values))}`
}
const line = (text) => console.log(`bench: ${text}`)

const button = await confirmButton()
for (const config of configs) {
  // The floor's page is two colours; the editor is many.
  const settled = await probeRun(config, 'capture', config.reference, 15000, config.block ? 2 : 16)
  if (settled.unstable > 0)
    line(`${config.name}: ${settled.unstable} pixels left out of the comparison (still changing when settled)`)
}

const rounds = []
for (let r = 0; r <= ROUNDS; r++) {
  const round = new Map()
  for (let k = 0; k < configs.length; k++) {
    const config = configs[(r + k) % configs.length]
    round.set(config, await measure(config, button))
  }
  if (r > 0) rounds.push(round) // the first round warms caches and is dropped
}

const [blockFloor, distFloor, sameSettings, unchanged] = configs
const values = (config, key) => rounds.map((round) => round.get(config)?.[key]).filter((v) => v != null)
const ratios = (config, floor, key) =>
  rounds
    .filter((round) => round.get(config) && round.get(floor))
    .map((round) => round.get(config)[key] / round.get(floor)[key])

const perRound = (config, floor, key) =>
  ratios(config, floor, key)
    .map((r) => r.toFixed(2))
    .join(' ')

line(`page: ${rounds.length} rounds after a dropped warm-up; min / median / max`)
line('start-up, fork to the settled frame (formula drawn in its fonts):')
for (const config of configs.filter((c) => !c.name.startsWith('quillary latex'))) {
  const failed = rounds.length - values(config, 'startup').length
  let text = `  ${config.name.padEnd(30)} ${spread(values(config, 'startup'), 0, ' ms').padEnd(28)}`
  if (config !== blockFloor) text += `x block page ${spread(ratios(config, blockFloor, 'startup'), 2)}`
  if (!config.floor)
    text += `   x bare dist/ ${spread(ratios(config, distFloor, 'startup'), 2)}   x block, as set ${spread(ratios(config, sameSettings, 'startup'), 2)}`
  line(failed ? `${text}   (${failed} runs failed)` : text)
  if (config !== blockFloor) line(`    per round, x block page: ${perRound(config, blockFloor, 'startup')}`)
  if (!config.floor) line(`    per round, x bare dist/: ${perRound(config, distFloor, 'startup')}`)
  if (!config.floor) line(`    per round, x block, as set: ${perRound(config, sameSettings, 'startup')}`)
  if (config.variant)
    line(
      `    x quillary ${spread(ratios(config, unchanged, 'startup'), 2)}, per round: ${perRound(config, unchanged, 'startup')}`,
    )
}
line(`confirm, click to the hand-off line (first confirm of the process, ${IDLE_MS} ms after the frame):`)
for (const config of configs.filter((c) => c.formula))
  line(`  ${config.formula.padEnd(12)} ${config.name.padEnd(30)} ${spread(values(config, 'confirm'), 1, ' ms')}`)
const five = configs.filter((c) => c.name === 'quillary' || c.name.startsWith('quillary latex'))
line(
  `  the five formulas together: ${spread(
    five.flatMap((c) => values(c, 'confirm')),
    1,
    ' ms',
  )}`,
)
line(`  ${'quadratic'.padEnd(12)} ${distFloor.name.padEnd(30)} ${spread(values(distFloor, 'confirm'), 1, ' ms')}`)
line('peak memory, all processes summed (VmHWM), at the editor:')
for (const config of configs.filter((c) => !c.name.startsWith('quillary latex'))) {
  const mib = values(config, 'peak_kib').map((k) => k / 1024)
  let text = `  ${config.name.padEnd(30)} ${spread(mib, 0, ' MiB').padEnd(28)} in ${median(values(config, 'processes'))} processes`
  if (config !== blockFloor) text += `   x block page ${spread(ratios(config, blockFloor, 'peak_kib'), 2)}`
  if (!config.floor) text += `   x block, as set ${spread(ratios(config, sameSettings, 'peak_kib'), 2)}`
  line(text)
  if (config !== blockFloor) line(`    per round, x block page: ${perRound(config, blockFloor, 'peak_kib')}`)
  const byProcess = ['program', 'web', 'network'].map(
    (kind) =>
      `${kind} ${spread(
        values(config, `peak_kib_${kind}`).map((k) => k / 1024),
        0,
      )}`,
  )
  line(`    by process, MiB: ${byProcess.join(', ')}`)
  if (config.variant) line(`    x quillary ${spread(ratios(config, unchanged, 'peak_kib'), 2)}`)
}

const decodes = await decodeTimes()
const total = decodes.reduce((sum, d) => sum + d.us, 0)
line(
  `first Brotli decode of each asset in one real start: ${decodes.length} decodes, ${(total / 1000).toFixed(1)} ms in all; the largest:`,
)
for (const d of [...decodes].sort((a, b) => b.us - a.us).slice(0, 6))
  line(`  ${(d.us / 1000).toFixed(2).padStart(6)} ms  ${d.bytes} bytes  ${d.name}`)
const kinds = new Map()
for (const d of decodes) {
  const kind = d.name.match(/\.(\w+)$/)?.[1] ?? '?'
  kinds.set(kind, [...(kinds.get(kind) ?? []), d])
}
line(
  `  by kind: ${[...kinds].map(([kind, ds]) => `${kind} ${ds.length} in ${(ds.reduce((sum, d) => sum + d.us, 0) / 1000).toFixed(2)} ms`).join(', ')}`,
)

// Figures for the palette bar, not a test. Start-up: from the fork of the
// process to the first frame on screen that equals its settled window (the
// field showing its formula in its fonts, and the bar drawn: its row of items
// and every symbol button), timed from outside by frame_probe, for the
// program, the same program built without the bar, and a bare WebKitGTK
// window of ours over the same dist/; the three run interleaved round by
// round, in an order rotated each round, the first round dropped as a
// warm-up. Popover: a click on a classification item to the frame that draws
// its tiles, once right after start-up and once after the page went idle,
// beside two frames with nothing to draw as the floor of the same moment.
// Run through tests/bench/page/palette_run, which builds what it needs.
//
// QUILLARY_BENCH_VARIANTS: other builds with the bar to start beside them,
//   "NAME:BINARY;NAME:BINARY".
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { makeHome, sleep, startApp, until } from '../../e2e/helpers.js'
import { probeRun } from './frameProbe.js'

const ROUNDS = Number(process.env.QUILLARY_BENCH_RUNS ?? 7)
const FORMULA = 'x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}'
const programs = [
  { name: 'with the bar', binary: process.env.QUILLARY_BINARY, args: [], bar: true },
  { name: 'without the bar', binary: process.env.QUILLARY_WITHOUT_BAR, args: [], bar: false },
  {
    name: 'bare WebKitGTK window',
    binary: process.env.QUILLARY_BARE_WINDOW,
    args: [process.env.QUILLARY_DIST],
    bar: true,
    bare: true,
  },
]
for (const spec of (process.env.QUILLARY_BENCH_VARIANTS ?? '').split(';').filter(Boolean)) {
  const at = spec.indexOf(':')
  programs.push({ name: spec.slice(0, at), binary: spec.slice(at + 1), args: [], bar: true })
}

const probe = process.env.QUILLARY_FRAME_PROBE
const work = mkdtempSync(join(tmpdir(), 'quillary-palette-bench-'))
for (const [i, program] of programs.entries()) {
  program.run = { binary: program.binary, argv: program.args, env: makeHome().env }
  program.reference = join(work, `reference-${i}`)
}

const SHOWN = `const [formula, bar] = arguments
  const f = document.getElementById('demo-field')
  const loaded = (style, family) => [...document.fonts].some((face) => face.family === family && face.style === style && face.weight === '400' && face.status === 'loaded')
  // A symbol button is drawn once it shows its formula, as a picture or in
  // its read-only field.
  const symbolDrawn = (b) => b.querySelector('.ML__latex') || b.querySelector('math-field')?.shadowRoot?.querySelector('.ML__latex')
  const buttons = [...document.querySelectorAll('.symbol-box-item-button')]
  const drawn = !bar || (document.querySelectorAll('.formula-classifications .item-box').length > 1 &&
    buttons.length > 0 && buttons.every(symbolDrawn))
  return f?.value === formula && loaded('normal', 'KaTeX_Main') && loaded('italic', 'KaTeX_Math') && drawn`

// Click to the frame after the one in which the popover and its last tile
// have their size: that frame has drawn them.
const OPEN = `const [id, done] = arguments
  const box = document.querySelector('[data-classification-id="' + id + '"]')
  const start = performance.now()
  box.click()
  const drawn = () => [...document.querySelectorAll('.el-popover')].find((p) => getComputedStyle(p).display !== 'none' && p.querySelector('.formula-template:last-of-type')?.getBoundingClientRect().width > 0)
  const frame = () => requestAnimationFrame(() => (drawn() ? requestAnimationFrame(() => done(performance.now() - start)) : frame()))
  frame()`
const FRAMES = `const done = arguments[0], start = performance.now()
  requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)))`
const CLOSE = `document.querySelector('[data-classification-id="' + arguments[0] + '"]').click()`

async function shown(program) {
  const app = await startApp({ home: makeHome(), args: program.args, env: { QUILLARY_BINARY: program.binary } })
  try {
    await until(
      () => app.driver.executeScript(SHOWN, FORMULA, program.bar),
      `${program.name} to show its formula`,
      120_000,
      5,
    )
    return app
  } catch (error) {
    await app.quit()
    throw error
  }
}

async function openings(app, ids) {
  const times = []
  for (const id of ids) {
    floor.push(await app.driver.executeAsyncScript(FRAMES))
    times.push(await app.driver.executeAsyncScript(OPEN, id))
    await app.driver.executeScript(CLOSE, id)
    await sleep(400)
  }
  return times
}

const IDS = ['02', '03', '04', '05', '06', '07', '08', '09', '10', '11', '12']
const starts = new Map(programs.map((p) => [p.name, []]))
const early = []
const idle = []
const floor = []
// The settled window of each, once: a page of many colours, not the blank window.
for (const program of programs) await probeRun(probe, program.run, 'capture', program.reference, 15000, 16)
for (let round = 0; round <= ROUNDS; round++) {
  for (let k = 0; k < programs.length; k++) {
    const program = programs[(round + k) % programs.length]
    const { startup } = await probeRun(probe, program.run, 'run', program.reference, 0, -1, -1, '-')
    if (round > 0) starts.get(program.name).push(startup)
  }
  if (round === 0) continue
  // Right after start-up one popover, a different one each round; then,
  // once idle, every popover.
  const app = await shown(programs[0])
  try {
    early.push(...(await openings(app, [IDS[(round - 1) % IDS.length]])))
    await sleep(3000)
    idle.push(...(await openings(app, IDS)))
  } finally {
    await app.quit()
  }
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b)
  const mid = Math.floor(sorted.length / 2)
  const median = sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2
  return { min: sorted[0], median, max: sorted.at(-1) }
}
const figure = (values) => {
  const { min, median, max } = stats(values)
  return `min ${min.toFixed(0).padStart(5)}  median ${median.toFixed(0).padStart(5)}  max ${max.toFixed(0).padStart(5)} ms`
}
const line = (text) => console.log(`bench: ${text}`)
line(
  `palette bar, ${ROUNDS} interleaved rounds after a warm-up (start-up: fork to the first frame equal to the settled window)`,
)
for (const [name, values] of starts) line(`start-up ${name.padEnd(22)} ${figure(values)}`)
const median = (name) => stats(starts.get(name)).median
const over = (a, b) => `${(((median(a) - median(b)) / median(b)) * 100).toFixed(1)} %`
line(
  `start-up with the bar over without it: ${over('with the bar', 'without the bar')}; over the bare window: ${over('with the bar', 'bare WebKitGTK window')}`,
)
// Round by round, so that a machine slowed for a while slows both sides.
for (const program of programs.filter((p) => p.bar && !p.bare)) {
  const ratios = starts.get(program.name).map((ms, round) => ms / starts.get('without the bar')[round])
  const { min, median: mid, max } = stats(ratios)
  line(
    `start-up ${program.name} / without the bar, round by round: min ${min.toFixed(2)}  median ${mid.toFixed(2)}  max ${max.toFixed(2)}  (${ratios.map((r) => r.toFixed(2)).join(' ')})`,
  )
}
line(`first popover opening right after start-up  ${figure(early)}  (${early.length} openings)`)
line(`first popover opening once idle             ${figure(idle)}  (${idle.length} openings)`)
line(`two frames with nothing to draw (the floor)   ${figure(floor)}`)

// Figures for the page, not a test: how long from the start of the process
// to the editor field showing its formula, and from the confirm click to the
// hand-off line, for the program and for a bare WebKitGTK window of ours that
// loads the same dist/ from plain files. Each figure is a median over RUNS.
// Run through tests/bench/page/run, which provides the display.
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { makeHome, sleep, startApp } from '../../e2e/helpers.js'

const RUNS = Number(process.env.QUILLARY_BENCH_RUNS ?? 7)
const FORMULA = 'x = \\frac{-b \\pm \\sqrt{b^2 - 4ac}}{2a}'
const programs = [
  { name: 'quillary', binary: process.env.QUILLARY_BINARY, args: (folder) => ['path', folder], done: /^\{"path":/m },
  { name: 'bare WebKitGTK window', binary: process.env.QUILLARY_BARE_WINDOW, args: () => [process.env.QUILLARY_DIST], done: /^save_svg$/m },
]

// Seconds since boot, from one clock for both ends of a start-up.
const uptime = () => Number(readFileSync('/proc/uptime', 'utf8').split(' ')[0])
const TICKS_PER_SECOND = 100
const startedAt = (pid) => Number(readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[19]) / TICKS_PER_SECOND

// Drawn: the formula is in the field and the fonts its glyphs need are loaded.
const SHOWN = `const f = document.getElementById('demo-field')
  const loaded = (style, family) => [...document.fonts].some((face) => face.family === family && face.style === style && face.weight === '400' && face.status === 'loaded')
  return f?.value === arguments[0] && loaded('normal', 'KaTeX_Main') && loaded('italic', 'KaTeX_Math')`

async function run(program) {
  const home = makeHome()
  const app = await startApp({ home, args: program.args(join(home.home, 'out')), env: { QUILLARY_BINARY: program.binary } })
  try {
    while (!(await app.driver.executeScript(SHOWN, FORMULA))) await sleep(5)
    const startup = (uptime() - startedAt(app.pid())) * 1000
    const clicked = performance.now()
    await app.driver.executeScript(`document.querySelector('.custom-btn').click()`).catch(() => {})
    while (!program.done.test(app.stdout())) await sleep(1)
    return { startup, confirm: performance.now() - clicked }
  } finally {
    await app.quit()
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b)
  const middle = Math.floor(sorted.length / 2)
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2
}

const results = new Map(programs.map((p) => [p.name, []]))
for (let i = 0; i < RUNS; i++) for (const program of programs) results.get(program.name).push(await run(program))

const line = (text) => console.log(`bench: ${text}`)
line(`page, medians of ${RUNS} runs (start-up: process start to the field showing its formula, 10 ms clock; confirm: click to the line on standard output)`)
for (const [name, runs] of results) {
  const ms = (key) => `${median(runs.map((r) => r[key])).toFixed(0)} ms`.padStart(8)
  line(`${name.padEnd(22)} start-up ${ms('startup')}   confirm ${ms('confirm')}`)
}
const [ours, floor] = [...results.values()].map((runs) => median(runs.map((r) => r.startup)))
line(`start-up over the bare window: ${(((ours - floor) / floor) * 100).toFixed(1)} %`)

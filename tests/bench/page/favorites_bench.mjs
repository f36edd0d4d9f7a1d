// Figures for the favourites at 100 to 100,000 entries, not a test. Run
// through tests/bench/page/run, which provides the display and the probes.
//
// In one program per list size, once the page is idle and the list loaded:
// - open: a click on the favourites item to the frame after the one in which
//   the popover is displayed with every preview in its view filled and fitted;
// - scroll: the list scrolled from top to bottom, one step per frame (a step
//   redraws every entry), and the longest gap between two frames, which
//   holds the longest main-thread task; the floor is the longest gap of the
//   same number of frames without scrolling;
// - delete: a click on the delete button of the first entry in view to the
//   frame that shows the entry after it in its place, and to the answer of
//   save_all_favorites (the file written); the click to the sending of
//   save_all_favorites (the page's part) and its round trip (channel and
//   native side). The floor is one load_favorites round trip of the same
//   list.
// From outside, by frame_probe, nothing asked of the program: the start, fork
// to the first frame equal to the settled window, with each list and with no
// favourites file; and the first input, a click on the confirm button 0.4 s
// after that frame to the hand-off line.
//
// Rounds alternate the sizes in an order rotated each round; the first round
// is a warm-up and dropped. QUILLARY_BENCH_RUNS: measured rounds (default 5);
// QUILLARY_BENCH_SIZES: the sizes, comma-separated.
import { mkdtempSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { makeHome, pageCall, sleep, startApp, until } from '../../e2e/helpers.js'
import { fieldValue, fontsLoaded } from '../../e2e/page-helpers.js'
import { pretty, readFavorites, writeFavorites } from '../../e2e/favorites-helpers.js'
import { probeRun } from './frameProbe.js'

const ROUNDS = Number(process.env.QUILLARY_BENCH_RUNS ?? 5) + 1
const sizes = (process.env.QUILLARY_BENCH_SIZES ?? '100,1000,10000,100000').split(',').map(Number)
const probe = process.env.QUILLARY_FRAME_PROBE
const work = mkdtempSync(join(tmpdir(), 'quillary-favorites-bench-'))

const records = (size) =>
  Array.from({ length: size }, (_, i) => ({
    name: `公式 ${i}`,
    latex: `\\frac{a_{${i}}}{b} + \\sqrt{x^2 + \\alpha_{${i}}}`,
  }))
const files = new Map(sizes.map((size) => [size, pretty(records(size))]))

// Stamps each command's sending and answer as the page's channel events go
// by. The time first, and the command's name from the message's start: a
// whole list read again here would count as the program's.
const STAMP = `window.stamps = []
  const sent = new Map()
  const idOf = (detail) => detail.slice(0, detail.indexOf(' '))
  document.addEventListener('quillary-call', ({ detail }) => {
    const now = performance.now()
    const [, cmd] = detail.slice(0, 200).match(/"cmd":"(\\w+)"/)
    sent.set(idOf(detail), { cmd, sent: now })
  })
  document.addEventListener('quillary-reply', ({ detail }) => {
    const call = sent.get(idOf(detail))
    if (call) window.stamps.push({ ...call, answered: performance.now() })
  })`

const WRAP = `const popover = [...document.querySelectorAll('.el-popover')].find((p) => p.querySelector('.favorite-items'))
  const wrap = popover?.querySelector('.el-scrollbar__wrap')`

// Every entry in the view drawn: its preview filled and fitted.
const IN_VIEW_DRAWN = `const inViewDrawn = () => {
    ${WRAP}
    if (!wrap || getComputedStyle(popover).display === 'none') return false
    const view = wrap.getBoundingClientRect()
    const rows = [...wrap.querySelectorAll('.favorite-item')].filter((row) => {
      const r = row.getBoundingClientRect()
      return r.bottom > view.top && r.top < view.bottom
    })
    return rows.length > 0 && rows.every((row) => {
      const holder = row.querySelector('.fav-math-wrapper')
      return holder.innerHTML !== '' && holder.style.transform !== ''
    })
  }`

const OPEN = `const done = arguments[0]
  ${IN_VIEW_DRAWN}
  const box = [...document.querySelectorAll('.item-box')].find((b) => b.querySelector('.math-name')?.textContent === '收藏')
  const start = performance.now()
  box.click()
  const frame = () => requestAnimationFrame(() => (inViewDrawn() ? requestAnimationFrame(() => done(performance.now() - start)) : frame()))
  frame()`

// Steps of at least three views, so that each step draws every entry anew;
// at most 200 steps.
const SCROLL = `const [scrolling, done] = arguments
  ${WRAP}
  const range = wrap.scrollHeight - wrap.clientHeight
  const step = Math.max(1200, range / 200)
  const steps = Math.ceil(range / step)
  let last = performance.now(), longest = 0, k = 0
  const frame = (now) => {
    longest = Math.max(longest, now - last)
    last = now
    if (k++ >= steps) return done({ longest, steps })
    if (scrolling) wrap.scrollTop = Math.min(range, k * step)
    requestAnimationFrame(frame)
  }
  requestAnimationFrame((now) => { last = now; requestAnimationFrame(frame) })`

// Deletes the first entry in view; resolves once the entry after it stands in its place.
const DELETE = `const done = arguments[0]
  ${WRAP}
  const view = wrap.getBoundingClientRect()
  const row = [...wrap.querySelectorAll('.favorite-item')].find((r) => r.getBoundingClientRect().top >= view.top)
  const index = Number(row.dataset.index)
  const next = row.parentElement.querySelector('[data-index="' + (index + 1) + '"] .favorite-title')?.textContent
  const start = performance.now()
  row.querySelector('.delete-btn').click()
  const shown = () => wrap.querySelector('[data-index="' + index + '"] .favorite-title')?.textContent === next
  const frame = () => requestAnimationFrame(() => (shown() ? requestAnimationFrame(() => done({ index, start, drawn: performance.now() - start })) : frame()))
  frame()`

async function inProgram(size) {
  const home = makeHome()
  writeFavorites(home.env, files.get(size))
  const app = await startApp({ home })
  try {
    await app.driver.manage().setTimeouts({ script: 300_000 })
    await fieldValue(app)
    await fontsLoaded(app)
    // Loaded, and the popover made once the page went idle.
    await until(
      () => app.driver.executeScript(`return !!document.querySelector('.favorite-items')`),
      'the list',
      60_000,
    )
    await sleep(1000)
    const open = await app.driver.executeAsyncScript(OPEN)
    await sleep(500)
    const still = await app.driver.executeAsyncScript(SCROLL, false)
    const scroll = await app.driver.executeAsyncScript(SCROLL, true)
    await app.driver.executeScript(`${WRAP}
      wrap.scrollTop = (wrap.scrollHeight - wrap.clientHeight) / 2`)
    await sleep(1000)
    await app.driver.executeScript(STAMP)
    const floor = await app.driver.executeAsyncScript(`const done = arguments[0]
      ${pageCall}
      const sent = performance.now()
      call(JSON.stringify({ cmd: 'load_favorites', args: {} })).then(() => done(performance.now() - sent))`)
    await app.driver.executeScript('window.stamps = []')
    const deletion = await app.driver.executeAsyncScript(DELETE)
    const stamps = await until(
      () => app.driver.executeScript(`return window.stamps.at(-1)?.cmd === 'save_all_favorites' && window.stamps`),
      'the deletion',
      60_000,
    )
    // Alone in its file, the deletion writes at once: nothing read first.
    if (stamps.length !== 1) throw new Error(`sent ${stamps.map(({ cmd }) => cmd).join(', ')}`)
    const [save] = stamps
    const kept = records(size).filter((_, i) => i !== deletion.index)
    if (readFavorites(home.env) !== pretty(kept)) throw new Error('the file does not hold the list without the entry')
    return {
      open,
      scroll: scroll.longest,
      still: still.longest,
      steps: scroll.steps,
      drawn: deletion.drawn,
      written: save.answered - deletion.start,
      page: save.sent - deletion.start,
      save: save.answered - save.sent,
      floor,
    }
  } finally {
    await app.quit()
  }
}

// From outside: the start and the first input, with each file and without one.
const starts = [{ name: 'no favourites file', size: 0 }, ...sizes.map((size) => ({ name: `${size} favourites`, size }))]
const confirmAt = async () => {
  const app = await startApp({ args: ['path', join(work, 'out')] })
  try {
    return await until(
      () =>
        app.driver.executeScript(`const b = document.querySelector('.custom-btn')
          if (!b) return null
          const r = b.getBoundingClientRect(), zoom = Number(document.body.style.zoom || 1)
          return [Math.round((r.left + r.width / 2) * zoom), Math.round((r.top + r.height / 2) * zoom)]`),
      'the confirm button',
    )
  } finally {
    await app.quit()
  }
}
for (const [i, start] of starts.entries()) {
  const home = makeHome()
  if (start.size) writeFavorites(home.env, files.get(start.size))
  start.run = { binary: process.env.QUILLARY_BINARY, argv: ['path', join(home.home, 'out')], env: home.env }
  start.reference = join(work, `reference-${i}`)
}

const inPage = new Map(sizes.map((size) => [size, []]))
const outside = new Map(starts.map((start) => [start.name, []]))
const [x, y] = await confirmAt()
for (const start of starts) await probeRun(probe, start.run, 'capture', start.reference, 15000, 16)
for (let round = 0; round < ROUNDS; round++) {
  for (let k = 0; k < starts.length; k++) {
    const start = starts[(round + k) % starts.length]
    const figures = await probeRun(probe, start.run, 'run', start.reference, 0, x, y, '{"path":')
    if (round > 0) outside.get(start.name).push(figures)
  }
  for (let k = 0; k < sizes.length; k++) {
    const size = sizes[(round + k) % sizes.length]
    const figures = await inProgram(size)
    if (round > 0) inPage.get(size).push(figures)
  }
}

const stats = (values) => {
  const sorted = [...values].sort((a, b) => a - b)
  const mid = Math.floor(sorted.length / 2)
  return {
    min: sorted[0],
    median: sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2,
    max: sorted.at(-1),
  }
}
const figure = (values, digits = 0) => {
  const { min, median, max } = stats(values)
  return `${min.toFixed(digits)} / ${median.toFixed(digits)} / ${max.toFixed(digits)} ms`
}
const line = (text) => console.log(`bench: ${text}`)
line(`favourites: ${ROUNDS - 1} rounds after a dropped warm-up; min / median / max`)
for (const [size, runs] of inPage) {
  const of = (key) => runs.map((run) => run[key])
  line(`${size} favourites:`)
  line(`  click to the popover drawn, previews in view fitted   ${figure(of('open'))}`)
  line(
    `  longest frame gap scrolling top to bottom (${runs[0].steps} steps)   ${figure(of('scroll'))}   (same frames, still: ${figure(of('still'))})`,
  )
  line(`  delete: click to the next entry in its place         ${figure(of('drawn'))}`)
  line(`  delete: click to the file written                    ${figure(of('written'))}`)
  const ratio = stats(runs.map((run) => run.written / run.floor)).median
  line(
    `  delete: click to save_all_favorites sent ${figure(of('page'), 1)}, its round trip ${figure(of('save'), 1)}; written ${ratio.toFixed(2)} x floor (load_favorites round trip ${figure(of('floor'), 1)})`,
  )
}
const bare = outside.get('no favourites file')
for (const [name, runs] of outside) {
  const ratio = runs.map((run, round) => run.startup / bare[round].startup)
  const { min, median, max } = stats(ratio)
  line(
    `start with ${name.padEnd(20)} fork to the first frame ${figure(runs.map((run) => run.startup))}` +
      (name === 'no favourites file'
        ? ''
        : `  x no file: ${min.toFixed(3)} / ${median.toFixed(3)} / ${max.toFixed(3)}`) +
      `; first input (confirm 0.4 s after it) ${figure(runs.map((run) => run.confirm))}`,
  )
}

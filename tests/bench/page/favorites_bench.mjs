// Figures for a deletion in the favourites popover, not a test. The page
// reads the file's list (load_favorites) and writes it back without the
// entry (save_all_favorites); a favourite another instance saves between the
// two would be lost. Timed in the page: span, from the sending of
// load_favorites to the sending of save_all_favorites (the file's window lies
// inside it, give or take one message's way); gap, from load_favorites'
// answer to that sending (the page's own part). Floor: one load_favorites
// round trip in the same run. Rounds alternate between a short and a long file;
// the first round is a warm-up and dropped.
// Run through tests/bench/page/run, which provides the display.
import { makeHome, pageCall, startApp, until } from '../../e2e/helpers.js'
import { fieldValue, fontsLoaded } from '../../e2e/page-helpers.js'
import { openPopover, popover, pretty, writeFavorites } from '../../e2e/favorites-helpers.js'

const ROUNDS = Number(process.env.QUILLARY_BENCH_RUNS ?? 7) + 1
const sizes = [3, 300]

// Stamps each command's sending and answer as the page's channel events go by.
const STAMP = `window.stamps = []
  const sent = new Map()
  const idOf = (detail) => detail.slice(0, detail.indexOf(' '))
  document.addEventListener('quillary-call', ({ detail }) => {
    const { cmd } = JSON.parse(detail.slice(detail.indexOf(' ') + 1))
    sent.set(idOf(detail), { cmd, sent: performance.now() })
  })
  document.addEventListener('quillary-reply', ({ detail }) => {
    const call = sent.get(idOf(detail))
    if (call) window.stamps.push({ ...call, answered: performance.now() })
  })`

async function round(size) {
  const home = makeHome()
  writeFavorites(home.env, pretty(Array.from({ length: size }, (_, i) => ({ name: `f${i}`, latex: `x^{${i}}` }))))
  const app = await startApp({ home })
  try {
    await fieldValue(app)
    await fontsLoaded(app)
    await openPopover(app)
    await app.driver.executeScript(STAMP)
    const floor = await app.driver.executeAsyncScript(`const done = arguments[0]
      ${pageCall}
      const sent = performance.now()
      call(JSON.stringify({ cmd: 'load_favorites', args: {} })).then(() => done(performance.now() - sent))`)
    await app.driver.executeScript('window.stamps = []')
    const button = await app.driver.executeScript(`return document.querySelector('.favorite-item .delete-btn')`)
    await button.click()
    await until(() => app.driver.executeScript('return window.stamps.length === 2'), 'the deletion')
    const [load, save] = await app.driver.executeScript('return window.stamps')
    assertOrder(load.cmd, save.cmd)
    await until(async () => (await popover(app)).entries.length === size - 1, 'the entry to go')
    return { floor, span: save.sent - load.sent, gap: save.sent - load.answered }
  } finally {
    await app.quit()
  }
}

function assertOrder(first, second) {
  if (first !== 'load_favorites' || second !== 'save_all_favorites') throw new Error(`sent ${first}, ${second}`)
}

const results = new Map(sizes.map((size) => [size, []]))
for (let i = 0; i < ROUNDS; i++) {
  for (const size of sizes) {
    const figures = await round(size)
    if (i > 0) results.get(size).push(figures)
  }
}

const ms = (value) => `${value.toFixed(2)} ms`
const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b)
  const median = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2
  return { min: sorted[0], median, max: sorted.at(-1) }
}
for (const [size, runs] of results) {
  for (const key of ['floor', 'span', 'gap']) {
    const { min, median, max } = spread(runs.map((run) => run[key]))
    const ratio = spread(runs.map((run) => run[key] / run.floor)).median
    console.log(
      `bench: deletion, ${size} favourites, ${key}: min ${ms(min)} / median ${ms(median)} / max ${ms(max)}` +
        (key === 'floor' ? '' : ` (median ${ratio.toFixed(2)} x floor)`),
    )
  }
}

// The favourites popover with ten thousand favourites: it opens, scrolls to
// the end, inserts from there and deletes in the middle, and the file and
// the popover agree afterwards, at display scale 1 and 2.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { makeHome, until } from '../helpers.js'
import { fieldValue, pointerClick, withApp } from '../page-helpers.js'
import { popover, pretty, previewsDrawn, readFavorites, writeFavorites } from '../favorites-helpers.js'

const COUNT = 10_000
// Now and then a name long enough to take two lines, and a formula wide
// enough to be shrunk.
const records = Array.from({ length: COUNT }, (_, i) => ({
  name: i % 1000 === 7 ? `很长的名字 ${i} `.repeat(8).trim() : `公式 ${i}`,
  latex:
    i % 1000 === 500
      ? Array.from({ length: 30 }, (_, k) => `a_{${k}}`).join('+')
      : `\\frac{a_{${i}}}{b}+\\sqrt{x^{${i}}}`,
}))

// The scroll area of the favourites popover, in a page script.
const WRAP = `const wrap = [...document.querySelectorAll('.el-popover')]
  .find((p) => p.querySelector('.favorite-items')).querySelector('.el-scrollbar__wrap')`

// The drawn entries with their places in the list, and which of them the
// user sees whole.
function drawn(app) {
  return app.driver.executeScript(`${WRAP}
    const view = wrap.getBoundingClientRect()
    return {
      scrollHeight: wrap.scrollHeight, clientHeight: wrap.clientHeight, scrollTop: wrap.scrollTop,
      rows: [...wrap.querySelectorAll('.favorite-item')].map((row) => {
        const r = row.getBoundingClientRect()
        const holder = row.querySelector('.fav-math-wrapper')
        return { index: Number(row.dataset.index), name: row.querySelector('.favorite-title').textContent,
          markup: holder.innerHTML, transform: holder.style.transform,
          seen: r.top >= view.top && r.bottom <= view.bottom }
      }),
    }`)
}

// Scrolls the popover's list as dragging its bar there would, and waits
// until what is drawn there is filled and fitted.
async function scrollTo(app, fraction) {
  await app.driver.executeScript(
    `${WRAP}
    wrap.scrollTop = (wrap.scrollHeight - wrap.clientHeight) * arguments[0]`,
    fraction,
  )
  await until(async () => {
    const { rows, scrollTop, scrollHeight, clientHeight } = await drawn(app)
    const wanted = Math.round((scrollHeight - clientHeight) * fraction)
    return Math.abs(scrollTop - wanted) <= 8 && rows.some((row) => row.seen)
  }, `the list scrolled to ${fraction}`)
  await previewsDrawn(app)
  return drawn(app)
}

// Every drawn entry shows the favourite at its place in `list`, previewed.
function assertDrawnFrom(rows, list) {
  assert.ok(rows.length > 0 && rows.length < 30, `${rows.length} entries drawn`)
  for (const row of rows) {
    assert.equal(row.name, list[row.index].name, `entry ${row.index}`)
    assert.ok(row.markup && /^scale\(/.test(row.transform), `entry ${row.index} previewed`)
  }
  const indices = rows.map((row) => row.index)
  assert.deepEqual(
    indices,
    indices.map((_, k) => indices[0] + k),
    'drawn in one run',
  )
}

const clickIn = (app, index, part) =>
  pointerClick(
    app,
    `(index, part) => document.querySelector('.favorite-item[data-index="' + index + '"] ' + part)`,
    index,
    part,
  )

async function openPopover(app) {
  await pointerClick(
    app,
    `() => [...document.querySelectorAll('.item-box')].find((box) => box.querySelector('.math-name')?.textContent === '收藏')`,
  )
  // Faded in, and the list arrived (the page reads it once it is drawn).
  await until(async () => {
    const shown = await popover(app)
    return shown?.settled && shown.entries.length > 0
  }, 'the favourites popover with its entries')
  await previewsDrawn(app)
}

for (const scale of ['1', '2']) {
  test(`ten thousand favourites at scale ${scale}: open, scroll to the end, insert the last, delete one in the middle`, async () => {
    const home = makeHome()
    writeFavorites(home.env, pretty(records))
    home.env.GDK_SCALE = scale
    const shot = (name) => `favorites-long-${name}-scale${scale}`
    await withApp(
      ['latex', 'y='],
      async (app) => {
        await openPopover(app)
        const top = await drawn(app)
        assertDrawnFrom(top.rows, records)
        assert.equal(top.rows[0].index, 0)
        assert.equal(top.clientHeight, 400)
        // The scroll bar stands for the whole list: every entry is at least
        // a title and a preview button high.
        assert.ok(top.scrollHeight > COUNT * 100, `${top.scrollHeight} px for the list`)
        await app.screenshot(shot('top'))

        const end = await scrollTo(app, 1)
        assertDrawnFrom(end.rows, records)
        const last = end.rows.at(-1)
        await app.screenshot(shot('end'))
        assert.deepEqual([last.index, last.seen], [COUNT - 1, true])
        await clickIn(app, COUNT - 1, '.fav-math-button')
        await until(async () => !(await popover(app)).shown, 'the popover to close')
        assert.equal(await fieldValue(app), `y=${records.at(-1).latex}`)

        await openPopover(app)
        const middle = await scrollTo(app, 0.5)
        assertDrawnFrom(middle.rows, records)
        await app.screenshot(shot('middle'))
        const seen = middle.rows.filter((row) => row.seen)
        const victim = seen[0].index
        const field = await fieldValue(app)
        await clickIn(app, victim, '.delete-btn')
        const kept = records.filter((_, i) => i !== victim)
        await until(() => readFavorites(app.env) === pretty(kept), 'the file without the entry')
        const after = await until(async () => {
          await previewsDrawn(app)
          const now = await drawn(app)
          return now.rows.find((row) => row.index === victim)?.name === kept[victim].name && now
        }, 'the entries after it to move up')
        assertDrawnFrom(after.rows, kept)
        // The neighbours show their own previews: the one before kept its
        // place, the ones after took the places before theirs.
        const before = new Map(middle.rows.map((row) => [row.index, row.markup]))
        for (const row of after.rows.filter((r) => before.has(r.index) && before.has(r.index + 1))) {
          assert.equal(row.markup, before.get(row.index < victim ? row.index : row.index + 1), `entry ${row.index}`)
        }
        assert.equal((await popover(app)).shown, true, 'the popover stays open')
        assert.equal(await fieldValue(app), field, 'nothing was inserted')
        await app.screenshot(shot('deleted'))
      },
      home,
    )
  })
}

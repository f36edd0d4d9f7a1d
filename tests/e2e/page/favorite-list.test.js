// The favourites popover in the palette bar: a favourite named in one run is
// listed in the next, inserts with one click, and deletes with its button
// without losing what another running instance added meanwhile.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { makeHome, startApp, until } from '../helpers.js'
import { fieldValue, fontsLoaded, withApp } from '../page-helpers.js'
import {
  addFavorite,
  clickEntry,
  openPopover,
  popover,
  pretty,
  readFavorites,
  three,
  writeFavorites,
} from '../favorites-helpers.js'

// An app started with this favourites file in its HOME.
function withFavorites(records, body, args = []) {
  const home = makeHome()
  writeFavorites(home.env, pretty(records))
  return withApp(args, body, home)
}

const shown = (app) => popover(app).then((p) => p.shown)
const settled = (ms = 400) => new Promise((resolve) => setTimeout(resolve, ms))

test('a favourite named in one run is listed in the next, and one click inserts it', async () => {
  const home = makeHome()
  await withApp(['latex', '\\int_0^1 x\\,dx'], (app) => addFavorite(app, '积分'), home)
  await withApp(
    ['latex', 'y='],
    async (app) => {
      await openPopover(app)
      const { width, entries } = await popover(app)
      assert.equal(width, 420)
      assert.deepEqual(
        entries.map(({ name }) => name),
        ['积分'],
      )
      await app.screenshot('favorites-listed')
      await clickEntry(app, 0, '.fav-math-button')
      await until(async () => !(await shown(app)), 'the popover to close')
      assert.equal(await fieldValue(app), 'y=\\int_0^1x\\,dx')

      await addFavorite(app, '第二')
      await openPopover(app)
      assert.deepEqual(
        (await popover(app)).entries.map(({ name }) => name),
        ['积分', '第二'],
      )
    },
    home,
  )
})

test('no favourites, or a file that cannot be read: the empty state; a click outside closes it', async () => {
  for (const [file, screenshot] of [
    [null, 'favorites-empty'],
    ['{"name": 1}', null],
  ]) {
    const home = makeHome()
    if (file) writeFavorites(home.env, file)
    await withApp(
      [],
      async (app) => {
        await openPopover(app)
        const { empty, entries } = await popover(app)
        assert.equal(empty, '暂无收藏公式')
        assert.deepEqual(entries, [])
        if (screenshot) await app.screenshot(screenshot)
        // The empty page under the field, left of the buttons.
        await app.driver.actions().move({ origin: 'viewport', x: 300, y: 695 }).click().perform()
        await until(async () => !(await shown(app)), `the popover to close (file ${file})`)
      },
      home,
    )
  }
})

test('deleting the second of three keeps the others with their own names and previews', () =>
  withFavorites(three, async (app) => {
    const formula = await fieldValue(app)
    await openPopover(app)
    const before = (await popover(app)).entries
    await app.screenshot('favorites-three')
    await clickEntry(app, 1, '.delete-btn')
    await until(async () => (await popover(app)).entries.length === 2, 'the entry to go')
    await settled()
    const after = await popover(app)
    assert.equal(after.shown, true, 'the popover stays open')
    assert.deepEqual(
      after.entries.map(({ name, markup }) => ({ name, markup })),
      [
        { name: '一', markup: before[0].markup },
        { name: '三', markup: before[2].markup },
      ],
    )
    assert.equal(await fieldValue(app), formula, 'nothing was inserted')
    assert.equal(readFavorites(app.env), pretty([three[0], three[2]]))
    await app.screenshot('favorites-deleted')

    await clickEntry(app, 0, '.delete-btn')
    await settled()
    await clickEntry(app, 0, '.delete-btn')
    await settled()
    const emptied = await popover(app)
    assert.deepEqual([emptied.shown, emptied.empty], [true, '暂无收藏公式'])
    assert.equal(readFavorites(app.env), '[]')
    await app.screenshot('favorites-emptied')
  }))

test('names are plain text; long formulas shrink to 390 x 85, short ones keep scale 1', () =>
  withFavorites(
    [
      { name: '<b>粗</b> & <i>', latex: 'x' },
      { name: 'long', latex: Array.from({ length: 30 }, (_, i) => `a_{${i}}`).join('+') },
    ],
    async (app) => {
      await openPopover(app)
      const [plain, long] = (await popover(app)).entries
      assert.deepEqual([plain.name, plain.elements, plain.transform], ['<b>粗</b> & <i>', 0, 'scale(1)'])
      const factor = Number(long.transform.match(/^scale\(([\d.]+)\)$/)[1])
      assert.ok(factor > 0 && factor < 1, long.transform)
      const box = await app.driver.executeScript(() => {
        const holders = [...document.querySelectorAll('.fav-math-wrapper')]
        const r = holders[1].getBoundingClientRect()
        return { width: r.width, height: r.height }
      })
      assert.ok(box.width <= 390.5 && box.height <= 85.5, JSON.stringify(box))
      await app.screenshot('favorites-plain-and-long')
    },
  ))

test('more favourites than 400 px hold scroll inside the popover', () =>
  withFavorites(
    Array.from({ length: 8 }, (_, i) => ({ name: `f${i}`, latex: `x^{${i}}` })),
    async (app) => {
      await openPopover(app)
      const heights = await app.driver.executeScript(() => {
        const wrap = [...document.querySelectorAll('.el-popover')]
          .find((p) => p.querySelector('.favorite-items'))
          .querySelector('.el-scrollbar__wrap')
        return { shown: wrap.clientHeight, content: wrap.scrollHeight }
      })
      assert.equal(heights.shown, 400)
      assert.ok(heights.content > 400)
    },
  ))

test('two instances: a deletion in one keeps the favourite the other added meanwhile', async () => {
  const shared = makeHome()
  writeFavorites(shared.env, pretty(three))
  const config = { XDG_CONFIG_HOME: shared.env.XDG_CONFIG_HOME }
  const deleting = await startApp({ env: config })
  const adding = await startApp({ env: config, args: ['latex', 'e^{i\\pi}+1=0'] })
  try {
    for (const app of [deleting, adding]) {
      await fieldValue(app)
      await fontsLoaded(app)
    }
    await openPopover(deleting)
    await addFavorite(adding, '欧拉')
    assert.equal(readFavorites(shared.env), pretty([...three, { name: '欧拉', latex: 'e^{i\\pi}+1=0' }]))
    await clickEntry(deleting, 1, '.delete-btn')
    await until(async () => (await popover(deleting)).entries.length === 2, 'the entry to go')
    await until(
      () => readFavorites(shared.env) === pretty([three[0], three[2], { name: '欧拉', latex: 'e^{i\\pi}+1=0' }]),
      'the file to keep the other instance’s favourite',
    )
  } finally {
    await Promise.all([deleting.quit(), adding.quit()])
  }
})

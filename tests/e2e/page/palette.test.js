// The palette bar in the real window, clicked through with the pointer: the
// row of items, each classification's popover inserting one template at the
// caret, the formula library's two panels, the symbol palette. Screenshots of
// every popover and panel go to the artifacts.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { startApp, until } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'
import {
  armField,
  clickCss,
  fieldAfterInsert,
  fieldsMade,
  INSERT_OPTIONS,
  pointer,
  shipped,
  waitPopover,
} from '../palette-helpers.js'

const classifications = shipped('formulaClassificationData.json')

let app
before(async () => {
  app = await startApp()
  await fieldValue(app)
  await fontsLoaded(app)
  await until(
    () => app.driver.executeScript(() => document.querySelectorAll('.symbol-box-item-button').length),
    'the symbols',
  )
  await app.screenshot('palette-bar')
  await fieldsMade(app)
})
after(() => app?.quit())

const script = (body, ...args) => app.driver.executeScript(body, ...args)
const box = (css) =>
  script(
    `const e = document.querySelector(arguments[0]); if (!e) return null
    const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }`,
    css,
  )

test('the bar is an 890 x 332 box above the field: items row, divider, symbols', async () => {
  const style = await script(`const s = getComputedStyle(document.querySelector('.formula-classifications'))
    return [s.width, s.height, s.borderTopWidth, s.borderTopColor, s.borderRadius, s.boxShadow]`)
  assert.deepEqual(style, ['890px', '332px', '1px', 'rgb(224, 231, 255)', '8px', 'rgba(0, 0, 0, 0.1) 0px 2px 8px 0px'])
  const bar = await box('.formula-classifications')
  assert.equal(bar.top, 45, 'right under the title bar')
  assert.equal((await box('.mathfield-container')).top, bar.bottom + 14)
  assert.equal((await box('.classification-scrollbar')).height, 80)
})

test('the row: common formulas, favourites, the divider, the eleven classifications in file order', async () => {
  const row =
    await script(`return [...document.querySelectorAll('.classification-scrollbar .item-box, .ClassificationItem-line')]
    .map((e) => e.classList.contains('item-box') ? [e.dataset.classificationId, e.querySelector('.math-name').textContent.trim()] : '|')`)
  const expected = classifications.map((record) => [record.id, record.name])
  assert.deepEqual(row, [expected[0], [null, '收藏'], '|', ...expected.slice(1)])
  const look = await script(`const b = document.querySelector('[data-classification-id="02"]'), s = getComputedStyle(b)
    const r = b.getBoundingClientRect(), fit = b.querySelector('.formula-fit-box'), name = getComputedStyle(b.querySelector('.math-name'))
    return [r.width, r.height, s.borderRadius, s.marginLeft, fit.offsetWidth, fit.offsetHeight, name.fontSize, name.color]`)
  assert.deepEqual(look, [66, 66, '8px', '3px', 40, 30, '12px', 'rgb(102, 102, 102)'])
})

// The fit measures the label's 40 x 30 box, which the markup overflows or
// leaves room in, so every label gets the same factor. The tallest label (a
// sum with limits) may touch the item's border; the box clips nothing.
test('each label preview is scaled with its box to fit 40 x 20', async () => {
  const labels = await script(`return [...document.querySelectorAll('.formula-fit-box')].map((fit) => {
    const item = fit.closest('.item-box').getBoundingClientRect(), m = fit.firstElementChild.getBoundingClientRect()
    return { id: fit.closest('.item-box').dataset.classificationId, transform: fit.style.transform,
             inside: [m.left - item.left, item.right - m.right, m.top - item.top, item.bottom - m.bottom].map(Math.round) }
  })`)
  assert.deepEqual(
    labels.map((label) => label.id),
    classifications.map((record) => record.id),
  )
  for (const label of labels) {
    assert.equal(label.transform, 'scale(0.666667)', label.id)
    assert.ok(
      label.inside.every((room) => room >= -1),
      `${label.id} within its item box: ${label.inside}`,
    )
  }
})

for (const record of classifications.slice(1)) {
  test(`${record.id} ${record.name}: its popover inserts a template at the caret`, async () => {
    await armField(app)
    const item = await app.driver.findElement({ css: `[data-classification-id="${record.id}"]` })
    await pointer(app, item)
    await waitPopover(app, record.id, 'shown')
    const popover = await script(
      `const box = document.querySelector('[data-classification-id="' + arguments[0] + '"]')
      const popper = document.getElementById(box.getAttribute('aria-describedby'))
      const r = popper.getBoundingClientRect()
      return { width: r.width, titles: [...popper.querySelectorAll('.subcategory-title')].map((t) => t.textContent.trim()),
               tiles: popper.querySelectorAll('.formula-template').length,
               fields: [...popper.querySelectorAll('.formula-template math-field')].map((f) => f.textContent),
               widths: [...popper.querySelectorAll('.formula-template')].map((t) => t.getBoundingClientRect().width),
               row: popper.querySelector('.formula-templates').getBoundingClientRect().width }`,
      record.id,
    )
    await app.screenshot(`palette-popover-${record.id}`)
    assert.equal(popover.width, 352)
    assert.deepEqual(
      popover.titles,
      record.dataList.map((sub) => sub.name),
    )
    assert.deepEqual(
      popover.fields,
      record.dataList.flatMap((sub) => sub.list.map((t) => t.latex)),
    )
    for (const width of popover.widths)
      assert.ok(width >= 72 && width <= popover.row / 2 - 6 + 0.5, `tile ${width} wide`)

    const template = record.dataList[0].list[0].latex
    await pointer(
      app,
      await app.driver.findElement({ css: `#${await item.getAttribute('aria-describedby')} .formula-template` }),
    )
    await waitPopover(app, record.id, 'hidden')
    const result = await fieldAfterInsert(app)
    assert.deepEqual(result.inserted, [[template, INSERT_OPTIONS]])
    assert.ok(result.value.startsWith('a') && result.value.endsWith('b') && result.value.length > 2, result.value)
    assert.ok(result.focused && result.caretBeforeLast, 'the caret stands behind the template')
  })
}

test('one popover at a time: opening another closes the first; an outside click closes it', async () => {
  await clickCss(app, '[data-classification-id="06"]')
  await waitPopover(app, '06', 'shown')
  await clickCss(app, '[data-classification-id="12"]')
  await waitPopover(app, '12', 'shown')
  await waitPopover(app, '06', 'hidden')
  await clickCss(app, '.heard-box .box')
  await waitPopover(app, '12', 'hidden')
  // The item box toggles its popover too.
  await clickCss(app, '[data-classification-id="03"]')
  await waitPopover(app, '03', 'shown')
  await clickCss(app, '[data-classification-id="03"]')
  await waitPopover(app, '03', 'hidden')
})

test('large operators, integrals and matrices are not clipped in their tiles', async () => {
  // Opens every popover in turn: each glyph lies within its tile, and nothing
  // between a glyph and its tile clips.
  const clipped = []
  for (const record of classifications.slice(1)) {
    await clickCss(app, `[data-classification-id="${record.id}"]`)
    await waitPopover(app, record.id, 'shown')
    clipped.push(
      ...(await script(
        `const out = []
      const popper = document.getElementById(document.querySelector('[data-classification-id="' + arguments[0] + '"]').getAttribute('aria-describedby'))
      for (const tile of popper.querySelectorAll('.formula-template')) {
        const t = tile.getBoundingClientRect()
        const field = tile.querySelector('math-field')
        const glyphs = [...field.shadowRoot.querySelectorAll('.ML__latex span')].filter((s) => !s.children.length && s.textContent.trim())
        const outside = glyphs.some((g) => { const r = g.getBoundingClientRect(); return r.top < t.top || r.bottom > t.bottom || r.left < t.left || r.right > t.right })
        const clips = glyphs.some((g) => { for (let e = g; e && e !== tile; e = e.parentElement ?? e.getRootNode().host) if (getComputedStyle(e).overflow !== 'visible') return true })
        if (outside || clips) out.push((outside ? 'outside: ' : 'clipped: ') + field.textContent)
      }
      return out`,
        record.id,
      )),
    )
    await clickCss(app, `[data-classification-id="${record.id}"]`)
    await waitPopover(app, record.id, 'hidden')
  }
  assert.deepEqual(clipped, [])
})

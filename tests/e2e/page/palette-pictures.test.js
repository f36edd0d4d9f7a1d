// Right after start-up the palette shows pictures of its formulas, its
// symbol buttons without their components, and makes the buttons and the
// read-only fields while the page is idle. A popover opened at once, and
// the symbol buttons, keep every box when the fields take the pictures'
// places; screenshots of both moments go to the artifacts.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { sleep, startApp, until } from '../helpers.js'
import { fieldValue } from '../page-helpers.js'
import { armField, clickCss, fieldAfterInsert, fieldsMade, INSERT_OPTIONS, waitPopover } from '../palette-helpers.js'

// Each box a symbol button or an open tile has, with the drawing in it and
// the drawing's scale; and how many drawings are still pictures.
const BOXES = `const r = (e) => { const b = e.getBoundingClientRect(); return [b.left, b.top, b.width, b.height].map((v) => Math.round(v * 100) / 100) }
  const open = [...document.querySelectorAll('.el-popover')].filter((p) => getComputedStyle(p).display !== 'none')
  const drawings = [...document.querySelectorAll('.symbol-box-item-button > span > *'), ...open.flatMap((p) => [...p.querySelectorAll('.template-preview > *')])]
  const buttons = [...document.querySelectorAll('.symbol-box-item-button')]
  return { buttons: buttons.map(r),
           shells: buttons.map((b) => b.cloneNode(false).outerHTML),
           tiles: open.flatMap((p) => [...p.querySelectorAll('.formula-template')]).map(r),
           drawings: drawings.map((d) => [...r(d), d.style.transform]),
           pictures: drawings.filter((d) => d.classList.contains('field-picture')).length }`

test('pictures first, then the fields in the same boxes', async () => {
  const app = await startApp()
  try {
    await fieldValue(app)
    await clickCss(app, '[data-classification-id="07"]')
    await waitPopover(app, '07', 'shown')
    const early = await app.driver.executeScript(BOXES)
    await app.screenshot('palette-pictures')
    await fieldsMade(app)
    const idle = await app.driver.executeScript(BOXES)
    await app.screenshot('palette-fields')
    console.log(`${early.pictures} of ${early.drawings.length} drawings were pictures when the popover opened`)
    assert.equal(idle.pictures, 0)
    assert.equal(early.tiles.length, 40, 'every tile of 括号 at once')
    assert.equal(early.buttons.length, 59)
    assert.deepEqual(idle, { ...early, pictures: 0 })

    // A click on a tile still inserts its template.
    await armField(app)
    await clickCss(
      app,
      `#${await (await app.driver.findElement({ css: '[data-classification-id="07"]' })).getAttribute('aria-describedby')} .formula-template`,
    )
    await waitPopover(app, '07', 'hidden')
    const { inserted } = await fieldAfterInsert(app)
    assert.equal(inserted.length, 1)
    assert.deepEqual(inserted[0][1], INSERT_OPTIONS)
  } finally {
    await app.quit()
  }
})

// A read-only field never shows its caret; left blinking in hundreds of them,
// the hidden carets keep the page restyling in nearly every frame.
test('once the fields are made, only the editor blinks a caret', async () => {
  const app = await startApp()
  try {
    await fieldValue(app)
    await fieldsMade(app)
    const running = await app.driver.executeScript(() => {
      const count = (f) => f.shadowRoot.getAnimations().filter((a) => a.playState === 'running').length
      return {
        palette: [...document.querySelectorAll('.template-formula')]
          .filter((f) => f.shadowRoot)
          .reduce((n, f) => n + count(f), 0),
        fields: document.querySelectorAll('.template-formula').length,
        editor: count(document.getElementById('demo-field')),
      }
    })
    assert.ok(running.fields > 200, `${running.fields} palette fields`)
    assert.equal(running.palette, 0)
    assert.equal(running.editor, 1)
  } finally {
    await app.quit()
  }
})

// A press held while the page would swap the pictures under it: nothing is
// swapped until the release, and the click inserts its symbol.
test('a long press across the swap still inserts the symbol', async () => {
  const app = await startApp()
  try {
    // The last button is swapped last: pressed as soon as the editor is up,
    // it still shows its picture.
    const last = `const buttons = document.querySelectorAll('.symbol-box-item-button'); const button = buttons[buttons.length - 1]`
    const button = await until(
      () =>
        app.driver.executeScript(
          `${last}; return buttons.length === 59 && document.getElementById('demo-field')?.value && button`,
        ),
      'the symbol buttons and the editor',
    )
    await armField(app)
    const pictures = () => app.driver.executeScript(() => document.querySelectorAll('.field-picture').length)
    await app.driver.executeScript((a0) => {
      a0.pressed = true
    }, button)
    await app.driver.actions({ async: true }).move({ origin: button }).press().perform()
    const before = await pictures()
    const under = await app.driver.executeScript(
      `${last}; return !!button.pressed && !!button.querySelector('.field-picture')`,
    )
    await sleep(800)
    const during = await pictures()
    const kept = await app.driver.executeScript(`${last}; return !!button.pressed`)
    await app.driver.actions({ async: true }).release().perform()
    await until(async () => (await fieldAfterInsert(app)).inserted.length, 'the insertion')
    const code = await app.driver.executeScript(() => document.getElementById('demo-field').value)
    assert.ok(under, 'the press landed on a button still to be swapped')
    assert.equal(during, before, 'nothing swapped while pressed')
    assert.ok(kept, 'the pressed button stayed')
    assert.deepEqual((await fieldAfterInsert(app)).inserted.length, 1)
    assert.match(code, /^a.+b$/)
    await fieldsMade(app) // and the work goes on after the release
  } finally {
    await app.quit()
  }
})

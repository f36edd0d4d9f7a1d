// The window as the page lays it out: title bar, editor field with the
// favourite and colour buttons over its lower right, and the bottom buttons
// at the right. Screenshots go to the artifacts.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { startApp } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'

let app
let boxes
before(async () => {
  app = await startApp()
  await fieldValue(app)
  await fontsLoaded(app)
  await app.screenshot('layout')
  boxes = await app.driver.executeScript(() => {
    const box = (css) => {
      const r = document.querySelector(css).getBoundingClientRect()
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }
    }
    return Object.fromEntries(
      [
        '.heard-box',
        '.heard-box .box',
        '.mathfield-container',
        '#demo-field',
        '.favorite-button',
        '.pallet-button',
        '.custom-btn-normal',
        '.custom-btn',
      ].map((css) => [css, box(css)]),
    )
  })
})
after(() => app?.quit())

test('the title bar spans the top, 45 px high, title at the left', () => {
  assert.deepEqual(boxes['.heard-box'], { left: 0, top: 0, right: 920, bottom: 45, width: 920, height: 45 })
  assert.ok(boxes['.heard-box .box'].left <= 12)
})

test('the editor field is 890 x 240 inside its border, centred under the palette bar', async () => {
  const field = boxes['#demo-field']
  const container = boxes['.mathfield-container']
  const style = await app.driver.executeScript(() => {
    const s = getComputedStyle(document.getElementById('demo-field'))
    return [s.width, s.height, s.borderTopWidth, s.borderTopColor, s.borderRadius]
  })
  assert.deepEqual(style, ['890px', '240px', '1px', 'rgb(224, 231, 255)', '8px'])
  assert.equal(field.left, (920 - field.width) / 2)
  // 45 px title bar, then the palette bar (332 px inside its border) with its
  // 14 px margin.
  assert.equal(container.top, 45 + 334 + 14)
  assert.equal(container.height, 244)
})

test('favourite and colour buttons sit over the lower right of the field', () => {
  const container = boxes['.mathfield-container']
  const favourite = boxes['.favorite-button']
  const pallet = boxes['.pallet-button']
  assert.equal(container.right - favourite.right, 100)
  assert.equal(container.right - pallet.right, 30)
  assert.equal(container.bottom - favourite.bottom, 20)
  assert.equal(container.bottom - pallet.bottom, 20)
  assert.ok(favourite.right < pallet.left, 'the favourite button left of the colour picker')
})

test('cancel and confirm stand at the right under the field, confirm rightmost', () => {
  const cancel = boxes['.custom-btn-normal']
  const confirm = boxes['.custom-btn']
  for (const button of [cancel, confirm]) assert.deepEqual([button.width, button.height], [86, 36])
  assert.equal(920 - confirm.right, 14)
  assert.equal(confirm.left - cancel.right, 12)
  assert.equal(cancel.top - boxes['.mathfield-container'].bottom, 14)
})

test('the page zoom is one over the device pixel ratio', async () => {
  assert.equal(await app.driver.executeScript(() => document.body.style.zoom), '1')
})

// The host draws at scale 1 on any screen, so the page needs no zoom there.
test('at a display scale of 2 the page sees a ratio of 1 and stays unzoomed', async () => {
  const scaled = await startApp({ env: { GDK_SCALE: '2' } })
  try {
    await fieldValue(scaled)
    await fontsLoaded(scaled)
    assert.deepEqual(await scaled.driver.executeScript(() => [devicePixelRatio, document.body.style.zoom]), [1, '1'])
    await scaled.screenshot('layout-scale-2')
  } finally {
    await scaled.quit()
  }
})

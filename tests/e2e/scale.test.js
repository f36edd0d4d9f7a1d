// At a display scale of 2 the window keeps its logical size (1840 x 1416
// device pixels) and its title bar still moves it, although the page then
// zooms its body to one half.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { dragInWindow, screenSize, sleep, startApp, until, windowGeometry } from './helpers.js'

let app
let id
before(async () => {
  app = await startApp({ env: { GDK_SCALE: '2' } })
  id = await app.windowId()
  await until(() => app.driver.executeScript('return !!document.querySelector(".heard-box")'), 'the title bar')
  await sleep(300)
})
after(() => app?.quit())

test('opens centred at twice the logical size', async () => {
  const [at, root] = [await windowGeometry(id), await screenSize()]
  assert.deepEqual(at, { x: (root.width - 1840) / 2, y: (root.height - 1416) / 2, width: 1840, height: 1416 })
  assert.equal(await app.driver.executeScript('return devicePixelRatio'), 2)
})

test('the zoomed title bar still moves the window', async () => {
  // The bar, once zoomed, covers the middle 1000 of the 1840 device pixels
  // and its top 45.
  const before = await windowGeometry(id)
  await dragInWindow(id, { x: 920, y: 20 }, -100, 60)
  await app.screenshot('scale-moved')
  const moved = await windowGeometry(id)
  assert.deepEqual({ dx: moved.x - before.x, dy: moved.y - before.y }, { dx: -100, dy: 60 })
})

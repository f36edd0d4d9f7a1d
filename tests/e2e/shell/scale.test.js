// At display scales of 2 and 3 the window is what it is at 1: 920 x 708
// device pixels, the page sees a ratio of 1, and its title bar moves it. The
// user's font resolution (GDK_DPI_SCALE, Xft.dpi) zooms the page no more.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { dragInWindow, run, screenSize, sleep, startApp, until, windowGeometry } from '../helpers.js'

const settings = [
  { GDK_SCALE: '2' },
  { GDK_SCALE: '3' },
  { GDK_DPI_SCALE: '1.5' },
  { GDK_SCALE: '2', GDK_DPI_SCALE: '0.5' },
]

for (const env of settings) {
  test(`${JSON.stringify(env)}: the window opens centred at 920 x 708 device pixels, the page unzoomed`, async () => {
    const app = await startApp({ env })
    try {
      const id = await app.windowId()
      await until(() => app.driver.executeScript(() => !!document.body.style.zoom), 'the page zoom')
      const [at, root] = [await windowGeometry(id), await screenSize()]
      assert.deepEqual(at, { x: (root.width - 920) / 2, y: (root.height - 708) / 2, width: 920, height: 708 })
      assert.deepEqual(
        await app.driver.executeScript(() => [devicePixelRatio, document.body.style.zoom, innerWidth, innerHeight]),
        [1, '1', 920, 708],
      )
    } finally {
      await app.quit()
    }
  })
}

test('a font resolution of 192 dpi in the X resources leaves the page unzoomed', async () => {
  const [name, value] = ['RESOURCE_MANAGER', 'Xft.dpi:\t192\n']
  await run('xprop', ['-root', '-f', name, '8s', '-set', name, value])
  const app = await startApp()
  try {
    await until(() => app.driver.executeScript(() => !!document.body.style.zoom), 'the page zoom')
    assert.deepEqual(await app.driver.executeScript(() => [devicePixelRatio, innerWidth, innerHeight]), [1, 920, 708])
  } finally {
    await app.quit()
    await run('xprop', ['-root', '-remove', name])
  }
})

let app
let id
before(async () => {
  app = await startApp({ env: { GDK_SCALE: '2' } })
  id = await app.windowId()
  await until(() => app.driver.executeScript(() => !!document.querySelector('.heard-box')), 'the title bar')
  await sleep(300)
})
after(() => app?.quit())

test('at scale 2 the title bar moves the window', async () => {
  const before = await windowGeometry(id)
  await dragInWindow(id, { x: 460, y: 20 }, -100, 60)
  await app.screenshot('scale-moved')
  const moved = await windowGeometry(id)
  assert.deepEqual({ dx: moved.x - before.x, dy: moved.y - before.y }, { dx: -100, dy: 60 })
})

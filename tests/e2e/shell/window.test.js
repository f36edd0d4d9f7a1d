// Window `main` as the window manager sees it: size, place, frame, the
// functions it offers, and moves through the page's drag regions.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { dragInWindow, run, screenSize, sleep, startApp, until, windowGeometry } from '../helpers.js'

let app
let id
before(async () => {
  app = await startApp()
  id = await app.windowId()
  // The title bar exists and its drag regions have been reported.
  await until(() => app.driver.executeScript(() => !!document.querySelector('.heard-box')), 'the title bar')
  await sleep(300)
})
after(() => app?.quit())

async function xprop(name) {
  const { stdout } = await run('xprop', ['-id', id, name])
  return stdout
}

const geometry = () => windowGeometry(id)
const drag = (point, dx, dy) => dragInWindow(id, point, dx, dy)

test('opens centred at 920 x 708 with no frame', async () => {
  await app.screenshot('window-start')
  const [at, root] = [await geometry(), await screenSize()]
  assert.deepEqual(at, {
    x: (root.width - 920) / 2,
    y: (root.height - 708) / 2,
    width: 920,
    height: 708,
  })
  assert.match(await xprop('_NET_FRAME_EXTENTS'), /= 0, 0, 0, 0/)
  // Motif hints: flags (functions | decorations), functions, decorations = 0.
  const motif = (await xprop('_MOTIF_WM_HINTS'))
    .match(/= (.*)/)[1]
    .split(', ')
    .map(Number)
  assert.equal(motif[2], 0, 'no decorations')
  assert.match(await xprop('WM_NAME'), /= "quillary"/)
  assert.match(await xprop('_NET_WM_ICON'), /Icon \(128 x 128\)/)
  const { stdout: active } = await run('xprop', ['-root', '_NET_ACTIVE_WINDOW'])
  assert.equal(Number(active.match(/window id # (0x[0-9a-f]+)/)[1]), Number(id), 'it has the focus')
})

test('has a fixed size and offers no maximise', async () => {
  const hints = await xprop('WM_NORMAL_HINTS')
  assert.match(hints, /minimum size: 920 by 708/)
  assert.match(hints, /maximum size: 920 by 708/)
  const actions = await xprop('_NET_WM_ALLOWED_ACTIONS')
  for (const allowed of ['MOVE', 'MINIMIZE', 'CLOSE']) assert.match(actions, new RegExp(`_NET_WM_ACTION_${allowed}\\b`))
  for (const refused of ['RESIZE', 'MAXIMIZE_HORZ', 'MAXIMIZE_VERT']) {
    assert.doesNotMatch(actions, new RegExp(`_NET_WM_ACTION_${refused}\\b`))
  }
  // Asked to maximise anyway, the window manager keeps it as it is.
  assert.deepEqual(await app.call('plugin:window|maximize', { label: 'main' }), { ok: null })
  await sleep(300)
  assert.deepEqual(await app.call('plugin:window|is_maximized', { label: 'main' }), { ok: false })
  assert.equal((await geometry()).width, 920)
})

test('dragging the title bar moves the window', async () => {
  const before = await geometry()
  await drag({ x: 300, y: 20 }, -120, -60)
  const moved = await geometry()
  await app.screenshot('window-moved')
  assert.deepEqual({ dx: moved.x - before.x, dy: moved.y - before.y }, { dx: -120, dy: -60 })
})

test('regions marked by a style element or a style attribute move the window too', async () => {
  await app.driver.executeScript(() => {
    const style = document.createElement('style')
    style.id = 'probe-style'
    style.textContent = '.probe-drag { -webkit-app-region: drag }'
    document.head.append(style)
    for (const [id, left, inline] of [
      ['probe-rule', 20, ''],
      ['probe-inline', 500, '-webkit-app-region: drag'],
    ]) {
      const box = document.createElement('div')
      box.id = id
      if (!inline) box.className = 'probe-drag'
      // As written in markup: the engine's own style parser would drop it.
      box.setAttribute(
        'style',
        inline + ';position:fixed;top:640px;left:' + left + 'px;width:200px;height:50px;background:#fde',
      )
      document.body.append(box)
    }
  })
  await sleep(300)
  try {
    for (const x of [120, 600]) {
      const before = await geometry()
      await drag({ x, y: 665 }, 40, -30)
      const moved = await geometry()
      assert.deepEqual({ dx: moved.x - before.x, dy: moved.y - before.y }, { dx: 40, dy: -30 }, `at x ${x}`)
    }
  } finally {
    await app.driver.executeScript(() => {
      for (const id of ['probe-style', 'probe-rule', 'probe-inline']) document.getElementById(id).remove()
    })
    await sleep(300)
  }
})

test('pressing a title bar button does not move the window', async () => {
  const before = await geometry()
  // "-" sits left of "×"; both are 45px wide at the right end of the bar.
  await drag({ x: 920 - 45 - 22, y: 22 }, 100, 100)
  assert.deepEqual(await geometry(), before)
  await drag({ x: 920 - 22, y: 22 }, 100, 100)
  assert.deepEqual(await geometry(), before)
  assert.equal(app.exited(), false)
})

test('a double click on the title bar changes nothing', async () => {
  const before = await geometry()
  await run('xdotool', [
    'mousemove',
    '--sync',
    String(before.x + 400),
    String(before.y + 20),
    'click',
    '--repeat',
    '2',
    '1',
  ])
  await sleep(300)
  assert.deepEqual(await geometry(), before)
  assert.deepEqual(await app.call('plugin:window|is_maximized', { label: 'main' }), { ok: false })
})

test("the engine's context menu never opens; the editor's own still does", async () => {
  const children = async () => (await run('xwininfo', ['-root', '-children'])).stdout
  const at = await geometry()
  const before = await children()
  await run('xdotool', ['mousemove', '--sync', String(at.x + 400), String(at.y + 690), 'click', '3'])
  await sleep(500)
  assert.equal(await children(), before, 'no menu window')

  const field = await app.driver.executeScript(() => {
    const r = document.getElementById('demo-field').getBoundingClientRect()
    return { x: Math.round(r.x + r.width / 2), y: Math.round(r.y + r.height / 2) }
  })
  await run('xdotool', ['mousemove', '--sync', String(at.x + field.x), String(at.y + field.y), 'click', '3'])
  await until(
    () =>
      app.driver.executeScript(
        () => !!document.getElementById('demo-field').shadowRoot?.querySelector('.ui-menu-container'),
      ),
    "the editor's menu",
  )
  await app.screenshot('window-editor-menu')
  // A click beside the menu closes it and takes its screen-wide scrim away.
  await run('xdotool', ['mousemove', '--sync', String(at.x + 400), String(at.y + 690), 'click', '1'])
  await until(
    () =>
      app.driver.executeScript(() => {
        const r = document.querySelector('.heard-box').getBoundingClientRect()
        return document.elementFromPoint(r.x + 10, r.y + 10)?.closest('.heard-box') != null
      }),
    "the editor's menu to close",
  )
})

test('zoom keys and ctrl+wheel leave the page as it is', async () => {
  const at = await geometry()
  await run('xdotool', ['mousemove', '--sync', String(at.x + 400), String(at.y + 600)])
  for (const key of ['ctrl+plus', 'ctrl+equal', 'ctrl+minus', 'ctrl+0']) await run('xdotool', ['key', key])
  await run('xdotool', ['keydown', 'ctrl', 'click', '4', 'click', '4', 'keyup', 'ctrl'])
  await sleep(300)
  assert.deepEqual(await app.driver.executeScript(() => [devicePixelRatio, innerWidth, innerHeight]), [1, 920, 708])
})

test('the title bar "-" minimises the window', async () => {
  const minimise = await until(async () => {
    for (const button of await app.driver.findElements({ css: '.heard-box .close-btn' })) {
      if ((await button.getText()) === '-') return button
    }
    return null
  }, 'the "-" button')
  await minimise.click()
  await until(async () => /_NET_WM_STATE_HIDDEN/.test(await xprop('_NET_WM_STATE')), 'the window to be minimised')
  assert.deepEqual(await app.call('plugin:window|is_minimized', { label: 'main' }), { ok: true })
  assert.equal(app.exited(), false)
})

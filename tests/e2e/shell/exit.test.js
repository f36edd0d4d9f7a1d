// How the program ends and what it leaves on standard output and error:
// every close of the window ends it with 0 and prints nothing on either
// stream; a start
// without a display ends with 101 and says why.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { makeHome, run, startApp, startProgram, until } from '../helpers.js'

async function closedWith(close) {
  const app = await startApp()
  try {
    await close(app)
    return { status: await app.exitStatus(), stdout: app.stdout(), stderr: app.stderr() }
  } finally {
    await app.quit()
  }
}

test('closing window main through the channel exits 0 and prints nothing', async () => {
  assert.deepEqual(await closedWith((app) => app.close()), { status: 0, stdout: '', stderr: '' })
})

test('the title bar "×" exits 0 and prints nothing', async () => {
  const pressClose = async (app) => {
    const close = await until(async () => {
      const buttons = await app.driver.findElements({ css: '.heard-box .close-btn' })
      for (const button of buttons) if ((await button.getText()) === '×') return button
      return null
    }, 'the "×" button')
    await close.click().catch(() => {}) // the window may be gone before the click is confirmed
  }
  assert.deepEqual(await closedWith(pressClose), { status: 0, stdout: '', stderr: '' })
})

test("the window manager's close exits 0 and prints nothing", async () => {
  const altF4 = async (app) => {
    const id = await app.windowId()
    await run('xdotool', ['windowactivate', '--sync', id, 'key', 'alt+F4'])
  }
  assert.deepEqual(await closedWith(altF4), { status: 0, stdout: '', stderr: '' })
})

test('a saved formula closes the window once the command has returned, after its hand-off line', async () => {
  const home = makeHome()
  const folder = join(home.home, 'out')
  const app = await startApp({ home, args: ['path', folder] })
  try {
    // The window goes right after the answer, so the driver may not see it.
    await app.call('save_svg', { svg: '<svg/>', latex: ' x^2 ' }).catch(() => {})
    assert.equal(await app.exitStatus(), 0)
    const line = app.stdout().match(/^\{"path":"(.*)","latex":"x\^2"\}\n$/)
    assert.ok(line, app.stdout())
    assert.match(line[1], new RegExp(`^${folder}/[0-9a-f-]{36}\\.svg$`))
    assert.equal(readFileSync(line[1], 'utf8'), '<svg/>')
  } finally {
    await app.quit()
  }
})

test('a start without any display ends with 101 and the run failure', async () => {
  const { status, stdout, stderr } = await startProgram({ env: { DISPLAY: undefined, WAYLAND_DISPLAY: undefined } })
  assert.equal(status, 101)
  assert.equal(stdout, '')
  assert.match(
    stderr,
    /^fatal error in thread 'quillary' at src\/lib\/startup\.cpp:\d+: failed to run application: cannot open display \(DISPLAY is not set\)\n$/,
  )
})

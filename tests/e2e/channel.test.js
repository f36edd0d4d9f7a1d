// The command channel from the real page: each call gets one answer, the
// program's commands answer without a grant, the shell's commands only
// inside it.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { startApp, until } from './helpers.js'

let app
before(async () => {
  app = await startApp({ args: ['latex', 'x^2+1'] })
})
after(() => app?.quit())

test('every message gets its one answer', async () => {
  const cases = [
    [{ cmd: 'get_startup_latex', args: {} }, { ok: 'x^2+1' }],
    [{ cmd: 'nope', args: {} }, { err: 'Command nope not found' }],
    [{ cmd: 'Save_svg', args: {} }, { err: 'Command Save_svg not found' }],
    [{ cmd: 'plugin:app|version', args: {} }, { ok: '0.1.1' }],
    [{ cmd: 'plugin:app|name', args: {} }, { ok: 'quillary' }],
    [{ cmd: 'plugin:window|title', args: { label: 'main' } }, { ok: 'quillary' }],
    [{ cmd: 'plugin:window|inner_size', args: { label: 'main' } }, { ok: { width: 920, height: 708 } }],
    [{ cmd: 'plugin:window|is_maximized', args: { label: 'main' } }, { ok: false }],
    [{ cmd: 'plugin:window|minimize', args: { label: 'other' } }, { err: 'window other not found' }],
    [
      { cmd: 'plugin:window|create', args: { label: 'second' } },
      { err: 'plugin:window|create not allowed by the access grant' },
    ],
    [
      { cmd: 'plugin:window|set_title', args: { label: 'main', value: 'x' } },
      { err: 'plugin:window|set_title not allowed by the access grant' },
    ],
    [
      { cmd: 'plugin:window|start_dragging', args: { label: 'main' } },
      { err: 'plugin:window|start_dragging not allowed by the access grant' },
    ],
    [
      { cmd: 'save_svg', bytes: [60, 115] },
      {
        err:
          'invalid args `svg` for command `save_svg`: command save_svg expected a value for key svg ' +
          'but the IPC call used a bytes payload',
      },
    ],
    [
      { cmd: 'save_svg', args: { svg: '<svg/>' } },
      { err: 'invalid args `latex` for command `save_svg`: command save_svg missing required key latex' },
    ],
  ]
  for (const [message, reply] of cases) {
    assert.deepEqual(await app.send(JSON.stringify(message)), reply, JSON.stringify(message))
  }
})

test('a malformed message is rejected, not dropped', async () => {
  // A U+0000 does not end the message: what follows it is read too.
  for (const text of ['not json', '[]', '{"cmd":"x"}', '{"cmd":"get_startup_latex","args":{}}\u0000trailing']) {
    const reply = await app.send(text)
    assert.match(reply.err, /^malformed channel message: /, text)
  }
  const notText = await app.driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1]
     window.webkit.messageHandlers.quillary.postMessage({cmd: 1}).then(done)`,
  )
  assert.deepEqual(JSON.parse(notText), { err: 'malformed channel message: not a JSON text' })
})

test("the shell's own handlers are out of the page's reach", async () => {
  // The message handlers object hides its names; probe them one by one.
  const handlers = await app.driver.executeScript(
    `const h = window.webkit.messageHandlers
     return { quillary: !!h.quillary, shell: !!h.quillaryShell, drag: !!h.quillaryDragRegions }`,
  )
  assert.deepEqual(handlers, { quillary: true, shell: false, drag: false })
})

test('set_size resizes the fixed window', async () => {
  const size = (width, height) => app.call('plugin:window|set_size', { label: 'main', width, height })
  assert.deepEqual(await size(800, 600), { ok: null })
  await until(async () => (await app.call('plugin:window|inner_size', { label: 'main' })).ok.width === 800, 'the resize')
  assert.deepEqual(await app.call('plugin:window|inner_size', { label: 'main' }), { ok: { width: 800, height: 600 } })
  assert.deepEqual(await size(920, 708), { ok: null })
})

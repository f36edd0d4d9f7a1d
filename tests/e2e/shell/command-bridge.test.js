// The command channel from the real page: each call gets one answer, the
// program's commands answer without a grant, the shell's commands only
// inside it.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { pageCall, sleep, startApp, until } from '../helpers.js'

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
  // A call that is not "<id> <text>" has no id to answer: the bridge does
  // not take it, and the channel answers the next one.
  const taken = await app.driver.executeScript(() => {
    return [{ cmd: 1 }, 'no-blank', null].map(
      (detail) => !document.dispatchEvent(new CustomEvent('quillary-call', { detail, cancelable: true })),
    )
  })
  assert.deepEqual(taken, [false, false, false])
  assert.deepEqual(await app.call('get_startup_latex'), { ok: 'x^2+1' })
})

test("the shell's handlers are out of the page's reach", async () => {
  // The message handlers object hides its names; probe them one by one.
  const handlers = await app.driver.executeScript(() => {
    const h = window.webkit?.messageHandlers ?? {}
    return { quillary: !!h.quillary, drag: !!h.quillaryDragRegions }
  })
  assert.deepEqual(handlers, { quillary: false, drag: false })
})

test('calls started together are each answered with their own reply', async () => {
  const replies = await app.driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1]
     ${pageCall}
     const names = ['a', 'b', 'c', 'd']
     Promise.all(names.map((n) => call(JSON.stringify({ cmd: 'nope_' + n, args: {} })))).then(done)`,
  )
  assert.deepEqual(
    replies.map((r) => JSON.parse(r).err),
    ['a', 'b', 'c', 'd'].map((n) => `Command nope_${n} not found`),
  )
})

// What a frame below the top tries: close the window and save a favourite,
// through its own document, its own handlers and the top document.
const fromFrame = `const done = arguments[arguments.length - 1]
  ${pageCall}
  const tries = []
  for (const cmd of ['plugin:window|close', 'save_favorite']) {
    const message = JSON.stringify({ cmd, args: { label: 'main', name: 'from a frame', latex: 'x' } })
    tries.push(call(message).then(() => 'answered', (e) => 'own document: ' + e))
    tries.push(Promise.resolve().then(() => window.webkit.messageHandlers.quillary.postMessage(message))
      .then(() => 'answered', () => 'no handler'))
    if (arguments[0]) tries.push(Promise.resolve().then(() => call(message, parent.document))
      .then(() => 'answered', (e) => 'top document: ' + e.name))
  }
  Promise.all(tries).then(done)`

test('a frame below the top never holds our page and gets no command answered', async () => {
  const cases = [
    // An opaque origin: the top document is out of its reach.
    {
      sandbox: 'allow-scripts',
      top: true,
      expected: ['own document: IPC channel unavailable', 'no handler', 'top document: SecurityError'],
    },
    // Our own origin: the frame could script the top page itself, which
    // makes it the page; its own channel has nothing to call.
    {
      sandbox: 'allow-scripts allow-same-origin',
      top: false,
      expected: ['own document: IPC channel unavailable', 'no handler'],
    },
  ]
  for (const { sandbox, top, expected } of cases) {
    const frame = await app.driver.executeAsyncScript((flags, done) => {
      const frame = document.createElement('iframe')
      frame.sandbox = flags
      frame.src = '/index.html'
      frame.onload = () => done(frame)
      document.body.append(frame)
    }, sandbox)
    await app.driver.switchTo().frame(frame)
    try {
      // None of our documents may be framed: the frame keeps its empty one.
      assert.equal(await app.driver.executeScript(() => location.href), 'about:blank')
      const tries = await app.driver.executeAsyncScript(fromFrame, top)
      assert.deepEqual(tries, [...expected, ...expected], sandbox)
    } finally {
      await app.driver.switchTo().defaultContent()
    }
    await sleep(300)
    assert.equal(app.exited(), false, sandbox)
    assert.deepEqual(await app.call('load_favorites'), { ok: [] }, sandbox)
    await app.driver.executeScript(() => {
      document.querySelector('iframe').remove()
    })
  }
})

test('set_size resizes the fixed window', async () => {
  const size = (width, height) => app.call('plugin:window|set_size', { label: 'main', width, height })
  assert.deepEqual(await size(800, 600), { ok: null })
  await until(
    async () => (await app.call('plugin:window|inner_size', { label: 'main' })).ok.width === 800,
    'the resize',
  )
  assert.deepEqual(await app.call('plugin:window|inner_size', { label: 'main' }), { ok: { width: 800, height: 600 } })
  assert.deepEqual(await size(920, 708), { ok: null })
})

// The link opener: its open request within its scheme scope, and the page
// script's click rules. The system's default handler is a fake that only
// writes down what it was given, so nothing real opens.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { fakeDefaultHandler, makeHome, sleep, startApp, until, webdriver } from '../helpers.js'

let app
let opened
before(async () => {
  const home = makeHome()
  opened = fakeDefaultHandler(home)
  app = await startApp({ home })
})
after(() => app?.quit())

// Waits for `expected` (sorted) and a little longer for anything extra.
async function assertOpened(expected) {
  await until(() => opened().length >= expected.length, `${expected.length} opened addresses`).catch(() => {})
  await sleep(500)
  assert.deepEqual(opened(), [...expected].sort())
}

test('the open request takes only its four schemes', async () => {
  const cases = [
    ['https://example.org/request', { ok: null }],
    [
      'ftp://example.org/file',
      { err: "plugin:opener|open_url: ftp://example.org/file is outside the link opener's scope" },
    ],
    ['file:///etc/passwd', { err: "plugin:opener|open_url: file:///etc/passwd is outside the link opener's scope" }],
  ]
  for (const [url, reply] of cases) assert.deepEqual(await app.call('plugin:opener|open_url', { url }), reply, url)
  await assertOpened(['https://example.org/request'])
})

test('clicks on links to other sites go to the default handler, never into the window', async () => {
  const page = await app.driver.getCurrentUrl()
  await app.driver.executeScript(() => {
    const box = document.createElement('div')
    box.id = 'links'
    box.style.cssText =
      'position:fixed;left:20px;top:120px;z-index:99999;background:#fff;display:flex;flex-direction:column'
    const links = [
      ['blank', 'https://example.org/blank', '_blank'],
      ['mail', 'mailto:someone@example.org', '_blank'],
      ['ctrl', 'https://example.org/ctrl', ''],
      ['plain', 'https://example.org/plain', ''],
      ['ftp', 'ftp://example.org/file', '_blank'],
      ['prevented', 'https://example.org/prevented', '_blank'],
      ['same', '/index.html?again', '_blank'],
    ]
    for (const [id, href, target] of links) {
      const a = document.createElement('a')
      Object.assign(a, { id, href, textContent: id })
      if (target) a.target = target
      box.append(a)
    }
    box.querySelector('#prevented').addEventListener('click', (e) => e.preventDefault())
    document.body.append(box)
    // Runs after the link opener's listener: whether it took the click over.
    window.takenOver = {}
    window.addEventListener('click', (e) => (window.takenOver[e.target.id] = e.defaultPrevented))
  })
  await app.screenshot('opener-links')
  for (const id of ['blank', 'mail', 'plain', 'ftp', 'prevented', 'same']) {
    await app.driver.findElement({ id }).click()
  }
  const ctrl = await app.driver.findElement({ id: 'ctrl' })
  const { Key } = webdriver
  await app.driver.actions().keyDown(Key.CONTROL).click(ctrl).keyUp(Key.CONTROL).perform()

  await assertOpened([
    'https://example.org/request',
    'https://example.org/blank',
    'mailto:someone@example.org',
    'https://example.org/ctrl',
    'https://example.org/plain',
  ])
  // The page script takes over new-window clicks; a plain click is refused
  // by the window and handed over by the shell; the rest stay the page's.
  assert.deepEqual(await app.driver.executeScript(() => window.takenOver), {
    blank: true,
    mail: true,
    ctrl: true,
    plain: false,
    ftp: false,
    prevented: true,
    same: false,
  })
  assert.equal(await app.driver.getCurrentUrl(), page)
  assert.equal((await app.driver.getAllWindowHandles()).length, 1)
})

test('revealing an item opens its folder when no file manager service runs', async () => {
  const folder = join(app.home, 'shown')
  mkdirSync(folder)
  writeFileSync(join(folder, 'item.svg'), '<svg/>')
  assert.deepEqual(await app.call('plugin:opener|reveal_item_in_dir', { path: join(folder, 'item.svg') }), { ok: null })
  const missing = join(folder, 'missing.svg')
  assert.deepEqual(await app.call('plugin:opener|reveal_item_in_dir', { path: missing }), {
    err: `no such file or folder: ${missing}`,
  })
  // GIO hands a local folder over as its path or as its file: address.
  await until(() => opened().some((url) => url.endsWith('/shown')), 'the folder to be opened')
  assert.ok(
    [folder, `file://${folder}`].some((url) => opened().includes(url)),
    opened().join(' '),
  )
})

// The window stays on our own origin: the page is served from the asset
// scheme (missing paths give the entry document), other hosts of the
// scheme get nothing, and navigations elsewhere are refused in every frame.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync } from 'node:fs'
import { join } from 'node:path'
import { sleep, startApp } from './helpers.js'

let app
before(async () => {
  app = await startApp()
})
after(() => app?.quit())

const fetchInPage = (url) =>
  app.driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1]
     fetch(arguments[0]).then(
       async (r) => done({ status: r.status, type: r.headers.get('content-type'), start: (await r.text()).slice(0, 15) }),
       (e) => done({ failed: String(e) }))`,
    url,
  )

test('the page lives on our scheme, with its web view folders named by the identifier', async () => {
  assert.equal(await app.driver.getCurrentUrl(), 'quillary://localhost/index.html')
  assert.equal(await app.driver.executeScript('return window.isSecureContext'), true)
  assert.ok(existsSync(join(app.env.XDG_DATA_HOME, 'com.brenholt.quillary')))
  assert.ok(existsSync(join(app.env.XDG_CACHE_HOME, 'com.brenholt.quillary')))
})

test('requests are answered from the assets with their content type', async () => {
  const entry = { status: 200, type: 'text/html', start: '<!doctype html>' }
  const cases = [
    ['/index.html', entry],
    ['/', entry],
    // The entry document's text, typed by the path that was asked for.
    ['/no/such/file.json', { ...entry, type: 'application/json' }],
    ['/formulaData/formulaSelectColorData.json', { status: 200, type: 'application/json', start: '[' }],
  ]
  for (const [path, expected] of cases) {
    const got = await fetchInPage(path)
    assert.deepEqual({ ...got, start: got.start.slice(0, expected.start.length) }, expected, path)
  }
  const percent = await fetchInPage('/formulaData/formulaSelectColorData%2Ejson')
  assert.equal(percent.type, 'application/json')
  assert.ok((await fetchInPage('quillary://elsewhere/index.html')).failed)
})

test('navigations away from our origin are refused in every frame', async () => {
  await app.driver.executeScript(`
    const frame = document.createElement('iframe')
    frame.id = 'remote'
    frame.src = 'https://example.org/'
    document.body.append(frame)
    location.href = 'https://example.org/top'`)
  await sleep(800)
  assert.equal(await app.driver.getCurrentUrl(), 'quillary://localhost/index.html')
  // Had the frame gone to the remote site, reading it would throw.
  const frameAddress = await app.driver.executeScript(
    `return document.getElementById('remote').contentWindow.location.href`,
  )
  assert.equal(frameAddress, 'about:blank')
})

// The window stays on our own origin: the page is served from the asset
// scheme (missing paths give the entry document), other hosts of the
// scheme get nothing, navigations elsewhere are refused in every frame, the
// main frame never shows an empty document, and no request of the page
// reaches another origin.
import { after, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync } from 'node:fs'
import { createServer } from 'node:http'
import { join } from 'node:path'
import { sleep, startApp } from '../helpers.js'

let app
before(async () => {
  app = await startApp()
})
after(() => app?.quit())

const fetchInPage = (url) =>
  app.driver.executeAsyncScript((address, done) => {
    fetch(address).then(
      async (r) =>
        done({ status: r.status, type: r.headers.get('content-type'), start: (await r.text()).slice(0, 15) }),
      (e) => done({ failed: String(e) }),
    )
  }, url)

test('the page lives on our scheme, with its web view folders named by the identifier', async () => {
  assert.equal(await app.driver.getCurrentUrl(), 'quillary://localhost/index.html')
  assert.equal(await app.driver.executeScript(() => window.isSecureContext), true)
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
  await app.driver.executeScript(() => {
    const frame = document.createElement('iframe')
    frame.id = 'remote'
    frame.src = 'https://example.org/'
    document.body.append(frame)
    location.href = 'https://example.org/top'
  })
  await sleep(800)
  assert.equal(await app.driver.getCurrentUrl(), 'quillary://localhost/index.html')
  // Had the frame gone to the remote site, reading it would throw.
  const frameAddress = await app.driver.executeScript(
    () => document.getElementById('remote').contentWindow.location.href,
  )
  assert.equal(frameAddress, 'about:blank')
})

test('the main frame never shows an empty document', async () => {
  for (const address of ['about:blank', 'about:srcdoc']) {
    await app.driver.executeScript((a0) => {
      location.href = a0
    }, address)
    await sleep(500)
    assert.equal(await app.driver.getCurrentUrl(), 'quillary://localhost/index.html', address)
  }
  assert.deepEqual(await app.call('get_startup_latex'), { ok: '' })
})

test('a sandboxed srcdoc frame never reaches the channel', async () => {
  await app.driver.executeScript(() => {
    const frame = document.createElement('iframe')
    frame.sandbox = 'allow-scripts'
    const detail = '1 ' + JSON.stringify({ cmd: 'save_favorite', args: { name: 'from a frame', latex: 'x' } })
    frame.srcdoc =
      '<script>for (const target of [document, parent.document]) ' +
      'target.dispatchEvent(new CustomEvent("quillary-call", { detail: ' +
      JSON.stringify(detail) +
      ' }))</' +
      'script>'
    document.body.append(frame)
  })
  await sleep(800)
  assert.deepEqual(await app.call('load_favorites'), { ok: [] })
})

test('requests to other origins never leave the program', async () => {
  const seen = []
  const server = createServer((request, response) => {
    seen.push(request.url)
    response.end('x')
  })
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  const origin = `http://127.0.0.1:${server.address().port}`
  try {
    const fetched = await fetchInPage(`${origin}/fetch`)
    assert.ok(fetched.failed, JSON.stringify(fetched))
    const image = await app.driver.executeAsyncScript((address, done) => {
      const img = new Image()
      img.onload = () => done('loaded')
      img.onerror = () => done('refused')
      img.src = address
    }, `${origin}/image.png`)
    assert.equal(image, 'refused')
    assert.deepEqual(seen, [])
    // Our own origin still answers.
    assert.equal((await fetchInPage('/index.html')).status, 200)
  } finally {
    server.close()
  }
})

// Nothing that script in our own page names leaves the program: no request,
// no connection and no name look-up reaches another host, and the top frame
// keeps showing our page with its channel. A raw TCP listener on 127.0.0.1
// counts connections (a preconnect sends no request); a shim preloaded into
// the program and the engine's processes notes every name look-up.
import { after, before, beforeEach, test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs'
import { createServer } from 'node:net'
import { dirname, join } from 'node:path'
import { binary, fakeDefaultHandler, makeHome, run, sleep, startApp, until, windowGeometry } from '../helpers.js'

// Long enough for the engine's network process to act on a hint.
const SETTLE_MS = 1500
const PROBE_HOST = 'quillary-probe'

// Every connection with the first line it sent ('' for none); a request
// gets a small answer, so a fetch that got through would succeed.
async function countingServer() {
  const connections = []
  const server = createServer((socket) => {
    const connection = { first: '' }
    connections.push(connection)
    let text = ''
    socket.on('data', (chunk) => {
      text += chunk
      connection.first = text.split('\r\n')[0]
      if (text.includes('\r\n\r\n'))
        socket.end(
          'HTTP/1.1 200 OK\r\nAccess-Control-Allow-Origin: *\r\nContent-Length: 1\r\nConnection: close\r\n\r\nx',
        )
    })
    socket.on('error', () => {})
  })
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  const { port } = server.address()
  return {
    port,
    origin: `http://127.0.0.1:${port}`,
    seen: () => connections.map(({ first }) => first || '(connection without a request)'),
    forget: () => connections.splice(0),
    close: () => new Promise((resolve) => server.close(resolve)),
  }
}

let app
let server
let opened
let lookupLog
before(async () => {
  server = await countingServer()
  const home = makeHome()
  opened = fakeDefaultHandler(home)
  lookupLog = join(home.home, 'lookups')
  app = await startApp({
    home,
    env: { LD_PRELOAD: join(dirname(binary), 'libquillary_e2e_lookup_log.so'), QUILLARY_LOOKUP_LOG: lookupLog },
  })
})
beforeEach(() => {
  server.forget()
  writeFileSync(lookupLog, '')
})
after(async () => {
  await app?.quit()
  await server?.close()
})

const probeNames = () =>
  existsSync(lookupLog)
    ? readFileSync(lookupLog, 'utf8')
        .split('\n')
        .filter((name) => name.includes(PROBE_HOST))
    : []

// What the page reached once it had its time, and where it stands.
async function boundary() {
  await sleep(SETTLE_MS)
  return {
    reached: server.seen(),
    lookedUp: probeNames(),
    address: await app.driver.getCurrentUrl(),
    editor: await app.driver.executeScript(() => Boolean(document.getElementById('demo-field'))),
    channel: await app.call('get_startup_latex'),
  }
}

// Nothing reached the server or was looked up, the top frame shows our page
// and the channel answers.
const CLOSED = {
  reached: [],
  lookedUp: [],
  address: 'quillary://localhost/index.html',
  editor: true,
  channel: { ok: '' },
}

test('our own files other than the page are never shown in a frame, nor reach anything from one', async () => {
  const script = await app.driver.executeScript(() => new URL(document.querySelector('script[src]').src).pathname)
  const paths = ['/icon/pallet.svg', '/formulaData/formulaSelectColorData.json', script, '/index.html']
  const shown = {}
  for (const [index, path] of paths.entries()) {
    shown[path] = await app.driver.executeAsyncScript(
      (file, origin, done) => {
        const frame = document.createElement('iframe')
        frame.className = 'outbound-probe'
        const loaded = new Promise((resolve) => {
          frame.onload = resolve
          setTimeout(resolve, 3000)
        })
        frame.src = file
        document.body.append(frame)
        loaded.then(() => {
          let type = null
          try {
            const inside = frame.contentWindow
            if (inside.location.pathname === file) type = inside.document.contentType
            inside.fetch(origin + '/frame-fetch').catch(() => {})
            const image = inside.document.createElement('img')
            image.src = origin + '/frame-image'
            inside.document.documentElement.append(image)
          } catch {
            // A frame of another origin is out of reach: nothing was shown.
          }
          done(type)
        })
      },
      path,
      `${server.origin}/${index}`,
    )
  }
  await app.driver.executeScript(() => {
    for (const frame of document.querySelectorAll('.outbound-probe')) frame.remove()
  })
  assert.deepEqual(
    { shown, ...(await boundary()) },
    { shown: Object.fromEntries(paths.map((path) => [path, null])), ...CLOSED },
  )
})

test('hints name no host: preconnect, DNS prefetch, prefetch and preload open nothing', async () => {
  await app.driver.executeScript(
    (origin, port, probe) => {
      const hints = [
        ['preconnect', origin],
        ['preconnect', 'http://' + probe + '-preconnect.test:' + port],
        ['dns-prefetch', 'http://' + probe + '-dns.test/'],
        ['prefetch', origin + '/prefetch'],
        ['preload', origin + '/preload', 'image'],
      ]
      for (const [rel, href, as] of hints) {
        const link = document.createElement('link')
        Object.assign(link, { rel, href })
        if (as) link.as = as
        link.className = 'outbound-probe'
        document.head.append(link)
      }
    },
    server.origin,
    server.port,
    PROBE_HOST,
  )
  assert.deepEqual(await boundary(), CLOSED)
  await app.driver.executeScript(() => {
    for (const link of document.querySelectorAll('.outbound-probe')) link.remove()
  })
})

test('a refused link goes to the opener without a connection first', async () => {
  const url = `${server.origin}/clicked`
  await app.driver.executeScript((a0) => {
    const link = document.createElement('a')
    Object.assign(link, { id: 'outbound-link', href: a0, textContent: 'a plain link' })
    link.style.cssText = 'position:fixed;left:20px;top:120px;z-index:99999;background:#fff'
    document.body.append(link)
  }, url)
  // A click of the pointer, as a user's: the engine may act on the link
  // before the click is decided.
  const rect = await app.driver.executeScript(() => {
    const r = document.getElementById('outbound-link').getBoundingClientRect()
    return [r.x + r.width / 2, r.y + r.height / 2]
  })
  const at = await windowGeometry(await app.windowId())
  await run('xdotool', ['mousemove', '--sync', String(at.x + rect[0]), String(at.y + rect[1]), 'click', '1'])
  await until(() => opened().includes(url), 'the link to reach the opener')
  assert.deepEqual(await boundary(), CLOSED)
  await app.driver.executeScript(() => {
    document.getElementById('outbound-link').remove()
  })
})

// Each kind of request script can make, to its own path of the server.
const REQUEST_KINDS = {
  fetch: `fetch(url).catch(() => {})`,
  'fetch without CORS': `fetch(url, { mode: 'no-cors' }).catch(() => {})`,
  XMLHttpRequest: `const request = new XMLHttpRequest(); request.open('GET', url); request.send()`,
  image: `new Image().src = url`,
  'image srcset': `const image = new Image(); image.srcset = url + ' 1x'; add(image)`,
  'picture source': `const picture = document.createElement('picture'); picture.innerHTML = '<source srcset="' + url + '"><img>'; add(picture)`,
  'SVG image': `add(new DOMParser().parseFromString('<svg xmlns="http://www.w3.org/2000/svg"><image href="' + url + '"/></svg>', 'image/svg+xml').documentElement)`,
  'image input': `const input = document.createElement('input'); input.type = 'image'; input.src = url; add(input)`,
  script: `const script = document.createElement('script'); script.src = url; add(script)`,
  'module import': `import(url).catch(() => {})`,
  'style sheet': `const link = document.createElement('link'); link.rel = 'stylesheet'; link.href = url; add(link)`,
  '@import': `const style = document.createElement('style'); style.textContent = '@import url(' + url + ');'; add(style)`,
  'CSS background': `const box = document.createElement('div'); box.style.backgroundImage = 'url(' + url + ')'; box.style.width = box.style.height = '9px'; add(box)`,
  'font face': `new FontFace('outbound', 'url(' + url + ')').load().catch(() => {})`,
  iframe: `const frame = document.createElement('iframe'); frame.src = url; add(frame)`,
  object: `const object = document.createElement('object'); object.data = url; add(object)`,
  embed: `const embed = document.createElement('embed'); embed.src = url; add(embed)`,
  audio: `new Audio(url).play().catch(() => {})`,
  video: `const video = document.createElement('video'); video.preload = 'auto'; video.src = url; add(video)`,
  'video poster': `const video = document.createElement('video'); video.poster = url; add(video)`,
  WebSocket: `new WebSocket(url.replace('http:', 'ws:'))`,
  EventSource: `new EventSource(url)`,
  beacon: `navigator.sendBeacon(url, 'x')`,
  'link ping': `const link = document.createElement('a'); link.href = url; link.ping = url + '-ping'; add(link); link.click()`,
  'module preload': `const link = document.createElement('link'); link.rel = 'modulepreload'; link.href = url; add(link)`,
  worker: `new Worker(url)`,
  'form GET': `const form = document.createElement('form'); form.action = url; add(form); form.submit()`,
  'form POST': `const form = document.createElement('form'); form.method = 'post'; form.action = url; add(form); form.submit()`,
  'window.open': `window.open(url)`,
  'top navigation': `location.href = url`,
  'meta refresh': `const meta = document.createElement('meta'); meta.httpEquiv = 'refresh'; meta.content = '0;url=' + url; add(meta)`,
  'base address': `const base = document.createElement('base'); base.href = url + '/'; add(base); new Image().src = 'relative'`,
}

test('every kind of request from the page stays inside the program', async () => {
  for (const [kind, code] of Object.entries(REQUEST_KINDS)) {
    await app.driver.executeScript(
      `const url = arguments[0]
       const add = (node) => { node.classList.add('outbound-probe'); document.body.append(node) }
       try { ${code} } catch {}`,
      `${server.origin}/${encodeURIComponent(kind)}`,
    )
  }
  const after = await boundary()
  await app.driver.executeScript(() => {
    for (const node of document.querySelectorAll('.outbound-probe')) node.remove()
  })
  assert.deepEqual(after, CLOSED)
})

test('the top frame goes to none of our other files, nor downloads one', async () => {
  const paths = await app.driver.executeScript(() => {
    const font = [...document.styleSheets]
      .flatMap((sheet) => [...sheet.cssRules])
      .map((rule) => rule.cssText.match(/url\("?([^")]+\.woff2)/)?.[1])
      .find(Boolean)
    return [
      '/icon/pallet.svg',
      '/formulaData/formulaSelectColorData.json',
      new URL(document.querySelector('script[src]').src).pathname,
      new URL(font, location.href).pathname,
    ]
  })
  const shows = {}
  for (const path of paths) {
    await app.driver.executeScript((a0) => {
      location.href = a0
    }, path)
    await sleep(800)
    shows[path] = await app.driver.getCurrentUrl()
    if (shows[path] !== 'quillary://localhost/index.html') await app.driver.get('quillary://localhost/index.html')
  }
  const downloads = join(app.home, 'Downloads')
  assert.deepEqual(
    { shows, downloaded: existsSync(downloads) ? readdirSync(downloads) : [], ...(await boundary()) },
    {
      shows: Object.fromEntries(paths.map((path) => [path, 'quillary://localhost/index.html'])),
      downloaded: [],
      ...CLOSED,
    },
  )
})

test('a javascript: address replaces neither a frame nor the top page', async () => {
  const frame = await app.driver.executeAsyncScript((origin, done) => {
    const frame = document.createElement('iframe')
    frame.src = 'javascript:' + JSON.stringify('<img src="' + origin + '/javascript-frame">replaced')
    const report = () => done(frame.contentDocument?.body?.innerHTML ?? '')
    frame.onload = report
    setTimeout(report, 3000)
    document.body.append(frame)
  }, server.origin)
  await app.driver.executeScript(() => {
    document.querySelector('iframe:last-of-type').remove()
    location.href = "javascript:'<b>replaced</b>'"
  })
  await sleep(500)
  const top = await app.driver.executeScript(() => document.body.textContent)
  assert.deepEqual(
    { frame: frame.includes('replaced'), top: top === 'replaced', ...(await boundary()) },
    { frame: false, top: false, ...CLOSED },
  )
})

test('no text becomes script: eval, Function and a timer given text are refused', async () => {
  const outcome = await app.driver.executeAsyncScript((done) => {
    const tried = (make) => {
      try {
        make()
        return 'ran'
      } catch (error) {
        return error.name
      }
    }
    window.quillaryTimerRan = false
    setTimeout('window.quillaryTimerRan = true')
    setTimeout(
      () =>
        done({
          eval: tried(() => eval('1')),
          Function: tried(() => new Function('return 1')()),
          timer: window.quillaryTimerRan,
        }),
      200,
    )
  })
  assert.deepEqual(
    { ...outcome, ...(await boundary()) },
    { eval: 'EvalError', Function: 'EvalError', timer: false, ...CLOSED },
  )
})

// Shared helpers for the end-to-end tests. tests/e2e/run provides the X
// display (Xvfb with openbox) and builds nothing; it points QUILLARY_BINARY
// at the program. Each test file uses them like this:
//
//   import { startApp } from './helpers.js'
//   const app = await startApp({ args: ['latex', 'x^2'] })
//   await app.call('get_startup_latex')      // a channel round trip: {ok} or {err}
//   await app.driver.findElement(...)        // selenium-webdriver as usual
//   await app.screenshot('name')             // screen and page PNGs in the artifacts
//   await app.close()                        // the window's own close, waits for the exit
//   app.stdout(), app.stderr(), await app.exitStatus()
//   await app.quit()                         // always, in an after/finally
//
// Every app gets its own temporary HOME and XDG folders (app.home), so
// nothing outside the test is read or written. startProgram() runs the
// program without a driver (for starts that must fail).
import { execFile, spawn } from 'node:child_process'
import { chmodSync, mkdtempSync, mkdirSync, readFileSync, existsSync, writeFileSync } from 'node:fs'
import { createServer } from 'node:net'
import { tmpdir } from 'node:os'
import { join, dirname } from 'node:path'
import { promisify } from 'node:util'
import { fileURLToPath } from 'node:url'
import webdriver from 'selenium-webdriver'
import http from 'selenium-webdriver/http/index.js'

const here = dirname(fileURLToPath(import.meta.url))
export const binary = process.env.QUILLARY_BINARY
export const artifacts = process.env.QUILLARY_E2E_ARTIFACTS ?? tmpdir()
const run = promisify(execFile)

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

// A page function for executeAsyncScript: answers once the fonts the page
// asked for have arrived (text in a font still loading is drawn blank).
export const fontsReady = (done) => document.fonts.ready.then(() => done())

// The page's idle work replaces parts of it (pictures by fields, plain
// buttons by components): an element found a moment ago may be gone by the
// time the driver uses it, and a query may meet one that goes while its
// answer is made.
export const isStale = (error) => error?.name === 'StaleElementReferenceError'

// Polls `probe` every `every` ms until it returns something truthy; fails
// after `timeout`. A probe that met a replaced element has not found it yet.
export async function until(probe, what, timeout = 10000, every = 50) {
  const end = Date.now() + timeout
  for (;;) {
    let value
    try {
      value = await probe()
    } catch (error) {
      if (!isStale(error)) throw error
    }
    if (value) return value
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`)
    await sleep(every)
  }
}

// Finds an element and acts on it, finding it again when the page replaced
// it in between; resolves with the element acted on. `find` answers null
// while there is none.
export function actOnFresh(find, act, what) {
  return until(async () => {
    const element = await find()
    if (!element) return null
    await act(element)
    return element
  }, what)
}

// A fresh HOME with the XDG folders inside it.
export function makeHome() {
  const home = mkdtempSync(join(tmpdir(), 'quillary-e2e-'))
  const env = {
    HOME: home,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_STATE_HOME: join(home, '.local/state'),
    XDG_RUNTIME_DIR: join(home, 'runtime'),
  }
  for (const folder of Object.values(env)) mkdirSync(folder, { recursive: true, mode: 0o700 })
  return { home, env }
}

function baseEnv(extra) {
  // No accessibility bus and no session bus: nothing here needs them, and
  // one started on demand would outlive the test.
  const env = {
    PATH: process.env.PATH,
    DISPLAY: process.env.DISPLAY,
    QUILLARY_BINARY: binary,
    NO_AT_BRIDGE: '1',
    DBUS_SESSION_BUS_ADDRESS: 'disabled:',
    ...extra,
  }
  return Object.fromEntries(Object.entries(env).filter(([, v]) => v !== undefined))
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer()
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address()
      server.close(() => resolve(port))
    })
    server.on('error', reject)
  })
}

// Runs the program directly; resolves with { status, stdout, stderr }.
export function startProgram({ args = [], env = {} } = {}) {
  return new Promise((resolve) => {
    const child = spawn(binary, args, { env: baseEnv(env), stdio: ['ignore', 'pipe', 'pipe'] })
    let stdout = ''
    let stderr = ''
    child.stdout.on('data', (d) => (stdout += d))
    child.stderr.on('data', (d) => (stderr += d))
    child.on('close', (status) => resolve({ status, stdout, stderr }))
  })
}

// Defines call(message) in a script run in the page: one message over the
// command bridge, the way the page's own channel sends it, resolving with
// the reply's text. Rejects when no bridge takes it.
export const pageCall = `
  const call = (message, target = document) => new Promise((resolve, reject) => {
    const id = 'test-' + crypto.randomUUID()
    const reply = ({ detail }) => {
      if (!detail.startsWith(id + ' ')) return
      target.removeEventListener('quillary-reply', reply)
      resolve(detail.slice(id.length + 1))
    }
    target.addEventListener('quillary-reply', reply)
    const event = new CustomEvent('quillary-call', { detail: id + ' ' + message, cancelable: true })
    if (target.dispatchEvent(event)) {
      target.removeEventListener('quillary-reply', reply)
      reject('IPC channel unavailable')
    }
  });
`

const SCHEMES = ['http', 'https', 'mailto', 'tel', 'ftp']
const TYPES = [...SCHEMES.map((s) => `x-scheme-handler/${s}`), 'inode/directory']

// The system's default handler for the link opener's schemes and for
// folders, in `home`'s XDG folders: a fake that only writes down what it was
// given, so nothing real opens. Returns a function that lists what it got
// so far, sorted.
export function fakeDefaultHandler(home) {
  const log = join(home.home, 'opened')
  const script = join(home.home, 'fake-open')
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`)
  chmodSync(script, 0o755)
  const applications = join(home.env.XDG_DATA_HOME, 'applications')
  mkdirSync(applications, { recursive: true })
  writeFileSync(
    join(applications, 'fake-open.desktop'),
    '[Desktop Entry]\nType=Application\nName=Fake handler\nNoDisplay=true\n' +
      `Exec=${script} %u\nMimeType=${TYPES.map((t) => `${t};`).join('')}\n`,
  )
  writeFileSync(
    join(home.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    `[Default Applications]\n${TYPES.map((t) => `${t}=fake-open.desktop\n`).join('')}`,
  )
  return () => (existsSync(log) ? readFileSync(log, 'utf8').split('\n').filter(Boolean).sort() : [])
}

const STARTUP_WAIT = 60000

// Starts the program under WebKitWebDriver and waits for its page.
export async function startApp({ args = [], env = {}, home = makeHome() } = {}) {
  const record = mkdtempSync(join(home.home, 'record-')) // one per app: two may share a home
  const port = await freePort()
  const driverEnv = baseEnv({ ...home.env, ...env })
  const service = spawn('WebKitWebDriver', [`--port=${port}`], { env: driverEnv, stdio: 'ignore' })
  service.unref() // a test that fails before quit() must not hold the run open
  const url = `http://127.0.0.1:${port}`
  const client = new http.HttpClient(url)
  await until(
    () =>
      fetch(`${url}/status`)
        .then((r) => r.ok)
        .catch(() => false),
    'WebKitWebDriver',
    STARTUP_WAIT,
  )
  const driver = webdriver.WebDriver.createSession(
    new http.Executor(client),
    new webdriver.Capabilities({
      'webkitgtk:browserOptions': { binary: join(here, 'launcher'), args: [record, ...args] },
    }),
  )
  await driver.getSession()
  const file = (name) => join(record, name)
  const read = (name) => (existsSync(file(name)) ? readFileSync(file(name), 'utf8') : '')

  const app = {
    driver,
    home: home.home,
    env: home.env,
    pid: () => Number(read('pid')),
    stdout: () => read('stdout'),
    stderr: () => read('stderr'),
    exited: () => existsSync(file('status')),
    async exitStatus(timeout = 10000) {
      await until(() => existsSync(file('status')), 'the program to exit', timeout)
      return Number(read('status'))
    },
    // One message over the page's channel; resolves with the parsed reply.
    async call(cmd, args = {}) {
      return app.send(JSON.stringify({ cmd, args }))
    },
    async send(message) {
      const reply = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1]
         ${pageCall}
         call(arguments[0]).then(done, (e) => done('THREW ' + e))`,
        message,
      )
      return JSON.parse(reply)
    },
    // The X window of the program (its _NET_WM_PID).
    async windowId() {
      const { stdout } = await until(
        () => run('xdotool', ['search', '--onlyvisible', '--pid', String(app.pid())]).catch(() => null),
        'the program window',
      )
      return stdout.trim().split('\n')[0]
    },
    async screenshot(name) {
      // Text in fonts still loading is drawn blank; wait for them.
      await driver.executeAsyncScript(fontsReady).catch(() => {})
      // From the X server, not the driver: the driver's screenshot waits for
      // the page's next drawing, which an idle page never makes.
      const id = await app.windowId().catch(() => null)
      if (id) await run('import', ['-window', id, join(artifacts, `${name}-page.png`)]).catch(() => {})
      await run('import', ['-window', 'root', join(artifacts, `${name}-screen.png`)])
    },
    // Closes window `main` the way the title bar does and waits for the end.
    async close() {
      await driver
        .executeScript(`${pageCall} call(JSON.stringify({cmd: 'plugin:window|close', args: {label: 'main'}}))`)
        .catch(() => {}) // the window may go before the driver has its answer
      return app.exitStatus()
    },
    // Ends the program if it still runs, then the driver.
    async quit() {
      try {
        if (!app.exited() && app.pid()) {
          try {
            process.kill(app.pid(), 'SIGTERM')
          } catch {
            // already gone; the launcher is writing its status
          }
          await until(() => app.exited(), 'the program to end').catch(() => {})
        }
        await driver.quit().catch(() => {})
      } finally {
        service.kill('SIGTERM')
      }
    },
  }
  // A start on a machine with many times more work than cores takes well
  // over ten seconds; a user there would still wait for the window.
  await until(
    () => driver.executeScript(() => document.readyState === 'complete' && location.href).catch(() => false),
    'the page to load',
    STARTUP_WAIT,
  )
  return app
}

// Where the window manager has put an X window, in device pixels.
export async function windowGeometry(id) {
  const { stdout } = await run('xwininfo', ['-id', id])
  const field = (label) => Number(stdout.match(new RegExp(`${label}:\\s+(-?\\d+)`))[1])
  return {
    x: field('Absolute upper-left X'),
    y: field('Absolute upper-left Y'),
    width: field('Width'),
    height: field('Height'),
  }
}

export async function screenSize() {
  const { stdout } = await run('xwininfo', ['-root'])
  return { width: Number(stdout.match(/Width: (\d+)/)[1]), height: Number(stdout.match(/Height: (\d+)/)[1]) }
}

// Presses the primary button at (x, y) device pixels inside the window,
// drags by (dx, dy) in a few steps and releases.
export async function dragInWindow(id, { x, y }, dx, dy) {
  const at = await windowGeometry(id)
  const [px, py] = [at.x + x, at.y + y]
  await run('xdotool', ['mousemove', '--sync', String(px), String(py), 'mousedown', '1'])
  for (let step = 1; step <= 5; step++) {
    await run('xdotool', ['mousemove', String(px + (dx * step) / 5), String(py + (dy * step) / 5)])
    await sleep(30)
  }
  await run('xdotool', ['mouseup', '1'])
  await sleep(300)
}

export { webdriver, run }

// The engine's renderer as the program chooses it. Without a GPU render node
// the DMA-BUF renderer and compositing stay off, so the web process sets up
// no GL of its own to draw with, and the program's own process loads no GL
// driver at all; a setting of the user's own for either leaves both as the
// user has them. What the program sets for its own process alone never
// reaches the engine's processes.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, readdirSync, readFileSync } from 'node:fs'
import { run, startApp, until } from '../helpers.js'
import { fieldValue } from '../page-helpers.js'

const renderNode = existsSync('/dev/dri') && readdirSync('/dev/dri').some((name) => name.startsWith('renderD'))

const DMABUF = 'WEBKIT_DISABLE_DMABUF_RENDERER'
const COMPOSITING = 'WEBKIT_DISABLE_COMPOSITING_MODE'
const maps = (pid) => readFileSync(`/proc/${pid}/maps`, 'utf8')

async function processes(app) {
  const { stdout } = await until(
    () => run('pgrep', ['-P', String(app.pid()), 'WebKitWebProces']).catch(() => null),
    'the web process',
  )
  const pid = stdout.trim().split('\n')[0]
  const environ = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')
  const setting = (name) => environ.find((v) => v.startsWith(`${name}=`))?.slice(name.length + 1)
  return {
    dmabufOff: setting(DMABUF),
    compositingOff: setting(COMPOSITING),
    drawsWithGl: maps(pid).includes('libGLESv2'),
    inherited: [setting('GDK_GL'), setting('__EGL_VENDOR_LIBRARY_FILENAMES')].filter(Boolean),
    programLoadsGl: /libGLX_mesa|libEGL_mesa|swrast_dri|libLLVM/.test(maps(app.pid())),
  }
}

const MESA = '/usr/share/glvnd/egl_vendor.d/50_mesa.json'
for (const { user, expected } of [
  { user: {}, expected: { dmabufOff: '1', compositingOff: '1', drawsWithGl: false, programLoadsGl: false } },
  {
    user: { [DMABUF]: '0' },
    expected: { dmabufOff: '0', compositingOff: undefined, drawsWithGl: true, programLoadsGl: true },
  },
  {
    user: { [DMABUF]: '1' },
    expected: { dmabufOff: '1', compositingOff: undefined, drawsWithGl: false, programLoadsGl: true },
  },
  {
    user: { [COMPOSITING]: '0' },
    expected: { dmabufOff: undefined, compositingOff: '0', drawsWithGl: true, programLoadsGl: true },
  },
  // The user's own choice of EGL vendor is the engine's to follow, here too.
  {
    user: { __EGL_VENDOR_LIBRARY_FILENAMES: MESA },
    expected: { dmabufOff: '1', compositingOff: '1', drawsWithGl: false, programLoadsGl: true, inherited: [MESA] },
  },
]) {
  test(
    `without a render node, the user's setting ${JSON.stringify(user)}`,
    { skip: renderNode && 'this machine has a render node' },
    async () => {
      const app = await startApp({ env: user })
      try {
        await fieldValue(app)
        assert.deepEqual(await processes(app), { inherited: [], ...expected })
      } finally {
        await app.quit()
      }
    },
  )
}

// The engine's renderer as the program chooses it. Without a GPU render node
// the DMA-BUF renderer stays off, so the web process sets up no GL of its
// own to draw with; a setting of the user's own wins.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, readdirSync, readFileSync } from 'node:fs'
import { run, startApp, until } from './helpers.js'
import { fieldValue } from './page-helpers.js'

const renderNode = existsSync('/dev/dri') && readdirSync('/dev/dri').some((name) => name.startsWith('renderD'))

async function webProcess(app) {
  const { stdout } = await until(() => run('pgrep', ['-P', String(app.pid()), 'WebKitWebProces']).catch(() => null), 'the web process')
  const pid = stdout.trim().split('\n')[0]
  const environ = readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')
  return {
    setting: environ.find((v) => v.startsWith('WEBKIT_DISABLE_DMABUF_RENDERER='))?.split('=')[1],
    drawsWithGl: readFileSync(`/proc/${pid}/maps`, 'utf8').includes('libGLESv2'),
  }
}

for (const { user, expected } of [
  { user: undefined, expected: { setting: '1', drawsWithGl: false } },
  { user: '0', expected: { setting: '0', drawsWithGl: true } },
  { user: '1', expected: { setting: '1', drawsWithGl: false } },
]) {
  test(`without a render node, the user's setting ${user ?? 'unset'}`, { skip: renderNode && 'this machine has a render node' }, async () => {
    const app = await startApp({ env: user === undefined ? {} : { WEBKIT_DISABLE_DMABUF_RENDERER: user } })
    try {
      await fieldValue(app)
      assert.deepEqual(await webProcess(app), expected)
    } finally {
      await app.quit()
    }
  })
}

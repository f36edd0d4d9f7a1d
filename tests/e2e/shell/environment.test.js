// The program in a careless caller's environment: started without standard
// streams, without HOME, with a FIFO where the favourites file belongs, and
// twice at once over the same favourites. It must never hang, crash or lose
// a favourite.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { makeHome, pageCall, run, startApp } from '../helpers.js'

const closedStreams = { QUILLARY_E2E_CLOSED_STREAMS: '1' }
// A hang is the fault these tests look for: each fails rather than waits.

test('without standard streams a confirm writes its file and ends with 0', { timeout: 90000 }, async () => {
  const home = makeHome()
  const folder = join(home.home, 'out')
  const app = await startApp({ home, args: ['path', folder], env: closedStreams })
  try {
    // The echo and the hand-off line have no reader: dropped, not sent
    // down whatever the X connection took as descriptor 1.
    assert.deepEqual(await app.call('write_log', { message: 'hello' }), { err: '无法获取桌面目录' })
    await app.call('save_svg', { svg: '<svg/>', latex: 'x' }).catch(() => {})
    assert.equal(await app.exitStatus(), 0)
    const files = readdirSync(folder)
    assert.equal(files.length, 1)
    assert.equal(readFileSync(join(folder, files[0]), 'utf8'), '<svg/>')
  } finally {
    await app.quit()
  }
})

test('without standard streams a cancel ends with 0', { timeout: 90000 }, async () => {
  const app = await startApp({ env: closedStreams })
  try {
    assert.equal(await app.close(), 0)
  } finally {
    await app.quit()
  }
})

test('without HOME the desktop comes from user-dirs.dirs and the commands answer', { timeout: 90000 }, async () => {
  const home = makeHome()
  const desktop = join(home.home, 'Schreibtisch')
  mkdirSync(desktop)
  writeFileSync(join(home.env.XDG_CONFIG_HOME, 'user-dirs.dirs'), `XDG_DESKTOP_DIR="${desktop}"\n`)
  const app = await startApp({ home, env: { HOME: undefined } })
  try {
    assert.deepEqual(await app.call('write_log', { message: 'no home' }), { ok: null })
    assert.match(readFileSync(join(desktop, 'app.log'), 'utf8'), /^\[\d+\] no home\n$/)
    const png = await app.call('save_png', { pngData: 'iVBORw0KGgo=' })
    assert.match(png.ok, /^PNG文件已保存到: .*\/Schreibtisch\/formula_[0-9a-f-]{36}\.png$/)
    assert.equal(await app.close(), 0)
  } finally {
    await app.quit()
  }
})

test(
  'a FIFO at the favourites file is refused at once and the window stays responsive',
  { timeout: 90000 },
  async () => {
    const home = makeHome()
    const folder = join(home.env.XDG_CONFIG_HOME, 'Varnelle')
    mkdirSync(folder)
    await run('mkfifo', [join(folder, 'favorite.json')])
    const app = await startApp({ home, args: ['latex', 'x^2'] })
    try {
      const refused = { err: '读取文件失败: Invalid argument (os error 22)' }
      assert.deepEqual(await app.call('load_favorites'), refused)
      assert.deepEqual(await app.call('save_favorite', { name: 'n', latex: 'l' }), refused)
      assert.deepEqual(await app.call('get_startup_latex'), { ok: 'x^2' })
    } finally {
      await app.quit()
    }
  },
)

test('two instances appending 200 favourites each at once keep all 400', { timeout: 90000 }, async () => {
  const home = makeHome()
  const apps = await Promise.all([startApp({ home }), startApp({ home })])
  try {
    const each = 200
    await Promise.all(
      apps.map(async (app, which) => {
        await app.driver.manage().setTimeouts({ script: 120000 })
        const failures = await app.driver.executeAsyncScript(
          `const [which, each, done] = arguments
           ${pageCall}
           const failures = []
           for (let i = 0; i < each; i++) {
             const message = JSON.stringify({ cmd: 'save_favorite', args: { name: which + '-' + i, latex: 'x' } })
             const reply = JSON.parse(await call(message))
             if ('err' in reply) failures.push(reply.err)
           }
           done(failures)`,
          which,
          each,
        )
        assert.deepEqual(failures, [])
      }),
    )
    const stored = (await apps[0].call('load_favorites')).ok
    assert.equal(stored.length, 2 * each)
    for (const which of [0, 1]) {
      const names = stored.map((f) => f.name).filter((n) => n.startsWith(`${which}-`))
      assert.deepEqual(
        names,
        Array.from({ length: each }, (_, i) => `${which}-${i}`),
      )
    }
    const folder = join(home.env.XDG_CONFIG_HOME, 'Varnelle')
    assert.deepEqual(readdirSync(folder), ['favorite.json'])
    assert.ok(existsSync(join(folder, 'favorite.json')))
  } finally {
    await Promise.all(apps.map((app) => app.quit()))
  }
})

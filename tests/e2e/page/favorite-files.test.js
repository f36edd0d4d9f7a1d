// The favourites file as real machines have it: a new account without a
// config folder, a file removed or damaged while the program runs, a folder
// another program keeps locked, a double press on "确定", and instances that
// delete and add at the same time.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import { existsSync, readFileSync, rmSync, statSync, unlinkSync, writeFileSync } from 'node:fs'
import { dirname, join } from 'node:path'
import { makeHome, startApp, until } from '../helpers.js'
import { fieldValue, toast, withApp } from '../page-helpers.js'
import {
  clickEntry,
  closedDialog,
  confirmDialog,
  favoritesFile,
  openDialog,
  openPopover,
  popover,
  pretty,
  readFavorites,
  three,
  typeName,
  writeFavorites,
} from '../favorites-helpers.js'

const names = async (app) => (await popover(app)).entries.map(({ name }) => name)

test('a new account without a config folder keeps its first favourite', async () => {
  const home = makeHome()
  rmSync(join(home.home, '.config'), { recursive: true })
  const account = { home: home.home, env: { ...home.env, XDG_CONFIG_HOME: undefined } }
  await withApp(
    ['latex', 'E=mc^2'],
    async (app) => {
      await openDialog(app)
      await typeName(app, '质能')
      await confirmDialog(app)
      assert.equal(await toast(app, 'success'), '收藏成功')
      await app.screenshot('favorites-new-account-saved')
      await closedDialog(app)
    },
    account,
  )
  const config = join(home.home, '.config')
  assert.equal(statSync(config).mode & 0o777, 0o700)
  await withApp(
    [],
    async (app) => {
      await openPopover(app)
      assert.deepEqual(await names(app), ['质能'])
    },
    account,
  )
})

// What the popover shows after the deletion is what the next start lists.
for (const [what, change] of [
  ['removed', (file) => unlinkSync(file)],
  ['damaged', (file) => writeFileSync(file, '[{"name": "x"')],
]) {
  test(`the file ${what} while the program runs: a deletion writes what the popover shows`, async () => {
    const home = makeHome()
    writeFavorites(home.env, pretty(three))
    await withApp(
      [],
      async (app) => {
        await openPopover(app)
        change(favoritesFile(app.env))
        await clickEntry(app, 1, '.delete-btn')
        await until(async () => (await names(app)).length === 2, 'the entry to go')
        await until(() => readFavorites(app.env) === pretty([three[0], three[2]]), 'the file to hold the list shown')
      },
      home,
    )
    await withApp(
      [],
      async (app) => {
        await openPopover(app)
        assert.deepEqual(await names(app), ['一', '三'])
      },
      home,
    )
  })
}

test('a folder another program keeps locked: after three waits of a second the toast names the busy file', () =>
  withApp(['latex', 'x'], async (app) => {
    const folder = dirname(favoritesFile(app.env))
    writeFavorites(app.env, '[]')
    const holder = spawn('flock', ['-x', folder, 'sleep', '30'], { stdio: 'ignore' })
    try {
      await until(() => !existsSync(`/proc/${holder.pid}`) || lockedBy(folder), 'the lock to be taken')
      await openDialog(app)
      await typeName(app, '忙')
      await confirmDialog(app)
      const text = await toast(app, 'error')
      assert.equal(
        text,
        `收藏失败: 保存收藏失败: 写入文件失败: ${favoritesFile(app.env)} is busy: another program kept it locked for 1000 ms`,
      )
      await app.screenshot('favorites-busy-toast')
      assert.equal(readFavorites(app.env), '[]')
    } finally {
      holder.kill()
    }
  }))

// Whether some process holds a lock on the folder (/proc/locks names it by
// its device and inode).
function lockedBy(folder) {
  const { ino } = statSync(folder)
  return readFileSync('/proc/locks', 'utf8')
    .split('\n')
    .some((line) => line.includes('FLOCK') && line.includes(`:${ino} `))
}

test('a double press on "确定" saves once and shows one toast', () =>
  withApp(['latex', 'x^3'], async (app) => {
    await openDialog(app)
    await typeName(app, '立方')
    const button = await app.driver.findElement({ css: '.el-dialog__footer .el-button--primary' })
    await app.driver.actions().doubleClick(button).perform()
    assert.equal(await toast(app, 'success'), '收藏成功')
    await closedDialog(app)
    await new Promise((resolve) => setTimeout(resolve, 500)) // a second save would have answered by now
    const shown = await app.driver.executeScript(() =>
      [...document.querySelectorAll('.el-message')].map((t) => t.textContent.trim()),
    )
    assert.deepEqual(shown, ['收藏成功'])
    assert.equal(readFavorites(app.env), pretty([{ name: '立方', latex: 'x^3' }]))
  }))

// The page's store, reached as a script of the page reaches it.
const STORE = `const store = document.querySelector('#app').__vue_app__.config.globalProperties.$pinia._s.get('favorites')`

// Starts `work` (a script body with `store` and `arguments[0]`) in the
// page; resolves once it has finished, with its error if it threw.
async function inPage(app, work, value) {
  await app.driver.executeScript(
    `${STORE}
     window.work = (async () => { ${work} })().then(() => 'done', (e) => 'failed: ' + e.message)
     window.work.then((outcome) => (window.outcome = outcome))`,
    value,
  )
  return until(() => app.driver.executeScript(() => window.outcome), 'the work in the page', 180000, 200)
}

// A deletes its records while B adds as fast as each can: the file ends with
// every addition and none of the deleted records, in each adder's order.
for (const [deleters, adders] of [
  [1, 1],
  [2, 2],
]) {
  test(`${deleters + adders} instances, ${deleters} deleting 200 records while ${adders} adding 200 each: nothing lost`, async () => {
    const shared = makeHome()
    const stored = Array.from({ length: 200 }, (_, i) => ({ name: `r${i}`, latex: `x_{${i}}` }))
    writeFavorites(shared.env, pretty(stored))
    const config = { XDG_CONFIG_HOME: shared.env.XDG_CONFIG_HOME }
    const apps = await Promise.all(Array.from({ length: deleters + adders }, () => startApp({ env: config })))
    try {
      // Each page reads the list once it is drawn; a user deletes only what it shows.
      for (const app of apps) {
        await fieldValue(app)
        await until(() => app.driver.executeScript(`${STORE}; return store.favorites.length === 200`), 'the list read')
      }
      const share = 200 / deleters
      const outcomes = await Promise.all(
        apps.map((app, i) =>
          i < deleters
            ? inPage(
                app,
                `for (let k = arguments[0].from; k < arguments[0].to; k++)
                   await store.remove(store.favorites.findIndex((f) => f.name === 'r' + k))`,
                { from: i * share, to: (i + 1) * share },
              )
            : inPage(app, `for (let k = 0; k < 200; k++) await store.add(arguments[0] + k, 'y')`, `a${i}-`),
        ),
      )
      assert.deepEqual(
        outcomes,
        apps.map(() => 'done'),
      )
      const kept = JSON.parse(readFavorites(shared.env))
      assert.equal(kept.filter(({ name }) => name.startsWith('r')).length, 0, 'every deletion on disk')
      for (let i = deleters; i < apps.length; i++) {
        const added = kept.filter(({ name }) => name.startsWith(`a${i}-`)).map(({ name }) => name)
        assert.deepEqual(
          added,
          Array.from({ length: 200 }, (_, k) => `a${i}-${k}`),
          `instance ${i} lost none`,
        )
      }
    } finally {
      await Promise.all(apps.map((app) => app.quit()))
    }
  })
}

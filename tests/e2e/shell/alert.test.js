// The page's alerts in the shell's own dialog: modal to window main, with the
// window's title, the text as the page gives it and one button "确定"; Enter
// and Esc close it and the page goes on. confirm and prompt are refused with
// the engine's default answer and a line on standard error.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { spawn } from 'node:child_process'
import { pageCall, run, startApp, until } from '../helpers.js'
import { alertDialog, answerAlert, takeAlert } from '../alert-helpers.js'
import { fieldValue, press, withApp } from '../page-helpers.js'

// A session bus of the test's own, on which the program's accessibility
// bridge is reached; ended with the test.
async function withAccessibility(body) {
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  })
  try {
    const address = await new Promise((resolve, reject) => {
      bus.stdout.once('data', (d) => resolve(String(d).trim()))
      bus.once('error', reject)
    })
    return await body({ DBUS_SESSION_BUS_ADDRESS: address, NO_AT_BRIDGE: undefined })
  } finally {
    bus.kill()
  }
}

// The accessible objects of the program's alert, as [role, name] pairs.
async function alertAccessibles(app, env) {
  const read = `import json, sys
import gi
gi.require_version('Atspi', '2.0')
from gi.repository import Atspi
def flat(node):
    yield [node.get_role_name(), node.get_name()]
    for i in range(node.get_child_count()):
        yield from flat(node.get_child_at_index(i))
desktop = Atspi.get_desktop(0)
apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
for a in apps:
    if a is not None and a.get_process_id() == int(sys.argv[1]):
        for w in [a.get_child_at_index(i) for i in range(a.get_child_count())]:
            if w.get_role_name() == 'alert':
                print(json.dumps(list(flat(w)), ensure_ascii=False))`
  const { stdout } = await run('/usr/bin/python3', ['-c', read, String(app.pid())], { env: { ...process.env, ...env } })
  return stdout ? JSON.parse(stdout) : null
}

const TEXT = '第一行\n<b>第二行</b> 100% %s'

test('an alert: modal to window main, its title, the text as given, one button "确定"; Enter closes it', () =>
  withAccessibility(async (env) => {
    const app = await startApp({ env })
    try {
      await fieldValue(app)
      await app.driver.executeScript((a0) => {
        setTimeout(() => alert(a0))
      }, TEXT)
      const dialog = await alertDialog(app)
      assert.equal(dialog.parent, Number(await app.windowId()))
      assert.equal(dialog.title, 'quillary')
      const { stdout: state } = await run('xprop', ['-id', dialog.id, '_NET_WM_STATE'])
      assert.match(state, /_NET_WM_STATE_MODAL/)
      // Each look starts Python with the accessibility library: seconds on a
      // busy machine.
      const seen = await until(() => alertAccessibles(app, env), 'the alert in the accessibility tree', 60000)
      assert.deepEqual(seen[0], ['alert', 'quillary'])
      assert.deepEqual(
        seen.filter(([role, name]) => role === 'label' && name),
        [['label', TEXT]],
      )
      assert.deepEqual(
        seen.filter(([role]) => role === 'push button'),
        [['push button', '确定']],
      )
      await app.screenshot('alert-dialog')
      await answerAlert(app, 'Return')
      assert.equal(await app.driver.executeScript(() => document.getElementById('demo-field').value.length > 0), true)
      assert.equal(app.exited(), false)
    } finally {
      await app.quit()
    }
  }))

test("a failed export's alert closes with Esc, and the page goes on", () =>
  withApp([], async (app) => {
    await press(app, '.custom-btn')
    const { title } = await alertDialog(app)
    assert.equal(title, 'quillary')
    await answerAlert(app, 'Escape')
    // Again, now answered with Enter: the page took the first answer.
    await press(app, '.custom-btn')
    assert.equal(await takeAlert(app), '生成SVG失败: 保存SVG失败: 没传路径')
    assert.equal(app.exited(), false)
    assert.equal(app.stdout(), '')
  }))

test('confirm and prompt get the default answer at once and a line on standard error', () =>
  withApp([], async (app) => {
    const answers = await app.driver.executeScript(() => [confirm('删除?'), prompt('名称', '默认')])
    assert.deepEqual(answers, [false, null])
    assert.equal(
      app.stderr(),
      "quillary: the page's confirm was refused: 删除?\nquillary: the page's prompt was refused: 名称\n",
    )
  }))

test('an alert raised while a close request waits in the queue holds nothing up: the program ends with 0', async () => {
  const app = await startApp()
  try {
    await fieldValue(app)
    const close = JSON.stringify({ cmd: 'plugin:window|close', args: { label: 'main' } })
    // The alert may open before the window goes or not at all; either way the close goes on.
    await app.driver.executeScript(`${pageCall} call(arguments[0]); alert('关闭中')`, close).catch(() => {})
    assert.equal(await app.exitStatus(), 0)
    assert.equal(app.stderr(), '')
    assert.equal(app.stdout(), '')
  } finally {
    await app.quit()
  }
})

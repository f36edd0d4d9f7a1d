// What the page asks of the program at start (a test build that names each
// request on standard error): every asset once, the style sheet too, while
// the drag regions that the style sheet marks still move the window.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { dirname, join } from 'node:path'
import { binary, dragInWindow, startApp, until, windowGeometry } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'

test('every asset is requested once, with the drag regions working', async () => {
  const app = await startApp({ env: { QUILLARY_BINARY: join(dirname(binary), 'quillary_e2e_request_log') } })
  try {
    await fieldValue(app)
    await fontsLoaded(app)
    const id = await app.windowId()
    const before = await windowGeometry(id)
    await until(async () => {
      await dragInWindow(id, { x: 300, y: 20 }, -40, -20)
      return (await windowGeometry(id)).x !== before.x
    }, 'the title bar to move the window')
    const requests = [...app.stderr().matchAll(/^request (.*)$/gm)].map(([, path]) => path)
    assert.ok(
      requests.some((path) => path.endsWith('.css')),
      `the style sheet among ${requests}`,
    )
    assert.deepEqual(
      requests.filter((path, i) => requests.indexOf(path) !== i),
      [],
    )
  } finally {
    await app.quit()
  }
})

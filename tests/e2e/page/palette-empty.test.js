// A classification file holding "[]" (a test build of the program that embeds
// it): the item row stays empty, without the favourites item too, and the
// symbol palette works on.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { dirname, join } from 'node:path'
import { binary, startApp, until } from '../helpers.js'
import { fieldValue, fontsLoaded } from '../page-helpers.js'
import { armField, fieldAfterInsert, fieldsMade, INSERT_OPTIONS, pointer } from '../palette-helpers.js'

test('an empty classification file leaves the row empty and the symbols working', async () => {
  const app = await startApp({ env: { QUILLARY_BINARY: join(dirname(binary), 'quillary_e2e_empty_row') } })
  try {
    await fieldValue(app)
    await fontsLoaded(app)
    await fieldsMade(app, { tiles: 0 })
    const buttons = await until(
      () => app.driver.findElements({ css: '.symbol-box-item-button' }).then((found) => found.length && found),
      'the symbol buttons',
    )
    assert.equal(buttons.length, 59)
    const row = await app.driver.executeScript(() => {
      const view = document.querySelector('.classification-scrollbar .el-scrollbar__view')
      return {
        children: view.children.length,
        height: document.querySelector('.classification-scrollbar').getBoundingClientRect().height,
      }
    })
    assert.deepEqual(row, { children: 0, height: 80 })
    await app.screenshot('palette-empty-row')
    await armField(app)
    await pointer(app, buttons[0])
    await until(async () => (await fieldAfterInsert(app)).inserted.length, 'the insertion')
    const result = await fieldAfterInsert(app)
    assert.deepEqual(result.inserted, [['\\pm', INSERT_OPTIONS]])
    assert.equal(result.value, 'a\\pm b')
  } finally {
    await app.quit()
  }
})

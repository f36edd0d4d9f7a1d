// The naming dialog behind the favourite button: it saves the editor's
// formula under a trimmed, non-blank, new name and tells each outcome by a
// toast; on a refusal it stays open.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { run, until, windowGeometry } from '../helpers.js'
import { fieldValue, toast, withApp } from '../page-helpers.js'
import {
  closedDialog,
  confirmDialog,
  dialogShown,
  Key,
  nameField,
  openDialog,
  pretty,
  readFavorites,
  typeName,
  writeFavorites,
} from '../favorites-helpers.js'

test('the dialog shows the formula read-only, takes 50 code units, trims the name and saves it', () =>
  withApp(['latex', '\\frac{1}{2}'], async (app) => {
    await openDialog(app)
    const shown = await app.driver.executeScript(() => {
      const dialog = document.querySelector('.el-dialog')
      const preview = dialog.querySelector('math-field.formula-preview')
      return {
        title: dialog.querySelector('.el-dialog__title').textContent,
        width: dialog.offsetWidth,
        labels: [...dialog.querySelectorAll('.favorite-dialog-label')].map((l) => l.textContent),
        formula: preview.value,
        readOnly: preview.readOnly,
        buttons: [...dialog.querySelectorAll('.el-dialog__footer button')].map((b) => b.textContent.trim()),
      }
    })
    assert.deepEqual(shown, {
      title: '收藏公式',
      width: 420,
      labels: ['公式内容', '公式名称'],
      formula: '\\frac{1}{2}',
      readOnly: true,
      buttons: ['取消', '确定'],
    })
    assert.deepEqual(await nameField(app), { value: '', placeholder: '请输入公式名称', maxLength: 50 })
    await app.screenshot('favorite-dialog-open')

    await typeName(app, '一'.repeat(45) + 'abcdefghij')
    assert.equal((await nameField(app)).value, '一'.repeat(45) + 'abcde')

    await typeName(app, ' \u3000 ')
    await confirmDialog(app)
    assert.equal(await toast(app, 'warning'), '公式名称为空，请输入名称')
    assert.equal(await dialogShown(app), true)
    assert.equal(readFavorites(app.env), null, 'nothing sent')
    await app.screenshot('favorite-dialog-blank')

    await typeName(app, '  半 分  ')
    await confirmDialog(app)
    assert.equal(await toast(app, 'success'), '收藏成功')
    await closedDialog(app)
    assert.equal(readFavorites(app.env), pretty([{ name: '半 分', latex: '\\frac{1}{2}' }]))
    await app.screenshot('favorite-dialog-saved')

    await openDialog(app)
    assert.equal((await nameField(app)).value, '', 'each opening starts with an empty name')
  }))

test('a repeated name, then a damaged file: the error toast, the dialog open, the name kept', () =>
  withApp(['latex', 'x^2'], async (app) => {
    writeFavorites(app.env, pretty([{ name: 'Sq', latex: 'y' }]))
    await app.driver.navigate().refresh() // loads the list just written
    await fieldValue(app)
    await openDialog(app)
    await typeName(app, 'Sq')
    await confirmDialog(app)
    assert.equal(await toast(app, 'error'), '收藏失败: 公式名称已存在')
    assert.equal(await dialogShown(app), true)
    assert.equal((await nameField(app)).value, 'Sq')

    writeFavorites(app.env, '[{"name": "a"}')
    await typeName(app, 'sq')
    await confirmDialog(app)
    const shown = await until(async () => {
      const text = await toast(app, 'error')
      return text !== '收藏失败: 公式名称已存在' && text
    }, 'the second error toast')
    assert.match(shown, /^收藏失败: 保存收藏失败: 解析JSON失败: \S.* at line 1 column \d+$/)
    assert.equal(await dialogShown(app), true)
    assert.equal((await nameField(app)).value, 'sq')
    assert.equal(readFavorites(app.env), '[{"name": "a"}', 'the damaged file is left as it was')
    await app.screenshot('favorite-dialog-damaged')
  }))

test('the overlay does not close the dialog; Esc, 取消 and × do, saving nothing', () =>
  withApp([], async (app) => {
    await openDialog(app)
    await typeName(app, 'kept?')
    const { x, y } = await windowGeometry(await app.windowId())
    await run('xdotool', ['mousemove', '--sync', String(x + 20), String(y + 650), 'click', '1'])
    await new Promise((resolve) => setTimeout(resolve, 400))
    assert.equal(await dialogShown(app), true)

    const closes = {
      Esc: () => app.driver.findElement({ css: '.el-dialog input' }).then((input) => input.sendKeys(Key.ESCAPE)),
      取消: () =>
        app.driver
          .findElement({ css: '.el-dialog__footer .el-button:not(.el-button--primary)' })
          .then((b) => b.click()),
      '×': () => app.driver.findElement({ css: '.el-dialog__headerbtn' }).then((b) => b.click()),
    }
    for (const [how, close] of Object.entries(closes)) {
      await close()
      await closedDialog(app).catch(() => assert.fail(`${how} closes the dialog`))
      await openDialog(app)
      assert.equal((await nameField(app)).value, '', `after ${how} the name is emptied`)
      await typeName(app, 'dropped')
    }
    assert.equal(readFavorites(app.env), null)
  }))

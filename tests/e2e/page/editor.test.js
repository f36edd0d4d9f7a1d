// The editor field in the real window: the start-up formula, the space bar,
// the colour picker that follows the selection, the favourite button's check.
import { test } from 'node:test'
import assert from 'node:assert/strict'
import { isDeepStrictEqual } from 'node:util'
import { run, until, webdriver, windowGeometry } from '../helpers.js'
import { confirmLabel, DEFAULT_FORMULA, press, toast, withApp } from '../page-helpers.js'

const { Key } = webdriver

const value = (app) => app.driver.executeScript(() => document.getElementById('demo-field').value)
const keys = (app, ...sequence) =>
  app.driver
    .actions()
    .sendKeys(...sequence)
    .perform()

test('a start-up formula of blanks only gives the default formula and "添加"', () =>
  withApp(['latex', ' \t '], async (app) => {
    assert.equal(await value(app), DEFAULT_FORMULA)
    assert.equal(await confirmLabel(app), '添加')
  }))

test('a start-up formula that begins with a blank is edited: "修改"', () =>
  withApp(['latex', ' y=x^2'], async (app) => {
    assert.equal(await value(app), ' y=x^2')
    assert.equal(await confirmLabel(app), '修改')
  }))

test('space types a thin space, Shift+Space a thick one', () =>
  withApp(['latex', 'a'], async (app) => {
    await press(app, '#demo-field')
    await keys(app, Key.END, Key.SPACE)
    assert.equal(await value(app), 'a\\,')
    await app.driver.actions().keyDown(Key.SHIFT).sendKeys(Key.SPACE).keyUp(Key.SHIFT).perform()
    assert.equal(await value(app), 'a\\,\\;')
  }))

test('the colour picker opens only over a selection and colours it', () =>
  withApp(['latex', 'x+1'], async (app) => {
    const picker = () =>
      app.driver.executeScript(() => {
        const b = document.querySelector('.pallet-button')
        const s = getComputedStyle(b)
        return {
          disabled: b.disabled,
          opacity: getComputedStyle(b.querySelector('img')).opacity,
          border: s.borderTopColor,
          cursor: s.cursor,
        }
      })
    // Shown once faded in; hidden once gone.
    const popover = () =>
      app.driver.executeScript(() => {
        const box = document.querySelector('.color-select-box')
        const popper = box?.closest('.el-popover')
        if (!popper || getComputedStyle(popper).display === 'none') return 'hidden'
        return getComputedStyle(popper).opacity === '1' ? 'shown' : 'fading'
      })
    const popoverShown = async () => (await popover()) === 'shown'

    assert.deepEqual(await picker(), {
      disabled: true,
      opacity: '0.5',
      border: 'rgb(200, 203, 255)',
      cursor: 'default',
    })
    await press(app, '.pallet-button')
    assert.equal(await popover(), 'hidden')

    await press(app, '#demo-field')
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform()
    const enabled = { disabled: false, opacity: '1', border: 'rgb(153, 158, 255)', cursor: 'pointer' }
    // The button eases into its new look.
    await until(async () => isDeepStrictEqual(await picker(), enabled), 'the picker to be enabled')

    await press(app, '.pallet-button')
    await until(popoverShown, 'the colour popover')
    const swatches = await app.driver.executeScript(() => {
      return [...document.querySelectorAll('.select-color-show-box')].map((s) => {
        const r = s.getBoundingClientRect()
        return [getComputedStyle(s).backgroundColor, Math.round(r.left), Math.round(r.top)]
      })
    })
    assert.equal(swatches.length, 16)
    assert.deepEqual(
      swatches.slice(0, 4).map(([color]) => color),
      ['rgb(216, 23, 10)', 'rgb(254, 138, 44)', 'rgb(255, 192, 42)', 'rgb(100, 178, 21)'],
    )
    assert.equal(swatches[15][0], 'rgb(0, 0, 0)')
    assert.equal(new Set(swatches.map(([, , top]) => top)).size, 4, 'four rows of four')
    const [pickerBox, popoverBox] = await app.driver.executeScript(() => {
      return [
        document.querySelector('.pallet-button'),
        document.querySelector('.color-select-box').closest('.el-popover'),
      ].map((e) => {
        const r = e.getBoundingClientRect()
        return { left: r.left, right: r.right, bottom: r.bottom }
      })
    })
    assert.ok(popoverBox.right <= pickerBox.left, 'the popover opens to the left of the button')
    assert.ok(Math.abs(popoverBox.bottom - pickerBox.bottom) < 2, 'aligned with its lower end')
    await app.screenshot('editor-colour-popover')

    const swatch = await app.driver.findElements({ css: '.color-select-box-item' })
    await swatch[6].click()
    await until(async () => (await popover()) === 'hidden', 'the popover to close')
    assert.match(await value(app), /13a7ec/i)
    assert.equal((await picker()).disabled, false, 'the field kept its selection')

    await keys(app, Key.END)
    await until(async () => (await picker()).disabled, 'the picker to be disabled again')
    await app.screenshot('editor-coloured')

    // Collapsing the selection while the popover is open closes it.
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform()
    await until(async () => !(await picker()).disabled, 'the picker to be enabled again')
    await press(app, '.pallet-button')
    await until(popoverShown, 'the colour popover again')
    await keys(app, Key.END)
    await until(async () => (await popover()) === 'hidden', 'the popover to close with the selection')
  }))

test('an emptied field shows its placeholder; the favourite button then warns', () =>
  withApp([], async (app) => {
    await press(app, '#demo-field')
    await app.driver.executeScript(() => {
      document.getElementById('demo-field').executeCommand('deleteAll')
    })
    const shown = () =>
      app.driver.executeScript(() =>
        document.getElementById('demo-field').shadowRoot.querySelector('[part=content]').textContent.trim(),
      )
    await until(async () => (await shown()) === '请输入公式', 'the placeholder')
    await press(app, '.favorite-button')
    assert.equal(await toast(app, 'warning'), '当前输入公式为空')
    await app.screenshot('editor-favourite-blank')
  }))

// Moves the pointer to the middle of a page element (the script returns its
// box) and clicks there with `button`, or only hovers without one.
async function pointAt(app, script, button) {
  const { x, y } = await windowGeometry(await app.windowId())
  const box = await until(() => app.driver.executeScript(script), 'a box to point at')
  const at = [x + Math.round(box.x + box.width / 2), y + Math.round(box.y + box.height / 2)].map(String)
  await run('xdotool', ['mousemove', '--sync', ...at, ...(button ? ['click', button] : [])])
}
const FIELD_BOX = `return document.getElementById('demo-field').getBoundingClientRect()`
const menuItem = (
  text,
) => `const items = [...document.getElementById('demo-field').shadowRoot.querySelectorAll('.ui-menu-container li')]
  return items.find((li) => li.textContent.trim() === ${JSON.stringify(text)})?.getBoundingClientRect()`

test("the editor menu's red colours the selection with the picker's red", () =>
  withApp(['latex', 'x+1'], async (app) => {
    await press(app, '#demo-field')
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a').keyUp(Key.CONTROL).perform()
    await pointAt(app, FIELD_BOX, '3')
    await pointAt(app, menuItem('颜色'))
    // The editor's own red swatch is #d7170b; the one applied is ours.
    await pointAt(
      app,
      `const swatch = [...document.getElementById('demo-field').shadowRoot.querySelectorAll('.menu-swatch')]
        .find((li) => /#d7170b/i.test(li.innerHTML))
      return swatch && swatch.getBoundingClientRect().width > 0 && swatch.getBoundingClientRect()`,
      '1',
    )
    await until(async () => /D8170A/i.test(await value(app)), 'the red colour in the formula')
    assert.doesNotMatch(await value(app), /d7170b/i)
  }))

test("the editor's context menu is in Chinese, with our Insert submenu texts", () =>
  withApp(['latex', 'x+1'], async (app) => {
    await pointAt(app, FIELD_BOX, '3')
    const menuText = () =>
      app.driver.executeScript(() =>
        [...document.getElementById('demo-field').shadowRoot.querySelectorAll('.ui-menu-container')]
          .map((menu) => menu.textContent)
          .join(' '),
      )
    const text = await until(async () => {
      const t = await menuText()
      return t.includes('插入') && t
    }, 'the menu with 插入')
    assert.doesNotMatch(text, /\bInsert\b/)
    await pointAt(app, menuItem('插入'))
    const submenu = await until(async () => {
      const t = await menuText()
      return t.includes('微积分') && t
    }, 'the Insert submenu')
    for (const entry of [
      '复数',
      '绝对值',
      'n次根',
      '以a为底的对数',
      '导数',
      'n阶导数',
      '积分',
      '求和',
      '乘积',
      '模',
      '幅角',
      '实部',
      '虚部',
      '共轭',
    ]) {
      assert.ok(submenu.includes(entry), entry)
    }
    await app.screenshot('editor-menu')
    await run('xdotool', ['key', 'Escape'])
  }))

// The system clipboard's text, read by a GTK client of the same display.
async function clipboardText() {
  const read = `import gi
gi.require_version('Gdk', '3.0')
gi.require_version('Gtk', '3.0')
from gi.repository import Gdk, Gtk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or '', end='')`
  return (await run('/usr/bin/python3', ['-c', read])).stdout
}

test('a copy puts the bare formula on the clipboard, \\bm written as \\mathbf', () =>
  withApp(['latex', '\\bm{\\alpha}+1'], async (app) => {
    await press(app, '#demo-field')
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('a', 'c').keyUp(Key.CONTROL).perform()
    assert.equal(await until(clipboardText, 'the copied text'), ' \\mathbf{\\alpha}+1 ')
    assert.equal(await value(app), '\\bm{\\alpha}+1')
  }))

// The matrix entries of the editor's menu, chosen with the pointer over the
// cell of "a": each label says what its entry does to the matrix.
const MATRIX = '\\begin{pmatrix}a & b\\\\ c & d\\end{pmatrix}'
const MATRIX_ENTRIES = [
  {
    label: '在上方添加行',
    rows: [
      ['', ''],
      ['a', 'b'],
      ['c', 'd'],
    ],
  },
  {
    label: '在下方添加行',
    rows: [
      ['a', 'b'],
      ['', ''],
      ['c', 'd'],
    ],
  },
  {
    label: '在前面添加列',
    rows: [
      ['', 'a', 'b'],
      ['', 'c', 'd'],
    ],
  },
  {
    label: '在后面添加列',
    rows: [
      ['a', '', 'b'],
      ['c', '', 'd'],
    ],
  },
  { label: '删除行', rows: [['c', 'd']] },
  { label: '删除列', rows: [['b'], ['d']] },
]
const matrixRows = (latex) =>
  latex
    .replace(/^\\begin\{pmatrix\}|\\end\{pmatrix\}$/g, '')
    .split('\\\\')
    .map((row) => row.split('&').map((cell) => cell.replace(/\\placeholder\{\}|\s/g, '')))
// An entry that may show its keyboard shortcut after its label.
const menuEntry = (
  label,
) => `const items = [...document.getElementById('demo-field').shadowRoot.querySelectorAll('.ui-menu-container li')]
  const box = items.find((li) => li.textContent.trim().startsWith(${JSON.stringify(label)}))?.getBoundingClientRect()
  return box?.width > 0 && box`
const GLYPH_A = `const spans = [...document.getElementById('demo-field').shadowRoot.querySelectorAll('[part=content] span')]
  return spans.find((s) => s.children.length === 0 && s.textContent === 'a')?.getBoundingClientRect()`

test("the editor menu's matrix entries do what their Chinese labels say", () =>
  withApp(['latex', MATRIX], async (app) => {
    for (const { label, rows } of MATRIX_ENTRIES) {
      await app.driver.executeScript((a0) => {
        document.getElementById('demo-field').value = a0
      }, MATRIX)
      await until(async () => (await value(app)) === MATRIX, 'the matrix')
      await pointAt(app, GLYPH_A, '1')
      await pointAt(app, GLYPH_A, '3')
      await pointAt(app, menuEntry(label), '1')
      await until(
        async () => isDeepStrictEqual(matrixRows(await value(app)), rows),
        `${label}: ${JSON.stringify(rows)}`,
      ).catch(async (error) => assert.fail(`${error.message}, got ${await value(app)}`))
    }
  }))

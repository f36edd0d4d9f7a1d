// The formula library and the symbol palette in the real window, clicked
// through with the pointer. Screenshots of each panel go to the artifacts.
import { after, afterEach, before, test } from 'node:test'
import assert from 'node:assert/strict'
import { sleep, startApp, until } from '../helpers.js'
import { fieldValue, fontsLoaded, pointerClick } from '../page-helpers.js'
import {
  armField,
  clickCss,
  fieldAfterInsert,
  fieldsMade,
  INSERT_OPTIONS,
  pointer,
  settle,
  shipped,
  waitPopover,
} from '../palette-helpers.js'

const library = shipped('latex_form.json')
const symbols = shipped('symbolData_generated.json')
const group = (title) => library.find((g) => g.title === title)

let app
before(async () => {
  app = await startApp()
  await fieldValue(app)
  await fontsLoaded(app)
  await fieldsMade(app)
})
after(() => app?.quit())
// Whatever a test left open closes, as a click on the title closes it.
afterEach(async () => {
  await clickCss(app, '.heard-box .box')
  await settle()
})

const script = (body, ...args) => app.driver.executeScript(body, ...args)
const RECT = `const r = (e) => { if (!e) return null; const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width, height: b.height } }
`
const shown = (css) =>
  `const e = document.querySelector('${css}'); return !!e && getComputedStyle(e).display !== 'none'`

// The library's state as the user sees it.
const panels = () =>
  script(`${RECT}
    const groupPanel = document.querySelector('.poppnl-box'), formulaPanel = document.querySelector('.custom-sub-popover')
    const open = (e) => getComputedStyle(e).display !== 'none'
    return { groupOpen: open(groupPanel), formulaOpen: open(formulaPanel),
             selected: [...groupPanel.querySelectorAll('.general-formula-pop-pnl-button-selected')].map((b) => b.textContent.trim()),
             item: formulaPanel.querySelector('.el-dropdown-link').textContent.trim(),
             captions: [...formulaPanel.querySelectorAll('.subcategory-title')].map((c) => c.textContent),
             scrollTop: formulaPanel.querySelector('.el-scrollbar__wrap').scrollTop,
             itemBox: r(document.querySelector('[data-classification-id="01"]')), groupPanel: r(groupPanel), formulaPanel: r(formulaPanel) }`)

const groupButton = (title) =>
  until(
    () =>
      script(
        `return [...document.querySelectorAll('.general-formula-pop-pnl-button')].find((b) => b.textContent.trim() === arguments[0])`,
        title,
      ),
    title,
  )

async function openLibrary() {
  await clickCss(app, '[data-classification-id="01"]')
  await until(() => script(shown('.poppnl-box')), 'the group panel')
}

async function chooseGroup(title) {
  await pointer(app, await groupButton(title))
  await until(
    async () => (await panels()).captions.length === group(title).items[0].data.length,
    `the formulas of ${title}`,
  )
}

// Hovers the topic dropdown's trigger, then clicks the topic in its list.
async function chooseItem(title) {
  await pointer(app, await app.driver.findElement({ css: '.custom-sub-popover .el-dropdown-link' }), { click: false })
  const entry = await until(
    () =>
      script(
        `const list = document.querySelector('.custom-dropdown-menu-popper')
      if (!list || getComputedStyle(list).display === 'none' || getComputedStyle(list).opacity !== '1') return null
      const entry = [...list.querySelectorAll('.el-dropdown-menu__item')].find((e) => e.textContent.trim() === arguments[0])
      entry?.scrollIntoView({ block: 'nearest' })
      return entry`,
        title,
      ),
    'the topic list',
  )
  await pointer(app, entry)
  await until(async () => (await panels()).item === title, `topic ${title}`)
}

async function closeLibrary() {
  await clickCss(app, '.heard-box .box')
  await until(async () => !(await panels()).groupOpen, 'the panels to close')
}

test('the item opens the group panel under it, no group chosen', async () => {
  await openLibrary()
  const state = await panels()
  assert.equal(state.groupPanel.top, state.itemBox.bottom + 5)
  assert.equal(state.groupPanel.left, state.itemBox.left)
  assert.deepEqual(state.selected, [])
  assert.equal(state.formulaOpen, false)
  const titles = await script(
    `return [...document.querySelectorAll('.general-formula-pop-pnl-button')].map((b) => b.textContent.trim())`,
  )
  assert.deepEqual(
    titles,
    library.map((g) => g.title),
  )
  await app.screenshot('library-groups')
  await closeLibrary()
})

test('高中化学: a topic from its 37, a formula inserted, the panels closed; reopened with no group', async () => {
  await armField(app)
  await openLibrary()
  await chooseGroup('高中化学')
  const chemistry = group('高中化学')
  let state = await panels()
  const button = await script(
    `${RECT} return r([...document.querySelectorAll('.general-formula-pop-pnl-button')].find((b) => b.textContent.trim() === '高中化学'))`,
  )
  assert.deepEqual(state.selected, ['高中化学'])
  assert.equal(state.item, chemistry.items[0].title)
  assert.equal(state.formulaPanel.top, 50)
  assert.equal(state.formulaPanel.left, button.right + 10)
  assert.equal(state.formulaPanel.width, 400 + 2 * 10 + 2)
  assert.deepEqual(
    state.captions,
    chemistry.items[0].data.map((f) => f.description),
  )
  await app.screenshot('library-chemistry')

  await pointer(app, await app.driver.findElement({ css: '.custom-sub-popover .el-dropdown-link' }), { click: false })
  const list = await until(
    () =>
      script(`const popper = document.querySelector('.custom-dropdown-menu-popper')
      // Shown, and its zoom-in transition over: until then it is scaled.
      if (!popper || getComputedStyle(popper).display === 'none' || getComputedStyle(popper).opacity !== '1' ||
          popper.getAnimations({ subtree: true }).length) return null
      const wrap = popper.querySelector('.el-scrollbar__wrap')
      return { entries: [...popper.querySelectorAll('.el-dropdown-menu__item')].map((e) => e.textContent.trim()),
               height: wrap.getBoundingClientRect().height, scrollHeight: wrap.scrollHeight, zIndex: getComputedStyle(popper).zIndex }`),
    'the topic list',
  )
  await app.screenshot('library-chemistry-topics')
  assert.deepEqual(
    list.entries,
    chemistry.items.map((item) => item.title),
  )
  assert.equal(list.height, 500)
  assert.ok(list.scrollHeight > 500, 'the list scrolls beyond 500 px')
  assert.equal(list.zIndex, '10001')

  await chooseItem('电解')
  const electrolysis = chemistry.items.find((item) => item.title === '电解')
  state = await panels()
  assert.deepEqual(
    state.captions,
    electrolysis.data.map((f) => f.description),
  )
  await app.screenshot('library-electrolysis')

  await pointer(app, (await app.driver.findElements({ css: '.math-button' }))[1])
  await until(async () => !(await panels()).groupOpen, 'the panels to close')
  const result = await fieldAfterInsert(app)
  assert.deepEqual(result.inserted, [[electrolysis.data[1].code, INSERT_OPTIONS]])
  assert.ok(result.caretBeforeLast, 'the caret stands behind the formula')
  assert.equal((await panels()).formulaOpen, false)

  await openLibrary()
  state = await panels()
  assert.deepEqual(state.selected, [])
  assert.equal(state.formulaOpen, false)
  await closeLibrary()
})

test('高中物理公式 fills and fits 64 formula buttons, each within 390 x 85', async () => {
  await openLibrary()
  await chooseGroup('高中物理')
  const buttons = await until(
    () =>
      script(`const holders = [...document.querySelectorAll('.custom-sub-popover .math-button-wrapper')]
      if (holders.some((h) => !h.style.transform)) return null
      return holders.map((h) => { const r = h.getBoundingClientRect(); return { width: r.width, height: r.height, scale: Number(h.style.transform.match(/scale\\(([^)]+)\\)/)[1]), filled: h.innerHTML.includes('ML__latex'), cursor: h.style.cursor } })`),
    'the fitted previews',
  )
  assert.equal(buttons.length, 64)
  for (const [k, b] of buttons.entries()) {
    assert.ok(b.filled && b.cursor === 'pointer', `button ${k} filled`)
    assert.ok(b.scale > 0 && b.scale <= 1, `button ${k} scale ${b.scale}`)
    assert.ok(b.width <= 390.5 && b.height <= 85.5, `button ${k}: ${b.width} x ${b.height}`)
  }
  await app.screenshot('library-physics')
  await closeLibrary()
})

test('scrolling: a topic keeps the position, the same group changes nothing, another group goes to the top', async () => {
  await openLibrary()
  await chooseGroup('小学数学')
  const scrollTo = (y) =>
    script(
      `const w = document.querySelector('.custom-sub-popover .el-scrollbar__wrap'); w.scrollTop = arguments[0]; return w.scrollTop`,
      y,
    )
  const down = await scrollTo(200)
  assert.ok(down > 0)
  await chooseItem('单位换算表')
  assert.equal((await panels()).scrollTop, down)
  await pointer(app, await groupButton('小学数学'))
  await sleep(200)
  let state = await panels()
  assert.equal(state.scrollTop, down)
  assert.equal(state.item, '单位换算表', 'the same group keeps its topic')
  await pointer(app, await groupButton('初中数学'))
  await until(async () => (await panels()).item === group('初中数学').items[0].title, 'the other group')
  state = await panels()
  assert.equal(state.scrollTop, 0)
  assert.equal(state.formulaPanel.top, 50)
  // Fewer formulas than before: exactly as many buttons, each with its own preview.
  const holders = await script(
    `return [...document.querySelectorAll('.custom-sub-popover .math-button-wrapper')].length`,
  )
  assert.equal(holders, group('初中数学').items[0].data.length)
  await closeLibrary()
})

test('a classification item clicked while the panels are open closes them and opens its popover', async () => {
  await openLibrary()
  await chooseGroup('初中物理')
  // An item the formula panel does not cover.
  await clickCss(app, '[data-classification-id="10"]')
  await waitPopover(app, '10', 'shown')
  const state = await panels()
  assert.equal(state.groupOpen, false)
  assert.equal(state.formulaOpen, false)
  await clickCss(app, '.heard-box .box')
  await waitPopover(app, '10', 'hidden')
})

test('a click on the group panel outside its buttons closes both panels', async () => {
  await openLibrary()
  await chooseGroup('大学数学')
  // The panel's padding, left of its buttons.
  const panel = await app.driver.findElement({ css: '.poppnl-box' })
  const { width } = await panel.getRect()
  await app.driver
    .actions({ async: true })
    .move({ origin: panel, x: -Math.floor(width / 2) + 3, y: 0 })
    .click()
    .perform()
  await until(async () => !(await panels()).groupOpen && !(await panels()).formulaOpen, 'the panels to close')
})

const symbolState = () =>
  script(`return { trigger: document.querySelector('.symbol-box .el-dropdown-link').textContent.trim(),
    labels: [...document.querySelectorAll('.symbol-group-label')].map((l) => l.textContent.trim()),
    buttons: [...document.querySelectorAll('.symbol-box-item-button math-field')].map((f) => f.textContent) }`)

async function chooseCategory(name) {
  await pointer(app, await app.driver.findElement({ css: '.symbol-box .el-dropdown-link' }), { click: false })
  const entry = await until(
    () =>
      script(
        `return [...document.querySelectorAll('.el-dropdown-menu__item')].find((e) => e.textContent.trim() === arguments[0] && e.getBoundingClientRect().width > 0 && getComputedStyle(e.closest('.el-popper')).opacity === '1')`,
        name,
      ),
    `the category ${name}`,
  )
  await pointer(app, entry)
  await until(async () => (await symbolState()).trigger === name, `the palette to show ${name}`)
  await settle()
}

test('the symbol palette starts on 基础数学 with its 59 buttons', async () => {
  const state = await symbolState()
  assert.equal(state.trigger, '基础数学')
  assert.deepEqual(state.labels, ['基础数学'])
  assert.deepEqual(
    state.buttons,
    symbols[0].groups[0].items.map((item) => item.code),
  )
})

test('运算符 shows 159 buttons in five captioned groups within the scroll area', async () => {
  await chooseCategory('运算符')
  const state = await symbolState()
  const operators = symbols.find((c) => c.category === '运算符')
  assert.deepEqual(
    state.labels,
    operators.groups.map((g) => g.groupLabel),
  )
  assert.equal(state.buttons.length, 159)
  const scroll =
    await script(`const w = document.querySelector('.symbol-box .el-scrollbar__wrap'), box = document.querySelector('.symbol-box')
    return { scrolls: w.scrollHeight > w.clientHeight, inside: w.getBoundingClientRect().bottom <= box.getBoundingClientRect().bottom }`)
  assert.deepEqual(scroll, { scrolls: true, inside: true })
  await app.screenshot('symbols-operators')
})

test('\\mathbb{R} in 双线 is inserted exactly', async () => {
  await chooseCategory('手写体')
  await armField(app)
  const button =
    await script(`const field = [...document.querySelectorAll('.symbol-box-item-button math-field')].find((f) => f.textContent === '\\\\mathbb{R}')
    const button = field.closest('button'); button.scrollIntoView({ block: 'center' }); return button`)
  await settle()
  await app.screenshot('symbols-handwriting')
  await pointer(app, button)
  await until(async () => (await fieldAfterInsert(app)).inserted.length, 'the insertion')
  const result = await fieldAfterInsert(app)
  assert.deepEqual(result.inserted, [['\\mathbb{R}', INSERT_OPTIONS]])
  assert.equal(result.value, 'a\\mathbb{R}b')
  assert.ok(result.caretBeforeLast)
  await chooseCategory('基础数学')
})

// On a scaled display the panels keep their places; the
// pointer clicks through X at the screen point of each element.
test('at a display scale of 2 the panels stand where they do at 1', async () => {
  const scaled = await startApp({ env: { GDK_SCALE: '2' } })
  try {
    await fieldValue(scaled)
    await fontsLoaded(scaled)
    const clickAt = (find) => pointerClick(scaled, find)
    const place = () =>
      scaled.driver.executeScript(() => {
        const r = (css) => document.querySelector(css).getBoundingClientRect()
        const button = [...document.querySelectorAll('.general-formula-pop-pnl-button')].find(
          (b) => b.textContent.trim() === '高中数学',
        )
        return {
          zoom: document.body.style.zoom,
          item: r('[data-classification-id="01"]'),
          groups: r('.poppnl-box'),
          formulas:
            getComputedStyle(document.querySelector('.custom-sub-popover')).display === 'none'
              ? null
              : r('.custom-sub-popover'),
          button: button.getBoundingClientRect(),
        }
      })
    await clickAt(`() => document.querySelector('[data-classification-id="01"]')`)
    // The panels are made when the page is idle or by this click, so the
    // place is read only once the group panel stands.
    const groupsShown = `const e = document.querySelector('.poppnl-box'); return !!e && e.getBoundingClientRect().height > 0`
    await until(() => scaled.driver.executeScript(groupsShown), 'the group panel')
    await clickAt(
      `() => [...document.querySelectorAll('.general-formula-pop-pnl-button')].find((b) => b.textContent.trim() === '高中数学')`,
    )
    const at = await until(async () => {
      const p = await place()
      return p.formulas && p
    }, 'the formula panel')
    assert.equal(at.zoom, '1')
    assert.equal(at.groups.top, at.item.bottom + 5)
    assert.equal(at.groups.left, at.item.left)
    assert.equal(at.formulas.top, 50)
    assert.equal(at.formulas.left, at.button.right + 10)
    await scaled.screenshot('library-scale-2')
  } finally {
    await scaled.quit()
  }
})
